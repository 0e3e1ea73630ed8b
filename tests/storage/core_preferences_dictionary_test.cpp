/*
 * Exercises the dictionary side of the preference store: a Dictionary tree is written under a key
 * with SetPrefsDictionaryValue, read back with GetPrefsDictionaryValue, and checked both for the
 * values that return and for the registry folders it leaves. Dict, Keys and DictAt build literal
 * trees and pull key lists and sub-dictionaries out of results. The DictionaryPreferences fixture
 * runs Load in SetUp, so reads reach the store instead of answering defaults. The tests cover how
 * each value kind converts on the round trip, the folder layout, replacement and removal, reads
 * before Load, unsupported registry kinds, the whole-store read and its XML form, writes that
 * fail, and writers in child processes, including one killed mid-run.
 */
#include "preference_store_fixture.h"

#include "core/XMLData.h"
#include "core/XMLExtension.h"
#include "platform/registry/RegistryItem.h"
#include "platform/runtime/Exceptions.h"

#include <QColor>

#include <initializer_list>
#include <utility>

using namespace CorePreferences;

namespace {

// Entries are set in list order, so a test can compare the order keys come back in with the order
// they were written.
DictionaryPtr Dict(std::initializer_list<std::pair<Variant, Variant>> entries)
{
    auto dict = std::make_shared<Dictionary>();
    for (const auto& [key, value] : entries) dict->SetValue(key, value);
    return dict;
}

// Key text is collected in the dictionary's own order, so comparing against a QStringList checks
// both the names and their order.
QStringList Keys(const DictionaryPtr& dict)
{
    QStringList keys;
    for (const Variant& key : dict->Keys()) keys << key.StringValue();
    return keys;
}

// Used only where the test expects the value under key to hold a Dictionary.
DictionaryPtr DictAt(const DictionaryPtr& dict, const QString& key)
{
    return dict->Value(key).ObjectValue<Dictionary>();
}

class DictionaryPreferences : public PreferenceStoreTest {
protected:
    // Load runs after the base SetUp, so every test here starts with the defaults table in place.
    // Tests that need the before-load path call StartNewRun themselves.
    void SetUp() override
    {
        PreferenceStoreTest::SetUp();
        Load();
    }
};

} // namespace

TEST_F(DictionaryPreferences, EveryKindComesBackAsTheStoreKeepsIt)
{
    QVector<QString> strings;
    // Fourteen strings and twelve rows give arrays with more than ten elements. Element indexes
    // therefore reach two digits, and the order checks below cover that.
    for (int i = 0; i < 14; ++i) strings << QStringLiteral("s%1").arg(i);
    std::vector<DictionaryPtr> rows;
    for (int i = 0; i < 12; ++i) rows.push_back(Dict({{"n", qint32(i)}, {"name", QStringLiteral("row %1").arg(i)}}));

    const DictionaryPtr written = Dict({
        {"Int32", qint32(-5)},
        {"Nested", Dict({{"a", qint32(1)}, {"Deeper", Dict({{"b", "x"}})}})},
        {"Int64", qint64(1) << 40},
        {"String", QStringLiteral("Grüße")},
        {"EmptyNested", std::make_shared<Dictionary>()},
        {"True", true},
        {"False", false},
        {"Single", 2.5f},
        {"Double", 0.1},
        {"Nil", Variant()},
        {"Colour", QColor(255, 0, 0)},
        {"Date", DateTime(2021, 8, 6, 23, 20, 41, 0, TimeZone::FromSeconds(0))},
        {"Int32s", Variant::ArrayOf<qint32>({3, -1, 7})},
        {"Int64s", Variant::ArrayOf<qint64>({qint64(1) << 50, -2})},
        {"Booleans", Variant::ArrayOf<bool>({true, false, true})},
        {"Strings", Variant::ArrayOf<QString>(std::vector<QString>(strings.begin(), strings.end()))},
        {"Doubles", Variant::ArrayOf<double>({0.1, -1e300})},
        {"Singles", Variant::ArrayOf<float>({0.5f, 3.25f})},
        {"Rows", Variant::ArrayOf<DictionaryPtr>(rows)},
        {"EmptyStrings", Variant::ArrayOf<QString>({})},
        {"EmptyRows", Variant::ArrayOf<DictionaryPtr>({})},
        {"Colours", Variant::ArrayOf<QColor>({QColor(0, 0, 255)})},
    });
    // Because Load has already run, the read after this write comes from the store and not from
    // the defaults table.
    SetPrefsDictionaryValue(QStringLiteral("Everything"), written);
    const DictionaryPtr read = GetPrefsDictionaryValue(QStringLiteral("Everything"));
    ASSERT_NE(read, nullptr);

    // Values first, in the order written, then the sub-keys; the empty nested
    // dictionary leaves no entry.
    EXPECT_EQ(Keys(read),
              (QStringList{"Int32",   "Int64",   "String",  "True",   "False",        "Single",    "Double",
                           "Nil",     "Colour",  "Date",    "Nested", "Int32s",       "Int64s",    "Booleans",
                           "Strings", "Doubles", "Singles", "Rows",   "EmptyStrings", "EmptyRows", "Colours"}));

    // Expected kind and text for each scalar. Int32, Int64 and String keep their kind. Booleans
    // come back as Int32 1 or 0. Single, Double, Nil, Colour and Date come back as String. For
    // example, Int64 1 << 40 reads back as "1099511627776".
    const struct {
        const char* key;
        int type;
        QString text;
    } scalars[] = {
        {"Int32", Variant::TypeInt32, "-5"},
        {"Int64", Variant::TypeInt64, "1099511627776"},
        {"String", Variant::TypeString, QStringLiteral("Grüße")},
        {"True", Variant::TypeInt32, "1"},
        {"False", Variant::TypeInt32, "0"},
        {"Single", Variant::TypeString, "2.5"},
        {"Double", Variant::TypeString, "0.1"},
        {"Nil", Variant::TypeString, ""},
        {"Colour", Variant::TypeString, "&h00FF0000"},
        {"Date", Variant::TypeString, "2021-08-06 23:20:41"},
    };
    for (const auto& s : scalars) {
        const Variant value = read->Value(s.key);
        EXPECT_EQ(value.Type(), s.type) << s.key;
        EXPECT_EQ(value.StringValue(), s.text) << s.key;
    }
    // Although Double returns as the text "0.1", DoubleValue still converts it back to exactly
    // 0.1.
    EXPECT_EQ(read->Value("Double").DoubleValue(), 0.1);

    // The "a then Deeper" order follows the values-first rule one level down: "a" is a value and
    // "Deeper" is a sub-dictionary.
    const DictionaryPtr nested = DictAt(read, "Nested");
    EXPECT_EQ(Keys(nested), (QStringList{"a", "Deeper"}));
    EXPECT_EQ(DictAt(nested, "Deeper")->Value("b").StringValue(), QStringLiteral("x"));

    // An array written with Int32 elements reads back with Int64 elements, so the values are
    // compared as qint64.
    EXPECT_EQ(read->Value("Int32s").ArrayElementType(), Variant::TypeInt64);
    EXPECT_EQ(read->Value("Int32s").ArrayValues<qint64>(), (std::vector<qint64>{3, -1, 7}));
    EXPECT_EQ(read->Value("Int64s").ArrayValues<qint64>(), (std::vector<qint64>{qint64(1) << 50, -2}));
    EXPECT_EQ(read->Value("Booleans").ArrayValues<bool>(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(read->Value("Strings").ArrayValues<QString>(), std::vector<QString>(strings.begin(), strings.end()));
    EXPECT_EQ(read->Value("Doubles").ArrayValues<double>(), (std::vector<double>{0.1, -1e300}));
    EXPECT_EQ(read->Value("Singles").ArrayValues<float>(), (std::vector<float>{0.5f, 3.25f}));

    // The rows keep their element order, so index i holds n == i and the name "row i".
    const auto readRows = read->Value("Rows").ArrayValues<DictionaryPtr>();
    ASSERT_EQ(readRows.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(readRows[i]->Value("n").Int32Value(), i);
        EXPECT_EQ(readRows[i]->Value("name").StringValue(), QStringLiteral("row %1").arg(i));
    }

    // An array sub-key without elements reads back as its element kind alone.
    const struct {
        const char* key;
        qint64 kind;
    } bare[] = {{"EmptyStrings", 8}, {"EmptyRows", 9}, {"Colours", 16}};
    // Each of the three arrays comes back as a one-entry dictionary whose only key is TarnikType,
    // holding an Int64. Colours reads back this way too, although it was written with one element.
    for (const auto& b : bare) {
        const DictionaryPtr dict = DictAt(read, b.key);
        ASSERT_NE(dict, nullptr) << b.key;
        EXPECT_EQ(Keys(dict), QStringList{"TarnikType"}) << b.key;
        EXPECT_EQ(dict->Value("TarnikType").Type(), Variant::TypeInt64) << b.key;
        EXPECT_EQ(dict->Value("TarnikType").Int64Value(), b.kind) << b.key;
    }
}

TEST_F(DictionaryPreferences, TheTreeInTheRegistry)
{
    SetPrefsDictionaryValue(QStringLiteral("Tree"), Dict({{"a", qint32(1)},
                                                          {"list", Variant::ArrayOf<QString>({"x", "y"})},
                                                          {"none", Variant::ArrayOf<DictionaryPtr>({})},
                                                          {"b", qint32(2)}}));
    // Only "a" and "b" are values under Tree. The arrays "list" and "none" become sub-folders, so
    // KeyCount is 2.
    RegistryItem tree(ProgramKey + QStringLiteral("\\Tree"), false);
    EXPECT_EQ(tree.KeyCount(), 2);
    RegistryItem list(tree.Path() + QStringLiteral("\\list"), false);
    // An array folder keeps its element kind as its first value, TarnikType. Each element gets a
    // folder named by its index, holding the element under "Value"; for example, element 1 is in
    // folder "1" with "y".
    EXPECT_EQ(list.KeyType(0), 5);
    EXPECT_EQ(list.Value(QStringLiteral("TarnikType")).Int64Value(), 8);
    ASSERT_EQ(list.FolderCount(), 2);
    EXPECT_EQ(list.Item(1).Path(), list.Path() + QStringLiteral("\\1"));
    EXPECT_EQ(list.Item(1).Value(QStringLiteral("Value")).StringValue(), QStringLiteral("y"));
    // An empty array leaves a folder with only its kind value and no element folders.
    RegistryItem none(tree.Path() + QStringLiteral("\\none"), false);
    EXPECT_EQ(none.KeyCount(), 1);
    EXPECT_EQ(none.FolderCount(), 0);

    // The read uses "tree" for the key written as "Tree" and still finds it. Values "a" and "b"
    // come first, then the folders "list" and "none".
    const DictionaryPtr read = GetPrefsDictionaryValue(QStringLiteral("tree"));
    EXPECT_EQ(Keys(read), (QStringList{"a", "b", "list", "none"}));
    EXPECT_EQ(DictAt(read, "none")->Value("TarnikType").Int64Value(), 9);
}

TEST_F(DictionaryPreferences, ADictionaryUnderTheKey0ReadsBackAsAnArray)
{
    // A top-level key named "0" stays an ordinary key when the dictionary is read under its own
    // name.
    SetPrefsDictionaryValue(QStringLiteral("Odd"), Dict({{"kept", "no"}, {"0", Dict({{"inner", qint32(1)}})}}));
    // The key read is always a dictionary...
    const DictionaryPtr read = GetPrefsDictionaryValue(QStringLiteral("Odd"));
    EXPECT_EQ(Keys(read), (QStringList{"kept", "0"}));
    // ...but a nested one whose first sub-key is "0" is taken for an array of
    // dictionaries, and its own values are lost.
    SetPrefsDictionaryValue(QStringLiteral("Outer"),
                            Dict({{"Odd", Dict({{"kept", "no"}, {"0", Dict({{"inner", qint32(1)}})}})}}));
    // One level down, the same tree reads back as an array. Only the dictionary under "0"
    // survives, as its single element, and "kept" is dropped.
    const Variant odd = GetPrefsDictionaryValue(QStringLiteral("Outer"))->Value("Odd");
    ASSERT_TRUE(odd.IsArray());
    const auto elements = odd.ArrayValues<DictionaryPtr>();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->Value("inner").Int32Value(), 1);
}

TEST_F(DictionaryPreferences, StoringReplacesAndNilRemoves)
{
    // With nothing stored and no default for the key, the read answers nullptr.
    EXPECT_EQ(GetPrefsDictionaryValue(QStringLiteral("WindowPreferences")), nullptr);

    SetPrefsDictionaryValue(QStringLiteral("WindowPreferences"),
                            Dict({{"Top", "10"}, {"Left", "20"}, {"Panes", Dict({{"LastPanel", qint32(2)}})}}));
    // The second write replaces the whole tree. Top, Left and the Panes sub-dictionary are all
    // gone afterwards, not merged.
    SetPrefsDictionaryValue(QStringLiteral("WindowPreferences"), Dict({{"Width", "300"}}));
    const DictionaryPtr read = GetPrefsDictionaryValue(QStringLiteral("WindowPreferences"));
    EXPECT_EQ(Keys(read), QStringList{"Width"});

    // A plain value of the same name goes too.
    SetPrefsValue(QStringLiteral("Other"), QStringLiteral("text"));
    SetPrefsDictionaryValue(QStringLiteral("Other"), Dict({{"x", qint32(1)}}));
    // Writing a dictionary under a name also removes a plain value stored directly under the
    // program key with that name.
    EXPECT_TRUE(RegistryItem(ProgramKey, false).Value(QStringLiteral("Other")).IsNull());

    // Writing nullptr deletes the tree, and the next read answers nullptr again.
    SetPrefsDictionaryValue(QStringLiteral("WindowPreferences"), nullptr);
    EXPECT_EQ(GetPrefsDictionaryValue(QStringLiteral("WindowPreferences")), nullptr);

    // An empty dictionary under its own key reads back empty, not Nil.
    SetPrefsDictionaryValue(QStringLiteral("Empty"), std::make_shared<Dictionary>());
    const DictionaryPtr empty = GetPrefsDictionaryValue(QStringLiteral("Empty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Count(), 0);
}

TEST_F(DictionaryPreferences, BeforeLoadReadingAnswersTheDefaultWhileWritingWrites)
{
    StartNewRun();
    // After StartNewRun, the read before Load answers nullptr even though the write reached the
    // store, as the read after Load shows.
    SetPrefsDictionaryValue(QStringLiteral("WindowPreferences"), Dict({{"Top", "1"}}));
    EXPECT_EQ(GetPrefsDictionaryValue(QStringLiteral("WindowPreferences")), nullptr);
    Load();
    EXPECT_EQ(GetPrefsDictionaryValue(QStringLiteral("WindowPreferences"))->Value("Top").StringValue(),
              QStringLiteral("1"));

    // A default that is no dictionary cannot be taken as one.
    SetPrefsDefaultValue(QStringLiteral("Missing"), qint32(3));
    // A default of Int32 3 cannot be returned as a dictionary, so the read throws
    // IllegalCastException.
    EXPECT_THROW(GetPrefsDictionaryValue(QStringLiteral("Missing")), IllegalCastException);
    const DictionaryPtr fallback = Dict({{"d", "default"}});
    SetPrefsDefaultValue(QStringLiteral("Missing"), fallback);
    // EXPECT_EQ compares shared_ptr values here, so the default dictionary object itself is
    // returned, not an equal copy.
    EXPECT_EQ(GetPrefsDictionaryValue(QStringLiteral("Missing")), fallback);
}

TEST_F(DictionaryPreferences, StoreKindsTheReaderKnowsAndTheOneItRejects)
{
    // The folder is built straight in the registry, so the reader meets raw value kinds that the
    // setters do not write.
    RegistryItem odd = RegistryItem(ProgramKey, true).AddFolder(QStringLiteral("Odd"));
    odd.SetRawValue(QStringLiteral("Lines"), RegistryValue::FromMultiString({"a", "b"}));
    odd.SetRawValue(QStringLiteral("Blob"), RegistryValue::FromBinary("\x01\x02"));
    odd.SetRawValue(QStringLiteral("Text"), RegistryValue::FromString("t"));
    const DictionaryPtr read = GetPrefsDictionaryValue(QStringLiteral("Odd"));
    // The binary value "Blob" is skipped without an error. The multi-string "Lines" is joined with
    // a newline into "a\nb".
    EXPECT_EQ(Keys(read), (QStringList{"Lines", "Text"}));
    EXPECT_EQ(read->Value("Lines").StringValue(), QStringLiteral("a\nb"));

    // An expand-string value one folder deeper is not skipped. It stops the whole read with
    // UnsupportedFormatException, whose message names the kind and the value name.
    odd.AddFolder(QStringLiteral("Deep"))
        .SetRawValue(QStringLiteral("Path"), RegistryValue::FromExpandString("%HOME%"));
    try {
        GetPrefsDictionaryValue(QStringLiteral("Odd"));
        FAIL() << "an unknown store kind was read";
    } catch (const UnsupportedFormatException& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Unhandled NvDictFromRegItem() of type: 2 for Path"));
    }
    // The whole store fails the same way.
    EXPECT_THROW(GetPrefsDictionaryValue(QString()), UnsupportedFormatException);
}

TEST_F(DictionaryPreferences, TheEmptyKeyReadsTheWholeStore)
{
    SetPrefsValue(QStringLiteral("ProxyAddress"), QStringLiteral("proxy"));
    SetPrefsValue(QStringLiteral("HasRated"), true, false, QString());
    SetPrefsDictionaryValue(QStringLiteral("WindowPreferences"), Dict({{"Top", "5"}}));

    const DictionaryPtr store = GetPrefsDictionaryValue(QString());
    ASSERT_NE(store, nullptr);
    // Load's own entries (the first-start date and NSApplicationShowExceptions) come first. The
    // plain values follow in write order, and the WindowPreferences folder comes last.
    EXPECT_EQ(Keys(store), (QStringList{FirstStartDateKey, "NSApplicationShowExceptions", "ProxyAddress", "HasRated",
                                        "WindowPreferences"}));
    EXPECT_EQ(store->Value(FirstStartDateKey).StringValue(),
              RegistryItem(ProgramKey, false).Value(FirstStartDateKey).StringValue());
    // A Boolean stored with SetPrefsValue reads back inside the dictionary as Int32 1.
    EXPECT_EQ(store->Value("HasRated").Int32Value(), 1);
    EXPECT_EQ(DictAt(store, "WindowPreferences")->Value("Top").StringValue(), QStringLiteral("5"));
}

TEST_F(DictionaryPreferences, TheWholeStoreRendersAsTypedXML)
{
    SetPrefsValue(QStringLiteral("HasRated"), true, false, QString());
    SetPrefsDictionaryValue(QStringLiteral("WindowPreferences"),
                            Dict({{"Top", "5"}, {"Rows", Variant::ArrayOf<qint32>({1, 2})}}));
    const DictionaryPtr store = GetPrefsDictionaryValue(QString());
    // NvDictToNativeStr produces the same text as XMLExtension::AsXMLStringTPX for the same
    // dictionary.
    const QString xml = NvDictToNativeStr(store);
    EXPECT_EQ(xml, XMLExtension::AsXMLStringTPX(store));

    // The XML has a "root" element, and each stored entry's element carries a non-empty datatype
    // attribute.
    const XMLDataPtr root = XMLData::CreateFromString(xml, false);
    ASSERT_TRUE(root->Exists());
    EXPECT_EQ(root->GetElementName(), QStringLiteral("root"));
    for (const QString& element : {FirstStartDateKey, QStringLiteral("HasRated"), QStringLiteral("WindowPreferences")})
        EXPECT_FALSE(root->GetXMLData(element)->GetAttribute(QStringLiteral("datatype"), QString()).isEmpty())
            << element.toStdString();

    // Parsing the XML back gives the same values, including the nested Top inside
    // WindowPreferences.
    const DictionaryPtr back = XMLExtension::AsDictionaryFromXMLStringTPX(xml);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Value("HasRated").Int32Value(), 1);
    EXPECT_EQ(DictAt(back, "WindowPreferences")->Value("Top").StringValue(), QStringLiteral("5"));

    // A null dictionary is rejected with NilObjectException instead of producing empty XML.
    EXPECT_THROW(NvDictToNativeStr(nullptr), NilObjectException);
}

TEST_F(DictionaryPreferences, AWriteThatFailsLeavesTheOldTree)
{
    const DictionaryPtr old = Dict(
        {{"Top", "10"}, {"Rows", Variant::ArrayOf<DictionaryPtr>({Dict({{"n", qint32(1)}})})}});
    // The dictionary holds itself under "me", forming a reference cycle.
    auto selfNested = std::make_shared<Dictionary>();
    selfNested->SetValue("me", selfNested);
    const struct {
        const char* what;
        DictionaryPtr bad;
    } cases[] = {
        {"a later element is no dictionary",
         Dict({{"New", "1"}, {"Rows", Variant::ArrayOf<Variant>({Variant(Dict({})), Variant(qint32(5))})}})},
        {"a Nil element",
         Dict({{"New", "1"}, {"Rows", Variant::ArrayOf<Variant>({Variant(Dict({{"a", "b"}})), Variant()})}})},
        {"a key whose text form finds nothing", Dict({{"New", "1"}, {qint32(7), "seven"}})},
        {"a dictionary that holds itself", selfNested},
    };
    // Each case first writes the good tree, then writes a bad one. The bad write throws nothing.
    // The read still returns the old Top and Rows keys, and the single folder under the program
    // key shows the failed write left nothing behind.
    for (const auto& c : cases) {
        SetPrefsDictionaryValue(QStringLiteral("Window"), old);
        EXPECT_NO_THROW(SetPrefsDictionaryValue(QStringLiteral("Window"), c.bad)) << c.what;
        const DictionaryPtr read = GetPrefsDictionaryValue(QStringLiteral("Window"));
        ASSERT_NE(read, nullptr) << c.what;
        EXPECT_EQ(Keys(read), (QStringList{"Top", "Rows"})) << c.what;
        EXPECT_EQ(RegistryItem(ProgramKey, false).FolderCount(), 1) << c.what;
    }
    // Without RemoveAll, the shared_ptr cycle keeps the dictionary's use count above zero, so it
    // would never be freed.
    selfNested->RemoveAll(); // break the cycle
}

TEST_F(DictionaryPreferences, AnotherProcessReadsWhatOneWrote)
{
    // The child process writes the tree, and RunInChild must report 0 for the test to go on.
    EXPECT_EQ(RunInChild([] {
                  SetPrefsDictionaryValue(QStringLiteral("FromChild"),
                                          Dict({{"List", Variant::ArrayOf<qint32>({1, 2, 3})}, {"Name", "child"}}));
              }),
              0);
    const DictionaryPtr read = GetPrefsDictionaryValue(QStringLiteral("FromChild"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Value("Name").StringValue(), QStringLiteral("child"));
    // The Int32 list written by the child reads back as Int64 elements, as with any other writer.
    EXPECT_EQ(read->Value("List").ArrayValues<qint64>(), (std::vector<qint64>{1, 2, 3}));

    // After the scratch store is reopened, the child's tree is still readable.
    scratch.Reopen();
    EXPECT_EQ(GetPrefsDictionaryValue(QStringLiteral("FromChild"))->Value("Name").StringValue(),
              QStringLiteral("child"));
}

TEST_F(DictionaryPreferences, AKilledWriterLeavesEveryCompletedWrite)
{
    // Each delay gives the kill a different point in the child's write loop.
    for (const int delayUs : {0, 400, 1500, 5000}) {
        SCOPED_TRACE(delayUs);
        // Each loop pass writes State for generation n, then Counter, then acknowledges n. The
        // returned value is the last n the child acknowledged before it was killed.
        const long long last = KillChildAfter(5, delayUs, [](const auto& ack) {
            for (long long n = 0;; ++n) {
                std::vector<qint64> elements(14, n);
                SetPrefsDictionaryValue(QStringLiteral("State"),
                                        Dict({{"Generation", n}, {"Elements", Variant::ArrayOf<qint64>(elements)}}));
                SetPrefsValue(QStringLiteral("Counter"), QString::number(n));
                ack(n);
            }
        });
        ASSERT_GE(last, 4);

        scratch.Reopen();
        // Counter is written after State in each pass, so both must have reached at least the last
        // acknowledged generation.
        EXPECT_GE(GetPrefsNumberValue(QStringLiteral("Counter"), QString()), double(last));
        const DictionaryPtr state = GetPrefsDictionaryValue(QStringLiteral("State"));
        ASSERT_NE(state, nullptr);
        const qint64 generation = state->Value("Generation").Int64Value();
        EXPECT_GE(generation, last);
        // All fourteen elements must equal the stored Generation, so State never holds a mix of
        // two generations.
        EXPECT_EQ(state->Value("Elements").ArrayValues<qint64>(), std::vector<qint64>(14, generation));
    }
}
