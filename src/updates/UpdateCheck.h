#pragma once
// The update check: the one update client, the request it sends, the entry
// point that starts a check or says why it cannot, and the fan-out of its
// progress to the Software Update pages that are open.
#include <QString>
#include <memory>
#include <vector>

class LegacyUpdateEngine;

// What a Software Update page offers the fan-out.
class SoftwareUpdateProgressView {
public:
    virtual ~SoftwareUpdateProgressView() = default;
    // Shows one progress state: value of maximum (0 of 0: no amount known).
    virtual void UpdateFromStatus(qint64 value, qint64 maximum, bool busy, const QString& message) = 0;
    // False once the window that held the page has gone.
    virtual bool HasWindow() const = 0;
};

namespace CoreWhiteLabel {

// The registered pages, in order of registration.
inline std::vector<std::shared_ptr<SoftwareUpdateProgressView>> xUpdateGUIs;

// The request of the update check on the maker's site.
QString UpdateCheckURL();

// Passes one progress state to every registered page, the last registered
// first; a page whose window has gone is dropped from the list instead.
void SoftwareUpdateProgress(qint64 value, qint64 maximum, bool busy, const QString& message);

} // namespace CoreWhiteLabel

namespace CoreBasicUI {

// The one update client, made at start-up when update checks are allowed.
inline std::shared_ptr<LegacyUpdateEngine> xUpdateChecker;

// Starts an update check; silent False means the user asked for it. The
// text is not read.
void ShowCheckForUpdates(const QString& text, bool silent);

} // namespace CoreBasicUI
