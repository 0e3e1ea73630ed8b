#pragma once
// The framework's push button. The default button is pushed by Return or Enter
// and the cancel button by Escape, wherever the focus is in its window (unless
// the focused control takes the key itself).
#include "platform/graphics/detail/FrameworkFont.h"
#include "platform/gui/Control.h"

#include <functional>

class QPushButton;

class PushButton : public Control {
public:
    explicit PushButton(Window* owner);

    QString Caption() const { return mCaption; }
    void SetCaption(const QString& caption);

    bool Default() const { return mDefault; }
    void SetDefault(bool value);
    bool Cancel() const { return mCancel; }
    void SetCancel(bool value) { mCancel = value; }

    QString FontName() const { return mFont.Name; }
    void SetFontName(const QString& name);
    float FontSize() const { return mFont.Size; }
    void SetFontSize(float size);
    bool Bold() const { return mFont.Bold; }
    void SetBold(bool value);

    // Runs the button's action as a click would, when the button is enabled.
    void Push();

    // What a push does; a subclass may override Event_Action instead.
    std::function<void()> Action;
    virtual void Event_Action();

    QPushButton* NativeButton() const;

private:
    void ApplyFont();

    QString mCaption;
    FrameworkFont mFont;
    bool mDefault = false;
    bool mCancel = false;
};
