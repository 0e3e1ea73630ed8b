#pragma once
// What a second start of the program sends to the one already running: the
// files it was handed, as absolute paths, in as many messages as they need.
// The peer is another process, so a message is read with limits and anything
// outside them is refused whole.
#include <QByteArray>
#include <QStringList>

constexpr int kHandoffMaxPaths = 64;
// A path's bytes, its end marker not counted (the system's own limit less one).
constexpr int kHandoffMaxPathBytes = 4095;
// The most a whole message can hold; a peer that sends more is cut off.
constexpr int kHandoffMaxMessageBytes = 8 + kHandoffMaxPaths * (kHandoffMaxPathBytes + 1) + 1;

// The message for the paths, or an empty array when they cannot be sent
// (too many, a path too long, not absolute, or holding a zero byte).
QByteArray EncodeHandoffRequest(const QStringList& absolutePaths);

// The messages that carry the paths in order, each within the limits (one,
// without paths, when there are none). A path no message can carry (too long,
// not absolute, holding a zero byte) is left out and named in Unsendable.
struct HandoffRequests {
    QList<QByteArray> Messages;
    QList<QStringList> Paths; // what each message carries
    QStringList Unsendable;
};
HandoffRequests EncodeHandoffRequests(const QStringList& absolutePaths);

struct HandoffRequest {
    enum State { Incomplete, Invalid, Complete };
    State Status = Incomplete;
    QStringList Paths; // only when Complete
};

// Reads what has arrived so far: Incomplete while a valid message may still
// follow, Invalid as soon as it no longer can.
HandoffRequest ParseHandoffRequest(const QByteArray& received);

// The one byte the running program answers with once it has taken the request.
constexpr char kHandoffAccepted = 'k';
// Its answer when it has too many files waiting to take these: the sender
// ends. Older senders know only the first answer and take any other as none.
constexpr char kHandoffRefused = 'n';
