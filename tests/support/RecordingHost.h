#pragma once
// A DesktopHost for tests: records every request and answers from a script.
// Installed for as long as it lives.
#include "platform/runtime/Host.h"

#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

class RecordingHost final : public DesktopHost {
public:
    RecordingHost();
    ~RecordingHost() override;
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    // What was asked.
    QStringList PlainMessages;
    std::vector<FileDialogRequest> Dialogs;
    QStringList OpenedURLs;
    QString Clipboard;

    // Answers for the next file dialogs, in order; a dialog with no answer left is cancelled.
    std::deque<std::optional<QString>> DialogAnswers;
    // Answers for the next dialogs that may choose several files; when none is
    // left, such a dialog takes its answer from DialogAnswers.
    std::deque<std::optional<QStringList>> MultipleDialogAnswers;
    int Beeps = 0;
    bool ShowURLSucceeds = true;

    void ShowPlainMessage(const QString& text) override;
    std::optional<QString> RunFileDialog(const FileDialogRequest& request) override;
    std::optional<QStringList> RunMultipleFileDialog(const FileDialogRequest& request) override;
    void Beep() override { ++Beeps; }
    bool ShowURL(const QString& url) override;
    QString ClipboardText() override { return Clipboard; }
    void SetClipboardText(const QString& text) override { Clipboard = text; }

    // Thrown instead of ending the process, so a test can see the exit code.
    using ExitRequested = ProcessExitRequested;
    [[noreturn]] void ExitProcess(int code) override;

private:
    DesktopHost* mPrevious = nullptr;
};
