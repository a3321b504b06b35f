// Window 13's slot page actions against a loopback game server: the six slots are the assist
// list's records (4/66: grade record, stage, unit); a grade upgrade of grade 0 or 1 goes out at
// once, a higher one after its confirmation, as 4/67 with the slot while item 6931 is held (no
// priced action asked) and else as priced action 121; 4/67's reply; placing a unit (4/65) frees
// the unit the slot held (placement 0) and marks the placed one (7), a slot of unit byte 0 or 255
// frees nothing; a failed placement shows its message; the slots' icons, frames, glow and the
// header amount, and effect 7 after a raised grade or stage. Texts echo "t" and their id.
#include "tests/game/features/lineup/SlotUpgradePanelFixture.h"

#include "game/features/bag/BagMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/lineup/views/LineupHandlers.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tests/game/net/support/HandlerPacket.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// The panel's fixture with grades 0, 1 and 2 for slot records 1, 2 and 3, the cost line and the
// panel bound (no price request: window 13's refresh flag clear).
class SlotPageActionsTest : public SlotUpgradePanelFixture
{
protected:
    SlotPageActionsTest()
    {
        AssistEffectRecord grades[3] = {};
        for (uint8_t i = 0; i < 3; ++i)
        {
            grades[i].id = static_cast<uint8_t>(i + 1);
            grades[i].grade = i;
        }
        LineupTables::get_Instance()->StoreAssistEffects(grades, 3);
        panel->upgradeCostText = NewObject("UpgradeCost")->AddComponent<NuvraEngine::UI::Text>();
        window->upgradeRefresh = false;
        panel->BindButtons();
    }
    ~SlotPageActionsTest() override { BagMgr::DestroyInstance(); }
    // The six slots through the assist list's handler.
    static void SlotStates(const std::vector<uint8_t>& body)
    {
        Packet packet = HandlerPacket(LineupHandlers::kGroup, LineupHandlers::kAssistList, body);
        LineupHandlers::OnAssistList(packet);
    }
    // Two of item 6931 in the bag (the item fixtures' texts replaced by the echo again).
    void HoldGradeItem()
    {
        ItemFixtures::Store({ItemFixtures::Row(SlotUpgradePanel::kGradeItem, 160)});
        const PlayerRowRecord held = ItemFixtures::Slot(SlotUpgradePanel::kGradeItem, 2);
        PlayerDataMgr::get_Instance()->SetItemRow(0, held);
        BagMgr::get_Instance()->CreateAndPut(held, 0);
        TextUtil::SetTextSource(&texts);
    }
    // The frames the client sent, as "group/subtype:bytes".
    std::vector<std::string> SentFrames()
    {
        std::vector<std::string> frames;
        while (const auto frame = server.ReadFrame(150))
        {
            std::string line = std::to_string(frame->group) + "/" + std::to_string(frame->subtype) + ":";
            for (uint8_t byte : frame->body)
                line += std::to_string(byte) + ",";
            frames.push_back(line);
        }
        return frames;
    }
    static std::string Of(System::String* text) { return text == nullptr ? "" : System::String::ToUtf8(text); }
    // The six slots' requirements, the main unit at level 49 (its row returned).
    PlayerRow RequireAtLevel49(std::initializer_list<uint8_t> requirements)
    {
        int32_t i = 0;
        for (uint8_t required : requirements)
            panel->requirements->At(i++) = required;
        PlayerRow main{};
        main.dataId = 1;
        main.valueA = 49;
        PlayerDataMgr::get_Instance()->StoreUnit(0, main);
        return main;
    }
    bool GradeDialogShown() const { return Of(dialog->GetTitle()) == "t68711"; }
};
} // namespace

// The assist list's six records are the slot page's slots; a completed advance's stage is written
// back into the same record.
TEST_F(SlotPageActionsTest, TheAssistListIsTheSlotPagesSlots)
{
    SlotStates({1, 0, 4, 2, 3, 255, 0, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0});
    LineupMgr* lineups = LineupMgr::get_Instance();
    const UpgradeSlot first = lineups->GetUpgradeSlot(0);
    EXPECT_EQ(first.recordId, 1);
    EXPECT_EQ(first.level, 0);
    EXPECT_EQ(first.ownedRow, 4);
    EXPECT_EQ(lineups->GetUpgradeSlot(1).level, 3);
    EXPECT_EQ(lineups->GetUpgradeSlot(1).ownedRow, 255);
    EXPECT_EQ(lineups->GetUpgradeSlot(3).recordId, 3);
    lineups->SetUpgradeSlot(3, UpgradeSlot{3, 2, 0});
    EXPECT_EQ(lineups->GetAssistEntry(3).value, 2);
    EXPECT_EQ(lineups->GetUpgradeSlot(6).recordId, 0) << "outside the six slots";
}

// Grades 0 and 1 skip the confirmation; item 6931 held sends 4/67 with the slot and asks no
// priced action; without it priced action 121 is asked (3/30); grade 2 waits for its dialog.
TEST_F(SlotPageActionsTest, AGradeUpgradeGoesOutByTheItemOrThePricedAction)
{
    struct Case
    {
        uint8_t record;
        bool item;
        bool dialog;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {1, true, false, {"4/67:2,"}},
        {2, true, false, {"4/67:2,"}},
        {1, false, false, {"3/30:1,0,121,0,0,0,"}},
        {3, false, true, {}},
    };
    // Grade record 3 gives 10 % of attribute 1.
    AssistEffectRecord grades[3] = {};
    for (uint8_t i = 0; i < 3; ++i)
        grades[i] = LineupTables::get_Instance()->GetAssistEffect(static_cast<uint8_t>(i + 1));
    grades[2].bonuses[0] = SlotBonusEntry{1, 0, 100};
    LineupTables::get_Instance()->StoreAssistEffects(grades, 3);
    texts.Set(SlotUpgradePanel::kSlotBonusText, "+{0}");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.record) + (c.item ? " with the item" : " without"));
        BagMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        if (c.item)
            HoldGradeItem();
        SlotStates({0, 0, 0, 0, 0, 0, c.record, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        panel->ShowSlot(2);
        SentFrames();
        panel->ConfirmGradeUpgrade();
        EXPECT_EQ(GradeDialogShown(), c.dialog);
        const std::vector<std::string> sent = SentFrames();
        if (c.sent.empty())
        {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_FALSE(sent.empty());
        if (c.item)
        {
            EXPECT_EQ(sent, c.sent);
            EXPECT_EQ(panel->GetPendingSlot(), 2);
        }
        else
            EXPECT_EQ(sent.front().substr(0, 5), "3/30:");
    }
    // The confirmation names the grade and what it gives.
    EXPECT_EQ(Of(dialog->GetText()), "t802\n[+t2004110%]\nt21641");
    // The confirmation's yes asks the priced action.
    panel->OnGradeUpgradeConfirmed(nullptr, 0);
    const std::vector<std::string> sent = SentFrames();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().substr(0, 5), "3/30:");
}

// The cost line under the grade button, and 4/67's reply.
TEST_F(SlotPageActionsTest, TheGradeItemNamesTheCostLineAndItsReplyIsAnnounced)
{
    panel->RefreshUpgradeCost();
    EXPECT_EQ(Of(panel->upgradeCostText->get_text()), "t21655");
    HoldGradeItem();
    panel->RefreshUpgradeCost();
    EXPECT_EQ(Of(panel->upgradeCostText->get_text()), "t68727");
    Packet refused = HandlerPacket(4, SlotUpgradePanel::kGradeSubtype, {0});
    SlotUpgradePanel::OnGradeMessage(refused);
    EXPECT_NE(Tip(), "t68726");
    Packet done = HandlerPacket(4, SlotUpgradePanel::kGradeSubtype, {1});
    SlotUpgradePanel::OnGradeMessage(done);
    EXPECT_EQ(Tip(), "t68726");
}

// Placing a unit sends 4/65 (slot, row); the reply marks the placed row 7 and frees the unit the
// slot held (0); unit bytes 0 and 255 free nothing; a failed reply shows its message.
TEST_F(SlotPageActionsTest, APlacedUnitFreesThePreviousOne)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t row = 1; row <= 4; ++row)
    {
        PlayerRow unit{};
        unit.dataId = static_cast<uint16_t>(100 + row);
        unit.inFormation = 7;
        player->StoreUnit(row, unit);
    }
    struct Case
    {
        uint8_t held;
        uint8_t picked;
    };
    for (const Case& c : {Case{0, 1}, Case{255, 2}, Case{4, 3}})
    {
        SCOPED_TRACE(int(c.held));
        SlotStates({1, 0, c.held, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        PlayerRow picked = player->GetUnitRow(c.picked);
        picked.inFormation = 0;
        player->StoreUnit(c.picked, picked);
        // The reply closes the picker over window 13, which shows again.
        window->Show(nullptr);
        panel->ShowSlot(0);
        SentFrames();
        panel->OnEntryPicked(c.picked);
        EXPECT_EQ(SentFrames(), std::vector<std::string>{"4/65:0," + std::to_string(c.picked) + ","});
        EXPECT_EQ(panel->GetPreviousUnit(), c.held);
        Packet reply = HandlerPacket(4, SlotUpgradePanel::kPlaceSubtype, {1});
        SlotUpgradePanel::OnPlaceMessage(reply);
        EXPECT_EQ(player->GetUnitRow(c.picked).inFormation, SlotUpgradePanel::kPlacedMark);
        for (int32_t row = 1; row <= 4; ++row)
            if (row != c.picked)
            {
                EXPECT_EQ(player->GetUnitRow(row).inFormation, row == c.held ? 0 : 7) << row;
            }
    }
    Packet failed = HandlerPacket(4, SlotUpgradePanel::kPlaceSubtype, {0});
    SlotUpgradePanel::OnPlaceMessage(failed);
    EXPECT_EQ(Tip(), SlotUpgradePanel::kPlaceFailedText);
}

// The six slots' names: locked slots with their requirement (slot 0 without a prefix, 1 and 2
// after text 20376, 3 to 5 after 20377) or, when it is met, text 21703 with the slot's cost;
// open slots their grade record's name, grey while empty (unit byte 0 or 255). Main level 49 keeps
// the first layout, 50 the second.
TEST_F(SlotPageActionsTest, TheSlotsShowTheirRequirementsGradesAndTheLevelLayout)
{
    NuvraEngine::GameObject* root = NewObject("Slots");
    panel->slotNames = System::ArrayOf<NuvraEngine::UI::Text*>::New(SlotUpgradePanel::kSlotCount);
    panel->slotCostObjects = System::ArrayOf<NuvraEngine::GameObject*>::New(SlotUpgradePanel::kSlotCount);
    for (int32_t i = 0; i < SlotUpgradePanel::kSlotCount; ++i)
    {
        panel->slotNames->At(i) = NewObject("SlotName", root)->AddComponent<NuvraEngine::UI::Text>();
        panel->slotCostObjects->At(i) = NewObject("SlotCost", root);
    }
    panel->pickButton = NewObject("Pick", root)->AddComponent<NuvraEngine::UI::Button>();
    panel->thirdButton = NewObject("Grade", root)->AddComponent<NuvraEngine::UI::Button>();
    NuvraEngine::GameObject* bonus = NewObject("SlotBonus", root);
    bonus->AddComponent<NuvraEngine::RectTransform>();
    panel->firstInfoText = bonus->AddComponent<NuvraEngine::UI::Text>();
    panel->level50Group = NewObject("Level50", root);
    PlayerRow main = RequireAtLevel49({60, 30, 60, 5, 5, 5});
    // Slots 0 to 2 locked, 3 open and empty (255), 4 open and empty (0), 5 open holding row 1.
    SlotStates({0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 255, 3, 0, 0, 3, 1, 1});
    panel->RefreshSlots();
    auto name = [&](int32_t i) { return Of(panel->slotNames->At(i)->get_text()); };
    auto grey = [&](int32_t i) { return std::abs(panel->slotNames->At(i)->get_color().r * 255.0f - 153.0f) < 0.5f; };
    EXPECT_EQ(name(0), "60") << "slot 0 shows its requirement without a prefix";
    EXPECT_EQ(name(1), "t21703") << "level 49 is above 30";
    EXPECT_TRUE(panel->slotCostObjects->At(1)->get_activeSelf());
    EXPECT_EQ(name(2), "t2037660");
    EXPECT_TRUE(grey(0) && grey(2));
    EXPECT_FALSE(panel->slotCostObjects->At(2)->get_activeSelf());
    EXPECT_NE(name(3).find("t801"), std::string::npos);
    EXPECT_NE(name(4).find("t802"), std::string::npos);
    EXPECT_TRUE(grey(3) && grey(4)) << "unit bytes 255 and 0 are both empty";
    EXPECT_NE(name(5).find("t802"), std::string::npos);
    EXPECT_FALSE(grey(5));
    EXPECT_FLOAT_EQ(panel->thirdButton->get_transform()->get_localPosition().x, 130.0f);
    EXPECT_FLOAT_EQ(panel->pickButton->get_transform()->get_localPosition().x, -130.0f);
    EXPECT_FALSE(panel->level50Group->get_activeSelf());

    // Slots 3 to 5 are measured by the installed value; level 50 takes the second layout.
    SlotStates({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    panel->RefreshSlots();
    EXPECT_EQ(name(3), "t203775");
    SlotUpgradePanel::SetRequirementValue([] { return 5u; });
    main.valueA = 50;
    PlayerDataMgr::get_Instance()->StoreUnit(0, main);
    panel->RefreshSlots();
    SlotUpgradePanel::SetRequirementValue(nullptr);
    EXPECT_EQ(name(3), "t21703");
    EXPECT_FLOAT_EQ(panel->thirdButton->get_transform()->get_localPosition().x, 170.0f);
    EXPECT_FLOAT_EQ(panel->pickButton->get_transform()->get_localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(panel->firstInfoText->get_rectTransform()->get_anchoredPosition().y, 32.0f);
    EXPECT_TRUE(panel->level50Group->get_activeSelf());
}

// A performed advance raises the slot's stage, pays the quote out of resource 16 and says so
// (68706); a failed one changes nothing. A bought slot says so (21704) and waits for 4/66.
TEST_F(SlotPageActionsTest, APerformedAdvanceRaisesTheStageAndPaysTheQuote)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetResourceAmount(SlotUpgradePanel::kQuoteResource, 500);
    player->SetResourceAmount(SlotUpgradePanel::kPriceResource, 100);
    SlotStates({0, 0, 0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    panel->ShowSlot(2);
    // The perform itself (3/31 once the price is known) is the panel's tests'; its answer here.
    panel->PerformUpgrade(200, 50);
    EXPECT_EQ(panel->GetUpgradingSlot(), 2);
    panel->OnUpgradePerformed(false, SlotUpgradePanel::kFirstUpgradeAction + 1);
    EXPECT_EQ(LineupMgr::get_Instance()->GetUpgradeSlot(2).level, 1);
    EXPECT_EQ(player->GetResourceAmount(SlotUpgradePanel::kQuoteResource), 500u);
    panel->OnUpgradePerformed(true, SlotUpgradePanel::kFirstUpgradeAction + 1);
    EXPECT_EQ(LineupMgr::get_Instance()->GetUpgradeSlot(2).level, 2);
    EXPECT_EQ(LineupMgr::get_Instance()->GetUpgradeSlot(2).recordId, 2);
    EXPECT_EQ(player->GetResourceAmount(SlotUpgradePanel::kQuoteResource), 300u);
    EXPECT_EQ(Tip(), "t68706");
    panel->OnSlotActionPerformed(true, SlotUpgradePanel::kSlotAction);
    EXPECT_EQ(Tip(), "t21704");
}

// The advance's two answers the other way round: the price first, then 4/68's quote, one dialog.
TEST_F(SlotPageActionsTest, ThePriceBeforeTheQuoteStillShowsOneDialog)
{
    SlotStates({0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    panel->ShowSlot(1);
    panel->OnUpgradeClick();
    const std::vector<std::string> sent = SentFrames();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].substr(0, 5), "3/30:");
    EXPECT_EQ(sent[1], "4/68:1,");
    Receive(3, 30, Entries({{143, 3, 70}}), [this] { return panel->IsPriceReady(); });
    EXPECT_EQ(panel->GetUpgradeDialogs(), 0);
    Receive(4, 68, {40, 0, 0, 0}, [this] { return panel->IsQuoteReady(); });
    EXPECT_EQ(panel->GetUpgradeDialogs(), 1);
    EXPECT_EQ(panel->GetQuote(), 40);
    EXPECT_EQ(panel->GetUpgradePrice(), 70u);
}

namespace
{
// The effects the panel plays and stops, through the world's hooks as the test installs them.
struct PlayedEffect
{
    uint16_t id;
    bool loop;
    NuvraEngine::Transform* parent;
    System::Object* handle;
};
std::vector<PlayedEffect> s_Played;
std::vector<System::Object*> s_Stopped;

System::Object* PlayTestEffect(int32_t, uint16_t id, bool loop, NuvraEngine::Transform* parent, NuvraEngine::Vector3)
{
    System::Object* handle = System::String::NewUtf8(("fx" + std::to_string(id)).c_str());
    s_Played.push_back({id, loop, parent, handle});
    return handle;
}

void StopTestEffect(System::Object* handle)
{
    s_Stopped.push_back(handle);
}
} // namespace

// Each slot's icon by its state (unmet requirement 64 x 64, met 40 x 47, empty 42 x 42, a unit
// 64 x 64 with its glow marker on); glow effect 55 loops on the icon of a unit its grade's
// condition names (kind 2 by the unit type, kind 1 by the type's category byte, other kinds
// never), and the next refresh stops it first; the header's amount label shows resource 1.
// Effect 7 plays on the slot's icon after a raised stage, a paid grade and 4/67's reply 1.
TEST_F(SlotPageActionsTest, TheSlotsShowTheirIconsGlowAndTheHeaderAmount)
{
    s_Played.clear();
    s_Stopped.clear();
    SlotUpgradePanel::SetEffectHooks({&PlayTestEffect, &StopTestEffect});
    NuvraEngine::GameObject* root = NewObject("Slots");
    panel->slotIcons = System::ArrayOf<NuvraEngine::UI::Image*>::New(SlotUpgradePanel::kSlotCount);
    panel->slotFrames = System::ArrayOf<NuvraEngine::UI::Image*>::New(SlotUpgradePanel::kSlotCount);
    panel->glowMarkers = System::ArrayOf<NuvraEngine::Behaviour*>::New(SlotUpgradePanel::kSlotCount);
    for (int32_t i = 0; i < SlotUpgradePanel::kSlotCount; ++i)
    {
        NuvraEngine::GameObject* icon = NewObject("SlotIcon", root);
        icon->AddComponent<NuvraEngine::RectTransform>();
        panel->slotIcons->At(i) = icon->AddComponent<NuvraEngine::UI::Image>();
        panel->slotFrames->At(i) = NewObject("SlotFrame", root)->AddComponent<NuvraEngine::UI::Image>();
        panel->glowMarkers->At(i) = NewObject("SlotGlow", root)->AddComponent<NuvraEngine::UI::Image>();
        panel->glowMarkers->At(i)->set_enabled(true);
    }
    window->slotPageHeader = NewObject("Header", root);
    NuvraEngine::UI::Text* amount =
        NewObject(SlotUpgradePanel::kHeaderAmountName, window->slotPageHeader)->AddComponent<NuvraEngine::UI::Text>();
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 4321);
    // Grade records 1 to 3: kind 2 naming type 301, kind 1 naming category 9, kind 3 naming 302.
    AssistEffectRecord grades[3] = {};
    const uint32_t conditions[3] = {301u << 16 | 2u, 9u << 16 | 1u, 302u << 16 | 3u};
    for (uint8_t i = 0; i < 3; ++i)
    {
        grades[i].id = static_cast<uint8_t>(i + 1);
        grades[i].grade = 2;
        grades[i].matchWord = conditions[i];
    }
    LineupTables::get_Instance()->StoreAssistEffects(grades, 3);
    // Rows 1 and 2 hold types 301 and 302 (category 9).
    auto* types = System::ArrayOf<CharacterRow>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        types->At(i).Init(0);
        types->At(i).id = static_cast<uint16_t>(301 + i);
        types->At(i).colorIndex = 9;
    }
    DataMgr::get_Instance()->StoreCharacterRows(types);
    RequireAtLevel49({60, 30, 0, 0, 0, 0});
    // Slot 0 locked (60 unmet), 1 locked (30 met), 2 open and empty, 3 row 1 under record 1, 4 row
    // 2 under record 2, 5 row 2 under record 3.
    SlotStates({0, 0, 0, 0, 0, 0, 1, 0, 255, 1, 0, 1, 2, 0, 2, 3, 0, 2});
    panel->RefreshSlots();
    EXPECT_EQ(Of(amount->get_text()), "4321");
    const float sizes[6][2] = {{64, 64}, {40, 47}, {42, 42}, {64, 64}, {64, 64}, {64, 64}};
    for (int32_t i = 0; i < 6; ++i)
    {
        const NuvraEngine::Vector2 size = panel->slotIcons->At(i)->get_rectTransform()->get_sizeDelta();
        EXPECT_FLOAT_EQ(size.x, sizes[i][0]) << "slot " << i;
        EXPECT_FLOAT_EQ(size.y, sizes[i][1]) << "slot " << i;
        EXPECT_EQ(panel->glowMarkers->At(i)->get_enabled(), i >= 3) << "slot " << i;
    }
    ASSERT_EQ(s_Played.size(), 2u) << "the conditions of slots 3 and 4 match, kind 3 never";
    for (size_t k = 0; k < 2; ++k)
    {
        EXPECT_EQ(s_Played[k].id, SlotUpgradePanel::kGlowEffect);
        EXPECT_TRUE(s_Played[k].loop);
        EXPECT_EQ(s_Played[k].parent, panel->slotIcons->At(3 + static_cast<int32_t>(k))->get_transform());
        EXPECT_EQ(panel->GetGlowEffect(3 + static_cast<int32_t>(k)), s_Played[k].handle);
    }
    EXPECT_EQ(panel->GetGlowEffect(5), nullptr);
    EXPECT_TRUE(s_Stopped.empty());
    // The next refresh stops both before it starts them again.
    panel->RefreshSlots();
    EXPECT_EQ(s_Stopped, (std::vector<System::Object*>{s_Played[0].handle, s_Played[1].handle}));
    EXPECT_EQ(s_Played.size(), 4u);

    // Effect 7: a raised stage (slot 3), the paid grade and 4/67's reply 1 (the pending slot).
    s_Played.clear();
    panel->ShowSlot(3);
    panel->PerformUpgrade(0, 0);
    panel->OnUpgradePerformed(true, SlotUpgradePanel::kFirstUpgradeAction);
    panel->ShowSlot(4);
    panel->PerformGradeUpgrade(true, nullptr);
    panel->OnGradeUpgradePerformed(false, SlotUpgradePanel::kSecondAction);
    panel->OnGradeUpgradePerformed(true, SlotUpgradePanel::kSecondAction);
    panel->ShowSlot(5);
    HoldGradeItem();
    panel->RequestGradeUpgrade();
    Packet done = HandlerPacket(4, SlotUpgradePanel::kGradeSubtype, {1});
    SlotUpgradePanel::OnGradeMessage(done);
    SlotUpgradePanel::SetEffectHooks({});
    // The advance's refresh starts the glows again; effect 7 three times, a failed grade none.
    std::vector<PlayedEffect> upgrades;
    for (const PlayedEffect& played : s_Played)
        if (played.id != SlotUpgradePanel::kGlowEffect)
            upgrades.push_back(played);
    ASSERT_EQ(upgrades.size(), 3u);
    for (size_t k = 0; k < 3; ++k)
    {
        EXPECT_EQ(upgrades[k].id, SlotUpgradePanel::kUpgradeEffect);
        EXPECT_FALSE(upgrades[k].loop);
        EXPECT_EQ(upgrades[k].parent, panel->slotIcons->At(3 + static_cast<int32_t>(k))->get_transform()) << k;
    }
    EXPECT_EQ(panel->GetLastEffect(), upgrades[2].handle);
}

// Window 13 showing its slot page binds its panel: the upgrade button asks the upgrade's price
// and quote, and each slot's button acts by the slot's state: a locked slot whose requirement is
// met asks to buy it (action 13's confirmation), an unmet one does nothing, an open empty slot
// opens window 16 to pick a unit for it and a slot holding a unit shows it.
TEST_F(SlotPageActionsTest, TheSlotPageBindsItsButtonsAndEachSlotActsByItsState)
{
    PaidActionMgr::get_Instance()->SetEntry(SlotUpgradePanel::kSlotAction, 1, 5, 0, 0);
    PaidActionMgr::get_Instance()->SetEntry(SlotUpgradePanel::kSecondAction, 1, 9, 0, 0);
    NuvraEngine::GameObject* root = NewObject("Slots");
    std::vector<NuvraEngine::UI::Button*> slots;
    for (int32_t i = 0; i < SlotUpgradePanel::kSlotCount; ++i)
    {
        NuvraEngine::GameObject* slot = NewObject(("Slot" + std::to_string(i + 1)).c_str(), root);
        slots.push_back(slot->AddComponent<NuvraEngine::UI::Button>());
        panel->slotObjects->At(i) = slot;
    }
    WindowBase* picker = NewObject("Window16")->AddComponent<WindowBase>();
    UIMgr::get_Instance()->RegisterWindow(SlotUpgradePanel::kPickWindowId, picker);
    RequireAtLevel49({60, 30, 0, 0, 0, 0});
    // Slot 0 locked (60 unmet), 1 locked (30 met), 2 open and empty, 3 row 1 under record 1.
    SlotStates({0, 0, 0, 0, 0, 0, 1, 0, 255, 1, 0, 1, 0, 0, 0, 0, 0, 0});
    // A bound panel of an earlier show is not this one: the show binds the window's own panel.
    panel->upgradeButton->get_onClick()->RemoveAllListeners();
    window->upgradePanel = panel;
    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = 4;
    args->At(1) = 3;
    window->Show(args);
    ASSERT_EQ(window->GetPageMode(), FormationPageMode::SlotPage);
    EXPECT_EQ(SlotUpgradePanel::GetBound(), panel);

    panel->ShowSlot(1);
    slots[0]->get_onClick()->Invoke();
    EXPECT_EQ(panel->GetSelectedSlot(), 1) << "an unmet locked slot does nothing";
    slots[1]->get_onClick()->Invoke();
    EXPECT_EQ(Of(dialog->GetTitle()), "t69974");
    slots[3]->get_onClick()->Invoke();
    EXPECT_EQ(panel->GetSelectedSlot(), 3);
    EXPECT_FALSE(UIMgr::get_Instance()->IsWindowVisible(SlotUpgradePanel::kPickWindowId));
    slots[2]->get_onClick()->Invoke();
    EXPECT_EQ(panel->GetSelectedSlot(), 2);
    EXPECT_TRUE(UIMgr::get_Instance()->IsWindowVisible(SlotUpgradePanel::kPickWindowId));
    EXPECT_EQ(NothingSent(), "none");

    // The slot that now holds a unit changes its button with the next refresh: it shows the slot
    // and starts no pick.
    SlotStates({0, 0, 0, 0, 0, 0, 1, 0, 2, 1, 0, 1, 0, 0, 0, 0, 0, 0});
    window->Refresh();
    EntryListMgr::get_Instance()->SetPickPending(1);
    panel->ShowSlot(3);
    slots[2]->get_onClick()->Invoke();
    EXPECT_EQ(panel->GetSelectedSlot(), 2);
    EXPECT_EQ(EntryListMgr::get_Instance()->GetPickPending(), 1);
    Click(panel->upgradeButton);
    EXPECT_EQ(Sent(), "3/30: 01 8f 02 00");
    EXPECT_EQ(Sent(), "4/68: 02");
}
