// Whole dictionaries in the preference store. A dictionary written under a
// name becomes a sub-key of that name: basic values as registry values,
// nested dictionaries as sub-keys, arrays as sub-keys carrying their element
// kind in "TarnikType" and one sub-key "0", "1", ... per element.
#include "storage/CorePreferences.h"

#include "core/UniversalExtension.h"
#include "platform/registry/RegistryItem.h"
#include "platform/runtime/Exceptions.h"
#include "platform/values/LineEndings.h"
#include "storage/PreferenceMemory.h"

namespace CorePreferences {

namespace {

// The value an array sub-key uses to record its element kind, as a 64-bit number; ReadArray picks
// its reading by it.
const QString ElementKindName = QStringLiteral("TarnikType");
// Each element sub-key of a basic array keeps its element under this one value name.
const QString ElementValueName = QStringLiteral("Value");

// The name a child sub-key was stored under, taken from its full path; NvDictFromRegItem uses it
// as the dictionary key and to spot the "0" sub-key that marks an array.
QString SubKeyName(const RegistryItem& item) { return UniversalExtension::FolderNameTPX(item.Path()); }

void AppendArray(const Variant& array, RegistryItem& parent, const QString& name)
{
    // The array's sub-key is added before anything is checked, so an array that is not kept still
    // leaves a sub-key holding only its kind.
    RegistryItem folder = parent.AddFolder(name);
    const int elementKind = array.ArrayElementType();
    folder.SetValue(ElementKindName, qint64(elementKind));
    if (IsBasicKind(elementKind)) {
        const qint64 count = array.ArrayCount();
        // Element j goes to sub-key "j" with its value under "Value": three texts make sub-keys
        // "0", "1" and "2", each with one "Value".
        for (qint64 j = 0; j < count; ++j)
            folder.AddFolder(QString::number(j)).SetValue(ElementValueName, array.ArrayElement(j));
        return;
    }
    // Of other element kinds only arrays of dictionaries are kept.
    const std::vector<Variant> elements = UniversalExtension::ArrayValueTPX(array);
    // An empty array, or one whose first element is no dictionary, stops here, leaving the sub-key
    // with only "TarnikType".
    if (elements.empty() || !elements.front().ObjectValue<Dictionary>()) return;
    for (size_t j = 0; j < elements.size(); ++j) {
        const DictionaryPtr element = elements[j].ObjectValue<Dictionary>();
        // Nil elements get past this test; NvDictAppendToRegItem then throws NilObjectException
        // for them.
        if (!element && !elements[j].IsNull())
            throw IllegalCastException(QStringLiteral("An element of an array of dictionaries is no dictionary."));
        // Each dictionary element becomes sub-key "j" of the array sub-key, written recursively
        // with all of its own sub-keys.
        NvDictAppendToRegItem(element, folder, QString::number(j));
    }
}

// Reads one basic value per element sub-key, in the order folder.Item enumerates them, converts
// each to T with convert and wraps them as an array of T.
template <class T, class Convert>
Variant ReadElements(const RegistryItem& folder, Convert convert)
{
    std::vector<T> elements;
    const int count = folder.FolderCount();
    elements.reserve(count);
    for (int j = 0; j < count; ++j) elements.push_back(convert(folder.Item(j).Value(ElementValueName)));
    return Variant::ArrayOf<T>(elements);
}

// An array sub-key read back in the kind its "TarnikType" names. An element
// sub-key without "Value" gives False, the empty text or 0.
Variant ReadArray(const RegistryItem& folder)
{
    const Variant kind = folder.Value(ElementKindName);
    // A missing kind counts as TypeObject, so such a sub-key, like any kind not listed here, is
    // read as an array of dictionaries.
    switch (kind.IsNull() ? qint64(Variant::TypeObject) : kind.Int64Value()) {
    case Variant::TypeBoolean: return ReadElements<bool>(folder, [](const Variant& v) { return v.BooleanValue(); });
    case Variant::TypeString: return ReadElements<QString>(folder, [](const Variant& v) { return v.StringValue(); });
    // Both integer kinds come back as 64-bit arrays, so an array written as Int32 reads back as
    // Int64.
    case Variant::TypeInt32:
    case Variant::TypeInt64: return ReadElements<qint64>(folder, [](const Variant& v) { return v.Int64Value(); });
    case Variant::TypeDouble: return ReadElements<double>(folder, [](const Variant& v) { return v.DoubleValue(); });
    case Variant::TypeSingle: return ReadElements<float>(folder, [](const Variant& v) { return v.SingleValue(); });
    // Every element sub-key is read as a whole dictionary by NvDictFromRegItem.
    default: {
        std::vector<DictionaryPtr> elements;
        const int count = folder.FolderCount();
        elements.reserve(count);
        for (int j = 0; j < count; ++j) elements.push_back(NvDictFromRegItem(folder.Item(j)));
        return Variant::ArrayOf<DictionaryPtr>(elements);
    }
    }
}

// The default of a dictionary key, taken as a dictionary.
DictionaryPtr DefaultDictionary(const QString& key)
{
    // A missing or Nil default gives nullptr; a default of another kind throws
    // IllegalCastException.
    const Variant value = GetDefault(key, Variant());
    if (value.IsNull()) return nullptr;
    DictionaryPtr dict = value.ObjectValue<Dictionary>();
    if (!dict)
        throw IllegalCastException(QStringLiteral("The default of \"") + key + QStringLiteral("\" is no dictionary."));
    return dict;
}

} // namespace

// The six kinds the registry keeps as values of their own: NvDictAppendToRegItem writes them
// directly, and AppendArray stores arrays of them element by element under "Value".
bool IsBasicKind(int kind)
{
    switch (kind) {
    case Variant::TypeInt32:
    case Variant::TypeInt64:
    case Variant::TypeSingle:
    case Variant::TypeDouble:
    case Variant::TypeString:
    case Variant::TypeBoolean: return true;
    default: return false;
    }
}

void NvDictAppendToRegItem(const DictionaryPtr& dict, RegistryItem& parent, const QString& name)
{
    // The sub-key is added before the Nil test, so a Nil dictionary still leaves an empty sub-key
    // of that name behind the exception.
    RegistryItem folder = parent.AddFolder(name);
    if (!dict) throw NilObjectException(QStringLiteral("The dictionary to store is Nil."));
    const qint64 count = dict->Count();
    for (qint64 i = 0; i < count; ++i) {
        const QString key = dict->Key(i).StringValue();
        const Variant value = dict->Value(key);
        // The order of the tests decides the form: basic values first, then dictionaries as
        // sub-keys, then arrays; any other value is stored as its text.
        if (IsBasicKind(value.Type())) {
            folder.SetValue(key, value);
        } else if (const DictionaryPtr nested = value.ObjectValue<Dictionary>()) {
            NvDictAppendToRegItem(nested, folder, key);
        } else if (value.IsArray()) {
            AppendArray(value, folder, key);
        } else {
            folder.SetValue(key, value.StringValue());
        }
    }
}

DictionaryPtr NvDictFromRegItem(const RegistryItem& item)
{
    auto dict = std::make_shared<Dictionary>();
    const int values = item.KeyCount();
    for (int i = 0; i < values; ++i) {
        const QString name = item.Name(i);
        const Variant value = item.Value(i);
        const int kind = item.KeyType(i);
        // Nil values are skipped, so they add no key to the dictionary.
        if (value.IsNull()) continue;
        switch (RegistryValueKind(kind)) {
        case RegistryValueKind::String: dict->SetValue(name, value); break;
        // 32-bit registry integers become Int32 values; 64-bit ones become Int64 below.
        case RegistryValueKind::Integer: dict->SetValue(name, value.Int32Value()); break;
        case RegistryValueKind::MultiString:
            // The NUL characters separating the strings of a multi-string value become line
            // endings, so one text holds all the strings.
            dict->SetValue(name, value.StringValue().replace(QChar(u'\0'), EndOfLine()));
            break;
        // Binary values are left out of the dictionary.
        case RegistryValueKind::Binary: break;
        case RegistryValueKind::Int64: dict->SetValue(name, value.Int64Value()); break;
        // Any other registry kind ends the whole read with UnsupportedFormatException naming the
        // kind and the value.
        default:
            throw UnsupportedFormatException(QStringLiteral("Unhandled NvDictFromRegItem() of type: ")
                                             + QString::number(kind) + QStringLiteral(" for ") + name);
        }
    }

    const int folders = item.FolderCount();
    for (int i = 0; i < folders; ++i) {
        const RegistryItem child = item.Item(i);
        const QString name = SubKeyName(child);
        // A sub-key whose first child is named "0" is read as an array; another one holding any
        // value or sub-key becomes a nested dictionary; an empty sub-key is left out. An array
        // with no elements has no "0" child, so it comes back as a dictionary holding only
        // "TarnikType".
        if (child.FolderCount() > 0 && SubKeyName(child.Item(0)) == QStringLiteral("0"))
            dict->SetValue(name, ReadArray(child));
        else if (child.KeyCount() > 0 || child.FolderCount() > 0)
            dict->SetValue(name, NvDictFromRegItem(child));
    }
    return dict;
}

DictionaryPtr GetPrefsDictionaryValue(const QString& key)
{
    // Before Load the registry is not read at all and the default answers.
    if (!PrefsLoaded) return DefaultDictionary(key);
    const Variant stored = PreferenceMemory::Read({ProgramKey, key, true}, [&] {
        return Variant(NvDictFromRegItem(RegistryItem(ProgramKey + QLatin1Char('\\') + key, false)));
    });
    // Whenever the stored answer is not a dictionary, the default dictionary stands in for it.
    if (DictionaryPtr dict = stored.ObjectValue<Dictionary>()) return dict;
    return DefaultDictionary(key);
}

void SetPrefsDictionaryValue(const QString& key, const DictionaryPtr& value)
{
    // A Nil dictionary is written as the Nil variant, which StoreInRegistry hands to
    // StoreDictionaryTree, where it only deletes the old tree.
    PreferenceMemory::Write({ProgramKey, key, true}, value ? Variant(value) : Variant());
}

void StoreDictionaryTree(const QString& keyPath, const QString& key, const Variant& content)
{
    try {
        // The parent key is opened for writing, as for StoreInRegistry's single values.
        RegistryItem parent(keyPath, true);
        // The old tree goes and the new one comes in one transaction: when
        // writing fails part-way, the old tree is still there.
        RegistryTransaction transaction(parent);
        // The old tree is deleted first in every case; only dictionary content is written back, so
        // Nil content just removes it.
        parent.Delete(key);
        if (const DictionaryPtr dict = content.ObjectValue<Dictionary>()) NvDictAppendToRegItem(dict, parent, key);
        // Only at Commit do the deletion and the new tree stand together.
        transaction.Commit();
    } catch (const RegistryAccessErrorException&) {
        throw; // the memory tells a refusal for now from one for good
    } catch (const std::exception&) {
        // Storing reports nothing, not even a failure.
    }
}

} // namespace CorePreferences
