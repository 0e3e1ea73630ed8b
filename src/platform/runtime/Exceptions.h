#pragma once
// The framework's exception classes. Every error the framework raises is a
// RuntimeException (or a subclass) carrying a message, an error number and the
// stack where it was thrown.
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <string>
#include <vector>

class RuntimeException : public std::exception {
public:
    RuntimeException();
    explicit RuntimeException(const QString& message, qint64 errorNumber = 0);
    ~RuntimeException() override = default;

    QString Message;
    qint64 ErrorNumber = 0;

    // The call stack at the moment of construction, innermost first: a line
    // for each frame, its module by file name with the function and offset
    // ("QuillmereII(_Main()+0xd1)", StackLine.h), with no folder.
    QStringList Stack() const;

    // The class name as the framework reports it ("RuntimeException", "NilObjectException" ...).
    virtual QString ClassName() const { return QStringLiteral("RuntimeException"); }

    // A copy of the same class, so an exception caught at a boundary keeps its kind.
    virtual std::shared_ptr<RuntimeException> Clone() const { return std::make_shared<RuntimeException>(*this); }

    // Throws this object as its own class.
    [[noreturn]] virtual void Rethrow() const { throw *this; }

    const char* what() const noexcept override;

private:
    // The return addresses, named only when asked: naming them looks through
    // every loaded library's symbols, which costs far more than the throw, and
    // most exceptions are caught and answered without a look at their stack.
    std::shared_ptr<const std::vector<void*>> mFrames;
    mutable std::string mWhat;
};

#define QM_DECLARE_EXCEPTION(Name)                                                                         \
    class Name : public RuntimeException { /* NOLINT(bugprone-macro-parentheses): Name is a class name */  \
    public:                                                                                                \
        using RuntimeException::RuntimeException;                                                          \
        QString ClassName() const override { return QStringLiteral(#Name); }                               \
        std::shared_ptr<RuntimeException> Clone() const override { return std::make_shared<Name>(*this); } \
        [[noreturn]] void Rethrow() const override { throw *this; }                                        \
    };

QM_DECLARE_EXCEPTION(NilObjectException)
QM_DECLARE_EXCEPTION(OutOfBoundsException)
QM_DECLARE_EXCEPTION(IOException)
QM_DECLARE_EXCEPTION(UnsupportedOperationException)
QM_DECLARE_EXCEPTION(UnsupportedFormatException)
QM_DECLARE_EXCEPTION(XmlException)
QM_DECLARE_EXCEPTION(TypeMismatchException)
QM_DECLARE_EXCEPTION(IllegalCastException)
QM_DECLARE_EXCEPTION(InvalidArgumentException)
QM_DECLARE_EXCEPTION(KeyNotFoundException)
QM_DECLARE_EXCEPTION(RegistryAccessErrorException)
QM_DECLARE_EXCEPTION(OutOfMemoryException)
QM_DECLARE_EXCEPTION(NetworkException)
QM_DECLARE_EXCEPTION(ThreadAccessingUIException)
QM_DECLARE_EXCEPTION(FunctionNotFoundException)

#undef QM_DECLARE_EXCEPTION

// Wraps any C++ exception that is not one of ours, so the boundary that catches
// it can hand a RuntimeException to the application.
std::shared_ptr<RuntimeException> WrapForeignException(std::exception_ptr error);
