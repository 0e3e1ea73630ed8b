#pragma once
// One button of the library's toolbar as its owner describes it, the same on
// every platform: the toolbar keeps the list and its back end makes a native
// button of each item. The constructors store their arguments as given.
#include "platform/gui/Toolbar.h"
#include "ui/graphics/PictureTPX.h"

#include <QString>
#include <QVariant>
#include <memory>

class CrossToolbarItemTPX {
public:
    CrossToolbarItemTPX(const QString& identifier, const QString& caption, const QVariant& tag,
                        const PictureTPXPtr& icon, int style, bool enabled, bool pressed)
        : Identifier(identifier), Tag(tag), Caption(caption), Enabled(enabled), Style(style), Icon(icon),
          Pressed(pressed)
    {
    }
    CrossToolbarItemTPX(const QString& identifier, const QString& caption, const QVariant& tag,
                        const PictureTPXPtr& icon, const PictureTPXPtr& selectedIcon, int style, bool enabled,
                        bool pressed)
        : CrossToolbarItemTPX(identifier, caption, tag, icon, style, enabled, pressed)
    {
        SelectedIcon = selectedIcon;
    }

    // The native button is named by it; clicks and lookups go by it.
    QString Identifier;
    QVariant Tag;
    QString Caption;
    // Whether the button can be clicked when it is created.
    bool Enabled = false;
    // A ToolbarButton::ButtonStyles value.
    int Style = ToolbarButton::PushButton;
    PictureTPXPtr Icon;
    // The initial state of a toggle button.
    bool Pressed = false;
    // Shown instead of Icon while the item is the highlighted one.
    PictureTPXPtr SelectedIcon;
    // Set only by the toolbar's SetButtonHighlighted.
    bool Highlighted = false;
};

using CrossToolbarItemTPXPtr = std::shared_ptr<CrossToolbarItemTPX>;
