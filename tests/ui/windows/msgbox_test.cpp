// The message box: how a text is split and laid out, the host windows, and
// the application-modal box as the user meets it.
#include "platform/gui/Label.h"
#include "platform/gui/detail/NativeWidget.h"
#include "platform/gui/PushButton.h"
#include "ui/graphics/ApplicationIconCanvas.h"
#include "ui/windows/ControlExtensions.h"
#include "ui/windows/MsgBox.h"
#include "ui/windows/MsgBoxHosts.h"
#include "ui/windows/ccMsgBox.h"
#include "windows_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

namespace {

// Fixed heights: 17 a line in bold, 14 a line otherwise; the text "TALL" needs 100.
qint64 FixedMeasure(const QString& text, qint64, const QString&, qint64, bool bold)
{
    // Replaces the real text measurement so the layout numbers below are exact: bold
    // "Header\nsecond line" counts two lines, 34; an empty description still counts one line, 14.
    if (text == "TALL") return 100;
    return (bold ? 17 : 14) * (text.count('\n') + 1);
}

class MsgBox : public WindowsTest {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        // The setter returns the measure it replaces, which TearDown puts back so other suites
        // measure real text.
        previousMeasure = ExtensionRectControl::SetTextHeightMeasure(FixedMeasure);
    }
    void TearDown() override
    {
        ExtensionRectControl::SetTextHeightMeasure(previousMeasure);
        WindowsTest::TearDown();
    }
    ExtensionRectControl::TextHeightMeasure previousMeasure;
};

// The open message-box host, or none.
std::shared_ptr<MsgBoxHostTPX> OpenHost()
{
    // Returns the first application window that is a message-box host; tests expect none once a
    // box has closed.
    for (int i = 0; i < App()->WindowCount(); ++i)
        if (auto host = std::dynamic_pointer_cast<MsgBoxHostTPX>(App()->Window(i))) return host;
    return nullptr;
}

void Press(QWidget* target, int key, const QString& text)
{
    // sendEvent delivers synchronously, so the key has been handled when Press returns.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

} // namespace

TEST_F(MsgBox, TheTextIsSplitAtItsFirstBlankLineAndTheBoxSizedToIt)
{
    // LF, CRLF, CR and mixed endings all make the blank line; only the first blank line splits, so
    // later ones stay in the description, and an empty text or one starting with a blank line
    // hides the header.
    const struct {
        const char* text;
        const char* header; // nullptr: the header is hidden
        const char* description;
        // The rows fit this layout: the description starts at 40 below a one-line header, 17 lower
        // at 57 below a two-line one, or at 15 with the header hidden; the button sits 12 below
        // the lower of the icon's bottom, 15+64=79, and the description's bottom, so 40+100+12=152
        // for TALL; the window is the button top plus 40.
        int descriptionTop, buttonTop, height;
    } cases[] = {
        {"Header\n\nExplanation", "Header", "Explanation", 40, 91, 131},
        {"Header\r\n\r\nExplanation", "Header", "Explanation", 40, 91, 131},
        {"Header\r\rExplanation", "Header", "Explanation", 40, 91, 131},
        {"Header\r\n\nExplanation", "Header", "Explanation", 40, 91, 131},
        {"Header\n\nTALL", "Header", "TALL", 40, 152, 192},
        {"Header\nsecond line", "Header\nsecond line", "", 57, 91, 131},
        {"", nullptr, "", 15, 91, 131},
        {"\n\nExplanation", nullptr, "Explanation", 15, 91, 131},
        {"Header\n\nOne\n\nTwo", "Header", "One\n\nTwo", 40, 94, 134},
        {"Header\n\n", "Header", "", 40, 91, 131},
        {"Header\n\n\nAfter", "Header", "\nAfter", 40, 91, 131},
        {"Header\n\nA\nB\nC\nD\nE\nF", "Header", "A\nB\nC\nD\nE\nF", 40, 136, 176},
    };
    for (const auto& c : cases) {
        auto host = Window::New<wndMsgBoxModal>();
        ccMsgBox* box = host->ctnMsgBox();
        // false leaves quotes as written.
        CoreBasicUI::MsgBoxTPX_Setup(box, c.text, false);
        // Line ends are spelled out so a failing row can be read in the output.
        const std::string name = QString(c.text).replace('\r', "CR").replace('\n', "LF").toStdString();
        if (c.header) {
            EXPECT_TRUE(box->lblHeader()->Visible()) << name;
            EXPECT_EQ(box->lblHeader()->Text(), c.header) << name;
            EXPECT_TRUE(box->lblHeader()->Bold());
        } else {
            EXPECT_FALSE(box->lblHeader()->Visible()) << name;
        }
        EXPECT_EQ(box->lblDescription()->Text(), c.description) << name;
        EXPECT_EQ(box->lblDescription()->Top(), c.descriptionTop) << name;
        EXPECT_EQ(box->btnDismiss()->Top(), c.buttonTop) << name;
        EXPECT_EQ(host->Height(), c.height) << name;
        EXPECT_EQ(box->Height(), c.height) << name << ": the panel follows its window";
        EXPECT_EQ(host->Width(), 475);
        EXPECT_EQ(box->lblDescription()->Width(), 347);
        EXPECT_EQ(box->cvsAppIcon()->Top(), 15);
        // The Window:: qualification calls the base Close, not any override in the host class.
        host->Window::Close();
    }
}

TEST_F(MsgBox, QuotesAreConvertedOnlyWhenAsked)
{
    auto host = Window::New<wndMsgBoxModal>();
    CoreBasicUI::MsgBoxTPX_Setup(host->ctnMsgBox(), "Can't open \"x\"\n\nIt's gone.", true);
    // With conversion on, each apostrophe becomes a double quote, and quotes already double stay.
    EXPECT_EQ(host->ctnMsgBox()->lblHeader()->Text(), "Can\"t open \"x\"");
    EXPECT_EQ(host->ctnMsgBox()->lblDescription()->Text(), "It\"s gone.");
    CoreBasicUI::MsgBoxTPX_Setup(host->ctnMsgBox(), "Can't\n\nIt's", false);
    EXPECT_EQ(host->ctnMsgBox()->lblHeader()->Text(), "Can't");
}

TEST_F(MsgBox, TheTextIsShownAsPlainTextNeverAsMarkup)
{
    auto host = Window::New<wndMsgBoxModal>();
    CoreBasicUI::MsgBoxTPX_Setup(host->ctnMsgBox(), "<b>reply</b>\n\n<img src=x>", false);
    // Plain text format means tags are shown as written; the description keeps the img tag as
    // literal text.
    EXPECT_EQ(host->ctnMsgBox()->lblHeader()->NativeLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(host->ctnMsgBox()->lblDescription()->NativeLabel()->text(), "<img src=x>");
}

TEST_F(MsgBox, TheHostsAreHiddenFixedSizeWindowsHoldingOnePanel)
{
    const struct {
        std::shared_ptr<MsgBoxHostTPX> host;
        int type;
        bool closeBox;
    } hosts[] = {
        {Window::New<wndMsgBoxModal>(), Window::TypeMovableModal, false},
        {Window::New<wndMsgBoxSheet>(), Window::TypeSheet, false},
        {Window::New<wndMsgBox>(), Window::TypeDocument, true},
    };
    // Modal, sheet and document hosts in turn; only the document host has a close box.
    for (const auto& h : hosts) {
        MsgBoxHostTPX& host = *h.host;
        EXPECT_FALSE(host.Visible());
        EXPECT_EQ(host.Type(), h.type);
        EXPECT_EQ(host.HasCloseButton(), h.closeBox);
        EXPECT_FALSE(host.HasMinimizeButton());
        EXPECT_FALSE(host.HasMaximizeButton());
        EXPECT_FALSE(host.Resizeable());
        EXPECT_EQ(host.Title(), "");
        EXPECT_FALSE(host.IncludeInWindowMenu()) << "the panel took it out when it opened";
        ASSERT_EQ(host.ControlCount(), 1);
        ccMsgBox* panel = host.ctnMsgBox();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(host.ctnMsgBox(), panel);
        // Before any text is set, panel and window both measure 475 by 106, with the panel at the
        // origin.
        EXPECT_EQ(QRect(panel->Left(), panel->Top(), panel->Width(), panel->Height()), QRect(0, 0, 475, 106));
        EXPECT_EQ(QSize(host.Width(), host.Height()), QSize(475, 106));
        EXPECT_EQ(panel->btnDismiss()->Caption(), "OK");
        EXPECT_TRUE(panel->btnDismiss()->Default());
        EXPECT_FALSE(panel->btnDismiss()->Cancel());
        EXPECT_EQ(QRect(panel->cvsAppIcon()->Left(), panel->cvsAppIcon()->Top(), panel->cvsAppIcon()->Width(),
                        panel->cvsAppIcon()->Height()),
                  QRect(16, 15, 64, 64));
        // Each host answers these nine menu commands itself.
        for (const char* name :
             {"WindowMinimize", "WindowZoom", "FileClose", "ViewHideShowToolbar", "ViewCustomizeToolbar",
              "ToolbarViewIcons", "ToolbarViewText", "ToolbarViewIconsText", "ToolbarViewSmall"})
            EXPECT_TRUE(host.HasMenuHandler(name)) << name;
        // Changing the host's height resizes the panel to match and leaves its width.
        host.SetHeight(150);
        EXPECT_EQ(panel->Height(), 150);
        EXPECT_EQ(panel->Width(), 475);
    }
}

TEST_F(MsgBox, EachFormGetsItsHostAndShowOperation)
{
    // Collects in Shown the windows it runs modally; each such box is expected to be closed once
    // the call returns.
    AnsweringModalLoop loop;
    auto parent = OpenDocument("Parent");
    const struct {
        bool modal, asSheet, withParent;
        const char* hostClass;
        bool waitsForTheUser;
    } forms[] = {
        {true, false, false, "wndMsgBoxModal", true},
        {true, true, false, "wndMsgBoxModal", true}, // a sheet needs a parent
        {true, true, true, "wndMsgBoxSheet", true},
        {false, true, true, "wndMsgBoxSheet", false},
        {false, false, false, "wndMsgBox", false},
    };
    for (const auto& f : forms) {
        loop.Shown.clear();
        // The arguments are the text, the quote conversion flag, modal, as-sheet and the parent.
        CoreBasicUI::MsgBoxTPX("Header\n\nText", false, f.modal, f.asSheet, f.withParent ? parent.get() : nullptr);
        if (f.waitsForTheUser) {
            ASSERT_EQ(loop.Shown.size(), 1u) << f.hostClass;
            EXPECT_EQ(loop.Shown[0]->ClassName(), f.hostClass);
            EXPECT_TRUE(loop.Shown[0]->IsClosed());
        } else {
            EXPECT_TRUE(loop.Shown.empty()) << f.hostClass;
            std::shared_ptr<MsgBoxHostTPX> host = OpenHost();
            ASSERT_NE(host, nullptr) << f.hostClass;
            EXPECT_EQ(host->ClassName(), f.hostClass);
            EXPECT_TRUE(host->Visible()) << "still open after the call returned";
            // A non-modal box stays open until its OK button is pushed.
            host->ctnMsgBox()->btnDismiss()->Push();
            EXPECT_TRUE(host->IsClosed());
        }
    }
}

TEST_F(MsgBox, TheModalBoxBlocksTheCallerUntilOKOrReturnAndIgnoresEscape)
{
    auto game = OpenDocument("Game");
    for (const bool byKey : {true, false}) {
        QStringList seen;
        // The timer fires inside the modal loop that MsgBoxTPX runs, so these checks see the open
        // box.
        QTimer::singleShot(30, [&] {
            std::shared_ptr<MsgBoxHostTPX> host = OpenHost();
            if (!host) return;
            // 2 is the value of Qt::ApplicationModal.
            seen << QStringLiteral("modality=%1").arg(host->NativeWindow()->windowModality());
            seen << QStringLiteral("activeModal=%1").arg(QApplication::activeModalWidget() == host->NativeWindow());
            CoreBasicUI::WindowMenuCreate();
            // The window menu, rebuilt while the box is up, lists only the game window.
            seen << "menu=" + WindowEntries().join(',');
            QWidget* inside = NativeWidgetOf(host->ctnMsgBox()->lblDescription());
            // Escape goes to a control inside the box and must leave it open; the dismiss button
            // is not a Cancel button.
            Press(inside, Qt::Key_Escape, "\x1b");
            seen << QStringLiteral("after Escape open=%1").arg(host->Visible());
            // host is copied so the box stays alive for the delayed answer; seen is captured by
            // reference and outlives it, since MsgBoxTPX returns only after this answer closes the
            // box.
            QTimer::singleShot(30, [&seen, host, inside, byKey] {
                if (byKey)
                    Press(inside, Qt::Key_Return, "\r");
                else
                    host->ctnMsgBox()->btnDismiss()->NativeButton()->click();
                seen << QStringLiteral("after answer open=%1").arg(host->Visible());
            });
        });
        bool timedOut = false;
        // Closes a box still open after a minute so a failing case ends instead of hanging;
        // timedOut records that it happened.
        QTimer::singleShot(60000, [&] {
            if (auto host = OpenHost()) {
                timedOut = true;
                host->Window::Close();
            }
        });
        CoreBasicUI::MsgBoxTPX("Saving failed\n\nThe disk is full.", false, true, false, nullptr);
        seen << "returned";
        EXPECT_FALSE(timedOut);
        EXPECT_EQ(seen, (QStringList{"modality=2", "activeModal=1", "menu=~Game", "after Escape open=1",
                                     "after answer open=0", "returned"}))
            << (byKey ? "Return" : "OK");
        // No host is left open after either way of answering.
        EXPECT_EQ(OpenHost(), nullptr);
    }
}

TEST_F(MsgBox, TheBoxAppearsCentredOnTheScreenOfTheWindowInFront)
{
    // At left 2100 the game window lies on the second screen, which spans 1920 to 3200.
    display.ScreenList = {FixedDisplay::Make(0, 0, 1920, 1080), FixedDisplay::Make(1920, 0, 1280, 1024)};
    auto game = OpenDocument("Game");
    game->SetLeft(2100);
    game->SetTop(100);
    AnsweringModalLoop loop;
    QRect placed;
    // Answer stands in for the user: it records where the box was placed and closes it so the call
    // returns.
    loop.Answer = [&](Window& box) {
        placed = QRect(box.Left(), box.Top(), box.Width(), box.Height());
        box.Close();
    };
    CoreBasicUI::MsgBoxTPX("Header\n\nText", false, true, false, nullptr);
    // Centred on the second screen: left 1920+402=2322, top 446, with 131 the height for a
    // one-line header and a one-line description.
    EXPECT_EQ(placed, QRect(1920 + (1280 - 475) / 2, (1024 - 131) / 2, 475, 131));
}
