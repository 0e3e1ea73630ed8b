#pragma once
// The desktop services that a headless test must neither block on nor do for
// real: message boxes, file dialogs, the browser, the clipboard and the end of
// the process. Production code calls them through Host(); tests install a
// recorder that answers from a script (tests/support/RecordingHost.h).
#include <QString>
#include <QStringList>
#include <optional>

struct FileDialogRequest {
    enum class Kind { OpenFile, SaveFile, SelectFolder };
    Kind kind = Kind::OpenFile;
    QString Title;
    QString PromptText;
    QString ActionButtonCaption;
    QString CancelButtonCaption;
    QString SuggestedFileName;
    QString InitialFolder; // native path, empty for the system's choice
    // Name filters in Qt's form, e.g. "Quillmere II Saved Game (*.qre)".
    QStringList Filters;
    // The framework's filter text, the accepted extensions joined by ";"
    // (".qre;.txt"); empty when no filter was set. Used when Filters is empty.
    QString Filter;
    // An open-file dialog that lets the user choose several files.
    bool MultiSelect = false;
    // A save dialog adds this extension (with its full stop) to a name typed
    // without one, before it asks whether an existing file may be replaced.
    QString DefaultSuffix;
};

// What a test's host throws from ExitProcess instead of ending the process.
// The exception boundary lets it pass, as the real end of the process would
// not come back either.
struct ProcessExitRequested {
    int code;
};

class DesktopHost {
public:
    virtual ~DesktopHost() = default;

    // The platform's plain message box: a text and an OK button; returns when dismissed.
    virtual void ShowPlainMessage(const QString& text) = 0;

    // An open, save or folder dialog; the chosen native path, or none when cancelled.
    virtual std::optional<QString> RunFileDialog(const FileDialogRequest& request) = 0;

    // An open dialog that may answer several files (request.MultiSelect), in
    // the order the dialog reports them; none when cancelled. By default the
    // one answer of RunFileDialog.
    virtual std::optional<QStringList> RunMultipleFileDialog(const FileDialogRequest& request);

    // The system's alert sound.
    virtual void Beep();

    // Hands a web or mail address to the system; false when the system refused it.
    virtual bool ShowURL(const QString& url) = 0;

    virtual QString ClipboardText() = 0;
    virtual void SetClipboardText(const QString& text) = 0;

    // Ends the process at once with the code: no finalisers, no event loop.
    [[noreturn]] virtual void ExitProcess(int code) = 0;
};

// The host in use: the Qt desktop unless a test installed another.
DesktopHost& Host();

// Installs a host (not owned); nullptr restores the desktop. Answers the previous one.
DesktopHost* SetHost(DesktopHost* host);
