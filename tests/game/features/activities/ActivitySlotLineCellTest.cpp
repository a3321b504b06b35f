// The two-slot activity line over the activity list's current tab: which configurations each line
// shows (lines 0 to 2 pair L with L + 3, later lines 2L with 2L + 1), a kind-0 configuration
// hiding only its own tile, the texts and the lock marker against the badge; the tile clicks: a
// blocked activity's tip with the unmet requirement, the kind-4 activity held back by feature 28,
// and the shortcut run through the link dispatcher.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/views/ActivitySlotLineCell.h"
#include "game/features/activities/ActivityTabsMgr.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ConvertUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::GameObject;

namespace
{
std::vector<std::string> g_SlotTips;
std::vector<int32_t> g_SlotTravels;

class ActivitySlotLineCellTest : public UIScriptTest
{
protected:
    static constexpr int32_t kConfigs = 12;
    static constexpr int32_t kHiddenConfig = 4;
    static constexpr int32_t kBlockedConfig = 5;
    static constexpr int32_t kGatedConfig = 1;
    static constexpr int32_t kBadgeConfig = 3;

    ActivitySlotLineCellTest() : texts("#")
    {
        RegisterActivityMgrClasses();
        RegisterActivitySlotClasses();
        savedTexts = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        g_SlotTips.clear();
        g_SlotTravels.clear();
        TextUtil::SetTipHandler([](int32_t, System::String* text) { g_SlotTips.push_back(System::String::ToUtf8(text)); });
        PlayerDataMgr::SetShortcutRunner([](uint16_t id) {
            g_SlotTravels.push_back(id);
            return false;
        });
        ActivityTabsMgr::SetBadgeSource([](uint16_t a, uint16_t) { return a == 7; });
        PlayerDataMgr::DestroyInstance();
        PlayerDataMgr::get_Instance()->SetMainLevel(20);
        PlayerDataMgr::get_Instance()->SetFeatureFlags(System::ArrayOf<uint8_t>::New(8));

        // Twelve configurations of tab 1: kind index + 10, texts 500 + index and 600 + index,
        // shortcut "travel to 700 + index"; one of kind 0, one needing level 30, one of kind 4 and
        // two whose notice condition holds (values[0] 7).
        auto* defs = System::ArrayOf<ActivityDef>::New(kConfigs);
        for (int32_t i = 0; i < kConfigs; ++i)
        {
            ActivityDef& def = defs->At(i);
            def.Init(0);
            def.amounts = System::ArrayOf<uint32_t>::New(10);
            def.id = static_cast<uint16_t>(i + 10);
            def.category = ActivityTabsMgr::kCategory;
            def.tab = 1;
            def.amounts->At(6) = 500u + static_cast<uint32_t>(i);
            def.amounts->At(7) = static_cast<uint32_t>(i);
            def.amounts->At(8) = 600u + static_cast<uint32_t>(i);
            def.amounts->At(9) = (2u << 24) | ((700u + static_cast<uint32_t>(i)) << 8);
        }
        defs->At(kHiddenConfig).id = 0;
        defs->At(kBlockedConfig).minLevel = 30;
        defs->At(kBlockedConfig).values->At(0) = 7;
        defs->At(kGatedConfig).id = ActivitySlotLineCell::kGatedKind;
        defs->At(kBadgeConfig).values->At(0) = 7;
        ActivityTables::get_Instance()->StoreActivityDefs(defs);
        // The tabs are sorted as the game's start-up has them sorted: once the tables are in.
        ActivityTabsMgr::DestroyInstance();
        DataMgr::TellTablesLoaded();
        EXPECT_EQ(ActivityListMgr::get_Instance()->GetTabCount(0), kConfigs);

        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* line = MakeElement("Line", canvas, 0, 0, 600, 200);
        for (int32_t i = 0; i < ActivitySlotLineCell::kTileCount; ++i)
        {
            GameObject* tile = MakeElement(ActivitySlotLineCell::kTileNames[i], line, -150.0f + 300.0f * static_cast<float>(i), 0, 280, 180);
            tile->AddComponent<NuvraEngine::UI::Button>();
            MakeElement(ActivitySlotLineCell::kPictureName, tile, 0, 20, 200, 100)->AddComponent<NuvraEngine::UI::RawImage>();
            MakeElement(ActivitySlotLineCell::kTitleName, tile, 0, -50, 200, 30)->AddComponent<NuvraEngine::UI::Text>();
            MakeElement(ActivitySlotLineCell::kSubtitleName, tile, 0, -75, 200, 20)->AddComponent<NuvraEngine::UI::Text>();
            MakeElement(ActivitySlotLineCell::kBadgeName, tile, 120, 70, 16, 16);
            MakeElement(ActivitySlotLineCell::kLockName, tile, 0, 0, 40, 40);
        }
        cell = line->AddComponent<ActivitySlotLineCell>();
    }
    ~ActivitySlotLineCellTest() override
    {
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(savedTexts);
        PlayerDataMgr::SetShortcutRunner(nullptr);
        ActivityTabsMgr::SetBadgeSource(nullptr);
        ActivityTabsMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    void Click(int32_t tile) { cell->GetTile(tile).button->get_onClick()->Invoke(); }

    EchoTextSource texts;
    TextSource* savedTexts = nullptr;
    ActivitySlotLineCell* cell = nullptr;
};
} // namespace

TEST_F(ActivitySlotLineCellTest, EachLineShowsItsTwoConfigurationsWithLockOrBadge)
{
    struct Case
    {
        int32_t line;
        int32_t first, second;
    };
    for (const Case& c : {Case{0, 0, 3}, Case{1, 1, 4}, Case{2, 2, 5}, Case{3, 6, 7}, Case{5, 10, 11}, Case{6, 12, 13}})
    {
        cell->Fill(c.line);
        const int32_t shows[2] = {c.first, c.second};
        for (int32_t tile = 0; tile < 2; ++tile)
        {
            const int32_t index = shows[tile];
            EXPECT_EQ(ActivitySlotLineCell::ConfigIndexOf(c.line, tile), index) << c.line;
            const ActivitySlot& slot = cell->GetTile(tile);
            const bool exists = index < kConfigs && index != kHiddenConfig;
            EXPECT_EQ(slot.root->get_activeSelf(), exists) << "line " << c.line << " tile " << tile;
            if (!exists)
                continue;
            EXPECT_EQ(slot.configIndex, index) << c.line;
            EXPECT_EQ(slot.kind, index == kGatedConfig ? 4 : index + 10) << c.line;
            EXPECT_EQ(System::String::ToUtf8(slot.title->get_text()), "#" + std::to_string(500 + index)) << c.line;
            EXPECT_EQ(System::String::ToUtf8(slot.subtitle->get_text()), "#" + std::to_string(600 + index)) << c.line;
            EXPECT_EQ(slot.lockMarker->get_activeSelf(), index == kBlockedConfig) << "index " << index;
            EXPECT_EQ(slot.badge->get_activeSelf(), index == kBadgeConfig) << "index " << index << ": a blocked one never";
        }
    }

    // A kind-0 configuration leaves the other tile of its line as the line before left it.
    cell->Fill(0);
    cell->Fill(1);
    EXPECT_TRUE(cell->GetTile(0).root->get_activeSelf());
    EXPECT_EQ(cell->GetTile(0).configIndex, 1);
    EXPECT_FALSE(cell->GetTile(1).root->get_activeSelf());
    EXPECT_EQ(cell->GetTile(1).configIndex, 3) << "the hidden tile keeps its earlier record";
}

TEST_F(ActivitySlotLineCellTest, ClicksTipABlockedActivityHoldTheGatedKindAndRunTheShortcut)
{
    cell->Fill(2); // configurations 2 and 5 (blocked: level 30 against 20)
    Click(1);
    EXPECT_EQ(g_SlotTips, std::vector<std::string>{"#2037630"}) << "text 20376 with the unmet level";
    EXPECT_TRUE(g_SlotTravels.empty());
    Click(0);
    EXPECT_EQ(g_SlotTravels, std::vector<int32_t>{702}) << "the shortcut's target";

    // Kind 4 (configuration 1) waits for feature 28 and says so; open, it runs.
    g_SlotTips.clear();
    g_SlotTravels.clear();
    cell->Fill(1);
    Click(0);
    EXPECT_EQ(g_SlotTips, std::vector<std::string>{"#" + std::to_string(GameUtil::kFeatureClosedText)});
    EXPECT_TRUE(g_SlotTravels.empty());
    ConvertUtil::SetFlagBit(PlayerDataMgr::get_Instance()->GetFeatureFlags(), ActivitySlotLineCell::kGatedFeature, true);
    Click(0);
    EXPECT_EQ(g_SlotTravels, std::vector<int32_t>{701});
    EXPECT_EQ(g_SlotTips.size(), 1u);

    // A rebound button runs only its current configuration.
    g_SlotTravels.clear();
    cell->Fill(3);
    Click(0);
    EXPECT_EQ(g_SlotTravels, std::vector<int32_t>{706});
}
