/*
 * Checks the text and value helpers from UniversalExtension with table-driven cases: decoding
 * bytes with and without an encoding label, number formatting, joining and splitting integer
 * lists, folder names, yes/no text, URL decoding, and flattening Variant arrays into Variants.
 * Tests that depend on the system code page fix it first with CodePageScope. Tests that expect log
 * output, or none, capture it with DebugLogCapture. Each table row carries its name or its inputs,
 * so a failing case reports what it was fed.
 */
#include "core/UniversalExtension.h"

#include "platform/values/Dictionary.h"
#include "support/DebugLogCapture.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace UniversalExtension;

namespace {

// Lets NULs and bytes above 0x7F be written as plain numbers instead of string escapes; each value
// is narrowed to char, so 0xFF becomes the single byte 0xFF.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

// The system code page fixed for the test, restored afterwards.
class CodePageScope {
public:
    // The constructor sets the given name and the destructor sets an empty name, so every test
    // using the scope sees the same code page on any machine.
    explicit CodePageScope(const QByteArray& name) { TextEncoding::SetSystemDefaultName(name); }
    ~CodePageScope() { TextEncoding::SetSystemDefaultName({}); }
};

} // namespace

TEST(EnsureUTF8Encoding, LabelsRepairsAndDropsNuls)
{
    // The code page only matters for rows whose bytes have no label, no byte order mark and are
    // not valid UTF-8, such as the odd-length Latin-1 row.
    CodePageScope codePage("WINDOWS-1252");
    // Rows take three paths: a label decides the decoding (and a UTF-8 label alone keeps NULs), a
    // byte order mark decides it, or the bytes are guessed. In the even Latin-1 row the four bytes
    // c, a, f, 0xE9 pair up as little-endian UTF-16, giving 0x6163 and 0xE966. That is why an even
    // length reads as UTF-16LE, while the five-byte row falls back to WINDOWS-1252.
    const struct {
        const char* name;
        EncodedText given;
        QString expected;
    } cases[] = {
        {"UTF-8 label keeps NULs", {QByteArray("a\0b", 3), TextEncoding::UTF8()}, QString::fromUtf8("a\0b", 3)},
        {"no label drops NULs", {QByteArray("a\0b", 3), std::nullopt}, "ab"},
        {"no label, valid UTF-8", {"caf\xC3\xA9", std::nullopt}, QString::fromUtf8("café")},
        {"UTF-8 mark", {"\xEF\xBB\xBFhi", std::nullopt}, "hi"},
        {"UTF-16LE with mark", {Bytes({0xFF, 0xFE, 'h', 0, 'i', 0}), std::nullopt}, "hi"},
        {"UTF-16BE with mark", {Bytes({0xFE, 0xFF, 0, 'h', 0, 'i'}), std::nullopt}, "hi"},
        {"UTF-16LE without mark", {Bytes({'h', 0, 0xE9, 0}), std::nullopt}, QString::fromUtf8("hé")},
        {"UTF-32LE with mark", {Bytes({0xFF, 0xFE, 0, 0, 'h', 0, 0, 0}), std::nullopt}, "h"},
        {"odd Latin-1 falls to the code page", {"caf\xE9!", std::nullopt}, QString::fromUtf8("café!")},
        {"even Latin-1 reads as UTF-16LE", {"caf\xE9", std::nullopt}, QString::fromUtf8("\u6163\uE966")},
        {"code page label", {"\xE9", TextEncoding::FromName("WINDOWS-1252")}, QString::fromUtf8("é")},
        {"UTF-16BE label", {Bytes({0, 'o', 0, 'k'}), TextEncoding::UTF16BE()}, "ok"},
        {"UTF-16LE label with NUL", {Bytes({'a', 0, 0, 0, 'b', 0}), TextEncoding::UTF16LE()}, "ab"},
        {"empty", {QByteArray(), std::nullopt}, ""},
    };
    // The two extra calls pass plain bytes, which lose their NUL like the unlabelled row, and an
    // already decoded QString, which comes back unchanged with its NUL.
    for (const auto& c : cases) EXPECT_EQ(EnsureUTF8EncodingTPX(c.given), c.expected) << c.name;
    EXPECT_EQ(EnsureUTF8EncodingTPX(QByteArray("x\0y", 3)), QStringLiteral("xy"));
    EXPECT_EQ(EnsureUTF8EncodingTPX(QString::fromUtf8("a\0b", 3)), QString::fromUtf8("a\0b", 3));
}

TEST(EnsureUTF8Encoding, BytesNoEncodingCanReadAreLoggedAndKept)
{
    // No converter knows this code page name, so nothing can read the bytes below and they must
    // reach the logging path.
    CodePageScope codePage("NO-SUCH-CODE-PAGE");
    DebugLogCapture log;
    // Not UTF-8, an odd length, and no code page to read it.
    const QString text = EnsureUTF8EncodingTPX(QByteArray("x\xE9\0", 3));
    // The bytes come back read as Latin-1 without the trailing NUL, and exactly one line is
    // logged, naming the source encoding as Nil.
    EXPECT_EQ(text, QString::fromLatin1("x\xE9"));
    ASSERT_EQ(log.Lines.size(), 1);
    EXPECT_TRUE(log.Lines[0].startsWith(QStringLiteral("Failed to convert Text Encoding from Nil: x")));
    log.Lines.clear();
    // With the log cleared first, this shows that text which decodes without trouble logs nothing.
    EXPECT_EQ(EnsureUTF8EncodingTPX(QByteArray("fine")), QStringLiteral("fine"));
    EXPECT_TRUE(log.Lines.isEmpty());
}

TEST(UniversalExtension, Double2Str)
{
    // The decimals argument selects the form, as these rows expect: -1 rounds to at most two
    // places and drops trailing zeros (1.256 gives 1.26; 0.001 and -0.001 give 0 with no minus
    // sign), -5 behaves like 0, and a positive count pads with zeros (1234.5 with 2 gives
    // 1,234.50). With -1, 1234567 stays ungrouped while 1234567.5 is grouped. 1e15 + 0.5 is exact
    // in a double, so the last row checks that a sixteen-digit value keeps its half.
    const struct {
        double value;
        bool grouping;
        qint64 decimals;
        QString expected;
    } cases[] = {
        {1234567, false, -1, "1234567"},
        {1234567, true, -1, "1234567"},
        {2.5, false, -1, "2.5"},
        {1.256, false, -1, "1.26"},
        {0.001, false, -1, "0"},
        {-2.5, false, -1, "-2.5"},
        {1234567.5, true, -1, "1,234,567.5"},
        {3.14159, false, 3, "3.142"},
        {1234.5, true, 2, "1,234.50"},
        {2.6, false, 0, "3"},
        {0, false, -1, "0"},
        {-3, false, -1, "-3"},
        {2.6, false, -5, "3"},
        {1.999, false, -1, "2"},
        {0.5, true, 0, "1"},
        {3.0, false, -1, "3"},
        {1.23456, false, -1, "1.23"},
        {-0.001, false, -1, "0"},
        {1e15 + 0.5, true, 1, "1,000,000,000,000,000.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Double2StrTPX(c.value, c.grouping, c.decimals), c.expected)
            << c.value << " grouping " << c.grouping << " decimals " << c.decimals;
}

TEST(UniversalExtension, JoinAndSplitIntegerLists)
{
    // A separator appears only between items, so an empty list gives an empty string and a single
    // item gets no separator; the minimum qint64 must be written in full.
    EXPECT_EQ(JoinIntegerArrayTPX({1, -2, 30}, QStringLiteral(",")), QStringLiteral("1,-2,30"));
    EXPECT_EQ(JoinIntegerArrayTPX({}, QStringLiteral(",")), QString());
    EXPECT_EQ(JoinIntegerArrayTPX({7}, QStringLiteral(", ")), QStringLiteral("7"));
    EXPECT_EQ(JoinIntegerArrayTPX({std::numeric_limits<qint64>::min()}, QStringLiteral(",")),
              QStringLiteral("-9223372036854775808"));

    // As the rows show, each piece becomes a number through a double and is truncated toward zero
    // (2.9 and -2.9 give 2 and -2). Empty or non-numeric pieces give 0, and a lone separator
    // yields two zeros. Values beyond the qint64 range clamp to its maximum. 9007199254740993 is
    // 2^53 + 1, which a double cannot hold, so it comes back as 2^53.
    const struct {
        QString text, separator;
        std::vector<qint64> expected;
    } cases[] = {
        {"", ",", {}},
        {"1,,3", ",", {1, 0, 3}},
        {"2.9,-2.9,x", ",", {2, -2, 0}},
        {"1.2.3", ".", {1, 2, 3}},
        {",", ",", {0, 0}},
        {"5", ",", {5}},
        {"1x2X3", "x", {1, 2, 3}},                     // separators ignore letter case
        {"9007199254740993", ",", {9007199254740992}}, // through a double
        {"1e30", ",", {std::numeric_limits<qint64>::max()}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitIntegerArrayTPX(c.text, c.separator), c.expected) << c.text.toStdString();

    // Joining and then splitting returns the same list for values a double holds exactly.
    const std::vector<qint64> list = {4, 0, -17, 123456789};
    EXPECT_EQ(SplitIntegerArrayTPX(JoinIntegerArrayTPX(list, QStringLiteral(",")), QStringLiteral(",")), list);
}

namespace {
// Gives FolderNameTPX an object with a Path() method, reached through a shared pointer, so the
// overload that takes an item can be exercised.
struct FakeRegistryItem {
    QString path;
    QString Path() const { return path; }
};
} // namespace

TEST(UniversalExtension, FolderNameAndEnglish)
{
    // The name is the text after the last backslash: a string without a backslash comes back
    // whole, and a trailing backslash leaves an empty name. A null item pointer throws
    // NilObjectException instead of answering empty.
    EXPECT_EQ(FolderNameTPX(QStringLiteral("HKEY_CURRENT_USER\\Software\\Maker\\App")), QStringLiteral("App"));
    EXPECT_EQ(FolderNameTPX(QStringLiteral("NoBackslash")), QStringLiteral("NoBackslash"));
    EXPECT_EQ(FolderNameTPX(QStringLiteral("Ends\\")), QString());
    EXPECT_EQ(FolderNameTPX(std::make_shared<FakeRegistryItem>(FakeRegistryItem{"A\\B"})), QStringLiteral("B"));
    EXPECT_THROW(FolderNameTPX(std::shared_ptr<FakeRegistryItem>()), NilObjectException);
    EXPECT_EQ(ToEnglishTPX(true), QStringLiteral("Yes"));
    EXPECT_EQ(ToEnglishTPX(false), QStringLiteral("No"));
}

TEST(UniversalExtension, DecodingFromURL)
{
    // Percent escapes become bytes, which are read as UTF-8 where valid and otherwise through the
    // code page fixed here, so a lone %E9 becomes é; an encoded NUL is dropped.
    CodePageScope codePage("WINDOWS-1252");
    EXPECT_EQ(DecodingFromURLTPX(QStringLiteral("x%20y%C3%A9")), QString::fromUtf8("x yé"));
    EXPECT_EQ(DecodingFromURLTPX(QStringLiteral("caf%E9!")), QString::fromUtf8("café!"));
    EXPECT_EQ(DecodingFromURLTPX(QStringLiteral("a%00b")), QStringLiteral("ab"));
    EXPECT_EQ(DecodingFromURLTPX(QString()), QString());
}

namespace {
struct Plain {};
} // namespace

TEST(ArrayValue, ScalarsAndEmptyArrays)
{
    DebugLogCapture log;
    // Every value in this list yields an empty result without logging: scalars, a dictionary,
    // empty arrays of each kind, an array whose kind has no conversion, and an array declared with
    // a Nil element type even though it holds an element.
    for (const Variant& v :
         {Variant(), Variant(qint32(3)), Variant(QStringLiteral("text")), Variant(std::make_shared<Dictionary>()),
          Variant::ArrayOf(std::vector<qint32>{}), Variant::ArrayOf(std::vector<QString>{}),
          Variant::ArrayOf(std::vector<Variant>{}), Variant::ArrayOf(std::vector<DictionaryPtr>{}),
          Variant::ArrayOf(std::vector<std::shared_ptr<Plain>>{}),
          Variant::ArrayOf(std::vector<LegacyDate>{LegacyDate{1}}), // no conversion for its kind
          Variant::Array(Variant::TypeNil, {Variant(qint32(1))})})
        EXPECT_TRUE(ArrayValueTPX(v).empty());
    EXPECT_TRUE(log.Lines.isEmpty());
}

TEST(ArrayValue, ElementsComeBackAsVariantsOfTheirKind)
{
    // Elements are rewrapped by kind, and 32-bit integers widen, so the type expected below is
    // TypeInt64.
    const std::vector<Variant> ints = ArrayValueTPX(Variant::ArrayOf(std::vector<qint32>{1, -2}));
    ASSERT_EQ(ints.size(), 2u);
    EXPECT_EQ(ints[0].Type(), Variant::TypeInt64);
    EXPECT_EQ(ints[1].Int64Value(), -2);

    // Each of these kinds keeps its own Variant type and compares equal to the element read
    // straight from the array, so no value changes when the array is flattened.
    const struct {
        Variant array;
        int kind;
    } cases[] = {
        {Variant::ArrayOf(std::vector<bool>{true}), Variant::TypeBoolean},
        {Variant::ArrayOf(std::vector<QColor>{QColor(1, 2, 3)}), Variant::TypeColor},
        {Variant::ArrayOf(std::vector<double>{1.5}), Variant::TypeDouble},
        {Variant::ArrayOf(std::vector<qint64>{5}), Variant::TypeInt64},
        {Variant::ArrayOf(std::vector<float>{1.5f}), Variant::TypeSingle},
        {Variant::ArrayOf(std::vector<QString>{"s"}), Variant::TypeString},
        {Variant::ArrayOf(std::vector<std::optional<DateTime>>{DateTime(0.0, TimeZone::FromSeconds(0))}),
         Variant::TypeDateTime},
    };
    for (const auto& c : cases) {
        const std::vector<Variant> values = ArrayValueTPX(c.array);
        ASSERT_EQ(values.size(), 1u) << c.kind;
        EXPECT_EQ(values[0].Type(), c.kind);
        EXPECT_EQ(values[0], c.array.ArrayElement(0));
    }
    // A missing date becomes a null Variant instead of being skipped, which keeps result positions
    // aligned with the array.
    const std::vector<Variant> dates = ArrayValueTPX(
        Variant::ArrayOf(std::vector<std::optional<DateTime>>{std::nullopt}));
    ASSERT_EQ(dates.size(), 1u);
    EXPECT_TRUE(dates[0].IsNull());
}

TEST(ArrayValue, DictionariesAndNestedArrays)
{
    auto first = std::make_shared<Dictionary>();
    auto second = std::make_shared<Dictionary>();
    // Dictionary arrays come back as object Variants holding the same pointers, which the checks
    // compare by identity.
    const std::vector<Variant> dicts = ArrayValueTPX(Variant::ArrayOf(std::vector<DictionaryPtr>{first, second}));
    ASSERT_EQ(dicts.size(), 2u);
    EXPECT_EQ(dicts[0].ObjectValue<Dictionary>(), first); // the dictionaries themselves
    EXPECT_EQ(dicts[1].ObjectValue<Dictionary>(), second);

    const Variant inner = Variant::ArrayOf(std::vector<QString>{"a", "b"});
    // A Variant array is flattened only one level: the inner array stays a single array Variant
    // whose element type reads as TypeObject and whose members come back as Variants, beside a
    // widened integer and the dictionary object.
    const Variant nested = Variant::ArrayOf(std::vector<Variant>{inner, Variant(qint32(7)), Variant(first)});
    const std::vector<Variant> values = ArrayValueTPX(nested);
    ASSERT_EQ(values.size(), 3u);
    ASSERT_TRUE(values[0].IsArray());
    EXPECT_EQ(values[0].ArrayElementType(), Variant::TypeObject);
    const std::vector<Variant> innerValues = values[0].ArrayValues<Variant>();
    ASSERT_EQ(innerValues.size(), 2u);
    EXPECT_EQ(innerValues[1].StringValue(), QStringLiteral("b"));
    EXPECT_EQ(values[1].Int64Value(), 7);
    EXPECT_EQ(values[2].ObjectValue<Dictionary>(), first);
}

TEST(ArrayValue, OtherObjectArraysTakeTheLastWay)
{
    DebugLogCapture log;
    // The first element holds an array of Variants: that array is the answer.
    const Variant wrapped = Variant::ArrayOf(std::vector<Variant>{Variant(qint32(1)), Variant(qint32(2))});
    auto holder = std::make_shared<Plain>();
    // Declaring mixed members under TypeObject forces the last path, which logs one conversion
    // failure; the value 2 at index 1 comes from wrapped, not from holder.
    const Variant odd = Variant::Array(Variant::TypeObject, {wrapped, Variant(holder)});
    const std::vector<Variant> values = ArrayValueTPX(odd);
    EXPECT_EQ(log.Lines, QStringList{QStringLiteral("Failed to convert variant to correct type.")});
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[1].Int64Value(), 2);

    // An array of some other class whose first element is no array: the mismatch reaches the caller.
    log.Lines.clear();
    const Variant plains = Variant::ArrayOf(std::vector<std::shared_ptr<Plain>>{holder});
    // The line is logged before the exception leaves, so it can be checked after EXPECT_THROW.
    EXPECT_THROW(ArrayValueTPX(plains), TypeMismatchException);
    EXPECT_EQ(log.Lines, QStringList{QStringLiteral("Failed to convert variant to correct type.")});
}
