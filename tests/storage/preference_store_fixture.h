#pragma once
// A preference store of its own for each test: a private registry file, and
// the store's module state as at the start of a run.
#include "platform/registry/RegistryItem.h"
#include "platform/registry/registry_test_support.h"
#include "platform/runtime/Exceptions.h"
#include "storage/CorePreferences.h"
#include "storage/PreferenceMemory.h"
#include "support/AppFixture.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <ostream>

// The value stored under the program's key, read past the preference store;
// Nil when there is none or the registry cannot be read.
inline Variant StoredValue(const QString& name)
{
    try {
        return RegistryItem(CorePreferences::ProgramKey, false).Value(name);
    } catch (const RegistryAccessErrorException&) {
        return Variant();
    }
}

// What a restart of the program leaves: nothing loaded, no defaults table.
inline void StartNewPreferenceRun()
{
    CorePreferences::PrefsLoaded = false;
    CorePreferences::PrefsDefaults = nullptr;
    PreferenceMemory::Forget();
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { StartNewPreferenceRun(); }
    void TearDown() override { StartNewPreferenceRun(); }
    static void StartNewRun() { StartNewPreferenceRun(); }

    RegistryScratch scratch;
};

// The same with the program's application object, for Save.
class PreferenceStoreAppTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartNewPreferenceRun();
    }
    void TearDown() override
    {
        StartNewPreferenceRun();
        AppFixture::TearDown();
    }

    RegistryScratch scratch;
};

inline void PrintTo(const Variant& value, std::ostream* os)
{
    *os << "Variant(type " << value.Type();
    if (!value.IsArray() && !value.IsObject()) *os << ", \"" << value.StringValue().toStdString() << '"';
    *os << ')';
}
