/*
 * Turns bytes, labelled with an encoding or not, into a QString. A UTF-8 label decodes at once.
 * Unlabelled bytes take the first of UTF-8, the UTF-16 forms and the system default that validates
 * them. When none does, or the chosen encoding is unavailable, the system default and then Latin-1
 * stand in. On every path but the first, NUL characters are removed.
 */
#include "core/UniversalExtension.h"

#include "platform/runtime/DebugLog.h"
#include "platform/values/URLCoding.h"

namespace UniversalExtension {

QString EnsureUTF8EncodingTPX(const EncodedText& given)
{
    const TextEncoding utf8 = TextEncoding::UTF8();
    // This early return skips the NUL removal below, so UTF-8-labelled text keeps any NUL
    // characters.
    if (given.Encoding && *given.Encoding == utf8) return utf8.Decode(given.Bytes);

    std::optional<TextEncoding> label = given.Encoding;
    if (!label) {
        // The order matters: UTF-8 is tried first, so bytes valid both as UTF-8 and as a UTF-16
        // form are read as UTF-8.
        for (const TextEncoding& candidate : {utf8, TextEncoding::UTF16LE(), TextEncoding::UTF16BE(),
                                              TextEncoding::UTF16(), TextEncoding::SystemDefault()}) {
            if (candidate.IsValid(given.Bytes)) {
                label = candidate;
                break;
            }
        }
    }
    QString text;
    if (label && label->IsAvailable()) {
        text = label->Decode(given.Bytes);
    } else {
        // Nothing reads these bytes cleanly (or their label cannot be
        // converted): the system's code page stands in.
        const TextEncoding system = TextEncoding::SystemDefault();
        if (system.IsAvailable()) {
            text = system.Decode(given.Bytes);
        } else {
            System::DebugLog(QStringLiteral("Failed to convert Text Encoding from Nil: ")
                             + QString::fromLatin1(given.Bytes));
            text = QString::fromLatin1(given.Bytes);
        }
    }
    // Removes every NUL character, for example from bytes that held embedded zeros.
    text.remove(QChar(u'\0'));
    return text;
}

QString EnsureUTF8EncodingTPX(const QByteArray& unlabelled)
{
    return EnsureUTF8EncodingTPX(EncodedText{unlabelled, std::nullopt});
}

QString EnsureUTF8EncodingTPX(const QString& text) { return text; }

// The URL-decoded bytes carry no label, so their encoding is guessed as above.
QString DecodingFromURLTPX(const QString& text) { return EnsureUTF8EncodingTPX(DecodingFromURLMBS(text)); }

} // namespace UniversalExtension
