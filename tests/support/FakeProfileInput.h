#pragma once
// The facts a system profile is made of, as the test gives them, installed
// for as long as it lives, so a test never waits on the machine.
#include "bugreporter/SystemProfile.h"
#include "support/StandInScope.h"

#include <functional>

class FakeProfileInput final : public ProfileGatherer {
public:
    explicit FakeProfileInput(std::function<ProfileInput()> gather = [] { return ProfileInput(); })
        : mGather(std::move(gather))
    {
    }

    ProfileInput Gather() override { return mGather(); }

private:
    std::function<ProfileInput()> mGather;
    StandInScope<ProfileGatherer, SetProfileGatherer> mInstalled{this};
};
