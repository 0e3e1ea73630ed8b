/*
 * Owns controls in creation order and finds them by index, with a bounds check, or by name,
 * ignoring case. It destroys them from the last one back.
 */
#include "platform/gui/ControlList.h"

#include "platform/gui/Control.h"
#include "platform/runtime/Exceptions.h"

ControlList::ControlList() = default;

ControlList::~ControlList() { Clear(); }

Control* ControlList::At(int index) const
{
    if (index < 0 || index >= Count())
        throw OutOfBoundsException(QStringLiteral("Control index %1 is out of bounds").arg(index));
    return mItems[static_cast<size_t>(index)].get();
}

Control* ControlList::Named(const QString& name) const
{
    for (const auto& control : mItems)
        if (control->Name().compare(name, Qt::CaseInsensitive) == 0) return control.get();
    return nullptr;
}

void ControlList::Add(std::unique_ptr<Control> control) { mItems.push_back(std::move(control)); }

// Popping one at a time destroys the newest control first: A, B and C go as C, B, A.
void ControlList::Clear()
{
    while (!mItems.empty()) mItems.pop_back();
}
