// The slot page's grade multiplier, bonus text and skill item colours, and the grade table's
// rows read from both row forms.
#include "tests/game/features/lineup/SlotUpgradePanelFixture.h"
#include "tools/tables/LineupTableFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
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
