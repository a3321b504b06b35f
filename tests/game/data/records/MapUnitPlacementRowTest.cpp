/*
 * Checks map unit placement rows: their defaults, their construction from a map unit source, and
 * the ids they report. The source is filled with distinct numbers, so a field that ends up in the
 * wrong place is noticed, and its points must arrive in an array of their own. Enum entry, unit
 * and actor rows are checked alongside for defaults, clearing and referenced ids.
 */
#include "game/data/records/MapUnitPlacementRow.h"

#include "game/data/records/ActorRow.h"
#include "game/data/records/EnumEntryRow.h"
#include "game/data/records/IntPairEntry.h"
#include "game/data/records/MapUnitRow.h"
#include "tests/game/data/records/RecordTestSupport.h"

#include <gtest/gtest.h>

TEST(MapUnitPlacementRowTest, InitLeavesPositionsAtZeroAndPointsUnset)
{
    IntPairEntry pair{};
    pair.Init(0);
    // The largest int32 marks a pair as unset, which keeps it apart from a real 0.
    EXPECT_EQ(pair.first, 2147483647);
    EXPECT_EQ(pair.second, 2147483647);

    MapUnitPlacementRow row{};
    row.Init(0);
    // Positions in the row differ from a pair's own Init: they start at 0, and only the ten points
    // start as unset.
    EXPECT_EQ(row.position.first, 0);
    EXPECT_EQ(row.pointB.second, 0);
    ASSERT_EQ(row.points->GetLength(), 10);
    for (const MapUnitPointEntry& point : *row.points)
    {
        EXPECT_EQ(point.point.first, 2147483647);
        EXPECT_EQ(point.point.second, 2147483647);
        EXPECT_EQ(point.value2 + point.value7, 0);
    }

    EnumEntryRow enumRow{};
    enumRow.Init(0);
    ASSERT_EQ(enumRow.entries->GetLength(), 4);
    // Parts 1 to 6 start non-zero, so the checked sum has to drop from 7 to 0.
    EnumEntryPart part{1, 2, 3, 4, 5, 6};
    part.Clear();
    EXPECT_EQ(part.value1 + part.value6, 0);
}

TEST(MapUnitPlacementRowTest, ConversionCarriesTheNamedFieldsAndCopiesThePoints)
{
    MapUnitSource source{};
    source.Init(0);
    source.id = 1;
    source.actorId = 3;
    source.value7 = -7;
    source.position = IntPairEntry{100, 200};
    source.value12 = 12;
    // The extra fields get 95 to 99, numbers that no check below expects, so one carried over in
    // place of a neighbour would show up.
    source.extraA = 99;
    source.extraG = 98;
    source.value13 = 13;
    source.value14 = 14;
    source.extraH = 97;
    source.extraJ = 96;
    source.value15 = 15;
    source.extraL = 95;
    source.nameText = 16;
    source.value22 = 22;
    source.value24 = 24;
    // Only the first and last points are changed. Point 1 must therefore still arrive as unset,
    // which shows that the copy keeps positions.
    source.points->At(9).value7 = 77;
    source.points->At(0).point = IntPairEntry{5, 6};

    const MapUnitPlacementRow row(source);
    EXPECT_EQ(row.id, 1);
    EXPECT_EQ(row.actorId, 3);
    EXPECT_EQ(row.value7, -7);
    EXPECT_EQ(row.position.second, 200);
    EXPECT_EQ(row.value12, 12);
    EXPECT_EQ(row.value13, 13);
    EXPECT_EQ(row.value14, 14);
    EXPECT_EQ(row.value15, 15);
    EXPECT_EQ(row.nameText, 16u);
    EXPECT_EQ(row.value22, 22);
    EXPECT_EQ(row.value24, 24);
    ASSERT_EQ(row.points->GetLength(), 10);
    EXPECT_NE(row.points, source.points);
    EXPECT_EQ(row.points->At(9).value7, 77);
    EXPECT_EQ(row.points->At(0).point.first, 5);
    EXPECT_EQ(row.points->At(1).point.first, 2147483647);
}

// None of these rows goes through Init, yet each returns a list. Unset ids appear as 0 in their
// fixed place, as in {0, 17} for the placement.
TEST(MapUnitPlacementRowTest, ReferencedIdsNeverNull)
{
    EnumEntryRow enumRow{};
    enumRow.nameText = 4;
    MapUnitPlacementRow placement{};
    placement.value17 = 17;
    MapUnitRow unit{};
    ActorRow actor{};
    actor.nameText = 8;
    actor.value3 = 9;
    EXPECT_EQ(ListedIds(enumRow.GetReferencedIds()), (std::vector<uint32_t>{4, 0}));
    EXPECT_EQ(ListedIds(placement.GetReferencedIds()), (std::vector<uint32_t>{0, 17}));
    ASSERT_NE(unit.GetReferencedIds(), nullptr);
    EXPECT_EQ(ListedIds(unit.GetReferencedIds()), (std::vector<uint32_t>{0}));
    EXPECT_EQ(ListedIds(actor.GetReferencedIds()), (std::vector<uint32_t>{8, 9}));
    actor.Clear();
    EXPECT_EQ(actor.nameText, 0u);
}
