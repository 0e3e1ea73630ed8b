#pragma once
// Whole text files whose first bytes may carry a Unicode byte-order mark:
// written through a temporary file with the mark of the text's encoding,
// read with the mark deciding the encoding.
#include "platform/files/BinaryStream.h"
#include "platform/files/FolderItem.h"
#include "platform/values/TextEncoding.h"

#include <optional>

namespace FolderItemExtension {

// Replaces file by one holding the mark of the text's encoding (UTF-16 and
// UTF-32 forms; none for UTF-8, other encodings and no encoding) and then
// the text's bytes unchanged. True on success; failures are shown in the
// plain message box when showErrors, else logged.
bool SaveInfoToFileTPX(const FolderItemPtr& file, const EncodedText& text, bool showErrors);
// A text of the program, written as UTF-8 without a mark.
bool SaveInfoToFileTPX(const FolderItemPtr& file, const QString& text, bool showErrors);

// Writes the mark of the text's encoding at the stream's position.
void WriteEncodingBitsTPX(BinaryStream& stream, const EncodedText& text);
// Writes the mark and then the text's bytes, as SaveInfoToFileTPX does, at
// the stream's position. IOException on failure.
void WriteTextTPX(BinaryStream& stream, const EncodedText& text);
// What the player is told where writing a text failed.
QString WriteFailureTextTPX(const IOException& error);

// The encoding that a mark at the start of the stream gives (UTF-32 marks
// are tested before UTF-16 ones), or a guess of UTF-16 from a NUL in the
// first two bytes; none otherwise. The stream is left on the first byte of
// the text, after the mark.
std::optional<TextEncoding> ReadEncodingBitsTPX(BinaryStream& stream);

// Every byte from the stream's position to its end, with the encoding.
EncodedText ReadRemainderTPX(BinaryStream& stream, const std::optional<TextEncoding>& encoding);

// Reads the whole file into text. A given encoding wins over a mark (the
// mark then only decides where the text starts). With normaliseLineEndings
// every line ending becomes the platform's; with ensureUTF8 the text is made
// UTF-8. False after a failure, which goes to the debug log and, with
// showErrors, to the plain message box.
bool ReadContentsSmartTPX(const FolderItemPtr& file, EncodedText& text, const std::optional<TextEncoding>& encoding,
                          bool showErrors, bool normaliseLineEndings, bool ensureUTF8);
// The same from a stream the caller opened (and checked) itself, read from
// its start; IOException when reading fails, and when the file holds more
// than maxBytes (EFBIG), which is found without reading past that.
EncodedText ReadContentsSmartTPX(BinaryStream& stream, const std::optional<TextEncoding>& encoding,
                                 bool normaliseLineEndings, bool ensureUTF8,
                                 std::optional<qint64> maxBytes = std::nullopt);
// The same, the result made a text of the program (always through the UTF-8 repair).
bool ReadContentsSmartTPX(const FolderItemPtr& file, QString& text, const std::optional<TextEncoding>& encoding,
                          bool showErrors, bool normaliseLineEndings);

} // namespace FolderItemExtension
