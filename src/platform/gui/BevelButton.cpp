/*
 * Wraps a Qt tool button: each click runs Action through RuntimeCall, the caption is stored here
 * and copied to the button, and Event_Open runs Open.
 */
#include "platform/gui/BevelButton.h"

#include "platform/runtime/Runtime.h"

#include <QToolButton>

BevelButton::BevelButton(Window* owner) : Control(owner, new QToolButton)
{
    QObject::connect(static_cast<QToolButton*>(NativeWidget()), &QToolButton::clicked, [this] {
        RuntimeCall([this] {
            if (Action) Action();
        });
    });
}

void BevelButton::SetCaption(const QString& caption)
{
    mCaption = caption;
    static_cast<QToolButton*>(NativeWidget())->setText(caption);
}

void BevelButton::Event_Open()
{
    if (Open) Open();
}
