/*
 * Keeps the menu model as a tree of shared items. Children are held by strong pointers and the
 * parent link is a raw back pointer, cleared when the parent dies or lets go. Every setter that
 * changes something goes through Changed, which bumps the global revision counters and calls the
 * single listener, so mirrors can tell a rebuild from a state refresh. Insert first takes an item
 * out of its old menu, so an item is held by at most one menu.
 */
#include "platform/gui/MenuItem.h"

#include "platform/runtime/Exceptions.h"

#include <algorithm>
#include <atomic>

namespace {
// Starting at 1 means a mirror whose revisions start at 0 sees a change the first time it looks.
std::atomic<quint64> gStructureRevision{1};
std::atomic<quint64> gStateRevision{1};
std::function<void()>& Listener()
{
    static std::function<void()> listener;
    return listener;
}
} // namespace

MenuItem::MenuItem(Kind kind) : mKind(kind) {}

MenuItem::~MenuItem()
{
    // Children may outlive this item through other shared pointers, so their back pointers are
    // cleared rather than left pointing at freed memory.
    for (const MenuItemPtr& child : mChildren) child->mParent = nullptr;
}

quint64 MenuItem::StructureRevision() { return gStructureRevision.load(); }

quint64 MenuItem::StateRevision() { return gStateRevision.load(); }

void MenuItem::SetChangeListener(std::function<void()> listener) { Listener() = std::move(listener); }

void MenuItem::Changed(bool structure)
{
    ++gStateRevision;
    if (structure) ++gStructureRevision;
    if (Listener()) Listener()();
}

void MenuItem::SetName(const QString& name)
{
    mName = name;
    Changed(true);
}

void MenuItem::SetText(const QString& text)
{
    if (mText == text) return;
    // Only a change into or out of the divider text "-" counts as structure. For example, "Open"
    // to "Save" bumps only the state revision, while "Open" to "-" bumps both.
    const bool dividerChange = (mText == QStringLiteral("-")) != (text == QStringLiteral("-"));
    mText = text;
    Changed(dividerChange);
}

void MenuItem::SetCommandKey(const QString& key)
{
    if (mCommandKey == key) return;
    mCommandKey = key;
    Changed();
}

void MenuItem::SetVisible(bool value)
{
    if (mVisible == value) return;
    mVisible = value;
    Changed();
}

void MenuItem::SetEnabled(bool value)
{
    if (mEnabled == value) return;
    mEnabled = value;
    Changed();
}

void MenuItem::SetIcon(const PicturePtr& icon)
{
    mIcon = icon;
    Changed();
}

void MenuItem::SetChecked(bool value)
{
    if (mChecked == value) return;
    mChecked = value;
    Changed();
}

MenuItemPtr MenuItem::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw OutOfBoundsException(QStringLiteral("Menu index %1 is out of bounds").arg(index));
    return mChildren[static_cast<size_t>(index)];
}

void MenuItem::AddMenu(const MenuItemPtr& item) { Insert(Count(), item); }

void MenuItem::Insert(int index, const MenuItemPtr& item)
{
    if (!item) throw NilObjectException(QStringLiteral("Cannot add a nil menu item"));
    if (item.get() == this) throw InvalidArgumentException(QStringLiteral("A menu cannot hold itself"));
    if (item->mParent) {
        // An item lives in one menu at a time.
        // Holds the item while its old menu lets go of it.
        MenuItemPtr keep = item; // NOLINT(performance-unnecessary-copy-initialization)
        item->mParent->Remove(keep);
    }
    // Out-of-range indices are clamped, not rejected: -1 inserts first, and any index past Count
    // appends.
    index = std::clamp(index, 0, Count());
    mChildren.insert(mChildren.begin() + index, item);
    item->mParent = this;
    Changed(true);
}

MenuItemPtr MenuItem::Child(const QString& name) const
{
    for (const MenuItemPtr& child : mChildren)
        if (child->mName.compare(name, Qt::CaseInsensitive) == 0) return child;
    return nullptr;
}

MenuItemPtr MenuItem::_Lookup(const QString& name) const
{
    // Depth first: a match deep inside an earlier child is found before a direct child further
    // along.
    for (const MenuItemPtr& child : mChildren) {
        if (child->mName.compare(name, Qt::CaseInsensitive) == 0) return child;
        if (MenuItemPtr found = child->_Lookup(name)) return found;
    }
    return nullptr;
}

void MenuItem::Remove(const MenuItemPtr& item)
{
    if (!item) return;
    auto it = std::find(mChildren.begin(), mChildren.end(), item);
    if (it != mChildren.end()) {
        (*it)->mParent = nullptr;
        mChildren.erase(it);
        Changed(true);
        return;
    }
    // Not a direct child, so each submenu is asked in turn. The loop stops only when that child's
    // own count drops.
    for (const MenuItemPtr& child : mChildren) {
        if (child->Count() == 0) continue;
        const int before = child->Count();
        child->Remove(item);
        if (child->Count() != before) return;
    }
}

// A bad index raises OutOfBoundsException through Item before anything is removed.
void MenuItem::Remove(int index) { Remove(Item(index)); }

void MenuItem::ForEach(const std::function<void(const MenuItemPtr&)>& visit)
{
    visit(shared_from_this());
    // Copy first: a visitor may change the tree.
    const std::vector<MenuItemPtr> children = mChildren;
    for (const MenuItemPtr& child : children) child->ForEach(visit);
}
