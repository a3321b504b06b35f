// The feature menu over rows handed to it as the data manager hands them: unlocked entries first
// by sort key, the last unlocked index and count, selection, the channels the checks listen on,
// and the category badges after a refresh.
#include "game/data/player/PlayerDataMgr.h"
#include "game/windows/badges/BadgeCheckRegistry.h"
#include "game/windows/featuremenu/FeatureMenuMgr.h"
#include "game/windows/playervars/PlayerVarMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
FeatureMenuRow Row(uint8_t id, uint8_t sortKey, uint8_t category, uint16_t minLevel, uint16_t featureId, uint16_t flag = 0)
{
    FeatureMenuRow row{};
    row.id = id;
    row.sortKey = sortKey;
    row.category = category;
    row.minLevel = minLevel;
    row.featureId = featureId;
    row.flagId = flag;
    return row;
}

System::ArrayOf<FeatureMenuRow>* Rows(std::initializer_list<FeatureMenuRow> rows)
{
    auto* array = System::ArrayOf<FeatureMenuRow>::New(static_cast<int32_t>(rows.size()));
    int32_t i = 0;
    for (const FeatureMenuRow& row : rows)
        array->Data()[i++] = row;
    return array;
}

class FeatureMenuMgrTest : public ApiTest
{
protected:
    FeatureMenuMgrTest()
    {
        FeatureMenuMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        BadgeCheckRegistry::ResetForTests();
        PlayerDataMgr::get_Instance()->SetMainLevel(10);
    }
    ~FeatureMenuMgrTest() override
    {
        FeatureMenuMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        BadgeCheckRegistry::ResetForTests();
    }

    static std::vector<int> Keys(FeatureMenuMgr* menu)
    {
        std::vector<int> keys;
        for (int32_t i = 0; FeatureMenuEntry* entry = menu->GetEntry(i); ++i)
            keys.push_back(entry->GetRow().sortKey);
        return keys;
    }
};
} // namespace

TEST_F(FeatureMenuMgrTest, UnlockedEntriesComeFirstBySortKeyAndCountTheLeadingRun)
{
    FeatureMenuMgr* menu = FeatureMenuMgr::get_Instance();
    menu->LoadEntries(Rows({
        Row(1, 5, 0, 1, 1000),
        Row(2, 1, 0, 50, 2000), // locked: level 50
        Row(3, 3, 0, 10, 3000),
        Row(4, 2, 1, 0, 4000, 77), // locked: flag 77 not set
        Row(5, 4, 1, 0, 5000),
        Row(6, 9, 9, 0, 6000), // no category 9: skipped
    }));
    menu->SortCategories();

    menu->SelectCategory(0);
    EXPECT_EQ(Keys(menu), (std::vector<int>{3, 5, 1}));
    EXPECT_EQ(menu->GetLastUnlockedIndex(0), 1);
    EXPECT_EQ(menu->GetUnlockedCount(), 2);
    ASSERT_NE(menu->GetSelectedEntry(), nullptr);
    EXPECT_EQ(menu->GetSelectedEntry()->GetRow().sortKey, 3) << "the first unlocked entry";
    menu->SelectEntry(2);
    EXPECT_EQ(menu->GetSelectedEntry()->GetRow().id, 2);
    menu->SelectEntry(3); // outside: nothing
    EXPECT_EQ(menu->GetSelectedEntry()->GetRow().id, 2);

    // A category whose first entry is locked.
    menu->SelectCategory(1);
    EXPECT_EQ(Keys(menu), (std::vector<int>{4, 2}));
    EXPECT_EQ(menu->GetLastUnlockedIndex(1), 0);
    menu->SelectCategory(2);
    EXPECT_EQ(menu->GetLastUnlockedIndex(2), -1);
    EXPECT_EQ(menu->GetUnlockedCount(), 0);
    EXPECT_EQ(menu->GetSelectedEntry(), nullptr);
    menu->SelectCategory(99); // not a category: nothing
    EXPECT_EQ(menu->GetSelectedCategoryIndex(), 2);

    // The flag met, the locked entry of category 1 moves up.
    PlayerDataMgr::get_Instance()->SetFlagByte(9, 0x10); // flag 77
    menu->SortCategories();
    menu->SelectCategory(1);
    EXPECT_EQ(Keys(menu), (std::vector<int>{2, 4}));
    EXPECT_EQ(menu->GetUnlockedCount(), 2);
}

TEST_F(FeatureMenuMgrTest, ChecksListenOnTheirFeatureChannelAndMarkTheirCategory)
{
    FeatureMenuMgr* menu = FeatureMenuMgr::get_Instance();
    menu->LoadEntries(Rows({
        Row(1, 1, 0, 0, 13073),     // the variable-73 check
        Row(2, 2, 1, 0, 16000),     // type 16000: its check, no channel
        Row(3, 3, 2, 99, 13073),    // locked, same check
    }));
    EXPECT_EQ(menu->GetEntry(0)->GetCheck(), BadgeCheckRegistry::Get(13000, 73));
    EXPECT_EQ(menu->GetListenerCount(FeatureType::Type13000), 1) << "one check is one listener";
    EXPECT_EQ(menu->GetListenerCount(FeatureType::Type16000), 0);
    EXPECT_TRUE(menu->GetEntry(0)->IsFlagMet());

    PlayerVarMgr::get_Instance()->SetShortVar(73, 5);
    menu->RefreshAll();
    System::ArrayOf<bool>* badges = menu->GetCategoryBadges();
    EXPECT_TRUE(badges->Data()[0]);
    EXPECT_FALSE(badges->Data()[1]);
    EXPECT_FALSE(badges->Data()[2]) << "a locked entry's badge does not count";

    menu->Clear();
    EXPECT_EQ(menu->GetListenerCount(FeatureType::Type13000), 0);
}
