#pragma once
// The build folder that holds the real program and its "Resources":
// QM_BINARY_DIR when the test run names it, else the folder above the running
// test program (<build>/tests/test_x).
#include <QString>

QString BuildFolder();
