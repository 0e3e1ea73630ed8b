#pragma once
// The running program's side of the handoff: takes the files that later
// starts on the same display send (see HandoffSocket.h) and hands each
// accepted list to the receiver on the user-interface thread.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class HandoffListener {
public:
    using Receiver = std::function<void(const QStringList& absolutePaths)>;

    // Listens on the socket unless another living program already does; a
    // socket left by one that has ended is replaced.
    HandoffListener(const QString& socketPath, Receiver receiver);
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
