#pragma once
// The name rules of XML 1.0: what may name an element or an attribute. The
// parser enforces them on what it reads; the document model checks them on
// what it creates, since the serializer would write any name unchecked.
#include <QString>

namespace XmlNames {

bool IsValidName(const QString& name);

// Characters a text or attribute value may hold (XML 1.0 Char: no NUL, no
// unpaired surrogate, no U+FFFE or U+FFFF).
bool IsValidText(const QString& text);

} // namespace XmlNames
