#pragma once
// A desktop service that a test may replace for a while: the installed object
// when there is one, else the real service. Some services are read from
// worker threads, so the installed pointer is atomic; the replacement itself
// must outlive every reader, which a scoped installer in the test ensures.
#include <atomic>

template <class Service>
class ReplaceableService {
public:
    using RealService = Service& (*)();

    explicit constexpr ReplaceableService(RealService real) : mReal(real) {}

    Service& Current() const
    {
        Service* installed = mInstalled.load(std::memory_order_acquire);
        return installed ? *installed : mReal();
    }

    // Installs a replacement (not owned); nullptr restores the real service.
    // Answers the replacement installed before.
    Service* Replace(Service* replacement) { return mInstalled.exchange(replacement, std::memory_order_acq_rel); }

private:
    RealService mReal;
    std::atomic<Service*> mInstalled{nullptr};
};
