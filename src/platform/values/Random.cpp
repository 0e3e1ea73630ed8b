/*
 * Seeds a 64-bit Mersenne Twister from 64 bytes of kernel randomness, or from a fixed number, and
 * draws integers and doubles from it. Every draw and every reseed holds mLock, so one generator
 * can serve several threads.
 */
#include "platform/values/Random.h"

#include "platform/runtime/Exceptions.h"

#include <array>
#include <sys/random.h>

namespace {

void SecureSeed(std::array<std::uint32_t, 16>& words)
{
    size_t filled = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(words.data());
    const size_t wanted = sizeof words;
    while (filled < wanted) {
        // getrandom may return fewer bytes than asked, so the loop asks again for the rest; zero
        // or an error stops it.
        const ssize_t got = getrandom(bytes + filled, wanted - filled, 0);
        if (got <= 0) break;
        filled += static_cast<size_t>(got);
    }
    if (filled < wanted) {
        // getrandom is missing or refused: the C++ library's source reads the
        // same kernel pool through /dev/urandom.
        std::random_device device;
        for (auto& word : words) word = device();
    }
}

} // namespace

Random::Random()
{
    std::array<std::uint32_t, 16> words{};
    SecureSeed(words);
    // seed_seq spreads the 16 words over the engine's whole state.
    std::seed_seq seed(words.begin(), words.end());
    mEngine.seed(seed);
}

Random::Random(quint64 seed) : mEngine(seed) {}

qint64 Random::InRange(qint64 minimum, qint64 maximum)
{
    if (minimum > maximum)
        throw InvalidArgumentException(QStringLiteral("The minimum of a random range is above its maximum."));
    // Only the draw needs the lock; the distribution object is local to the call.
    std::uniform_int_distribution<qint64> distribution(minimum, maximum);
    std::lock_guard guard(mLock);
    return distribution(mEngine);
}

double Random::Number()
{
    std::uniform_real_distribution<double> distribution(0.0, 1.0);
    std::lock_guard guard(mLock);
    return distribution(mEngine);
}

void Random::SetSeed(quint64 seed)
{
    std::lock_guard guard(mLock);
    mEngine.seed(seed);
}
