#pragma once
// The framework's toolbar: a row of items along the top of a window, each a
// ToolbarButton whose style says what it is (a push or toggle button, a
// drop-down button, a separator, a fixed or a flexible space). The toolbar
// owns its items; a button's properties show on screen as soon as they are
// set. A click on a push, toggle or drop-down button raises Action with it.
#include "platform/graphics/Picture.h"
#include "platform/gui/Control.h"
#include "platform/gui/MenuItem.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class QAction;
class QToolBar;
class Toolbar;

// An item of a toolbar.
class ToolItem {
public:
    virtual ~ToolItem() = default;

    QString Name() const { return mName; }
    void SetName(const QString& name) { mName = name; }

private:
    QString mName;
};

class ToolbarButton : public ToolItem {
public:
    // The framework's ToolbarButton.ButtonStyles.
    enum ButtonStyles {
        PushButton = 0,
        Separator = 1,
        ToggleButton = 2,
        DropDown = 3,
        Space = 5,
        FlexibleSpace = 6,
    };

    // "&" marks a mnemonic and "&&" shows one "&", as in menus.
    QString Caption() const { return mCaption; }
    void SetCaption(const QString& caption);
    QVariant Tag() const { return mTag; }
    void SetTag(const QVariant& tag) { mTag = tag; }
    // One picture, shown at its own pixel size; none shows no picture.
    PicturePtr Icon() const { return mIcon; }
    void SetIcon(const PicturePtr& icon);
    // Set it before the button is added to a toolbar; any value is kept (and
    // one the platform does not know shows as a push button).
    int ButtonStyle() const { return mStyle; }
    void SetButtonStyle(int style) { mStyle = style; }
    // Only a toggle button shows a pressed state.
    bool Pressed() const { return mPressed; }
    void SetPressed(bool value);
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool value);

    // --- Platform use: the native action that shows the button, once added.
    void _Attach(QAction* action);
    QAction* _Action() const { return mAction; }

private:
    void Apply();

    QString mCaption;
    QVariant mTag;
    PicturePtr mIcon;
    int mStyle = PushButton;
    bool mPressed = false;
    bool mEnabled = true;
    QAction* mAction = nullptr;
};

using ToolItemPtr = std::shared_ptr<ToolItem>;
using ToolbarButtonPtr = std::shared_ptr<ToolbarButton>;

class Toolbar : public Control {
public:
    explicit Toolbar(Window* owner);
    ~Toolbar() override;

    // Appends the button at the end of the bar.
    void AddButton(const ToolbarButtonPtr& button);
    int Count() const { return int(mItems.size()); }
    // The item at index 0 .. Count - 1; OutOfBoundsException outside.
    ToolItemPtr Item(int index) const;
    // The same item as a button, or none when it is not one.
    ToolbarButtonPtr ButtonAt(int index) const;

    // --- Events the framework raises; subclasses override them.
    // A push, toggle or drop-down button was clicked.
    virtual void Event_Action(ToolItem* item) {}
    // A row of a menu the platform showed for a button was chosen. This
    // platform attaches no menus to buttons, so it never raises it itself.
    virtual void Event_DropDownMenuAction(ToolItem* item, const MenuItemPtr& hitItem) {}

    QToolBar* NativeToolbar() const;

private:
    std::vector<ToolItemPtr> mItems;
};
