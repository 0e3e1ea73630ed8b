#include "support/RecordingHost.h"

RecordingHost::RecordingHost() { mPrevious = SetHost(this); }

RecordingHost::~RecordingHost() { SetHost(mPrevious); }

void RecordingHost::ShowPlainMessage(const QString& text) { PlainMessages << text; }

std::optional<QString> RecordingHost::RunFileDialog(const FileDialogRequest& request)
{
    Dialogs.push_back(request);
    if (DialogAnswers.empty()) return std::nullopt;
    std::optional<QString> answer = DialogAnswers.front();
    DialogAnswers.pop_front();
    return answer;
}

std::optional<QStringList> RecordingHost::RunMultipleFileDialog(const FileDialogRequest& request)
{
    if (MultipleDialogAnswers.empty()) return DesktopHost::RunMultipleFileDialog(request);
    Dialogs.push_back(request);
    std::optional<QStringList> answer = MultipleDialogAnswers.front();
    MultipleDialogAnswers.pop_front();
    return answer;
}

bool RecordingHost::ShowURL(const QString& url)
{
    OpenedURLs << url;
    return ShowURLSucceeds;
}

void RecordingHost::ExitProcess(int code) { throw ExitRequested{code}; }
