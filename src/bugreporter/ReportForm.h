#pragma once
// The bug-report form posted to the maker's server, in its fixed order:
// reporttype, appname, appversion, sysversion, systemprofile, name, email,
// subject, message, crashlog, contact_us_style, and, when the preference
// store can be read, filedata (the store as typed XML in Base64 lines of 76)
// with filename.
#include "platform/values/Dictionary.h"

#include <QString>

struct ReportFormFields {
    qint64 ReporterStyle = 0;
    QString SystemProfile;
    QString Name, EMail, Subject, Message;
    QString CrashLog;
};

namespace BugReporter {

DictionaryPtr BuildReportForm(const ReportFormFields& fields);

// Base64 in lines of the given length, joined by the platform's line end.
QString EncodeBase64Lines(const QByteArray& data, int lineLength);

} // namespace BugReporter
