/*
 * Turns an array Variant into a vector holding one Variant per element. ArrayValueTPX chooses the
 * element reader by the array's element type. Object arrays go to ObjectArrayValues, which tries
 * three readings in turn, and converts nested arrays by calling ArrayValueTPX again.
 */
#include "core/UniversalExtension.h"

#include "platform/runtime/DebugLog.h"
#include "platform/values/Dictionary.h"

namespace UniversalExtension {

namespace {

std::vector<Variant> ObjectArrayValues(const Variant& value)
{
    std::vector<Variant> result;
    try {
        // A TypeMismatchException here means the elements cannot all be read as dictionaries, so
        // the next reading is tried.
        for (const DictionaryPtr& d : value.ArrayValues<DictionaryPtr>()) result.emplace_back(d);
        return result;
    } catch (const TypeMismatchException&) {
    }
    try {
        // A fresh vector, because result may already hold elements from the failed first attempt.
        std::vector<Variant> converted;
        for (const Variant& element : value.ArrayValues<Variant>()) {
            if (element.IsArray())
                converted.push_back(Variant::ArrayOf(ArrayValueTPX(element)));
            else
                converted.push_back(element);
        }
        return converted;
    } catch (const TypeMismatchException&) {
    }
    System::DebugLog(QStringLiteral("Failed to convert variant to correct type."));
    // The last way: the array's first element may itself hold an array of Variants.
    return value.ArrayElement(0).ArrayValues<Variant>();
}

template <class T>
std::vector<Variant> Wrap(const std::vector<T>& elements)
{
    return std::vector<Variant>(elements.begin(), elements.end());
}

} // namespace

std::vector<Variant> ArrayValueTPX(const Variant& value)
{
    if (!value.IsArray()) return {};
    switch (value.ArrayElementType()) {
    case Variant::TypeBoolean: return Wrap(value.ArrayValues<bool>());
    case Variant::TypeColor: return Wrap(value.ArrayValues<QColor>());
    case Variant::TypeDateTime: return Wrap(value.ArrayValues<std::optional<DateTime>>());
    case Variant::TypeDouble: return Wrap(value.ArrayValues<double>());
    case Variant::TypeInt32:
    // Both integer widths are read as qint64, so 32-bit elements come back as 64-bit values.
    case Variant::TypeInt64: return Wrap(value.ArrayValues<qint64>());
    case Variant::TypeSingle: return Wrap(value.ArrayValues<float>());
    case Variant::TypeString: return Wrap(value.ArrayValues<QString>());
    case Variant::TypeObject: return ObjectArrayValues(value);
    // Any other element type gives an empty vector, the same as a value that is not an array.
    default: return {};
    }
}

} // namespace UniversalExtension
