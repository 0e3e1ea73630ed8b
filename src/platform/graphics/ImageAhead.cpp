#include "platform/graphics/ImageAhead.h"

#include <QThreadPool>

#include <atomic>
#include <future>

struct ImageAhead::State {
    std::function<QImage()> Decode;
    std::atomic<bool> Claimed{false};
    std::promise<QImage> Done;
    std::shared_future<QImage> Result = Done.get_future().share();
};

ImageAhead::ImageAhead(std::function<QImage()> decode) : mState(std::make_shared<State>())
{
    mState->Decode = std::move(decode);
    QThreadPool::globalInstance()->start([state = mState] {
        if (state->Claimed.exchange(true)) return;
        try {
            state->Done.set_value(state->Decode());
        } catch (...) {
            state->Done.set_exception(std::current_exception());
        }
    });
}

ImageAhead::~ImageAhead() { Abandon(); }

ImageAhead& ImageAhead::operator=(ImageAhead&& other) noexcept
{
    if (this != &other) {
        Abandon();
        mState = std::move(other.mState);
    }
    return *this;
}

// A worker that has not begun finds the work claimed and leaves it; one that
// has begun finishes, and its image goes with the last reference.
void ImageAhead::Abandon()
{
    if (mState) mState->Claimed.exchange(true);
}

QImage ImageAhead::Take()
{
    if (!mState) return QImage();
    const std::shared_ptr<State> state = std::move(mState);
    if (!state->Claimed.exchange(true)) return state->Decode();
    return state->Result.get();
}
