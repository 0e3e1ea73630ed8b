#pragma once
// What the preference store holds in memory for the moments when the registry
// cannot be used (another process holds a lock on it, its folder cannot be
// written): the values read and written in this run, and the writes still owed
// to the registry. Reads and writes go to the registry as usual; only when it
// fails does the store answer from here, keep the write, and make it later: on
// the next write, on a timer, and at Close, which keeps what is still refused
// for the next run. The interface thread never waits longer than the
// registry's short busy time-out, except for Close's short wait.
#include "platform/values/Variant.h"

#include <QString>

#include <functional>

namespace PreferenceMemory {

// Where a setting lives: a named value of a key, or the sub-key tree of that
// name (a stored dictionary). Names are matched ignoring case, as the registry does.
struct Place {
    QString KeyPath;
    QString Name;
    bool Tree = false;
};

// The same place for the same text: names folded as the registry folds them.
QString PlaceId(const Place& place);

// A read of the registry: the value, or Nil when there is none.
using Reader = std::function<Variant()>;

// The write of content to the registry at a place (Nil: remove what is
// there), defined by the store that keeps its settings here (CorePreferences).
// It is handed the content each time it is made, from this memory's own copy.
// May raise any exception; only RegistryAccessErrorException is looked at.
void StoreInRegistry(const Place& place, const Variant& content);

// The value at the place: the write still owed there, else what read answers
// (remembered for later), else, while the registry cannot be read, what was
// last read or written there (Nil when nothing was). read raises
// RegistryAccessErrorException; one for a missing key reads as Nil.
Variant Read(const Place& place, const Reader& read);

// Remembers a copy of content (Nil: nothing stored) as the place's value and
// makes the write (StoreInRegistry), after any writes still owed. A write the
// registry refuses for now is kept in order and made later; one it can never
// make (a failure of the key itself) is dropped, as the store has always done.
void Write(const Place& place, const Variant& content);

// Makes the writes still owed, in order, until the registry refuses one.
// Answers whether none is left. The retry timer calls it too.
bool MakeOwedWrites();

// How many writes are still owed.
int OwedWrites();

// While one lives, writes are the program's own, made of what it read (the
// first start's date written back, the version last run): where the registry
// could not be read, such a write stands on a default, not on what the
// player kept. It then serves the run but is never owed: neither stored nor
// kept for the next start, and once the registry can be read again it is
// dropped and the kept value read instead. A place the run wrote otherwise
// is still owed, with the new value.
class FromWhatWasRead {
public:
    FromWhatWasRead();
    ~FromWhatWasRead();
    FromWhatWasRead(const FromWhatWasRead&) = delete;
    FromWhatWasRead& operator=(const FromWhatWasRead&) = delete;
};

// The end of the run: what is owed is tried again for about a second (never
// longer: the program is quitting); what the registry still refuses goes to
// the journal of unstored settings (PreferenceJournal), which the first read
// or write of the next run applies. A line in the debug log names them. Then
// the registry's file is closed so that it alone holds every stored setting.
void Close();

// How long Close tries the owed writes again.
inline constexpr int kQuitWaitMs = 1000;

// A new run (tests): forgets everything remembered and owed.
void Forget();

} // namespace PreferenceMemory
