// Window 15 on the main unit, whose skills train as the nodes of its character (the character
// node manager the game's feature start wires in): showing it loads the nodes before the slots
// are drawn, the slots' states and costs follow the nodes' levels and cost tables, and a hold
// pays each level in the main currency and sends the levels the currency covered.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "game/ui/UIAssetCache.h"
#include "tests/support/ScannedRows.h"
#include "tools/ui/UISpriteSet.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/CharacterNodeTable.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/upgrade/CharacterNodeMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/entries/TrainingSpriteCache.h"
#include "tests/game/features/entries/UnitTrainingFixture.h"
#include "tests/game/data/AttributeFixtures.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using NuvraEngine::GameObject;

constexpr float kStep = 0.0625f;

// Node {key, top level, required level, cost of levels 1, 2, ...}.
CharacterNode MainNode(uint16_t row, uint16_t key, uint16_t top, uint16_t required, std::vector<uint16_t> costs)
{
    auto* values = System::ArrayOf<uint16_t>::New(static_cast<int32_t>(costs.size()));
    for (size_t i = 0; i < costs.size(); ++i)
        values->At(static_cast<int32_t>(i)) = costs[i];
    return CharacterNode{row, static_cast<uint8_t>(row), 0, key, top, required, values};
}

// The main unit (row 0, entry 3, level 60) with skills 11 to 14 at levels 3, 1, 5, 2; entry 3's
// nodes: 11 (top 10, from level 1, levels cost 10, 20, 30 ...), 12 (from level 70), 13 (top 5)
// and 14 (a level costs 900). Row 1 is another unit.
class UnitTrainingMainUnitTest : public UnitTrainingFixture
{
protected:
    UnitTrainingMainUnitTest()
    {
        texts.Set(UnitTrainingWindow::kLevelRequirementText, "level {0}");
        auto* nodes = CharacterNodeList::New(4);
        nodes->At(0) = MainNode(1, 11, 10, 1, {10, 20, 30, 40, 50, 60, 70, 80, 90});
        nodes->At(1) = MainNode(2, 12, 10, 70, {10});
        nodes->At(2) = MainNode(3, 13, 5, 1, {10, 10, 10, 10, 10});
        nodes->At(3) = MainNode(4, 14, 10, 1, {900, 900});
        CharacterNodeTable* table = CharacterNodeTable::get_Instance();
        table->StoreNodeList(7, nodes);
        table->SetTemplateNodeTable(3, 7);
        StoreRow(0, 3, 60, 6, {3, 1, 5, 2});
        StoreRow(1, 301, 20, 6, {10, 5, 5, 5});
        PlayerDataMgr::get_Instance()->SetUnitCount(2);
        startUpTraining = MainSkillTree::Install({});
        MainSkillTree::Install(startUpTraining);
        EXPECT_NE(startUpTraining.refresh, nullptr);
        EXPECT_NE(startUpTraining.cost, nullptr);
        MakeWindow();
    }
    ~UnitTrainingMainUnitTest() override
    {
        MainSkillTree::Install(startUpTraining);
        UIAssetCache::Reset();
    }
    // The node manager's queries as the game's start-up (the upgrade feature's entry) installed them.
    MainSkillTree::Hooks startUpTraining;

    static void SetMainAmount(uint32_t amount)
    {
        PlayerDataMgr::get_Instance()->SetResourceAmount(UnitTrainingWindow::kMainResource, amount);
    }
    void Hold(int32_t slot, float seconds)
    {
        window->OnSlotPressed(NewObject(UnitTrainingWindow::kSlotNames[slot]));
        for (float t = kStep; t <= seconds; t += kStep)
            window->StepHold(kStep, true);
    }
};
} // namespace

TEST_F(UnitTrainingMainUnitTest, ShowingTheMainUnitLoadsItsNodesBeforeTheSlotsAreDrawn)
{
    SetMainAmount(100);
    ASSERT_EQ(CharacterNodeMgr::get_Instance()->GetVisibleCount(), 0);
    Select(0);
    EXPECT_EQ(CharacterNodeMgr::get_Instance()->GetLoadedRowIndex(), 0);
    // Drawn against the loaded nodes: no node would leave every slot locked.
    struct Case
    {
        int32_t slot;
        int32_t state;
        const char* cost;
        const char* level;
    };
    const Case cases[] = {
        {0, UnitTrainingWindow::kSlotTrainable, "30", "3"},
        {1, UnitTrainingWindow::kSlotLocked, "level 70", "1"},
        {2, UnitTrainingWindow::kSlotAtMax, "t21455", "t21453"},
        {3, UnitTrainingWindow::kSlotShort, "900", "2"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(window->GetSlotState(c.slot), c.state) << c.slot;
        EXPECT_EQ(Text(window->slotCostTexts->At(c.slot)), c.cost) << c.slot;
        if (c.state != UnitTrainingWindow::kSlotLocked)
        {
            EXPECT_EQ(Text(window->slotLevelTexts->At(c.slot)), c.level) << c.slot;
        }
    }
    EXPECT_EQ(Text(window->currencyText), "100");

    // Without the nodes wired in the main unit's slots stay locked.
    Select(1);
    MainSkillTree::Install({});
    Select(0);
    EXPECT_EQ(window->GetSlotState(0), UnitTrainingWindow::kSlotLocked);
}

TEST_F(UnitTrainingMainUnitTest, AHoldPaysEachLevelInTheMainCurrencyAndStopsWhereItRunsOut)
{
    // Skill 11 from level 3: levels 3 and 4 cost 30 + 40; 100 does not cover level 5's 50 too.
    SetMainAmount(100);
    Select(0);
    Hold(0, 1.1f);
    EXPECT_EQ(window->GetHeldLevels(), 2);
    EXPECT_EQ(window->GetTrainCost(true), 70u);
    EXPECT_EQ(Text(window->currencyText), "30");
    EXPECT_EQ(Text(window->slotLevelTexts->At(0)), "5");
    window->StepHold(0.0f, false);
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/22: 00 00 02 00");
    window->OnTrainingReply();
    window->StepHold(0.0f, false);

    // The skill's top level ends the hold whatever the currency: 9 and 10 only reach 10.
    StoreRow(0, 3, 60, 6, {8, 1, 5, 2});
    SetMainAmount(100000);
    Select(0);
    Hold(0, 2.0f);
    window->StepHold(0.0f, false);
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/22: 00 00 02 00");
}

// The owned-entry notices ask the same nodes of the main unit (a head kind): open by its node,
// below the node's top level, and the main currency after the held levels covering the next.
TEST_F(UnitTrainingMainUnitTest, TheNoticesUpgradeTheMainUnitsSkillsByItsNodes)
{
    EntryListMgr* lists = EntryListMgr::get_Instance();
    lists->SetSelectedSkill(0);
    const PlayerRow row = PlayerDataMgr::get_Instance()->GetUnitRow(0);
    struct Case
    {
        uint8_t position;
        int32_t extraLevels;
        uint32_t amount;
        bool can;
        bool isShort;
    };
    const Case cases[] = {
        {0, 0, 30, true, false},   {0, 0, 29, false, true},   // level 3 costs 30
        {1, 0, 1000, false, false},                           // its node opens at level 70
        {2, 0, 1000, false, false},                           // at the node's top level
        {3, 0, 899, false, true},  {3, 0, 900, true, false},  // a level costs 900
        {0, 2, 119, false, true},  {0, 2, 120, true, false},  // held 30 + 40, then 50
        {0, 7, 100000, false, false},                         // held up to the top level 10
        {4, 0, 100000, false, false},                         // a pair without a node
    };
    for (const Case& c : cases)
    {
        SetMainAmount(c.amount);
        bool isShort = !c.isShort;
        EXPECT_EQ(lists->CanUpgradeSkill(row, c.position, c.extraLevels, isShort), c.can)
            << int(c.position) << " +" << c.extraLevels << " with " << c.amount;
        EXPECT_EQ(isShort, c.isShort) << int(c.position) << " +" << c.extraLevels << " with " << c.amount;
    }
    EXPECT_EQ(lists->SelectedSkillCost(row, 2), 70u);
    SetMainAmount(30);
    EXPECT_TRUE(lists->AnySkillUpgradable(row, 0));
    SetMainAmount(29);
    EXPECT_FALSE(lists->AnySkillUpgradable(row, 0)) << "skill 14's 900 is short too";

    // Without the nodes wired in no skill of the main unit can be raised.
    MainSkillTree::Install({});
    SetMainAmount(100000);
    bool isShort = true;
    EXPECT_FALSE(lists->CanUpgradeSkill(row, 0, 0, isShort));
    EXPECT_FALSE(isShort);
}

// A slot's kind line, grade and frame colours and marked mark follow its skill's kind and
// grade; slot 0 takes none of them, and slot 1 of another unit shows the plain kind on light grey.
TEST_F(UnitTrainingMainUnitTest, SlotsShowTheirSkillsKindAndGradeByUnit)
{
    // {id, kind, grade}: 12 is of kind 3 (the kind-3/4 text), 13 is marked (kind 2).
    ScannedRows<SkillRow> skills;
    for (const auto& [id, kind, grade] : std::vector<std::tuple<uint16_t, uint8_t, uint8_t>>{
             {11, 1, 2}, {12, 3, 1}, {13, 2, 3}, {14, 0, 4}})
    {
        SkillRow skill{};
        skill.Init(0);
        skill.id = id;
        skill.value7 = kind;
        skill.category = grade;
        skills.push_back(skill);
    }
    DataMgr::get_Instance()->StoreSkillRows(LoadedRows<SkillRow>("DataTable09", skills));
    GameObject* root = window->get_gameObject();
    window->slotKindTexts = Texts(root, "Kind");
    auto images = [&](const char* name) {
        auto* list = System::ArrayOf<NuvraEngine::UI::Image*>::New(UnitTrainingWindow::kSlotCount);
        for (int32_t i = 0; i < UnitTrainingWindow::kSlotCount; ++i)
            list->At(i) = NewObject(name, root)->AddComponent<NuvraEngine::UI::Image>();
        return list;
    };
    window->slotGradeImages = images("Grade");
    window->slotFrameImages = images("Frame");
    window->slotMarkedMarks = System::ArrayOf<GameObject*>::New(UnitTrainingWindow::kSlotCount);
    for (int32_t i = 0; i < UnitTrainingWindow::kSlotCount; ++i)
        window->slotMarkedMarks->At(i) = NewObject("Marked", root);
    // Slot 1's two frames, as the UI's sprite lists cache them.
    UISpriteSet set;
    auto* frames = CacheTrainingSprites(set, {UnitTrainingWindow::kSlotFrameSprite, UnitTrainingWindow::kMainSlotFrameSprite});
    const NuvraEngine::Color unset = ColorTable::FromBytes(1, 2, 3, 255);
    const auto reset = [&] {
        for (int32_t i = 0; i < UnitTrainingWindow::kSlotCount; ++i)
        {
            window->slotKindTexts->At(i)->set_text(System::String::NewUtf8("stale"));
            window->slotGradeImages->At(i)->set_color(unset);
            window->slotFrameImages->At(i)->set_color(unset);
            window->slotMarkedMarks->At(i)->SetActive(true);
        }
    };
    const auto same = [](const NuvraEngine::Color& a, const NuvraEngine::Color& b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
    };
    struct Case
    {
        uint8_t unit;
        int32_t slot;
        const char* kind;
        NuvraEngine::Color grade;
        NuvraEngine::Color frame;
        bool marked;
    };
    const NuvraEngine::Color lightGrey = ColorTable::FromBytes(245, 245, 245, 255);
    const Case cases[] = {
        {0, 0, "stale", unset, unset, true},
        {0, 1, "t69899", ColorTable::GetColorByIndex(1), ColorTable::GetColorByKindAndIndex(3, 1), true},
        {0, 2, "t69903", ColorTable::GetColorByIndex(3), ColorTable::GetColorByKindAndIndex(2, 3), true},
        {0, 3, "t69904", ColorTable::GetColorByIndex(4), ColorTable::GetColorByKindAndIndex(0, 4), false},
        {1, 0, "stale", unset, unset, true},
        {1, 1, "t69900", unset, lightGrey, true},
        {1, 2, "t69903", ColorTable::GetColorByIndex(3), ColorTable::GetColorByKindAndIndex(2, 3), true},
        {1, 3, "t69904", ColorTable::GetColorByIndex(4), ColorTable::GetColorByKindAndIndex(0, 4), false},
    };
    SetMainAmount(100);
    for (uint8_t unit : {0, 1})
    {
        reset();
        Select(unit);
        for (const Case& c : cases)
        {
            if (c.unit != unit)
                continue;
            EXPECT_EQ(Text(window->slotKindTexts->At(c.slot)), c.kind) << int(unit) << "/" << c.slot;
            EXPECT_TRUE(same(window->slotGradeImages->At(c.slot)->get_color(), c.grade)) << int(unit) << "/" << c.slot;
            EXPECT_TRUE(same(window->slotFrameImages->At(c.slot)->get_color(), c.frame)) << int(unit) << "/" << c.slot;
            EXPECT_EQ(window->slotMarkedMarks->At(c.slot)->get_activeSelf(), c.marked) << int(unit) << "/" << c.slot;
        }
        EXPECT_EQ(window->slotFrameImages->At(1)->get_sprite(), frames->At(unit == 0 ? 1 : 0)) << int(unit);
    }
}

// Each slot shows its skill's icon (by the skill's icon number) and name, the icon dark while the
// slot is locked; a slot whose skill has no row keeps what it showed.
TEST_F(UnitTrainingMainUnitTest, SlotsShowTheirSkillsIconAndName)
{
    // Skills 11 to 13 have rows (names 5011 ..., icons 7 ...); 14 has none.
    ScannedRows<SkillRow> skills;
    for (uint16_t id = 11; id <= 13; ++id)
    {
        SkillRow skill{};
        skill.Init(0);
        skill.id = id;
        skill.nameText = 5000u + id;
        skill.iconNumber = static_cast<uint16_t>(id - 4);
        skills.push_back(skill);
    }
    DataMgr::get_Instance()->StoreSkillRows(LoadedRows<SkillRow>("DataTable09", skills));
    GameObject* root = window->get_gameObject();
    window->slotNameTexts = Texts(root, "Name");
    window->slotIconImages = System::ArrayOf<NuvraEngine::UI::Image*>::New(UnitTrainingWindow::kSlotCount);
    for (int32_t i = 0; i < UnitTrainingWindow::kSlotCount; ++i)
        window->slotIconImages->At(i) = NewObject("Icon", root)->AddComponent<NuvraEngine::UI::Image>();
    UISpriteSet set;
    auto* icons = CacheTrainingSprites(set, {"icon_7", "icon_8", "icon_9"});
    auto* stale = NewObject("Stale")->AddComponent<NuvraEngine::UI::Image>();
    const NuvraEngine::Color unset = ColorTable::FromBytes(1, 2, 3, 255);
    const NuvraEngine::Color white = ColorTable::FromBytes(255, 255, 255, 255);
    const NuvraEngine::Color dark = ColorTable::FromBytes(15, 15, 15, 255);
    struct Case
    {
        int32_t slot;
        const char* name;
        bool hasIcon;
        NuvraEngine::Color colour;
    };
    // The main unit's skill 12 needs level 70 (locked at 60); unit 1 of star 3 locks slots 2 and 3.
    const std::vector<std::pair<uint8_t, std::vector<Case>>> units = {
        {0, {{0, "t5011", true, white}, {1, "t5012", true, dark}, {2, "t5013", true, white}, {3, "stale", false, unset}}},
        {1, {{0, "t5011", true, white}, {1, "t5012", true, white}, {2, "t5013", true, dark}, {3, "stale", false, unset}}},
    };
    StoreRow(1, 301, 20, 3, {10, 5, 5, 5});
    SetMainAmount(100);
    PlayerDataMgr::get_Instance()->SetResourceAmount(UnitTrainingWindow::kTrainResource, 100000);
    for (const auto& [unit, cases] : units)
    {
        for (int32_t i = 0; i < UnitTrainingWindow::kSlotCount; ++i)
        {
            window->slotNameTexts->At(i)->set_text(System::String::NewUtf8("stale"));
            window->slotIconImages->At(i)->set_sprite(stale->get_sprite());
            window->slotIconImages->At(i)->set_color(unset);
        }
        Select(unit);
        for (const Case& c : cases)
        {
            NuvraEngine::UI::Image* icon = window->slotIconImages->At(c.slot);
            EXPECT_EQ(Text(window->slotNameTexts->At(c.slot)), c.name) << int(unit) << "/" << c.slot;
            EXPECT_EQ(icon->get_sprite(), c.hasIcon ? icons->At(c.slot) : nullptr) << int(unit) << "/" << c.slot;
            const NuvraEngine::Color colour = icon->get_color();
            EXPECT_TRUE(std::abs(colour.r - c.colour.r) < 1e-4f && std::abs(colour.g - c.colour.g) < 1e-4f)
                << int(unit) << "/" << c.slot;
        }
    }
}
