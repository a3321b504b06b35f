// Window 33's detail and totals: the selected entry's name, bonus lines by level and need lines,
// the next level's costs and blocks by level, the attribute totals panel by row (a kind no row
// sums goes to row 0, sums past 65535 shown whole), the spent points past 65535, and a learn's
// effect and power change. Entry 1's slot record is skill 40 (texts 800 and 801), whose attribute
// set (effect row 20) holds bonuses of kinds 9 and 50 (the low byte of 0x0132) and then none.
#include "game/data/records/SkillEffectRow.h"
#include "game/data/records/SkillRow.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "tests/game/data/AttributeFixtures.h"
#include "tests/game/features/entries/TalentTreeFixture.h"
#include "engine/scripting/api/core/Transform.h"

#include <array>
#include <functional>

namespace
{
struct BonusValues
{
    uint16_t kind;
    uint16_t base;
    uint16_t perLevel;
};

SkillRow TalentSkill(uint16_t id, uint32_t name, uint16_t effectId)
{
    SkillRow skill{};
    skill.Init(0);
    skill.id = id;
    skill.nameText = name;
    skill.descriptionText = name + 1;
    skill.effectId = effectId;
    return skill;
}

SkillEffectRow TalentBonuses(uint16_t id, const std::vector<BonusValues>& bonuses)
{
    SkillEffectRow row{};
    row.Init(0);
    row.id = id;
    for (size_t i = 0; i < bonuses.size(); ++i)
    {
        SkillEffectEntry& effect = row.effects->At(static_cast<int32_t>(i));
        effect.kind = 13;
        effect.param2 = bonuses[i].kind;
        effect.param3 = bonuses[i].base;
        effect.param4 = bonuses[i].perLevel;
    }
    return row;
}

NuvraEngine::Transform* s_EffectParent = nullptr;
int32_t s_Effect = 0;
void RecordTreeEffect(int32_t effect, NuvraEngine::Transform* parent)
{
    s_Effect = effect;
    s_EffectParent = parent;
}

class TalentTreeDetailTest : public TalentTreeWindowTest
{
protected:
    TalentTreeDetailTest()
    {
        DataMgr* data = DataMgr::get_Instance();
        data->StoreSkillRows(LoadedRows<SkillRow>(
            "DataTable09", {TalentSkill(40, 800, 20), TalentSkill(41, 810, 21), TalentSkill(42, 820, 22)}));
        data->StoreSkillEffectRows(LoadedRows<SkillEffectRow>(
            "DataTable10", {TalentBonuses(20, {{9, 100, 10}, {0x0132, 7, 3}, {0, 0, 0}, {6, 1, 1}}),
                            TalentBonuses(21, {{51, 60000, 5000}}), TalentBonuses(22, {{9, 1000, 0}})}));
        // Entry 1 reaches level 10; entry 2 is named by skill 41, entry 4 (another kind) by 42.
        TalentEntry entries[4] = {};
        entries[0] = TalentEntry{1, 2, 0, 700, 1, 0, 40, 10, {}, 0};
        entries[1] = TalentEntry{2, 2, 0, 0, 2, 0, 41, 5, {{1, 3}}, 0};
        entries[2] = TalentEntry{3, 2, 0, 0, 7, 0, 0, 10, {{2, 3}, {3, 0}}, 0};
        entries[3] = TalentEntry{4, 5, 0, 0, 3, 0, 42, 5, {}, 0};
        EntryRuleTables::get_Instance()->StoreTalentEntries(entries, 4);
    }
    ~TalentTreeDetailTest() override
    {
        TalentTreeWindow::SetEffectPlayer(nullptr);
        FloatTextMgr::DestroyInstance();
    }
    void Open()
    {
        window->Show(System::ArrayOf<int32_t>::New(1));
        NextSent();
        NextSent();
    }
    void SetLevel(int32_t slot, uint8_t level)
    {
        PlayerDataMgr::get_Instance()->SetTalentLevel(0, slot, level);
        window->RefreshPoints();
    }
    std::string TextIn(const std::string& parent, const char* name)
    {
        auto* text = FindChildComponent<NuvraEngine::UI::Text>(Part(parent.c_str()), System::String::NewUtf8(name));
        return text == nullptr || text->get_text() == nullptr ? "<none>" : text->get_text()->ToUtf8();
    }
    bool ShownIn(const std::string& parent, const char* name)
    {
        return FindNamedChild(Part(parent.c_str()), System::String::NewUtf8(name))->get_activeSelf();
    }
    // A bonus line: name, current, next and "+" while its next-level object shows.
    std::string Bonus(int32_t i)
    {
        const std::string row = "Bonus" + std::to_string(i);
        if (!Part(row.c_str())->get_activeSelf())
            return "hidden";
        return TextIn(row, "Name") + " " + TextIn(row, "Current") + " " + TextIn(row, "Next") +
               (ShownIn(row, "NextLevel") ? " +" : "");
    }
};
} // namespace

TEST(TalentTreeRowsTest, AttributeRowsByKindAndKindsByRow)
{
    struct Case
    {
        int32_t kind;
        uint8_t row;
    };
    // Kinds 9 and 51 stand at the two ends; 50 and 0 are summed by no row: row 0.
    for (const Case& c : std::vector<Case>{{9, 0}, {6, 1}, {1, 4}, {25, 14}, {37, 15}, {51, 25}, {50, 0}, {0, 0}})
        EXPECT_EQ(TalentTreeWindow::AttributeRowOf(c.kind), c.row) << "kind " << c.kind;
    for (int32_t row = 0; row < TalentTreeWindow::kAttributeRows; ++row)
        EXPECT_EQ(TalentTreeWindow::AttributeRowOf(TalentTreeWindow::RowAttributeKind(row)), row);
    EXPECT_EQ(TalentTreeWindow::RowAttributeKind(26), 0);
    EXPECT_EQ(TalentTreeWindow::RowAttributeKind(-1), 0);
}

TEST_F(TalentTreeDetailTest, TheDetailNamesTheEntryAndListsItsBonusesByLevel)
{
    Open();
    EXPECT_EQ(TextOf("EntryName"), "t800");
    EXPECT_EQ(TextOf("Description"), "t801");
    FindChildComponent<NuvraEngine::UI::Text>(Part("Bonus4"), System::String::NewUtf8("Name"))
        ->set_text(System::String::NewUtf8("kept"));
    struct Case
    {
        uint8_t level;
        std::string first, second;
    };
    // Kind 50's name is text 20012 + 50; the third bonus (kind 0) hides its line and ends the
    // lines: the fourth is not touched.
    for (const Case& c : std::vector<Case>{{0, "t20049 - 100 +", "t20062 - 7 +"},
                                           {1, "t20049 100 110 +", "t20062 7 10 +"},
                                           {4, "t20049 130 140 +", "t20062 16 19 +"},
                                           {10, "t20049 190 ", "t20062 34 "}})
    {
        SetLevel(1, c.level);
        EXPECT_EQ(Bonus(1), c.first) << "level " << int(c.level);
        EXPECT_EQ(Bonus(2), c.second) << "level " << int(c.level);
        EXPECT_EQ(Bonus(3), "hidden");
        EXPECT_EQ(Bonus(4), "kept   +");
    }
}

// Entry 2 has one bonus: its second line hides; entry 1 shows both of its lines again.
TEST_F(TalentTreeDetailTest, ALineHiddenByAnEntryWithFewerBonusesShowsAgain)
{
    Open();
    PressCell(0, 1);
    ASSERT_EQ(window->GetSelectedEntry().id, 2);
    EXPECT_EQ(Bonus(1), "t20063 65000 70000 +") << "kind 51's name is text 20012 + 51";
    EXPECT_EQ(Bonus(2), "hidden");
    PressCell(0, 0);
    EXPECT_EQ(Bonus(1), "t20049 120 130 +");
    EXPECT_EQ(Bonus(2), "t20062 13 16 +");
}

// The first tab's unlock level (1) above the leader's level: the grid lists tab 0 (built before
// the click), the click is the tip and the detail stays unfilled.
TEST_F(TalentTreeDetailTest, ALeaderBelowTheFirstTabsLevelGetsTheTipAndNoDetail)
{
    PlayerRow row = PlayerDataMgr::get_Instance()->GetUnitRow(0);
    row.valueA = 0;
    PlayerDataMgr::get_Instance()->StoreUnit(0, row);
    Open();
    EXPECT_EQ(TakeTips(), "t20376");
    EXPECT_EQ(window->GetTabEntryCount(), 3);
    EXPECT_EQ(Cells(0), "3/10 2/5 . .");
    EXPECT_EQ(window->GetSelectedEntry().id, 0);
    EXPECT_EQ(TextOf("EntryName"), "");
    EXPECT_EQ(TextOf("Level"), "");
}

TEST_F(TalentTreeDetailTest, TheNextLevelsCostsAndBlocksByLevel)
{
    Open();
    PlayerDataMgr::get_Instance()->SetCounter(SkillTreeMgr::kPointCounter, 100);
    PlayerDataMgr::get_Instance()->SetResourceAmount(3, 10000);
    struct Case
    {
        uint8_t level;
        const char* points;
        const char* currency;
        bool learnShown;
        bool currencyShort;
    };
    // Level 4's next level costs 5 x 2000; level 10 shows no point cost and neither block.
    for (const Case& c : std::vector<Case>{{0, "1", "2000", true, false},
                                           {4, "2", "10000", true, false},
                                           {5, "2", "12000", true, true},
                                           {9, "5", "20000", true, true},
                                           {10, "", "22000", false, false}})
    {
        SetLevel(1, c.level);
        EXPECT_EQ(TextOf("PointCost"), c.points) << "level " << int(c.level);
        EXPECT_EQ(TextOf("CurrencyCost"), c.currency) << "level " << int(c.level);
        EXPECT_EQ(Shown("LearnBlock"), c.learnShown) << "level " << int(c.level);
        EXPECT_FALSE(Shown("NeedBlock")) << "level " << int(c.level);
        EXPECT_EQ(window->IsCurrencyShort(), c.currencyShort) << "level " << int(c.level);
    }
}

TEST_F(TalentTreeDetailTest, NeedLinesNameTheNeededEntries)
{
    Open();
    PressCell(1, 2);
    ASSERT_EQ(window->GetSelectedEntry().id, 3);
    EXPECT_EQ(TextOf("Need1"), "t810" + std::string(TalentTreeWindow::kNeedSeparator) + "3");
    EXPECT_EQ(TextOf("Need2"), std::string(TalentTreeWindow::kNeedSeparator) + "0") << "slot 3 has no entry of the kind";
    EXPECT_EQ(TextOf("Need3"), "");
    EXPECT_TRUE(Shown("NeedBlock"));
}

TEST_F(TalentTreeDetailTest, TheTotalsPanelSumsTheLeadersLearnedBonusesByRow)
{
    Open();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetTalentLevel(0, 1, 3); // 120 of kind 9 and 13 of kind 50, both into row 0
    player->SetTalentLevel(0, 2, 3); // 60000 + 2 x 5000 of kind 51
    player->SetTalentLevel(0, 3, 4); // another kind's entry in the same tab: not summed
    window->OnClick(Part("TotalsShow"));
    EXPECT_TRUE(Shown("Totals"));
    EXPECT_EQ(window->GetAttributeTotal(0), 133u);
    EXPECT_EQ(TextIn("Attr1", "Value"), "133");
    EXPECT_EQ(TextIn("Attr26", "Value"), "70000") << "past 65535, not wrapped";
    EXPECT_EQ(TextIn("Attr2", "Value"), "3") << "kind 6 after the kind-0 bonus still counts: only kind 0 is skipped";
    EXPECT_EQ(TextIn("Attr3", "Value"), "0");
    EXPECT_EQ(TextIn("Attr1", "Name"), "t20049");
    EXPECT_EQ(TextIn("Attr16", "Name"), "t69999") << "rows from 15 by their rate names";
    EXPECT_EQ(TextIn("Attr26", "Name"), "t100610");

    // Levels at 0 add nothing; the sums start again on each opening.
    player->SetTalentLevel(0, 2, 0);
    window->OnClick(Part("TotalsShow"));
    EXPECT_EQ(TextIn("Attr26", "Value"), "0");
    window->OnClick(Part("TotalsHide"));
    EXPECT_FALSE(Shown("Totals"));
}

// The sums read again after each change to the tables or the levels, in turn: rows 0, 1 and 25.
TEST_F(TalentTreeDetailTest, TheTotalsFollowEveryTableStoreAndLevelChange)
{
    DataMgr* data = DataMgr::get_Instance();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const auto storeEffects = [](uint16_t perLevel21) {
        DataMgr::get_Instance()->StoreSkillEffectRows(LoadedRows<SkillEffectRow>(
            "DataTable10", {TalentBonuses(20, {{9, 100, 10}, {0x0132, 7, 3}, {0, 0, 0}, {6, 1, 1}}),
                            TalentBonuses(21, {{51, 5, perLevel21}}), TalentBonuses(22, {{9, 1000, 0}})}));
    };
    struct Step
    {
        const char* change;
        std::function<void()> apply;
        uint8_t kind;
        std::array<uint32_t, 3> rows;
    };
    const std::vector<Step> steps = {
        {"the fixture: entry 1 at 3 (120 + 13, 3), entry 2 at 2 (65000)", [] {}, 2, {133, 3, 65000}},
        {"entry 2 raised to 3 in place", [&] { player->SetTalentLevel(0, 2, 3); }, 2, {133, 3, 70000}},
        {"tab 0's levels replaced: entry 1 at 1",
         [&] {
             auto* levels = System::ArrayOf<uint8_t>::New(8);
             levels->At(0) = 1;
             levels->At(1) = 3;
             player->SetTalentTable(0, levels);
         },
         2,
         {107, 1, 70000}},
        {"the effect rows stored again: effect 21 is 5 + 1 a level", [&] { storeEffects(1); }, 2, {107, 1, 7}},
        {"effect 21 set in the stored table to kind 6",
         [&] { data->GetSkillEffectTable()->Set(21, TalentBonuses(21, {{6, 50, 0}})); },
         2,
         {107, 51, 0}},
        {"effect 20's first bonus edited in its row",
         [&] { data->GetSkillEffect(20).effects->At(0).param3 = 200; },
         2,
         {207, 51, 0}},
        {"the skill rows stored again: skill 41 names effect 22",
         [&] {
             data->StoreSkillRows(LoadedRows<SkillRow>(
                 "DataTable09", {TalentSkill(40, 800, 20), TalentSkill(41, 810, 22), TalentSkill(42, 820, 22)}));
         },
         2,
         {1207, 1, 0}},
        {"the talent rows stored again: entry 1 of kind 5",
         [&] {
             TalentEntry entries[3] = {};
             entries[0] = TalentEntry{1, 5, 0, 700, 1, 0, 40, 10, {}, 0};
             entries[1] = TalentEntry{2, 2, 0, 0, 2, 0, 41, 5, {}, 0};
             entries[2] = TalentEntry{4, 5, 0, 0, 3, 0, 42, 5, {}, 0};
             EntryRuleTables::get_Instance()->StoreTalentEntries(entries, 3);
         },
         2,
         {1000, 0, 0}},
        {"kind 5 now holds entry 1 (and entry 4 at level 0)", [] {}, 5, {207, 1, 0}},
        {"a new data manager without tables", [] { DataMgr::DestroyInstance(); }, 5, {0, 0, 0}},
    };
    std::array<uint32_t, TalentTreeWindow::kAttributeRows> totals{};
    for (const Step& step : steps)
    {
        step.apply();
        TalentTreeWindow::SumAttributeTotals(step.kind, totals.data());
        EXPECT_EQ((std::array<uint32_t, 3>{totals[0], totals[1], totals[25]}), step.rows) << step.change;
    }
}

// 2730 entries at level 10 (24 points each), one at 8 (15) and one at 1: 65536 points spent.
TEST_F(TalentTreeDetailTest, SpentPointsPast65535AreCountedWhole)
{
    auto* levels = System::ArrayOf<uint8_t>::New(2732);
    for (int32_t i = 0; i < 2730; ++i)
        levels->At(i) = 10;
    levels->At(2730) = 8;
    levels->At(2731) = 1;
    PlayerDataMgr::get_Instance()->SetTalentTable(4, levels);
    EXPECT_EQ(SkillTreeMgr::GetSpentPoints(), 65536u + 3u + 2u) << "with tab 0's levels 3 and 2";
    texts.Set(TalentTreeWindow::kResetText, "{0} {1}");
    Open();
    EXPECT_EQ(TextOf("Remaining"), TalentTreeWindow::kOverspentText) << "10 less 65541";
    window->OnClick(Part("Reset"));
    EXPECT_EQ(TakeTips(), "<none>") << "points were spent";
    EXPECT_EQ(DialogTitle(), "t20716");
    ASSERT_NE(dialog->GetText(), nullptr);
    EXPECT_EQ(dialog->GetText()->ToUtf8(), "65541 10");
}

TEST_F(TalentTreeDetailTest, ALearnPlaysItsEffectUnderTheAnchorAndShowsThePowersChange)
{
    TalentTreeWindow::SetEffectPlayer(&RecordTreeEffect);
    s_Effect = 0;
    s_EffectParent = nullptr;
    PlayerDataMgr::get_Instance()->SetResourceAmount(3, 100000);
    Open();
    window->OnClick(Part("Learn"));
    EXPECT_EQ(NextSent(), "4/36: 01 00");
    PlayerDataMgr::get_Instance()->SetTalentLevel(0, 1, 4);
    Receive(36, {1});
    EXPECT_EQ(s_Effect, TalentTreeWindow::kLearnEffect);
    EXPECT_EQ(s_EffectParent, Part("EffectAnchor")->get_transform());
    EXPECT_EQ(TextOf("Level"), "4/10");
    EXPECT_EQ(Bonus(1), "t20049 130 140 +");
    EXPECT_EQ(window->GetRatingBefore(), window->GetRatingAfter()) << "no formation: no change to show";
    EXPECT_EQ(FloatTextMgr::get_Instance()->GetPendingValueCount(), 0);
}

// A connector laid out between two slots: across columns the diagonal (mirrored toward a lower
// column) with its parent after the sibling index, in one column the straight line at it.
TEST_F(TalentTreeDetailTest, PlaceConnectorLaysOutTheLineBetweenTwoSlots)
{
    struct Case
    {
        float from, to;
        int32_t parentIndex;
        float width, height, scaleX, x, y;
    };
    GameObject* holder = NewObject("Holder");
    for (const char* name : {"A", "B", "C"})
        NewObject(name, holder);
    GameObject* parent = NewObject("LinkParent", holder);
    GameObject* linkObject = NewObject("Link", parent);
    linkObject->AddComponent<NuvraEngine::RectTransform>();
    auto* link = linkObject->AddComponent<NuvraEngine::UI::Image>();
    // Slot 6 to 1: columns 2 and 1, lines 2 and 1; 5 to 2 the other way; 9 to 3 two columns and
    // two lines apart; 8 to 4 and 4 to 8 both column 4 (a multiple of four).
    for (const Case& c : std::vector<Case>{{6, 1, 2, 105, 43, -1, 8.63f, 28},
                                           {5, 2, 2, 105, 43, 1, -7.5f, 28},
                                           {9, 3, 2, 193, 131, 1, -7.5f, 28},
                                           {8, 4, 1, 36, 56, 1, -17.6f, 21.8f},
                                           {4, 8, 1, 36, 56, 1, -17.6f, 21.8f}})
    {
        parent->get_transform()->SetSiblingIndex(3);
        window->PlaceConnector(link, 1, c.from, c.to);
        auto* rect = static_cast<NuvraEngine::RectTransform*>(link->get_transform());
        const std::string name = std::to_string(int(c.from)) + " to " + std::to_string(int(c.to));
        EXPECT_EQ(parent->get_transform()->GetSiblingIndex(), c.parentIndex) << name;
        EXPECT_FLOAT_EQ(rect->get_sizeDelta().x, c.width) << name;
        EXPECT_FLOAT_EQ(rect->get_sizeDelta().y, c.height) << name;
        EXPECT_FLOAT_EQ(rect->get_localScale().x, c.scaleX) << name;
        EXPECT_FLOAT_EQ(rect->get_localPosition().x, c.x) << name;
        EXPECT_FLOAT_EQ(rect->get_localPosition().y, c.y) << name;
    }
}
