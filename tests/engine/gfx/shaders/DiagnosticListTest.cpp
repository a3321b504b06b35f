/*
 * Checks how shader diagnostics merge, sort and clear through static functions that take the list
 * as an argument. Entries go in by AddDiagnostic and are read back by iterating GetEntries, whose
 * order is part of what is tested.
 */
#include "engine/gfx/shaders/DiagnosticList.h"

#include <gtest/gtest.h>

using Marliq::DiagnosticList;

TEST(DiagnosticListTest, EqualEntriesMergeAndErrorsSortFirst)
{
    DiagnosticList list;
    DiagnosticList::AddDiagnostic(list, "b", 3, true, false);
    DiagnosticList::AddDiagnostic(list, "b", 3, true, false); // same: dropped
    EXPECT_EQ(list.Size(), 1u);
    EXPECT_FALSE(DiagnosticList::HasErrors(list));

    DiagnosticList::AddDiagnostic(list, "b", 3, false, false); // same text as an error: a second entry
    DiagnosticList::AddDiagnostic(list, "a", 7, false, false);
    DiagnosticList::AddDiagnostic(list, "z", -1, false, false);
    ASSERT_EQ(list.Size(), 4u);
    EXPECT_TRUE(DiagnosticList::HasErrors(list));

    // Errors by line, then the warning.
    std::vector<std::pair<std::string, bool>> order;
    for (const auto& d : list.GetEntries())
        order.emplace_back(d.message, d.isWarning);
    // The numbers go in as 3, 7, -1 and come out as -1, 3, 7. By text alone "a" would come first,
    // so the number decides before the message does.
    const std::vector<std::pair<std::string, bool>> expected = {{"z", false}, {"b", false}, {"a", false}, {"b", true}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(list.GetEntries().begin()->platform, -1);
}

TEST(DiagnosticListTest, ClearUnkeptKeepsOnlyMarkedEntries)
{
    DiagnosticList list;
    DiagnosticList::ClearUnkept(list);
    EXPECT_TRUE(list.Empty());
    DiagnosticList::AddDiagnostic(list, "gone", 1, false, false);
    DiagnosticList::AddDiagnostic(list, "stays", 2, true, true);
    DiagnosticList::ClearUnkept(list);
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.GetEntries().begin()->message, "stays");
    // Built empty and then assigned, so that the assignment operator is used and not the copy
    // constructor.
    DiagnosticList copy;
    copy = list;
    EXPECT_EQ(copy.Size(), 1u);
}
