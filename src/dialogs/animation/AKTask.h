#pragma once
// One unit of work of the animation kit: a task that knows its item (a window
// or a control) and computes one frame at a time from the time elapsed since
// it started. Tasks of the same item run one after another in a chain.
#include "platform/gui/ControlWatch.h"

#include <QtGlobal>

#include <functional>
#include <memory>

class Control;
class Window;
class AKTask;
using AKTaskPtr = std::shared_ptr<AKTask>;

// What a task animates. The task never keeps a window or a control alive: a
// window or control that is gone leaves the task with nothing to move, and the
// task then ends at its next completion test.
class AKItem {
public:
    AKItem() = default;
    static AKItem Of(const std::shared_ptr<Window>& window);
    static AKItem Of(Control* control);

    bool IsNil() const { return !mWindow && !mControl; }
    // The window, while it is open; none otherwise or for a control.
    Window* LiveWindow() const;
    // The control, while it and its window exist; none otherwise or for a window.
    Control* LiveControl() const;
    bool IsGone() const { return !LiveWindow() && !LiveControl(); }
    // The same object.
    bool operator==(const AKItem& other) const;

private:
    const void* mWindow = nullptr;
    std::weak_ptr<Window> mWindowRef;
    Control* mControl = nullptr;
    ControlWatch mControlWatch;
};

namespace AKCore {
using AKCompletionDelegate = std::function<void(const AKTaskPtr& task)>;
}

class AKTask : public std::enable_shared_from_this<AKTask> {
public:
    // Gives the task its twelve-digit identifier.
    AKTask();
    virtual ~AKTask() = default;

    // Notes the start time, then lets the subclass take its starting state.
    virtual void Start();
    virtual double StartTime() const { return mStartTime; }
    // Microseconds since the start.
    virtual double RunTime() const;
    virtual bool HasStarted() const { return mStartTime != 0; }
    // Appends the task at the end of the chain.
    virtual void SetNextTask(const AKTaskPtr& task);
    virtual const AKItem& Item() const { return mItem; }
    // NilObjectException for no item; the previous item then stays.
    virtual void SetItem(const AKItem& item);
    virtual AKTaskPtr NextTask() const { return mNextTask; }
    // One frame; final is True only for the last one, which puts the item on its end state.
    virtual void Perform(bool final);
    virtual bool HasCompleted();
    virtual qint64 UniqueID() const { return mIdentifier; }

    // A random integer from min to max, both included.
    static qint64 Rand(qint64 min, qint64 max);

    double LastFrameTime = 0;
    AKCore::AKCompletionDelegate OnCompleteAction;

protected:
    virtual void Started() {}

private:
    double mStartTime = 0;
    AKTaskPtr mNextTask;
    AKItem mItem;
    qint64 mIdentifier = 0;
};
