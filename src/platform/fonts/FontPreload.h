#pragma once
// The system's font configuration (some sixty files parsed, the font caches
// mapped) takes a while to read. The program's start has it read on a worker
// thread while it connects to the display and reads its settings, so the
// first text on screen finds it ready.

// Starts reading it; a user of the fonts that comes first reads it itself.
void PreloadFontConfiguration();
