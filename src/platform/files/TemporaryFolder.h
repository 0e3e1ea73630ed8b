#pragma once
// The folder the program's temporary files go to. TMPDIR names it only where
// nobody but the player and root may change the program's entries in it, nor
// the way to it: elsewhere another user could swap a file the program wrote
// for one of theirs, or for a link, between its writing and its use, or
// choose where the program's files go by renaming a folder on the way, or by
// a link at a name of theirs. So TMPDIR is walked by the walk's link rule
// (WalkedFolder), and every folder on the way must stay where it is.
// Otherwise /tmp serves, as where TMPDIR names no folder at all. The folder
// is only judged: neither it nor any folder above it is made or changed.
#include "platform/files/HeldFolder.h"

#include <QString>

namespace TemporaryFolder {

// Why the folder held may not hold the program's temporary
// files; empty where it may. A sticky folder passes where its owner is the
// player or root: only they and an entry's owner may rename or remove the
// entry. Any other passes only where nobody but the player and root may
// change its entries at all (the link rule's test of a folder, whose private
// group of the player's own counts as closed). Either way the player must be
// able to make files in it. The folder alone: Hold judges the way to it too.
QString Refusal(const HeldFolder& folder);

// The temporary folder, held and judged at this call, the way to it with it:
// TMPDIR's folder where it passes, else /tmp where that passes; nullptr where neither does. Each
// file made in it is made through this descriptor. A refused TMPDIR, and a
// refused /tmp, go to the debug log once a run for each folder and reason.
HeldFolderPtr Hold();

// For the very start of the program, before any thread runs: where TMPDIR
// names a folder that does not pass, TMPDIR becomes /tmp, for the program,
// the libraries it loads and every process it starts, and the debug log says
// why, once; where it passes, TMPDIR becomes the path the walk reached, every
// link on it followed, since each of them looks the name up again later. An
// unset TMPDIR stays unset.
void SettleEnvironment();

// A new run (tests): forgets which refusals were logged.
void ForgetRefusals();

} // namespace TemporaryFolder
