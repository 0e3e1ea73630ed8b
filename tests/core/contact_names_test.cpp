/*
 * Tests that DisplayNameTPX picks a contact's name by its kind and that FirstEMailTPX answers the
 * first address, on cards built by the Card helper. A person's name joins the parts that are not
 * empty with single spaces and ignores the organisation. An organization shows its organisation
 * name. Any other kind gives an empty name and logs one line. Both calls throw NilObjectException
 * for a null contact.
 */
#include "core/GlobalMethods.h"

#include "platform/runtime/Exceptions.h"
#include "support/DebugLogCapture.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace GlobalMethods;

namespace {

// Pads nameParts to five with empty strings, so a short list such as {"Dr.", "Ada", "",
// "Lovelace"} leaves the suffix empty; the order is prefix, given, middle, family, suffix.
CNContactMBSPtr Card(CNContactMBS::ContactType type, QStringList nameParts, const QString& organisation = QString(),
                     QStringList addresses = {})
{
    auto card = std::make_shared<CNContactMBS>();
    card->contactType = type;
    nameParts.resize(5);
    card->namePrefix = nameParts[0];
    card->givenName = nameParts[1];
    card->middleName = nameParts[2];
    card->familyName = nameParts[3];
    card->nameSuffix = nameParts[4];
    card->organizationName = organisation;
    card->emailAddresses = addresses;
    return card;
}

} // namespace

TEST(ContactNames, DisplayNameByKind)
{
    using C = CNContactMBS;
    // A person with no name parts gets an empty name even when an organisation is set; logged
    // marks the one case expected to write the unknown-kind line.
    const struct {
        CNContactMBSPtr card;
        QString name;
        bool logged;
    } cases[] = {
        {Card(C::Person, {"Dr.", "Ada", "", "Lovelace"}), "Dr. Ada Lovelace", false},
        {Card(C::Person, {"Sir", "Arthur", "Conan", "Doyle", "KBE"}), "Sir Arthur Conan Doyle KBE", false},
        {Card(C::Person, {"", "", "", "Turing"}, "Bletchley"), "Turing", false},
        {Card(C::Person, {}, "Bletchley"), "", false},
        {Card(C::Organization, {"", "Ada"}, "Quill & Ink Ltd"), "Quill & Ink Ltd", false},
        {Card(C::Other, {"", "Ada"}, "Quill & Ink Ltd"), "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // A fresh capture for each case, so the lines compared belong to that case alone.
        DebugLogCapture log;
        EXPECT_EQ(DisplayNameTPX(c.card), c.name);
        EXPECT_EQ(log.Lines, c.logged ? QStringList({"contactType was unknown."}) : QStringList());
    }
}

TEST(ContactNames, FirstAddressAndMissingContact)
{
    EXPECT_EQ(FirstEMailTPX(Card(CNContactMBS::Person, {}, {}, {"a@example.com", "b@example.com"})), "a@example.com");
    EXPECT_EQ(FirstEMailTPX(Card(CNContactMBS::Organization, {}, "Ink")), "");
    EXPECT_THROW(FirstEMailTPX(nullptr), NilObjectException);
    EXPECT_THROW(DisplayNameTPX(nullptr), NilObjectException);
}
