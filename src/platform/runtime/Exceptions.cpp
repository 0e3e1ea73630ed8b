/*
 * Records return addresses when an exception is constructed and turns them into text only when
 * Stack is called. WrapForeignException turns any caught exception into a RuntimeException, or a
 * subclass, for the application.
 */
#include "platform/runtime/Exceptions.h"

#include "platform/runtime/StackLine.h"

#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace {

std::shared_ptr<const std::vector<void*>> CaptureFrames()
{
    // At most 64 frames are taken; a negative count from backtrace is clamped to zero.
    std::vector<void*> frames(64);
    frames.resize(size_t(std::max(backtrace(frames.data(), int(frames.size())), 0)));
    // Skip this helper and the exception constructor.
    frames.erase(frames.begin(), frames.begin() + std::min<std::ptrdiff_t>(std::ssize(frames), 2));
    // Held through a const shared pointer, so copies made by Clone or Rethrow share the same
    // frames.
    return std::make_shared<const std::vector<void*>>(std::move(frames));
}

QStringList NamedStack(const std::vector<void*>& frames)
{
    QStringList stack;
    if (frames.empty()) return stack;
    // backtrace_symbols returns a single malloc'd block, which is freed once after the loop.
    char** symbols = backtrace_symbols(frames.data(), int(frames.size()));
    if (!symbols) return stack;
    for (size_t i = 0; i < frames.size(); ++i) {
        const QString line = QString::fromLocal8Bit(symbols[i]);
        const std::optional<StackFrameName> frame = ReadStackLine(line);
        // A line ReadStackLine cannot parse is kept as the system wrote it.
        stack << (frame ? StackFrameText(*frame) : line);
    }
    std::free(symbols);
    return stack;
}

} // namespace

RuntimeException::RuntimeException() : mFrames(CaptureFrames()) {}

RuntimeException::RuntimeException(const QString& message, qint64 errorNumber)
    : Message(message), ErrorNumber(errorNumber), mFrames(CaptureFrames())
{
}

QStringList RuntimeException::Stack() const { return mFrames ? NamedStack(*mFrames) : QStringList(); }

const char* RuntimeException::what() const noexcept
{
    // Rebuilt on every call; the returned pointer stays valid until the next what() call on the
    // same object.
    mWhat = (ClassName() + QStringLiteral(": ") + Message).toStdString();
    return mWhat.c_str();
}

std::shared_ptr<RuntimeException> WrapForeignException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(std::move(error));
    } catch (const RuntimeException& e) {
        // Framework exceptions are cloned so they keep their own class; bad_alloc becomes
        // OutOfMemoryException.
        return e.Clone();
    } catch (const std::bad_alloc&) {
        return std::make_shared<OutOfMemoryException>(QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        // The message of any other std::exception is read as UTF-8.
        return std::make_shared<RuntimeException>(QString::fromUtf8(e.what()));
    } catch (...) {
        return std::make_shared<RuntimeException>(QStringLiteral("Unknown exception"));
    }
}
