#pragma once
// The process's umask, read without setting it: umask() can only be read by
// setting it, and for that moment every other thread would create its files
// with another mask.
#include <sys/types.h>

namespace CreationMask {

// The umask as the system reports it; 077 where it reports none, so that a
// file made by it opens to no one but its owner.
mode_t Current();

} // namespace CreationMask
