/*
 * Answers whether Alt or Shift is down. Each KeyPressInDelivery pushes itself onto a stack linked
 * through gDelivery and mOuter, so while one lives the answer comes from the modifiers it stored.
 * Outside a delivery the question goes to the replaceable KeyboardState, which by default queries
 * the system live.
 */
#include "platform/gui/Keyboard.h"

#include "platform/runtime/ReplaceableService.h"

#include <QGuiApplication>

namespace {
const KeyPressInDelivery* gDelivery = nullptr;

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

// Keeps the delivery it covers so that nested deliveries unwind to the outer one. Objects must be
// destroyed in reverse order of construction, as scoped locals are.
KeyPressInDelivery::KeyPressInDelivery(Qt::KeyboardModifiers modifiers) : mOuter(gDelivery), mModifiers(modifiers)
{
    gDelivery = this;
}

KeyPressInDelivery::~KeyPressInDelivery() { gDelivery = mOuter; }

KeyboardState* SetKeyboardState(KeyboardState* state) { return gKeyboard.Replace(state); }

bool Keyboard::AsyncAltKey()
{
    return gDelivery ? bool(gDelivery->Modifiers() & Qt::AltModifier) : gKeyboard.Current().AltKey();
}

bool Keyboard::AsyncShiftKey()
{
    return gDelivery ? bool(gDelivery->Modifiers() & Qt::ShiftModifier) : gKeyboard.Current().ShiftKey();
}
