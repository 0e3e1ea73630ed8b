/*
 * Reads and writes whole text files that may start with a byte-order mark. A save creates its
 * temporary file through CreateTempFileForSave, writes the mark and the bytes through
 * WriteTextTPX, and hands the still-open stream to ApplyTempFile. A read opens the file and passes
 * the stream to the stream overload, which takes the encoding from the mark, reads the rest and
 * can then normalise line endings and repair the text to UTF-8.
 */
#include "storage/TextFiles.h"

#include "core/UniversalExtension.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Host.h"
#include "platform/values/LineEndings.h"
#include "storage/TempFiles.h"

#include <cerrno>

namespace FolderItemExtension {

namespace {

// The bytes written before a text of this encoding; UTF-8 has an empty entry, so it gets no mark.
struct Mark {
    TextEncoding encoding;
    QByteArray bytes;
};

// The marks written, in the order the encodings are compared.
QList<Mark> WrittenMarks()
{
    // The generic UTF-16 entry writes the same bytes as UTF-16LE.
    return {
        {TextEncoding::UTF8(), QByteArray()},
        {TextEncoding::UTF16BE(), QByteArray("\xFE\xFF", 2)},
        {TextEncoding::UTF16LE(), QByteArray("\xFF\xFE", 2)},
        {TextEncoding::UTF32BE(), QByteArray("\x00\x00\xFE\xFF", 4)},
        {TextEncoding::UTF32LE(), QByteArray("\xFF\xFE\x00\x00", 4)},
        {TextEncoding::UTF16(), QByteArray("\xFF\xFE", 2)},
    };
}

// Unlike fail in ReadContentsSmartTPX, showing the message replaces the debug log line instead of
// adding to it.
void Report(const QString& text, bool showErrors)
{
    if (showErrors)
        Host().ShowPlainMessage(text);
    else
        System::DebugLog(text);
}

// Any encoding not listed here, UTF-8 included, has its line endings rewritten byte by byte.
bool IsWide(const TextEncoding& encoding)
{
    return encoding == TextEncoding::UTF16() || encoding == TextEncoding::UTF16LE()
           || encoding == TextEncoding::UTF16BE() || encoding == TextEncoding::UTF32LE()
           || encoding == TextEncoding::UTF32BE();
}

// Every CR LF, CR and LF becomes the platform's line ending. Wide encodings
// are converted character-wise; the others are ASCII-compatible, so their
// bytes are.
EncodedText WithPlatformLineEndings(const EncodedText& text)
{
    // The character-wise path is taken only when the bytes are valid in the encoding; invalid
    // bytes and texts with no encoding go through the byte loop below.
    if (text.Encoding && IsWide(*text.Encoding) && text.Encoding->IsValid(text.Bytes))
        return {text.Encoding->Encode(ReplaceLineEndings(text.Encoding->Decode(text.Bytes), EndOfLine())),
                text.Encoding};
    const QByteArray ending = EndOfLine().toLatin1();
    QByteArray out;
    out.reserve(text.Bytes.size());
    for (qsizetype i = 0; i < text.Bytes.size(); ++i) {
        const char c = text.Bytes.at(i);
        if (c == '\r') {
            // A CR directly followed by LF counts as one ending, so "a\r\nb\rc\n" becomes a, b and
            // c, each followed by one platform ending.
            if (i + 1 < text.Bytes.size() && text.Bytes.at(i + 1) == '\n') ++i;
            out += ending;
        } else if (c == '\n') {
            out += ending;
        } else {
            out += c;
        }
    }
    return {out, text.Encoding};
}

} // namespace

// Entries are matched by internet name, and the first match ends the loop; an encoding with no
// entry gets no bytes written.
void WriteEncodingBitsTPX(BinaryStream& stream, const EncodedText& text)
{
    if (!text.Encoding) return;
    for (const Mark& mark : WrittenMarks()) {
        if (mark.encoding.InternetName() != text.Encoding->InternetName()) continue;
        for (const char byte : mark.bytes) stream.WriteUInt8(quint8(byte));
        return;
    }
}

std::optional<TextEncoding> ReadEncodingBitsTPX(BinaryStream& stream)
{
    // The stream is rewound both before and after the peek, so the mark is found whatever position
    // the caller left it at; a file shorter than four bytes gives a shorter head.
    stream.SetBytePosition(0);
    const QByteArray head = stream.Read(4);
    stream.SetBytePosition(0);
    // The marks in hex: two of them hold NUL bytes.
    auto startsWith = [&](const char* hex) { return head.startsWith(QByteArray::fromHex(hex)); };
    // The size check keeps a one-byte file from being indexed past its end.
    auto byteIs = [&](qsizetype index, char value) { return head.size() > index && head.at(index) == value; };

    // UTF-32LE is tested before UTF-16LE because its mark begins with the UTF-16LE mark. The NUL
    // guesses come last and skip no bytes: a head of 00 41 gives UTF-16BE with the text starting
    // at 0.
    const struct {
        bool holds;
        TextEncoding encoding;
        qint64 textStart;
    } tests[] = {
        {startsWith("FFFE0000"), TextEncoding::UTF32LE(), 4}, {startsWith("0000FEFF"), TextEncoding::UTF32BE(), 4},
        {startsWith("FFFE"), TextEncoding::UTF16LE(), 2},     {startsWith("FEFF"), TextEncoding::UTF16BE(), 2},
        {startsWith("EFBBBF"), TextEncoding::UTF8(), 3},      {byteIs(0, '\0'), TextEncoding::UTF16BE(), 0},
        {byteIs(1, '\0'), TextEncoding::UTF16LE(), 0},
    };
    for (const auto& test : tests) {
        if (!test.holds) continue;
        // The position is left just past the mark, so ReadRemainderTPX leaves the mark out of the
        // text.
        stream.SetBytePosition(test.textStart);
        return test.encoding;
    }
    // No mark: the text starts at the first byte, high bytes included (a
    // UTF-8 text without a mark may well begin with an accented letter).
    return std::nullopt;
}

EncodedText ReadRemainderTPX(BinaryStream& stream, const std::optional<TextEncoding>& encoding)
{
    // Reads Length minus BytePosition bytes; at the end of the stream that is zero.
    return {stream.Read(stream.Length() - stream.BytePosition()), encoding};
}

bool ReadContentsSmartTPX(const FolderItemPtr& file, EncodedText& text, const std::optional<TextEncoding>& encoding,
                          bool showErrors, bool normaliseLineEndings, bool ensureUTF8)
{
    // A failure therefore leaves text empty.
    text = EncodedText{};
    auto fail = [&](const QString& reason) {
        const QString message = QStringLiteral("The chosen file cannot be read.") + EndOfLine() + EndOfLine() + reason;
        System::DebugLog(message);
        if (showErrors) Host().ShowPlainMessage(message);
        return false;
    };
    if (!file || !file->Exists() || !file->IsReadable())
        return fail(QStringLiteral("ReadContentsSmartTPX() failed as the file was not found or readable."));

    BinaryStreamPtr stream;
    try {
        stream = BinaryStream::Open(file);
        text = ReadContentsSmartTPX(*stream, encoding, normaliseLineEndings, ensureUTF8);
        stream->Close();
    } catch (const IOException&) {
        // On a read failure, text is cleared and the stream is released only if the stream is
        // still open.
        if (stream && stream->IsOpen()) {
            text = EncodedText{};
            stream.reset();
        }
        return fail(QStringLiteral("Please ensure you have adequate permissions to access this file."));
    }
    return true;
}

EncodedText ReadContentsSmartTPX(BinaryStream& stream, const std::optional<TextEncoding>& encoding,
                                 bool normaliseLineEndings, bool ensureUTF8, std::optional<qint64> maxBytes)
{
    const std::optional<TextEncoding> marked = ReadEncodingBitsTPX(stream);
    EncodedText text;
    if (maxBytes) {
        // maxBytes counts from the start of the file, mark included: with a limit of 100 and a
        // two-byte mark, at most 98 text bytes are allowed.
        std::optional<QByteArray> rest = stream.ReadWithin(*maxBytes - stream.BytePosition());
        if (!rest) IOErrors::ThrowErrno(EFBIG);
        text = EncodedText{*rest, marked};
    } else {
        text = ReadRemainderTPX(stream, marked);
    }
    // A given encoding replaces the marked one without changing the bytes.
    if (encoding) text.Encoding = encoding;
    // Line endings are normalised before the UTF-8 repair, so the repair sees the platform
    // endings.
    if (normaliseLineEndings) text = WithPlatformLineEndings(text);
    if (ensureUTF8) text = EncodedText{UniversalExtension::EnsureUTF8EncodingTPX(text).toUtf8(), TextEncoding::UTF8()};
    return text;
}

bool ReadContentsSmartTPX(const FolderItemPtr& file, QString& text, const std::optional<TextEncoding>& encoding,
                          bool showErrors, bool normaliseLineEndings)
{
    EncodedText read;
    // ensureUTF8 is forced on so that fromUtf8 gets UTF-8 bytes; on failure the bytes are empty,
    // so text becomes empty.
    const bool done = ReadContentsSmartTPX(file, read, encoding, showErrors, normaliseLineEndings, true);
    text = QString::fromUtf8(read.Bytes);
    return done;
}

void WriteTextTPX(BinaryStream& stream, const EncodedText& text)
{
    WriteEncodingBitsTPX(stream, text);
    stream.Write(text.Bytes);
}

QString WriteFailureTextTPX(const IOException& error)
{
    return QStringLiteral("There was en error writing to the destination file.") + EndOfLine() + EndOfLine()
           + QStringLiteral("Error Number: ") + QString::number(error.ErrorNumber) + EndOfLine()
           + QStringLiteral("Error Message: ") + error.Message;
}

bool SaveInfoToFileTPX(const FolderItemPtr& file, const EncodedText& text, bool showErrors)
{
    CreatedTempFile temp;
    try {
        temp = CreateTempFileForSave(file);
        // A null File means no usable folder; this case is shown only with showErrors and is never
        // logged.
        if (!temp.File) {
            if (showErrors)
                Host().ShowPlainMessage(
                    QStringLiteral("Failed to save out file content as the temporary folder could not be found.")
                    + EndOfLine() + EndOfLine() + QStringLiteral("Please report this error to us."));
            return false;
        }
        // Left open: the save reads the content back through it.
        WriteTextTPX(*temp.Stream, text);
    } catch (const IOException& e) {
        if (temp.Stream) {
            try {
                // Removes the half-written temporary file through its own stream before the write
                // failure is reported.
                temp.Stream->RemoveOwnName();
            } catch (const IOException&) {
                System::DebugLog(QStringLiteral("Failed to remove existing folder item: ") + temp.File->NativePath());
            }
        }
        Report(WriteFailureTextTPX(e), showErrors);
        return false;
    }
    // ApplyTempFile takes a silent flag, hence the negation; it also removes the temporary file
    // when the save fails.
    return ApplyTempFile(std::move(temp), file, !showErrors);
}

bool SaveInfoToFileTPX(const FolderItemPtr& file, const QString& text, bool showErrors)
{
    // Because the UTF-8 entry in WrittenMarks is empty, no mark is written.
    return SaveInfoToFileTPX(file, EncodedText{text.toUtf8(), TextEncoding::UTF8()}, showErrors);
}

} // namespace FolderItemExtension
