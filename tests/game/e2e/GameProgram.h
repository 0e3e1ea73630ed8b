#pragma once
// The program as the end-to-end test starts it: the application object of the
// real program, the game window opened on a new game, the event loop. Answers
// the loop's exit code.
int RunGameProgram();
