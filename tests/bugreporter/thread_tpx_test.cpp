// The worker-thread base: the throttled pause for the interface on a clock the
// test sets, the owner's side of the hand-shake, and stopping.
#include "bugreporter/ThreadTPX.h"
#include "core/GlobalMethods.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

// A worker that runs a script of interface requests, each at a clock reading
// of its own, and records at which readings it really paused.
class ScriptedWorker : public ThreadTPX {
public:
    struct Step {
        double clock;
        bool forced;
    };
    explicit ScriptedWorker(std::vector<Step> steps) : mSteps(std::move(steps))
    {
        Microseconds = [this] { return mClock.load(); };
    }
    std::vector<double> PausedAt;
    std::vector<double> LastUpdateAfter;

    void PauseForReason(qint64 reason) override
    {
        PausedAt.push_back(mClock.load());
        ThreadTPX::PauseForReason(reason);
    }

protected:
    void OnRun() override
    {
        for (const Step& step : mSteps) {
            mClock = step.clock;
            RequestGUIUpdate(step.forced);
            LastUpdateAfter.push_back(GUILastUpdateMicroseconds());
        }
    }

private:
    std::vector<Step> mSteps;
    std::atomic<double> mClock{0};
};

// Polls like the report panel's timer until the thread has ended; answers the
// number of redraws.
int ServeUntilEnded(ThreadTPX& thread)
{
    int redraws = 0;
    QElapsedTimer clock;
    clock.start();
    while (!ServeThreadPause(thread, [&] { ++redraws; })) {
        if (clock.elapsed() > 60000) {
            ADD_FAILURE() << "the thread did not end";
            break;
        }
        QThread::usleep(200);
    }
    return redraws;
}

bool AwaitState(const Thread& thread, int state)
{
    QElapsedTimer clock;
    clock.start();
    while (thread.ThreadState() != state) {
        if (clock.elapsed() > 60000) return false;
        QThread::usleep(200);
    }
    return true;
}

} // namespace

TEST(ThreadTPX, AnInterfaceUpdatePausesAtMostOnceEveryQuarterSecondUnlessForced)
{
    ScriptedWorker worker({
        {250000, false}, // not more than 250000 after the start (0): no pause
        {250001, false}, // the first unforced request past it pauses
        {500001, false}, // exactly 250000 after the last pause: none
        {500002, false}, // one microsecond later: a pause
        {500003, true},  // forced, right after a pause
        {500004, true},  // and again
        {750003, false}, // measured from the last forced pause: none
    });
    EXPECT_TRUE(worker.Fresh);
    worker.Start();
    EXPECT_EQ(ServeUntilEnded(worker), 4);
    EXPECT_EQ(worker.PausedAt, (std::vector<double>{250001, 500002, 500003, 500004}));
    EXPECT_EQ(worker.LastUpdateAfter, (std::vector<double>{0, 250001, 250001, 500002, 500003, 500004, 500004}));
    EXPECT_FALSE(worker.Fresh);
    EXPECT_TRUE(worker.Finished);
    EXPECT_EQ(worker.PauseReason(), -1);
    EXPECT_TRUE(worker.PauseReasonFinished());
}

TEST(ThreadTPX, TheOwnerRedrawsOnlyForAnInterfacePauseAndLeavesAHandledPauseAlone)
{
    std::atomic<int> stage{0};
    class Worker : public ThreadTPX {
    public:
        std::atomic<int>* stage;
        void OnRun() override
        {
            PauseForReason(5); // another reason: resumed without a redraw
            *stage = 1;
            Pause(); // a pause of its own, after one the owner has handled already
            *stage = 2;
        }
    } worker;
    worker.stage = &stage;
    worker.Start();

    int redraws = 0;
    ASSERT_TRUE(AwaitState(worker, Thread::Paused));
    EXPECT_EQ(worker.PauseReason(), 5);
    EXPECT_FALSE(ServeThreadPause(worker, [&] { ++redraws; }));
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(worker.PauseReasonFinished());

    QElapsedTimer clock;
    clock.start();
    while (stage != 1 && clock.elapsed() < 60000) QThread::usleep(200);
    ASSERT_TRUE(AwaitState(worker, Thread::Paused));
    for (int poll = 0; poll < 5; ++poll) EXPECT_FALSE(ServeThreadPause(worker, [&] { ++redraws; }));
    EXPECT_EQ(worker.ThreadState(), Thread::Paused) << "left paused";
    EXPECT_EQ(stage, 1);

    // The owner closing: a paused thread is resumed and stopped, never finished.
    GlobalMethods::KillExternalTPX(worker);
    ASSERT_TRUE(worker.WaitUntilEnded(60000));
    EXPECT_EQ(stage, 1);
    EXPECT_FALSE(worker.Finished);
    EXPECT_EQ(redraws, 0);
}

TEST(ThreadTPX, AThreadWithoutWorkEndsFinishedAndTheSearchHasNoBackEnd)
{
    ThreadTPX plain;
    plain.Start();
    EXPECT_EQ(ServeUntilEnded(plain), 0);
    EXPECT_FALSE(plain.Fresh);
    EXPECT_TRUE(plain.Finished);

    class Searcher : public ThreadTPX {
    public:
        void OnRun() override { PauseForReason(3); }
    } searcher;
    searcher.SpotlightQuery = "kMDItemDisplayName == '*'";
    searcher.Start();
    ASSERT_TRUE(AwaitState(searcher, Thread::Paused));
    searcher.HandlePausedSpotlight(nullptr);
    EXPECT_TRUE(searcher.SpotlightBegan);
    EXPECT_TRUE(searcher.PauseReasonFinished());
    ASSERT_TRUE(searcher.WaitUntilEnded(60000)) << "resumed at once";
    EXPECT_TRUE(searcher.SpotlightResults.isEmpty());
    EXPECT_TRUE(searcher.Finished);
}

// A worker that asks for the interface over and over, served by an owner that
// polls without rest: each pause is served once, and the worker is never left
// waiting on an answer already given. Rounds of thousands: a hand-shake that
// can lose a resume loses one in some hundred thousand pauses, and the worker
// then waits for good (ctest's time limit ends such a run).
TEST(ThreadTPX, EveryPauseOfAWorkerThatPausesOverAndOverIsServedOnce)
{
    constexpr int kPauses = 5000;
    class Pauser : public ThreadTPX {
    public:
        void OnRun() override
        {
            for (int i = 0; i < kPauses; ++i) RequestGUIUpdate(true);
        }
    };
    for (int round = 0; round < 20; ++round) {
        Pauser worker;
        worker.Start();
        int redraws = 0;
        while (!ServeThreadPause(worker, [&] { ++redraws; })) {}
        ASSERT_EQ(redraws, kPauses) << "round " << round;
        EXPECT_TRUE(worker.Finished);
    }
}
