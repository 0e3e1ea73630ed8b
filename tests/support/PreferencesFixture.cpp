/*
 * Gives each test freshly loaded preferences by clearing the loaded flag and the defaults around
 * the application fixture's setup and teardown.
 */
#include "support/PreferencesFixture.h"

#include "storage/CorePreferences.h"

namespace {
void ForgetPreferences()
{
    CorePreferences::PrefsLoaded = false;
    CorePreferences::PrefsDefaults = nullptr;
}
} // namespace

void PreferencesFixture::SetUp()
{
    AppFixture::SetUp();
    ForgetPreferences();
    CorePreferences::Load();
}

void PreferencesFixture::TearDown()
{
    ForgetPreferences();
    AppFixture::TearDown();
}
