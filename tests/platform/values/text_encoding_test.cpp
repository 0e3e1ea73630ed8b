/*
 * Checks TextEncoding on byte strings: validity per encoding, round trips with and without a
 * byte-order mark, and lossy fallbacks for input that cannot be mapped. It also checks lookup by
 * name, the mapping from a system codeset to a legacy code page, the overridable system default
 * and ReplaceLineEndings. The system default is process-wide state, so the test that sets it puts
 * it back to empty before it ends.
 */
#include "platform/values/TextEncoding.h"

#include "platform/system/SystemInfo.h"
#include "platform/values/LineEndings.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {
// Builds the bytes from ints so that embedded zero bytes survive; a QByteArray built from a string
// literal stops at the first zero.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}
} // namespace

TEST(TextEncoding, ValidityOfEachEncoding)
{
    const TextEncoding utf8 = TextEncoding::UTF8();
    const TextEncoding le = TextEncoding::UTF16LE();
    const TextEncoding be = TextEncoding::UTF16BE();
    const struct {
        const char* name;
        TextEncoding encoding;
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {"empty UTF-8", utf8, "", true},
        {"UTF-8 e acute", utf8, "\xC3\xA9", true},
        {"Latin-1 e acute", utf8, "\xE9", false},
        {"overlong slash", utf8, "\xC0\xAF", false},
        {"UTF-8 surrogate", utf8, "\xED\xA0\x80", false},
        {"beyond U+10FFFF", utf8, "\xF4\x90\x80\x80", false},
        {"cut short", utf8, "\xE2\x82", false},
        {"four-byte", utf8, "\xF0\x9F\x98\x80", true},
        {"UTF-8 mark", utf8, "\xEF\xBB\xBFx", true},
        {"odd bytes LE", le, "abc", false},
        {"even bytes LE", le, Bytes({'a', 0, 'b', 0}), true},
        {"pair LE", le, Bytes({0x3D, 0xD8, 0x00, 0xDE}), true},
        {"broken pair LE", le, Bytes({0x3D, 0xD8, 'a', 0}), false},
        {"lone low LE", le, Bytes({0x00, 0xDE}), false},
        {"high at end LE", le, Bytes({'a', 0, 0x3D, 0xD8}), false},
        {"BE mark read as LE", le, Bytes({0xFE, 0xFF, 0, 'a'}), false},
        {"BE mark", be, Bytes({0xFE, 0xFF, 0, 'a'}), true},
        {"UTF-32LE", TextEncoding::UTF32LE(), Bytes({'a', 0, 0, 0}), true},
        {"UTF-32LE too big", TextEncoding::UTF32LE(), Bytes({0, 0, 0x11, 0}), false},
        {"UTF-32BE", TextEncoding::UTF32BE(), Bytes({0, 0, 0, 'a'}), true},
        {"general UTF-16 with BE mark", TextEncoding::UTF16(), Bytes({0xFE, 0xFF, 0, 'a'}), true},
        {"CP1252 e acute", *TextEncoding::FromName("WINDOWS-1252"), "\xE9", true},
        {"CP1252 undefined 0x81", *TextEncoding::FromName("WINDOWS-1252"), "\x81", false},
    };
    // A mark that matches the encoding counts as valid content, as the UTF-8 mark and BE mark rows
    // show, while the same BE mark read under UTF16LE is rejected.
    for (const auto& c : cases) EXPECT_EQ(c.encoding.IsValid(c.bytes), c.valid) << c.name;
}

TEST(TextEncoding, DecodeAndEncode)
{
    const QString text = QString::fromUtf8("Zoë 😀");
    for (const TextEncoding& e : {TextEncoding::UTF8(), TextEncoding::UTF16(), TextEncoding::UTF16LE(),
                                  TextEncoding::UTF16BE(), TextEncoding::UTF32LE(), TextEncoding::UTF32BE()}) {
        EXPECT_EQ(e.Decode(e.Encode(text)), text) << e.InternetName().toStdString();
        // The result must equal the bare text, so Decode drops a leading mark of its own encoding
        // instead of returning it as a character.
        EXPECT_EQ(e.Decode(e.ByteOrderMark() + e.Encode(text)), text)
            << "mark dropped: " << e.InternetName().toStdString();
        EXPECT_TRUE(e.IsValid(e.Encode(text)));
    }
    // UTF16, which has no fixed byte order, takes the order from the mark: FE FF reads big-endian
    // and FF FE reads little-endian, and both give "a".
    EXPECT_EQ(TextEncoding::UTF16().Decode(Bytes({0xFE, 0xFF, 0, 'a'})), QStringLiteral("a"));
    EXPECT_EQ(TextEncoding::UTF16().Decode(Bytes({0xFF, 0xFE, 'a', 0})), QStringLiteral("a"));

    const TextEncoding cp1252 = *TextEncoding::FromName("windows-1252");
    EXPECT_EQ(cp1252.Decode("caf\xE9 \x80"), QString::fromUtf8("café €"));
    EXPECT_EQ(cp1252.Encode(QString::fromUtf8("café €")), QByteArray("caf\xE9 \x80"));
    // A character the code page cannot hold is encoded as a question mark; encoding does not fail.
    EXPECT_EQ(cp1252.Encode(QString::fromUtf8("Ω")), QByteArray("?"));
    // An undefined code-page byte and an invalid UTF-8 byte both decode to U+FFFD, and the
    // characters around them are kept.
    EXPECT_EQ(cp1252.Decode("a\x81z"), QString::fromUtf8("a\uFFFDz"));
    EXPECT_EQ(TextEncoding::UTF8().Decode("a\xE9z"), QString::fromUtf8("a\uFFFDz"));
    // Worked case: 'a' and 'b' form one little-endian unit, 0x6261, and the trailing odd byte 'c'
    // becomes U+FFFD.
    EXPECT_EQ(TextEncoding::UTF16LE().Decode("abc"), QString::fromUtf8("\u6261\uFFFD"));
}

TEST(TextEncoding, NamesAndTheSystemCodePage)
{
    // An unknown name yields an empty optional instead of throwing, and names match regardless of
    // case, as utf-16be shows.
    EXPECT_FALSE(TextEncoding::FromName("NO-SUCH-CHARSET").has_value());
    EXPECT_EQ(*TextEncoding::FromName("utf-16be"), TextEncoding::UTF16BE());
    EXPECT_EQ(TextEncoding::FromName("ISO-8859-15")->InternetName(), QStringLiteral("ISO-8859-15"));

    const struct {
        QByteArray codeset, codePage;
    } cases[] = {{"UTF-8", "WINDOWS-1252"},      {"utf8", "WINDOWS-1252"}, {"ANSI_X3.4-1968", "WINDOWS-1252"},
                 {"ISO-8859-15", "ISO-8859-15"}, {"KOI8-R", "KOI8-R"},     {"", "WINDOWS-1252"}};
    // Unicode codesets, ASCII codesets and an empty codeset all fall back to WINDOWS-1252, while a
    // named single-byte codeset maps to itself.
    for (const auto& c : cases) EXPECT_EQ(TextEncoding::LegacyCodePageForCodeset(c.codeset), c.codePage);

    EXPECT_TRUE(TextEncoding::SystemDefault().IsAvailable());
    // Setting a name overrides the derived default. Setting an empty name restores the default
    // derived from SystemInfo::CodePage through LegacyCodePageForCodeset, which leaves the shared
    // state as other tests expect it.
    TextEncoding::SetSystemDefaultName("ISO-8859-7");
    EXPECT_EQ(TextEncoding::SystemDefault().InternetName(), QStringLiteral("ISO-8859-7"));
    TextEncoding::SetSystemDefaultName({});
    EXPECT_EQ(TextEncoding::SystemDefault().InternetName(),
              QString::fromLatin1(TextEncoding::LegacyCodePageForCodeset(SystemInfo::CodePage().toLatin1())));
}

TEST(LineEndings, EveryEndingIsReplaced)
{
    EXPECT_EQ(EndOfLine(), QStringLiteral("\n"));
    // CR LF, a lone CR and a lone LF each count as one ending, but LF followed by CR counts as
    // two, so "d\n\re" gains an empty line.
    EXPECT_EQ(ReplaceLineEndings(QStringLiteral("a\r\nb\rc\nd\n\re"), QStringLiteral("\r\n")),
              QStringLiteral("a\r\nb\r\nc\r\nd\r\n\r\ne"));
    EXPECT_EQ(ReplaceLineEndings(QStringLiteral("no ending"), QStringLiteral("\n")), QStringLiteral("no ending"));
}
