#pragma once
// The framework's menu model: a tree of items found by name. The bar is an item
// whose children are the menus. Windows show the tree through a mirror of Qt
// menus (MenuMirror); the model is the single source of truth.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class MenuItem;
class MenuBar;
class Picture;
using PicturePtr = std::shared_ptr<Picture>;
using MenuItemPtr = std::shared_ptr<MenuItem>;
using MenuBarPtr = std::shared_ptr<MenuBar>;

// A menu handler answers True when it handled the command.
using MenuHandler = std::function<bool()>;

class MenuItem : public std::enable_shared_from_this<MenuItem> {
public:
    // The special kinds behave like plain items, except that the quit item
    // runs the application's quit when no handler takes it.
    enum class Kind { Plain, Quit, Prefs, Apple, Application, Bar };

    explicit MenuItem(Kind kind = Kind::Plain);
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    static MenuItemPtr Create(Kind kind = Kind::Plain) { return std::make_shared<MenuItem>(kind); }

    Kind ItemKind() const { return mKind; }

    QString Name() const { return mName; }
    void SetName(const QString& name);

    // "-" makes a divider; "&" marks the mnemonic and "&&" shows a single "&".
    QString Text() const { return mText; }
    void SetText(const QString& text);
    bool IsDivider() const { return mText == QStringLiteral("-"); }

    // The shortcut as text ("Ctrl+N", "Ctrl+Shift+S", "Ctrl-H"); empty for none.
    QString CommandKey() const { return mCommandKey; }
    void SetCommandKey(const QString& key);

    bool AutoEnable() const { return mAutoEnable; }
    void SetAutoEnable(bool value) { mAutoEnable = value; }

    bool Visible() const { return mVisible; }
    void SetVisible(bool value);

    qint64 Index() const { return mIndex; }
    void SetIndex(qint64 value) { mIndex = value; }

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool value);
    void Enable() { SetEnabled(true); }

    bool Checked() const { return mChecked; }
    void SetChecked(bool value);

    QVariant Tag() const { return mTag; }
    void SetTag(const QVariant& tag) { mTag = tag; }

    // The picture shown beside the text, or none.
    PicturePtr Icon() const { return mIcon; }
    void SetIcon(const PicturePtr& icon);

    // Children, in order.
    int Count() const { return static_cast<int>(mChildren.size()); }
    MenuItemPtr Item(int index) const; // raises OutOfBoundsException
    void AddMenu(const MenuItemPtr& item);
    void Insert(int index, const MenuItemPtr& item);
    // The direct child of that name, or none.
    MenuItemPtr Child(const QString& name) const;
    // The item of that name at any depth below this one, or none.
    MenuItemPtr _Lookup(const QString& name) const;
    // Takes the item out of the menu that holds it, at any depth below this one.
    void Remove(const MenuItemPtr& item);
    void Remove(int index);

    // The menu that holds this item, or none.
    MenuItem* Parent() const { return mParent; }

    // The item was chosen; a subclass answers True when it handled the command,
    // before any handler bound to the item's name sees it.
    virtual bool Event_Action() { return false; }

    // Visits this item and every item below it, depth first, in menu order.
    void ForEach(const std::function<void(const MenuItemPtr&)>& visit);

    // Increase with every change to any menu model, so mirrors know when to
    // rebuild (structure: items added, removed, renamed) or only refresh (state).
    static quint64 StructureRevision();
    static quint64 StateRevision();
    // Called after every change; the run-time uses it to refresh the mirrors.
    static void SetChangeListener(std::function<void()> listener);

private:
    static void Changed(bool structure = false);

    Kind mKind;
    QString mName;
    QString mText;
    QString mCommandKey;
    bool mAutoEnable = true;
    bool mVisible = true;
    qint64 mIndex = 0;
    bool mEnabled = true;
    bool mChecked = false;
    QVariant mTag;
    PicturePtr mIcon;
    MenuItem* mParent = nullptr;
    std::vector<MenuItemPtr> mChildren;
};

class MenuBar : public MenuItem {
public:
    MenuBar() : MenuItem(Kind::Bar) {}
};
