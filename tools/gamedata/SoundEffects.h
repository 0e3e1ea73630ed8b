#pragma once

#include <vector>

// The numbered sound effects the story plays (Sounds/1.wav to Sounds/12.wav).
struct SoundEffect {
    int number;
    const char* what;
    std::vector<float> (*render)(int rate);
};

inline constexpr int kSoundRate = 22050;

const std::vector<SoundEffect>& SoundEffects();
