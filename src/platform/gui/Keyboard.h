#pragma once
// The framework's Keyboard module: whether a modifier key is held down at this
// moment. Tests install a state of their own.
class KeyboardState {
public:
    virtual ~KeyboardState() = default;
    virtual bool AltKey() = 0;
    virtual bool ShiftKey() = 0;
};

// Installs a state (not owned); nullptr restores the system's. Answers the previous one.
KeyboardState* SetKeyboardState(KeyboardState* state);

namespace Keyboard {
bool AsyncAltKey();
bool AsyncShiftKey();
} // namespace Keyboard
