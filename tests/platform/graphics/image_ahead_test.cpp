// An image decoded ahead on a worker: whoever takes it first gets the one
// decoding, never two, and a taker never waits on a pool that is busy.
#include "platform/graphics/ImageAhead.h"
#include "support/TestRuntime.h"

#include <QThreadPool>
#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace {

QImage Filled(QColor colour)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

TEST(ImageAhead, TheImageIsDecodedOnceAndTakenOnce)
{
    EnsureTestRuntime();
    std::atomic<int> decodes{0};
    ImageAhead ahead([&] {
        ++decodes;
        return Filled(Qt::red);
    });
    EXPECT_TRUE(ahead.Pending());
    const QImage taken = ahead.Take();
    EXPECT_EQ(taken.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_FALSE(ahead.Pending());
    EXPECT_TRUE(ahead.Take().isNull());
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(decodes.load(), 1);
    EXPECT_TRUE(ImageAhead().Take().isNull());
}

TEST(ImageAhead, ATakerDecodesItselfWhileEveryWorkerIsBusy)
{
    EnsureTestRuntime();
    QThreadPool* pool = QThreadPool::globalInstance();
    // Every worker held until the image has been taken.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    const int workers = pool->maxThreadCount();
    for (int i = 0; i < workers; ++i) pool->start([released] { released.wait(); });
    std::atomic<bool> onWorker{false};
    const Qt::HANDLE taker = QThread::currentThreadId();
    ImageAhead ahead([&] {
        onWorker = QThread::currentThreadId() != taker;
        return Filled(Qt::blue);
    });
    EXPECT_EQ(ahead.Take().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_FALSE(onWorker.load());
    release.set_value();
    pool->waitForDone();
}

// A picture pushed out of a cache before any worker came to it costs nothing.
TEST(ImageAhead, WorkDroppedBeforeAWorkerBeganItIsNeverDone)
{
    EnsureTestRuntime();
    QThreadPool* pool = QThreadPool::globalInstance();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    for (int i = 0; i < pool->maxThreadCount(); ++i) pool->start([released] { released.wait(); });
    std::atomic<int> decodes{0};
    auto decode = [&] {
        ++decodes;
        return Filled(Qt::green);
    };
    {
        ImageAhead dropped(decode);
    }
    ImageAhead replaced(decode);
    replaced = ImageAhead(); // a new holder drops what the old one held
    ImageAhead kept(decode);
    ImageAhead moved(std::move(kept));
    release.set_value();
    pool->waitForDone();
    EXPECT_EQ(decodes.load(), 1) << "only the work still held is done";
    EXPECT_EQ(moved.Take().pixelColor(0, 0), QColor(Qt::green));
}

TEST(ImageAhead, AFailureWhileDecodingReachesTheTaker)
{
    EnsureTestRuntime();
    std::promise<void> started;
    std::promise<void> go;
    std::shared_future<void> going = go.get_future().share();
    ImageAhead ahead([&]() -> QImage {
        started.set_value();
        going.wait();
        throw std::runtime_error("damaged");
    });
    // The worker has begun: the taker waits for it and meets its failure.
    started.get_future().wait();
    go.set_value();
    EXPECT_THROW(ahead.Take(), std::runtime_error);
    QThreadPool::globalInstance()->waitForDone();
}
