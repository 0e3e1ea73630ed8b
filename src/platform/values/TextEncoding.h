#pragma once
// Text encodings at the edges of the program. Inside, text is QString; bytes
// that come from files, HTTP bodies or tools carry an encoding (or none)
// until they are turned into text.
#include <QByteArray>
#include <QString>

#include <optional>

class TextEncoding {
public:
    static TextEncoding UTF8();
    // The general UTF-16 form: a byte-order mark decides the byte order; without
    // one the text is little-endian (the byte order of this platform).
    static TextEncoding UTF16();
    static TextEncoding UTF16LE();
    static TextEncoding UTF16BE();
    static TextEncoding UTF32LE();
    static TextEncoding UTF32BE();
    // The system's legacy code page: the character set of the user's locale
    // (nl_langinfo(CODESET)) when it is a legacy one; Windows-1252 when the
    // locale is UTF-8 or plain ASCII, which have no 8-bit code page.
    static TextEncoding SystemDefault();
    // Any character set the C library can convert, by name ("ISO-8859-15",
    // "WINDOWS-1252", "UTF-16BE" ...); none for an unknown name.
    static std::optional<TextEncoding> FromName(const QString& name);

    // The legacy code page that stands for a locale's character set (see SystemDefault).
    static QByteArray LegacyCodePageForCodeset(const QByteArray& codeset);
    // Replaces the system's code page, for tests; an empty name restores it.
    static void SetSystemDefaultName(const QByteArray& name);

    QString InternetName() const;
    // False when the C library cannot convert this character set at all.
    bool IsAvailable() const;
    // The bytes form a well-formed sequence in this encoding. For UTF-16 and
    // UTF-32 a text that begins with the byte-order mark of the other byte
    // order is not well-formed.
    bool IsValid(const QByteArray& bytes) const;
    // The characters of the bytes; a leading byte-order mark of this encoding
    // is dropped, each ill-formed sequence becomes U+FFFD.
    QString Decode(const QByteArray& bytes) const;
    // The text's bytes in this encoding, without byte-order mark; characters
    // the encoding lacks become "?".
    QByteArray Encode(const QString& text) const;
    // The byte-order mark of the Unicode encodings, empty for the others.
    QByteArray ByteOrderMark() const;

    bool operator==(const TextEncoding& other) const;
    bool operator!=(const TextEncoding& other) const { return !(*this == other); }

private:
    enum class Kind { UTF8, UTF16, UTF16LE, UTF16BE, UTF32LE, UTF32BE, Legacy };
    explicit TextEncoding(Kind kind, QByteArray name = {}) : mKind(kind), mName(std::move(name)) {}
    Kind mKind;
    QByteArray mName; // the character set's name for Legacy
};

// Bytes with an encoding, or with none when it is not known.
struct EncodedText {
    QByteArray Bytes;
    std::optional<TextEncoding> Encoding;
};
