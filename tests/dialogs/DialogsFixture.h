#pragma once
// The application with a preference store of its own (the shared fixture), a
// clock the test moves by hand and the animation kit as at the start of a run.
#include "app/StartupState.h"
#include "dialogs/animation/AKCore.h"
#include "platform/registry/RegistryItem.h"
#include "storage/CorePreferences.h"
#include "support/ManualClocks.h"
#include "support/PreferencesFixture.h"

#include <QStringList>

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
        ResetAnimationKit();
        Startup::CachedDebugMode = false;
    }
    void TearDown() override
    {
        PreferencesFixture::TearDown();
        ResetAnimationKit();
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
    void Tick(qint64 microseconds = 10000)
    {
        clock.AddMicroseconds(microseconds);
        if (AKCore::AnimTimer) AKCore::AnimTimer->Fire();
    }

    ManualClock clock;
};
