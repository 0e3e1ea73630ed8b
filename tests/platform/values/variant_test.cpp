/*
 * Checks Variant, a tagged value that holds nil, numbers, text, booleans, colours, dates, shared
 * objects or typed arrays. The tests pin down which kind each constructor picks and the text,
 * number and boolean conversions, including where they throw TypeMismatchException. They also
 * cover packing colours into a 32-bit value, reading objects back by class, typed arrays with
 * their element kind, and equality across kinds.
 */
#include "platform/values/Variant.h"

#include "platform/runtime/Exceptions.h"
#include "platform/values/Dictionary.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {
// Plain does not derive from Object, yet a Variant still stores it as an object. Base and Derived
// check reading a value back through its base class.
struct Plain {
    int value = 0;
};
struct Base : Object {};
struct Derived : Base {};

// A zero offset, so the DateTime values here do not depend on any local zone.
const TimeZone kGMT = TimeZone::FromSeconds(0);
} // namespace

TEST(Variant, KindCodes)
{
    const struct {
        Variant value;
        int type;
    } cases[] = {
        {Variant(), Variant::TypeNil},
        {Variant(nullptr), Variant::TypeNil},
        {Variant(std::shared_ptr<Dictionary>()), Variant::TypeNil},
        {Variant(qint32(1)), Variant::TypeInt32},
        {Variant(qint64(1)), Variant::TypeInt64},
        {Variant(1.5f), Variant::TypeSingle},
        {Variant(1.5), Variant::TypeDouble},
        {Variant(QStringLiteral("x")), Variant::TypeString},
        {Variant("x"), Variant::TypeString},
        {Variant(true), Variant::TypeBoolean},
        {Variant(QColor(Qt::red)), Variant::TypeColor},
        {Variant(DateTime(0.0, kGMT)), Variant::TypeDateTime},
        {Variant(std::optional<DateTime>()), Variant::TypeNil},
        {Variant(LegacyDate{1.0}), Variant::TypeDate},
        {Variant(std::make_shared<Dictionary>()), Variant::TypeObject},
        {Variant(std::make_shared<Plain>()), Variant::TypeObject},
        {Variant::ArrayOf(std::vector<qint32>{1, 2}), Variant::TypeArray},
    };
    // Null pointers and an empty optional become nil instead of an object or a date, and a char
    // literal is stored as String.
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].value.Type(), cases[i].type) << "case " << i;
}

TEST(Variant, TextForm)
{
    const struct {
        Variant value;
        QString text;
    } cases[] = {
        {Variant(), ""},
        {Variant(qint32(-5)), "-5"},
        {Variant(qint64(9007199254740993)), "9007199254740993"},
        {Variant(3.0), "3"},
        {Variant(2.5), "2.5"},
        {Variant(0.1f), "0.1"},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(QStringLiteral("abc")), "abc"},
        {Variant(QColor(255, 0, 0)), "&h00FF0000"},
        {Variant(QColor(0, 0, 0, 0)), "&hFF000000"},
        {Variant(DateTime(1628292041.0, TimeZone::FromSeconds(7200))), "2021-08-07 01:20:41"},
    };
    // 3.0 prints without a fraction, and 0.1f prints as 0.1 rather than its wider double form.
    // Colours print as &h plus eight hex digits, with red in the third byte and a top byte of FF
    // for full transparency. A DateTime prints in its own offset, so 7200 seconds moves the clock
    // on by two hours.
    for (const auto& c : cases) EXPECT_EQ(c.value.StringValue(), c.text) << c.text.toStdString();
    // Objects and arrays have no text form.
    EXPECT_THROW(Variant(std::make_shared<Dictionary>()).StringValue(), TypeMismatchException);
    EXPECT_THROW(Variant::ArrayOf(std::vector<qint32>{1}).StringValue(), TypeMismatchException);
}

TEST(Variant, NumberAndBooleanConversions)
{
    const struct {
        Variant value;
        double number;
        qint64 integer;
        bool boolean;
        bool numeric;
    } cases[] = {
        {Variant(), 0, 0, false, false},
        {Variant(qint32(7)), 7, 7, true, true},
        {Variant(-2.9), -2.9, -2, true, true},
        {Variant(0.0), 0, 0, false, true},
        {Variant(true), 1, 1, true, false},
        {Variant(false), 0, 0, false, false},
        {Variant(QStringLiteral("12abc")), 12, 12, false, false},
        {Variant(QStringLiteral("2.5")), 2.5, 2, true, true},
        {Variant(QStringLiteral("0.0")), 0, 0, false, true},
        {Variant(QStringLiteral("TRUE")), 0, 0, true, false},
        {Variant(QStringLiteral("yes")), 0, 0, false, false},
        {Variant(QColor(255, 0, 0)), double(0x00FF0000), 0x00FF0000, false, false},
    };
    // Per row: -2.9 truncates toward zero to -2, "12abc" reads a leading 12 but is neither numeric
    // nor true, "TRUE" is true but zero as a number, and a colour's number is its packed value.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_DOUBLE_EQ(c.value.DoubleValue(), c.number) << "case " << i;
        EXPECT_EQ(c.value.Int64Value(), c.integer) << "case " << i;
        EXPECT_EQ(c.value.IsNumeric(), c.numeric) << "case " << i;
        // Colours are skipped here because BooleanValue throws for them, which is checked below.
        if (c.value.Type() != Variant::TypeColor) {
            EXPECT_EQ(c.value.BooleanValue(), c.boolean) << "case " << i;
        }
    }
    EXPECT_THROW(Variant(QColor(Qt::red)).BooleanValue(), TypeMismatchException);
    EXPECT_THROW(Variant(std::make_shared<Plain>()).DoubleValue(), TypeMismatchException);
    // A double beyond the qint64 range saturates at the maximum instead of wrapping.
    EXPECT_EQ(Variant(1e300).Int64Value(), std::numeric_limits<qint64>::max());
}

TEST(Variant, ColoursCountTheAlphaByteAsTransparency)
{
    // The top byte is 255 minus alpha: an alpha of 0x22 gives 0xFF - 0x22 = 0xDD, so an opaque
    // colour has a top byte of zero.
    EXPECT_EQ(FrameworkColorValue(QColor(0x12, 0x34, 0x56)), 0x00123456u);
    EXPECT_EQ(FrameworkColorValue(QColor(0, 0, 0, 0x22)), 0xDD000000u);
    // The reverse mapping applies the same subtraction, and the loop below shows that the two
    // functions invert each other for sample values.
    const QColor back = ColorFromFrameworkValue(0x22000000u);
    EXPECT_EQ(back.alpha(), 0xDD);
    // An integer Variant reads as a colour through the same packing.
    EXPECT_EQ(Variant(qint64(0x00FF0000)).ColorValue(), QColor(255, 0, 0));
    for (quint32 v : {0u, 0x00FF0000u, 0x7F102030u, 0xFFFFFFFFu})
        EXPECT_EQ(FrameworkColorValue(ColorFromFrameworkValue(v)), v);
}

TEST(Variant, ObjectsAreSharedAndReadBackByClass)
{
    auto dict = std::make_shared<Dictionary>();
    const Variant v(dict);
    // ObjectValue returns the same shared pointer when the stored class is T or derives from it.
    // It returns null for an unrelated class or for a value that is not an object.
    EXPECT_EQ(v.ObjectValue<Dictionary>(), dict);
    EXPECT_EQ(v.ObjectValue<Object>().get(), static_cast<Object*>(dict.get()));
    EXPECT_EQ(v.ObjectValue<Plain>(), nullptr);
    EXPECT_EQ(Variant(qint32(1)).ObjectValue<Dictionary>(), nullptr);

    auto derived = std::make_shared<Derived>();
    const Variant d(derived);
    EXPECT_EQ(d.ObjectValue<Base>().get(), derived.get());
    EXPECT_EQ(d.ObjectValue<Derived>(), derived);

    auto plain = std::make_shared<Plain>();
    // Plain, which lies outside the Object hierarchy, still reads back under its own class.
    EXPECT_EQ(Variant(plain).ObjectValue<Plain>(), plain);
}

TEST(Variant, ArraysReportTheirElementKind)
{
    const Variant ints = Variant::ArrayOf(std::vector<qint32>{1, -2, 3});
    EXPECT_TRUE(ints.IsArray());
    EXPECT_EQ(ints.ArrayElementType(), Variant::TypeInt32);
    EXPECT_EQ(ints.ArrayCount(), 3);
    EXPECT_EQ(ints.ArrayElement(1).Type(), Variant::TypeInt32);
    // Reading elements may widen int32 to int64, but it never converts to double or boxes into
    // Variant; those requests throw.
    EXPECT_EQ(ints.ArrayValues<qint64>(), (std::vector<qint64>{1, -2, 3})); // widened
    EXPECT_EQ(ints.ArrayValues<qint32>(), (std::vector<qint32>{1, -2, 3}));
    EXPECT_THROW(ints.ArrayValues<double>(), TypeMismatchException);
    EXPECT_THROW(ints.ArrayValues<Variant>(), TypeMismatchException);
    // ArrayElement indexes from zero, so index 3 of a three-element array is out of range.
    EXPECT_THROW(ints.ArrayElement(3), OutOfBoundsException);
    EXPECT_THROW(Variant(qint32(1)).ArrayValues<qint64>(), TypeMismatchException);
    EXPECT_THROW(Variant().ArrayValues<Variant>(), TypeMismatchException);

    const Variant texts = Variant::ArrayOf(std::vector<QString>{"a", "b"});
    EXPECT_EQ(texts.ArrayElementType(), Variant::TypeString);
    EXPECT_EQ(texts.ArrayValues<QString>(), (std::vector<QString>{"a", "b"}));

    // A null optional element keeps the array's DateTime kind, while the element itself reads back
    // as null.
    const Variant dates = Variant::ArrayOf(std::vector<std::optional<DateTime>>{DateTime(0.0, kGMT), std::nullopt});
    EXPECT_EQ(dates.ArrayElementType(), Variant::TypeDateTime);
    EXPECT_TRUE(dates.ArrayElement(1).IsNull());

    // Array builds from Variants with an explicit element kind, and the result can be read back as
    // plain doubles.
    const Variant generic = Variant::Array(Variant::TypeDouble, {Variant(1.5), Variant(2.5)});
    EXPECT_EQ(generic.ArrayValues<double>(), (std::vector<double>{1.5, 2.5}));
}

TEST(Variant, ArraysOfObjectsReadOnlyAsTheirOwnClass)
{
    auto a = std::make_shared<Dictionary>();
    // Object arrays read back only as the element class they were built with. DictionaryPtr
    // elements refuse Variant and Variant elements refuse DictionaryPtr, even though both arrays
    // report TypeObject.
    const Variant dicts = Variant::ArrayOf(std::vector<DictionaryPtr>{a, nullptr});
    EXPECT_EQ(dicts.ArrayElementType(), Variant::TypeObject);
    EXPECT_EQ(dicts.ArrayValues<DictionaryPtr>(), (std::vector<DictionaryPtr>{a, nullptr}));
    EXPECT_THROW(dicts.ArrayValues<Variant>(), TypeMismatchException);

    const Variant variants = Variant::ArrayOf(std::vector<Variant>{Variant(a), Variant(qint32(1))});
    EXPECT_EQ(variants.ArrayElementType(), Variant::TypeObject);
    EXPECT_EQ(variants.ArrayValues<Variant>().size(), 2u);
    EXPECT_THROW(variants.ArrayValues<DictionaryPtr>(), TypeMismatchException);

    const Variant emptyPlain = Variant::ArrayOf(std::vector<std::shared_ptr<Plain>>{});
    // An empty array reads back empty under either class.
    EXPECT_TRUE(emptyPlain.ArrayValues<Variant>().empty());
    EXPECT_TRUE(emptyPlain.ArrayValues<DictionaryPtr>().empty());
}

TEST(Variant, Comparison)
{
    auto dict = std::make_shared<Dictionary>();
    const struct {
        Variant a, b;
        bool equal;
    } cases[] = {
        {Variant(), Variant(), true},
        {Variant(), Variant(QString()), false},
        {Variant(qint32(2)), Variant(qint64(2)), true},
        {Variant(qint32(2)), Variant(2.0), true},
        {Variant(qint32(3)), Variant(QStringLiteral("3")), true},
        {Variant(qint32(3)), Variant(QStringLiteral("3x")), false},
        {Variant(QStringLiteral("Abc")), Variant(QStringLiteral("aBC")), true},
        {Variant(QStringLiteral("a")), Variant(QStringLiteral("b")), false},
        {Variant(true), Variant(true), true},
        {Variant(QColor(1, 2, 3)), Variant(QColor(1, 2, 3)), true},
        {Variant(DateTime(5.0, kGMT)), Variant(DateTime(5.0, TimeZone::FromSeconds(3600))), true},
        {Variant(dict), Variant(dict), true},
        {Variant(dict), Variant(std::make_shared<Dictionary>()), false},
        {Variant(qint64(9007199254740993)), Variant(qint64(9007199254740992)), false},
    };
    // Nil differs from an empty string. int32, int64, double and numeric text compare by value,
    // strings ignore case, and DateTimes compare the instant whatever their offset. Objects
    // compare by identity, and the 2^53 + 1 versus 2^53 pair differs, so integers are not compared
    // through double.
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].a == cases[i].b, cases[i].equal) << "case " << i;
        // Each case is checked in both orders so that equality stays symmetric across kinds.
        EXPECT_EQ(cases[i].b == cases[i].a, cases[i].equal) << "case " << i << " reversed";
    }
}

TEST(Variant, LegacyDatesConvertToDateTime)
{
    // DateTimeValue converts a LegacyDate into a DateTime, returns an empty optional for nil and
    // throws for a number.
    const Variant legacy(LegacyDate{2082844800.0});
    const std::optional<DateTime> d = legacy.DateTimeValue();
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->SQLDateTime(), QStringLiteral("1970-01-01 00:00:00"));
    EXPECT_FALSE(Variant().DateTimeValue().has_value());
    EXPECT_THROW(Variant(qint32(1)).DateTimeValue(), TypeMismatchException);
}
