/*
 * Conversions and comparison for Variant, a tagged value holding nil, 32- or 64-bit integers,
 * single, double, Boolean, string, colour, DateTime, LegacyDate, an object reference or a shared
 * array. Each reader visits mValue and either converts or calls Mismatch, which throws
 * TypeMismatchException; lambdas that declare a return type and end in Mismatch rely on it never
 * returning. Colours travel as a 32-bit framework value whose top byte is transparency, not alpha.
 * Equality is loose: numbers compare across kinds, numeric strings match numbers, and strings
 * ignore case.
 */
#include "platform/values/Variant.h"

#include "platform/runtime/Exceptions.h"
#include "platform/values/NumberFormat.h"

#include <cmath>

namespace {

// Lets std::visit take one lambda per alternative.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

bool IsNumberKind(int kind)
{
    return kind == Variant::TypeInt32 || kind == Variant::TypeInt64 || kind == Variant::TypeSingle
           || kind == Variant::TypeDouble;
}

bool IsIntegerKind(int kind) { return kind == Variant::TypeInt32 || kind == Variant::TypeInt64; }

} // namespace

quint32 FrameworkColorValue(const QColor& color)
{
    const QRgb rgba = color.rgba();
    // Transparency, 255 minus alpha, goes above the RGB bytes. Example: opaque red, RGBA
    // 0xFFFF0000, becomes 0x00FF0000; fully transparent red becomes 0xFFFF0000.
    const quint32 transparency = 255u - static_cast<quint32>(qAlpha(rgba));
    return (transparency << 24) | (rgba & 0x00FFFFFFu);
}

QColor ColorFromFrameworkValue(quint32 value)
{
    // The inverse of FrameworkColorValue: a top byte of 0 gives an opaque colour.
    const int alpha = 255 - static_cast<int>(value >> 24);
    return QColor::fromRgba((static_cast<quint32>(alpha) << 24) | (value & 0x00FFFFFFu));
}

Variant Variant::Array(int elementType, std::vector<Variant> elements)
{
    return MakeArray(elementType, typeid(void), std::move(elements));
}

Variant Variant::MakeArray(int elementType, std::type_index elementClass, std::vector<Variant> elements)
{
    auto data = std::make_shared<VariantDetail::ArrayData>();
    data->elementType = elementType;
    // An object array with no class recorded gets Object as its class, so CheckedArray compares
    // against a real class.
    data->elementClass = elementType == TypeObject && elementClass == typeid(void) ? std::type_index(typeid(Object))
                                                                                   : elementClass;
    data->elements = std::move(elements);
    Variant result;
    result.mValue = std::move(data);
    return result;
}

int Variant::Type() const
{
    return std::visit(Overloaded{
                          [](std::monostate) { return int(TypeNil); },
                          [](qint32) { return int(TypeInt32); },
                          [](qint64) { return int(TypeInt64); },
                          [](float) { return int(TypeSingle); },
                          [](double) { return int(TypeDouble); },
                          [](bool) { return int(TypeBoolean); },
                          [](const QString&) { return int(TypeString); },
                          [](const QColor&) { return int(TypeColor); },
                          [](const DateTime&) { return int(TypeDateTime); },
                          [](const LegacyDate&) { return int(TypeDate); },
                          [](const VariantDetail::ObjectRef&) { return int(TypeObject); },
                          [](const std::shared_ptr<VariantDetail::ArrayData>&) { return int(TypeArray); },
                      },
                      mValue);
}

bool Variant::IsNumeric() const
{
    const int kind = Type();
    if (IsNumberKind(kind)) return true;
    // The global IsNumeric is named with :: because this member hides it.
    if (kind == TypeString) return ::IsNumeric(std::get<QString>(mValue));
    return false;
}

void Variant::Mismatch(const char* wanted)
{
    throw TypeMismatchException(
        QStringLiteral("Type mismatch: the value cannot be read as %1.").arg(QString::fromLatin1(wanted)));
}

QString Variant::StringValue() const
{
    // Numbers use Str so they read back through Val; Booleans give "True" or "False"; a LegacyDate
    // is first turned into a DateTime; objects and arrays throw.
    return std::visit(Overloaded{
                          [](std::monostate) { return QString(); },
                          [](qint32 v) { return QString::number(v); },
                          [](qint64 v) { return QString::number(v); },
                          [](float v) { return Str(v); },
                          [](double v) { return Str(v); },
                          [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); },
                          [](const QString& v) { return v; },
                          [](const QColor& v) {
                              // Example: opaque red gives "&h00FF0000"; rightJustified pads to
                              // eight digits.
                              return QStringLiteral("&h")
                                     + QString::number(FrameworkColorValue(v), 16).rightJustified(8, u'0').toUpper();
                          },
                          [](const DateTime& v) { return v.SQLDateTime(); },
                          [this](const LegacyDate&) { return DateTimeValue()->SQLDateTime(); },
                          [](const VariantDetail::ObjectRef&) -> QString { Mismatch("text"); },
                          [](const std::shared_ptr<VariantDetail::ArrayData>&) -> QString { Mismatch("text"); },
                      },
                      mValue);
}

bool Variant::BooleanValue() const
{
    // Numbers are true when non-zero and nil is false; colours, dates, objects and arrays throw.
    return std::visit(Overloaded{
                          [](std::monostate) { return false; },
                          [](qint32 v) { return v != 0; },
                          [](qint64 v) { return v != 0; },
                          [](float v) { return v != 0; },
                          [](double v) { return v != 0; },
                          [](bool v) { return v; },
                          [](const QString& v) {
                              // "true" in any case is true; other strings are true only when
                              // numeric and non-zero: "2" is true, while "0", "False", "yes" and
                              // "" are false.
                              if (v.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return true;
                              return ::IsNumeric(v) && Val(v) != 0;
                          },
                          [](const QColor&) -> bool { Mismatch("Boolean"); },
                          [](const DateTime&) -> bool { Mismatch("Boolean"); },
                          [](const LegacyDate&) -> bool { Mismatch("Boolean"); },
                          [](const VariantDetail::ObjectRef&) -> bool { Mismatch("Boolean"); },
                          [](const std::shared_ptr<VariantDetail::ArrayData>&) -> bool { Mismatch("Boolean"); },
                      },
                      mValue);
}

double Variant::DoubleValue() const
{
    // Strings go through Val, which reads a leading number: "12abc" gives 12, "" gives 0. Colours
    // give their framework value, DateTime its seconds since 1970, LegacyDate its TotalSeconds.
    return std::visit(Overloaded{
                          [](std::monostate) { return 0.0; },
                          [](qint32 v) { return double(v); },
                          [](qint64 v) { return double(v); },
                          [](float v) { return double(v); },
                          [](double v) { return v; },
                          [](bool v) { return v ? 1.0 : 0.0; },
                          [](const QString& v) { return Val(v); },
                          [](const QColor& v) { return double(FrameworkColorValue(v)); },
                          [](const DateTime& v) { return v.SecondsFrom1970(); },
                          [](const LegacyDate& v) { return v.TotalSeconds; },
                          [](const VariantDetail::ObjectRef&) -> double { Mismatch("number"); },
                          [](const std::shared_ptr<VariantDetail::ArrayData>&) -> double { Mismatch("number"); },
                      },
                      mValue);
}

qint64 Variant::Int64Value() const
{
    // Integers return directly; a trip through double would round values above 2^53.
    if (const auto* v = std::get_if<qint64>(&mValue)) return *v;
    if (const auto* v = std::get_if<qint32>(&mValue)) return *v;
    const double d = DoubleValue();
    if (std::isnan(d)) return 0;
    // 9223372036854775807.0 rounds to 2^63 as a double, so anything at or above it saturates to
    // the maximum; the lower bound, -2^63, is exact. NaN gives 0, and the rest truncate toward
    // zero: -2.7 gives -2.
    if (d >= 9223372036854775807.0) return std::numeric_limits<qint64>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(d));
}

QColor Variant::ColorValue() const
{
    if (const auto* v = std::get_if<QColor>(&mValue)) return *v;
    // Nil, numbers and strings pass through Int64Value and keep the low 32 bits; nil gives 0,
    // opaque black. Other kinds reach Mismatch, which throws.
    if (IsNumberKind(Type()) || Type() == TypeString || IsNull())
        return ColorFromFrameworkValue(static_cast<quint32>(Int64Value()));
    Mismatch("colour");
}

std::optional<DateTime> Variant::DateTimeValue() const
{
    if (const auto* v = std::get_if<DateTime>(&mValue)) return *v;
    if (const auto* v = std::get_if<LegacyDate>(&mValue)) return v->ToDateTime();
    // Nil has no date and gives nullopt; strings and numbers are not parsed and throw.
    if (IsNull()) return std::nullopt;
    Mismatch("DateTime");
}

LegacyDate Variant::LegacyDateValue() const
{
    if (const auto* v = std::get_if<LegacyDate>(&mValue)) return *v;
    if (const auto* v = std::get_if<DateTime>(&mValue)) return LegacyDate::FromDateTime(*v);
    // Nil gives a default LegacyDate.
    if (IsNull()) return LegacyDate{};
    Mismatch("Date");
}

const void* Variant::ObjectIdentity() const
{
    // Identity is the pointer held, so two Variants are the same object only when they hold the
    // same pointer; other kinds give null.
    if (const auto* ref = std::get_if<VariantDetail::ObjectRef>(&mValue)) return ref->pointer.get();
    if (const auto* array = std::get_if<std::shared_ptr<VariantDetail::ArrayData>>(&mValue)) return array->get();
    return nullptr;
}

std::shared_ptr<const VariantDetail::ArrayData> Variant::ArrayPointer() const
{
    const auto* array = std::get_if<std::shared_ptr<VariantDetail::ArrayData>>(&mValue);
    return array ? *array : nullptr;
}

int Variant::ArrayElementType() const
{
    const auto array = ArrayPointer();
    return array ? array->elementType : int(TypeNil);
}

qint64 Variant::ArrayCount() const
{
    const auto array = ArrayPointer();
    return array ? qint64(array->elements.size()) : 0;
}

Variant Variant::ArrayElement(qint64 index) const
{
    const auto array = ArrayPointer();
    // A value that is not an array throws a type mismatch, and an index outside 0 to count minus
    // one throws OutOfBoundsException.
    if (!array) throw TypeMismatchException(QStringLiteral("Type mismatch: the value holds no array."));
    if (index < 0 || index >= qint64(array->elements.size()))
        throw OutOfBoundsException(QStringLiteral("Array index %1 is out of bounds.").arg(index));
    return array->elements[static_cast<size_t>(index)];
}

const std::vector<Variant>& Variant::CheckedArray(int elementType, std::type_index elementClass,
                                                  const char* wanted) const
{
    const auto* array = std::get_if<std::shared_ptr<VariantDetail::ArrayData>>(&mValue);
    if (!array) Mismatch(wanted);
    const VariantDetail::ArrayData& data = **array;
    if (data.elementType != elementType) Mismatch(wanted);
    // An object array must also match the class, except an empty one, which fits any class.
    if (elementType == TypeObject && data.elementClass != elementClass && !data.elements.empty()) Mismatch(wanted);
    return data.elements;
}

bool Variant::operator==(const Variant& other) const
{
    const int a = Type();
    const int b = other.Type();
    // Nil equals only nil.
    if (a == TypeNil || b == TypeNil) return a == b;
    if (IsNumberKind(a) && IsNumberKind(b)) {
        // Two integers compare exactly as 64-bit values; a float on either side moves both to
        // double.
        if (IsIntegerKind(a) && IsIntegerKind(b)) return Int64Value() == other.Int64Value();
        return DoubleValue() == other.DoubleValue();
    }
    // A number equals a string only when the string is wholly numeric and the values match as
    // doubles: 5 equals "5.0" but not "5 " or "5x".
    if ((IsNumberKind(a) && b == TypeString) || (a == TypeString && IsNumberKind(b)))
        return IsNumeric() && other.IsNumeric() && DoubleValue() == other.DoubleValue();
    if (a != b) return false;
    switch (a) {
    case TypeBoolean: return std::get<bool>(mValue) == std::get<bool>(other.mValue);
    case TypeString:
        // Strings compare ignoring case.
        return std::get<QString>(mValue).compare(std::get<QString>(other.mValue), Qt::CaseInsensitive) == 0;
    // Colours compare by their framework value.
    case TypeColor: return FrameworkColorValue(ColorValue()) == FrameworkColorValue(other.ColorValue());
    case TypeDateTime: return std::get<DateTime>(mValue) == std::get<DateTime>(other.mValue);
    case TypeDate: return std::get<LegacyDate>(mValue).TotalSeconds == std::get<LegacyDate>(other.mValue).TotalSeconds;
    case TypeObject: return ObjectIdentity() == other.ObjectIdentity();
    // Arrays are equal only when they share one ArrayData, not when their elements match.
    case TypeArray: return ArrayPointer() == other.ArrayPointer();
    default: return false;
    }
}
