/*
 * Converts between bytes and QString for UTF-8, UTF-16, UTF-32 and any character set iconv knows.
 * A TextEncoding is a Kind plus, for Legacy, a character-set name; IsValid, Decode and Encode
 * switch on the Kind, handing the Unicode forms to the checkers and coders here and the Legacy
 * kind to a Converter that opens an iconv handle for that one call. The system default is a
 * process-wide name guarded by a mutex and read afresh by every SystemDefault call. The Unicode
 * decoders never fail: ill-formed units become U+FFFD, while the validators answer false for the
 * same input.
 */
#include "platform/values/TextEncoding.h"

#include "platform/system/SystemInfo.h"

#include <QList>
#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>
#include <mutex>

namespace {

// The test override of the system code page; empty means none. It is only read or written while
// OverrideLock is held.
QByteArray& SystemDefaultOverride()
{
    static QByteArray name;
    return name;
}

std::mutex& OverrideLock()
{
    static std::mutex lock;
    return lock;
}

// ------------------------------------------------------------ UTF-8

bool IsValidUtf8(const QByteArray& bytes)
{
    // Checks UTF-8 strictly: lead bytes C0, C1 and F5 up are refused outright, each continuation
    // byte must be 10xxxxxx, and the decoded code point must not be overlong, a surrogate or above
    // U+10FFFF.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length;
        char32_t code;
        // The lead byte chooses the length and keeps its payload bits: C2..DF two bytes, E0..EF
        // three, F0..F4 four; a stray continuation byte 80..BF falls into the final else.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else
            return false;
        // A sequence cut off by the end of the data is ill-formed.
        if (i + length > n) return false;
        for (int k = 1; k < length; ++k) {
            const unsigned char t = p[i + k];
            if ((t & 0xC0) != 0x80) return false;
            code = (code << 6) | (t & 0x3F);
        }
        // Two-byte overlongs are already excluded by starting at C2. Example: E0 80 80 decodes to
        // 0, below 0x800, and fails; ED A0 80 decodes to D800, a surrogate, and fails; F4 90 80 80
        // gives 0x110000 and fails.
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF
            || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// ------------------------------------------------------------ UTF-16 and UTF-32

char16_t Unit16(const QByteArray& b, qsizetype i, bool bigEndian)
{
    // Reads the unit at byte offset i; the caller keeps i + 1 inside the data. Example: bytes 34
    // 12 give 0x1234 little-endian and 0x3412 big-endian.
    const auto lo = static_cast<unsigned char>(b[bigEndian ? i + 1 : i]);
    const auto hi = static_cast<unsigned char>(b[bigEndian ? i : i + 1]);
    return static_cast<char16_t>((hi << 8) | lo);
}

char32_t Unit32(const QByteArray& b, qsizetype i, bool bigEndian)
{
    char32_t v = 0;
    for (int k = 0; k < 4; ++k) {
        // Takes bytes most significant first: offsets 0..3 for big-endian, 3..0 for little-endian.
        const auto byte = static_cast<unsigned char>(b[i + (bigEndian ? k : 3 - k)]);
        v = (v << 8) | byte;
    }
    return v;
}

bool IsValidUtf16(const QByteArray& bytes, bool bigEndian)
{
    // An odd byte count cannot be whole units.
    if (bytes.size() % 2 != 0) return false;
    const qsizetype units = bytes.size() / 2;
    if (units > 0 && Unit16(bytes, 0, bigEndian) == 0xFFFE) return false; // the other byte order's mark
    for (qsizetype u = 0; u < units; ++u) {
        const char16_t c = Unit16(bytes, u * 2, bigEndian);
        // A high surrogate must be followed by a low one and the pair is consumed together; a low
        // surrogate on its own fails.
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (u + 1 >= units) return false;
            const char16_t next = Unit16(bytes, (u + 1) * 2, bigEndian);
            if (next < 0xDC00 || next > 0xDFFF) return false;
            ++u;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

QString DecodeUtf16(const QByteArray& bytes, bool bigEndian)
{
    QString out;
    const qsizetype units = bytes.size() / 2;
    out.reserve(units);
    qsizetype u = 0;
    // A leading FEFF in this byte order is a mark and is skipped; only the first unit is tested.
    if (units > 0 && Unit16(bytes, 0, bigEndian) == 0xFEFF) u = 1;
    for (; u < units; ++u) {
        const char16_t c = Unit16(bytes, u * 2, bigEndian);
        // A pair passes through as the same two units QString stores; an unpaired surrogate of
        // either kind becomes U+FFFD below.
        if (c >= 0xD800 && c <= 0xDBFF && u + 1 < units) {
            const char16_t next = Unit16(bytes, (u + 1) * 2, bigEndian);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                out += QChar(c);
                out += QChar(next);
                ++u;
                continue;
            }
        }
        out += (c >= 0xD800 && c <= 0xDFFF) ? QChar(QChar::ReplacementCharacter) : QChar(c);
    }
    // A trailing odd byte adds one U+FFFD.
    if (bytes.size() % 2 != 0) out += QChar(QChar::ReplacementCharacter);
    return out;
}

QByteArray EncodeUtf16(const QString& text, bool bigEndian)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    // QString's units are written as they stand, so surrogate pairs stay pairs; no mark is
    // written.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const char hi = static_cast<char>(u >> 8);
        const char lo = static_cast<char>(u & 0xFF);
        if (bigEndian) {
            out += hi;
            out += lo;
        } else {
            out += lo;
            out += hi;
        }
    }
    return out;
}

bool IsValidUtf32(const QByteArray& bytes, bool bigEndian)
{
    if (bytes.size() % 4 != 0) return false;
    for (qsizetype i = 0; i < bytes.size(); i += 4) {
        const char32_t c = Unit32(bytes, i, bigEndian);
        // Read in the wrong order, the mark FF FE 00 00 becomes 0xFFFE0000, so this range test
        // also refuses the other byte order's mark.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    }
    return true;
}

QString DecodeUtf32(const QByteArray& bytes, bool bigEndian)
{
    QString out;
    const qsizetype whole = bytes.size() / 4 * 4;
    // Only whole 4-byte units are decoded; one to three leftover bytes add one U+FFFD at the end.
    for (qsizetype i = 0; i < whole; i += 4) {
        const char32_t c = Unit32(bytes, i, bigEndian);
        // The mark is dropped only as the first unit; a later FEFF stays as a character.
        if (i == 0 && c == 0xFEFF) continue;
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            out += QChar(QChar::ReplacementCharacter);
        else
            out += QString::fromUcs4(&c, 1);
    }
    if (whole != bytes.size()) out += QChar(QChar::ReplacementCharacter);
    return out;
}

QByteArray EncodeUtf32(const QString& text, bool bigEndian)
{
    QByteArray out;
    for (const char32_t c : text.toUcs4()) {
        for (int k = 0; k < 4; ++k) {
            // Example: 0x1F600 big-endian takes shifts 24, 16, 8, 0 and gives 00 01 F6 00.
            const int shift = bigEndian ? 24 - 8 * k : 8 * k;
            out += static_cast<char>((c >> shift) & 0xFF);
        }
    }
    return out;
}

// The byte order of the general UTF-16 form: a mark decides, else little-endian.
bool Utf16IsBigEndian(const QByteArray& bytes)
{
    // Only FE FF selects big-endian; FF FE and no mark both mean little-endian, and DecodeUtf16
    // then skips the mark.
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE
           && static_cast<unsigned char>(bytes[1]) == 0xFF;
}

// ------------------------------------------------------------ legacy character sets

class Converter {
public:
    // iconv_open answers (iconv_t)-1 on failure; ok() tests for that, and the destructor closes
    // only a real handle. Copying is deleted so the handle is closed once.
    Converter(const char* to, const char* from) : mHandle(iconv_open(to, from)) {}
    ~Converter()
    {
        if (ok()) iconv_close(mHandle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return mHandle != reinterpret_cast<iconv_t>(-1); }

    // Converts the input; on an ill-formed or unconvertible sequence calls
    // onError(out) and skips `skip(input)` bytes. Answers false at the first
    // error when onError is empty.
    template <class OnError, class Skip>
    bool Run(const QByteArray& input, QByteArray& out, OnError onError, Skip skip)
    {
        // Resets the handle's shift state, so one Converter can run more than once.
        iconv(mHandle, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(input.constData());
        size_t inLeft = static_cast<size_t>(input.size());
        char buffer[4096];
        while (inLeft > 0) {
            char* o = buffer;
            size_t oLeft = sizeof buffer;
            const size_t r = iconv(mHandle, &in, &inLeft, &o, &oLeft);
            out.append(buffer, static_cast<qsizetype>(o - buffer));
            if (r != static_cast<size_t>(-1)) continue;
            // E2BIG only means the buffer is full; what was written is already appended, so the
            // loop converts on.
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (a sequence cut short at the end).
            if (!onError(out)) return false;
            // The skip never moves past the end of the input; the state is reset afterwards so the
            // next sequence starts clean.
            const size_t n = std::min(inLeft, skip(in, inLeft));
            in += n;
            inLeft -= n;
            iconv(mHandle, nullptr, nullptr, nullptr, nullptr);
        }
        char* o = buffer;
        size_t oLeft = sizeof buffer;
        // With no input, iconv writes any bytes that return a stateful encoding to its initial
        // state.
        iconv(mHandle, nullptr, nullptr, &o, &oLeft);
        out.append(buffer, static_cast<qsizetype>(o - buffer));
        return true;
    }

private:
    iconv_t mHandle;
};

// Decode and IsValid step over one byte of the foreign set; Encode's input is UTF-8, so it steps
// over a whole character and writes one "?" per character.
size_t SkipOneByte(const char*, size_t) { return 1; }

size_t SkipOneUtf8Character(const char* p, size_t left)
{
    // The lead byte plus the continuation bytes after it: E2 82 AC gives 3.
    size_t n = 1;
    while (n < left && (static_cast<unsigned char>(p[n]) & 0xC0) == 0x80) ++n;
    return n;
}

} // namespace

TextEncoding TextEncoding::UTF8() { return TextEncoding(Kind::UTF8); }
TextEncoding TextEncoding::UTF16() { return TextEncoding(Kind::UTF16); }
TextEncoding TextEncoding::UTF16LE() { return TextEncoding(Kind::UTF16LE); }
TextEncoding TextEncoding::UTF16BE() { return TextEncoding(Kind::UTF16BE); }
TextEncoding TextEncoding::UTF32LE() { return TextEncoding(Kind::UTF32LE); }
TextEncoding TextEncoding::UTF32BE() { return TextEncoding(Kind::UTF32BE); }

QByteArray TextEncoding::LegacyCodePageForCodeset(const QByteArray& codeset)
{
    // Example: "utf-8" and "" become WINDOWS-1252, "iso-8859-15" becomes ISO-8859-15.
    QByteArray upper = codeset.toUpper();
    if (upper.isEmpty() || upper == "UTF-8" || upper == "UTF8" || upper == "ANSI_X3.4-1968" || upper == "ASCII"
        || upper == "US-ASCII")
        return QByteArrayLiteral("WINDOWS-1252");
    return upper;
}

void TextEncoding::SetSystemDefaultName(const QByteArray& name)
{
    std::lock_guard guard(OverrideLock());
    SystemDefaultOverride() = name;
}

TextEncoding TextEncoding::SystemDefault()
{
    {
        // The lock covers only the override and is released before SystemInfo is asked. An
        // override is used as given, without upper-casing.
        std::lock_guard guard(OverrideLock());
        if (!SystemDefaultOverride().isEmpty()) return TextEncoding(Kind::Legacy, SystemDefaultOverride());
    }
    return TextEncoding(Kind::Legacy, LegacyCodePageForCodeset(SystemInfo::CodePage().toLatin1()));
}

std::optional<TextEncoding> TextEncoding::FromName(const QString& name)
{
    // Names are trimmed and upper-cased, so " utf-8 " gives UTF8. Names not listed, such as
    // UTF-32, become Legacy when iconv can convert them to UTF-8; the empty name is refused.
    const QByteArray upper = name.trimmed().toUpper().toLatin1();
    if (upper == "UTF-8" || upper == "UTF8") return UTF8();
    if (upper == "UTF-16" || upper == "UTF16") return UTF16();
    if (upper == "UTF-16LE") return UTF16LE();
    if (upper == "UTF-16BE") return UTF16BE();
    if (upper == "UTF-32LE") return UTF32LE();
    if (upper == "UTF-32BE") return UTF32BE();
    TextEncoding legacy(Kind::Legacy, upper);
    if (upper.isEmpty() || !legacy.IsAvailable()) return std::nullopt;
    return legacy;
}

QString TextEncoding::InternetName() const
{
    switch (mKind) {
    case Kind::UTF8: return QStringLiteral("UTF-8");
    case Kind::UTF16: return QStringLiteral("UTF-16");
    case Kind::UTF16LE: return QStringLiteral("UTF-16LE");
    case Kind::UTF16BE: return QStringLiteral("UTF-16BE");
    case Kind::UTF32LE: return QStringLiteral("UTF-32LE");
    case Kind::UTF32BE: return QStringLiteral("UTF-32BE");
    case Kind::Legacy: break;
    }
    // Legacy names come back as stored, upper-case when they came from FromName or the system code
    // page.
    return QString::fromLatin1(mName);
}

bool TextEncoding::IsAvailable() const
{
    if (mKind != Kind::Legacy) return true;
    // Opens and closes an iconv handle on each call.
    return Converter("UTF-8", mName.constData()).ok();
}

bool TextEncoding::IsValid(const QByteArray& bytes) const
{
    switch (mKind) {
    case Kind::UTF8: return IsValidUtf8(bytes);
    case Kind::UTF16: return IsValidUtf16(bytes, Utf16IsBigEndian(bytes));
    case Kind::UTF16LE: return IsValidUtf16(bytes, false);
    case Kind::UTF16BE: return IsValidUtf16(bytes, true);
    case Kind::UTF32LE: return IsValidUtf32(bytes, false);
    case Kind::UTF32BE: return IsValidUtf32(bytes, true);
    case Kind::Legacy: break;
    }
    // Legacy validity is a trial conversion to UTF-8: the error handler answers false, so Run
    // stops at the first bad sequence and the output is thrown away. A set iconv cannot open
    // counts as invalid.
    Converter converter("UTF-8", mName.constData());
    if (!converter.ok()) return false;
    QByteArray out;
    return converter.Run(
        bytes, out, [](QByteArray&) { return false; }, SkipOneByte);
}

QString TextEncoding::Decode(const QByteArray& bytes) const
{
    switch (mKind) {
    case Kind::UTF8: {
        QStringDecoder decoder(QStringDecoder::Utf8);
        return decoder.decode(bytes);
    }
    case Kind::UTF16: return DecodeUtf16(bytes, Utf16IsBigEndian(bytes));
    case Kind::UTF16LE: return DecodeUtf16(bytes, false);
    case Kind::UTF16BE: return DecodeUtf16(bytes, true);
    case Kind::UTF32LE: return DecodeUtf32(bytes, false);
    case Kind::UTF32BE: return DecodeUtf32(bytes, true);
    case Kind::Legacy: break;
    }
    Converter converter("UTF-8", mName.constData());
    // Without a converter the bytes are read as Latin-1, so each byte still becomes one character.
    if (!converter.ok()) return QString::fromLatin1(bytes);
    QByteArray out;
    converter.Run(
        bytes, out,
        [](QByteArray& o) {
            // Appends U+FFFD in UTF-8, since out holds UTF-8, before one byte is skipped.
            o += "\xEF\xBF\xBD";
            return true;
        },
        SkipOneByte);
    return QString::fromUtf8(out);
}

QByteArray TextEncoding::Encode(const QString& text) const
{
    switch (mKind) {
    case Kind::UTF8: return text.toUtf8();
    case Kind::UTF16:
    // UTF16 without a mark is written little-endian, matching the mark ByteOrderMark gives it.
    case Kind::UTF16LE: return EncodeUtf16(text, false);
    case Kind::UTF16BE: return EncodeUtf16(text, true);
    case Kind::UTF32LE: return EncodeUtf32(text, false);
    case Kind::UTF32BE: return EncodeUtf32(text, true);
    case Kind::Legacy: break;
    }
    Converter converter(mName.constData(), "UTF-8");
    // Without a converter, characters beyond Latin-1 cannot keep their bytes.
    if (!converter.ok()) return text.toLatin1();
    QByteArray out;
    converter.Run(
        text.toUtf8(), out,
        [](QByteArray& o) {
            o += '?';
            return true;
        },
        SkipOneUtf8Character);
    return out;
}

QByteArray TextEncoding::ByteOrderMark() const
{
    switch (mKind) {
    case Kind::UTF8: return QByteArrayLiteral("\xEF\xBB\xBF");
    case Kind::UTF16:
    case Kind::UTF16LE: return QByteArrayLiteral("\xFF\xFE");
    case Kind::UTF16BE: return QByteArrayLiteral("\xFE\xFF");
    // The length is given because these marks contain zero bytes, which would end a C string.
    case Kind::UTF32LE: return QByteArray("\xFF\xFE\x00\x00", 4);
    case Kind::UTF32BE: return QByteArray("\x00\x00\xFE\xFF", 4);
    case Kind::Legacy: break;
    }
    return {};
}

bool TextEncoding::operator==(const TextEncoding& other) const
{
    // Legacy names compare byte for byte, case included: a lower-case name given to
    // SetSystemDefaultName differs from the upper-case one FromName makes.
    return mKind == other.mKind && (mKind != Kind::Legacy || mName == other.mName);
}
