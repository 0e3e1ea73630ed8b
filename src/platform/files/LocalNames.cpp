/*
 * Turns system file names, as bytes, into QStrings and back without loss. FromBytes decodes one
 * valid UTF-8 character at a time through CharacterLength, and escapes each byte that starts none.
 * ToBytes turns those escapes back into their bytes and encodes everything else as UTF-8.
 */
#include "platform/files/LocalNames.h"

namespace {

// A byte below 0x80 always decodes, so escapes lie only in U+DC80..U+DCFF, the range ToBytes maps
// back.
constexpr char16_t kEscapeBase = 0xDC00;

// The length of the valid UTF-8 character at i (shortest form, no
// surrogates, at most U+10FFFF), or 0 when the byte there starts none.
int CharacterLength(const QByteArray& bytes, qsizetype i, char32_t& code)
{
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes.at(k)); };
    const unsigned char lead = at(i);
    int length;
    char32_t min;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // 0xC0 and 0xC1 are left out: they could only start overlong forms.
        length = 2, code = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > bytes.size()) return 0;
    for (int k = 1; k < length; ++k) {
        const unsigned char next = at(i + k);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // For example, E0 80 80 gives 0, below 0x800, so it is overlong and refused.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

} // namespace

namespace LocalNames {

QString FromBytes(const QByteArray& bytes)
{
    QString name;
    name.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t code = 0;
        const int length = CharacterLength(bytes, i, code);
        if (length == 0) {
            // Only this byte is escaped. For a cut-short E2 82, the 82 gets its own turn and its
            // own escape.
            name += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes.at(i))));
            ++i;
            continue;
        }
        name += QString::fromUcs4(&code, 1);
        i += length;
    }
    return name;
}

QByteArray ToBytes(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name.at(i).unicode();
        if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            bytes += char(unit - kEscapeBase);
            continue;
        }
        qsizetype end = i + 1;
        // A surrogate pair is encoded together, so that toUtf8 sees one whole character.
        if (QChar::isHighSurrogate(unit) && end < name.size() && name.at(end).isLowSurrogate()) ++end;
        bytes += QStringView(name).sliced(i, end - i).toUtf8();
        i = end - 1;
    }
    return bytes;
}

} // namespace LocalNames
