#pragma once
// The framework's timer. Mode Off, Single (fires once, then turns itself off)
// or Multiple (fires every Period). Setting the mode to Single or Multiple
// restarts the countdown, as does changing the period while it runs. The
// action runs at the run-time's exception boundary.
#include <QObject>
#include <functional>

class QTimer;

class Timer : public QObject {
    Q_OBJECT
public:
    enum Mode { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };

    Timer();
    ~Timer() override;

    int RunMode() const { return mMode; }
    void SetRunMode(int mode);

    // Milliseconds between firings.
    int Period() const { return mPeriod; }
    void SetPeriod(int milliseconds);

    // Restarts the countdown without changing the mode.
    void Reset();

    // Counts every setting of the mode and every restart of the countdown, so
    // that whoever holds a firing back can tell whether the timer was set anew
    // in the meantime.
    quint64 Settings() const { return mSettings; }

    // What a firing does; a subclass may override Event_Action instead.
    std::function<void()> Action;
    virtual void Event_Action();

    // The end of the countdown: a single-shot timer turns itself off, then the
    // action runs. The event loop calls it; tests call it to fire by hand.
    void Fire();

private:
    void Arm();

    QTimer* mTimer;
    int mMode = ModeOff;
    int mPeriod = 1000;
    quint64 mSettings = 0;
};
