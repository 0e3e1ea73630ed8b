#pragma once
// The framework's address-book contact: a read-only snapshot of one card of
// the desktop's address book, as the contact picker hands it over.
#include <QString>
#include <QStringList>

#include <memory>

struct CNContactMBS {
    // The card's kind.
    enum ContactType { Person = 0, Organization = 1, Other = 2 };

    ContactType contactType = Person;
    QString namePrefix, givenName, middleName, familyName, nameSuffix;
    QString organizationName;
    // The card's e-mail addresses, in the card's order.
    QStringList emailAddresses;

    // The name prefix, given, middle and family names and suffix, those not
    // empty, joined by one blank.
    QString JoinedNameParts() const;
    // What a list shows for the card: its full name as written on the card,
    // else the name parts, else the organisation, else the first address.
    QString fullName;
    QString ListedName() const;
};

using CNContactMBSPtr = std::shared_ptr<const CNContactMBS>;
