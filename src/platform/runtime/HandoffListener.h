#pragma once
// The running program's side of the handoff: takes the files that later
// starts on the same display send (see HandoffSocket.h) and hands each
// accepted list to the receiver on the user-interface thread.
#include "platform/runtime/HandoffSocket.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Connections served at once; more wait in the system's queue, and one
// taken while all places are held is cut off.
constexpr int kHandoffMaxPeers = 8;

class HandoffListener {
public:
    using Receiver = std::function<void(const QStringList& absolutePaths)>;
    // Whether a list of that many paths may be taken now; one refused is
    // answered so, and the sender ends.
    using Admission = std::function<bool(qsizetype pathCount)>;

    // Listens on the socket unless another living program already does; a
    // socket left by one that has ended is replaced.
    HandoffListener(const HandoffPlace& place, Receiver receiver, Admission admit = {});
    // Listens with the lock (TakeHandoffLock) already taken, and keeps it.
    HandoffListener(const HandoffPlace& place, int lock, Receiver receiver, Admission admit = {});
    // Stops listening and removes the socket.
    ~HandoffListener();
    HandoffListener(const HandoffListener&) = delete;
    HandoffListener& operator=(const HandoffListener&) = delete;

    bool Listening() const;
    // Removes the socket and stops listening, as the process ends.
    void Stop();

private:
    struct State;
    std::unique_ptr<State> mState;
};
