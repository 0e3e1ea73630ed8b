#pragma once
// The report panel's world: the maker's site of the shared fixture and a
// system profile made of fixed facts.
#include "bugreporter/BugReporterWindows.h"
#include "bugreporter/SystemProfile.h"
#include "bugreporter/ThreadSystemReport.h"
#include "bugreporter/ccBugReporter.h"
#include "platform/gui/PagePanel.h"
#include "platform/gui/PushButton.h"
#include "platform/runtime/Timer.h"
#include "storage/CorePreferences.h"
#include "support/FakeProfileInput.h"
#include "support/MakerSiteFixture.h"
#include "ui/controls/forms/CheckboxTPX.h"
#include "ui/controls/forms/TextAreaUndo.h"
#include "ui/controls/forms/TextFieldUndo.h"

#include <QUrl>

class ReportTest : public MakerSiteFixture {
protected:
    void SetUp() override
    {
        MakerSiteFixture::SetUp();
        BugReporter::SystemProfileTool() = BugReporter::ProfileTool{
            QStringLiteral("/bin/echo"), {QStringLiteral("tool says hi")}, 30000};
    }
    void TearDown() override
    {
        BugReporter::SystemProfileTool() = BugReporter::ProfileTool();
        MakerSiteFixture::TearDown();
    }

    template <class W>
    std::shared_ptr<W> Open(qint64 style, const QString& crashLog = QString())
    {
        auto window = Window::New<W>();
        window->myBugReporter()->TheCrashLog = crashLog;
        window->myBugReporter()->ReporterStyle = style;
        window->myBugReporter()->ConfigureControls();
        return window;
    }

    // A profile made of fixed facts, so a test never waits on the machine.
    FakeProfileInput profile;
};

// The form of a request body, decoded as a web server decodes it.
inline QList<QPair<QString, QString>> DecodeForm(const QByteArray& body)
{
    QList<QPair<QString, QString>> form;
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype at = pair.indexOf('=');
        QByteArray value = pair.mid(at + 1);
        value.replace('+', ' ');
        form.append({QString::fromUtf8(pair.left(at)), QUrl::fromPercentEncoding(value)});
    }
    return form;
}
