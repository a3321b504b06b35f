// Window 13's slot upgrade panel: a slot's requirement, level and stars; the upgrade road with
// its price (action 143 + level) and the server's quote (4/68) in either order, one dialog, the
// resource checks and the perform; level 3; the action-13 road; binding and the pick hand-off.
// The panel's widgets are made here as window 13's prefab would hold them. Texts echo "t" and
// their id; the game server is a loopback server.
#include "tests/game/features/lineup/SlotUpgradePanelFixture.h"

#include <gtest/gtest.h>

using SlotUpgradePanelTest = SlotUpgradePanelFixture;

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
