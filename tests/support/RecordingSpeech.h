#pragma once
// A speech backend for tests, installed for as long as it lives.
#include "platform/media/Speech.h"
#include "support/StandInScope.h"

#include <QStringList>

// What was spoken: "!" before a text that interrupted the one before.
class RecordingSpeech final : public SpeechBackend {
public:
    void Speak(const QString& text, bool interrupt) override
    {
        Said << (interrupt ? QStringLiteral("!") : QString()) + text;
    }
    QStringList Said;

private:
    StandInScope<SpeechBackend, SetSpeechBackend> mInstalled{this};
};
