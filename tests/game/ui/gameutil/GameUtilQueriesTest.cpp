// GameUtil's rule queries: resource amounts by type over the player's data, attributes of a
// record by type, the ten-step scaling and the level an experience amount reaches.
#include "game/data/AttributeSets.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

namespace
{
class GameUtilQueriesTest : public testing::Test
{
protected:
    // The player data is a singleton, so each test starts with a new one. The destructor also
    // removes the feature source, which is global as well.
    GameUtilQueriesTest() { PlayerDataMgr::DestroyInstance(); }
    ~GameUtilQueriesTest() override
    {
        GameUtil::SetFeatureAmountSource(nullptr);
        PlayerDataMgr::DestroyInstance();
    }
};

// value2 is the experience needed to leave the level. The pairs array gets its full length, with
// its entries left at their defaults.
PlayerLevelRow LevelRow(uint16_t level, uint32_t need)
{
    PlayerLevelRow row{};
    row.level = level;
    row.value2 = need;
    row.pairs = System::ArrayOf<LevelPairEntry>::New(PlayerLevelRow::kPairCount);
    return row;
}
} // namespace

TEST_F(GameUtilQueriesTest, ResourceAmountsByType)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Each amount is 1000 + kind, so a result shows which kind was read. Kinds 2, 7, 11, 17 and 48
    // are filled only to show that they are not read: types 11 and 17 answer with kinds 3 and 16,
    // the others with 0.
    for (uint8_t kind : {1, 3, 4, 5, 16, 22, 26, 27, 28, 44, 49, 2, 7, 11, 17, 48})
        player->SetResourceAmount(kind, 1000u + kind);
    PlayerBaseRecord base = player->GetBaseRecord();
    base.byte1 = 9; // the grade: the base record's first attribute byte
    player->SetBaseRecord(base);
    player->SetBagCapacity(36);
    GameUtil::SetFeatureAmountSource([](int32_t type) { return static_cast<uint32_t>(type * 2); });
    struct Case
    {
        int32_t type;
        uint32_t amount;
    };
    // Types 45 and 46 come from the feature source, which doubles them. Type 6 is 0 because no
    // experience is set yet. Type 300 guards against narrowing: cut to a byte it would be 44 and
    // answer 1044.
    const Case cases[] = {
        {1, 1001}, {3, 1003}, {11, 1003}, {4, 1004}, {5, 1005}, {16, 1016}, {17, 1016}, {22, 1022},
        {26, 1026}, {27, 1027}, {28, 1028}, {44, 1044}, {49, 1049}, {23, 9}, {38, 36}, {45, 90},
        {46, 92}, {6, 0}, {2, 0}, {7, 0}, {48, 0}, {0, 0}, {-1, 0}, {300, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameUtil::GetResourceAmount(c.type), c.amount) << c.type;
    player->SetMainLevel(30);
    player->SetMainExp(777);
    // Types 6 and 12 both read the main experience.
    EXPECT_EQ(GameUtil::GetResourceAmount(6), 777u);
    EXPECT_EQ(GameUtil::GetResourceAmount(12), 777u);
}

TEST_F(GameUtilQueriesTest, AttributesOfARecordAndTheTenStepScaling)
{
    FinalAttributes record{};
    record.attr1 = 10;
    record.attr2 = 20;
    record.attr3 = 30;
    record.attr4 = 40;
    record.attr5 = 50;
    record.attr10 = 100000;
    record.attr26 = 26;
    // Read as a signed 16-bit value this would be -1.
    record.attr28 = 0xFFFF;
    EXPECT_EQ(GameUtil::GetAttributeFromRecord(3, record), 30) << "type 3: the record's fourth field";
    EXPECT_EQ(GameUtil::GetAttributeFromRecord(4, record), 40) << "type 4: its third";
    EXPECT_EQ(GameUtil::GetAttributeFromRecord(10, record), 100000);
    EXPECT_EQ(GameUtil::GetAttributeFromRecord(26, record), 26);
    EXPECT_EQ(GameUtil::GetAttributeFromRecord(28, record), 65535) << "unsigned";
    for (int32_t none : {0, 25, 27, 29, -3})
        EXPECT_EQ(GameUtil::GetAttributeFromRecord(none, record), 0) << none;

    // Slot 2 is the record's third leading value (code 4).
    EXPECT_FLOAT_EQ(GameUtil::ScaleByTenSteps(0, record, 2), 2.0f) << "a = 0 halves base / 10";
    // The factor is 0.5 plus 0.05 for each full ten of the first argument: 59 has five, so 40 / 10
    // * 0.75 = 3.
    EXPECT_FLOAT_EQ(GameUtil::ScaleByTenSteps(59, record, 2), 3.0f);
    EXPECT_FLOAT_EQ(GameUtil::ScaleByTenSteps(100, record, 2), 4.0f);
    // The steps stop at ten, so 5000 scales like 100 and slot 0 gives 10 / 10 * 1.
    EXPECT_FLOAT_EQ(GameUtil::ScaleByTenSteps(5000, record, 0), 1.0f);
    // Slots run from 0 to 4, and one past the end gives 0.
    EXPECT_FLOAT_EQ(GameUtil::ScaleByTenSteps(100, record, 5), 0.0f);
    // Tens are floored and not cut towards zero, so -1 is step -1 and the factor 0.5 - 0.05.
    EXPECT_FLOAT_EQ(GameUtil::ScaleByTenSteps(-1, record, 4), 5.0f * 0.45f);
}

TEST_F(GameUtilQueriesTest, TheLevelAnExperienceReaches)
{
    // Dropped here to start without rows from other tests, and again at the end so that these rows
    // do not stay behind.
    DataMgr::DestroyInstance();
    System::ArrayOf<PlayerLevelRow>* rows = System::ArrayOf<PlayerLevelRow>::New(4);
    rows->At(0) = LevelRow(1, 100);
    rows->At(1) = LevelRow(2, 200);
    rows->At(2) = LevelRow(3, 0);
    rows->At(3) = LevelRow(4, 400);
    DataMgr::get_Instance()->StorePlayerLevelRows(rows);
    struct Case
    {
        uint32_t experience;
        uint16_t start;
        int32_t level;
    };
    // Each level's need is subtracted in turn until the rest is too small: 300 from level 1 pays
    // 100 and 200, passes level 3 for nothing and stops at 4. Starting at level 2, 250 pays 200
    // and also ends at 4. A start level without a row is returned as it is.
    const Case cases[] = {
        {99, 1, 1},    // just below the first need
        {100, 1, 2},   {299, 1, 2}, {300, 1, 4}, // level 3 needs nothing
        {699, 1, 4},   {700, 1, 4},               // past the last level: the last one
        {250, 2, 4},   {5, 9, 9},                 // a start level without a row
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameUtil::LevelForExperience(c.experience, c.start), c.level) << c.experience << " from " << c.start;
    DataMgr::DestroyInstance();
}

namespace
{
int32_t s_ClosedTips = 0;
}

TEST_F(GameUtilQueriesTest, FeatureSwitchesAreClosedWhileTheirBitIsClear)
{
    s_ClosedTips = 0;
    const TextUtil::TipHandler saved = TextUtil::GetTipHandler();
    // Style 7 adds 1 and any other style 100, so a final count of 1 proves both the number of tips
    // and their style.
    TextUtil::SetTipHandler([](int32_t style, System::String*) { s_ClosedTips += style == 7 ? 1 : 100; });
    EXPECT_TRUE(GameUtil::IsFeatureClosed(3, false)) << "no feature bytes yet";
    EXPECT_EQ(s_ClosedTips, 0);
    System::ArrayOf<uint8_t>* bits = System::ArrayOf<uint8_t>::New(2);
    // Feature f is bit (f - 1) % 8 of byte (f - 1) / 8: 3 is bit 2 of the first byte, 16 is bit 7
    // of the second.
    bits->At(0) = 0x04; // feature 3
    bits->At(1) = 0x80; // feature 16
    PlayerDataMgr::get_Instance()->SetFeatureFlags(bits);
    struct Case
    {
        int32_t feature;
        bool closed;
    };
    // Feature 17 lies past the two bytes, and 0 and -4 lie before the first bit; a feature without
    // a bit counts as off.
    for (const Case& c : {Case{3, false}, Case{16, false}, Case{1, true}, Case{17, true}, Case{0, true}, Case{-4, true}})
        EXPECT_EQ(GameUtil::IsFeatureSwitchOff(c.feature, false), c.closed) << c.feature;
    EXPECT_TRUE(GameUtil::IsFeatureClosed(2, true));
    EXPECT_FALSE(GameUtil::IsFeatureClosed(3, true));
    EXPECT_EQ(s_ClosedTips, 1) << "one tip, for the closed one asked with show";
    // The fixture does not restore the tip handler, so the test does it itself.
    TextUtil::SetTipHandler(saved);
}
