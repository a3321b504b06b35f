// Window 91's walk down a recipe's materials and the most batches a recipe allows: the path's
// list layout by depth, its bound of 32 steps, the steps without a recipe, the way back and the
// jumps; the batch count capped at 255 and blind to materials without a required count.
#include "game/data/records/CraftRows.h"
#include "game/features/crafting/ComposePath.h"
#include "game/features/crafting/CraftMgr.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
std::map<uint16_t, uint32_t>& Held()
{
    static std::map<uint16_t, uint32_t> held;
    return held;
}

uint32_t HeldOf(uint16_t itemId)
{
    return Held()[itemId];
}
} // namespace

TEST(ComposePathTest, TheListShowsFourLinesUntilTheDepthReachesFour)
{
    struct Case
    {
        int32_t depth, lines, firstLine;
        bool scrollable;
    };
    for (const Case& c : {Case{0, 4, 0, false}, Case{3, 4, 0, false}, Case{4, 5, 1, true}, Case{5, 6, 2, true},
                          Case{32, 33, 29, true}})
    {
        ComposePath path;
        path.Restart(500, 50);
        for (int32_t i = 0; i < c.depth; ++i)
            ASSERT_TRUE(path.Lengthen(static_cast<uint16_t>(501 + i), static_cast<uint16_t>(51 + i)));
        const ComposePath::ListLayout layout = path.Layout();
        EXPECT_EQ(path.GetDepth(), c.depth);
        EXPECT_EQ(layout.lines, c.lines) << c.depth;
        EXPECT_EQ(layout.firstLine, c.firstLine) << c.depth;
        EXPECT_EQ(layout.scrollable, c.scrollable) << c.depth;
    }
}

TEST(ComposePathTest, ThePathStopsAt32StepsAndAStepWithoutARecipeAddsOnlyItsItem)
{
    ComposePath path;
    path.Restart(500, 50);
    EXPECT_TRUE(path.Lengthen(601, 0)) << "a material without a recipe";
    EXPECT_EQ(path.GetItem(1), 601);
    EXPECT_EQ(path.GetRecipe(1), 0) << "no recipe step added";
    path.Back();
    EXPECT_EQ(path.GetDepth(), 0);
    path.Back();
    EXPECT_EQ(path.GetDepth(), 0) << "not below the first step";
    EXPECT_TRUE(path.Lengthen(602, 60));
    EXPECT_EQ(path.GetItem(1), 602) << "the step's item is replaced";
    EXPECT_EQ(path.GetRecipe(1), 60);
    for (int32_t i = 2; i <= ComposePath::kMostDepth; ++i)
        ASSERT_TRUE(path.Lengthen(static_cast<uint16_t>(700 + i), static_cast<uint16_t>(70 + i)));
    EXPECT_FALSE(path.Lengthen(999, 99)) << "a 33rd step does nothing";
    EXPECT_EQ(path.GetDepth(), ComposePath::kMostDepth);
    EXPECT_EQ(path.GetItemCount(), ComposePath::kMostDepth + 1);
    path.JumpTo(40);
    EXPECT_EQ(path.GetDepth(), ComposePath::kMostDepth) << "no jump past the depth";
    path.JumpTo(2);
    EXPECT_EQ(path.GetDepth(), 2);
    EXPECT_EQ(path.GetItem(2), 702);
}

TEST(ComposePathTest, TheBatchCountIsTheSmallestHeldShareAndAtMost255)
{
    struct Case
    {
        uint32_t heldA, heldB;
        uint16_t needA, needB;
        uint8_t most;
    };
    for (const Case& c : {Case{10, 9, 2, 3, 3}, Case{1, 100, 2, 1, 0}, Case{5000, 0, 1, 0, 255},
                          Case{256, 300, 1, 1, 255}, Case{600, 510, 2, 2, 255}, Case{4, 4, 0, 0, 255}})
    {
        Held() = {{301, c.heldA}, {302, c.heldB}};
        RecipeRow row{};
        row.materials[0] = RecipeMaterial{301, c.needA};
        row.materials[1] = RecipeMaterial{302, c.needB};
        row.materials[2] = RecipeMaterial{0, 5}; // no item: not counted
        EXPECT_EQ(CraftMgr::MostComposable(row, &HeldOf), c.most) << c.heldA << "/" << c.needA << " " << c.heldB << "/" << c.needB;
    }
}

// Two batches over five materials: kind 151 spends one unit a batch, kind 150 none; a unit kind
// below the choice quality spends a unit a batch, one at or above it the slot's chosen unit (the
// first unit chosen when none was); a material without a row adds nothing.
TEST(ComposePathTest, EachBatchSpendsTheUnitsItsMaterialsKindsAsk)
{
    const std::vector<ComposeMaterialInfo> materials = {
        {0, 401, 151, 0, true, {11, 12}}, {1, 402, 150, 0, true, {21, 22}}, {2, 403, 105, 2, true, {31, 32}},
        {3, 404, 105, 5, true, {41, 42}}, {1, 405, 151, 0, false, {51, 52}}};
    int32_t choices[RecipeRow::kMaterialCount] = {-1, -1, -1, -1};
    const auto batches = CraftMgr::BuildBatches(materials, 2, 4, choices);
    auto entries = [&](uint8_t batch) {
        std::string text;
        for (const CraftMaterial& m : batches.at(batch))
            text += std::to_string(m.slot) + ":" + std::to_string(m.position) + ":" + std::to_string(m.amount) + " ";
        return text;
    };
    EXPECT_EQ(entries(0), "0:401:11 2:403:31 3:404:41 ");
    EXPECT_EQ(entries(1), "0:401:12 2:403:32 3:404:41 ");
    EXPECT_EQ(choices[3], 41) << "the first unit becomes the slot's choice";

    int32_t chosen[RecipeRow::kMaterialCount] = {-1, -1, -1, 42};
    const auto three = CraftMgr::BuildBatches(materials, 3, 4, chosen);
    std::string third;
    for (const CraftMaterial& m : three.at(2))
        third += std::to_string(m.position) + ":" + std::to_string(m.amount) + " ";
    EXPECT_EQ(third, "404:42 ") << "no third unit of 401 or 403; the chosen unit of slot 3";
}
