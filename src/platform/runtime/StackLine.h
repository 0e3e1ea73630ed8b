#pragma once
// A frame of a call stack as the C library names it, and as a crash text names
// it. The library writes the module by the path it was loaded from (for the
// program itself, the name it was started by), so its lines carry the
// player's folders:
//
//     /home/zed/Games (zed)/QuillmereII(_Z5_Mainv+0xd1)[0x5628df655881]   (backtrace_symbols_fd)
//     /usr/lib/x86_64-linux-gnu/libc.so.6(poll+0x4f) [0x7f0e1c2a3b4f]      (backtrace_symbols)
//     /home/zed/bin/QuillmereII(+0x24e8f0) [0x5628df7b58f0]                (no symbol there)
//
// A crash text names the module by its file name alone, then the function,
// demangled where it can be, and the offset, which with the module is all a
// developer needs to find the place:
//
//     QuillmereII(_Main()+0xd1)   libc.so.6(poll+0x4f)   QuillmereII(+0x24e8f0)
#include <QString>
#include <QStringView>
#include <optional>

struct StackFrameName {
    // The last part of the module's path.
    QString Module;
    // The function, demangled where it can be; empty where the module has no
    // symbol for the place.
    QString Function;
    // "+0x…" or "-0x…": from the function, or from the module's start.
    QString Offset;
};

// The frame a line of the C library names, read from the line's end: the
// "[address]", then the last "(" before it, so a folder holding "(" stays
// part of the module's path. None when the line is no frame of that form, or
// names no module ("[0x…]" alone).
std::optional<StackFrameName> ReadStackLine(QStringView line);

// "Module(Function+0x…)", as above.
QString StackFrameText(const StackFrameName& frame);
