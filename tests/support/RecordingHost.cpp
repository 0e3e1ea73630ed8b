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

bool RecordingHost::ShowURL(const QString& url)
{
    OpenedURLs << url;
    return ShowURLSucceeds;
}

void RecordingHost::ExitProcess(int code) { throw ExitRequested{code}; }
