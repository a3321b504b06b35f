// The slot page's grade multiplier, bonus text and skill item colours, and the grade table's
// rows read from both row forms.
#include "tests/game/features/lineup/SlotUpgradePanelFixture.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/SkillRow.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tools/tables/LineupTableFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace
{
class SlotPageBonusTest : public SlotUpgradePanelFixture
{
protected:
    SlotPageBonusTest()
    {
        texts.Set(SlotUpgradePanel::kSlotBonusText, "+{0}");
        texts.Set(20041, "Attack ");
        texts.Set(20042, "Guard ");
    }
    // Slot 0's grade record 1 (its unit is of type 301) with the grade byte, the condition and
    // the bonus entries.
    static void Grade(uint8_t grade, uint32_t matchWord, SlotBonusEntry first, SlotBonusEntry second)
    {
        AssistEffectRecord record{1, grade, 0, matchWord, {first, second}};
        LineupTables::get_Instance()->StoreAssistEffects(&record, 1);
    }
};

constexpr uint32_t kMatchesUnit = 301u << 16 | 2u;
constexpr uint32_t kOtherType = 302u << 16 | 2u;

TEST_F(SlotPageBonusTest, MultiplierAndBonusTextFollowGradeAndCondition)
{
    struct Case
    {
        uint8_t grade;
        uint32_t matchWord;
        SlotBonusEntry first;
        SlotBonusEntry second;
        float multiplier;
        const char* text;
    };
    const Case cases[] = {
        {2, kMatchesUnit, {1, 0, 125}, {0, 0, 0}, 1.2f, "[+Attack 15%]"},
        {3, kMatchesUnit, {1, 0, 125}, {2, 0, 50}, 1.5f, "[+Attack 18.75%, Guard 7.5%]"},
        {3, kOtherType, {1, 0, 125}, {2, 0, 50}, 1.0f, "[+Attack 12.5%, Guard 5%]"},
        {1, kMatchesUnit, {2, 0, 333}, {0, 0, 0}, 1.0f, "[+Guard 33.3%]"},
        // A kind outside 1 and 2 never matches.
        {3, 301u << 16 | 4u, {1, 0, 100}, {0, 0, 0}, 1.0f, "[+Attack 10%]"},
    };
    for (const Case& c : cases)
    {
        Grade(c.grade, c.matchWord, c.first, c.second);
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(LineupMgr::get_Instance()->GetSlotMultiplier(0), c.multiplier);
        EXPECT_EQ(SlotUpgradePanel::SlotBonusText(0)->ToUtf8(), c.text);
    }
}

TEST_F(SlotPageBonusTest, EmptySlotOrNoGradeKeepsPlainMultiplier)
{
    Grade(3, kMatchesUnit, {1, 0, 125}, {0, 0, 0});
    LineupMgr* lineups = LineupMgr::get_Instance();
    for (const UpgradeSlot slot : {UpgradeSlot{1, 0, 0}, UpgradeSlot{1, 0, 255}, UpgradeSlot{0, 0, 1}})
    {
        lineups->SetUpgradeSlot(0, slot);
        EXPECT_FLOAT_EQ(lineups->GetSlotMultiplier(0), 1.0f);
    }
    EXPECT_FLOAT_EQ(lineups->GetSlotMultiplier(6), 1.0f);
}

TEST_F(SlotPageBonusTest, SkillItemColoursAndClear)
{
    SkillItemWidgets item;
    item.nameLabel = NewObject("Label")->AddComponent<NuvraEngine::UI::Text>();
    item.skillName = NewObject("Skill")->AddComponent<NuvraEngine::UI::Text>();
    item.conditionText = NewObject("Condition")->AddComponent<NuvraEngine::UI::Text>();
    const NuvraEngine::Color normal = ColorTable::FromBytes(223, 223, 223, 255);
    const NuvraEngine::Color condition = ColorTable::FromBytes(245, 245, 245, 255);
    panel->ColourSkillItem(item, true);
    EXPECT_EQ(item.skillName->get_color(), ColorTable::FromBytes(255, 232, 193, 255));
    EXPECT_EQ(item.nameLabel->get_color(), ColorTable::FromBytes(92, 255, 113, 255));
    EXPECT_EQ(item.conditionText->get_color(), condition);
    panel->ColourSkillItem(item, false);
    EXPECT_EQ(item.skillName->get_color(), normal);
    EXPECT_EQ(item.nameLabel->get_color(), normal);
    EXPECT_EQ(item.conditionText->get_color(), condition);

    item.skillName->set_text(System::String::NewUtf8("Strike"));
    item.conditionText->set_text(System::String::NewUtf8("Needs a sword"));
    SlotUpgradePanel::ClearSkillItem(item);
    EXPECT_EQ(item.skillName->get_text()->ToUtf8(), "");
    EXPECT_EQ(item.conditionText->get_text()->ToUtf8(), "");
    // Items without some widgets are coloured and cleared as far as they go.
    SlotUpgradePanel::ClearSkillItem(SkillItemWidgets{});
    panel->ColourSkillItem(SkillItemWidgets{}, true);
}

// Grade rows of the older 8-byte form read with no bonus; the current form keeps its entries;
// a file of neither size is refused.
TEST_F(SlotPageBonusTest, GradeTableReadsBothRowForms)
{
    LineupTables* tables = LineupTables::get_Instance();
    const AssistEffectRecord record{4, 3, 0, kMatchesUnit, {{1, 0, 125}, {2, 0, 50}}};
    const std::vector<uint8_t> current = LineupTableFile(std::vector<AssistEffectRecord>{record});
    ASSERT_TRUE(tables->LoadTable(LineupTable::AssistEffects, current.data(), current.size()));
    EXPECT_EQ(tables->GetAssistEffect(4).bonuses[1].perMille, 50);
    EXPECT_EQ(tables->GetAssistEffect(4).bonuses[0].kind, 1);

    std::vector<uint8_t> shortRows(4 + 2 * AssistEffectRecord::kShortRowBytes);
    const int32_t count = 2;
    std::memcpy(shortRows.data(), &count, sizeof(count));
    for (int32_t i = 0; i < count; ++i)
        std::memcpy(shortRows.data() + 4 + i * AssistEffectRecord::kShortRowBytes, &record,
                    AssistEffectRecord::kShortRowBytes);
    shortRows[4 + AssistEffectRecord::kShortRowBytes] = 5;
    ASSERT_TRUE(tables->LoadTable(LineupTable::AssistEffects, shortRows.data(), shortRows.size()));
    const AssistEffectRecord old = tables->GetAssistEffect(5);
    EXPECT_EQ(old.grade, 3);
    EXPECT_EQ(old.matchWord, kMatchesUnit);
    EXPECT_EQ(old.bonuses[0].kind, 0);
    EXPECT_EQ(old.bonuses[1].perMille, 0);

    shortRows.push_back(0);
    EXPECT_FALSE(tables->LoadTable(LineupTable::AssistEffects, shortRows.data(), shortRows.size()));
}
} // namespace

namespace
{
// Unit types 301 and 302 with skill id lists; skills 11 and 13 of type 1, 12 of type 2.
class SlotPageSkillListTest : public SlotPageBonusTest
{
protected:
    SlotPageSkillListTest()
    {
        auto* types = System::ArrayOf<CharacterRow>::New(2);
        const std::vector<std::vector<uint16_t>> lists = {{11, 12, 13}, {0, 11}};
        for (int32_t i = 0; i < 2; ++i)
        {
            types->At(i).Init(0);
            types->At(i).id = static_cast<uint16_t>(301 + i);
            types->At(i).values29 = System::ArrayOf<uint16_t>::New(static_cast<int32_t>(lists[i].size()));
            for (size_t k = 0; k < lists[i].size(); ++k)
                types->At(i).values29->At(static_cast<int32_t>(k)) = lists[i][k];
        }
        DataMgr::get_Instance()->StoreCharacterRows(types);
        auto* skills = System::ArrayOf<SkillRow>::New(3);
        const uint8_t kinds[3] = {1, 2, 1};
        for (int32_t i = 0; i < 3; ++i)
        {
            skills->At(i).Init(0);
            skills->At(i).id = static_cast<uint16_t>(11 + i);
            skills->At(i).nameText = 700u + static_cast<uint32_t>(i);
            skills->At(i).value7 = kinds[i];
        }
        DataMgr::get_Instance()->StoreSkillRows(skills);
    }
    ~SlotPageSkillListTest() override { DataMgr::DestroyInstance(); }
    // The current lineup's members: unit indices, 255 for the rest.
    static void Members(const std::vector<uint8_t>& units)
    {
        LineupMgr* lineups = LineupMgr::get_Instance();
        lineups->LoadLineups();
        lineups->SetCurrentLineup(1);
        for (int32_t i = 0; i < Lineup::kMemberCount; ++i)
            lineups->SetMember(lineups->GetCurrentLineup(), i, i < static_cast<int32_t>(units.size()) ? units[i] : 255,
                               static_cast<uint8_t>(i));
    }
    std::vector<std::tuple<uint16_t, uint8_t, uint8_t>> BuiltRows()
    {
        panel->BuildSkillList();
        std::vector<std::tuple<uint16_t, uint8_t, uint8_t>> rows;
        for (int32_t i = 0; i < panel->GetSkillList()->GetCount(); ++i)
        {
            const SkillListRow& row = (*panel->GetSkillList())[i];
            rows.emplace_back(row.skillId, row.unitIndex, row.position);
        }
        return rows;
    }
};

// Rows 1 and 2 hold types 301 and 302: 301 lists 11, 12 (type 2, skipped) and 13; 302's list
// starts with id 0.
TEST_F(SlotPageSkillListTest, RowsFollowLineupAndSkillLists)
{
    using RowList = std::vector<std::tuple<uint16_t, uint8_t, uint8_t>>;
    struct Case
    {
        std::vector<uint8_t> members;
        RowList rows;
    };
    const Case cases[] = {
        {{}, {}},
        {{255, 1}, {}},
        {{1}, {{11, 1, 0}, {13, 1, 2}}},
        {{2, 1}, {{11, 1, 0}, {13, 1, 2}}},
        {{1, 255, 1}, {{11, 1, 0}, {13, 1, 2}}},
        {{1, 1}, {{11, 1, 0}, {13, 1, 2}, {11, 1, 0}, {13, 1, 2}}},
    };
    for (const Case& c : cases)
    {
        Members(c.members);
        SCOPED_TRACE(::testing::PrintToString(c.members));
        EXPECT_EQ(BuiltRows(), c.rows);
    }
    EXPECT_EQ((*panel->GetSkillList())[0].nameText, 700u);
}
} // namespace
