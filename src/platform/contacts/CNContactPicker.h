#pragma once
// The framework's contact picker: a small pop-up beside a control with a
// search field over the contacts of every enabled address book. Return or a
// double click picks the chosen contact; Escape or a click outside closes it.
// The books are read on a worker while the pop-up shows.
#include "platform/contacts/CNContact.h"

#include <QRectF>
#include <QStringList>

#include <memory>

class Control;

class CNContactPickerMBS {
public:
    // The sides of a rectangle, as the framework numbers them (y grows downward).
    enum Edge { MinXEdge = 0, MinYEdge = 1, MaxXEdge = 2, MaxYEdge = 3 };

    CNContactPickerMBS();
    virtual ~CNContactPickerMBS();
    CNContactPickerMBS(const CNContactPickerMBS&) = delete;
    CNContactPickerMBS& operator=(const CNContactPickerMBS&) = delete;

    // Shows the pop-up on the given side of the rectangle (in the view's
    // coordinates, as much of it as lies on the view), or on the opposite side
    // where the screen has no room. Returns at once; a picker that shows
    // already stays where it is.
    void showRelativeToRect(const QRectF& rect, Control* view, int edge);
    // Closes the pop-up; DidClose is not raised for a picker that its owner
    // releases right after.
    void Close();

    // What the pop-up shows, for its owner's tests: whether it is open, the
    // rows the search leaves (names as listed), and whether the books are
    // still being read.
    bool IsOpen() const;
    QStringList ShownNames() const;
    bool IsReading() const;

protected:
    // The user picked this contact; the pop-up closes next.
    virtual void DidSelectContact(const CNContactMBSPtr& contact) {}
    // The pop-up is about to go.
    virtual void WillClose() {}
    // The pop-up has gone; raised from the event loop, after the event that
    // closed it, so the owner may release the picker here.
    virtual void DidClose() {}

private:
    class Popup;
    friend class Popup;
    std::unique_ptr<Popup> mPopup;
};
