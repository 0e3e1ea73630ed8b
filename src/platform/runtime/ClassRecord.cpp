#include "platform/runtime/detail/ClassRecord.h"

#include <cxxabi.h>
#include <cstdlib>

QString RuntimeClassName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString name = status == 0 && demangled ? QString::fromUtf8(demangled) : QString::fromUtf8(type.name());
    std::free(demangled);
    // A class in an unnamed namespace is known by its own name.
    name.remove(QStringLiteral("(anonymous namespace)::"));
    return name.replace(QStringLiteral("::"), QStringLiteral("."));
}

bool RuntimeClassMatches(const std::type_info& type, const QString& className)
{
    if (RuntimeClassName(type).compare(className, Qt::CaseInsensitive) == 0) return true;
    // The Itanium C++ ABI records the direct bases of every polymorphic class.
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type))
        return RuntimeClassMatches(*single->__base_type, className);
    if (const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        for (unsigned i = 0; i < multiple->__base_count; ++i)
            if (RuntimeClassMatches(*multiple->__base_info[i].__base_type, className)) return true;
    }
    return false;
}
