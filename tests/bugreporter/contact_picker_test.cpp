// The auto-fill button and its contact picker on a real address book: a
// private bus with the desktop's address-book services, filled through the
// service's client library.
#include "AddressBookSession.h"
#include "report_fixture.h"

#include "bugreporter/CNContactPickerTPX.h"
#include "platform/gui/BevelButton.h"
#include "support/QtPrinting.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace {

// Generous: the services start, and build their stores, on the first request.
constexpr int kServiceMs = 60000;

// A person with two addresses; the HOME one is listed first and is the one a pick fills in.
const QByteArray kPerson = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Dr. Ada Lovelace\r\nN:Lovelace;Ada;;Dr.;\r\n"
                           "EMAIL;TYPE=HOME:ada@example.com\r\nEMAIL;TYPE=WORK:countess@example.org\r\nEND:VCARD\r\n";
// An organisation card has only ORG, with no FN and no address: it is shown by its organisation
// name, and picking it clears the address field.
const QByteArray kOrganisation = "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:Quill & Ink Ltd\r\nEND:VCARD\r\n";
// A contact list is a group of cards, no sender: the picker leaves it out.
const QByteArray kList = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Book club\r\nX-EVOLUTION-LIST:TRUE\r\n"
                         "EMAIL:club@example.com\r\nEND:VCARD\r\n";

// Each test gets a private address book holding the three cards and an open interactive reporter
// window; the session is a member, so the bus is up before SetUp and outlives TearDown.
class ContactPicker : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // An empty error means the private bus is running; otherwise the test stops here with the
        // reason.
        ASSERT_EQ(session.Error(), "");
        // The cards are added before the window opens, so the window's address-book check finds
        // them.
        for (const QByteArray& card : {kPerson, kOrganisation, kList}) ASSERT_EQ(session.AddCard(card), "");
        window = Open<wndBugReporterInteractive>(0);
        panel = window->myBugReporter();
    }
    void TearDown() override
    {
        // The window is closed while the session, a member destroyed after TearDown, still runs
        // the bus.
        if (window) window->Close();
        window.reset();
        ReportTest::TearDown();
    }

    // Opens the picker and waits until it has read every book.
    CNContactPickerTPX* OpenPicker()
    {
        // Runs the auto-fill button's action directly, as a click would.
        panel->btnAutoFill_Action(panel->btnAutoFill());
        CNContactPickerTPX* picker = panel->xPicker();
        if (!picker) return nullptr;
        // The books are read asynchronously; a picker still reading after kServiceMs fails the
        // test but is still returned.
        EXPECT_TRUE(ProcessEventsUntil([&] { return !picker->IsReading(); }, kServiceMs));
        return picker;
    }
    // The picker is shown as a popup and found as the application's active popup widget.
    static QWidget* Popup() { return QApplication::activePopupWidget(); }
    static void Press(QWidget* target, int key, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &press);
    }
    static void Type(const QString& text)
    {
        // Each character goes to the popup's search field as a key press with its upper-case key
        // code and the character itself as text, as a keyboard sends it.
        for (QChar c : text) Press(Popup()->findChild<QLineEdit*>(), c.toUpper().unicode(), QString(c));
    }
    bool WaitUntilClosed()
    {
        // The picker counts as closed once the panel no longer holds it.
        return ProcessEventsUntil([&] { return panel->xPicker() == nullptr; }, kServiceMs);
    }

    AddressBookSession session;
    std::shared_ptr<wndBugReporterInteractive> window;
    ccBugReporter* panel = nullptr;
};

} // namespace

TEST_F(ContactPicker, TheButtonShowsOnceAnAddressBookAnswers)
{
    EXPECT_FALSE(panel->btnAutoFill()->Visible()) << "hidden until the check answers";
    EXPECT_TRUE(ProcessEventsUntil([&] { return panel->btnAutoFill()->Visible(); }, kServiceMs));
}

TEST_F(ContactPicker, PickingFillsTheNameAndTheFirstAddress)
{
    panel->txtName()->SetText(QStringLiteral("Typed Name"));
    panel->txtEMail()->SetText(QStringLiteral("typed@example.com"));
    panel->txtNameOfFeature()->SetText(QStringLiteral("the subject"));

    CNContactPickerTPX* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->xInterface, panel);
    // A row is the full name, two blanks and the first address in angle brackets; a card without
    // an address shows its name alone.
    EXPECT_EQ(picker->ShownNames(), QStringList({"Dr. Ada Lovelace  <ada@example.com>", "Quill & Ink Ltd"}))
        << "the contact list is left out";
    panel->btnAutoFill_Action(panel->btnAutoFill());
    EXPECT_EQ(panel->xPicker(), picker) << "a second click leaves the open picker alone";

    // The person, by search and Return: the first of two addresses.
    Type(QStringLiteral("lovel"));
    // "lovel" keeps only the person, so the search ignores letter case.
    EXPECT_EQ(picker->ShownNames(), QStringList({"Dr. Ada Lovelace  <ada@example.com>"}));
    Press(Popup()->findChild<QLineEdit*>(), Qt::Key_Return);
    ASSERT_TRUE(WaitUntilClosed());
    EXPECT_EQ(panel->txtEMail()->Text(), "ada@example.com");
    EXPECT_EQ(panel->txtName()->Text(), "Dr. Ada Lovelace");

    // The organisation, by a double click: no address, so the typed one goes too.
    picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    auto* list = Popup()->findChild<QListWidget*>();
    // Row 1 is the organisation, the second shown.
    const QPoint row = list->visualItemRect(list->item(1)).center();
    // Press, release, double click, release is what a real double click delivers; release events
    // carry no pressed buttons.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, row, list->viewport()->mapToGlobal(row), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &click);
    }
    ASSERT_TRUE(WaitUntilClosed());
    // The organisation has no address, so the typed one is cleared rather than kept.
    EXPECT_EQ(panel->txtEMail()->Text(), "");
    EXPECT_EQ(panel->txtName()->Text(), "Quill & Ink Ltd");
    EXPECT_EQ(panel->txtNameOfFeature()->Text(), "the subject") << "the other fields are not touched";
}

TEST_F(ContactPicker, ClosingWithoutAChoiceLeavesTheFields)
{
    panel->txtName()->SetText(QStringLiteral("Typed Name"));
    panel->txtEMail()->SetText(QStringLiteral("typed@example.com"));
    CNContactPickerTPX* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    Press(Popup()->findChild<QLineEdit*>(), Qt::Key_Escape);
    ASSERT_TRUE(WaitUntilClosed());
    EXPECT_EQ(panel->txtName()->Text(), "Typed Name");
    EXPECT_EQ(panel->txtEMail()->Text(), "typed@example.com");

    // Closing the window while a picker is open closes the picker.
    panel->btnAutoFill_Action(panel->btnAutoFill());
    ASSERT_NE(panel->xPicker(), nullptr);
    ASSERT_NE(Popup(), nullptr);
    // Closing the window must close the open picker and its popup with it.
    window->Close();
    EXPECT_EQ(panel->xPicker(), nullptr);
    EXPECT_EQ(Popup(), nullptr);
    window.reset();
}
