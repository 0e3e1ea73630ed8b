#pragma once
// The application with a preference store of its own (the shared fixture), a
// clock the test moves by hand and the animation kit as at the start of a run.
#include "app/StartupState.h"
#include "dialogs/animation/AKCore.h"
#include "platform/registry/RegistryItem.h"
#include "platform/runtime/Microseconds.h"
#include "storage/CorePreferences.h"
#include "support/PreferencesFixture.h"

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

class DialogsTest : public PreferencesFixture {
protected:
    void SetUp() override
    {
        PreferencesFixture::SetUp();
        mPreviousClock = SetMicrosecondSource(&clock);
        ResetAnimationKit();
        Startup::CachedDebugMode = false;
    }
    void TearDown() override
    {
        PreferencesFixture::TearDown();
        ResetAnimationKit();
        SetMicrosecondSource(mPreviousClock);
        Startup::CachedDebugMode = false;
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

    ManualMicroseconds clock;

private:
    MicrosecondSource* mPreviousClock = nullptr;
};
