#pragma once
// Opening the registry's file (SQLite's first use in the process, its check of
// every page, the write-ahead log) takes a few milliseconds. The program's
// start has it opened on a worker thread while the window is set up, so the
// first read of a setting finds the connection ready.

// Starts opening it. A failure is left to the first reader, who meets it again
// and handles it as always.
void PreopenRegistry();
