#pragma once
// The contact picker of the report panel: tells its owner about the contact
// the user picks and about its own closing.
#include "platform/contacts/CNContactPicker.h"

// What an owner of a picker hears from it.
class CNContactPickerInterfaceTPX {
public:
    virtual ~CNContactPickerInterfaceTPX() = default;
    // The user picked this contact.
    virtual void ContactSelected(const CNContactMBSPtr& contact) = 0;
    // The picker has gone away.
    virtual void ContactPickerClosed() = 0;
};

class CNContactPickerTPX : public CNContactPickerMBS {
public:
    // Declared for the owner's use; the picker neither sets nor reads it.
    CNContactMBSPtr Current;
    // The owner told of selections and of the closing.
    CNContactPickerInterfaceTPX* xInterface = nullptr;
    // True once the picker has reported that it closed.
    bool HasBeenClosed = false;

protected:
    // Both raise NilObjectException when no owner is set.
    void DidSelectContact(const CNContactMBSPtr& contact) override;
    void DidClose() override;
};
