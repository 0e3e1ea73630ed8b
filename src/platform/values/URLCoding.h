#pragma once
// Percent-encoding of bytes for URLs, form bodies and XML text. ASCII letters,
// digits and "-", "_", ".", "~" stay as they are; every other byte (a blank,
// "%", "+", control characters, bytes from 0x80 up) becomes "%" and two
// upper-case hexadecimal digits. Decoding restores every byte exactly.
#include <QByteArray>
#include <QString>

QString EncodingToURLMBS(const QByteArray& bytes);
// The text's UTF-8 bytes, encoded.
QString EncodingToURLMBS(const QString& text);

// "%" and two hexadecimal digits (either case) become that byte, "+" becomes a
// blank (as form bodies write it); a "%" without two hexadecimal digits after
// it stays as it stands. The result is bytes without an encoding.
QByteArray DecodingFromURLMBS(const QString& text);
