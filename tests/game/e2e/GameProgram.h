#pragma once
// The program as the end-to-end test starts it: the application object of the
// real program, the game window opened on a new game, the event loop. Answers
// the loop's exit code.
int RunGameProgram();

// The build folder that holds the real program and its "Resources": QM_BINARY_DIR
// when the test run names it, else the folder above this test program's own.
#include <QString>
QString BuildFolder();
