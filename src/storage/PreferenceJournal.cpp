#include "storage/PreferenceJournal.h"

#include "core/UniversalExtension.h"
#include "core/XMLExtension.h"
#include "platform/files/BinaryStream.h"
#include "platform/files/FolderItem.h"
#include "platform/files/OwnFolder.h"
#include "platform/registry/RegistryDatabase.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Exceptions.h"
#include "platform/values/Dictionary.h"
#include "storage/CorePreferences.h"
#include "storage/TextFiles.h"

#include <QFileInfo>
#include <QLockFile>

#include <exception>
#include <memory>

namespace PreferenceJournal {

namespace {

const QString SettingsKey = QStringLiteral("Settings");
const QString KeyPathKey = QStringLiteral("Key");
const QString NameKey = QStringLiteral("Name");
const QString TreeKey = QStringLiteral("Tree");
const QString ValueKey = QStringLiteral("Value");

// Two instances that quit at once take turns; one that cannot get its turn
// soon writes all the same (its settings matter more than the other's).
constexpr int LockWaitMs = 500;

FolderItemPtr JournalItem() { return FolderItem::FromPath(File(), FolderItem::PathMode::Native); }

QString JournalName() { return QFileInfo(File()).fileName(); }

// The registry's folder where it is the player's own; none where it is not,
// and then nothing there is read or written.
HeldFolderPtr JournalFolder() { return OwnFolder::Keep(QFileInfo(File()).absolutePath()).Folder; }

// Whether the folder holds the player's own journal file.
bool HoldsOwnJournal(const HeldFolderPtr& folder)
{
    try {
        return folder && OwnFolder::IsOwnFile(folder->Look(JournalName()));
    } catch (const IOException&) {
        return false;
    }
}

// An entry as the store itself writes them: a value under one of the maker's
// keys, or a dictionary tree under the program's key.
std::optional<Entry> EntryFrom(const Variant& element)
{
    const DictionaryPtr dict = element.ObjectValue<Dictionary>();
    if (!dict) return std::nullopt;
    const Variant keyPath = dict->Lookup(KeyPathKey, Variant());
    const Variant name = dict->Lookup(NameKey, Variant());
    const Variant tree = dict->Lookup(TreeKey, Variant());
    if (keyPath.Type() != Variant::TypeString || name.Type() != Variant::TypeString
        || tree.Type() != Variant::TypeBoolean)
        return std::nullopt;
    Entry entry{{keyPath.StringValue(), name.StringValue(), tree.BooleanValue()}, dict->Lookup(ValueKey, Variant())};
    const PreferenceMemory::Place& at = entry.Where;
    if (at.Name.isEmpty() || at.Name.contains(QLatin1Char('\\'))) return std::nullopt;
    if (!at.KeyPath.startsWith(CorePreferences::MakerKeyPrefix, Qt::CaseInsensitive)) return std::nullopt;
    if (at.Tree) {
        if (at.KeyPath.compare(CorePreferences::ProgramKey, Qt::CaseInsensitive) != 0) return std::nullopt;
        if (!entry.Content.IsNull() && !entry.Content.ObjectValue<Dictionary>()) return std::nullopt;
    } else if (!entry.Content.IsNull() && !CorePreferences::IsBasicKind(entry.Content.Type())) {
        return std::nullopt;
    }
    return entry;
}

// What the file holds; none when it is missing, too big or unreadable.
// damaged tells a file that was there but could not be used.
std::vector<Entry> Read(const HeldFolderPtr& folder, bool& damaged)
{
    damaged = false;
    if (!folder || !folder->IdentityOf(JournalName()).Known()) return {};
    DictionaryPtr root;
    try {
        // Another user's file, or a link, is never taken for the player's settings.
        const BinaryStreamPtr stream = BinaryStream::OpenOwnIn(folder, JournalName());
        // A file past the limit fails the read like an unreadable one.
        const EncodedText text = FolderItemExtension::ReadContentsSmartTPX(*stream, std::nullopt, false, true,
                                                                           kMaxBytes);
        stream->Close();
        root = XMLExtension::AsDictionaryFromXMLStringTPX(QString::fromUtf8(text.Bytes));
    } catch (const std::exception&) {
        root = nullptr;
    }
    const Variant settings = root ? root->Lookup(SettingsKey, Variant()) : Variant();
    if (!settings.IsArray()) {
        damaged = true;
        return {};
    }
    std::vector<Entry> entries;
    const std::vector<Variant> elements = UniversalExtension::ArrayValueTPX(settings);
    for (const Variant& element : elements) {
        if (int(entries.size()) >= kMaxEntries) {
            damaged = true;
            break;
        }
        if (std::optional<Entry> entry = EntryFrom(element))
            entries.push_back(*entry);
        else
            damaged = true;
    }
    return entries;
}

QString Text(const std::vector<Entry>& entries)
{
    std::vector<DictionaryPtr> elements;
    for (const Entry& entry : entries) {
        auto dict = std::make_shared<Dictionary>();
        dict->SetValue(KeyPathKey, entry.Where.KeyPath);
        dict->SetValue(NameKey, entry.Where.Name);
        dict->SetValue(TreeKey, entry.Where.Tree);
        if (!entry.Content.IsNull()) dict->SetValue(ValueKey, entry.Content);
        elements.push_back(dict);
    }
    auto root = std::make_shared<Dictionary>();
    root->SetValue(SettingsKey, Variant::ArrayOf<DictionaryPtr>(elements));
    return XMLExtension::AsXMLStringTPX(root);
}

std::unique_ptr<QLockFile> Turn()
{
    auto lock = std::make_unique<QLockFile>(File() + QStringLiteral(".lock"));
    lock->tryLock(LockWaitMs);
    return lock;
}

} // namespace

QString File()
{
    return QFileInfo(RegistryDatabase::DefaultFile()).absolutePath() + QStringLiteral("/unstored-settings.xml");
}

bool Keep(const std::vector<Entry>& entries)
{
    if (entries.empty()) return true;
    const HeldFolderPtr folder = JournalFolder();
    if (!folder) return false;
    const auto turn = Turn();
    bool damaged = false;
    std::vector<Entry> all;
    for (Entry& earlier : Read(folder, damaged)) {
        const QString id = PreferenceMemory::PlaceId(earlier.Where);
        bool replaced = false;
        for (const Entry& entry : entries) replaced = replaced || PreferenceMemory::PlaceId(entry.Where) == id;
        if (!replaced) all.push_back(std::move(earlier));
    }
    all.insert(all.end(), entries.begin(), entries.end());
    // A journal made now is the player's alone (0600), as the store is,
    // whatever the umask: the save that fills it keeps the mode of the file
    // it replaces. Where that save fails, the empty file made goes again.
    const FileIdentity made = folder->IdentityOf(JournalName()).Known()
                                  ? FileIdentity()
                                  : OwnFolder::MakeOwnEmptyFile(*folder, JournalName());
    try {
        const FolderItemPtr file = JournalItem();
        const bool written = file && FolderItemExtension::SaveInfoToFileTPX(file, Text(all), false);
        if (!written && made.Known()) folder->RemoveIfStill(JournalName(), made);
        return written;
    } catch (const std::exception& error) {
        System::DebugLog(QStringLiteral("The unstored settings could not be written: ")
                         + QString::fromUtf8(error.what()));
        return false;
    }
}

std::vector<Entry> Take()
{
    const HeldFolderPtr folder = JournalFolder();
    if (!folder || !folder->IdentityOf(JournalName()).Known()) return {};
    const FolderItemPtr file = JournalItem();
    const auto turn = Turn();
    bool damaged = false;
    std::vector<Entry> entries = Read(folder, damaged);
    if (damaged)
        System::DebugLog(QStringLiteral("The settings left from the last run were partly unreadable (") + File()
                         + QStringLiteral("); %1 of them were used.").arg(entries.size()));
    try {
        // Only the player's own: the file of anyone else is not ours to remove.
        if (HoldsOwnJournal(folder)) file->Remove();
    } catch (const IOException&) {
        System::DebugLog(QStringLiteral("The settings left from the last run could not be removed: ") + File());
    }
    return entries;
}

} // namespace PreferenceJournal
