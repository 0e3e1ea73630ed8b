/*
 * Renders a preference dictionary as typed XML text through XMLExtension, and refuses a Nil
 * dictionary with NilObjectException.
 */
#include "storage/CorePreferences.h"

#include "core/XMLExtension.h"
#include "platform/runtime/Exceptions.h"

namespace CorePreferences {

QString NvDictToNativeStr(const DictionaryPtr& dict)
{
    if (!dict) throw NilObjectException(QStringLiteral("The dictionary to render is Nil."));
    return XMLExtension::AsXMLStringTPX(dict);
}

} // namespace CorePreferences
