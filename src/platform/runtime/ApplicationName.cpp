#include "platform/runtime/ApplicationName.h"

#include <QCoreApplication>

void SetApplicationName(const QString& name)
{
    // The name only, not Qt's display name: that one would be appended to
    // every window title, while the name alone stands in for an empty title.
    QCoreApplication::setApplicationName(name);
}
