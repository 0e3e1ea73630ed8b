#pragma once
// The local socket through which a second start of the program hands its files
// to the program already running for the same user on the same display. It
// lies in a folder of the program's own inside the user's runtime folder that
// nobody else may enter; each side also checks that the other runs as the
// same user. That folder is held by its descriptor: the socket, its lock and
// a socket left behind are reached only inside it, never by a path looked up
// again.
#include "platform/files/HeldFolder.h"

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <optional>

// The socket's path for the user's runtime folder, the program's name, the
// window system (Qt's platform name) and its display; empty when there is
// none to use: no runtime folder, a window system that shows nothing to a
// user (offscreen and the like), no display named, or a path too long for a
// socket. Screens of one X display share its socket.
QString HandoffSocketPath(const QString& runtimeFolder, const QString& program, const QString& platform,
                          const QString& display);

// Whether there is a socket to meet at for the window system and display:
// HandoffSocketPath's rule, whatever the runtime folder.
bool HandoffSocketNeeded(const QString& program, const QString& platform, const QString& display);

// Where the socket lies: the program's folder in the runtime folder, held,
// and the socket's name in it.
struct HandoffPlace {
    HeldFolderPtr Folder;
    QString Name;
    // For messages and for tests that play the other program.
    QString Path() const { return Folder->PathOf(Name); }
};

// The place in the held runtime folder (HandoffSocketPath's path there),
// the program's folder made if it is missing; nullopt where there is no
// socket to use, or that folder is not, now, a folder (not a link) of this
// user's that no one else may enter. One of this user's with wider rights
// is narrowed first.
std::optional<HandoffPlace> HoldHandoffPlace(const HeldFolder& runtimeFolder, const QString& program,
                                             const QString& platform, const QString& display);

// What came of one message sent to the socket.
enum class HandoffAnswer {
    Taken,         // the program serving it took the files
    Refused,       // it has too many files waiting to take these
    NobodyListens, // no socket, or one nobody listens on
    CutOff,        // the connection ended, or could not be made for now, before an answer came
    NoAnswer,      // the deadline passed first
    Stranger,      // another user's program, or an answer no version gives
};

// Sends one message (HandoffMessage.h) and waits for the answer until the
// deadline. Never blocks past it.
HandoffAnswer SendHandoffRequest(const HandoffPlace& place, const QByteArray& message, const QDeadlineTimer& deadline);

// The right to serve the socket, held until the process ends: the open lock
// file beside it, or -1 when another living program holds it (or it cannot be
// taken). A socket left by a program that has ended is stale then and may be
// removed.
int TakeHandoffLock(const HandoffPlace& place);

// The user the process at the other end of a connected local socket runs as;
// -1 when unknown.
long PeerUserOf(int socketDescriptor);
