/*
 * Gives the update tests a shared base: each test's SetUp installs a LegacyUpdateEngine as the
 * update checker and the recording page as the only update GUI, and TearDown removes both before
 * handing back to the maker-site fixture. RecordingPage keeps every status it is shown, so
 * WaitForCheck can watch the last one. RecordingSteps stands in as the hand-off steps only while
 * it lives. HomeScope redirects HOME the same way. Feed and Product build the XML bodies the local
 * server is told to return.
 */
#pragma once
// The update tests' world: the maker's site of the shared fixture (the
// program's version is 2.0.3), the debug log, and a Software Update page that
// records the progress it is shown.
#include "platform/net/URLConnection.h"
#include "storage/CorePreferences.h"
#include "support/DebugLogCapture.h"
#include "support/MakerSiteFixture.h"
#include "support/QtPrinting.h"
#include "updates/LegacyUpdateEngine.h"
#include "updates/UpdateCheck.h"
#include "updates/UpdateDownload.h"

#include <QTemporaryDir>

// One UpdateFromStatus call; the defaulted == lets a test compare a whole recorded sequence
// against an expected one.
struct ProgressState {
    qint64 value, maximum;
    bool busy;
    QString message;
    bool operator==(const ProgressState&) const = default;
};

class RecordingPage : public SoftwareUpdateProgressView {
public:
    // Appended in call order, so back() is always the latest status the page was given.
    std::vector<ProgressState> States;
    // HasWindow reports this, so a test can set it false to make the page look windowless.
    bool WindowOpen = true;
    void UpdateFromStatus(qint64 value, qint64 maximum, bool busy, const QString& message) override
    {
        States.push_back({value, maximum, busy, message});
    }
    bool HasWindow() const override { return WindowOpen; }
};

// Records the hand-off's steps instead of taking them.
class RecordingSteps : public UpdateHandOffSteps {
public:
    // Saves whatever steps were installed before and puts them back in the destructor; copying is
    // deleted so only one object restores that saved pointer.
    RecordingSteps() { mPrevious = SetUpdateHandOffSteps(this); }
    ~RecordingSteps() override { SetUpdateHandOffSteps(mPrevious); }
    RecordingSteps(const RecordingSteps&) = delete;
    RecordingSteps& operator=(const RecordingSteps&) = delete;
    QStringList Calls;
    void SavePreferences() override { Calls << QStringLiteral("save"); }
    void Reveal(const FolderItemPtr& file) override { Calls << QStringLiteral("reveal ") + file->Name(); }
    void Tell(const QString& message) override { Calls << QStringLiteral("tell ") + message; }
    void Quit(int code) override { Calls << QStringLiteral("quit %1").arg(code); }
    void ShowWebSite(const QString& url) override { Calls << QStringLiteral("web ") + url; }

private:
    UpdateHandOffSteps* mPrevious = nullptr;
};

// Points the home folder at a fresh folder while it lives.
class HomeScope {
public:
    // mDir is declared first, so the folder exists before HOME points at it; the destructor
    // restores HOME before the member destructors remove the folder.
    HomeScope() : mOld(qgetenv("HOME")) { qputenv("HOME", mDir.path().toUtf8()); }
    ~HomeScope() { qputenv("HOME", mOld); }
    QString Path() const { return mDir.path(); }

private:
    QTemporaryDir mDir;
    QByteArray mOld;
};

class UpdateTest : public MakerSiteFixture {
protected:
    void SetUp() override
    {
        MakerSiteFixture::SetUp();
        // The base SetUp runs first; page is a member, so it already exists when it is registered
        // here.
        CoreBasicUI::xUpdateChecker = std::make_shared<LegacyUpdateEngine>();
        CoreWhiteLabel::xUpdateGUIs = {page};
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse, so the base fixture tears down with no engine or GUI still
        // registered.
        CoreBasicUI::xUpdateChecker.reset();
        CoreWhiteLabel::xUpdateGUIs.clear();
        MakerSiteFixture::TearDown();
    }

    // Waits until the page has been told the check is over.
    bool WaitForCheck()
    {
        // An empty record counts as not over, so a check that never reported anything times out
        // instead of passing.
        return ProcessEventsUntil([&] { return !page->States.empty() && !page->States.back().busy; }, 10000);
    }

    static QString LastMessage() { return CorePreferences::GetPrefsStrValue(QStringLiteral("SoftwareUpdateLastMsg")); }

    DebugLogCapture log;
    std::shared_ptr<RecordingPage> page = std::make_shared<RecordingPage>();
};

inline QByteArray Feed(const QByteArray& product) { return "<?xml version=\"1.0\"?><feed>" + product + "</feed>"; }

// Product("2.0.3") yields a feed holding <quillmereii><version>2.0.3</version></quillmereii>; any
// extra elements in more follow the version inside the product element.
inline QByteArray Product(const QByteArray& version, const QByteArray& more = QByteArray())
{
    return Feed("<quillmereii><version>" + version + "</version>" + more + "</quillmereii>");
}
