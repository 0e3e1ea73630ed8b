#pragma once
// Certificate authorities that every connection trusts besides the system's
// own. Verification itself cannot be turned off.
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace NetworkTrust {

// Adds authorities for the rest of the process (a test's own authority).
void AddAuthorities(const QList<QSslCertificate>& authorities);
// Back to the system's list alone.
void ResetAuthorities();

// The TLS settings of a request: the system's authorities and the added ones,
// peers always verified.
QSslConfiguration RequestConfiguration();

} // namespace NetworkTrust
