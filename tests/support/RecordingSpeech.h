#pragma once
// A speech backend for tests, installed for as long as it lives.
#include "platform/media/Speech.h"

#include <QStringList>

// What was spoken: "!" before a text that interrupted the one before.
class RecordingSpeech final : public SpeechBackend {
public:
    RecordingSpeech() { mPrevious = SetSpeechBackend(this); }
    ~RecordingSpeech() override { SetSpeechBackend(mPrevious); }
    RecordingSpeech(const RecordingSpeech&) = delete;
    RecordingSpeech& operator=(const RecordingSpeech&) = delete;
    void Speak(const QString& text, bool interrupt) override
    {
        Said << (interrupt ? QStringLiteral("!") : QString()) + text;
    }
    QStringList Said;

private:
    SpeechBackend* mPrevious = nullptr;
};
