// Window 15's skills over hero profiles and bonds from the table writer: which training slots a
// unit's skills and pairs open, and tab 2's rows (a skill's name, condition and effect texts, a
// missing skill's row emptied with its colours kept).
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/GameConst.h"
#include "game/data/records/LineupRows.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/features/lineup/BondRules.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/data/AttributeFixtures.h"
#include "tests/game/data/LineupTableFixtures.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using SkillText = NuvraEngine::UI::Text;

class UnitTrainingSkillsTest : public ApiTest
{
protected:
    UnitTrainingSkillsTest() : texts("t")
    {
        RegisterEntryListClasses();
        RegisterEntryWindowClasses();
        Reset();
        TextUtil::SetTextSource(&texts);
        // Both replace a skill with skill 77.
        SkillRow skill{};
        skill.Init(0);
        skill.id = 77;
        skill.nameText = 7077;
        DataMgr::get_Instance()->StoreSkillRows(LoadedRows<SkillRow>("DataTable09", {skill}));
        // Type 301 lists a kind-103 skill first, a kind-102 skill third, an id without a row
        // second and no skill fourth.
        const BondRecord bonds[] = {Bond(201, 103), Bond(203, 102)};
        EXPECT_TRUE(LoadLineupRows(LineupTable::Bonds, bonds, 2));
        HeroProfileRow profile{};
        profile.templateId = 301;
        profile.bondIds[0] = 201;
        profile.bondIds[1] = 202;
        profile.bondIds[2] = 203;
        EXPECT_TRUE(LoadLineupRows(LineupTable::HeroProfiles, &profile, 1));
    }
    ~UnitTrainingSkillsTest() override
    {
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        for (void (*destroy)() : {&DataMgr::DestroyInstance, &PlayerDataMgr::DestroyInstance, &LineupTables::DestroyInstance,
                                  &EntryListMgr::DestroyInstance})
            destroy();
    }
    static BondRecord Bond(uint16_t id, uint8_t effect)
    {
        BondRecord bond{};
        bond.id = id;
        bond.conditionKind = 99;
        bond.effect1Kind = effect;
        bond.effect1Value = 77;
        bond.nameTextId = 5000u + id;
        return bond;
    }
    // The unlock mask with skills n (1..8) unlocked.
    static uint8_t Unlocked(std::vector<int32_t> skills)
    {
        uint8_t mask = 0;
        for (int32_t n : skills)
            mask = static_cast<uint8_t>(mask | GameConst::PositionTable()->At(n - 1));
        return mask;
    }
    System::ArrayOf<SkillText*>* Texts(NuvraEngine::GameObject* root, const char* name, int32_t count)
    {
        auto* array = System::ArrayOf<SkillText*>::New(count);
        for (int32_t i = 0; i < count; ++i)
            array->At(i) = NewObject(name, root)->AddComponent<SkillText>();
        return array;
    }
    static std::string Text(SkillText* text) { return text->get_text() == nullptr ? "<null>" : text->get_text()->ToUtf8(); }

    EchoTextSource texts;
};
} // namespace

TEST_F(UnitTrainingSkillsTest, SlotsOpenByTheUnitsSkillsAndPairs)
{
    PlayerRow unit{};
    unit.dataId = 301;
    unit.pairs[0].amount = 5;
    unit.pairs[1].amount = 4;
    unit.pairs[3].amount = 9;
    PlayerRow other = unit;
    other.dataId = 302; // no skills
    struct Case
    {
        const PlayerRow* unit;
        int32_t slot;
        uint8_t mask;
        bool open;
    };
    const Case cases[] = {
        {&unit, 0, Unlocked({1}), true},      {&unit, 0, Unlocked({2, 3}), false}, // kind 103 is skill 1
        {&unit, 1, Unlocked({3}), true},      {&unit, 1, Unlocked({1}), false},    // kind 102 is skill 3
        {&other, 0, 0xff, false},             {&other, 1, 0xff, false},            // no kind-103 skill
        {&unit, 2, 0, true},                  {&unit, 3, 0, false},                // pair 0 at 5, pair 1 at 4
        {&unit, 5, 0, true},                  {&unit, 4, 0, false},                // pairs 3 and 2
        {&unit, 6, 0xff, false},                                                   // past the row's pairs
        {&unit, 7, 0xff, false},              {&unit, -1, 0xff, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitTrainingWindow::IsTrainSlotOpen(c.slot, *c.unit, c.mask), c.open)
            << "slot " << c.slot << " mask " << int(c.mask) << " type " << c.unit->dataId;
}

TEST_F(UnitTrainingSkillsTest, SkillRowsShowTheTypesSkillsAndEmptyTheMissingOnes)
{
    PlayerRow unit{};
    unit.dataId = 301;
    unit.valueA = 10;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->AllocateUnits();
    player->StoreUnit(1, unit);
    player->SetUnitCount(2);
    EntryListMgr::get_Instance()->RebuildEntryList(0, 0, 0, 0);
    EntryListMgr::get_Instance()->SetSelectedRow(1);
    // The type's header text sits after its skill list in its character row.
    CharacterRow type{};
    type.Init(0);
    type.id = 301;
    type.value30 = 9301;
    type.descriptionText = 9300;
    DataMgr::get_Instance()->StoreCharacterRows(LoadedRows<CharacterRow>("DataTable07", {type}));
    NuvraEngine::GameObject* root = NewObject("Training");
    auto* window = root->AddComponent<UnitTrainingWindow>();
    window->skillHeaderText = Texts(root, "Header", 1)->At(0);
    window->skillNameTexts = Texts(root, "Name", 4);
    window->skillConditionTexts = Texts(root, "Condition", 4);
    window->skillValueTexts = Texts(root, "Value", 4);
    window->skillFourthTexts = Texts(root, "Fourth", 4);
    for (int32_t i = 0; i < 4; ++i)
        for (auto* list : {window->skillNameTexts, window->skillConditionTexts, window->skillValueTexts})
            list->At(i)->set_text(System::String::NewUtf8("stale"));
    texts.Set(20438, "first skill: {0}");
    window->OnVisible(true);
    window->SetTab(2);

    const BondRules* rules = BondRules::get_Instance();
    EXPECT_EQ(Text(window->skillHeaderText), "t9301");
    EXPECT_EQ(Text(window->skillNameTexts->At(0)), "t5201");
    EXPECT_EQ(Text(window->skillNameTexts->At(2)), "t5203");
    EXPECT_EQ(Text(window->skillConditionTexts->At(0)), rules->DescribeCondition(201, 301, false)->ToUtf8());
    EXPECT_EQ(Text(window->skillValueTexts->At(2)), rules->DescribeEffect(203)->ToUtf8());
    EXPECT_EQ(Text(window->skillValueTexts->At(0)), "first skill: t7077");
    // No row for skill 202 and no skill fourth: the three texts emptied, the colours set.
    for (int32_t row : {1, 3})
    {
        EXPECT_EQ(Text(window->skillNameTexts->At(row)), "") << row;
        EXPECT_EQ(Text(window->skillConditionTexts->At(row)), "") << row;
        EXPECT_EQ(Text(window->skillValueTexts->At(row)), "") << row;
    }
    // Locked skills (their conditions do not hold): the locked colour on the name and fourth text.
    for (int32_t row = 0; row < 4; ++row)
    {
        const NuvraEngine::Color name = window->skillNameTexts->At(row)->get_color();
        const NuvraEngine::Color fourth = window->skillFourthTexts->At(row)->get_color();
        const NuvraEngine::Color condition = window->skillConditionTexts->At(row)->get_color();
        EXPECT_NEAR(name.r, 223 / 255.0f, 1e-4f) << row;
        EXPECT_NEAR(fourth.g, 223 / 255.0f, 1e-4f) << row;
        EXPECT_NEAR(condition.b, 245 / 255.0f, 1e-4f) << row;
    }
    // Unlocked: the name and the fourth text take their unlocked colours.
    window->ColorSkillRow(0, true);
    EXPECT_NEAR(window->skillNameTexts->At(0)->get_color().g, 232 / 255.0f, 1e-4f);
    EXPECT_NEAR(window->skillFourthTexts->At(0)->get_color().r, 92 / 255.0f, 1e-4f);
    player->AllocateUnits();
}

// Only the type's own skills (kinds 2, 8, 9) that the new record unlocked are named, in skill
// order with the separator between them; none gives no tip.
TEST_F(UnitTrainingSkillsTest, NewlyUnlockedOwnSkillsAreNamedInSkillOrder)
{
    BondRecord bonds[] = {Bond(301, 0), Bond(302, 0), Bond(303, 0), Bond(304, 0), Bond(305, 0)};
    const uint8_t kinds[] = {8, 1, 2, 9, 2};
    for (int32_t i = 0; i < 5; ++i)
        bonds[i].conditionKind = kinds[i];
    ASSERT_TRUE(LoadLineupRows(LineupTable::Bonds, bonds, 5));
    HeroProfileRow profile{};
    profile.templateId = 400;
    // Skill 3 has no row; skill 7 is unlocked in both records.
    const uint16_t ids[] = {301, 302, 999, 0, 303, 304, 305};
    for (int32_t i = 0; i < 7; ++i)
        profile.bondIds[i] = ids[i];
    ASSERT_TRUE(LoadLineupRows(LineupTable::HeroProfiles, &profile, 1));
    UnitStats before{};
    UnitStats after{};
    before.bondMask = Unlocked({7});
    after.bondMask = Unlocked({1, 2, 3, 5, 6, 7});
    System::String* names = UnitTrainingWindow::NewSkillNames(before, after, 400);
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->ToUtf8(), "t5301, t5303, t5304");
    after.bondMask = Unlocked({2, 7});
    EXPECT_EQ(UnitTrainingWindow::NewSkillNames(before, after, 400), nullptr) << "kind 1 and the held skill";
    EXPECT_EQ(UnitTrainingWindow::NewSkillNames(before, before, 301), nullptr) << "a type without a profile";
}
