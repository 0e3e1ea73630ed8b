#include "platform/runtime/HandoffSender.h"

#include "platform/runtime/HandoffMessage.h"
#include "platform/runtime/HandoffSocket.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <poll.h>

namespace {

// Between two tries: a game that holds the lock listens within moments of
// taking it, and one that cut this start off (all its places taken) has a
// place again once a silent peer's time is up.
constexpr int kRetryPauseMs = 50;

void Pause(const QDeadlineTimer& deadline)
{
    ::poll(nullptr, 0, int(std::clamp<qint64>(deadline.remainingTime(), 0, kRetryPauseMs)));
}

QStringList From(const QList<QStringList>& batches, qsizetype first)
{
    QStringList paths;
    for (qsizetype i = first; i < batches.size(); ++i) paths << batches[i];
    return paths;
}

} // namespace

HandoffOutcome HandOffOrTakeOver(const HandoffPlace& place, const QStringList& absolutePaths, int patienceMs)
{
    HandoffOutcome outcome;
    const HandoffRequests requests = EncodeHandoffRequests(absolutePaths);
    QDeadlineTimer deadline(patienceMs);
    bool answered = false;
    for (qsizetype i = 0; i < requests.Messages.size();) {
        const HandoffAnswer answer = SendHandoffRequest(place, requests.Messages[i], deadline);
        if (answer == HandoffAnswer::Taken) {
            answered = true;
            deadline = QDeadlineTimer(patienceMs);
            ++i;
            continue;
        }
        // Once the game has taken some files, this start never becomes a
        // second game: what is left is reported instead.
        const bool giveUp = answer == HandoffAnswer::Refused || answer == HandoffAnswer::Stranger
                            || deadline.hasExpired();
        if (answer == HandoffAnswer::Refused) answered = true;
        if (giveUp && !answered) return outcome;
        if (giveUp) {
            outcome.NotTaken = From(requests.Paths, i);
            outcome.Refused = answer == HandoffAnswer::Refused;
            break;
        }
        if (answer == HandoffAnswer::NobodyListens && !answered) {
            // Free only when the game that held it has ended, or none started.
            outcome.Lock = TakeHandoffLock(place);
            if (outcome.Lock >= 0) {
                outcome.Result = HandoffOutcome::Serve;
                return outcome;
            }
        }
        Pause(deadline);
    }
    outcome.Result = HandoffOutcome::Handed;
    outcome.Unsendable = requests.Unsendable;
    return outcome;
}
