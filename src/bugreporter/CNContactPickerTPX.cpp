/*
 * Passes the picker's two events on to its owner through xInterface, and raises NilObjectException
 * when no owner is set.
 */
#include "bugreporter/CNContactPickerTPX.h"

#include "platform/runtime/Exceptions.h"

namespace {

CNContactPickerInterfaceTPX& Owner(CNContactPickerInterfaceTPX* owner)
{
    if (!owner) throw NilObjectException(QStringLiteral("The contact picker has no owner"));
    return *owner;
}

} // namespace

void CNContactPickerTPX::DidSelectContact(const CNContactMBSPtr& contact)
{
    Owner(xInterface).ContactSelected(contact);
}

void CNContactPickerTPX::DidClose()
{
    // The flag is set before the owner is asked for, so it holds even when no owner is set and the
    // call throws.
    HasBeenClosed = true;
    Owner(xInterface).ContactPickerClosed();
}
