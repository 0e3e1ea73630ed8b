#include "platform/runtime/Exceptions.h"

#include <gtest/gtest.h>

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
    const qsizetype thrower = stack.indexOf(QStringLiteral("ThrowFromTheStackTest()"));
    EXPECT_TRUE(thrower >= 0 && thrower < 3) << stack.join(u'\n').toStdString();
    EXPECT_EQ(kept->Stack(), stack);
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
