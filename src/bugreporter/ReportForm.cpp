/*
 * Builds the dictionary posted as a bug report from the player's fields, the running version and
 * the system version, setting the keys in the order the header lists. The preference store is
 * attached only when it can be read.
 */
#include "bugreporter/ReportForm.h"

#include "app/App.h"
#include "core/GlobalMethods.h"
#include "platform/values/LineEndings.h"
#include "storage/CorePreferences.h"

#include <QStringList>

namespace BugReporter {

// The Base64 string is cut into chunks of lineLength characters, and the last chunk may be
// shorter. For example, 100 bytes give 136 characters, which become a line of 76 and a line of 60.
// Empty data gives an empty string. lineLength must be above zero, or the loop never advances.
QString EncodeBase64Lines(const QByteArray& data, int lineLength)
{
    const QString encoded = QString::fromLatin1(data.toBase64());
    QStringList lines;
    for (qsizetype at = 0; at < encoded.size(); at += lineLength) lines << encoded.mid(at, lineLength);
    return lines.join(EndOfLine());
}

DictionaryPtr BuildReportForm(const ReportFormFields& fields)
{
    auto form = std::make_shared<Dictionary>();
    form->SetValue(QStringLiteral("reporttype"), QStringLiteral("bugreport"));
    form->SetValue(QStringLiteral("appname"), QStringLiteral("Quillmere II"));
    form->SetValue(QStringLiteral("appversion"), ::App()->ShortVersion());
    form->SetValue(QStringLiteral("sysversion"), GlobalMethods::GetSystemVersion(false));
    form->SetValue(QStringLiteral("systemprofile"), fields.SystemProfile);
    form->SetValue(QStringLiteral("name"), fields.Name);
    form->SetValue(QStringLiteral("email"), fields.EMail);
    form->SetValue(QStringLiteral("subject"), fields.Subject);
    // An empty message is replaced by a fixed sentence, so the field is never empty.
    form->SetValue(QStringLiteral("message"), fields.Message.isEmpty()
                                                  ? QStringLiteral("No information from the user provided.")
                                                  : fields.Message);
    form->SetValue(QStringLiteral("crashlog"), fields.CrashLog);
    // A ReporterStyle of 0 gives "y"; any other value gives "n".
    form->SetValue(QStringLiteral("contact_us_style"),
                   fields.ReporterStyle == 0 ? QStringLiteral("y") : QStringLiteral("n"));
    // filedata and filename are added only when a store dictionary comes back; otherwise the form
    // ends at contact_us_style.
    if (DictionaryPtr store = CorePreferences::GetPrefsDictionaryValue(QString())) {
        form->SetValue(QStringLiteral("filedata"),
                       EncodeBase64Lines(CorePreferences::NvDictToNativeStr(store).toUtf8(), 76));
        form->SetValue(QStringLiteral("filename"), QStringLiteral("com.halverstone.QuillmereII.xml"));
    }
    return form;
}

} // namespace BugReporter
