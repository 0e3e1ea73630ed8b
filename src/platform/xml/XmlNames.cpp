/*
 * Checks strings against the XML 1.0 rules: IsValidText rejects characters a document cannot
 * carry, and IsValidName also requires the start and follow character ranges of a Name.
 */
#include "platform/xml/detail/XmlNames.h"

#include <QList>

namespace XmlNames {

namespace {

bool IsNameStartChar(char32_t c)
{
    return c == U':' || (c >= U'A' && c <= U'Z') || c == U'_' || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0xD6)
           || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D)
           || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F)
           || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF)
           || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c)
{
    return IsNameStartChar(c) || c == U'-' || c == U'.' || (c >= U'0' && c <= U'9') || c == 0xB7
           || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

} // namespace

bool IsValidName(const QString& name)
{
    if (!IsValidText(name)) return false;
    // IsValidText has already rejected unpaired surrogates, so toUcs4 gives whole code points and
    // a supplementary character is tested once; an empty name fails on the next line.
    const QList<uint> codes = name.toUcs4();
    if (codes.isEmpty() || !IsNameStartChar(codes.first())) return false;
    for (const uint c : codes)
        if (!IsNameChar(c)) return false;
    return true;
}

bool IsValidText(const QString& text)
{
    // A high surrogate must be followed by a low one, and the pair is skipped together: for "a"
    // plus U+1F600, the pair starts at i = 1 and the loop ends at i = 3. A lone low surrogate
    // fails, and empty text passes.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() == 0 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) return false;
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate()) return false;
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

} // namespace XmlNames
