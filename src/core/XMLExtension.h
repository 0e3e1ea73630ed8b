#pragma once
// Extensions of the XML document model: element setters whose values read
// back through XMLData, the save of a document through a temporary file,
// and the typed form of dictionaries.
#include "platform/files/FolderItem.h"
#include "platform/values/Dictionary.h"
#include "platform/values/Variant.h"
#include "platform/xml/XmlDocument.h"

namespace XMLExtension {

// Each setter appends to parent an element named name holding one text node
// with the value's text. NilObjectException for a nullptr parent;
// XmlException for a name that is no XML name.
void SetString(const XmlNodePtr& parent, const QString& name, const QString& value, bool urlEncode);
void SetInteger(const XmlNodePtr& parent, const QString& name, qint64 value);
void SetBoolean(const XmlNodePtr& parent, const QString& name, bool value);

// Writes the document to a temporary file and lets it replace file. True
// when file now holds the document. A nullptr file gives False silently;
// other failures are reported in the plain message box, or with silent in
// the debug log; a write refused for want of space or permission is
// reported as an I/O error with the system's reason. fileType and creator
// are accepted for compatibility.
bool ApplyXMLFile(const XmlDocumentPtr& doc, const FolderItemPtr& file, bool silent,
                  const QString& fileType = QString(), const QString& creator = QString());

// Typed XML: a dictionary as the text of a document whose root "root"
// holds one element per entry, each with a "datatype" attribute naming the
// value's kind; nested dictionaries and arrays nest (arrays as "array_0",
// "array_1", ...). Keys that are numbers, hold blanks or begin with a digit
// are renamed ("_12", "my_rkey", "_2nd"). Nil values are left out; values
// of other kinds give an element without attribute. XmlException for a key
// that is still no XML name and for nesting deeper than kMaxTypedXMLDepth.
// A nullptr dictionary gives the text of an empty document.
QString AsXMLStringTPX(const DictionaryPtr& dict);
// Appends the element for one value to parent (a document or an element).
void ToXMLStringTPX_ProcessDataType(const XmlNodePtr& parent, const QString& name, const Variant& value);

// The dictionary the typed XML text holds, keyed by the element names as
// they stand; nullptr for an empty text and for text that is not XML.
// XmlException for nesting deeper than kMaxTypedXMLDepth.
DictionaryPtr AsDictionaryFromXMLStringTPX(const QString& text);
// The value of one element by its "datatype" attribute.
Variant ToDictionaryFromXMLTPX_ParseNode(const XmlNodePtr& node);

// How deep dictionaries and arrays may nest in typed XML, in either direction.
inline constexpr int kMaxTypedXMLDepth = 256;

// The number a text begins with (0 for none), truncated toward zero and
// held within the 64-bit range: how XML texts are read as integers.
qint64 IntegerFromText(const QString& text);

// The colour text of typed XML, "&h" and the framework's 32-bit value
// (&hAARRGGBB), and back; InvalidArgumentException for text of another form.
QString ColorText(const QColor& color);
QColor ColorFromText(const QString& text);

} // namespace XMLExtension
