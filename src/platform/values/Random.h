#pragma once
// The framework's random-number generator. A new generator is seeded from the
// system's secure random source, so two generators (or two runs) never share
// a sequence; a fixed seed repeats one for tests.
#include <QtGlobal>

#include <memory>
#include <mutex>
#include <random>

class Random {
public:
    Random();
    explicit Random(quint64 seed);

    // A whole number drawn uniformly from minimum to maximum, both included.
    // InvalidArgumentException when minimum is above maximum.
    qint64 InRange(qint64 minimum, qint64 maximum);
    // A number drawn uniformly from 0 (included) to 1 (excluded).
    double Number();
    // Restarts the sequence from a seed.
    void SetSeed(quint64 seed);

private:
    std::mutex mLock; // the generator may be shared with worker threads
    std::mt19937_64 mEngine;
};

using RandomPtr = std::shared_ptr<Random>;
