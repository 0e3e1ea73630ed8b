/*
 * Exercises the MenuItem tree: adding, inserting and removing children, finding items by name,
 * parent links, an item's single place in the tree, and the revision counters. Named makes an item
 * whose name and text are both the given string.
 */
#include "platform/gui/MenuItem.h"
#include "platform/runtime/Exceptions.h"

#include <gtest/gtest.h>

namespace {
MenuItemPtr Named(const char* name)
{
    auto item = MenuItem::Create();
    item->SetName(name);
    item->SetText(name);
    return item;
}
} // namespace

TEST(MenuItemTree, AddsRemovesAndFindsByNameIgnoringCase)
{
    auto bar = std::make_shared<MenuBar>();
    auto file = Named("File");
    auto open = Named("Open");
    auto recent = Named("Recent");
    auto first = Named("First");
    bar->AddMenu(file);
    file->AddMenu(open);
    file->AddMenu(recent);
    recent->AddMenu(first);

    // _Lookup finds First two levels below the bar despite the lower case, while Child looks only
    // at direct children.
    EXPECT_EQ(bar->_Lookup("first"), first);
    EXPECT_EQ(bar->Child("file"), file);
    EXPECT_EQ(first->Parent(), recent.get());

    bar->Remove(recent); // removed from below the bar, at any depth
    EXPECT_EQ(file->Count(), 1);
    EXPECT_EQ(recent->Parent(), nullptr);
    EXPECT_EQ(bar->_Lookup("First"), nullptr);

    file->Insert(0, recent);
    EXPECT_EQ(file->Item(0), recent);
    // With two items the valid indexes are 0 and 1, so 2 throws.
    EXPECT_THROW(file->Item(2), OutOfBoundsException);
    EXPECT_THROW(file->AddMenu(nullptr), NilObjectException);
}

TEST(MenuItemTree, AnItemLivesInOneMenuAtATime)
{
    auto a = Named("A");
    auto b = Named("B");
    auto x = Named("X");
    a->AddMenu(x);
    // Adding x to b takes it out of a.
    b->AddMenu(x);
    EXPECT_EQ(a->Count(), 0);
    EXPECT_EQ(b->Count(), 1);
    EXPECT_EQ(x->Parent(), b.get());
}

TEST(MenuItemTree, ChangesAreCountedForTheMirrors)
{
    auto menu = Named("M");
    // The revisions are static and shared by every item. A state change such as Enabled moves only
    // StateRevision, while adding a child moves StructureRevision.
    const quint64 structure = MenuItem::StructureRevision();
    const quint64 state = MenuItem::StateRevision();
    menu->SetEnabled(!menu->Enabled());
    EXPECT_EQ(MenuItem::StructureRevision(), structure);
    EXPECT_GT(MenuItem::StateRevision(), state);
    menu->AddMenu(Named("N"));
    EXPECT_GT(MenuItem::StructureRevision(), structure);
}
