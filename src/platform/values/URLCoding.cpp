/*
 * Percent-encodes bytes for URLs and decodes them back. Encoding works byte by byte against a
 * fixed unreserved set; decoding reads a QString one character at a time and builds raw bytes.
 */
#include "platform/values/URLCoding.h"

namespace {

bool IsUnreserved(char c)
{
    // Only ASCII letters, digits and four marks pass; bytes 0x80 up fail every test and are
    // escaped.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
           || c == '.' || c == '~';
}

int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

} // namespace

QString EncodingToURLMBS(const QByteArray& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        if (IsUnreserved(c)) {
            out += QLatin1Char(c);
        } else {
            const auto b = static_cast<unsigned char>(c);
            out += u'%';
            // Example: a blank, 0x20, gives "%20"; 0xE9 gives "%E9".
            out += QLatin1Char(digits[b >> 4]);
            out += QLatin1Char(digits[b & 15]);
        }
    }
    return out;
}

QString EncodingToURLMBS(const QString& text) { return EncodingToURLMBS(text.toUtf8()); }

QByteArray DecodingFromURLMBS(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // Both digit positions must lie inside the text: "%4" at the end, or "%zz", is copied as
        // it stands.
        if (c == u'%' && i + 2 < n && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else if (c == u'+') {
            out += ' ';
        } else if (c.unicode() < 0x80) {
            out += static_cast<char>(c.unicode());
        } else {
            // Characters beyond ASCII are no URL text; they pass through as UTF-8.
            qsizetype end = i + 1;
            while (end < n && text[end].unicode() >= 0x80) ++end;
            // The whole run of non-ASCII characters is converted at once, so surrogate pairs stay
            // together.
            out += text.mid(i, end - i).toUtf8();
            i = end - 1;
        }
    }
    return out;
}
