#pragma once
// An image decoded on a worker thread ahead of its first use, while the
// interface thread does other work. Whoever needs it first does the work:
// Take() waits for a worker that has begun, and decodes on the spot when no
// worker has, so a busy pool never holds the taker up for longer than the
// decoding itself. Dropped before a worker began it, the work is never done.
// The workers are Qt's shared pool, which the application waits for before it
// ends.
#include <QImage>

#include <functional>
#include <memory>

class ImageAhead {
public:
    ImageAhead() = default;
    explicit ImageAhead(std::function<QImage()> decode);
    ~ImageAhead();
    // One holder at a time, so dropping it can call the work off.
    ImageAhead(ImageAhead&&) noexcept = default;
    ImageAhead& operator=(ImageAhead&& other) noexcept;

    // Whether work was started and not yet taken.
    bool Pending() const { return mState != nullptr; }
    // The image; a second call answers a null image.
    QImage Take();

private:
    void Abandon();

    struct State;
    std::shared_ptr<State> mState;
};
