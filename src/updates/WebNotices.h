#pragma once
// The web-notice client: asks the maker's site for the latest notice to the
// game's users and opens a notice window for one the user has neither
// acknowledged nor ignored, unless a window for it is already open.
#include "core/HTTPSocketTPX.h"

// What a reply says: whether it was XML at all, and its latest notice.
struct WebNoticeReply {
    bool parsed = false;
    bool hasNotice = false;
    qint64 id = 0;   // a number cut toward zero; 0 when there is none
    QString message; // the notice's HTML
};

// Reads a reply; only "latestnotice" with its "UUID" and "message" counts.
WebNoticeReply ReadWebNoticeReply(const QString& content);

class WebNotices : public HTTPSocketTPX {
public:
    WebNotices();

    // Judges one reply; the address and the HTTP status do not matter.
    void PageReceived(const QString& content);
};

namespace CoreWhiteLabel {

// The request of the web-notice check on the maker's site.
QString WebNoticeURL();

} // namespace CoreWhiteLabel
