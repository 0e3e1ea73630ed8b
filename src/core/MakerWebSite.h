#pragma once
// Where the maker's web site lives. The host is a setting: the environment
// variable QUILLMERE_SERVER_HOST replaces the real one (a test server on
// 127.0.0.1:port, say).
#include <QString>

namespace CoreWhiteLabel {

// "www.brindlewicksoftware.com", or the host (with its port) the setting names.
QString MakerWebHost();

// An address on the maker's site: scheme, host and the path with its query.
QString MakerWebURL(const QString& scheme, const QString& pathAndQuery);

} // namespace CoreWhiteLabel
