#pragma once
// Settings that the registry still refused when the program quit (another
// process held its lock past the quit's short wait). They are kept in a small
// file beside the registry, written by replacement, and the next start puts
// them into the store before anything is read, then removes the file. The
// file is read as outside input: bounded in size and entries, every entry
// checked, and a damaged file only costs what it held.
#include "platform/values/Variant.h"
#include "storage/PreferenceMemory.h"

#include <QString>

#include <vector>

namespace PreferenceJournal {

struct Entry {
    PreferenceMemory::Place Where;
    Variant Content; // Nil: the value is removed
};

// The file: "unstored-settings.xml" in the registry file's folder.
QString File();

// Adds the entries to the file, after those another instance of the program
// may have left there (a later entry for the same place wins). True when the
// file now holds them.
bool Keep(const std::vector<Entry>& entries);

// The entries the file holds that pass the checks, in order, and removes the
// file. None when there is no file; a damaged one is noted in the debug log.
std::vector<Entry> Take();

// Limits of what is read.
inline constexpr qint64 kMaxBytes = 1 << 20;
inline constexpr int kMaxEntries = 2000;

} // namespace PreferenceJournal
