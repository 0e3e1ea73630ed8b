#include "storage/PreferenceMemory.h"

#include "platform/registry/RegistryDatabase.h"
#include "platform/registry/RegistryItem.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Timer.h"
#include "platform/values/Dictionary.h"
#include "storage/PreferenceJournal.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace PreferenceMemory {

namespace {

// How often a refused registry is tried again while nothing else writes.
constexpr int RetryPeriodMs = 2000;

struct Owed {
    QString Id;
    Place Where;
};

struct State {
    QHash<QString, Variant> Known; // by place id: the last value read or written, Nil for none
    QHash<QString, Place> Places;  // by place id: where each known value lives
    // The place ids whose writes were made since a look last found the
    // registry's file in place: what a store put at its place since may lack.
    QSet<QString> Unconfirmed;
    bool Moving = false;     // what is known is being written into another store
    std::vector<Owed> Owing; // in the order they were asked for, one per place
    bool ReadsRefused = false;
    // The place ids whose value in this run stands on a default: written of
    // what was read while the registry could not be read. Never owed.
    QSet<QString> Unread;
    int MadeOfReads = 0; // FromWhatWasRead scopes alive
    // The debug log has heard, in this run, of a lock of another process, of
    // writes refused while reads go on, of reads refused.
    bool ToldLock = false;
    bool ToldWrites = false;
    bool ToldReads = false;
    bool StoreRefused = false; // the store's folder is not the player's: memory alone, for the whole run
    bool KeptApplied = false;  // the settings the last run could not store are in
    Timer* Retry = nullptr;    // never destroyed: it may outlive Qt's application object
};

State& S()
{
    static State state;
    return state;
}

QString Label(const Place& place) { return place.Name.isEmpty() ? place.KeyPath : place.Name; }

// A dictionary is kept as a copy of its own, nested dictionaries included, so
// neither the caller's later changes nor ours reach the other. A dictionary
// that holds itself is shared where it recurs: it can never be stored anyway.
DictionaryPtr CopyTree(const DictionaryPtr& source, std::vector<const Dictionary*>& within)
{
    if (std::find(within.begin(), within.end(), source.get()) != within.end()) return source;
    within.push_back(source.get());
    auto copy = std::make_shared<Dictionary>();
    for (qint64 i = 0; i < source->Count(); ++i) {
        const Variant value = source->ValueAt(i);
        const DictionaryPtr nested = value.ObjectValue<Dictionary>();
        copy->SetValue(source->Key(i), nested ? Variant(CopyTree(nested, within)) : value);
    }
    within.pop_back();
    return copy;
}

Variant Copy(const Variant& value)
{
    const DictionaryPtr dict = value.ObjectValue<Dictionary>();
    std::vector<const Dictionary*> within;
    return dict ? Variant(CopyTree(dict, within)) : value;
}

bool IsOwed(const QString& id)
{
    for (const Owed& owed : S().Owing)
        if (owed.Id == id) return true;
    return false;
}

void RetryNow();

// Before the first read or write of a run: what the last run could not store
// goes in first, as writes of this run (owed again if the registry still
// refuses them), so every read sees it.
void ApplyKept()
{
    State& s = S();
    if (s.KeptApplied) return;
    s.KeptApplied = true;
    for (const PreferenceJournal::Entry& entry : PreferenceJournal::Take()) {
        try {
            Write(entry.Where, entry.Content);
        } catch (...) {
            // One setting that cannot be stored never holds up the start.
        }
    }
}

// Tries the owed writes until none is left or the time is up.
bool MakeOwedWritesWithin(int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        try {
            if (MakeOwedWrites()) return true;
        } catch (...) {
            // Only the registry's own failures matter at quit; that write is gone.
            continue;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Each attempt already waited the registry's busy time-out when the
        // lock was held; a folder that refuses at once is not tried in a spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void StartRetrying()
{
    State& s = S();
    // Without an event loop (a tool, a test of its own) the next write retries.
    if (!QCoreApplication::instance()) return;
    if (!s.Retry) {
        s.Retry = new Timer();
        s.Retry->Action = RetryNow;
        s.Retry->SetPeriod(RetryPeriodMs);
    }
    if (s.Retry->RunMode() == Timer::ModeOff) s.Retry->SetRunMode(Timer::ModeMultiple);
}

void StopRetrying()
{
    if (S().Retry) S().Retry->SetRunMode(Timer::ModeOff);
}

// Says once what the refusal means for the settings: reads and writes wait
// for a lock, or only writes wait while the settings kept are read, or the
// settings kept cannot be read at all.
void TellRefused(const RegistryAccessErrorException& error)
{
    State& s = S();
    const QString why = u'(' + error.Message + QStringLiteral("); ");
    if (RegistryDatabase::IsLock(error.ErrorNumber)) {
        if (std::exchange(s.ToldLock, true)) return;
        System::DebugLog(QStringLiteral("The preferences cannot use the registry just now ") + why
                         + QStringLiteral("settings are kept in memory and stored when it can be used again."));
    } else if (!s.ReadsRefused) {
        if (std::exchange(s.ToldWrites, true)) return;
        System::DebugLog(QStringLiteral("The preferences cannot write to the registry just now ") + why
                         + QStringLiteral("the settings kept there are read as they are, and what this run changes "
                                          "is kept in memory and stored once it can be written again."));
    } else {
        if (std::exchange(s.ToldReads, true)) return;
        System::DebugLog(QStringLiteral("The preferences cannot read the registry just now ") + why
                         + QStringLiteral("the defaults answer for what was not read, and are never stored over "
                                          "the settings kept there; what this run changes is kept in memory and "
                                          "stored once the registry can be used again."));
    }
}

void Refused(const RegistryAccessErrorException& error)
{
    State& s = S();
    if (RegistryDatabase::IsRefusal(error.ErrorNumber)) {
        // Not a moment's trouble: nothing is tried again on a timer, and
        // nothing is left in that folder at quit.
        if (!s.StoreRefused)
            System::DebugLog(QStringLiteral("The preferences are kept in memory for this run (") + error.Message
                             + QStringLiteral(")."));
        s.StoreRefused = true;
        return;
    }
    TellRefused(error);
    StartRetrying();
}

// The registry can be read again: what stood on defaults is dropped, and the
// values kept there are read in its place.
void ReadsWork()
{
    State& s = S();
    s.ReadsRefused = false;
    for (const QString& id : std::as_const(s.Unread)) s.Known.remove(id);
    s.Unread.clear();
}

// Once writes have reached the registry, and at quit: when the registry's
// file was replaced under the program (renamed over, deleted, overwritten in
// place), what it wrote there since it last found the file in place may be
// missing from the store now at its place: that is written again, as writes
// owed to it. Nothing older, and nothing merely read: the store there may
// hold newer values of another instance. Only a store started empty gets
// every setting this run knows, the best left of them.
void KeepStoreInPlace()
{
    State& s = S();
    if (s.Moving) return;
    RegistryDatabase::Standing standing;
    RegistryDatabase::Change found = RegistryDatabase::Change::None;
    try {
        standing = RegistryDatabase::KeepAtPath(RegistryDatabase::DefaultFile(), &found);
    } catch (const RegistryAccessErrorException& error) {
        Refused(error);
        return;
    }
    if (standing == RegistryDatabase::Standing::Held) s.Unconfirmed.clear();
    if (standing == RegistryDatabase::Standing::Held || standing == RegistryDatabase::Standing::Unknown) return;
    const bool fresh = standing == RegistryDatabase::Standing::Fresh;
    for (auto it = s.Known.cbegin(); it != s.Known.cend(); ++it) {
        if ((!fresh && !s.Unconfirmed.contains(it.key())) || IsOwed(it.key()) || s.Unread.contains(it.key())) continue;
        s.Owing.push_back(Owed{it.key(), s.Places.value(it.key())});
    }
    s.Moving = true;
    bool written = false;
    try {
        written = MakeOwedWrites();
    } catch (...) {
        s.Moving = false;
        throw;
    }
    s.Moving = false;
    // Said once the writes are made, never before: they may be refused.
    const QString what = fresh ? QStringLiteral("every setting this run knows")
                               : QStringLiteral("what this run wrote since it last found it in place");
    const QString fate = written ? QStringLiteral(" was written into the one now in its place.")
                         : s.StoreRefused
                             ? QStringLiteral(" is kept in memory for this run.")
                             : QStringLiteral(" is written into the one now in its place once it can be used.");
    const QString change = found == RegistryDatabase::Change::Deleted          ? QStringLiteral("deleted")
                           : found == RegistryDatabase::Change::DamagedInPlace ? QStringLiteral("damaged in place")
                                                                               : QStringLiteral("replaced");
    System::DebugLog(QStringLiteral("The registry file was ") + change + QStringLiteral(" while the program ran; ")
                     + what + fate);
}

void RetryNow()
{
    State& s = S();
    if (!MakeOwedWrites() || !s.ReadsRefused) return;
    // Nothing was owed: a read of the hive tells whether reads work again.
    try {
        RegistryItem(QStringLiteral("HKEY_CURRENT_USER"), false).KeyCount();
    } catch (const RegistryAccessErrorException& error) {
        if (RegistryItem::IsStoreFailure(error)) return;
    }
    ReadsWork();
    StopRetrying();
}

} // namespace

QString PlaceId(const Place& place)
{
    return place.KeyPath.toCaseFolded() + QLatin1Char('\n') + place.Name.toCaseFolded()
           + (place.Tree ? QStringLiteral("\n/") : QString());
}

Variant Read(const Place& place, const Reader& read)
{
    ApplyKept();
    State& s = S();
    const QString id = PlaceId(place);
    if (IsOwed(id)) return Copy(s.Known.value(id));
    if (!s.ReadsRefused) {
        try {
            Variant value = read();
            s.Known.insert(id, Copy(value));
            s.Places.insert(id, place);
            s.Unread.remove(id);
            return value;
        } catch (const RegistryAccessErrorException& error) {
            if (!RegistryItem::IsStoreFailure(error)) {
                s.Known.insert(id, Variant());
                return Variant();
            }
            s.ReadsRefused = true;
            Refused(error);
        }
    }
    return Copy(s.Known.value(id));
}

void Write(const Place& place, const Variant& content)
{
    ApplyKept();
    State& s = S();
    const QString id = PlaceId(place);
    s.Known.insert(id, Copy(content));
    s.Places.insert(id, place);
    // Made of a default read in place of what the registry keeps: it serves
    // this run, and is never stored over what the registry keeps.
    if (s.MadeOfReads > 0 && s.ReadsRefused && !IsOwed(id)) {
        s.Unread.insert(id);
        return;
    }
    s.Unread.remove(id);
    std::erase_if(s.Owing, [&](const Owed& owed) { return owed.Id == id; });
    s.Owing.push_back(Owed{id, place});
    MakeOwedWrites();
}

bool MakeOwedWrites()
{
    State& s = S();
    if (s.StoreRefused) return s.Owing.empty();
    bool wrote = false;
    while (!s.Owing.empty()) {
        const Owed next = s.Owing.front();
        try {
            StoreInRegistry(next.Where, s.Known.value(next.Id));
        } catch (const RegistryAccessErrorException& error) {
            if (RegistryItem::IsStoreFailure(error)) {
                Refused(error);
                return false;
            }
            // The key itself refuses it: dropped, as it always was, and what
            // the registry holds there is unknown again.
            s.Known.remove(next.Id);
        } catch (...) {
            // Not the registry's: the caller hears of it, and it is not tried again.
            s.Known.remove(next.Id);
            s.Owing.erase(s.Owing.begin());
            throw;
        }
        s.Owing.erase(s.Owing.begin());
        s.Unconfirmed.insert(next.Id);
        wrote = true;
    }
    // A write that went through took the lock, so reads work again too.
    if (wrote) ReadsWork();
    if (!s.ReadsRefused) StopRetrying();
    if (wrote) KeepStoreInPlace();
    return s.Owing.empty();
}

int OwedWrites() { return int(S().Owing.size()); }

FromWhatWasRead::FromWhatWasRead() { ++S().MadeOfReads; }

FromWhatWasRead::~FromWhatWasRead() { --S().MadeOfReads; }

void Close()
{
    State& s = S();
    // Whatever was written since the last look goes nowhere if the file has
    // been replaced since.
    try {
        KeepStoreInPlace();
    } catch (...) {
        // Only the registry's own failures matter at quit; that write is gone.
    }
    // A refused store's folder gets nothing at quit either.
    if (!s.StoreRefused && !MakeOwedWritesWithin(kQuitWaitMs) && !s.Owing.empty()) {
        QStringList names;
        std::vector<PreferenceJournal::Entry> left;
        for (const Owed& owed : s.Owing) {
            names << Label(owed.Where);
            left.push_back({owed.Where, s.Known.value(owed.Id)});
        }
        if (PreferenceJournal::Keep(left))
            System::DebugLog(QStringLiteral("The registry could not be used at quit; these settings are kept for the "
                                            "next start in ")
                             + PreferenceJournal::File() + QStringLiteral(": ") + names.join(QStringLiteral(", ")));
        else
            System::DebugLog(QStringLiteral("The registry could not be used at quit; these settings were not stored: ")
                             + names.join(QStringLiteral(", ")));
    }
    StopRetrying();
    RegistryDatabase::Close(RegistryDatabase::DefaultFile());
}

void Forget()
{
    State& s = S();
    StopRetrying();
    s.Known.clear();
    s.Places.clear();
    s.Unconfirmed.clear();
    s.Owing.clear();
    s.ReadsRefused = false;
    s.Unread.clear();
    s.MadeOfReads = 0;
    s.ToldLock = false;
    s.ToldWrites = false;
    s.ToldReads = false;
    s.StoreRefused = false;
    s.KeptApplied = false;
}

} // namespace PreferenceMemory
