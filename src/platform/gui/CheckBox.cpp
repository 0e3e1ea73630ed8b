/*
 * Backs the framework's checkbox with a tri-state Qt checkbox whose clicks move only between
 * checked and unchecked. States map between the framework's numbers and Qt's check states, and
 * both a user's click and SetState end in Event_Action, which runs Action.
 */
#include "platform/gui/CheckBox.h"

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Runtime.h"

#include <QCheckBox>

namespace {

// Of the three states only Checked goes to Unchecked, so a click on a partially checked box checks
// it.
class CheckBoxWidget final : public QCheckBox {
protected:
    // The user's click goes between checked and unchecked only.
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

} // namespace

CheckBox::CheckBox(Window* owner) : Control(owner, new CheckBoxWidget)
{
    // Tristate lets SetState show Indeterminate.
    NativeCheckBox()->setTristate(true);
    QObject::connect(NativeCheckBox(), &QCheckBox::clicked, [this] { RuntimeCall([this] { _Clicked(); }); });
}

QCheckBox* CheckBox::NativeCheckBox() const { return static_cast<QCheckBox*>(NativeWidget()); }

QString CheckBox::Caption() const { return NativeCheckBox()->text(); }

void CheckBox::SetCaption(const QString& caption) { NativeCheckBox()->setText(caption); }

int CheckBox::State() const
{
    switch (NativeCheckBox()->checkState()) {
    case Qt::Checked: return Checked;
    case Qt::PartiallyChecked: return Indeterminate;
    default: return Unchecked;
    }
}

void CheckBox::SetState(int state)
{
    Qt::CheckState native = Qt::Unchecked;
    switch (state) {
    case Unchecked: native = Qt::Unchecked; break;
    case Checked: native = Qt::Checked; break;
    case Indeterminate: native = Qt::PartiallyChecked; break;
    // Any other number is refused before the box changes, so Action does not run.
    default: throw InvalidArgumentException(QStringLiteral("Not a checkbox state: %1").arg(state));
    }
    NativeCheckBox()->setCheckState(native);
    // Runs even when the state was already the one given.
    Event_Action();
}

void CheckBox::Event_Action()
{
    if (Action) Action();
}

void CheckBox::_Clicked() { Event_Action(); }
