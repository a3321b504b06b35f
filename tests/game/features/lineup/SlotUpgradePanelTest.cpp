// Window 13's slot upgrade panel: a slot's requirement, level and stars; the upgrade road with
// its price (action 143 + level) and the server's quote (4/68) in either order, one dialog, the
// resource checks and the perform; level 3; the action-13 road; binding and the pick hand-off.
// The panel's widgets are made here as window 13's prefab would hold them. Texts echo "t" and
// their id; the game server is a loopback server.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/TipWindow.h"
#include "game/features/lineup/SlotUpgradePanel.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

namespace
{
// Upgrade slots: 0 record 1 at level 3 holding row 1, 1 record 2 at level 0 holding row 2, 2
// record 3 at level 2. Record 1 asks for entry class 301 (kind 2), record 2 for kind-1 value 3,
// record 3 for nothing. Row 1 holds entry 301 (class 301), row 2 entry 302 (class 7).
class SlotUpgradePanelTest : public ApiTest
{
protected:
    SlotUpgradePanelTest() : texts("t")
    {
        Reset();
        TextUtil::SetTextSource(&texts);
        UpgradeSlotRecord records[3] = {};
        const uint32_t requirements[3] = {301u << 16 | 2u, 3u << 16 | 1u, 5u};
        for (uint8_t i = 0; i < 3; ++i)
        {
            records[i].id = static_cast<uint8_t>(i + 1);
            records[i].nameTextId = 800u + i;
            records[i].requirement = requirements[i];
        }
        LineupTables::get_Instance()->StoreSlotRecords(records, 3);
        EntryRecord entries[2] = {};
        entries[0].id = 301;
        entries[0].classId = 301;
        entries[0].nameTextId = 900;
        entries[1].id = 302;
        entries[1].classId = 7;
        LineupTables::get_Instance()->StoreEntries(entries, 2);
        LineupMgr* lineups = LineupMgr::get_Instance();
        lineups->SetUpgradeSlot(0, {1, 3, 1});
        lineups->SetUpgradeSlot(1, {2, 0, 2});
        lineups->SetUpgradeSlot(2, {3, 2, 0});
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        for (const auto& [slot, id] : {std::pair{1, 301}, std::pair{2, 302}})
        {
            PlayerRow row{};
            row.dataId = static_cast<uint16_t>(id);
            player->StoreUnit(slot, row);
        }

        UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
        tip = NewObject("Tip")->AddComponent<TipWindow>();
        ui->RegisterWindow(TipWindow::kWindowId, tip);
        dialog = NewObject("Dialog")->AddComponent<DialogWindow>();
        ui->RegisterWindow(DialogWindow::kWindowId, dialog);
        window = NewObject("Window13")->AddComponent<FormationWindow>();
        ui->RegisterWindow(SlotUpgradePanel::kWindowId, window);
        panel = Runtime::New<SlotUpgradePanel>();
        handle = Runtime::GCHandle::New(panel);
        GiveWidgets();
        RequestWaitMgr::get_Instance()->ClearAll();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~SlotUpgradePanelTest() override
    {
        NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        Runtime::GCHandle::Free(handle);
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        for (void (*destroy)() : {&DataMgr::DestroyInstance, &PlayerDataMgr::DestroyInstance, &LineupMgr::DestroyInstance,
                                  &LineupTables::DestroyInstance, &PaidActionMgr::DestroyInstance,
                                  &PromptMgr::DestroyInstance, &EntryListMgr::DestroyInstance})
            destroy();
    }
    static std::string Text(System::String* text) { return text == nullptr ? "<null>" : text->ToUtf8(); }
    static std::string Text(NuvraEngine::UI::Text* widget) { return Text(widget->get_text()); }
    // The panel's widgets under one object; the slot name drawn red, the highlights disabled.
    void GiveWidgets()
    {
        NuvraEngine::GameObject* root = NewObject("UpgradePanel");
        auto text = [&](const char* name) { return NewObject(name, root)->AddComponent<NuvraEngine::UI::Text>(); };
        auto button = [&](const char* name) { return NewObject(name, root)->AddComponent<NuvraEngine::UI::Button>(); };
        panel->slotViews = System::ArrayOf<SlotUpgradeView*>::New(SlotUpgradePanel::kSlotCount);
        for (int32_t i = 0; i < SlotUpgradePanel::kSlotCount; ++i)
        {
            auto* view = Runtime::New<SlotUpgradeView>();
            view->highlight = NewObject("Highlight", root)->AddComponent<NuvraEngine::UI::Image>();
            view->highlight->set_enabled(false);
            panel->slotViews->At(i) = view;
        }
        panel->pickButton = button("PickButton");
        panel->upgradeButton = button("UpgradeButton");
        panel->thirdButton = button("ThirdButton");
        panel->slotNameText = text("SlotName");
        panel->slotNameText->set_color(NuvraEngine::Color{1, 0, 0, 1});
        panel->firstInfoText = text("InfoA");
        panel->secondInfoText = text("InfoB");
        panel->requirementArea = NewObject("Requirement", root);
        panel->requirementText = text("RequirementText");
        panel->levelText = text("LevelText");
        panel->stars = System::ArrayOf<NuvraEngine::GameObject*>::New(SlotUpgradePanel::kStarCount);
        for (int32_t i = 0; i < SlotUpgradePanel::kStarCount; ++i)
            panel->stars->At(i) = NewObject("Star", root);
    }
    int32_t ShownStars() const
    {
        int32_t shown = 0;
        for (int32_t i = 0; i < panel->stars->GetLength(); ++i)
            shown += panel->stars->At(i)->get_activeSelf() ? 1 : 0;
        return shown;
    }
    // The slots whose highlight is enabled, as their indices.
    std::string Highlighted() const
    {
        std::string lit;
        for (int32_t i = 0; i < panel->slotViews->GetLength(); ++i)
            if (panel->slotViews->At(i)->highlight->get_enabled())
                lit += std::to_string(i);
        return lit;
    }
    static uint8_t Red(NuvraEngine::UI::Text* widget) { return ColorTable::ChannelByte(widget->get_color().r); }
    static uint8_t Green(NuvraEngine::UI::Text* widget) { return ColorTable::ChannelByte(widget->get_color().g); }
    static void Click(NuvraEngine::UI::Button* button) { button->get_onClick()->Invoke(); }
    std::string Tip() const { return Text(tip->GetTipText()); }
    std::string Sent(int32_t ms = 1000) { return NetTest::NextSentFrame(server); }
    std::string NothingSent()
    {
        auto frame = server.ReadFrame(60);
        return frame ? std::to_string(frame->group) + "/" + std::to_string(frame->subtype) : "none";
    }
    // A 3/30 answer with entries of (id, kind, amount).
    static std::vector<uint8_t> Entries(const std::vector<std::tuple<uint8_t, uint8_t, uint32_t>>& entries)
    {
        std::vector<uint8_t> body{static_cast<uint8_t>(entries.size())};
        for (const auto& [id, kind, amount] : entries)
        {
            body.insert(body.end(), {id, 0, 0, kind});
            for (int32_t i = 0; i < 4; ++i)
                body.push_back(static_cast<uint8_t>(amount >> (8 * i)));
            body.insert(body.end(), 7 + 8 + 4, 0);
        }
        return body;
    }
    void Receive(uint8_t group, uint8_t subtype, const std::vector<uint8_t>& body, const std::function<bool()>& done)
    {
        ASSERT_TRUE(server.SendFrame(group, subtype, body));
        ASSERT_TRUE(NetTest::PumpUntil(done, 2000));
    }

    EchoTextSource texts;
    TipWindow* tip = nullptr;
    DialogWindow* dialog = nullptr;
    FormationWindow* window = nullptr;
    SlotUpgradePanel* panel = nullptr;
    uint32_t handle = 0;
    LoopbackGameServer server;
};
} // namespace

TEST_F(SlotUpgradePanelTest, ASlotShowsItsRequirementLevelAndStars)
{
    panel->ShowSlot(0);
    EXPECT_EQ(Text(panel->slotNameText), "t800");
    EXPECT_EQ(Text(panel->requirementText), "t69895t900");
    // Row 1's entry is of the required class: the fixed light grey.
    EXPECT_EQ(Red(panel->requirementText), 240);
    EXPECT_EQ(Green(panel->requirementText), 240);
    EXPECT_EQ(Text(panel->levelText),
              Text(System::String::Concat(TextUtil::GetText(68701), TextUtil::Colorize(TextUtil::GetText(68705), 1, 1, 0, 1))));
    EXPECT_EQ(ShownStars(), 4);
    EXPECT_EQ(Highlighted(), "0");
    EXPECT_EQ(panel->GetHighlightedSlot(), 0);

    // A requirement that the slot's row does not meet takes the slot name's colour (red here).
    struct Case
    {
        int32_t slot;
        const char* requirement;
        const char* levelName;
        int32_t stars;
    };
    for (const Case& c : {Case{1, "t69895t69964", "t68702", 1}, Case{2, "", "t68704", 3}})
    {
        panel->ShowSlot(c.slot);
        EXPECT_EQ(Text(panel->requirementText), c.requirement) << c.slot;
        EXPECT_EQ(Red(panel->requirementText), 255) << c.slot;
        EXPECT_EQ(Green(panel->requirementText), 0) << c.slot;
        EXPECT_NE(Text(panel->levelText).find(c.levelName), std::string::npos) << c.slot;
        EXPECT_EQ(ShownStars(), c.stars) << c.slot;
        EXPECT_EQ(panel->GetSelectedSlot(), c.slot);
        EXPECT_EQ(Highlighted(), std::to_string(c.slot)) << "the last slot's highlight goes off";
    }

    // A hidden requirement area leaves the requirement, level and stars as they were.
    panel->requirementArea->SetActive(false);
    panel->ShowSlot(1);
    EXPECT_EQ(Text(panel->slotNameText), "t801");
    EXPECT_EQ(Text(panel->requirementText), "");
    EXPECT_EQ(ShownStars(), 3);

    // Locked: text 21754 and the second info text hidden, until the panel is no longer locked.
    panel->SetLocked(true);
    panel->ShowSlot(1);
    EXPECT_EQ(Text(panel->firstInfoText), "t21754");
    EXPECT_FALSE(panel->secondInfoText->get_gameObject()->get_activeSelf());
    panel->SetLocked(false);
    panel->ShowSlot(1);
    EXPECT_TRUE(panel->secondInfoText->get_gameObject()->get_activeSelf());
}

TEST_F(SlotUpgradePanelTest, TheUpgradeDialogWaitsForBothThePriceAndTheQuote)
{
    panel->BindButtons();
    EXPECT_EQ(Sent().substr(0, 5), "3/30:") << "the two prices of the panel";
    Receive(3, 30, Entries({{13, 1, 5}, {121, 1, 9}}), [this] { return panel->GetRefreshCount() == 1; });
    EXPECT_EQ(panel->GetPrice(0), 5u);
    EXPECT_EQ(panel->GetPrice(1), 9u);

    // Level 2 upgrades through action 145 (its price asked again, with the slot), and the quote.
    panel->ShowSlot(2);
    Click(panel->upgradeButton);
    EXPECT_EQ(Sent(), "3/30: 01 91 02 00");
    EXPECT_EQ(Sent(), "4/68: 02");
    // The quote first: no dialog until the price is in, then exactly one.
    Receive(4, 68, {50, 0, 0, 0}, [this] { return panel->IsQuoteReady(); });
    EXPECT_EQ(panel->GetUpgradeDialogs(), 0);
    Receive(3, 30, Entries({{145, 3, 70}}), [this] { return panel->IsPriceReady(); });
    EXPECT_EQ(panel->GetUpgradeDialogs(), 1);
    EXPECT_EQ(panel->GetQuote(), 50);
    EXPECT_EQ(panel->GetUpgradePrice(), 70u);

    // The confirm checks resource 16 against the quote, then resource 3 against the price.
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetResourceAmount(16, 49);
    player->SetResourceAmount(3, 100);
    dialog->PressMessageButton(2);
    EXPECT_EQ(Tip(), "t28048");
    player->SetResourceAmount(16, 50);
    player->SetResourceAmount(3, 69);
    panel->PerformUpgrade(50, 70);
    EXPECT_EQ(Tip(), "t28049");
    EXPECT_EQ(NothingSent(), "none");
    player->SetResourceAmount(3, 70);
    panel->PerformUpgrade(50, 70);
    EXPECT_EQ(Sent(), "3/31: 91 02 00");
    EXPECT_EQ(panel->GetUpgradingSlot(), 2);

    // The last level asks nothing.
    panel->ShowSlot(0);
    Click(panel->upgradeButton);
    EXPECT_EQ(Tip(), "t68710");
    EXPECT_EQ(NothingSent(), "none");
}

TEST_F(SlotUpgradePanelTest, ActionThirteenCarriesTheSlotOnlyWhenConfirmed)
{
    PaidActionMgr::get_Instance()->SetEntry(SlotUpgradePanel::kSlotAction, 1, 5, 0, 0);
    PaidActionMgr::get_Instance()->SetEntry(SlotUpgradePanel::kSecondAction, 1, 9, 0, 0);
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 12);
    panel->BindButtons();
    EXPECT_EQ(panel->GetPrice(0), 5u) << "known prices answer at once";
    panel->ConfirmSlotAction(4);
    EXPECT_EQ(Text(dialog->GetTitle()), "t69974");
    EXPECT_EQ(Text(dialog->GetText()), "t280315\nt2146012");
    panel->OnSlotActionAnswer(4, false);
    EXPECT_EQ(NothingSent(), "none");
    dialog->PressMessageButton(2);
    EXPECT_EQ(Sent(), "3/31: 0d 00 00 04");
    // The upgrade that follows carries no payload: not the slot byte action 13 left behind.
    PaidActionMgr::get_Instance()->SetEntry(145, 3, 0, 0, 0);
    panel->ShowSlot(2);
    panel->PerformUpgrade(0, 0);
    EXPECT_EQ(Sent(), "3/31: 91 02 00");
}

TEST_F(SlotUpgradePanelTest, BindingTwiceKeepsOneListenerAndThePickGoesToWindow16)
{
    PaidActionMgr::get_Instance()->SetEntry(SlotUpgradePanel::kSlotAction, 1, 5, 0, 0);
    PaidActionMgr::get_Instance()->SetEntry(SlotUpgradePanel::kSecondAction, 1, 9, 0, 0);
    panel->BindButtons();
    panel->BindButtons();
    EXPECT_EQ(panel->GetRefreshCount(), 2) << "known prices answer at once";
    EXPECT_EQ(SlotUpgradePanel::GetBound(), panel);
    EXPECT_TRUE(panel->thirdButton->get_gameObject()->get_activeSelf());
    // One click, one request of each: the second binding replaced the first.
    panel->ShowSlot(1);
    Click(panel->upgradeButton);
    EXPECT_EQ(Sent(), "3/30: 01 8f 01 00");
    EXPECT_EQ(Sent(), "4/68: 01");
    EXPECT_EQ(NothingSent(), "none");
    panel->SetLocked(true);
    panel->BindButtons();
    EXPECT_FALSE(panel->thirdButton->get_gameObject()->get_activeSelf()) << "a locked panel hides its third button";

    // The pick button opens window 16 for the selected slot.
    WindowBase* picker = NewObject("Window16")->AddComponent<WindowBase>();
    UIMgr::get_Instance()->RegisterWindow(SlotUpgradePanel::kPickWindowId, picker);
    EntryListMgr::get_Instance()->SetPickPending(1);
    panel->ShowSlot(2);
    Click(panel->pickButton);
    EXPECT_EQ(panel->GetSelectedSlot(), 2);
    EXPECT_FALSE(window->upgradeRefresh);
    EXPECT_EQ(EntryListMgr::get_Instance()->GetPickPending(), 0);
    ASSERT_NE(EntryListMgr::get_Instance()->GetPickCallback(), nullptr);
    EXPECT_TRUE(UIMgr::get_Instance()->IsWindowVisible(SlotUpgradePanel::kPickWindowId));
    // Window 16's pick places the picked row into the selected slot (4/65); a bound panel without
    // a price request since.
    panel->SelectSlotAndPick(1);
    EntryListMgr::get_Instance()->GetPickCallback()->Invoke(2);
    EXPECT_EQ(Sent(), "4/65: 01 02");
    PaidActionMgr::get_Instance()->Reset();
    panel->BindButtons();
    EXPECT_EQ(NothingSent(), "none") << "the refresh flag is clear";
}
