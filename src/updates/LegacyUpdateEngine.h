#pragma once
// The update client: sends the update check, follows its progress, and reads
// the reply as the update feed, whose outcome it stores with the time of the
// reply.
#include "core/HTTPSocketTPX.h"

// The game's entry of an update feed.
struct UpdateFeedEntry {
    bool parsed = false;     // the reply was XML
    bool hasProduct = false; // it names this game
    QString version, downloadURL, releaseNotes, requirements;
};

// Reads a reply of the update feed; a parse failure is shown in a message box
// when showErrors, else written to the debug log.
UpdateFeedEntry ReadUpdateFeed(const QString& content, bool showErrors);

class LegacyUpdateEngine : public HTTPSocketTPX {
public:
    LegacyUpdateEngine();

    // True when the user asked for the check in progress.
    bool showAllNotices = false;

    // Reads a reply of the update feed, reports or offers what it finds and
    // answers the outcome text.
    virtual QString ParsePage(const QString& content);

    // The page that shows a version's release notes.
    static QString ReleaseNotesPage(const QString& releaseNotes);
    // That page when the viewer would show it, else a short plain text in
    // its place (and a debug line that says why).
    static QString ShownReleaseNotesPage(const QString& releaseNotes);
    // "major.minor.bug" of the running program.
    static QString RunningVersion();

private:
    // A check that got no feed: its reason is stored, nothing is shown.
    static void ConnectionFailed(const QString& message);
};
