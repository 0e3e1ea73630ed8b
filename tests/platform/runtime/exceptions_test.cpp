#include "platform/runtime/Exceptions.h"
#include "support/ChildProcess.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

TEST(Exceptions, CarryClassNameMessageNumberAndStack)
{
    try {
        throw NilObjectException(QStringLiteral("nothing there"), 7);
    } catch (const RuntimeException& e) {
        EXPECT_EQ(e.ClassName(), QStringLiteral("NilObjectException"));
        EXPECT_EQ(e.Message, QStringLiteral("nothing there"));
        EXPECT_EQ(e.ErrorNumber, 7);
        EXPECT_FALSE(e.Stack().isEmpty());
        EXPECT_STREQ(e.what(), "NilObjectException: nothing there");
    }
}

// Out of line and exported, so the stack can name it.
[[gnu::noinline]] void ThrowFromTheStackTest() { throw IOException(QStringLiteral("deep")); }

namespace {

// Of internal linkage: the program exports no symbol for it, so its frame is
// named by the module and the offset alone.
[[gnu::noinline]] void ThrowWithoutASymbol() { throw IOException(QStringLiteral("deeper")); }

QStringList StackOf(void (*thrower)())
{
    try {
        thrower();
    } catch (const RuntimeException& e) {
        return e.Stack();
    }
    return {};
}

// "Module(Function+0x…)" or "Module(+0x…)", the module named without a folder.
const QRegularExpression kFrame(QStringLiteral("^([^/]+)\\((.*)[+-]0x[0-9a-f]+\\)$"));

} // namespace

// The stack is named when asked for, long after the throw, yet it is the
// stack of the throw and not of the one asking.
TEST(Exceptions, StackNamesWhereItWasThrown)
{
    std::shared_ptr<RuntimeException> kept;
    try {
        ThrowFromTheStackTest();
    } catch (const RuntimeException& e) {
        kept = e.Clone();
    }
    ASSERT_TRUE(kept);
    const QStringList stack = kept->Stack();
    ASSERT_FALSE(stack.isEmpty());
    // Innermost first: only the exception's own constructors come before it.
    const QString program = QFileInfo(TestProgram()).fileName();
    const qsizetype thrower = stack.indexOf(QRegularExpression(
        "^" + QRegularExpression::escape(program + "(ThrowFromTheStackTest()") + "\\+0x[0-9a-f]+\\)$"));
    EXPECT_TRUE(thrower >= 0 && thrower < 3) << stack.join(u'\n').toStdString();
    EXPECT_EQ(kept->Stack(), stack);
}

// Every frame names its module by file name with its offset, and no folder:
// a frame the module has no symbol for too, and a program started from a
// folder whose name holds "(" and the player's login.
TEST(Exceptions, EveryFrameKeepsItsModuleAndOffsetAndNoFolder)
{
    if (ChildRole() == "player") {
        for (const QString& line : StackOf(ThrowFromTheStackTest) + StackOf(ThrowWithoutASymbol))
            std::printf("frame: %s\n", qPrintable(line));
        std::exit(0);
    }
    const QString program = QFileInfo(TestProgram()).fileName();
    const struct {
        const char* name;
        QByteArray startedAs; // argv[0]; empty: this process
        QString module;
    } starts[] = {
        {"as the test runs", QByteArray(), program},
        {"from a folder of the player's", "/home/zed/Games (zed)/QuillmereII", "QuillmereII"},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.name);
        QStringList stack;
        if (start.startedAs.isEmpty()) {
            stack = StackOf(ThrowFromTheStackTest) + StackOf(ThrowWithoutASymbol);
        } else {
            const ChildResult child = RunTestInChild("player", {}, 60000, start.startedAs);
            ASSERT_TRUE(child.Exited && child.ExitCode == 0) << qPrintable(child.Output);
            for (const QString& line : child.Output.split(u'\n'))
                if (line.startsWith("frame: ")) stack << line.mid(7);
        }
        ASSERT_FALSE(stack.isEmpty());
        for (const QString& line : stack) {
            EXPECT_TRUE(kFrame.match(line).hasMatch()) << qPrintable(line);
            EXPECT_FALSE(line.contains("zed")) << qPrintable(line);
        }
        const auto named = [&](const QString& function) {
            const QString begins = start.module + u'(' + function;
            return std::any_of(stack.begin(), stack.end(),
                               [&](const QString& line) { return line.startsWith(begins); });
        };
        EXPECT_TRUE(named("ThrowFromTheStackTest()+0x")) << qPrintable(stack.join(u'\n'));
        EXPECT_TRUE(named("+0x")) << "the frame without a symbol: " << qPrintable(stack.join(u'\n'));
    }
}

TEST(Exceptions, ForeignExceptionsAreWrapped)
{
    const struct {
        std::exception_ptr error;
        QString className;
        QString message;
    } cases[] = {
        {std::make_exception_ptr(std::runtime_error("boom")), "RuntimeException", "boom"},
        {std::make_exception_ptr(std::bad_alloc()), "OutOfMemoryException", "Out of memory"},
        {std::make_exception_ptr(42), "RuntimeException", "Unknown exception"},
        {std::make_exception_ptr(IOException("disk", 5)), "IOException", "disk"},
    };
    for (const auto& c : cases) {
        const auto wrapped = WrapForeignException(c.error);
        EXPECT_EQ(wrapped->Message, c.message);
        EXPECT_EQ(wrapped->ClassName(), c.className);
    }
}
