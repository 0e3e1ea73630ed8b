#pragma once
// The one QApplication of a test program, made the first time a test asks for
// it and kept to the end of the program (fonts and widgets need one).
#include <QApplication>

inline void EnsureGuiApp()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}
