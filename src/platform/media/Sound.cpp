/*
 * Opens a short sound through the audio backend and plays it there.
 */
#include "platform/media/Sound.h"

SoundPtr Sound::Open(const QString& path) { return std::make_shared<Sound>(Audio().LoadSound(path)); }

void Sound::Play()
{
    if (mClip) Audio().PlaySound(mClip);
}
