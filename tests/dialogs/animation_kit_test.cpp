// The animation kit: the easing curves, the task queue on its shared timer and
// the move task, all on a clock the test moves by hand.
#include "DialogsFixture.h"

#include "dialogs/animation/AKEasing.h"
#include "dialogs/animation/AKMoveTask.h"
#include "platform/gui/Label.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Exceptions.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// These are the start value, change and duration passed after the time to every curve. With them a
// curve runs from 10 to 60 over 400 time units.
constexpr double kB = 10, kC = 50, kD = 400;

} // namespace

TEST(Easing, EveryCurveStartsAtTheStartAndEndsAtTheEnd)
{
    // Methods 0 through 30 are the range the dispatcher answers for. Numbers outside it give zero,
    // as the next test shows.
    for (int method = 0; method <= 30; ++method) {
        EXPECT_NEAR(AKEasing::getEaseValue(method, 0, kB, kC, kD), kB, 1e-9) << method;
        EXPECT_NEAR(AKEasing::getEaseValue(method, kD, kB, kC, kD), kB + kC, 1e-9) << method;
        // And a negative change the same way.
        EXPECT_NEAR(AKEasing::getEaseValue(method, kD, kB, -kC, kD), kB - kC, 1e-9) << method;
    }
    // The exponential curves' special cases are exact.
    EXPECT_EQ(AKEasing::easeOutExpo(kD, kB, kC, kD), kB + kC);
    EXPECT_EQ(AKEasing::easeInExpo(0, kB, kC, kD), kB);
    EXPECT_EQ(AKEasing::easeInOutExpo(kD, kB, kC, kD), kB + kC);
}

TEST(Easing, UnknownCurvesAnswerZero)
{
    // Numbers on both sides of 0..30 must yield exactly 0, not the value of any curve.
    for (int method : {-1, 31, 1000}) EXPECT_EQ(AKEasing::getEaseValue(method, 100, kB, kC, kD), 0) << method;
}

TEST(Easing, MidpointsAndShapes)
{
    struct Case {
        int method;
        double t;
        double expected;
    };
    // Half-time values follow the powers of one half. Method 1 gives (1/2)^2 of the change, so 10
    // + 50/4 = 22.5. Method 4 gives (1/2)^3, method 7 gives (1/2)^4 and method 10 gives (1/2)^5.
    // Methods 2 and 5 give the complements 3/4 and 7/8.
    const Case cases[] = {
        {0, kD / 2, kB + kC / 2},
        {1, kD / 2, kB + kC / 4},
        {2, kD / 2, kB + kC * 3 / 4},
        {3, kD / 2, kB + kC / 2},
        {4, kD / 2, kB + kC / 8},
        {5, kD / 2, kB + kC * 7 / 8},
        {7, kD / 2, kB + kC / 16},
        {10, kD / 2, kB + kC / 32},
        {14, kD / 2, kB + kC * std::sin(3.141592653589793 / 4)},
        {15, kD / 2, kB + kC / 2},
        {16, kD / 2, kB + kC * std::pow(2.0, -5)},
        {17, kD / 2, kB + kC * (1 - std::pow(2.0, -5))},
        {20, kD / 2, kB + kC * std::sqrt(0.75)},
        // Bounce out touches the end at its thresholds.
        {29, kD / 2.75, kB + kC},
        {29, kD * 2 / 2.75, kB + kC},
        {29, kD * 2.5 / 2.75, kB + kC},
    };
    // On failure the message names the method and time of the case that drifted beyond 1e-9.
    for (const Case& c : cases)
        EXPECT_NEAR(AKEasing::getEaseValue(c.method, c.t, kB, kC, kD), c.expected, 1e-9) << c.method << " " << c.t;

    // Back curves overshoot: in goes below the start early, out above the end late.
    EXPECT_LT(AKEasing::getEaseValue(25, kD / 10, kB, kC, kD), kB);
    EXPECT_GT(AKEasing::getEaseValue(26, kD * 9 / 10, kB, kC, kD), kB + kC);
    // The elastic curves swing past their ends; with no change they stay put.
    EXPECT_GT(AKEasing::getEaseValue(23, kD / 5, kB, kC, kD), kB + kC);
    // With zero change the elastic curves must stay at the start value at every sampled time, so
    // their swing is scaled by the change.
    for (int method : {22, 23, 24})
        for (double t : {kD / 7, kD / 3, kD * 0.9}) EXPECT_NEAR(AKEasing::getEaseValue(method, t, kB, 0, kD), kB, 1e-9);
    // A given amplitude larger than the change is used; one smaller is not.
    EXPECT_NE(AKEasing::easeOutElastic(kD / 5, kB, kC, kD, 2 * kC, 0),
              AKEasing::easeOutElastic(kD / 5, kB, kC, kD, 0, 0));
    // Half the change as amplitude gives the same value as passing 0, so an amplitude below the
    // change is replaced. Twice the change gives a different value, so it is used.
    EXPECT_EQ(AKEasing::easeOutElastic(kD / 5, kB, kC, kD, kC / 2, 0),
              AKEasing::easeOutElastic(kD / 5, kB, kC, kD, 0, 0));
}

namespace {

// A task that counts what the kit asks of it and ends when told to.
class CountingTask : public AKTask {
public:
    // The item goes through the base setter, which refuses an empty item, as
    // TaskIdentifiersAndRefusals shows.
    explicit CountingTask(const AKItem& item) { SetItem(item); }
    // Ordinary frames and the final call are counted apart, so a test can see that completion
    // brings exactly one final Perform.
    void Perform(bool final) override { (final ? Finals : Frames)++; }
    // Completion depends only on the test setting Done, never on elapsed time.
    bool HasCompleted() override { return Done; }
    int Frames = 0;
    int Finals = 0;
    bool Done = false;
};

class PlainWindow : public Window {
public:
    // A single label gives the tests a control to animate as well as the window itself.
    void CreateControls() override { Caption = AddControl<Label>(); }
    Label* Caption = nullptr;
};

class AnimationKit : public DialogsTest {
protected:
    std::shared_ptr<PlainWindow> NewWindow()
    {
        // The window is shown at once, so it is an open item the kit can animate.
        auto window = Window::New<PlainWindow>();
        window->Show();
        return window;
    }
};

} // namespace

TEST_F(AnimationKit, TasksOfOneItemChainAndTheTimerLivesOnlyWhileThereIsWork)
{
    auto window = NewWindow();
    auto other = NewWindow();
    auto first = std::make_shared<CountingTask>(AKItem::Of(window));
    auto second = std::make_shared<CountingTask>(AKItem::Of(window));
    auto third = std::make_shared<CountingTask>(AKItem::Of(window));
    auto beside = std::make_shared<CountingTask>(AKItem::Of(other));
    // The first Run creates the kit's shared timer. It repeats every 10 ms.
    AKCore::Run(first);
    ASSERT_TRUE(AKCore::AnimTimer);
    EXPECT_EQ(AKCore::AnimTimer->Period(), 10);
    EXPECT_EQ(AKCore::AnimTimer->RunMode(), Timer::ModeMultiple);
    AKCore::Run(second);
    AKCore::Run(third);
    AKCore::Run(beside);
    // Only the head of each item's chain sits in the queue. The second and third tasks hang off
    // the first through NextTask, while the other window's task gets a slot of its own.
    EXPECT_EQ(AKCore::Tasks, (std::vector<AKTaskPtr>{first, beside}));
    EXPECT_EQ(first->NextTask(), second);
    EXPECT_EQ(second->NextTask(), third);

    // A zero-length tick fires the timer without moving the clock. That is enough to start each
    // head and give it a first frame.
    Tick(0);
    EXPECT_TRUE(first->HasStarted());
    EXPECT_EQ(first->Frames, 1) << "the first tick starts the task and gives it a frame at once";
    EXPECT_EQ(beside->Frames, 1);
    EXPECT_FALSE(second->HasStarted());

    std::vector<AKTaskPtr> completed;
    first->OnCompleteAction = [&](const AKTaskPtr& task) { completed.push_back(task); };
    first->Done = true;
    // On completion the task gets one final Perform and its completion callback runs. Its chained
    // successor then goes to the end of the queue, behind beside.
    Tick();
    EXPECT_EQ(first->Finals, 1);
    EXPECT_EQ(completed, std::vector<AKTaskPtr>{first});
    EXPECT_EQ(AKCore::Tasks, (std::vector<AKTaskPtr>{beside, second}));
    EXPECT_FALSE(second->HasStarted()) << "a chained task starts at the tick after";
    Tick();
    EXPECT_TRUE(second->HasStarted());

    second->Done = beside->Done = true;
    Tick();
    third->Done = true;
    Tick();
    // Once the last task completes, the queue is empty and the timer is released.
    EXPECT_TRUE(AKCore::Tasks.empty());
    EXPECT_FALSE(AKCore::AnimTimer) << "dropped with the last task";

    AKCore::Run(std::make_shared<CountingTask>(AKItem::Of(window)));
    EXPECT_TRUE(AKCore::AnimTimer) << "and made again for the next";
}

TEST_F(AnimationKit, ATaskGetsAtMostOneFrameEvery31250Microseconds)
{
    // 31250 microseconds is one second divided by the 32 frames per second that ResetAnimationKit
    // sets.
    EXPECT_EQ(AKCore::FramePeriod(), 31250);
    auto task = std::make_shared<CountingTask>(AKItem::Of(NewWindow()));
    AKCore::Run(task);
    Tick(0);
    EXPECT_EQ(task->Frames, 1);
    // One microsecond short of the period gives no new frame; the next microsecond reaches it.
    Tick(31249);
    EXPECT_EQ(task->Frames, 1);
    Tick(1);
    EXPECT_EQ(task->Frames, 2);
    // Late ticks are not caught up.
    Tick(200000);
    // A 200000 microsecond gap spans about 6.4 periods yet yields a single frame.
    EXPECT_EQ(task->Frames, 3);
}

TEST_F(AnimationKit, TaskIdentifiersAndRefusals)
{
    auto window = NewWindow();
    for (int i = 0; i < 20; ++i) {
        // Only the shape of the identifiers is checked: twelve digits starting with 1, over twenty
        // fresh tasks.
        const QString id = QString::number(CountingTask(AKItem::Of(window)).UniqueID());
        EXPECT_EQ(id.size(), 12);
        EXPECT_TRUE(id.startsWith('1'));
    }
    CountingTask task(AKItem::Of(window));
    try {
        // An empty item must throw NilObjectException with exactly this message.
        task.SetItem(AKItem());
        ADD_FAILURE() << "no item was refused";
    } catch (const NilObjectException& e) {
        EXPECT_EQ(e.Message, "AKTask must receive a non-nil item to animate.");
    }
    EXPECT_EQ(task.Item(), AKItem::Of(window)) << "the previous item stays";

    // This task overrides neither Perform nor HasCompleted, so the base versions run, and they
    // throw.
    struct Bare : AKTask {
        Bare(const AKItem& item) { SetItem(item); }
    } bare(AKItem::Of(window));
    EXPECT_THROW(bare.Perform(false), NilObjectException);
    EXPECT_THROW(bare.HasCompleted(), NilObjectException);
}

TEST_F(AnimationKit, AMoveFollowsItsCurveAndEndsExactlyOnItsTarget)
{
    auto window = NewWindow();
    window->SetLeft(100);
    window->SetTop(80);
    window->SetWidth(300);
    window->SetHeight(150);
    // The label case below shows that CreateRect takes top before left. Here only the height
    // changes, from 150 to 98, over 0.25 s with method 1.
    AKCore::Animate(window, AKCore::CreateRect(80, 100, 98, 300), 0.25, 1);
    Tick(0);
    EXPECT_EQ(window->Height(), 150);
    Tick(62500); // a quarter of the time: 150 - 52 / 16 = 146.75
    // The fractional 146.75 is truncated, not rounded.
    EXPECT_EQ(window->Height(), 146);
    EXPECT_EQ(window->Left(), 100);
    EXPECT_EQ(window->Top(), 80);
    EXPECT_EQ(window->Width(), 300);
    // 62500 + 187499 = 249999 microseconds, one short of the duration.
    Tick(187499);
    EXPECT_TRUE(AKCore::AnimTimer) << "not yet at 250,000 microseconds";
    Tick(1);
    // Reaching the full duration ends the task. Being the last task, it drops the timer, and the
    // height lands exactly on 98.
    EXPECT_FALSE(AKCore::AnimTimer);
    EXPECT_EQ(window->Height(), 98);

    // A control is moved the same way, and from where it is when the move starts.
    Label* label = window->Caption;
    label->SetLeft(0);
    label->SetTop(0);
    label->SetWidth(10);
    label->SetHeight(10);
    // The move is built while the label is at left 0, and the label moves to 20 before the run.
    // The start rect must therefore be read at the first tick, not at construction.
    auto move = std::make_shared<AKMoveTask>(label, AKCore::CreateRect(20, 40, 10, 10), 0.1, 0);
    label->SetLeft(20);
    AKCore::Run(move);
    Tick(0);
    EXPECT_EQ(move->OriginalRect(), (AKCore::AKRect{20, 0, 10, 10}));
    Tick(50000);
    // Method 0 is linear over 0.1 s, so half the time moves left from 20 to 30 and top from 0 to
    // 10.
    EXPECT_EQ(label->Left(), 30);
    EXPECT_EQ(label->Top(), 10);
    Tick(50000);
    EXPECT_EQ(AKCore::AKBounds(*label), (AKCore::AKRect{40, 20, 10, 10}));
}

TEST_F(AnimationKit, AnItemThatGoesAwayEndsItsTask)
{
    auto window = NewWindow();
    // These are ten-second moves, so both are still running when the window goes away.
    auto move = std::make_shared<AKMoveTask>(window, AKCore::CreateRect(0, 0, 500, 500), 10, 0);
    auto label = std::make_shared<AKMoveTask>(window->Caption, AKCore::CreateRect(0, 0, 50, 50), 10, 0);
    AKCore::Run(move);
    AKCore::Run(label);
    Tick(0);
    window->Close();
    window.reset();
    // One tick after the window is closed and released, both its tasks are dropped and the timer
    // goes with them.
    Tick();
    EXPECT_TRUE(AKCore::Tasks.empty());
    EXPECT_FALSE(AKCore::AnimTimer);
}
