/*
 * Writes typed values as XML elements, reads integer and colour texts back, and saves a document
 * through an exclusively created temporary file that ApplyTempFile then puts in place of the
 * target. All three setters share AppendTextElement, which checks the parent and appends one
 * element holding one text node.
 */
#include "core/XMLExtension.h"

#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Host.h"
#include "platform/values/LineEndings.h"
#include "platform/values/NumberFormat.h"
#include "platform/values/URLCoding.h"
#include "storage/TempFiles.h"

#include <cmath>
#include <limits>

namespace XMLExtension {

namespace {

void AppendTextElement(const XmlNodePtr& parent, const QString& name, const QString& text)
{
    if (!parent) throw NilObjectException(QStringLiteral("The XML parent node is missing"));
    parent->AppendElement(name)->AppendText(text);
}

} // namespace

void SetString(const XmlNodePtr& parent, const QString& name, const QString& value, bool urlEncode)
{
    // With urlEncode the text is percent-encoded first; GetURLDecodedString reverses this.
    AppendTextElement(parent, name, urlEncode ? EncodingToURLMBS(value) : value);
}

void SetInteger(const XmlNodePtr& parent, const QString& name, qint64 value)
{
    AppendTextElement(parent, name, QString::number(value));
}

void SetBoolean(const XmlNodePtr& parent, const QString& name, bool value)
{
    // GlobalMethods::CBool reads these back: "False" matches its "false" in any letter case.
    AppendTextElement(parent, name, value ? QStringLiteral("True") : QStringLiteral("False"));
}

qint64 IntegerFromText(const QString& text)
{
    const double value = Val(text);
    // NaN has no integer value, so it gives 0; infinities fall into the clamps below.
    if (std::isnan(value)) return 0;
    const double truncated = std::trunc(value);
    // Compared as doubles before converting, because casting a double at or beyond 2^63 to qint64
    // is undefined. 9223372036854775807.0 rounds to 2^63, so 1e19, for example, gives the qint64
    // maximum.
    if (truncated >= 9223372036854775807.0) return std::numeric_limits<qint64>::max();
    if (truncated <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
    return qint64(truncated);
}

QString ColorText(const QColor& color)
{
    // Padded to 8 upper-case hex digits: a value of 0xFF0000 becomes "&h00FF0000".
    return QStringLiteral("&h") + QString::number(FrameworkColorValue(color), 16).rightJustified(8, u'0').toUpper();
}

QColor ColorFromText(const QString& text)
{
    bool ok = false;
    // Needs the "&h" prefix in any letter case and at least one more character, or ok stays false.
    // Digits that toUInt cannot read, or a value above 0xFFFFFFFF, also leave ok false and so
    // throw.
    const uint value = text.startsWith(QStringLiteral("&h"), Qt::CaseInsensitive) && text.size() > 2
                           ? text.mid(2).toUInt(&ok, 16)
                           : 0;
    if (!ok) throw InvalidArgumentException(QStringLiteral("Not a colour: ") + text);
    return ColorFromFrameworkValue(value);
}

bool ApplyXMLFile(const XmlDocumentPtr& doc, const FolderItemPtr& file, bool silent, const QString&, const QString&)
{
    if (!file) return false;
    auto report = [&](const QString& failure) {
        const QString text = u'"' + file->DisplayName() + u'"' + failure + EndOfLine() + EndOfLine()
                             + QStringLiteral("Please inform us of this error.");
        if (silent)
            System::DebugLog(text);
        else
            Host().ShowPlainMessage(text);
        return false;
    };
    if (!doc) return report(QStringLiteral(" to be saved as the source XML was null."));

    // Created exclusively and written through the handle that created it.
    FolderItemExtension::CreatedTempFile temp;
    // A failure to create the temporary file ends in the same report as a missing file or stream
    // below.
    try {
        temp = FolderItemExtension::CreateTempFileForSave(file);
    } catch (const IOException&) {
    }
    if (!temp.File || !temp.Stream)
        return report(QStringLiteral(" to be saved as a temporary file could not be specified."));

    QString failure;
    try {
        // Left open: the save reads the content back through it.
        temp.Stream->Write(doc->ToBytes());
    } catch (const IOException& e) {
        // A full disk or a refused write is no fault of the document.
        failure = QStringLiteral(" to be saved due to an I/O error: ") + e.Message + u'.';
    } catch (const RuntimeException&) {
        failure = QStringLiteral(" to be saved due to an XML error.");
    }
    if (!failure.isEmpty()) {
        // A half-written temporary file is of no use to anyone.
        try {
            // Best effort only: if the removal fails, the write failure is still the one reported.
            temp.Stream->RemoveOwnName();
        } catch (const IOException&) {
        }
        return report(failure);
    }
    // temp is moved in, so it must not be used afterwards; replacing file, and handling silent, is
    // left to ApplyTempFile.
    return FolderItemExtension::ApplyTempFile(std::move(temp), file, silent);
}

} // namespace XMLExtension
