/*
 * Turns one service card into a CNContactMBS: it reads the name parts, full name, organisation and
 * e-mail addresses through the loaded calls, then decides between person and organisation. Text
 * and Attribute copy the library's strings into trimmed QStrings, and MarkedAsOrganization checks
 * the card's kind flags.
 */
#include "platform/contacts/detail/EdsContact.h"

namespace {

QString Text(const EdsCalls& eds, EContact* card, EContactField field)
{
    // The const getter's string belongs to the card and is not freed; a missing field gives an
    // empty string.
    return QString::fromUtf8(static_cast<const char*>(eds.e_contact_get_const(card, field))).trimmed();
}

QString Attribute(const EdsCalls& eds, EContact* card, const char* name)
{
    // A contact is a card: the cast is the library's own, without its type
    // check (which would tie the program to the library at link time).
    EVCardAttribute* attribute = eds.e_vcard_get_attribute(reinterpret_cast<EVCard*>(card), name);
    if (!attribute) return QString();
    gchar* value = eds.e_vcard_attribute_get_value(attribute);
    QString text = QString::fromUtf8(value).trimmed();
    // The value is a fresh copy, which the caller frees with g_free.
    eds.g_free(value);
    return text;
}

bool MarkedAsOrganization(const EdsCalls& eds, EContact* card)
{
    const QString kind = Attribute(eds, card, "KIND");
    if (kind.compare(QLatin1String("org"), Qt::CaseInsensitive) == 0
        || kind.compare(QLatin1String("organization"), Qt::CaseInsensitive) == 0)
        return true;
    return Attribute(eds, card, "X-ABShowAs").compare(QLatin1String("COMPANY"), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<CNContactMBS> ReadEdsContact(const EdsCalls& eds, EContact* card)
{
    // Lists are dropped before anything is read.
    if (eds.e_contact_get(card, E_CONTACT_IS_LIST)) return std::nullopt;

    CNContactMBS contact;
    if (auto* name = static_cast<EContactName*>(eds.e_contact_get(card, E_CONTACT_NAME))) {
        contact.namePrefix = QString::fromUtf8(name->prefixes).trimmed();
        contact.givenName = QString::fromUtf8(name->given).trimmed();
        contact.middleName = QString::fromUtf8(name->additional).trimmed();
        contact.familyName = QString::fromUtf8(name->family).trimmed();
        contact.nameSuffix = QString::fromUtf8(name->suffixes).trimmed();
        // The structured name is a copy, freed here once its parts are taken.
        eds.e_contact_name_free(name);
    }
    contact.fullName = Text(eds, card, E_CONTACT_FULL_NAME);
    contact.organizationName = Text(eds, card, E_CONTACT_ORG);
    if (auto* addresses = static_cast<GList*>(eds.e_contact_get(card, E_CONTACT_EMAIL))) {
        for (GList* item = addresses; item; item = item->next) {
            const QString address = QString::fromUtf8(static_cast<const char*>(item->data)).trimmed();
            if (!address.isEmpty()) contact.emailAddresses.append(address);
        }
        // Frees the list and each address string in it.
        eds.g_list_free_full(addresses, eds.g_free);
    }

    // Computed before givenName may be filled below, so that fill cannot make a card count as
    // having name parts.
    const bool hasNameParts = !contact.JoinedNameParts().isEmpty();
    // Example: no name parts with an organisation set gives Organization; no name parts with only
    // a full name gives a person whose givenName is that full name.
    if (MarkedAsOrganization(eds, card) || (!hasNameParts && !contact.organizationName.isEmpty()))
        contact.contactType = CNContactMBS::Organization;
    else if (!hasNameParts)
        contact.givenName = contact.fullName;
    // With no full name, name parts, organisation or address, ListedName is empty and the card is
    // skipped.
    if (contact.ListedName().isEmpty()) return std::nullopt;
    return contact;
}
