#include "platform/runtime/Exceptions.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <new>

namespace {

QStringList CaptureStack()
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, count);
    QStringList stack;
    if (!symbols) return stack;
    // Skip this helper and the exception constructor.
    for (int i = 2; i < count; ++i) {
        QString line = QString::fromLocal8Bit(symbols[i]);
        // "binary(mangled+0x12) [0x...]": demangle the part in parentheses.
        const qsizetype open = line.indexOf(u'(');
        const qsizetype plus = line.indexOf(u'+', open);
        if (open >= 0 && plus > open + 1) {
            const QByteArray mangled = line.mid(open + 1, plus - open - 1).toLatin1();
            int status = 0;
            char* name = abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status);
            if (status == 0 && name)
                line = QString::fromLatin1(name);
            else
                line = QString::fromLatin1(mangled);
            std::free(name);
        }
        stack << line;
    }
    std::free(symbols);
    return stack;
}

} // namespace

RuntimeException::RuntimeException() : mStack(CaptureStack()) {}

RuntimeException::RuntimeException(const QString& message, qint64 errorNumber)
    : Message(message), ErrorNumber(errorNumber), mStack(CaptureStack())
{
}

const char* RuntimeException::what() const noexcept
{
    mWhat = (ClassName() + QStringLiteral(": ") + Message).toStdString();
    return mWhat.c_str();
}

std::shared_ptr<RuntimeException> WrapForeignException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeException& e) {
        return e.Clone();
    } catch (const std::bad_alloc&) {
        return std::make_shared<OutOfMemoryException>(QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        return std::make_shared<RuntimeException>(QString::fromUtf8(e.what()));
    } catch (...) {
        return std::make_shared<RuntimeException>(QStringLiteral("Unknown exception"));
    }
}
