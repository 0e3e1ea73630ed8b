// A frame's line as the C library writes it, read from its end, and named as
// a crash text names it: the module by file name, the function, the offset.
#include "platform/runtime/StackLine.h"

#include <gtest/gtest.h>

TEST(StackLine, AFrameIsNamedByItsModulesFileNameItsFunctionAndItsOffset)
{
    const struct {
        const char* line;
        const char* named; // nullptr: no frame
    } cases[] = {
        // backtrace_symbols_fd, as a fatal signal's report holds it.
        {"/home/zed/.local/lib/quillmere2/QuillmereII(_Z5_Mainv+0xd1)[0x5628df655881]", "QuillmereII(_Main()+0xd1)"},
        {"/home/zed/.local/lib/quillmere2/QuillmereII(+0x24e8f0)[0x5628df7b58f0]", "QuillmereII(+0x24e8f0)"},
        // backtrace_symbols, as an exception's stack is named.
        {"/lib/x86_64-linux-gnu/libc.so.6(poll+0x4f) [0x7f0e1c2a3b4f]", "libc.so.6(poll+0x4f)"},
        {"/home/zed/bin/QuillmereII(+0x1a2b) [0x55d0c0ffee10]", "QuillmereII(+0x1a2b)"},
        // Folders holding "(" and ")": the module's path ends at the last "(".
        {"/home/zed/Games (zed)/QuillmereII(main+0x10) [0x55d0c0ffee10]", "QuillmereII(main+0x10)"},
        {"/home/zed/Games (zed)/QuillmereII(+0x10)[0x55d0c0ffee10]", "QuillmereII(+0x10)"},
        {"/srv/a (b)/c(d)/libq.so.1(_ZN1A1fEi+0x8)[0x7f00]", "libq.so.1(A::f(int)+0x8)"},
        // Offsets before the symbol, and a zero one as printf writes it.
        {"/usr/lib/libfoo.so.1(bar-0x10) [0x7f0e1c2a3b4f]", "libfoo.so.1(bar-0x10)"},
        {"/usr/lib/libfoo.so.1(bar+0) [0x7f0e1c2a3b4f]", "libfoo.so.1(bar+0)"},
        // A module loaded where it was linked, with no symbol: the address is the offset.
        {"/opt/q/QuillmereII() [0x401234]", "QuillmereII(+0x401234)"},
        {"/opt/q/QuillmereII[0x401234]", "QuillmereII(+0x401234)"},
        // A module named without a folder; names that do not demangle stay as written.
        {"QuillmereII(_Z5_Mainv+0xd1) [0x5628df655881]", "QuillmereII(_Main()+0xd1)"},
        {"/x/libbar.so(_Zgarbage+0x3)[0x1]", "libbar.so(_Zgarbage+0x3)"},
        {"/x/QuillmereII(_Z5_Mainv.cold+0x5)[0x1]", "QuillmereII(_Main() [clone .cold]+0x5)"},
        // No frame of the library's form.
        {"[0x7f0e1c2a3b4f]", nullptr},
        {"frame", nullptr},
        {"", nullptr},
        {"Exception Type: SIGSEGV @ 0x0", nullptr},
        {"/x/QuillmereII(main+0x10)", nullptr},
        {"QuillmereII(_Main()+0xd1)", nullptr},
        {"/x/QuillmereII(main) [0x1]", nullptr},
        {"(main+0x10) [0x1]", nullptr},
        {"/x/(main+0x1)[0x1]", nullptr},
        {"/x/Q(main+0xzz)[0x1]", nullptr},
        {"/x/Q(main+0x1)[1234]", nullptr},
        {"/x/Q(main+0x1)[0x]", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<StackFrameName> frame = ReadStackLine(QString::fromUtf8(c.line));
        ASSERT_EQ(frame.has_value(), c.named != nullptr);
        if (frame) {
            EXPECT_EQ(StackFrameText(*frame).toStdString(), c.named);
        }
    }
}
