/*
 * Shows the contact picker as a pop-up frame beside a control, with a search field over a list and
 * a status line. Show starts an address-book read, and Add merges each batch, sorts it and
 * rebuilds the list from it. Filter hides the rows the search misses and keeps a shown row
 * current. The list's rows and mContacts hold the same cards, index for index. Picking calls
 * DidSelectContact and closes; any hide not started by Close or destruction raises WillClose at
 * once and DidClose later from the event loop.
 */
#include "platform/contacts/CNContactPicker.h"

#include "platform/contacts/AddressBook.h"
#include "platform/gui/Control.h"
#include "platform/gui/detail/NativeWidget.h"
#include "platform/runtime/Runtime.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

constexpr QSize kPopupSize{300, 340};

// Where a pop-up of the size goes on the side of the anchor: centred along
// that side, on the opposite side when the screen has no room, then kept
// inside the screen.
QRect PlaceBeside(const QRect& anchor, QSize size, int edge, const QRect& screen)
{
    // at(side) sets the pop-up flush against that side, centred on the anchor across it; any edge
    // outside 0 to 3 lands on the right.
    const auto at = [&](int side) {
        const int x = anchor.center().x() - size.width() / 2;
        const int y = anchor.center().y() - size.height() / 2;
        switch (side) {
        case CNContactPickerMBS::MinXEdge: return QRect(QPoint(anchor.left() - size.width(), y), size);
        case CNContactPickerMBS::MinYEdge: return QRect(QPoint(x, anchor.top() - size.height()), size);
        case CNContactPickerMBS::MaxYEdge: return QRect(QPoint(x, anchor.bottom() + 1), size);
        default: return QRect(QPoint(anchor.right() + 1, y), size);
        }
    };
    const int opposite[] = {CNContactPickerMBS::MaxXEdge, CNContactPickerMBS::MaxYEdge, CNContactPickerMBS::MinXEdge,
                            CNContactPickerMBS::MinYEdge};
    QRect place = at(edge);
    const bool alongX = edge == CNContactPickerMBS::MinXEdge || edge == CNContactPickerMBS::MaxXEdge;
    // Only the axis the pop-up leaves along decides the flip; the clamps below settle the other
    // axis.
    const bool fits = alongX ? place.left() >= screen.left() && place.right() <= screen.right()
                             : place.top() >= screen.top() && place.bottom() <= screen.bottom();
    if (!fits && edge >= 0 && edge <= 3) place = at(opposite[edge]);
    // std::max keeps clamp's bounds in order on a screen narrower than the pop-up, which then
    // starts at the screen's left.
    place.moveLeft(std::clamp(place.left(), screen.left(), std::max(screen.left(), screen.right() - size.width() + 1)));
    // Example: anchor 40×20 at (100,100), MaxXEdge, screen 1920×1080: at gives (140,-61), which
    // fits along x, and this moves its top to 0.
    place.moveTop(std::clamp(place.top(), screen.top(), std::max(screen.top(), screen.bottom() - size.height() + 1)));
    return place;
}

// The search field steers the list below it: the arrow keys move through the
// rows, Return picks, Escape closes.
class SearchField final : public QLineEdit {
public:
    // Set by Popup before any key arrives; the list takes no focus, so it hears keys only through
    // here.
    QListWidget* List = nullptr;
    std::function<void()> Pick;
    std::function<void()> Cancel;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: QCoreApplication::sendEvent(List, event); return;
        case Qt::Key_Return:
        case Qt::Key_Enter: Pick(); return;
        case Qt::Key_Escape: Cancel(); return;
        default: QLineEdit::keyPressEvent(event);
        }
    }
};

class PopupFrame final : public QFrame {
public:
    // Qt::Popup closes the frame on a click outside it, and that close reaches Hidden like any
    // other.
    explicit PopupFrame(QWidget* parent) : QFrame(parent, Qt::Popup) {}
    std::function<void()> Hidden;

protected:
    void hideEvent(QHideEvent* event) override
    {
        QFrame::hideEvent(event);
        // Popup clears Hidden in Close and in its destructor; Escape, a pick or a click outside
        // still get here.
        if (Hidden) Hidden();
    }
};

bool Matches(const CNContactMBS& contact, const QString& search)
{
    if (search.isEmpty()) return true;
    if (contact.ListedName().contains(search, Qt::CaseInsensitive)) return true;
    return std::any_of(contact.emailAddresses.begin(), contact.emailAddresses.end(),
                       [&](const QString& address) { return address.contains(search, Qt::CaseInsensitive); });
}

QString RowText(const CNContactMBS& contact)
{
    QString name = contact.ListedName();
    // A card listed by its own first address shows it once, without the bracketed copy.
    if (contact.emailAddresses.isEmpty() || contact.emailAddresses.first() == name) return name;
    return name + QStringLiteral("  <") + contact.emailAddresses.first() + QLatin1Char('>');
}

} // namespace

class CNContactPickerMBS::Popup {
public:
    // The frame hangs from the control's window; widgets put in its layout become its children and
    // go with it.
    Popup(CNContactPickerMBS& owner, QWidget* parent) : mOwner(owner), mFrame(new PopupFrame(parent))
    {
        mFrame->setFrameShape(QFrame::StyledPanel);
        mFrame->resize(kPopupSize);
        auto* layout = new QVBoxLayout(mFrame);
        layout->setContentsMargins(8, 8, 8, 8);
        mSearch = new SearchField;
        mSearch->setPlaceholderText(QStringLiteral("Search"));
        mSearch->setClearButtonEnabled(true);
        mList = new QListWidget;
        mList->setFocusPolicy(Qt::NoFocus);
        mStatus = new QLabel;
        mStatus->setAlignment(Qt::AlignCenter);
        mStatus->setWordWrap(true);
        layout->addWidget(mSearch);
        layout->addWidget(mList, 1);
        layout->addWidget(mStatus);
        mSearch->List = mList;
        mSearch->Pick = [this] { PickCurrent(); };
        mSearch->Cancel = [this] { mFrame->close(); };
        QObject::connect(mSearch, &QLineEdit::textChanged, mFrame, [this] { Filter(); });
        QObject::connect(mList, &QListWidget::itemActivated, mFrame, [this] { PickCurrent(); });
        mFrame->Hidden = [this] { OnHidden(); };
    }
    ~Popup()
    {
        *mAlive = false;
        // Cancels the read, so no batch reaches a destroyed Popup.
        mReading.reset();
        if (mFrame) {
            // Cleared first so nothing that happens during the deletion calls back into the owner.
            mFrame->Hidden = nullptr;
            delete mFrame.data();
        }
    }

    void Show(const QRect& anchor, int edge)
    {
        QScreen* screen = mFrame->parentWidget() ? mFrame->parentWidget()->screen() : QGuiApplication::primaryScreen();
        mFrame->setGeometry(PlaceBeside(anchor, kPopupSize, edge, screen->availableGeometry()));
        mReading = AddressBook::ReadContacts([this](const QList<CNContactMBS>& batch) { Add(batch); },
                                             [this] {
                                                 // Dropping the request on finish turns IsReading
                                                 // false and lets the status stop saying it reads.
                                                 mReading.reset();
                                                 UpdateStatus();
                                             });
        UpdateStatus();
        mFrame->show();
        mSearch->setFocus(Qt::PopupFocusReason);
    }
    void Close()
    {
        if (!mFrame || !mFrame->isVisible()) return;
        mFrame->Hidden = nullptr; // the owner closes it: no closing events
        mFrame->close();
        // Hidden is cleared, so OnHidden will not stop the read: it is stopped here.
        mReading.reset();
    }
    bool IsOpen() const { return mFrame && mFrame->isVisible(); }
    bool IsReading() const { return mReading != nullptr; }
    QStringList ShownNames() const
    {
        QStringList names;
        for (int row = 0; row < mList->count(); ++row)
            if (!mList->item(row)->isHidden()) names.append(mList->item(row)->text());
        return names;
    }

private:
    void Add(const QList<CNContactMBS>& batch)
    {
        // Shared pointers let the current contact be found again after the rebuild.
        for (const CNContactMBS& contact : batch) mContacts.append(std::make_shared<const CNContactMBS>(contact));
        // Each batch re-sorts everything; the sort is stable, so equal listed names keep their
        // arrival order.
        std::stable_sort(mContacts.begin(), mContacts.end(), [](const CNContactMBSPtr& a, const CNContactMBSPtr& b) {
            return QString::localeAwareCompare(a->ListedName(), b->ListedName()) < 0;
        });
        const CNContactMBSPtr current = Current();
        // Rebuilt in mContacts order, which keeps row i showing mContacts[i], as Filter and
        // Current need.
        mList->clear();
        for (const CNContactMBSPtr& contact : mContacts) {
            auto* item = new QListWidgetItem(RowText(*contact), mList);
            item->setToolTip(contact->emailAddresses.join(QLatin1Char('\n')));
            if (contact == current) mList->setCurrentItem(item);
        }
        Filter();
    }
    void Filter()
    {
        const QString search = mSearch->text().trimmed();
        for (int row = 0; row < mList->count(); ++row) mList->item(row)->setHidden(!Matches(*mContacts[row], search));
        // Example: rows Ann, Bob and Cara with Bob current and the search "ra": only Cara shows
        // and becomes current; with no row shown, none is current.
        if (!mList->currentItem() || mList->currentItem()->isHidden()) {
            mList->setCurrentItem(nullptr);
            for (int row = 0; row < mList->count(); ++row)
                if (!mList->item(row)->isHidden()) {
                    mList->setCurrentRow(row);
                    break;
                }
        }
        UpdateStatus();
    }
    void UpdateStatus()
    {
        const bool anyShown = !ShownNames().isEmpty();
        // Order: shown rows clear the text, else reading, else no contacts at all, else nothing
        // matches.
        if (anyShown)
            mStatus->clear();
        else if (mReading)
            mStatus->setText(QStringLiteral("Reading the address book..."));
        else if (mContacts.isEmpty())
            mStatus->setText(QStringLiteral("No contacts found."));
        else
            mStatus->setText(QStringLiteral("No contact matches the search."));
        mStatus->setVisible(!anyShown);
    }
    CNContactMBSPtr Current() const
    {
        const int row = mList->currentRow();
        // None for no current row, for a row past mContacts or for a hidden row.
        if (row < 0 || row >= mContacts.size() || mList->item(row)->isHidden()) return nullptr;
        return mContacts[row];
    }
    void PickCurrent()
    {
        const CNContactMBSPtr contact = Current();
        if (!contact) return;
        // The owner hears the pick before the close raises WillClose and later DidClose.
        RuntimeCall([&] { mOwner.DidSelectContact(contact); });
        if (mFrame) mFrame->close();
    }
    void OnHidden()
    {
        mReading.reset();
        RuntimeCall([this] { mOwner.WillClose(); });
        // Not from inside the event that hid the pop-up: the owner may release
        // the picker (and with it this pop-up) when told, and one that has
        // released it already hears nothing.
        QTimer::singleShot(0, QCoreApplication::instance(), [this, alive = mAlive] {
            // alive is a copy of the shared flag, so it can still be read after the Popup is gone.
            if (*alive) RuntimeCall([this] { mOwner.DidClose(); });
        });
    }

    CNContactPickerMBS& mOwner;
    QPointer<PopupFrame> mFrame;
    SearchField* mSearch = nullptr;
    QListWidget* mList = nullptr;
    QLabel* mStatus = nullptr;
    QList<CNContactMBSPtr> mContacts;
    // Non-null while the books are read; resetting it cancels the read.
    std::unique_ptr<AddressBook::Request> mReading;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

CNContactPickerMBS::CNContactPickerMBS() = default;

// Defined where Popup is complete, as destroying mPopup needs; that deletes the frame and cancels
// the read.
CNContactPickerMBS::~CNContactPickerMBS() = default;

void CNContactPickerMBS::showRelativeToRect(const QRectF& rect, Control* view, int edge)
{
    // A control without a native widget gives nothing to anchor to.
    if (IsOpen() || !view || !NativeWidgetOf(view)) return;
    QWidget* widget = NativeWidgetOf(view);
    // Example: rect (-10,-10,20,20) on a 100×30 control gives (0,0,10,10); a rect wholly off the
    // control falls back to the whole control.
    QRect anchor = rect.toAlignedRect().intersected(widget->rect());
    if (anchor.isEmpty()) anchor = widget->rect();
    anchor.moveTopLeft(widget->mapToGlobal(anchor.topLeft()));
    // Replaces any earlier Popup, which drops a DidClose it still had queued.
    mPopup = std::make_unique<Popup>(*this, widget->window());
    mPopup->Show(anchor, edge);
}

void CNContactPickerMBS::Close()
{
    if (mPopup) mPopup->Close();
}

bool CNContactPickerMBS::IsOpen() const { return mPopup && mPopup->IsOpen(); }

QStringList CNContactPickerMBS::ShownNames() const { return mPopup ? mPopup->ShownNames() : QStringList(); }

bool CNContactPickerMBS::IsReading() const { return mPopup && mPopup->IsReading(); }
