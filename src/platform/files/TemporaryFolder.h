#pragma once
// The folder the program's temporary files go to. TMPDIR names it only where
// nobody but the player and root may change the program's entries in it:
// there another user could swap a file the program wrote for one of theirs,
// or for a link, between its writing and its use. Otherwise /tmp serves, as
// where TMPDIR names no folder at all. The folder is only judged: neither it
// nor any folder above it is made or changed.
#include "platform/files/HeldFolder.h"

#include <QString>

namespace TemporaryFolder {

// Why the folder held may not hold the program's temporary
// files; empty where it may. A sticky folder passes where its owner is the
// player or root: only they and an entry's owner may rename or remove the
// entry. Any other passes only where nobody but the player and root may
// change its entries at all (the link rule's test of a folder, whose private
// group of the player's own counts as closed). Either way the player must be
// able to make files in it.
QString Refusal(const HeldFolder& folder);

// The temporary folder, held and judged at this call: TMPDIR's folder where
// it passes, else /tmp where that passes; nullptr where neither does. Each
// file made in it is made through this descriptor. A refused TMPDIR, and a
// refused /tmp, go to the debug log once a run for each folder and reason.
HeldFolderPtr Hold();

// For the very start of the program, before any thread runs: where TMPDIR
// names a folder that does not pass, TMPDIR becomes /tmp, for the program,
// the libraries it loads and every process it starts, and the debug log says
// why, once. An unset TMPDIR stays unset.
void SettleEnvironment();

// A new run (tests): forgets which refusals were logged.
void ForgetRefusals();

} // namespace TemporaryFolder
