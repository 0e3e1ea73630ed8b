#pragma once
// The framework's text-to-speech call. Speaking is asynchronous: Speak returns
// at once while the voice goes on. Production code speaks through espeak-ng
// and the sound mixer; tests install a backend that records what was said.
#include <QString>

class SpeechBackend {
public:
    virtual ~SpeechBackend() = default;
    // Speaks the text; with interrupt, what is being spoken stops first,
    // otherwise the text is spoken after it.
    virtual void Speak(const QString& text, bool interrupt) = 0;
};

// Installs a backend (not owned); nullptr restores the voice. Answers the previous one.
SpeechBackend* SetSpeechBackend(SpeechBackend* backend);

namespace System {

// Speaks the text through the installed backend. Without a voice it does
// nothing (and says so once in the debug log).
void Speak(const QString& text, bool interrupt = false);

} // namespace System
