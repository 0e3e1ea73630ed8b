/*
 * Wraps a QPushButton: clicks reach Event_Action through RuntimeCall, and Event_Action calls the
 * Action callback when one is set. Caption, default state and font are stored here and passed to
 * the native button on each change.
 */
#include "platform/gui/PushButton.h"

#include "platform/runtime/Runtime.h"

#include <QPushButton>

PushButton::PushButton(Window* owner) : Control(owner, new QPushButton)
{
    // Keys reach the buttons through the window's default and cancel handling.
    NativeButton()->setAutoDefault(false);
    QObject::connect(NativeButton(), &QPushButton::clicked, [this] { RuntimeCall([this] { Event_Action(); }); });
    // Applied once so the button shows mFont from the start.
    ApplyFont();
}

QPushButton* PushButton::NativeButton() const { return static_cast<QPushButton*>(NativeWidget()); }

void PushButton::SetCaption(const QString& caption)
{
    mCaption = caption;
    NativeButton()->setText(caption);
}

void PushButton::SetDefault(bool value)
{
    mDefault = value;
    NativeButton()->setDefault(value);
}

// Each font setter changes one field of mFont, then the whole QFont is rebuilt from it.
void PushButton::ApplyFont() { NativeButton()->setFont(ToQFont(mFont, NativeButton())); }

void PushButton::SetFontName(const QString& name)
{
    mFont.Name = name;
    ApplyFont();
}

void PushButton::SetFontSize(float size)
{
    mFont.Size = size;
    ApplyFont();
}

void PushButton::SetBold(bool value)
{
    mFont.Bold = value;
    ApplyFont();
}

void PushButton::Push()
{
    // A disabled button ignores Push; an enabled one runs Event_Action directly, without
    // RuntimeCall.
    if (Enabled()) Event_Action();
}

void PushButton::Event_Action()
{
    if (Action) Action();
}
