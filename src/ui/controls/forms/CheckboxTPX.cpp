#include "ui/controls/forms/CheckboxTPX.h"

CheckboxTPX::CheckboxTPX(Window* owner) : CheckBox(owner) {}

void CheckboxTPX::SetValue(bool value) { WriteState(value ? Checked : Unchecked); }

void CheckboxTPX::SetState(int state) { WriteState(state); }

void CheckboxTPX::SetIndeterminate() { WriteState(Indeterminate); }

void CheckboxTPX::WriteState(int state)
{
    // The guard is put back as it was, also when the write or the owner's
    // handler throws, so a box never stays silenced.
    struct Restore {
        bool& flag;
        bool saved;
        ~Restore() { flag = saved; }
    } restore{mActionPaused, mActionPaused};
    mActionPaused = true;
    CheckBox::SetState(state);
    if (Action) Action();
}

void CheckboxTPX::Event_Action()
{
    if (!mActionPaused && Action) Action();
}
