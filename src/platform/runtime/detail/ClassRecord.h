#pragma once
// The framework's class records: the run-time name of an object's class and the
// chain of its base classes, read from the compiler's type information, so a
// library can test an object against a class that it does not include.
#include <QString>
#include <typeinfo>

// The class's name as written in code, with "." between nested scopes.
QString RuntimeClassName(const std::type_info& type);

// Whether the class, or any class it derives from, has the name (letter case ignored).
bool RuntimeClassMatches(const std::type_info& type, const QString& className);
