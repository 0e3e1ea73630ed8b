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

    // What a firing does; a subclass may override Event_Action instead.
    std::function<void()> Action;
    virtual void Event_Action();

private:
    void Fire();
    void Arm();

    QTimer* mTimer;
    int mMode = ModeOff;
    int mPeriod = 1000;
};
