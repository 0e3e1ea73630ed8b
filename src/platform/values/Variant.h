#pragma once
// The framework's Variant: nothing (Nil), one scalar value, one shared object,
// or an array of one element kind. Kind codes are the framework's variant
// type codes; stored dictionaries and typed XML depend on them.
#include "platform/runtime/Object.h"
#include "platform/values/DateTime.h"

#include <QColor>
#include <QString>

#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

class Variant;
class Dictionary;

namespace VariantDetail {
struct ObjectRef {
    std::shared_ptr<void> pointer;
    std::type_index type = typeid(void);
    Object* asObject = nullptr; // set when the class derives from Object
};
struct ArrayData;
template <class T>
struct ArrayTraits;
} // namespace VariantDetail

class Variant {
public:
    // The framework's variant type codes.
    enum Kind : int {
        TypeNil = 0,
        TypeInt32 = 2,
        TypeInt64 = 3,
        TypeSingle = 4,
        TypeDouble = 5,
        TypeDate = 7, // the legacy date
        TypeString = 8,
        TypeObject = 9, // also the element kind of arrays of objects and of Variants
        TypeBoolean = 11,
        TypeColor = 16,
        TypeDateTime = 38,
        TypeArray = 8192, // Type() of any array; ArrayElementType() tells the element kind
    };

    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(bool value) : mValue(value) {}
    Variant(qint32 value) : mValue(value) {}
    Variant(qint64 value) : mValue(value) {}
    Variant(long value) : mValue(static_cast<qint64>(value)) {}
    Variant(float value) : mValue(value) {}
    Variant(double value) : mValue(value) {}
    Variant(const QString& value) : mValue(value) {}
    Variant(const char* utf8) : mValue(QString::fromUtf8(utf8)) {}
    Variant(const QColor& value) : mValue(value) {}
    Variant(const DateTime& value) : mValue(value) {}
    Variant(const std::optional<DateTime>& value)
    {
        if (value) mValue = *value;
    }
    Variant(const LegacyDate& value) : mValue(value) {}

    // Any shared object; a null pointer gives Nil.
    template <class T>
    Variant(const std::shared_ptr<T>& object)
    {
        static_assert(!std::is_same_v<std::remove_cv_t<T>, DateTime>, "a DateTime is held by value");
        if (!object) return;
        VariantDetail::ObjectRef ref;
        ref.pointer = std::const_pointer_cast<std::remove_cv_t<T>>(object);
        ref.type = typeid(std::remove_cv_t<T>);
        if constexpr (std::is_base_of_v<Object, T>)
            ref.asObject = const_cast<Object*>(static_cast<const Object*>(object.get()));
        mValue = std::move(ref);
    }

    // An array whose elements all are of the element kind (code), in order.
    // For arrays of objects use ArrayOf with shared pointers or Variants.
    static Variant Array(int elementType, std::vector<Variant> elements);
    // An array of a C++ element type: qint32, qint64, float, double, bool,
    // QString, QColor, std::optional<DateTime> (nil elements allowed),
    // std::shared_ptr<T> (an array of objects of class T) or Variant (an
    // array of Variants; element kind TypeObject).
    template <class T>
    static Variant ArrayOf(const std::vector<T>& elements);

    // The kind code; TypeArray for every array.
    int Type() const;
    bool IsNull() const { return std::holds_alternative<std::monostate>(mValue); }
    bool IsArray() const { return std::holds_alternative<std::shared_ptr<VariantDetail::ArrayData>>(mValue); }
    bool IsObject() const { return std::holds_alternative<VariantDetail::ObjectRef>(mValue); }
    // A number kind (Int32, Int64, Single, Double), or a text that reads as a number.
    bool IsNumeric() const;

    // Conversions. Nil gives the empty text, False, 0. Texts convert to
    // numbers by Val. Objects and arrays raise TypeMismatchException except
    // where noted.
    QString StringValue() const; // Booleans "True"/"False"; colours "&hAARRGGBB"; dates "YYYY-MM-DD hh:mm:ss"
    bool BooleanValue() const;   // numbers: not 0; texts: "true" in any case, or a number not 0
    double DoubleValue() const;  // Booleans 1/0; colours their 32-bit value; DateTime its seconds since 1970
    float SingleValue() const { return static_cast<float>(DoubleValue()); }
    qint64 Int64Value() const; // fractions truncated toward zero
    qint32 Int32Value() const { return static_cast<qint32>(Int64Value()); }
    QColor ColorValue() const;                     // numbers as the framework's 32-bit colour value
    std::optional<DateTime> DateTimeValue() const; // a DateTime, a legacy date (local zone), or none
    LegacyDate LegacyDateValue() const;

    // The held object as class T (or a base of it, for classes derived from
    // Object); null when the Variant holds no such object.
    template <class T>
    std::shared_ptr<T> ObjectValue() const;
    // The identity of the held object or array (null for every other value).
    const void* ObjectIdentity() const;

    // Arrays.
    int ArrayElementType() const;             // TypeNil when the value holds no array
    qint64 ArrayCount() const;                // 0 when the value holds no array
    Variant ArrayElement(qint64 index) const; // OutOfBoundsException outside 0..count-1
    // The held array read as an array of T (types as for ArrayOf; qint64 also
    // reads Int32 arrays, widened). TypeMismatchException when the value holds
    // no array or an array that cannot be taken as an array of T. Arrays of
    // Variants and of objects of class U read as Variant or shared_ptr<U>
    // respectively; an empty array of objects reads as either.
    template <class T>
    std::vector<T> ArrayValues() const;

    // The framework's comparison: Nil equals Nil; numbers (and numeric texts
    // against numbers) by value; texts ignoring letter case; colours and
    // dates by value; objects and arrays by identity.
    bool operator==(const Variant& other) const;
    bool operator!=(const Variant& other) const { return !(*this == other); }

private:
    friend struct VariantDetail::ArrayData;
    [[noreturn]] static void Mismatch(const char* wanted);
    std::shared_ptr<const VariantDetail::ArrayData> ArrayPointer() const;
    const std::vector<Variant>& CheckedArray(int elementType, std::type_index elementClass, const char* wanted) const;
    static Variant MakeArray(int elementType, std::type_index elementClass, std::vector<Variant> elements);

    std::variant<std::monostate, qint32, qint64, float, double, bool, QString, QColor, DateTime, LegacyDate,
                 VariantDetail::ObjectRef, std::shared_ptr<VariantDetail::ArrayData>>
        mValue;
};

namespace VariantDetail {
struct ArrayData {
    int elementType = Variant::TypeNil;
    std::type_index elementClass = typeid(void); // for arrays of objects: the class, or Variant
    std::vector<Variant> elements;
};

template <class T>
struct ArrayTraits;
template <>
struct ArrayTraits<qint32> {
    static constexpr int kind = Variant::TypeInt32;
};
template <>
struct ArrayTraits<qint64> {
    static constexpr int kind = Variant::TypeInt64;
};
template <>
struct ArrayTraits<float> {
    static constexpr int kind = Variant::TypeSingle;
};
template <>
struct ArrayTraits<double> {
    static constexpr int kind = Variant::TypeDouble;
};
template <>
struct ArrayTraits<bool> {
    static constexpr int kind = Variant::TypeBoolean;
};
template <>
struct ArrayTraits<QString> {
    static constexpr int kind = Variant::TypeString;
};
template <>
struct ArrayTraits<QColor> {
    static constexpr int kind = Variant::TypeColor;
};
template <>
struct ArrayTraits<std::optional<DateTime>> {
    static constexpr int kind = Variant::TypeDateTime;
};
template <>
struct ArrayTraits<LegacyDate> {
    static constexpr int kind = Variant::TypeDate;
};
template <>
struct ArrayTraits<Variant> {
    static constexpr int kind = Variant::TypeObject;
};
template <class U>
struct ArrayTraits<std::shared_ptr<U>> {
    static constexpr int kind = Variant::TypeObject;
};

template <class T>
struct IsSharedPtr : std::false_type {
};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {
    using element = U;
};
} // namespace VariantDetail

template <class T>
std::shared_ptr<T> Variant::ObjectValue() const
{
    const auto* ref = std::get_if<VariantDetail::ObjectRef>(&mValue);
    if (!ref) return nullptr;
    if (ref->type == typeid(std::remove_cv_t<T>)) return std::static_pointer_cast<T>(ref->pointer);
    if constexpr (std::is_polymorphic_v<T>) {
        if (ref->asObject) {
            if (auto* cast = dynamic_cast<T*>(ref->asObject)) return std::shared_ptr<T>(ref->pointer, cast);
        }
    }
    return nullptr;
}

template <class T>
Variant Variant::ArrayOf(const std::vector<T>& elements)
{
    std::vector<Variant> items;
    items.reserve(elements.size());
    for (const T& element : elements) items.emplace_back(element);
    if constexpr (std::is_same_v<T, Variant>) {
        return MakeArray(TypeObject, typeid(Variant), std::move(items));
    } else if constexpr (VariantDetail::IsSharedPtr<T>::value) {
        return MakeArray(TypeObject, typeid(std::remove_cv_t<typename VariantDetail::IsSharedPtr<T>::element>),
                         std::move(items));
    } else {
        return MakeArray(VariantDetail::ArrayTraits<T>::kind, typeid(void), std::move(items));
    }
}

template <class T>
std::vector<T> Variant::ArrayValues() const
{
    std::vector<T> result;
    if constexpr (std::is_same_v<T, qint64>) {
        const int kind = ArrayElementType();
        const auto& items = CheckedArray(kind == TypeInt32 ? TypeInt32 : TypeInt64, typeid(void), "Int64");
        for (const Variant& item : items) result.push_back(item.Int64Value());
    } else if constexpr (std::is_same_v<T, Variant>) {
        const auto& items = CheckedArray(TypeObject, typeid(Variant), "Variant");
        result = items;
    } else if constexpr (VariantDetail::IsSharedPtr<T>::value) {
        using U = typename VariantDetail::IsSharedPtr<T>::element;
        const auto& items = CheckedArray(TypeObject, typeid(std::remove_cv_t<U>), "object");
        for (const Variant& item : items) result.push_back(item.ObjectValue<U>());
    } else {
        const auto& items = CheckedArray(VariantDetail::ArrayTraits<T>::kind, typeid(void), "typed");
        for (const Variant& item : items) {
            if constexpr (std::is_same_v<T, qint32>)
                result.push_back(item.Int32Value());
            else if constexpr (std::is_same_v<T, float>)
                result.push_back(item.SingleValue());
            else if constexpr (std::is_same_v<T, double>)
                result.push_back(item.DoubleValue());
            else if constexpr (std::is_same_v<T, bool>)
                result.push_back(item.BooleanValue());
            else if constexpr (std::is_same_v<T, QString>)
                result.push_back(item.StringValue());
            else if constexpr (std::is_same_v<T, QColor>)
                result.push_back(item.ColorValue());
            else if constexpr (std::is_same_v<T, std::optional<DateTime>>)
                result.push_back(item.DateTimeValue());
            else if constexpr (std::is_same_v<T, LegacyDate>)
                result.push_back(item.LegacyDateValue());
        }
    }
    return result;
}

// The framework's 32-bit colour value &hAARRGGBB, whose alpha byte counts
// transparency (0 opaque, 255 invisible), and back.
quint32 FrameworkColorValue(const QColor& color);
QColor ColorFromFrameworkValue(quint32 value);
