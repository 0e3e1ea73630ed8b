#pragma once
// The key colours that the scene tables test, by name.
#include "game/scenes/SceneTable.h"

namespace Story {

inline const KeyColour kBlack = Rgb(0, 0, 0);
inline const KeyColour kRed = Rgb(255, 0, 0);
inline const KeyColour kGreen = Rgb(0, 255, 0);
inline const KeyColour kBlue = Rgb(0, 0, 255);
inline const KeyColour kYellow = Rgb(255, 255, 0);
inline const KeyColour kMagenta = Rgb(255, 0, 255);
inline const KeyColour kCyan = Rgb(0, 255, 255);
inline const KeyColour kWhite = Rgb(255, 255, 255);
inline const KeyColour kOrange = Rgb(255, 170, 0); // the vortex console's clear button
inline const KeyColour kSpring = Rgb(0, 255, 148); // the kiosk's eighth button
inline const KeyColour kAmber = Rgb(255, 125, 0);  // the kiosk's ninth button

} // namespace Story
