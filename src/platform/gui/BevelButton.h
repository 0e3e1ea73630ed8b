#pragma once
// The framework's bevel button: a small square button with a caption.
#include "platform/gui/Control.h"

#include <functional>

class BevelButton : public Control {
public:
    explicit BevelButton(Window* owner);

    QString Caption() const { return mCaption; }
    void SetCaption(const QString& caption);

    std::function<void()> Action;
    std::function<void()> Open;
    void Event_Open() override;

private:
    QString mCaption;
};
