#pragma once
// A desktop service that a test may replace for a while: the installed object
// when there is one, else the real service.
template <class Service>
class ReplaceableService {
public:
    using RealService = Service& (*)();

    explicit constexpr ReplaceableService(RealService real) : mReal(real) {}

    Service& Current() const { return mInstalled ? *mInstalled : mReal(); }

    // Installs a replacement (not owned); nullptr restores the real service.
    // Answers the replacement installed before.
    Service* Replace(Service* replacement)
    {
        Service* previous = mInstalled;
        mInstalled = replacement;
        return previous;
    }

private:
    RealService mReal;
    Service* mInstalled = nullptr;
};
