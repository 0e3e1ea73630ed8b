#pragma once
// Module state of the start-up steps that other parts of the program read.
namespace Startup { inline bool CachedDebugMode = false; }
