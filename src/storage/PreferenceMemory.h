#pragma once
// What the preference store holds in memory for the moments when the registry
// cannot be used (another process holds a lock on it, its folder cannot be
// written): the values read and written in this run, and the writes still owed
// to the registry. Reads and writes go to the registry as usual; only when it
// fails does the store answer from here, keep the write, and make it later: on
// the next write, on a timer, and at Close. The interface thread never waits
// longer than the registry's short busy time-out.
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

// A read of the registry: the value, or Nil when there is none.
using Reader = std::function<Variant()>;
// A write of content to the registry (Nil: remove what is there). It is
// handed the content each time it is made, from this memory's own copy.
using Writer = std::function<void(const Variant& content)>;

// The value at the place: the write still owed there, else what read answers
// (remembered for later), else, while the registry cannot be read, what was
// last read or written there (Nil when nothing was). read raises
// RegistryAccessErrorException; one for a missing key reads as Nil.
Variant Read(const Place& place, const Reader& read);

// Remembers a copy of content (Nil: nothing stored) as the place's value and
// makes the write, after any writes still owed. A write the registry refuses for now is
// kept in order and made later; one it can never make (a failure of the key
// itself) is dropped, as the store has always done. write may raise any
// exception; only RegistryAccessErrorException is looked at.
void Write(const Place& place, const Variant& content, const Writer& write);

// Makes the writes still owed, in order, until the registry refuses one.
// Answers whether none is left. The retry timer calls it too.
bool MakeOwedWrites();

// How many writes are still owed.
int OwedWrites();

// The end of the run: one more attempt at what is owed (a line in the debug
// log names what could not be stored), then the registry's file is closed so
// that it alone holds every setting.
void Close();

// A new run (tests): forgets everything remembered and owed.
void Forget();

} // namespace PreferenceMemory
