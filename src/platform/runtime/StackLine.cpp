#include "platform/runtime/StackLine.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace {

// "0x" and hex digits, or "0": the C library writes a zero offset without "0x".
bool IsHexNumber(QStringView text)
{
    if (text == u"0") return true;
    if (text.size() < 3 || !text.startsWith(u"0x")) return false;
    for (const QChar c : text.mid(2)) {
        const char16_t code = c.unicode();
        if (!((code >= '0' && code <= '9') || (code >= 'a' && code <= 'f') || (code >= 'A' && code <= 'F')))
            return false;
    }
    return true;
}

QString Demangled(const QString& symbol)
{
    if (!symbol.startsWith(QLatin1String("_Z"))) return symbol;
    const QByteArray mangled = symbol.toUtf8();
    int status = 0;
    char* name = abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status);
    QString result = status == 0 && name ? QString::fromUtf8(name) : symbol;
    std::free(name);
    return result;
}

} // namespace

std::optional<StackFrameName> ReadStackLine(QStringView line)
{
    if (!line.endsWith(u']')) return std::nullopt;
    const qsizetype bracket = line.lastIndexOf(u'[');
    if (bracket < 0) return std::nullopt;
    const QStringView address = line.mid(bracket + 1, line.size() - bracket - 2);
    if (!IsHexNumber(address)) return std::nullopt;
    QStringView head = line.left(bracket);
    if (head.endsWith(u' ')) head.chop(1);

    QStringView path = head;
    QStringView inside;
    if (head.endsWith(u')')) {
        // The last "(" is the symbol's: a folder of the path may hold one too.
        const qsizetype open = head.lastIndexOf(u'(');
        if (open < 0) return std::nullopt;
        path = head.left(open);
        inside = head.mid(open + 1, head.size() - open - 2);
    }
    StackFrameName frame;
    frame.Module = path.mid(path.lastIndexOf(u'/') + 1).toString();
    if (frame.Module.isEmpty()) return std::nullopt;
    if (inside.isEmpty()) {
        // No symbol, in a module loaded where it was linked: the address is
        // the offset in the module.
        frame.Offset = u'+' + address.toString();
        return frame;
    }
    const qsizetype sign = std::max(inside.lastIndexOf(u'+'), inside.lastIndexOf(u'-'));
    if (sign < 0 || !IsHexNumber(inside.mid(sign + 1))) return std::nullopt;
    frame.Function = Demangled(inside.left(sign).toString());
    frame.Offset = inside.mid(sign).toString();
    return frame;
}

QString StackFrameText(const StackFrameName& frame)
{
    return frame.Module + u'(' + frame.Function + frame.Offset + u')';
}
