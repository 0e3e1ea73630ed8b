/*
 * Keeps a list of added authorities for the whole process; every request configuration starts from
 * Qt's default configuration, adds that list, and forces peer verification on.
 */
#include "platform/net/NetworkTrust.h"

namespace {
QList<QSslCertificate>& Added()
{
    static QList<QSslCertificate> list;
    return list;
}
} // namespace

namespace NetworkTrust {

void AddAuthorities(const QList<QSslCertificate>& authorities) { Added() += authorities; }

void ResetAuthorities() { Added().clear(); }

QSslConfiguration RequestConfiguration()
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    if (!Added().isEmpty()) config.addCaCertificates(Added());
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return config;
}

} // namespace NetworkTrust
