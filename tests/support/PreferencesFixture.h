#pragma once
// The application with a preference store of its own: a private registry,
// the preferences loaded afresh for each test and forgotten after it.
#include "support/AppFixture.h"
#include "support/RegistryScratch.h"

class PreferencesFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    RegistryScratch registry;
};
