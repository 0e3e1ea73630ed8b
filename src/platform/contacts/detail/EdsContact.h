#pragma once
// One card of the address-book service read into the framework's contact.
#include "platform/contacts/detail/EdsCalls.h"
#include "platform/contacts/CNContact.h"

#include <optional>

// The card as a contact; none for a contact list (a group of other cards, no
// sender) and for a card with neither a name nor an e-mail address.
//
// The card's kind: an organisation when the card says so (vCard 4's KIND "org",
// or the "company" display flag that address books synced from other systems
// carry), or when it has an organisation name and no name parts; otherwise a
// person. A person's card with a full name but no name parts takes the full
// name as its given name, so the name the list showed is the name filled in.
std::optional<CNContactMBS> ReadEdsContact(const EdsCalls& eds, EContact* card);
