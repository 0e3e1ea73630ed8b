#pragma once
// A folder the program keeps for itself under the player's folders (its
// preferences, its crash reports). Where those folders lie in a place others
// may write to, another user could make the program's folder first, and the
// program would keep the player's settings and reports in it. So such a
// folder is used only where it is the player's own: made by the program
// (0700) where it is missing, and else used only where the player owns it,
// with any write access of others taken away first. The way to it is walked
// under the walk's link rule; a link at its own name is followed only as that
// rule allows. Everything done in it afterwards goes through the folder held.
#include "platform/files/HeldFolder.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace OwnFolder {

struct Kept {
    HeldFolderPtr Folder; // nullptr where the folder may not be used
    QString Path;         // where the path led (links followed), for messages
    QString Refusal;      // why it may not be used, in the player's words; empty when it may
};

// The folder at path as the program's own. Missing folders above it are
// made 0700 too (as the user's base folders are made where a fresh system
// has none). A refusal goes to the debug log once a run for each folder.
Kept Keep(const QString& path);

// Whether a name held the player's own regular file, under that one name
// (another name for it may be anyone's), at the look. BinaryStream::OpenOwnIn
// opens such a file.
bool IsOwnFile(const NameLook& look);

// A new file of that name made by the program, 0600, never over a name
// already there, never through a link. -1 with errno set when it could not be
// made. The caller closes it.
int CreateOwnFile(const HeldFolder& folder, const QString& name);
// The same, closed at once: the identity of the empty file made, unknown
// where none was made.
FileIdentity MakeOwnEmptyFile(const HeldFolder& folder, const QString& name);

// Notes a refusal of a folder's content (a file in it that is not the
// player's) as Keep notes its own: logged once, told once.
void NoteRefusal(const QString& path, const QString& why);
// Notes a file in a folder that is used otherwise, which is left as it is
// and not read (a copy of another user's, say): logged once, told once.
void NoteLeftAlone(const QString& path, const QString& why);

// Notes a file of the program's own that can be used only in part just now
// (read but not written, or not read at all: a full disk, a read-only
// mount): logged once, told once.
void NoteLimited(const QString& path, const QString& why);

// What was refused, left alone, or could be used only in part in this run and
// nobody was told of yet, each once, as lines "path: why": the player is told once.
struct Untold {
    QStringList Refused;
    QStringList LeftAlone;
    QStringList Limited;
    bool IsEmpty() const { return Refused.isEmpty() && LeftAlone.isEmpty() && Limited.isEmpty(); }
};
Untold TakeUntold();
// The refusals alone.
QStringList TakeUntoldRefusals();

// Whoever tells the player of what is noted once the start has told what
// it found (a store that can no longer be kept, say): called from the
// event loop after a new note. Empty: nobody, till the next start.
void TellLaterWith(std::function<void()> teller);

// A new run (tests): forgets which refusals were logged and told.
void ForgetRefusals();

} // namespace OwnFolder
