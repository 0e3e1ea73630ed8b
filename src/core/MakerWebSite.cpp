/*
 * Builds addresses on the maker's web site. The host comes from a server-host environment variable
 * when it is set and not blank, and from a built-in host otherwise.
 */
#include "core/MakerWebSite.h"

#include <QByteArray>
#include <QtGlobal>

namespace CoreWhiteLabel {

QString MakerWebHost()
{
    const QString setting = qEnvironmentVariable("QUILLMERE_SERVER_HOST").trimmed();
    return setting.isEmpty() ? QStringLiteral("www.brindlewicksoftware.com") : setting;
}

QString MakerWebURL(const QString& scheme, const QString& pathAndQuery)
{
    return scheme + QStringLiteral("://") + MakerWebHost() + pathAndQuery;
}

} // namespace CoreWhiteLabel
