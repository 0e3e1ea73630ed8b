#pragma once
// The framework's HTML viewer: shows an HTML page loaded from a local file.
// It runs no scripts and loads nothing from the network: a page's pictures
// and style sheets come only from the viewer's resource folder, as regular
// files of a bounded size. A page over the layout budget (PageBudget) is
// refused, so no page holds the interface. A click on a link opens an
// http or https address in the user's browser (through Host's ShowURL) and
// any other link nowhere; the viewer never opens a window of its own.
// Pages are read as UTF-8 unless they carry a byte-order mark or name
// another character set.
#include "platform/gui/Control.h"
#include "platform/runtime/Exceptions.h"

#include <functional>

class QTextBrowser;

// The exception the viewer raises when its engine rejects a load; ErrorNumber
// carries the engine's code.
class OLEException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    QString ClassName() const override { return QStringLiteral("OLEException"); }
    std::shared_ptr<RuntimeException> Clone() const override { return std::make_shared<OLEException>(*this); }
    [[noreturn]] void Rethrow() const override { throw *this; }
};

class HTMLViewer : public Control {
public:
    // The engine's codes of a rejected load.
    static constexpr qint64 kCodeFileNotFound = -2147024894; // 0x80070002
    static constexpr qint64 kCodeAccessDenied = -2147024891; // 0x80070005
    static constexpr qint64 kCodePageTooLarge = -2147024882; // 0x8007000E
    // The largest picture or style sheet a page may use.
    static constexpr qint64 kMaxResourceBytes = 4 * 1024 * 1024;

    explicit HTMLViewer(Window* owner);
    ~HTMLViewer() override;

    // Whether the viewer can show pages here: always.
    bool IsAvailable() const { return true; }

    // Shows the page of a file URL. OLEException for any other kind of
    // address, for a file that cannot be read and for a page over the
    // budget; the page shown before stays.
    virtual void LoadURL(const QString& url);

    // Why the viewer would refuse the page ("" when it would show it).
    static QString PageRefusal(const QString& html);

    // The only folder whose files (regular files, there after links are
    // followed) a page may use as pictures and style sheets; "" for none, as
    // at first. Addresses of the network, data: and qrc: give nothing.
    void SetResourceFolder(const QString& path);
    QString ResourceFolder() const;

    // The page's Edit commands: copies the selected text to the clipboard,
    // selects the whole page. The page itself cannot be edited.
    void Copy();
    void SelectAll();
    QString SelectedText() const;

    // What the page shows, as plain text, and its title.
    QString PlainText() const;
    QString Title() const;

    // Raised after a page was loaded, with its address.
    std::function<void(const QString& url)> DocumentComplete;

    QTextBrowser* NativeBrowser() const;
};
