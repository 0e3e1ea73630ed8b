#include "app/EarlyStartup.h"
#include "platform/runtime/Runtime.h"

int main(int argc, char** argv) { RuntimeEndProcess(ProgramEntry(argc, argv)); }
