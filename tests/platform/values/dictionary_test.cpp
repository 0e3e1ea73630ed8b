/*
 * Checks Dictionary as a map with Variant keys that keeps insertion order. It covers lookup by
 * equal value across number types, text keys matched without regard to case, objects matched by
 * identity, exceptions for missing keys and bad indexes, and nested objects held by reference.
 */
#include "platform/values/Dictionary.h"

#include "platform/runtime/Exceptions.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

TEST(Dictionary, KeepsTheOrderOfFirstInsertion)
{
    Dictionary d;
    d.SetValue("zeta", qint32(1));
    d.SetValue("alpha", qint32(2));
    d.SetValue(qint32(12), "twelve");
    d.SetValue("ZETA", qint32(3)); // same key: keeps place and first spelling
    ASSERT_EQ(d.Count(), 3);
    EXPECT_EQ(d.Key(0).StringValue(), QStringLiteral("zeta"));
    // The value is replaced even though the first spelling of the key is kept.
    EXPECT_EQ(d.Value("zeta").Int64Value(), 3);
    EXPECT_EQ(d.Key(1).StringValue(), QStringLiteral("alpha"));
    EXPECT_EQ(d.Key(2).Type(), Variant::TypeInt32);
    EXPECT_EQ(d.ValueAt(2).StringValue(), QStringLiteral("twelve"));

    // Removal matches text keys without regard to case, and the later entries move up to close the
    // gap.
    d.Remove("Alpha");
    ASSERT_EQ(d.Count(), 2);
    EXPECT_EQ(d.Key(1).Int64Value(), 12);
    EXPECT_EQ(d.Value(qint32(12)).StringValue(), QStringLiteral("twelve"));
    // A key added again after removal goes to the end, not back to its old place.
    d.SetValue("alpha", qint32(4));
    EXPECT_EQ(d.Key(2).StringValue(), QStringLiteral("alpha"));
}

TEST(Dictionary, KeysOfEveryKind)
{
    Dictionary d;
    auto object = std::make_shared<Dictionary>();
    d.SetValue(qint64(1), "one");
    d.SetValue(true, "true");
    d.SetValue(object, "object");
    d.SetValue(DateTime(5.0, TimeZone::FromSeconds(0)), "date");
    d.SetValue(QColor(1, 2, 3), "colour");
    d.SetValue(2.5, "two and a half");

    EXPECT_TRUE(d.HasKey(qint32(1))); // numbers of any kind with the same value
    EXPECT_TRUE(d.HasKey(1.0));
    EXPECT_FALSE(d.HasKey("1")); // a text is not a number key
    EXPECT_TRUE(d.HasKey(true));
    EXPECT_FALSE(d.HasKey(false));
    // Objects match only by identity, so a fresh empty Dictionary is a different key.
    EXPECT_TRUE(d.HasKey(object));
    EXPECT_FALSE(d.HasKey(std::make_shared<Dictionary>()));
    // Dates match by instant: 5 seconds from 1970 read in another zone is the same key.
    EXPECT_TRUE(d.HasKey(DateTime(5.0, TimeZone::FromSeconds(7200))));
    EXPECT_TRUE(d.HasKey(QColor(1, 2, 3)));
    EXPECT_TRUE(d.HasKey(2.5f));
    // An empty Variant matches no key, and none of the six keys merged with another.
    EXPECT_FALSE(d.HasKey(Variant()));
    EXPECT_EQ(d.Count(), 6);
}

TEST(Dictionary, MissingKeysAndIndexes)
{
    Dictionary d;
    d.SetValue("a", qint32(1));
    EXPECT_THROW(d.Value("b"), KeyNotFoundException);
    EXPECT_THROW(d.Remove("b"), KeyNotFoundException);
    // Indexes outside 0 to Count() - 1 throw.
    EXPECT_THROW(d.Key(1), OutOfBoundsException);
    EXPECT_THROW(d.Key(-1), OutOfBoundsException);
    // Lookup returns the fallback instead of throwing, and matches text keys without regard to
    // case there too.
    EXPECT_EQ(d.Lookup("b", "fallback").StringValue(), QStringLiteral("fallback"));
    EXPECT_EQ(d.Lookup("A", "fallback").Int64Value(), 1);
    d.RemoveAll();
    EXPECT_EQ(d.Count(), 0);
    EXPECT_FALSE(d.HasKey("a"));
}

TEST(Dictionary, HoldsNestedDictionariesAndArraysByReference)
{
    auto outer = std::make_shared<Dictionary>();
    auto inner = std::make_shared<Dictionary>();
    outer->SetValue("inner", inner);
    outer->SetValue("list", Variant::ArrayOf(std::vector<qint64>{5, 7}));
    inner->SetValue("x", qint32(1));
    // inner was filled after it was stored, yet the value seen through outer has it, so the
    // dictionary holds the same object.
    EXPECT_EQ(outer->Value("inner").ObjectValue<Dictionary>()->Value("x").Int64Value(), 1);
    EXPECT_EQ(outer->Value("list").ArrayValues<qint64>(), (std::vector<qint64>{5, 7}));
}
