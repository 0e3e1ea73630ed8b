#include "platform/gui/Keyboard.h"

#include "platform/runtime/ReplaceableService.h"

#include <QGuiApplication>

namespace {

class SystemKeyboard final : public KeyboardState {
public:
    bool AltKey() override { return QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier; }
    bool ShiftKey() override { return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier; }
};

KeyboardState& RealKeyboard()
{
    static SystemKeyboard keyboard;
    return keyboard;
}

ReplaceableService<KeyboardState> gKeyboard(RealKeyboard);

} // namespace

KeyboardState* SetKeyboardState(KeyboardState* state) { return gKeyboard.Replace(state); }

bool Keyboard::AsyncAltKey() { return gKeyboard.Current().AltKey(); }

bool Keyboard::AsyncShiftKey() { return gKeyboard.Current().ShiftKey(); }
