// The slot page's grade multiplier, bonus texts, skill list and skill items, the refresh that
// shows them, and the grade table's rows read from both row forms.
#include "tests/game/features/lineup/SlotUpgradePanelFixture.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/AttributeSetRow.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/ui/LoopScrollList.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tools/tables/LineupTableFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Checks how a slot's grade record turns into a multiplier, into texts and into list items. The
// bonus tests store one grade record and ask LineupMgr for the multiplier and SlotUpgradePanel for
// the text, so both have to follow the same data. SlotPageSkillListTest adds unit types, bonds and
// a lineup, so that the rows made by BuildSkillList can be followed into FillSkillItem and on into
// pooled list lines. The data sits in singletons which the base fixture resets around each test.
// Within a test the order counts: set the lineup, build the list, then fill items.
class SlotPageBonusTest : public SlotUpgradePanelFixture
{
protected:
    SlotPageBonusTest()
    {
        // The base constructor has already given TextUtil the address of texts, so entries set
        // here are found by later lookups. Ids left unset come back as "t" and the id.
        texts.Set(SlotUpgradePanel::kSlotBonusText, "+{0}");
        texts.Set(20041, "Attack ");
        texts.Set(20042, "Guard ");
    }
    // Slot 0's grade record 1 (its unit is of type 301) with the grade byte, the condition and
    // the bonus entries.
    static void Grade(uint8_t grade, uint32_t matchWord, SlotBonusEntry first, SlotBonusEntry second)
    {
        // The id is fixed at 1 because the fixture's slot 0 is {1, 3, 1}: the first number picks
        // this record and the last the unit its condition is tested against. A second call
        // replaces what the next lookup finds, so a test can change the grade halfway through.
        AssistEffectRecord record{1, grade, 0, matchWord, {first, second}};
        LineupTables::get_Instance()->StoreAssistEffects(&record, 1);
    }
};

// The upper 16 bits hold the value looked for and the low bits the kind of condition, so this
// reads as 301 under kind 2. The unit in slot 0 meets it, since its entry has both id and class
// 301.
constexpr uint32_t kMatchesUnit = 301u << 16 | 2u;
constexpr uint32_t kOtherType = 302u << 16 | 2u;

TEST_F(SlotPageBonusTest, MultiplierAndBonusTextFollowGradeAndCondition)
{
    struct Case
    {
        uint8_t grade;
        uint32_t matchWord;
        // In {1, 0, 125} the 1 selects Attack and the 125 is per mille, so 12.5%. An entry of kind
        // 0 adds nothing to the text.
        SlotBonusEntry first;
        SlotBonusEntry second;
        float multiplier;
        const char* text;
    };
    // The percentage shown is the entry's share times the multiplier: 12.5% x 1.2 = 15% at grade 2
    // and 12.5% x 1.5 = 18.75% at grade 3. An unmet condition still shows the bonus, at its plain
    // 12.5%, and grade 1 multiplies by 1 even when the condition is met.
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
    // With the slot as the fixture leaves it this record would give 1.5, so each 1.0 below is
    // caused by the slot and not by the grade.
    Grade(3, kMatchesUnit, {1, 0, 125}, {0, 0, 0});
    LineupMgr* lineups = LineupMgr::get_Instance();
    // Unit 0 and unit 255 both mean that nobody is in the slot. The last case keeps unit 1 but
    // names record 0, for which no grade row is stored.
    for (const UpgradeSlot slot : {UpgradeSlot{1, 0, 0}, UpgradeSlot{1, 0, 255}, UpgradeSlot{0, 0, 1}})
    {
        lineups->SetUpgradeSlot(0, slot);
        EXPECT_FLOAT_EQ(lineups->GetSlotMultiplier(0), 1.0f);
    }
    // The fixture fills slots 0 to 2 only; asking for index 6 has to give the neutral multiplier
    // as well.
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
    // The same item goes from active to inactive, as a reused list line does, so the highlight
    // colours must be replaced and not just left unset. The condition text has one colour for both
    // states.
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
    // The bonuses are not zero, so the same record can show both outcomes: entries kept when it is
    // read whole, entries absent when it is cut to the short form.
    const AssistEffectRecord record{4, 3, 0, kMatchesUnit, {{1, 0, 125}, {2, 0, 50}}};
    const std::vector<uint8_t> current = LineupTableFile(std::vector<AssistEffectRecord>{record});
    ASSERT_TRUE(tables->LoadTable(LineupTable::AssistEffects, current.data(), current.size()));
    EXPECT_EQ(tables->GetAssistEffect(4).bonuses[1].perMille, 50);
    EXPECT_EQ(tables->GetAssistEffect(4).bonuses[0].kind, 1);

    // A four-byte row count comes first, then the rows: 4 + 2 x 8 = 20 bytes.
    std::vector<uint8_t> shortRows(4 + 2 * AssistEffectRecord::kShortRowBytes);
    const int32_t count = 2;
    std::memcpy(shortRows.data(), &count, sizeof(count));
    // A short row equals the first 8 bytes of the record, up to and including the condition word.
    // Copying a prefix works only while the bonus entries stay behind those fields in
    // AssistEffectRecord.
    for (int32_t i = 0; i < count; ++i)
        std::memcpy(shortRows.data() + 4 + i * AssistEffectRecord::kShortRowBytes, &record,
                    AssistEffectRecord::kShortRowBytes);
    // Byte 4 + 8 = 12 is the id of the second row, which changes from 4 to 5. Finding row 5
    // afterwards shows that the loader steps by 8 bytes.
    shortRows[4 + AssistEffectRecord::kShortRowBytes] = 5;
    ASSERT_TRUE(tables->LoadTable(LineupTable::AssistEffects, shortRows.data(), shortRows.size()));
    const AssistEffectRecord old = tables->GetAssistEffect(5);
    EXPECT_EQ(old.grade, 3);
    EXPECT_EQ(old.matchWord, kMatchesUnit);
    EXPECT_EQ(old.bonuses[0].kind, 0);
    EXPECT_EQ(old.bonuses[1].perMille, 0);

    // 21 bytes for a count of two fit neither row size, so the whole load has to fail instead of
    // ignoring the extra byte.
    shortRows.push_back(0);
    EXPECT_FALSE(tables->LoadTable(LineupTable::AssistEffects, shortRows.data(), shortRows.size()));
}
} // namespace

namespace
{
// Unit types 301 (class 1) and 302 (class 2) with their bond lists: 301 lists 11 (kind 1: a unit
// of 304's class 2 in the lineup or a slot), 12 (kind 2, never listed) and 13 (kind 1: class 3,
// which nobody has); 302's list starts with id 0. Slot 1 holds row 2 (type 302), so skill 11 is
// active. Type 301's attribute 17 is 1000.
class SlotPageSkillListTest : public SlotPageBonusTest
{
protected:
    SlotPageSkillListTest()
    {
        texts.Set(20228, "with {0}");
        texts.Set(20262, "{0}+{1}");
        texts.Set(SlotUpgradePanel::kUnitBonusText, "={0}");
        DataMgr* data = DataMgr::get_Instance();
        auto* types = System::ArrayOf<CharacterRow>::New(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            types->At(i).Init(0);
            types->At(i).id = static_cast<uint16_t>(301 + i);
            types->At(i).nameText = 6301u + static_cast<uint32_t>(i);
            // Both types carry 1 here, the same number as the id of the only attribute set stored
            // below.
            types->At(i).value18 = 1;
        }
        data->StoreCharacterRows(types);
        auto* sets = System::ArrayOf<AttributeSetRow>::New(1);
        sets->At(0) = AttributeSetRow{};
        sets->At(0).id = 1;
        // With 1000 a per-mille bonus can be read off directly: 125 per mille gives 125 before the
        // multiplier. The other attributes stay 0.
        sets->At(0).attr12 = 1000;
        data->StoreAttributeSetRows(sets);
        auto* units = System::ArrayOf<BattleUnitRow>::New(4);
        for (int32_t i = 0; i < 4; ++i)
        {
            units->At(i).Init(0);
            units->At(i).id = static_cast<uint16_t>(301 + i);
            // Types 301 to 304 get the classes 1, 2, 3 and 2. As 304 shares its class with 302, a
            // bond that names 304 can be met by a unit of type 302.
            units->At(i).value2 = static_cast<uint16_t>(i == 3 ? 2 : i + 1);
        }
        data->StoreBattleUnitRows(units);
        const HeroProfileRow profiles[2] = {{301, 0, 0, 0, {11, 12, 13}, {}, 0, 0, 0, 0}, {302, 0, 0, 0, {0, 11}, {}, 0, 0, 0, 0}};
        LineupTables::get_Instance()->StoreHeroProfiles(profiles, 2);
        BondRecord bonds[3] = {};
        const uint8_t kinds[3] = {1, 2, 1};
        const uint16_t wanted[3] = {304, 700, 303};
        for (int32_t i = 0; i < 3; ++i)
        {
            // Effect values run from 120 to 122 and names from 711 to 713, so a row filled from
            // the wrong bond shows in its text.
            bonds[i].id = static_cast<uint16_t>(11 + i);
            bonds[i].conditionKind = kinds[i];
            bonds[i].parameters[0] = wanted[i];
            bonds[i].effect1Kind = static_cast<uint8_t>(1 + i);
            bonds[i].effect1Value = static_cast<uint16_t>(120 + i);
            bonds[i].nameTextId = 711u + static_cast<uint32_t>(i);
        }
        LineupTables::get_Instance()->StoreBonds(bonds, 3);
    }
    ~SlotPageSkillListTest() override { DataMgr::DestroyInstance(); }
    // The current lineup's members (unit indices, 255 for the rest), the lineup window 13 shows.
    void Members(const std::vector<uint8_t>& units)
    {
        LineupMgr* lineups = LineupMgr::get_Instance();
        lineups->LoadLineups();
        lineups->SetCurrentLineup(1);
        // Kept equal to the manager's current lineup, so that the window and LineupMgr refer to
        // the same members.
        window->currentFormation = 1;
        // Writes each position and pads with 255, so a shorter list leaves nobody behind from an
        // earlier call.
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
    // An item's six widgets under one object, by the names a list line finds them by.
    SkillItemWidgets GiveItemWidgets(NuvraEngine::GameObject* parent)
    {
        auto text = [&](const char* name) { return NewObject(name, parent)->AddComponent<NuvraEngine::UI::Text>(); };
        SkillItemWidgets item;
        item.nameLabel = text(SlotSkillItem::kNameLabelName);
        item.skillName = text(SlotSkillItem::kSkillNameName);
        item.activeMarker = NewObject(SlotSkillItem::kActiveMarkerName, parent)->AddComponent<NuvraEngine::UI::Image>();
        item.conditionText = text(SlotSkillItem::kConditionName);
        item.valueText = text(SlotSkillItem::kValueName);
        item.unitName = text(SlotSkillItem::kUnitNameName);
        return item;
    }
};

TEST_F(SlotPageSkillListTest, RowsFollowLineupAndSkillLists)
{
    using RowList = std::vector<std::tuple<uint16_t, uint8_t, uint8_t>>;
    struct Case
    {
        std::vector<uint8_t> members;
        RowList rows;
    };
    // An empty member ends the walk, so {255, 1} lists nothing and {1, 255, 1} lists unit 1 once.
    // Unit 2 adds no rows because the 0 that opens its type's list ends it before 11. Bond 12 is
    // passed over for its kind, yet 13 keeps position 2, its place in the type's list. A unit that
    // stands in two positions is listed twice.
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
    EXPECT_EQ((*panel->GetSkillList())[0].nameText, 711u);
}

// A skill is active while its condition holds against window 13's lineup and the page's slots:
// skill 11 through the unit in slot 1, until that slot is emptied.
TEST_F(SlotPageSkillListTest, AnItemShowsItsSkillAndWhetherTheSlotsMakeItActive)
{
    Members({1});
    panel->BuildSkillList();
    const SkillItemWidgets item = GiveItemWidgets(NewObject("Item"));
    const NuvraEngine::Color activeName = ColorTable::FromBytes(255, 232, 193, 255);
    const NuvraEngine::Color normal = ColorTable::FromBytes(223, 223, 223, 255);

    panel->FillSkillItem(0, item);
    EXPECT_EQ(Text(item.unitName), "t6301");
    EXPECT_EQ(Text(item.skillName), "t711");
    EXPECT_EQ(Text(item.conditionText).rfind("with ", 0), 0u) << Text(item.conditionText);
    const std::string value = Text(item.valueText);
    // Bond 11 has effect kind 1 and value 120, which "Attack " and the format "{0}+{1}" turn into
    // this text.
    EXPECT_NE(value.find("Attack +120"), std::string::npos) << value;
    EXPECT_NE(value.find("92E73F"), std::string::npos) << value;
    EXPECT_TRUE(item.activeMarker->get_enabled());
    EXPECT_EQ(item.skillName->get_color(), activeName);

    // Fills the widgets that still show row 0, so the marker and the colours have to be switched
    // back. Skill 13 wants the class of type 303, which no stored unit has.
    panel->FillSkillItem(1, item);
    EXPECT_EQ(Text(item.skillName), "t713");
    EXPECT_FALSE(item.activeMarker->get_enabled());
    EXPECT_EQ(item.skillName->get_color(), normal);

    // The list is not rebuilt after this change: whether a skill is active is worked out when its
    // item is filled, not when the row is made.
    LineupMgr::get_Instance()->SetUpgradeSlot(1, {2, 0, 255});
    panel->FillSkillItem(0, item);
    EXPECT_FALSE(item.activeMarker->get_enabled()) << "no unit of class 2 is left";
    EXPECT_EQ(item.nameLabel->get_color(), normal);

    // An index outside the list is the list's own failure.
    EXPECT_ANY_THROW(panel->FillSkillItem(2, item));
}

TEST_F(SlotPageSkillListTest, UnitBonusUsesTheUnitsAttributeTheMultiplierAndThePerMille)
{
    struct Case
    {
        uint32_t matchWord;
        SlotBonusEntry second;
        UpgradeSlot slot;
        const char* text;
    };
    // Attribute 45 is the unit's attribute 17 (1000); 46 its attribute 18 (0).
    const Case cases[] = {
        {kMatchesUnit, {0, 0, 0}, {1, 3, 1}, "=t20057 +187"},
        {kOtherType, {0, 0, 0}, {1, 3, 1}, "=t20057 +125"},
        {kMatchesUnit, {46, 0, 500}, {1, 3, 1}, "=t20057 +187, t20058 +0"},
        {kMatchesUnit, {46, 0, 500}, {1, 3, 255}, "=t20057 +?, t20058 +?"},
        {kMatchesUnit, {0, 0, 0}, {1, 3, 0}, "=t20057 +?"},
    };
    for (const Case& c : cases)
    {
        Grade(3, c.matchWord, {45, 0, 125}, c.second);
        LineupMgr::get_Instance()->SetUpgradeSlot(0, c.slot);
        SCOPED_TRACE(c.text);
        const std::string text = Text(SlotUpgradePanel::UnitBonusText(0));
        // The > and < around the text tie it to the inside of one markup tag, so an extra bonus
        // before or after it would fail the match.
        EXPECT_NE(text.find(std::string(">") + c.text + "<"), std::string::npos) << text;
        EXPECT_NE(text.find("F7F253"), std::string::npos) << text;
    }
}

// The page's refresh rebuilds the skill list and refills its items, and shows the selected
// slot's two bonus lines.
TEST_F(SlotPageSkillListTest, TheRefreshShowsTheSkillListAndTheBonusLines)
{
    NuvraEngine::GameObject* listObject = NewObject("SkillList");
    NuvraEngine::GameObject* line = NewObject("Line", listObject);
    line->AddComponent<SlotSkillItem>();
    GiveItemWidgets(line);
    auto* list = listObject->AddComponent<LoopScrollList>();
    list->Configure(line, 3);
    // Both links are needed before the refresh: the window reaches the panel through upgradePanel,
    // and the panel reaches the rows through skillScrollList.
    panel->skillScrollList = list;
    window->upgradePanel = panel;
    Grade(3, kMatchesUnit, {45, 0, 125}, {0, 0, 0});
    Members({1});

    window->RefreshAssistPanel();
    auto lineItem = [&](int32_t row) { return list->GetRow(row)->GetComponent<SlotSkillItem>()->GetWidgets(); };
    ASSERT_EQ(list->GetRowCount(), 3);
    EXPECT_EQ(Text(lineItem(0).skillName), "t711");
    EXPECT_TRUE(lineItem(0).activeMarker->get_enabled());
    EXPECT_EQ(Text(lineItem(1).skillName), "t713");
    EXPECT_FALSE(list->GetRow(2)->get_activeSelf()) << "two skills, three lines";
    EXPECT_EQ(Text(panel->firstInfoText), Text(SlotUpgradePanel::SlotBonusText(0)));
    EXPECT_NE(Text(panel->secondInfoText).find("t20057 +187"), std::string::npos) << Text(panel->secondInfoText);

    Members({255});
    window->RefreshAssistPanel();
    EXPECT_FALSE(list->GetRow(0)->get_activeSelf()) << "an empty lineup lists nothing";

    // The prices' answer refreshes the page as well: the grade's new multiplier shows.
    Grade(2, kMatchesUnit, {45, 0, 125}, {0, 0, 0});
    // The lineup is empty by now, which does not touch the bonus line: that follows slot 0's
    // grade, and 12.5% x 1.2 gives the 15%.
    panel->OnPricesKnown(true, nullptr);
    EXPECT_NE(Text(panel->firstInfoText).find("15%"), std::string::npos) << Text(panel->firstInfoText);
}
} // namespace

// Window 13's line adapter: a skill list scrolled through 50 lines has each pooled line filled by
// window 13's upgrade panel with that line's skill; without the panel the lines are left alone.
TEST_F(SlotPageSkillListTest, Window13LinesScrolledThrough50LinesShowTheirSkillsThroughThePanel)
{
    Members({1});
    panel->BuildSkillList();
    // Together with the two rows built for unit 1 the list holds 52 rows, of which 50 are shown.
    // The added rows share skill 11, so their names 1000 to 1049 are what tells them apart.
    for (uint32_t i = 0; i < 50; ++i)
        panel->GetSkillList()->Add(SkillListRow{11, 1000u + i, 1, 1, 0});
    NuvraEngine::GameObject* listObject = NewObject("SkillList");
    NuvraEngine::GameObject* line = NewObject("Line", listObject);
    line->AddComponent<Window13Line>();
    GiveItemWidgets(line);
    auto* list = listObject->AddComponent<LoopScrollList>();
    list->Configure(line, 4);
    list->EnsureInit();
    auto skill = [&](int32_t row) { return Text(list->GetRow(row)->GetComponent<Window13Line>()->GetWidgets().skillName); };

    ASSERT_EQ(window->upgradePanel, nullptr);
    ASSERT_TRUE(list->SetLineCount(50));
    EXPECT_EQ(skill(0), "") << "no panel: nothing filled";

    // The line count is not set again, so scrolling alone has to fill the lines that were laid out
    // without a panel.
    window->upgradePanel = panel;
    const int32_t offset = 2; // the two rows of the lineup's own skills come first
    for (int32_t first = 0; first + 4 <= 50; ++first)
    {
        list->ScrollToLine(first);
        for (int32_t row = 0; row < 4; ++row)
        {
            const int32_t shown = list->LineOfRow(row);
            ASSERT_EQ(shown, first + row);
            const std::string expected = shown < offset ? (shown == 0 ? "t711" : "t713") : "t" + std::to_string(1000 + shown - offset);
            ASSERT_EQ(skill(row), expected) << "line " << shown;
        }
    }
}
