// The entry upgrade manager: next levels against the caps, opening window 32 on a category of the
// bag's records (the requested entry first), the level-up test, the 3/15 request as a loopback
// game server reads it, and the result codes with the effect they end with; the result effects
// through the scene effects as the game's start-up installs their player.
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/LineupTables.h"
#include "tests/game/data/LineupTableFixtures.h"
#include "game/framework/DialogCallback.h"
#include "game/features/entryupgrade/views/ItemRefineWindow.h"
#include "game/features/entryupgrade/views/RefineCostPanel.h"
#include "game/features/entryupgrade/views/RefineItemPanel.h"
#include "game/features/entryupgrade/views/RefineModeHandler.h"
#include "game/features/entryupgrade/views/RefineTabPanel.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "game/ui/LoopScrollList.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "game/net/Packet.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Tween.h"
#include "tests/game/data/AttributeFixtures.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/startup/EntryUpgradeEffectPlayer.h"
#include "game/world/startup/FeatureEntries.h"
#include "game/features/inventory/PlayerRowHandlers.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/features/items/ItemFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ItemFixtures;

namespace
{
// Items: 1 kind 105 grade 2, 2 kind 110 grade 3, 3 kind 105 grade 6. Held: slot 3 item 1 at
// level 4, slot 4 item 1 at level 15 (the cap of grade 2), slot 5 item 2, slot 6 item 3.
class EntryUpgradeMgrTest : public ApiTest
{
protected:
    EntryUpgradeMgrTest() : texts("t")
    {
        Reset();
        texts.Set(EntryUpgradeMgr::kMixedResultText, "others {0}");
        RegisterPromptViewClasses();
        RegisterBagClasses();
        RegisterEntryUpgradeClasses();
        RegisterItemRefineWindowClasses();
        Store({Row(1, 105, 2), Row(2, 110, 3), Row(3, 105, 6)});
        TextUtil::SetTextSource(&texts);
        UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* holder = NewObject("Tip");
        tip = holder->AddComponent<TipWindow>();
        UIMgr::get_Instance()->RegisterWindow(TipWindow::kWindowId, tip);
        RequestWaitMgr::get_Instance()->ClearAll();
        PlayerDataMgr::get_Instance()->SetBagCapacity(10);
        const std::vector<std::pair<uint16_t, uint8_t>> held = {{1, 4}, {1, 15}, {2, 0}, {3, 0}};
        for (size_t i = 0; i < held.size(); ++i)
        {
            PlayerRowRecord row = Slot(held[i].first);
            row.byteD = held[i].second;
            PlayerDataMgr::get_Instance()->SetItemRow(static_cast<int32_t>(3 + i), row);
        }
        BagMgr::get_Instance()->LoadFromPlayerData();
    }
    ~EntryUpgradeMgrTest() override
    {
        DG::Tweening::DOTween::KillAll();
        if (connected)
            NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        EntryUpgradeMgr::DestroyInstance();
        PromptMgr::DestroyInstance();
        LineupTables::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        FloatTextMgr::DestroyInstance();
        PurchaseOfferMgr::DestroyInstance();
    }

    // Window 32 registered (and shown) under its id.
    ItemRefineWindow* RegisterWindow32()
    {
        NuvraEngine::GameObject* holder = NewObject("Window32");
        auto* window = holder->AddComponent<ItemRefineWindow>();
        UIMgr::get_Instance()->RegisterWindow(ItemRefineWindow::kWindowId, window);
        window->Show(nullptr);
        return window;
    }

    static std::vector<std::string> Texts(System::Collections::Generic::List<System::String*>* list)
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < list->GetCount(); ++i)
            texts.push_back(list->Get(i)->ToUtf8());
        return texts;
    }

    static EntryUpgradeMgr* Upgrade() { return EntryUpgradeMgr::get_Instance(); }

    static std::vector<uint16_t> Slots()
    {
        std::vector<uint16_t> slots;
        TableEntryRecord* record = nullptr;
        for (int32_t i = 0; Upgrade()->TryGetAt(i, record); ++i)
            slots.push_back(record->get_SlotId());
        return slots;
    }

    std::string Tip() const
    {
        System::String* text = tip->GetTipText();
        return text == nullptr ? "<none>" : text->ToUtf8();
    }

    static System::Collections::Generic::List<uint8_t>* Codes(std::vector<uint8_t> codes)
    {
        auto* list = Runtime::New<System::Collections::Generic::List<uint8_t>>();
        for (uint8_t code : codes)
            list->Add(code);
        return list;
    }

    EchoTextSource texts;
    TipWindow* tip = nullptr;
    LoopbackGameServer server;
    bool connected = false;
};
} // namespace

TEST_F(EntryUpgradeMgrTest, NextLevelStopsAtTheCapOfTheGrade)
{
    struct Case
    {
        uint8_t level;
        uint8_t grade;
        uint8_t next;
    };
    // Grade 2's cap is 15; grades 0 and 6 have none.
    const Case cases[] = {{4, 2, 5}, {14, 2, 15}, {15, 2, 15}, {20, 2, 15}, {3, 0, 4}, {3, 6, 4}, {255, 6, 0}, {29, 5, 30}};
    for (const Case& c : cases)
        EXPECT_EQ(EntryUpgradeMgr::NextLevel(c.level, c.grade), c.next) << int(c.level) << " " << int(c.grade);
    EXPECT_EQ(EntryUpgradeMgr::GradeIndex(0), 255);
    EXPECT_EQ(EntryUpgradeMgr::GradeIndex(1), 0);
}

TEST_F(EntryUpgradeMgrTest, OpeningFiltersTheBagAndPutsTheRequestedEntryFirst)
{
    Upgrade()->OpenCategory(115);
    EXPECT_EQ(Upgrade()->GetCount(), 0);
    EXPECT_EQ(Tip(), "<none>");
    Upgrade()->OpenCategory(112);
    EXPECT_EQ(Tip(), "t21165") << "an empty category";
    EXPECT_THROW(Upgrade()->OpenCategory(50), System::ArgumentException*);

    // Kinds 101-109 are filtered as category 0; the entries are the bag's current list.
    Upgrade()->OpenCategory(105);
    const std::vector<uint16_t> group = Slots();
    EXPECT_EQ(group.size(), 3u);
    EXPECT_EQ(Upgrade()->GetEntries(), BagMgr::get_Instance()->GetCurrentList());
    EXPECT_EQ(Upgrade()->GetSelectedSlot(), group[0]);
    EXPECT_FALSE(Upgrade()->GetOpenedForEntry());

    // An entry of another category opens the asked category alone.
    Upgrade()->OpenForEntry(110, 3);
    EXPECT_EQ(Slots(), (std::vector<uint16_t>{5}));
    EXPECT_FALSE(Upgrade()->GetOpenedForEntry());
    EXPECT_EQ(Upgrade()->GetRequestedId(), 0u);

    const uint16_t last = group.back();
    Upgrade()->OpenForEntry(0, last);
    EXPECT_EQ(Slots().front(), last);
    EXPECT_EQ(Upgrade()->GetSelectedSlot(), last);
    EXPECT_TRUE(Upgrade()->GetOpenedForEntry());
    BagMgr::get_Instance()->GetPartTabList(EquipPart::GroupA);
    EXPECT_EQ(Upgrade()->Refilter()->Get(0)->get_SlotId(), last);
}

TEST_F(EntryUpgradeMgrTest, LevelUpNeedsALevelBelowTheCapOfAGradeWithOne)
{
    Upgrade()->OpenCategory(0);
    const std::pair<uint16_t, bool> cases[] = {{3, true}, {4, false}, {6, false}, {40, false}};
    for (const auto& [slot, can] : cases)
    {
        Upgrade()->SetSelectedSlot(slot);
        EXPECT_EQ(Upgrade()->CanLevelUp(), can) << slot;
    }
    EXPECT_EQ(Upgrade()->GetActionId(), 20);
    Upgrade()->OpenCategoryWithMaterial(0, 0);
    EXPECT_EQ(Upgrade()->GetActionId(), 21);
    Upgrade()->ResetMaterial();
    EXPECT_EQ(Upgrade()->GetMaterial(), 1);
    EXPECT_THROW(Upgrade()->GetMaterialRow(2), System::IndexOutOfRangeException*);
}

TEST_F(EntryUpgradeMgrTest, TheRequestCarriesTheSelectedEntryAndTheResultsPickTheEffect)
{
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    connected = true;
    Upgrade()->OpenCategoryWithMaterial(110, 0);
    Upgrade()->SetSendFlag(true);
    Upgrade()->SendUpgrade();
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/15: 2 0 5 0 0 1 1");

    struct Case
    {
        std::vector<uint8_t> codes;
        uint8_t resultCode;
        int32_t effect;
        const char* tip; // null: the tip stays
    };
    const Case cases[] = {
        {{1}, 1, 21, nullptr}, {{1, 1}, 1, 21, nullptr}, {{2}, 0, 22, nullptr},
        {{3}, 0, 22, "others 1"}, {{3, 4}, 0, 22, "others 2"}, {{1, 2}, 0, 0, nullptr}, {{}, 0, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        const std::string before = Tip();
        Upgrade()->SetResults(Codes(c.codes));
        EXPECT_EQ(Upgrade()->ResultCode(), c.resultCode) << c.codes.size();
        EXPECT_EQ(Upgrade()->FinishResults(), c.effect) << c.codes.size();
        EXPECT_EQ(Tip(), c.tip != nullptr ? c.tip : before) << "no tip but for only other codes";
    }
}

// Upgrade level rows: level 5 (first 500 / second 900 for grade 2; materials 3 of 6522 and 2 of
// 6521) and level 15 (first 1500 for grade 2). The bag holds 3 of 6522 and 1 of 6521.
// The reply 3/15: result 1 keeps the codes the body holds while window 32 shows; every other
// result (no result byte included) ends a priced repeat and resets window 32, then tells why:
// a tip of its own, a shortage (6: kind 42, 11: kind 3) or nothing.
TEST_F(EntryUpgradeMgrTest, TheUpgradeReplyKeepsItsCodesOrEndsTheRepeatWithItsReason)
{
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    connected = true;
    ItemRefineWindow* window = RegisterWindow32();
    PaidActionMgr::get_Instance()->SetEntry(20, 1, 0, 0, 0);
    Upgrade()->OpenCategoryWithMaterial(110, 1);
    Upgrade()->SetRepeatMode(1);
    struct Case
    {
        std::vector<uint8_t> body;
        bool shown;
        std::vector<uint8_t> kept; // the codes after the reply
        const char* tip;           // null: the tip stays
        int32_t shortageKind;      // 0: none
    };
    const Case cases[] = {
        {{1, 2, 1, 2}, true, {1, 2}, nullptr, 0},
        {{1, 3, 1}, true, {1}, nullptr, 0}, // a count past the body
        {{1, 1, 2}, false, {1}, nullptr, 0}, // window 32 hidden: the codes stay
        {{4}, true, {1}, "The upgrade was refused (4).", 0},
        {{10, 1}, true, {1}, "The upgrade was refused (10).", 0},
        {{6}, true, {1}, nullptr, 42},
        {{11}, true, {1}, nullptr, 3},
        {{12}, true, {1}, nullptr, 0},
        {{}, true, {1}, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        const std::string label = std::to_string(c.body.empty() ? -1 : c.body[0]);
        window->Show(nullptr);
        if (!c.shown)
            window->SetVisible(false);
        Upgrade()->PaidUpgrade();
        ASSERT_TRUE(Upgrade()->GetRepeating() && Upgrade()->GetPaidMode());
        Upgrade()->SetNeedsSecondCost(true);
        const int32_t resets = window->GetResets();
        const int32_t shortages = PurchaseOfferMgr::get_Instance()->GetShortageCount();
        const std::string before = Tip();
        Packet packet = HandlerPacket(3, 15, c.body);
        EntryUpgradeMgr::OnUpgradeResultMessage(packet);
        const bool refused = c.body.empty() || c.body[0] != 1;
        EXPECT_EQ(Upgrade()->GetRepeating(), !refused) << label;
        EXPECT_EQ(Upgrade()->GetPaidMode(), !refused) << label;
        EXPECT_EQ(Upgrade()->GetNeedsSecondCost(), !refused) << label;
        EXPECT_EQ(window->GetResets(), resets + (refused ? 1 : 0)) << label;
        std::vector<uint8_t> kept;
        for (int32_t i = 0; i < Upgrade()->GetResults()->GetCount(); ++i)
            kept.push_back((*Upgrade()->GetResults())[i]);
        EXPECT_EQ(kept, c.kept) << label;
        EXPECT_EQ(Tip(), c.tip != nullptr ? c.tip : before) << label;
        EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetShortageCount(), shortages + (c.shortageKind != 0 ? 1 : 0)) << label;
        if (c.shortageKind != 0)
        {
            EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetShortageKind(), c.shortageKind) << label;
            EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetShortageCode(), c.body[0]) << label;
        }
    }
}

TEST_F(EntryUpgradeMgrTest, CostsAndMaterialsComeFromTheNextLevelsRow)
{
    UpgradeLevelRow rows[2] = {};
    rows[0].level = 5;
    rows[0].firstCosts[1] = 500;
    rows[0].secondCosts[1] = 900;
    rows[0].materialCounts[0] = 3;
    rows[0].materialCounts[1] = 2;
    rows[1].level = 15;
    rows[1].firstCosts[1] = 1500;
    ASSERT_TRUE(LoadLineupRows(LineupTable::UpgradeLevels, rows, 2));
    ItemRow first = Row(6521, 200);
    first.value8 = 99;
    ItemRow second = Row(6522, 200);
    second.value8 = 99;
    Store({Row(1, 105, 2), Row(2, 110, 3), Row(3, 105, 6), first, second});
    TextUtil::SetTextSource(&texts);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetItemRow(7, Slot(6522, 3));
    player->SetItemRow(8, Slot(6521, 1));
    BagMgr::get_Instance()->LoadFromPlayerData();

    Upgrade()->OpenCategory(0);
    Upgrade()->SetSelectedSlot(3);
    EXPECT_EQ(Upgrade()->GetFirstCost(), 500u);
    EXPECT_EQ(Upgrade()->GetSecondCost(), 900u);
    player->SetProgressValue(499);
    player->SetSecondProgressValue(900);
    EXPECT_FALSE(Upgrade()->CanPayFirstCost());
    EXPECT_TRUE(Upgrade()->CanPaySecondCost());
    player->SetProgressValue(0xFFFFFFFFu);
    EXPECT_TRUE(Upgrade()->CanPayFirstCost()) << "compared unsigned";
    EXPECT_TRUE(Upgrade()->HasMaterial(0));
    EXPECT_EQ(Upgrade()->MaterialShortfall(0), 0);
    EXPECT_FALSE(Upgrade()->HasMaterial(1));
    EXPECT_EQ(Upgrade()->MaterialShortfall(1), 1);
    EXPECT_THROW(Upgrade()->HasMaterial(2), System::IndexOutOfRangeException*);

    // At the cap the next level is the cap's row; a grade outside 1..5 costs nothing.
    Upgrade()->SetSelectedSlot(4);
    EXPECT_EQ(Upgrade()->GetFirstCost(), 1500u);
    Upgrade()->SetSelectedSlot(6);
    EXPECT_EQ(Upgrade()->GetFirstCost(), 0u);
    EXPECT_EQ(Upgrade()->GetSecondCost(), 0u);
}

// Item 2 (kind 110, grade 3): base codes 5 and 0 with held values 40 and 7, fixed attributes
// (30, 25) and (0, 9), main attribute (7, 12). Scaling rates by level: 1 -> 200, 2 -> 400 per
// mille for grade 3.
TEST_F(EntryUpgradeMgrTest, AttributeTextsFollowTheHeldValuesTheFixedAndTheMainAttribute)
{
    ItemRow row = Row(2, 110, 3);
    row.refs->At(0).kind = 5;
    row.bonuses->At(0) = AttributeBonusEntry{30, 25};
    row.bonuses->At(1) = AttributeBonusEntry{0, 9};
    row.bonus = ItemBonusEntry{7, 12};
    Store({Row(1, 105, 2), row, Row(3, 105, 6)});
    TextUtil::SetTextSource(&texts);
    DataMgr::get_Instance()->StoreCategoryRows(
        LoadedRows("DataTable44", ScannedRows<CategoryRow>{Rates(0, {}), Rates(1, {0, 0, 200, 0, 0}), Rates(2, {0, 0, 400, 0, 0})}));
    PlayerRowRecord held = PlayerDataMgr::get_Instance()->GetItemRowAt(5);
    held.pair[0] = 40;
    held.pair[1] = 7;
    PlayerDataMgr::get_Instance()->SetItemRow(5, held);
    BagMgr::get_Instance()->LoadFromPlayerData();
    Upgrade()->OpenCategory(110);

    const std::vector<std::string> names = Texts(Upgrade()->GetAttributeNames());
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[2], "t21313") << "the main attribute of kinds 110-115";
    // Not upgraded: the plain numbers (code 30 in tenths, rounded down).
    EXPECT_EQ(Texts(Upgrade()->GetAttributeValues()), (std::vector<std::string>{"40", "2", "12"}));

    held.byteD = 1;
    PlayerDataMgr::get_Instance()->SetItemRow(5, held);
    // Level 1: x1.2, formatted; the gains to level 2 (x1.4).
    EXPECT_EQ(Texts(Upgrade()->GetAttributeValues()), (std::vector<std::string>{"+48", "3%", "+14"}));
    EXPECT_EQ(Texts(Upgrade()->GetNextLevelGains()), (std::vector<std::string>{"+8", "+0.5%", "+2"}));
    // An entry that cannot level up gains six empty texts.
    Upgrade()->SetSelectedSlot(4);
    EXPECT_EQ(Texts(Upgrade()->GetNextLevelGains()), std::vector<std::string>(6, ""));
}

TEST_F(EntryUpgradeMgrTest, PaidUpgradeAsksPerformsAndGivesTheButtonsBackOnFailure)
{
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    connected = true;
    NuvraEngine::GameObject* dialogHolder = NewObject("Dialog");
    auto* dialog = dialogHolder->AddComponent<DialogWindow>();
    UIMgr::get_Instance()->RegisterWindow(DialogWindow::kWindowId, dialog);
    ItemRefineWindow* window = RegisterWindow32();
    PaidActionMgr::get_Instance()->SetEntry(20, 1, 0, 0, 0);
    texts.Set(EntryUpgradeMgr::kPaidCostText, "pay {0}");
    Upgrade()->OpenCategoryWithMaterial(110, 1);
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/30: 3 21 0 0 22 0 0 23 0 0")
        << "the shown window asks the prices it does not hold";
    Upgrade()->SetSendFlag(true);

    Upgrade()->AskPaidUpgrade();
    EXPECT_EQ(dialog->GetText()->ToUtf8(), "pay 0");
        dialog->PressMessageButton(2);
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/31: 20 0 0 2 0 5 0 1");
    for (int32_t button = 1; button <= 5; ++button)
        EXPECT_FALSE(window->IsButtonInteractable(button)) << button;
    EXPECT_TRUE(Upgrade()->GetPaidMode());

    // A failed action (result 2) gives buttons 1, 3, 4 and 5 back.
    auto* body = System::ArrayOf<uint8_t>::New(1);
    body->At(0) = 2;
    PacketReader reader{0, 1, body};
    PaidActionMgr::get_Instance()->OnPerformResult(reader);
    EXPECT_TRUE(window->IsButtonInteractable(1));
    EXPECT_FALSE(window->IsButtonInteractable(2));
    EXPECT_TRUE(window->IsButtonInteractable(5));

    // In repeat mode the label says so and a failure ends the repeat, giving button 2 back.
    Upgrade()->SetRepeatMode(1);
    Upgrade()->PaidUpgrade();
    EXPECT_TRUE(Upgrade()->GetRepeating());
    EXPECT_EQ(window->GetLabelText(), EntryUpgradeMgr::kRepeatLabelText);
    EXPECT_TRUE(window->IsButtonInteractable(1)) << "repeat mode keeps button 1";
    PaidActionMgr::get_Instance()->OnPerformResult(reader);
    EXPECT_FALSE(Upgrade()->GetRepeating());
    EXPECT_EQ(window->GetLabelText(), ItemRefineWindow::kIdleLabelText);
    EXPECT_TRUE(window->IsButtonInteractable(2));

    Upgrade()->SetEffectShown(true);
    auto* tween = Runtime::New<DG::Tweening::Tween>();
    Upgrade()->SetRunningTween(tween);
    const int32_t resets = window->GetResets();
    Upgrade()->Close();
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(tween->WasCompleted());
    EXPECT_EQ(Upgrade()->GetRunningTween(), nullptr);
    EXPECT_EQ(window->GetResets(), resets + 1);
    EXPECT_EQ(window->GetResultEnds(), 1);
    EXPECT_FALSE(Upgrade()->GetEffectShown());
}

// Whether the refine window shows is answered by the window the UI manager holds under 32 only,
// as it stands; a destroyed one leaves the query.
TEST_F(EntryUpgradeMgrTest, OnlyTheRegisteredRefineWindowAnswersWhetherItIsShown)
{
    auto* loose = NewObject("Loose")->AddComponent<ItemRefineWindow>();
    loose->Show(nullptr);
    EXPECT_FALSE(EntryUpgradeMgr::IsRefineWindowShown());
    ItemRefineWindow* window = RegisterWindow32();
    EXPECT_TRUE(EntryUpgradeMgr::IsRefineWindowShown());
    window->SetVisible(false);
    EXPECT_FALSE(EntryUpgradeMgr::IsRefineWindowShown());
    window->Show(nullptr);
    EXPECT_TRUE(EntryUpgradeMgr::IsRefineWindowShown());

    const int32_t listening = EntryUpgradeMgr::ShownQueries().GetListenerCount();
    NuvraEngine::Object::DestroyImmediate(window);
    NuvraEngine::Object::DestroyImmediate(loose);
    EXPECT_EQ(EntryUpgradeMgr::ShownQueries().GetListenerCount(), listening - 2);
    EXPECT_FALSE(EntryUpgradeMgr::IsRefineWindowShown());
}

TEST_F(EntryUpgradeMgrTest, PowerChangeOnlyForAssignedEntries)
{
    Upgrade()->OpenCategory(0);
    Upgrade()->SetSelectedSlot(3);
    Upgrade()->SnapshotPower();
    Upgrade()->ShowPowerChange();
    EXPECT_EQ(FloatTextMgr::get_Instance()->GetPendingValueCount(), 0) << "slot 3 is not assigned (255)";

    // Held slot 3 worn by unit 1 of the active lineup: its stats are recomputed in between.
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRow unit{};
    unit.dataId = 11;
    unit.valueA = 1;
    unit.pairs[0] = PlayerRowPair{900, 40};
    player->StoreUnit(1, unit);
    player->SetFormationEntry(0, 0, 1);
    PlayerRowRecord held = player->GetItemRowAt(3);
    held.byteC = 1;
    player->SetItemRow(3, held);
    BagMgr::get_Instance()->LoadFromPlayerData();
    Upgrade()->OpenCategory(0);
    Upgrade()->SetSelectedSlot(3);
    Upgrade()->SnapshotPower();
    EXPECT_EQ(Upgrade()->GetPowerBefore(), 0);
    EXPECT_EQ(Upgrade()->GetPowerAfter(), player->GetFormationPower());
    EXPECT_GT(Upgrade()->GetPowerAfter(), 0);
    Upgrade()->ShowPowerChange();
    FloatTextItem* change = FloatTextMgr::get_Instance()->TakeValueChange();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->NewValue, Upgrade()->GetPowerAfter());
}

namespace
{
// The effects played (id, second form) and stopped, by a recording effect player.
std::vector<std::pair<int32_t, bool>> s_Played;
std::vector<int32_t> s_Stopped;

int32_t RecordEffect(int32_t effect, bool secondForm, EntryUpgradeMgr::EffectDone)
{
    s_Played.emplace_back(effect, secondForm);
    return 1000 + effect;
}

void RecordStop(int32_t handle)
{
    s_Stopped.push_back(handle);
}

class EntryUpgradeEffectsTest : public EntryUpgradeMgrTest
{
protected:
    EntryUpgradeEffectsTest()
    {
        s_Played.clear();
        s_Stopped.clear();
        EntryUpgradeMgr::SetEffectPlayer(&RecordEffect, &RecordStop);
        window = RegisterWindow32();
        Upgrade()->OpenCategory(110);
    }
    ~EntryUpgradeEffectsTest() override { EntryUpgradeMgr::SetEffectPlayer(nullptr, nullptr); }

    static std::vector<int32_t> Played()
    {
        std::vector<int32_t> ids;
        for (const auto& [id, second] : s_Played)
            ids.push_back(id);
        return ids;
    }

    ItemRefineWindow* window = nullptr;
};
} // namespace

TEST_F(EntryUpgradeEffectsTest, OneResultPlaysTheChainAndGivesTheButtonsBack)
{
    window->SetButtonInteractable(1, false);
    Upgrade()->SetResults(Codes({1}));
    Upgrade()->PlayResultEffects();
    EXPECT_EQ(Played(), std::vector<int32_t>{58});
    EXPECT_EQ(Upgrade()->GetEffectHandle(58), 1058);
    Upgrade()->OnEffectDone(58, false);
    EXPECT_EQ(window->GetResultCode(), 1);
    Upgrade()->OnEffectDone(59, false);
    EXPECT_EQ(Played(), (std::vector<int32_t>{58, 59, 21}));
    EXPECT_FALSE(s_Played.back().second) << "the first start form outside repeat mode";
    Upgrade()->OnEffectDone(21, false);
    EXPECT_TRUE(window->IsButtonInteractable(1));

    // A stopped effect ends the chain; two codes play nothing; only other codes play 22 and tip.
    s_Played.clear();
    Upgrade()->PlayResultEffects();
    Upgrade()->OnEffectDone(58, true);
    EXPECT_EQ(Played(), std::vector<int32_t>{58});
    s_Played.clear();
    Upgrade()->SetResults(Codes({1, 1}));
    Upgrade()->PlayResultEffects();
    EXPECT_EQ(Played(), std::vector<int32_t>{});
    Upgrade()->SetResults(Codes({3}));
    Upgrade()->PlayResultEffects();
    Upgrade()->OnEffectDone(58, false);
    Upgrade()->OnEffectDone(59, false);
    EXPECT_EQ(Played(), (std::vector<int32_t>{58, 59, 22}));
    EXPECT_EQ(Tip(), "others 1");

    Upgrade()->Close();
    EXPECT_EQ(s_Stopped, (std::vector<int32_t>{1058, 1059, 1022, 1021})) << "58, 59, 22, 21";
    EXPECT_EQ(Upgrade()->GetEffectHandle(58), 0);
}

// The game's handlers hear the upgrade's row update (3/9: key, notify, kind, value): the notify
// of a kind-2 field (the entry's level) plays the result effects while window 32 is shown, and
// the bag, listening too, takes the new level. Other kinds, no notify or a hidden window play nothing.
TEST_F(EntryUpgradeEffectsTest, TheLevelUpdateOfTheUpgradePlaysItsResultEffects)
{
    StoreFeatureMessageHandlers();
    const auto update = [](uint8_t notify, uint8_t kind) {
        Packet packet = HandlerPacket(3, 9, {6, 0, notify, kind, 7});
        PlayerRowHandlers::OnRowField(packet);
    };
    struct Case
    {
        uint8_t notify;
        uint8_t kind;
        bool shown;
        std::vector<int32_t> played;
    };
    const Case cases[] = {
        {1, 2, true, {58}}, {0, 2, true, {}}, {1, 1, true, {}}, {1, 2, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "notify " << int(c.notify) << " kind " << int(c.kind) << " shown " << c.shown);
        s_Played.clear();
        if (c.shown)
            window->Show(nullptr);
        else
            UIMgr::get_Instance()->HideWindow(ItemRefineWindow::kWindowId, false);
        Upgrade()->SetResults(Codes({1}));
        update(c.notify, c.kind);
        EXPECT_EQ(Played(), c.played);
    }
    TableEntryRecord* record = BagMgr::get_Instance()->GetItem(6);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->get_EnhanceLevel(), 7) << "the bag heard the row too";
    PlayerRowHandlers::SetRowListener(nullptr);
}

// The registered handlers announce a changed formation value of a kind-5 field (3/9) as window 9's
// value change (before, after); an unchanged value announces nothing.
TEST_F(EntryUpgradeEffectsTest, AFormationValueChangeOfTheRowsFloatsOverWindow9)
{
    StoreFeatureMessageHandlers();
    static int32_t s_Sum = 0;
    static int32_t s_Step = 0;
    s_Sum = 100;
    PlayerRowHandlers::SetFormationValueSource([] { return s_Sum += s_Step; });
    FloatTextMgr* floats = FloatTextMgr::get_Instance();
    for (int32_t step : {0, 25})
    {
        SCOPED_TRACE(step);
        s_Step = step;
        Packet packet = HandlerPacket(3, 9, {6, 0, 0, 5, 3});
        PlayerRowHandlers::OnRowField(packet);
        FloatTextItem* change = floats->TakeValueChange();
        if (step == 0)
        {
            EXPECT_EQ(change, nullptr);
            continue;
        }
        ASSERT_NE(change, nullptr);
        EXPECT_EQ(change->OldValue, 125);
        EXPECT_EQ(change->NewValue, 150);
    }
    PlayerRowHandlers::SetFormationValueSource(nullptr);
    PlayerRowHandlers::SetFormationValueAnnouncer(nullptr);
}

TEST_F(EntryUpgradeEffectsTest, RepeatModeSendsTheNextUpgradeUntilItIsStoppedOrCannotBePaid)
{
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    connected = true;
    Upgrade()->SetRepeatMode(1);
    Upgrade()->SetResults(Codes({2}));
    Upgrade()->PlayResultEffects();
    EXPECT_EQ(window->GetResultCode(), 0);
    EXPECT_EQ(window->GetResultsShown(), 1);
    ASSERT_EQ(s_Played.size(), 1u);
    EXPECT_EQ(s_Played[0], std::make_pair(22, true)) << "the ending effect alone, second form";
    // Not repeating: the chain ends after the power change.
    Upgrade()->OnEffectDone(22, false);
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "none");

    // A priced repeat: each ending effect sends the next priced request.
    PaidActionMgr::get_Instance()->SetEntry(20, 1, 0, 0, 0);
    Upgrade()->PaidUpgrade();
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/31: 20 0 0 2 0 5 0 0");
    Upgrade()->OnEffectDone(22, false);
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/31: 20 0 0 2 0 5 0 0") << "priced again";

    // The second cost cannot be paid: the repeat ends and the window resets.
    Upgrade()->SetNeedsSecondCost(true);
    const int32_t resets = window->GetResets();
    UpgradeLevelRow row{};
    row.level = 1;
    row.secondCosts[2] = 10;
    ASSERT_TRUE(LoadLineupRows(LineupTable::UpgradeLevels, &row, 1));
    Upgrade()->OnEffectDone(22, false);
    EXPECT_FALSE(Upgrade()->GetRepeating());
    EXPECT_FALSE(Upgrade()->GetPaidMode());
    EXPECT_EQ(window->GetResets(), resets + 1);
    EXPECT_FALSE(Upgrade()->GetNeedsSecondCost()) << "cleared by the window's reset";
}

// The player the game's start-up installs: each effect a kind-0 scene effect under window 32's
// anchor (without one the main actor's body; no main actor: the effects' own transform), its
// end (the scene effects' completion callback, as they call it when an effect ends) reported
// back once, a stopped effect reported as stopped. The scene loop itself is not run here.
TEST_F(EntryUpgradeEffectsTest, TheInstalledPlayerRunsTheEffectsInTheScene)
{
    RegisterSceneFxClasses();
    NuvraEngine::GameObject* anchor = NewObject("Anchor");
    window->SetEffectAnchor(anchor);
    InstallEntryUpgradeEffectPlayer();
    const auto effectOf = [](int32_t effect) {
        return static_cast<FxHandle*>(Runtime::GCHandle::GetTarget(static_cast<uint32_t>(Upgrade()->GetEffectHandle(effect))));
    };
    const auto end = [](FxHandle* fx) { fx->OnFinished->Invoke(fx); };
    Upgrade()->SetResults(Codes({1}));
    Upgrade()->PlayResultEffects();
    FxHandle* start = effectOf(EntryUpgradeMgr::kEffectStart);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Kind, 0);
    EXPECT_EQ(start->Id, EntryUpgradeMgr::kEffectStart);
    EXPECT_EQ(start->Parent, anchor->get_transform());
    EXPECT_FLOAT_EQ(start->Speed, 1.0f);
    ASSERT_NE(start->OnFinished, nullptr);
    end(start);
    EXPECT_EQ(window->GetResultsShown(), 1) << "58 ended and was reported";
    FxHandle* result = effectOf(EntryUpgradeMgr::kEffectResult);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(effectOf(EntryUpgradeMgr::kEffectStart), nullptr) << "an ended effect's handle is released";
    end(start);
    EXPECT_EQ(window->GetResultsShown(), 1) << "an end is reported once";

    // Stopped: the stop reaches the scene effect, its end is reported as stopped and the chain
    // ends there; stopping an ended effect does nothing.
    Upgrade()->Close();
    EXPECT_TRUE(result->IsStopped());
    end(result);
    EXPECT_EQ(Upgrade()->GetEffectHandle(EntryUpgradeMgr::kEffectSuccess), 0);
    Upgrade()->Close();

    // Without an anchor; the second form at speed 2 in repeat mode.
    window->SetEffectAnchor(nullptr);
    Upgrade()->SetRepeatMode(1);
    Upgrade()->SetResults(Codes({1}));
    Upgrade()->PlayResultEffects();
    FxHandle* ending = effectOf(EntryUpgradeMgr::kEffectSuccess);
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(ending->Parent, nullptr);
    EXPECT_FLOAT_EQ(ending->Speed, 2.0f);
    Upgrade()->SetRepeatMode(0);
    end(ending);
    EXPECT_EQ(effectOf(EntryUpgradeMgr::kEffectSuccess), nullptr);
    EXPECT_TRUE(window->IsButtonInteractable(1)) << "the chain finished outside repeat mode";
}

namespace
{
// Window 32 with its widgets, item 1 carrying a fixed and a main attribute, over level 5's row (grade 2: base 500, option 900; materials 3 of
// 6522 and 2 of 6521) and a bag holding 3 of 6522 and 1 of 6521. The player holds 600 of the
// base currency, 1000 of the option currency and 7 of kind 1.
class ItemRefineWindowTest : public EntryUpgradeMgrTest
{
protected:
    ItemRefineWindowTest()
    {
        UpgradeLevelRow row{};
        row.level = 5;
        row.firstCosts[1] = 500;
        row.secondCosts[1] = 900;
        row.materialCounts[0] = 3;
        row.materialCounts[1] = 2;
        EXPECT_TRUE(LoadLineupRows(LineupTable::UpgradeLevels, &row, 1));
        ItemRow first = Row(6521, 200);
        first.value8 = 99;
        ItemRow second = Row(6522, 200);
        second.value8 = 99;
        ItemRow attributed = Row(1, 105, 2);
        attributed.bonuses->At(0) = AttributeBonusEntry{30, 25};
        attributed.bonus = ItemBonusEntry{7, 12};
        Store({attributed, Row(2, 110, 3), Row(3, 105, 6), first, second});
        TextUtil::SetTextSource(&texts);
        texts.Set(EntryUpgradeMgr::kPaidCostText, "pay {0}");
        texts.Set(RefineItemPanel::kStepText, "{0}/{1}");
        texts.Set(RefineTabPanel::kMaterialText, "{0}/{1}");
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->SetItemRow(7, Slot(6522, 3));
        player->SetItemRow(8, Slot(6521, 1));
        BagMgr::get_Instance()->LoadFromPlayerData();
        player->SetProgressValue(600);
        player->SetSecondProgressValue(1000);
        player->SetResourceAmount(1, 7);
        dialog = NewObject("Dialog")->AddComponent<DialogWindow>();
        UIMgr::get_Instance()->RegisterWindow(DialogWindow::kWindowId, dialog);
        window = BuildWindow();
        EntryUpgradeMgr::RegisterHandlers();
    }

    NuvraEngine::GameObject* Child(NuvraEngine::GameObject* parent, const char* name)
    {
        NuvraEngine::GameObject* object = NewObject(name);
        object->get_transform()->SetParent(parent->get_transform(), false);
        return object;
    }

    ItemRefineWindow* BuildWindow()
    {
        NuvraEngine::GameObject* root = NewObject(ItemRefineWindow::kName);
        for (const char* name : {ItemRefineWindow::kRepeatName, ItemRefineWindow::kOnceName, ItemRefineWindow::kButtonCName,
                                 ItemRefineWindow::kButtonDName, ItemRefineWindow::kButtonEName})
            Child(root, name)->AddComponent<NuvraEngine::UI::Button>();
        for (const char* name : {ItemRefineWindow::kStateName, ItemRefineWindow::kHintName, ItemRefineWindow::kCounterAName,
                                 ItemRefineWindow::kCounterBName, ItemRefineWindow::kCounterCName, ItemRefineWindow::kHolderName,
                                 RefineItemPanel::kNameName, RefineItemPanel::kStepName, RefineCostPanel::kOptionCostName,
                                 RefineCostPanel::kBaseCostName})
            Child(root, name)->AddComponent<NuvraEngine::UI::Text>();
        Child(root, RefineItemPanel::kRefinableName);
        Child(root, RefineCostPanel::kOptionRowName);
        Child(root, RefineCostPanel::kOptionMarkName)->AddComponent<NuvraEngine::UI::Text>();
        for (const char* name : {RefineCostPanel::kFirstTabName, RefineCostPanel::kSecondTabName})
        {
            NuvraEngine::GameObject* tab = Child(root, name);
            Child(tab, RefineTabPanel::kSelectedMarkName);
            Child(tab, RefineTabPanel::kMaterialName)->AddComponent<NuvraEngine::UI::Text>();
        }
        for (int32_t row = 0; row < RefineItemPanel::kRowCount; ++row)
        {
            NuvraEngine::GameObject* line = Child(root, (std::string(RefineItemPanel::kRowPrefix) + std::to_string(row)).c_str());
            for (const char* name : {RefineItemPanel::kRowLabelName, RefineItemPanel::kRowValueName, RefineItemPanel::kRowNextName})
                Child(line, name)->AddComponent<NuvraEngine::UI::Text>();
        }
        Child(root, ItemRefineWindow::kListName)->AddComponent<LoopScrollList>();
        auto* built = root->AddComponent<ItemRefineWindow>();
        built->InitAfterLoad();
        EXPECT_TRUE(UIMgr::get_Instance()->RegisterWindow(ItemRefineWindow::kWindowId, built));
        return built;
    }

    void Connect()
    {
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(NetTest::ConnectLoopback(server));
        connected = true;
    }

    // Window 32 opened on category 0 with slot 3 (item 1, grade 2, level 4) selected.
    void OpenOnSlot3()
    {
        Upgrade()->OpenCategory(0);
        Upgrade()->SetSelectedSlot(3);
        window->SelectChanged();
    }

    static std::string Shown(NuvraEngine::UI::Text* text) { return text->get_text()->ToUtf8(); }

    ItemRefineWindow* window = nullptr;
    DialogWindow* dialog = nullptr;
};
} // namespace

TEST_F(ItemRefineWindowTest, ShowingAsksThePricesPreparesModeOneAndFillsThePanels)
{
    Connect();
    OpenOnSlot3();
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/30: 4 20 0 0 21 0 0 22 0 0 23 0 0");
    RefineModeHandler* handler = window->GetHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(window->GetLabelText(), ItemRefineWindow::kIdleLabelText);
    EXPECT_EQ(window->GetList()->GetLineCount(), ItemRefineWindow::kMinimumLines) << "three entries, eleven lines";
    std::vector<std::string> counters;
    for (int32_t counter = 0; counter < 3; ++counter)
        counters.push_back(Shown(window->GetCounterText(counter)));
    EXPECT_EQ(counters, (std::vector<std::string>{"600", "7", "1000"}));

    RefineCostPanel* costs = window->GetCostPanel();
    EXPECT_EQ(Shown(costs->GetOptionCostText()), "900");
    EXPECT_EQ(Shown(costs->GetBaseCostText()), "500");
    EXPECT_TRUE(costs->GetOptionRow()->get_activeSelf());
    // Tab 1 (material 6521) is selected and short: 1 of 2 in entry 10; tab 0 holds 3 of 3.
    RefineTabPanel* first = costs->GetTab(0);
    RefineTabPanel* second = costs->GetTab(1);
    EXPECT_EQ(Shown(first->GetMaterialText()), "1/2");
    EXPECT_EQ(first->GetMaterialText()->get_color(), ColorTable::Entry(RefineTabPanel::kShortColour));
    EXPECT_EQ(Shown(second->GetMaterialText()), "3/3");
    EXPECT_EQ(second->GetMaterialText()->get_color(), ColorTable::Entry(RefineTabPanel::kHeldColour));
    EXPECT_TRUE(first->GetSelectedMark()->get_activeSelf());
    EXPECT_FALSE(second->GetSelectedMark()->get_activeSelf());
    window->SelectTabZero();
    EXPECT_EQ(Upgrade()->GetMaterial(), 0);
    EXPECT_FALSE(first->GetSelectedMark()->get_activeSelf());
    EXPECT_TRUE(second->GetSelectedMark()->get_activeSelf());

    RefineItemPanel* item = window->GetItemPanel();
    const System::String* below =
        ColorTable::Colorize(System::String::NewUtf8("4/15"), ColorTable::Entry(RefineItemPanel::kBelowCapColour));
    EXPECT_EQ(Shown(item->GetStepText()), below->ToUtf8());
    EXPECT_TRUE(item->GetRefinableMark()->get_activeSelf());
    EXPECT_EQ(Shown(window->GetHolderText()), "") << "an entry nobody holds";
    const std::vector<std::string> names = Texts(Upgrade()->GetAttributeNames());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(Shown(item->GetCell(0, 1)), names[1]);
    for (int32_t row = 0; row < RefineItemPanel::kRowCount; ++row)
        EXPECT_EQ(item->GetRow(row)->get_activeSelf(), row < static_cast<int32_t>(names.size())) << row;

    // At the cap: the level text in entry 15, the mark hidden.
    Upgrade()->SetSelectedSlot(4);
    window->SelectChanged();
    const System::String* atCap =
        ColorTable::Colorize(System::String::NewUtf8("15/15"), ColorTable::Entry(RefineItemPanel::kAtCapColour));
    EXPECT_EQ(Shown(item->GetStepText()), atCap->ToUtf8());
    EXPECT_FALSE(item->GetRefinableMark()->get_activeSelf());

    // A second mode-1 show keeps its handler.
    Upgrade()->OpenCategory(0);
    EXPECT_EQ(window->GetHandler(), handler);
}

// The checks before a request, in order: the cap, the base cost, the option cost (with the
// option on), the material (without it the priced upgrade is offered); a single upgrade then
// sends 3/15 and holds the repeat and single buttons.
TEST_F(ItemRefineWindowTest, ASingleUpgradeChecksCapCostsAndMaterialInOrder)
{
    Connect();
    OpenOnSlot3();
    NetTest::NextSentFrame(server, false);
    struct Case
    {
        uint16_t slot;
        uint32_t base;
        uint32_t option;
        bool useOption;
        int32_t material;
        const char* tip;    // null: the tip stays
        const char* dialog; // null: the dialog stays
        const char* frame;
    };
    const Case cases[] = {
        {4, 600, 1000, false, 0, "t21163", nullptr, "none"},
        {3, 499, 1000, false, 0, nullptr, "t36142", "none"},
        {3, 600, 899, true, 0, nullptr, "t21152", "none"},
        {3, 600, 1000, false, 1, nullptr, "pay 0", "none"},
        {3, 600, 1000, true, 0, nullptr, nullptr, "3/15: 1 0 3 0 0 1 1"},
        {3, 600, 899, false, 0, nullptr, nullptr, "3/15: 1 0 3 0 0 0 1"},
    };
    for (const Case& c : cases)
    {
        window->ResetIdle();
        Upgrade()->SetSelectedSlot(c.slot);
        Upgrade()->SetMaterial(static_cast<UpgradeMaterial>(c.material));
        Upgrade()->SetSendFlag(c.useOption);
        PlayerDataMgr::get_Instance()->SetProgressValue(c.base);
        PlayerDataMgr::get_Instance()->SetSecondProgressValue(c.option);
        const std::string tipBefore = Tip();
        System::String* dialogBefore = dialog->GetText();
        const std::string label = c.frame + std::string(" ") + std::to_string(c.slot) + " " + std::to_string(c.base);
        window->RefineOnce();
        EXPECT_EQ(Tip(), c.tip != nullptr ? c.tip : tipBefore) << label;
        if (c.dialog != nullptr)
            EXPECT_EQ(dialog->GetText()->ToUtf8(), c.dialog) << label;
        else
            EXPECT_EQ(dialog->GetText(), dialogBefore) << label;
        EXPECT_EQ(NetTest::NextSentFrame(server, false), c.frame) << label;
        const bool sent = std::string(c.frame) != "none";
        EXPECT_EQ(window->IsButtonInteractable(ItemRefineWindow::kRepeatButton), !sent) << label;
        EXPECT_EQ(window->IsButtonInteractable(ItemRefineWindow::kOnceButton), !sent) << label;
    }
    // The offered priced upgrade goes out as action 20 on its dialog's confirmation.
    PaidActionMgr::get_Instance()->SetEntry(20, 1, 0, 0, 0);
    Upgrade()->SetMaterial(UpgradeMaterial::First);
    Upgrade()->SetSendFlag(false);
    window->ResetIdle();
    window->RefineOnce();
    dialog->PressMessageButton(2);
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/31: 20 0 0 1 0 3 0 0");
}

// A repeat run: confirmed (without the option) it holds every button but the repeat; the option
// cannot be toggled during it; the server's refusal (3/15 result 11, through the client's
// dispatch) ends it and gives every button back.
TEST_F(ItemRefineWindowTest, ARepeatRunHoldsTheButtonsUntilTheServerRefuses)
{
    Connect();
    OpenOnSlot3();
    NetTest::NextSentFrame(server, false);
    Upgrade()->SetMaterial(UpgradeMaterial::Second);
    window->RefineRepeat();
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "none") << "the run waits for its confirmation";
    EXPECT_EQ(dialog->GetText()->ToUtf8(), "t20854");
    dialog->PressMessageButton(2);
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/15: 1 0 3 0 0 0 1");
    EXPECT_TRUE(Upgrade()->GetRepeating());
    EXPECT_EQ(window->GetLabelText(), ItemRefineWindow::kRunningLabelText);
    for (int32_t button = 1; button <= ItemRefineWindow::kButtonCount; ++button)
        EXPECT_EQ(window->IsButtonInteractable(button), button == ItemRefineWindow::kRepeatButton) << button;
    window->ToggleOption();
    EXPECT_FALSE(Upgrade()->GetSendFlag()) << "no toggle during a run";

    ASSERT_TRUE(server.SendFrame(3, 15, {11}));
    ASSERT_TRUE(NetTest::PumpUntil([] { return !Upgrade()->GetRepeating(); }));
    EXPECT_EQ(window->GetLabelText(), ItemRefineWindow::kIdleLabelText);
    for (int32_t button = 1; button <= ItemRefineWindow::kButtonCount; ++button)
        EXPECT_TRUE(window->IsButtonInteractable(button)) << button;
    EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetShortageKind(), 3);

    // With the option on the run starts at once; pressed again it stops.
    window->ToggleOption();
    EXPECT_TRUE(Upgrade()->GetSendFlag());
    EXPECT_TRUE(window->GetCostPanel()->GetOptionMark()->get_gameObject()->get_activeSelf());
    window->RefineRepeat();
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/15: 1 0 3 0 0 1 1");
    window->RefineRepeat();
    EXPECT_FALSE(Upgrade()->GetRepeating());
    EXPECT_TRUE(window->IsButtonInteractable(ItemRefineWindow::kOnceButton));

    // Choosing another entry in the list also stops a run.
    window->RefineRepeat();
    ASSERT_TRUE(Upgrade()->GetRepeating());
    TableEntryRecord* other = nullptr;
    ASSERT_TRUE(Upgrade()->TryGetAt(2, other));
    window->SelectEntry(2);
    EXPECT_FALSE(Upgrade()->GetRepeating());
    EXPECT_EQ(Upgrade()->GetSelectedSlot(), other->get_SlotId());
    EXPECT_EQ(window->GetLabelText(), ItemRefineWindow::kIdleLabelText);
}

// A result of only successes grows the value column to 2 and brings it back to exactly 1, ending
// with Animating clear; closing to the main screen during it also leaves the scale at 1.
TEST_F(ItemRefineWindowTest, TheHighlightEndsAtScaleOneAlsoWhenClosedDuringIt)
{
    OpenOnSlot3();
    NuvraEngine::UI::Text* value = window->GetItemPanel()->GetCell(1, 0);
    ASSERT_TRUE(value->get_gameObject()->get_activeSelf()) << "item 1 has attributes";
    const auto scale = [value] { return value->get_transform()->get_localScale().x; };
    const auto run = [](float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.05f)
            DG::Tweening::DOTween::ManualUpdate(0.05f);
    };
    window->ShowResult(2);
    EXPECT_FALSE(Upgrade()->GetEffectShown()) << "not all successes: no highlight";
    EXPECT_EQ(Upgrade()->GetRunningTween(), nullptr);

    window->ShowResult(1);
    EXPECT_TRUE(Upgrade()->GetEffectShown());
    ASSERT_NE(Upgrade()->GetRunningTween(), nullptr);
    run(0.3f);
    EXPECT_FLOAT_EQ(scale(), 2.0f);
    run(1.0f);
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_FALSE(Upgrade()->GetEffectShown());
    EXPECT_EQ(Upgrade()->GetRunningTween(), nullptr);

    // The next result during a highlight: the first one ends where it is and cannot end the
    // second one's.
    window->ShowResult(1);
    for (int32_t frame = 0; frame < 3; ++frame)
        DG::Tweening::DOTween::ManualUpdate(0.05f);
    window->ShowResult(1);
    for (int32_t frame = 0; frame < 14; ++frame)
        DG::Tweening::DOTween::ManualUpdate(0.05f);
    EXPECT_TRUE(Upgrade()->GetEffectShown()) << "the second highlight still runs";
    run(1.0f);
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_FALSE(Upgrade()->GetEffectShown());

    window->ShowResult(1);
    DG::Tweening::DOTween::ManualUpdate(0.05f);
    EXPECT_GT(scale(), 1.0f) << "halfway grown";
    window->CloseToMain();
    run(1.0f);
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_FALSE(Upgrade()->GetEffectShown());
    EXPECT_EQ(Upgrade()->GetRunningTween(), nullptr);
}
