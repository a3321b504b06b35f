// The skill description text over skill, skill effect and status effect rows read from table
// files written by the table writer, and description texts of a text source.
#include "game/data/DataMgr.h"
#include "game/data/records/SkillEffectRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/framework/TextUtil.h"
#include "game/features/entries/EntryListMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/game/data/AttributeFixtures.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/support/ScannedRows.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{
using Cells = std::array<uint16_t, 5>;
struct EffectLine
{
    uint8_t type;
    Cells values;
};

SkillEffectRow Effects(uint16_t id, const ScannedRows<EffectLine>& lines)
{
    SkillEffectRow row{};
    row.Init(0);
    row.id = id;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        SkillEffectEntry& entry = row.effects->At(static_cast<int32_t>(i));
        entry.kind = lines[i].type;
        entry.param1 = lines[i].values[0];
        entry.param2 = lines[i].values[1];
        entry.param3 = lines[i].values[2];
        entry.param4 = lines[i].values[3];
        entry.param5 = lines[i].values[4];
    }
    return row;
}

class SkillDescriptionTest : public testing::Test
{
protected:
    SkillDescriptionTest() : texts("")
    {
        DataMgr* data = FreshDataMgr();
        // Table 1 of skill 1: row 1 type 1, row 2 type 1 (value3 250, value4 10), row 3 type 13,
        // row 4 type 15. Table 3 of skill 2: rows 1 and 3 type 2 linking status effect 9 (table 2);
        // tables hold four rows, the rest zeroed. Table 2: row 1 type 4
        // with value1 40 (the column before 2), row 2 type 6, row 3 type 4 with value1 10.
        data->StoreSkillEffectRows(LoadedRows<SkillEffectRow>(
            "DataTable10", {Effects(1, {{1, {0, 0, 7, 0, 0}}, {1, {0, 0, 250, 10, 0}}, {13, {0, 0, 5, 0, 0}}, {15, {0, 0, 450, 0, 0}}}),
                            Effects(2, {{4, {40, 300, 0, 0, 0}}, {6, {0, 12, 0, 0, 0}}, {4, {10, 300, 0, 0, 0}}}),
                            Effects(3, {{2, {9, 0, 0, 0, 0}}, {0, {0, 0, 0, 0, 0}}, {2, {9, 0, 0, 0, 0}}})}));
        StatusEffectRow link{};
        link.id = 9;
        link.skillEffectId = 2;
        data->StoreStatusEffectRows(LoadedRows<StatusEffectRow>("DataTable50", {link}));
        ScannedRows<SkillRow> skills;
        for (uint16_t id = 1; id <= 2; ++id)
        {
            SkillRow skill{};
            skill.Init(0);
            skill.id = id;
            skill.descriptionText = 500u + id;
            skill.effectId = id == 1 ? 1 : 3;
            skills.push_back(skill);
        }
        data->StoreSkillRows(LoadedRows<SkillRow>("DataTable09", skills));
        TextUtil::SetTextSource(&texts);
    }
    ~SkillDescriptionTest() override
    {
        TextUtil::SetTextSource(nullptr);
        DataMgr::DestroyInstance();
    }

    std::string Describe(uint16_t skill, const std::string& description, int32_t level)
    {
        texts.Set(500u + skill, description);
        return EntryListMgr::BuildSkillDescription(skill, level)->ToUtf8();
    }

    EchoTextSource texts;
};

TEST_F(SkillDescriptionTest, ValueMarkersTakeTheirEffectFormat)
{
    struct Case
    {
        uint16_t skill;
        const char* description;
        int32_t level;
        const char* shown;
    };
    const Case cases[] = {
        {1, "No values here.", 1, "No values here."},
        // Code 23: row 2 (type 1), value3 250: in hundredths.
        {1, "Deals {23x damage.", 1, "Deals 2.5 damage."},
        // Type 13 as it is; type 15 in hundredths.
        {1, "{33x and", 1, "5 and"},
        {1, "{43x", 1, "4.5"},
        // With a growth group of code 24 (value4 10) at level 5: 250 + 4 x 10, the group removed.
        {1, "Deals {23x^a24bc damage.", 5, "Deals 2.9 damage."},
        // A falling group is one character longer.
        {1, "Deals {23x^!24bcd damage.", 5, "Deals 2.9 damage."},
        // At the level limit the text from the growth marker to its end marker goes.
        {1, "Deals {23x^a24bc (next level)$ damage.", 300, "Deals 32.4 damage."},
        // A marker with the skip character stays; the next one is read.
        {1, "{23~ then {33x", 1, "{23~ then 5"},
        // Without a growth group the first value ends the work: later markers stay.
        {1, "{23x and {33x", 1, "2.5 and {33x"},
        // After a value with growth, later values are read too.
        {1, "{23x^a24bc and {33x", 2, "2.6 and 5"},
        // Type 2 reads the linked table: code 12 is row 1 (type 4), column 2 (300); the column
        // before holds 40 (at least 30): in tenths.
        {2, "{12x", 1, "30"},
        // Code 32 (row 3 of the own table links too): linked row 3 (type 4) whose column before
        // holds 10: as it is.
        {2, "{32x", 1, "300"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(c.skill, c.description, c.level), c.shown) << c.description << " at " << c.level;
}

TEST_F(SkillDescriptionTest, CodesOutsideTheTableLeaveTheMarker)
{
    // Row 0 and row 9 are not in the table; a code that does not parse reads as 0.
    EXPECT_EQ(Describe(1, "{03x {93x {ab", 1), "{03x {93x {ab");
    EXPECT_EQ(Describe(1, "{93x then {23x", 1), "{93x then 2.5");
}

TEST_F(SkillDescriptionTest, SkippedMarkersStopAfterTheBudget)
{
    std::string description;
    for (int i = 0; i < 19; ++i)
        description += "{11~";
    EXPECT_EQ(Describe(1, description + "{23x", 1), description + "{23x");
    std::string fewer;
    for (int i = 0; i < 8; ++i)
        fewer += "{11~";
    EXPECT_EQ(Describe(1, fewer + "{23x", 1), fewer + "2.5");
}

TEST_F(SkillDescriptionTest, EffectValueColumns)
{
    const SkillEffectRow row = DataMgr::get_Instance()->GetSkillEffect(1);
    EXPECT_EQ(EntryListMgr::GetEffectValue(2, 3, row.effects), 250);
    EXPECT_EQ(EntryListMgr::GetEffectValue(2, 6, row.effects), 0);
    EXPECT_EQ(EntryListMgr::GetEffectValue(2, 0, row.effects), 0);
    EXPECT_EQ(EntryListMgr::GetEffectValue(9, 1, row.effects), 0);
}
} // namespace
