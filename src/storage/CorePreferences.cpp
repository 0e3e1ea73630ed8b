#include "storage/CorePreferences.h"

#include "app/App.h"
#include "app/LocalPreferences.h"
#include "core/ExtensionDate.h"
#include "platform/registry/RegistryItem.h"
#include "platform/runtime/Exceptions.h"
#include "storage/PreferenceMemory.h"

namespace CorePreferences {

const QString ProgramKey = QStringLiteral(
    "HKEY_CURRENT_USER\\Software\\Brindlewick Software\\com.halverstone.QuillmereII");
const QString MakerKeyPrefix = QStringLiteral("HKEY_CURRENT_USER\\Software\\Brindlewick Software\\");
const QString ProgramIdentifier = QStringLiteral("com.halverstone.QuillmereII");
const QString FirstStartDateKey = QStringLiteral("FirstStartDate");

bool PrefsLoaded = false;
DictionaryPtr PrefsDefaults;

namespace {

// The stored value of name under a key; Nil when the key or the value is
// missing. While the registry cannot be read, what this run last knew of it.
Variant ReadStored(const QString& keyPath, const QString& name)
{
    return PreferenceMemory::Read({keyPath, name, false}, [&] { return RegistryItem(keyPath, false).Value(name); });
}

// Writes the value, or deletes it when there is none. A write the registry
// refuses for now is made later; one it refuses for good is dropped.
void WriteStored(const QString& keyPath, const QString& name, const std::optional<Variant>& value)
{
    PreferenceMemory::Write({keyPath, name, false}, value.value_or(Variant()));
}

} // namespace

QString DomainKey(const QString& domain) { return domain.isEmpty() ? ProgramKey : MakerKeyPrefix + domain; }

void Load()
{
    if (PrefsLoaded) return;
    PrefsDefaults = std::make_shared<Dictionary>();
    SetupGlobalDefaults();
    LocalPreferences::SetupLocalDefaults();
    Synchronize();
    PrefsLoaded = true;
    LocalPreferences::LoadLocalPreferences();

    // The first run records its own moment; every later run writes the stored
    // date back, so an old legacy number becomes a time stamp. Where the
    // registry could not be read, neither stands on what it keeps.
    const PreferenceMemory::FromWhatWasRead made;
    const DateTime now = DateTime::Now();
    SetPrefsValue(FirstStartDateKey, GetPrefsDateValue(FirstStartDateKey, now, QString()));
    SetPrefsValue(QStringLiteral("NSApplicationShowExceptions"), true, false, QString());
}

void Save()
{
    class App* app = ::App();
    if (!app) throw NilObjectException(QStringLiteral("There is no application object."));
    {
        // As the start's own writes: where this run could not read the registry, what it keeps stays.
        const PreferenceMemory::FromWhatWasRead made;
        SetPrefsValue(QStringLiteral("LastVersion"), app->ShortVersion());
    }
    LocalPreferences::SaveLocalPreferences();
    Synchronize();
}

void Close() { PreferenceMemory::Close(); }

void Synchronize() {}

bool SynchronizeTPX(const QString&, bool, bool) { return true; }

QString GetPrefsStrValue(const QString& key)
{
    if (PrefsLoaded) {
        const Variant stored = ReadStored(ProgramKey, key);
        if (!stored.IsNull()) return stored.StringValue();
    }
    return GetDefault(key, QString()).StringValue();
}

bool GetPrefsBoolValue(const QString& key, const QString& domain, bool ignoreLoaded)
{
    if (PrefsLoaded || ignoreLoaded) {
        const Variant stored = ReadStored(DomainKey(domain), key);
        if (!stored.IsNull()) return stored.BooleanValue();
    }
    return GetDefault(key, false).BooleanValue();
}

double GetPrefsNumberValue(const QString& key, const QString& domain)
{
    if (PrefsLoaded) {
        const Variant stored = ReadStored(DomainKey(domain), key);
        if (!stored.IsNull()) return stored.DoubleValue();
    }
    return GetDefault(key, qint32(0)).DoubleValue();
}

std::optional<DateTime> GetPrefsDateValue(const QString& key, const std::optional<DateTime>& defaultValue,
                                          const QString& domain)
{
    if (!PrefsLoaded) return defaultValue;
    const Variant stored = ReadStored(DomainKey(domain), key);
    if (stored.IsNull()) return GetDefault(key, defaultValue).DateTimeValue();
    if (stored.IsNumeric()) return ExtensionDate::NewDateTimeFromLegacyDateTotalSeconds(stored.DoubleValue());
    return ExtensionDate::ParseTimeStampTPX(stored.StringValue());
}

void SetPrefsValue(const QString& key, const QString& value)
{
    WriteStored(ProgramKey, key, value.isEmpty() ? std::nullopt : std::optional<Variant>(value));
}

void SetPrefsValue(const QString& key, bool value, bool remove, const QString& domain)
{
    WriteStored(DomainKey(domain), key, remove ? std::nullopt : std::optional<Variant>(value));
}

void SetPrefsValue(const QString& key, const std::optional<DateTime>& value)
{
    WriteStored(ProgramKey, key,
                value ? std::optional<Variant>(ExtensionDate::ISO8601TimeStampTPX(*value)) : std::nullopt);
}

void SetPrefsDefaultValue(const QString& key, const Variant& value)
{
    if (!PrefsDefaults) throw NilObjectException(QStringLiteral("The preference defaults table does not exist."));
    PrefsDefaults->SetValue(key, value);
}

void SetupGlobalDefaults()
{
    SetPrefsDefaultValue(QStringLiteral("CheckUpdatesAtStartup"), true);
    SetPrefsDefaultValue(QStringLiteral("ShowUnsupportedWarning"), true);
    SetPrefsDefaultValue(QStringLiteral("ShowDebugMenu"), false);
    SetPrefsDefaultValue(QStringLiteral("EnableLiveSearch"), true);
    SetPrefsDefaultValue(QStringLiteral("ProxyPort"), qint32(80));
    SetPrefsDefaultValue(QStringLiteral("ResolveFileLocationsExtensively"), false);
    SetPrefsDefaultValue(FirstStartDateKey, DateTime::Now());
    SetPrefsDefaultValue(QStringLiteral("SoftwareUpdateLastMsg"), QStringLiteral("Not checked."));
}

Variant GetDefault(const QString& key, const Variant& fallback)
{
    if (PrefsDefaults && PrefsDefaults->HasKey(key)) return PrefsDefaults->Value(key);
    return fallback;
}

} // namespace CorePreferences

namespace PreferenceMemory {

void StoreInRegistry(const Place& place, const Variant& content)
{
    if (place.Tree) {
        CorePreferences::StoreDictionaryTree(place.KeyPath, place.Name, content);
        return;
    }
    RegistryItem item(place.KeyPath, true);
    if (content.IsNull())
        item.DeleteValue(place.Name);
    else
        item.SetValue(place.Name, content);
}

} // namespace PreferenceMemory
