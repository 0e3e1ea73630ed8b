/*
 * Implements the item handle and the base task. An item holds a window or a control without owning
 * it, keeping only a weak reference to the window, and it reports an object as live only while
 * that window is open. The base task records its start time, reports elapsed microseconds, chains
 * follow-up tasks, and throws from the members that subclasses must override.
 */
#include "dialogs/animation/AKTask.h"

#include "platform/gui/Control.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/MonotonicClock.h"
#include "platform/values/Random.h"

AKItem AKItem::Of(const std::shared_ptr<Window>& window)
{
    AKItem item;
    // The raw address is kept only for identity comparisons and the nil test; every use goes
    // through the weak reference.
    item.mWindow = window.get();
    item.mWindowRef = window;
    return item;
}

AKItem AKItem::Of(Control* control)
{
    AKItem item;
    if (!control) return item;
    item.mControl = control;
    item.mControlWatch = ControlWatch(control);
    // A control whose owner is unknown at this point keeps an empty reference, so LiveControl
    // never reports it.
    if (Window* owner = control->Owner()) item.mWindowRef = owner->weak_from_this();
    return item;
}

Window* AKItem::LiveWindow() const
{
    if (!mWindow) return nullptr;
    std::shared_ptr<Window> window = mWindowRef.lock();
    return window && !window->IsClosed() ? window.get() : nullptr;
}

Control* AKItem::LiveControl() const
{
    if (!mControl) return nullptr;
    if (mControlWatch.IsGone()) return nullptr;
    std::shared_ptr<Window> owner = mWindowRef.lock();
    if (!owner || owner->IsClosed()) return nullptr;
    return mControl;
}

bool AKItem::operator==(const AKItem& other) const { return mWindow == other.mWindow && mControl == other.mControl; }

AKTask::AKTask()
{
    // A leading 1 plus eleven random digits always gives a twelve-digit number.
    QString digits = QStringLiteral("1");
    for (int i = 0; i < 11; ++i) digits += QString::number(Rand(0, 9));
    mIdentifier = digits.toLongLong();
}

void AKTask::Start()
{
    mStartTime = System::Microseconds();
    Started();
}

double AKTask::RunTime() const { return System::Microseconds() - mStartTime; }

void AKTask::SetNextTask(const AKTaskPtr& task)
{
    // Walks down the chain recursively, so the new task runs after every task already queued.
    if (!mNextTask)
        mNextTask = task;
    else
        mNextTask->SetNextTask(task);
}

void AKTask::SetItem(const AKItem& item)
{
    if (item.IsNil()) throw NilObjectException(QStringLiteral("AKTask must receive a non-nil item to animate."));
    mItem = item;
}

void AKTask::Perform(bool)
{
    throw NilObjectException(QStringLiteral("Subclasses of AKTask must override the Perform method."));
}

bool AKTask::HasCompleted()
{
    throw NilObjectException(QStringLiteral("Subclasses of AKTask must override the HasCompleted method."));
}

qint64 AKTask::Rand(qint64 min, qint64 max)
{
    static Random generator;
    return generator.InRange(min, max);
}
