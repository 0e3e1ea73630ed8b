#pragma once
// The framework's Keyboard module: whether a modifier key is held down at this
// moment; while a key press is being handled, as it was for that key (the
// system's state may have moved on by then). Tests install a state of their
// own for the moments outside a key press.
#include <Qt>

class KeyboardState {
public:
    virtual ~KeyboardState() = default;
    virtual bool AltKey() = 0;
    virtual bool ShiftKey() = 0;
};

// Installs a state (not owned); nullptr restores the system's. Answers the previous one.
KeyboardState* SetKeyboardState(KeyboardState* state);

// Platform use: the modifiers of the key press being handled, for as long as it lives.
class KeyPressInDelivery {
public:
    explicit KeyPressInDelivery(Qt::KeyboardModifiers modifiers);
    ~KeyPressInDelivery();
    KeyPressInDelivery(const KeyPressInDelivery&) = delete;
    KeyPressInDelivery& operator=(const KeyPressInDelivery&) = delete;

    Qt::KeyboardModifiers Modifiers() const { return mModifiers; }

private:
    const KeyPressInDelivery* mOuter;
    Qt::KeyboardModifiers mModifiers;
};

namespace Keyboard {
bool AsyncAltKey();
bool AsyncShiftKey();
} // namespace Keyboard
