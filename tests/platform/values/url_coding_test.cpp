/*
 * Checks EncodingToURLMBS and DecodingFromURLMBS. Encoding turns text into UTF-8 and writes every
 * byte outside letters, digits and -_.~ as an uppercase %XX escape. Decoding returns raw bytes,
 * turns + into a space and leaves malformed escapes as they stand.
 */
#include "platform/values/URLCoding.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

TEST(URLCoding, EncodesEveryByteButTheUnreservedOnes)
{
    const struct {
        QString text;
        QString encoded;
    } cases[] = {
        {"", ""},
        {"abcXYZ019-_.~", "abcXYZ019-_.~"},
        {"x y", "x%20y"},
        {"a+b%c&d=e/f?g", "a%2Bb%25c%26d%3De%2Ff%3Fg"},
        {"<root>\n", "%3Croot%3E%0A"},
        {QString::fromUtf8("é€"), "%C3%A9%E2%82%AC"},
    };
    for (const auto& c : cases) {
        // Encoding writes a space as %20 and never as +, while decoding still accepts + as a
        // space.
        EXPECT_EQ(EncodingToURLMBS(c.text), c.encoded);
        EXPECT_EQ(QString::fromUtf8(DecodingFromURLMBS(c.encoded)), c.text);
    }
}

TEST(URLCoding, EveryByteRoundTrips)
{
    QByteArray all;
    // Every byte value from 0 to 255, including zero and bytes that are not valid UTF-8, must
    // survive an encode followed by a decode.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(DecodingFromURLMBS(EncodingToURLMBS(all)), all);
}

TEST(URLCoding, DecodingToleratesMalformedEscapes)
{
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"a+b", "a b"},   {"100%", "100%"},
        {"%4", "%4"},     {"%zz", "%zz"},
        {"%4a%4A", "JJ"}, {"%00x", QByteArray("\0x", 2)},
        {"%E9", "\xE9"},  {QString::fromUtf8("ü%20"), "\xC3\xBC "},
    };
    // Hex digits match in either case, %00 yields a real zero byte, and non-ASCII characters in
    // the input contribute their UTF-8 bytes.
    for (const auto& c : cases) EXPECT_EQ(DecodingFromURLMBS(c.text), c.bytes) << c.text.toStdString();
}
