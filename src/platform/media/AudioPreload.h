#pragma once
// The sound libraries take a while to load. The program's start has them
// loaded on a worker thread while it sets up its window, so the title music
// does not hold the first frame back.

// Starts loading them; whoever needs them first waits for the rest.
void PreloadAudioLibraries();
