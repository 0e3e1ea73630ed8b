/*
 * Provides the Qt implementation of DesktopHost and the switch between it and a host a test
 * installs. gHost starts with a function-local QtDesktopHost and answers whatever SetHost put in
 * its place; callers reach it through Host(). Both file dialog calls share Run, which maps a
 * FileDialogRequest onto a QFileDialog, runs it modally and records the chosen folder.
 * DesktopHost's own defaults supply a single-answer multiple dialog and a silent beep for hosts
 * that do not override them.
 */
#include "platform/runtime/Host.h"
#include "platform/gui/detail/ModalOwner.h"
#include "platform/gui/WindowButtonHints.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/DialogStartFolder.h"
#include "platform/runtime/ReplaceableService.h"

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
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        box.setStandardButtons(QMessageBox::Ok);
        // Named as the program's boxes are, under both of the window system's names.
        box.setWindowTitle(QCoreApplication::applicationName());
        BelongToModalOwner(box);
        // winId creates the native window now, so the button hints below have a window to reach
        // before exec shows it.
        box.winId();
        // A movable modal box of fixed size with its OK button; no other title-bar button.
        TellWindowManagerButtons(box, {true, false, false, false});
        box.exec();
    }

    std::optional<QString> RunFileDialog(const FileDialogRequest& request) override
    {
        const std::optional<QStringList> chosen = Run(request);
        // A dialog that answered no files counts as cancelled; of several files, the first is
        // answered.
        if (!chosen || chosen->isEmpty()) return std::nullopt;
        return chosen->constFirst();
    }

    std::optional<QStringList> RunMultipleFileDialog(const FileDialogRequest& request) override { return Run(request); }

    void Beep() override
    {
        // QApplication::beep needs a widget application, so under a plain QGuiApplication or
        // QCoreApplication nothing sounds.
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
    }

    bool ShowURL(const QString& url) override { return QDesktopServices::openUrl(QUrl(url)); }

    QString ClipboardText() override { return QGuiApplication::clipboard()->text(); }

    void SetClipboardText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }

    [[noreturn]] void ExitProcess(int code) override { RuntimeEndProcess(code); }

private:
    // ".qre;.txt" -> "(*.qre *.txt)"
    static QStringList QtFilters(const FileDialogRequest& request)
    {
        // Explicit Filters win. With neither set, the empty Filters is answered and the dialog
        // gets no filter.
        if (!request.Filters.isEmpty() || request.Filter.isEmpty()) return request.Filters;
        QStringList patterns;
        for (const QString& extension : request.Filter.split(u';')) patterns << u'*' + extension;
        return {QStringLiteral("(%1)").arg(patterns.join(u' '))};
    }

    static std::optional<QStringList> Run(const FileDialogRequest& request)
    {
        QFileDialog dialog(nullptr, request.Title, DialogStartFolder(request));
        // Native dialogs by default; only the save case with a default suffix turns them off
        // below.
        dialog.setOption(QFileDialog::DontUseNativeDialog, false);
        const QStringList filters = QtFilters(request);
        if (!filters.isEmpty()) dialog.setNameFilters(filters);
        if (!request.ActionButtonCaption.isEmpty())
            dialog.setLabelText(QFileDialog::Accept, request.ActionButtonCaption);
        if (!request.CancelButtonCaption.isEmpty())
            dialog.setLabelText(QFileDialog::Reject, request.CancelButtonCaption);
        switch (request.kind) {
        case FileDialogRequest::Kind::OpenFile:
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(request.MultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
            break;
        case FileDialogRequest::Kind::SaveFile:
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            // The suggested name is set only for saving.
            dialog.selectFile(request.SuggestedFileName);
            if (!request.DefaultSuffix.isEmpty()) {
                dialog.setDefaultSuffix(request.DefaultSuffix);
                // The system's dialogs ask about replacing the name as typed,
                // and Qt adds the extension only after them; its own dialog
                // adds it first, so the question is about the file replaced.
                dialog.setOption(QFileDialog::DontUseNativeDialog, true);
            }
            break;
        case FileDialogRequest::Kind::SelectFolder:
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly, true);
            break;
        }
        if (!request.PromptText.isEmpty())
            dialog.setWindowTitle(request.Title.isEmpty() ? request.PromptText : request.Title);
        BelongToModalOwner(dialog);
        // Cancelling, or accepting with nothing selected, answers none and leaves the remembered
        // folder unchanged.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        RememberDialogFolder(request, dialog.selectedFiles());
        return dialog.selectedFiles();
    }
};

ReplaceableService<DesktopHost> gHost([]() -> DesktopHost& {
    // Made the first time this function runs, and kept for the rest of the process.
    static QtDesktopHost desktop;
    return desktop;
});

} // namespace

// The default for hosts without a multiple dialog: the one answer of RunFileDialog, wrapped as a
// list of one.
std::optional<QStringList> DesktopHost::RunMultipleFileDialog(const FileDialogRequest& request)
{
    const std::optional<QString> chosen = RunFileDialog(request);
    if (!chosen) return std::nullopt;
    return QStringList{*chosen};
}

// Silent unless a host overrides it.
void DesktopHost::Beep() {}

DesktopHost& Host() { return gHost.Current(); }

DesktopHost* SetHost(DesktopHost* host) { return gHost.Replace(host); }
