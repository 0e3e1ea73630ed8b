/*
 * Reads an e-mail address and a display name from a contact card. Both functions go through
 * Required, so a null contact pointer throws NilObjectException before any field is read.
 */
#include "core/GlobalMethods.h"

#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Exceptions.h"

namespace GlobalMethods {

namespace {

const CNContactMBS& Required(const CNContactMBSPtr& contact)
{
    if (!contact) throw NilObjectException(QStringLiteral("No contact was given"));
    return *contact;
}

} // namespace

QString FirstEMailTPX(const CNContactMBSPtr& contact)
{
    const CNContactMBS& card = Required(contact);
    // first() is called only when the address list is not empty.
    return card.emailAddresses.isEmpty() ? QString() : card.emailAddresses.first();
}

QString DisplayNameTPX(const CNContactMBSPtr& contact)
{
    const CNContactMBS& card = Required(contact);
    switch (card.contactType) {
    case CNContactMBS::Organization: return card.organizationName;
    case CNContactMBS::Person: return card.JoinedNameParts();
    default: System::DebugLog(QStringLiteral("contactType was unknown.")); return QString();
    }
}

} // namespace GlobalMethods
