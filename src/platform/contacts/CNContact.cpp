/*
 * Builds a card's display names: ListedName takes the first of the trimmed full name, joined name
 * parts and organisation that is not blank, else the first e-mail address.
 */
#include "platform/contacts/CNContact.h"

QString CNContactMBS::JoinedNameParts() const
{
    QStringList parts;
    for (const QString& part : {namePrefix, givenName, middleName, familyName, nameSuffix})
        if (!part.isEmpty()) parts.append(part);
    return parts.join(QLatin1Char(' '));
}

QString CNContactMBS::ListedName() const
{
    for (const QString& name : {fullName.trimmed(), JoinedNameParts().trimmed(), organizationName.trimmed()})
        if (!name.isEmpty()) return name;
    return emailAddresses.isEmpty() ? QString() : emailAddresses.first();
}
