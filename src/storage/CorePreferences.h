#pragma once
// The typed preference store: every setting of the program and of its library,
// read and written by key under the program's registry key, with an in-memory
// table of defaults for keys that are not stored. Nothing is cached: each call
// opens the registry key anew, so a setter's value is stored when it returns.
// Registry access errors are never reported: getters fall back to the default,
// setters do nothing. While another process locks the registry (or its folder
// cannot be written) the store answers from what it read and wrote in this
// run and makes the refused writes later (PreferenceMemory).
#include "platform/values/DateTime.h"
#include "platform/values/Dictionary.h"
#include "platform/values/Variant.h"

#include <QString>

#include <optional>

class RegistryItem;

namespace CorePreferences {

// "HKEY_CURRENT_USER\Software\Brindlewick Software\com.halverstone.QuillmereII"
extern const QString ProgramKey;
// "HKEY_CURRENT_USER\Software\Brindlewick Software\": a domain's key is this and the domain.
extern const QString MakerKeyPrefix;
// "com.halverstone.QuillmereII"
extern const QString ProgramIdentifier;
// The value under which the moment of the program's first start is kept.
extern const QString FirstStartDateKey;

// False until Load has run; until then the getters answer defaults without
// reading the registry.
extern bool PrefsLoaded;
// Key to default value; Nil until Load (or the debug flag) creates it.
extern DictionaryPtr PrefsDefaults;

// The key of a domain: the program's key for the empty domain.
QString DomainKey(const QString& domain);

// Once per run: builds the defaults table, runs the game's hooks, marks the
// store loaded and writes the first-start date and "NSApplicationShowExceptions".
// Where the registry could not be read, neither is stored over what it keeps
// (PreferenceMemory::FromWhatWasRead).
void Load();
// Writes the application's short version under "LastVersion" (as Load's own
// writes) and runs the game's save hook.
void Save();
// The end of the run: the writes the registry refused until now get a last
// chance, and the registry file is closed so that it alone holds every setting.
void Close();
// Every write is already stored; there is nothing to flush on this platform.
void Synchronize();
// The other platform's preference flush; here it does nothing and answers True.
bool SynchronizeTPX(const QString& applicationIdentifier, bool anyUser, bool anyHost);

// Getters: the stored value converted to the type, else the default.
QString GetPrefsStrValue(const QString& key);
bool GetPrefsBoolValue(const QString& key, const QString& domain, bool ignoreLoaded);
double GetPrefsNumberValue(const QString& key, const QString& domain);
// A stored number is a legacy date (seconds since 1904, local time); a text is
// read as an ISO 8601 time stamp (none when it cannot be read).
std::optional<DateTime> GetPrefsDateValue(const QString& key, const std::optional<DateTime>& defaultValue,
                                          const QString& domain);

// Setters, also before Load. The empty text, remove, and a missing date delete the value.
void SetPrefsValue(const QString& key, const QString& value);
void SetPrefsValue(const QString& key, bool value, bool remove, const QString& domain);
void SetPrefsValue(const QString& key, const std::optional<DateTime>& value);

// The defaults table (memory only; the table must exist).
void SetPrefsDefaultValue(const QString& key, const Variant& value);
void SetupGlobalDefaults();
Variant GetDefault(const QString& key, const Variant& fallback);

// Whole dictionaries, kept as trees of sub-keys below the program's key.
// The empty key reads the whole store.
DictionaryPtr GetPrefsDictionaryValue(const QString& key);
// Replaces whatever is stored under the key by the dictionary's tree, in one
// transaction (a failure leaves the old tree); Nil only removes it. Reports nothing.
void SetPrefsDictionaryValue(const QString& key, const DictionaryPtr& value);
// The kinds stored as registry values of their own kind (numbers, texts, Booleans).
bool IsBasicKind(int kind);
// The registry write behind SetPrefsDictionaryValue: the tree of content (a
// dictionary; Nil only removes) replaces the sub-key key of keyPath.
// RegistryAccessErrorException when the registry refuses; other failures are
// swallowed.
void StoreDictionaryTree(const QString& keyPath, const QString& key, const Variant& content);
// The dictionary as typed XML text (root element "root", a "datatype" attribute on every element).
QString NvDictToNativeStr(const DictionaryPtr& dict);
// Writes dict as the new sub-key name of parent.
void NvDictAppendToRegItem(const DictionaryPtr& dict, RegistryItem& parent, const QString& name);
// Reads a registry key as a dictionary.
DictionaryPtr NvDictFromRegItem(const RegistryItem& item);

} // namespace CorePreferences
