#include "support/RecordingHost.h"

namespace {

// The first answer, taken off the queue; none when the queue is empty. The
// value is moved out rather than the optional, whose copy g++ takes for a read
// of uninitialised memory.
template <typename T>
std::optional<T> TakeFirst(std::deque<std::optional<T>>& answers)
{
    if (answers.empty() || !answers.front()) {
        if (!answers.empty()) answers.pop_front();
        return std::nullopt;
    }
    T answer = std::move(*answers.front());
    answers.pop_front();
    return answer;
}

} // namespace

RecordingHost::RecordingHost() { mPrevious = SetHost(this); }

RecordingHost::~RecordingHost() { SetHost(mPrevious); }

void RecordingHost::ShowPlainMessage(const QString& text) { PlainMessages << text; }

std::optional<QString> RecordingHost::RunFileDialog(const FileDialogRequest& request)
{
    Dialogs.push_back(request);
    return TakeFirst(DialogAnswers);
}

std::optional<QStringList> RecordingHost::RunMultipleFileDialog(const FileDialogRequest& request)
{
    if (MultipleDialogAnswers.empty()) return DesktopHost::RunMultipleFileDialog(request);
    Dialogs.push_back(request);
    return TakeFirst(MultipleDialogAnswers);
}

bool RecordingHost::ShowURL(const QString& url)
{
    OpenedURLs << url;
    return ShowURLSucceeds;
}

void RecordingHost::ExitProcess(int code) { throw ExitRequested{code}; }
