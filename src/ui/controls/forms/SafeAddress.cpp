/*
 * Turns a field's text into an address, then parses it strictly, accepting only a mailto address
 * with a path or an http or https address with a host.
 */
#include "ui/controls/forms/SafeAddress.h"

#include "platform/values/URLCoding.h"

#include <QUrl>

std::optional<QString> AddressForFieldText(const QString& text)
{
    QString address;
    if (text.contains(u'@'))
        address = QStringLiteral("mailto:") + EncodingToURLMBS(text);
    else if (!text.contains(QStringLiteral("://")))
        address = QStringLiteral("http://") + text;
    else
        address = text;

    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("mailto")) {
        if (url.path().isEmpty()) return std::nullopt;
    } else if (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) {
        if (url.host().isEmpty()) return std::nullopt;
    } else {
        // Every other scheme is refused, whether or not it parses.
        return std::nullopt;
    }
    return address;
}
