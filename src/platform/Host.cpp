/*
 * Supplies the Qt-backed desktop host that Host() falls back on, and a slot where another host can
 * be installed; SetHost returns the one it replaces so the caller can put it back.
 */
#include "platform/Host.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QUrl>

#include <cstdio>
#include <unistd.h>

namespace {

class QtDesktopHost final : public DesktopHost {
public:
    void ShowPlainMessage(const QString& text) override
    {
        QMessageBox box;
        // Plain text, so the message is shown exactly, never read as markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
    }

    std::optional<QString> RunFileDialog(const FileDialogRequest& request) override
    {
        QFileDialog dialog(nullptr, request.Title, request.InitialFolder);
        dialog.setOption(QFileDialog::DontUseNativeDialog, false);
        if (!request.Filters.isEmpty()) dialog.setNameFilters(request.Filters);
        if (!request.ActionButtonCaption.isEmpty())
            dialog.setLabelText(QFileDialog::Accept, request.ActionButtonCaption);
        if (!request.CancelButtonCaption.isEmpty())
            dialog.setLabelText(QFileDialog::Reject, request.CancelButtonCaption);
        switch (request.kind) {
        case FileDialogRequest::Kind::OpenFile:
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
            break;
        case FileDialogRequest::Kind::SaveFile:
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.selectFile(request.SuggestedFileName);
            break;
        case FileDialogRequest::Kind::SelectFolder:
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly, true);
            break;
        }
        // The prompt only titles the window when no title was given.
        if (!request.PromptText.isEmpty()) dialog.setWindowTitle(request.Title.isEmpty() ? request.PromptText : request.Title);
        // Cancelling or selecting nothing answers nullopt; otherwise the first selected path.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }

    // Answers whether the system could open the URL.
    bool ShowURL(const QString& url) override { return QDesktopServices::openUrl(QUrl(url)); }

    QString ClipboardText() override { return QGuiApplication::clipboard()->text(); }

    void SetClipboardText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }

    [[noreturn]] void ExitProcess(int code) override
    {
        // _exit skips atexit handlers and stdio's own flushing, so every open C stream is flushed
        // first; static destructors do not run.
        std::fflush(nullptr);
        ::_exit(code);
    }
};

DesktopHost*& Installed()
{
    // A function-local static, so the slot is ready whenever first used, regardless of static
    // initialisation order.
    static DesktopHost* host = nullptr;
    return host;
}

} // namespace

DesktopHost& Host()
{
    static QtDesktopHost desktop;
    DesktopHost* host = Installed();
    // An installed host takes priority; setting null brings back the Qt one.
    return host ? *host : desktop;
}

DesktopHost* SetHost(DesktopHost* host)
{
    DesktopHost* previous = Installed();
    Installed() = host;
    return previous;
}
