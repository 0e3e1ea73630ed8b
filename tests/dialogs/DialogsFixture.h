#pragma once
// The application with a preference store of its own, a clock the test moves
// by hand and the animation kit as at the start of a run.
#include "app/StartupState.h"
#include "dialogs/animation/AKCore.h"
#include "platform/registry/RegistryItem.h"
#include "platform/registry/registry_test_support.h"
#include "platform/runtime/Microseconds.h"
#include "storage/CorePreferences.h"
#include "support/AppFixture.h"

#include <QStringList>

class ManualMicroseconds final : public MicrosecondSource {
public:
    double Now = 1000000;
    double Microseconds() override { return Now; }
};

inline void ResetAnimationKit()
{
    AKCore::Tasks.clear();
    AKCore::AnimTimer.reset();
    AKCore::FPS = 32;
}

class DialogsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        CorePreferences::PrefsLoaded = false;
        CorePreferences::PrefsDefaults = nullptr;
        CorePreferences::Load();
        mPreviousClock = SetMicrosecondSource(&clock);
        ResetAnimationKit();
        Startup::CachedDebugMode = false;
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        ResetAnimationKit();
        SetMicrosecondSource(mPreviousClock);
        Startup::CachedDebugMode = false;
        CorePreferences::PrefsLoaded = false;
        CorePreferences::PrefsDefaults = nullptr;
    }

    // Every value under the program's own key, as "name=value", in stored order.
    static QStringList StoredValues()
    {
        RegistryItem key(CorePreferences::DomainKey(QString()), true);
        QStringList values;
        for (int i = 0; i < key.KeyCount(); ++i) values << key.Name(i) + "=" + key.Value(i).StringValue();
        return values;
    }
    static bool IsStored(const QString& name)
    {
        return !RegistryItem(CorePreferences::DomainKey(QString()), true).Value(name).IsNull();
    }

    // Moves the clock on and fires the kit's timer, as the event loop would every 10 ms.
    void Tick(double microseconds = 10000)
    {
        clock.Now += microseconds;
        if (AKCore::AnimTimer) AKCore::AnimTimer->Fire();
    }

    RegistryScratch scratch;
    ManualMicroseconds clock;

private:
    MicrosecondSource* mPreviousClock = nullptr;
};
