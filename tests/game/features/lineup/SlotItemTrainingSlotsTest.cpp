// Window 28's slots on a window with its named widgets: the end times of the player variables'
// 4/130 (asked and answered on a loopback game server, or known beforehand) against the server
// clock the test sets, the countdown as a repeating call by name, the slot views' texts and
// buttons, the training panel's texts and option labels, and the 4/52 replies that name an owner
// or item row the player does not have. Unit 3 has an entry record of kind 5 (name text 500),
// unit 4 one of kind 1; item rows 0 and 1 are slot items (quality 3, row 0 at level byte 1 with
// 250 experience), row 2 an item of another kind.
#include "tests/game/features/lineup/SlotItemTrainingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using namespace training_fixture;

class SlotItemTrainingSlotsTest : public SlotItemTrainingFixture
{
};

// Slot 0's end time against a server time of exactly noon: the state, whether it counts, the
// countdown and the main button's label after the answer, then after one tick.
TEST_F(SlotItemTrainingSlotsTest, EndTimesAgainstTheServerClockGiveTheStateAndAClampedCountdown)
{
    Connect();
    EndsIn(5, 0);
    EndsIn(6, 0);
    struct Case
    {
        double seconds;
        uint8_t owner;
        uint8_t state;
        const char* countdown;
        const char* label;
        const char* afterTick;
    };
    const Case cases[] = {
        {1.5, 3, 2, "left 00:00:00", "t20285", "left 00:00:00"},
        {1.5, 255, 0, "left 00:00:00", "t20283", "left 00:00:00"},
        {2.0, 3, 1, "<none>", "t20286", "left 00:00:01"},
        // Far past: finished, the zero clock; far future: the clock keeps to the day.
        {-1.0e9, 3, 2, "left 00:00:00", "t20285", "left 00:00:00"},
        {400.0 * 86400.0 + 3725.0, 3, 1, "<none>", "t20286", "left 01:02:04"},
        // Past the calendar: no end time.
        {1.0e15, 3, 2, "left 00:00:00", "t20285", "left 00:00:00"},
    };
    const System::DateTime noon = System::DateTime::FromOADate(kServerTime);
    SlotItemTrainingWindow* window = BuildWindow();
    for (const Case& c : cases)
    {
        window->OnClose();
        window->Show(Zero());
        ASSERT_EQ(NextRequest(), "4/52: 1 1");
        Status(c.owner, 0xFFFF);
        ASSERT_EQ(NextRequest(), "4/52: 2 1");
        Status(255, 0xFFFF);
        const TrainingSlotView& view = window->GetView(0);
        view.countdown->set_text(System::String::NewUtf8("<none>"));
        auto* timers = Runtime::New<DoubleVarEntries>();
        timers->Add(5, DoubleVarEntry{5, kServerTime + c.seconds / 86400.0});
        window->OnSlotTimerAt(0, timers, noon);
        EXPECT_EQ(view.state, c.state) << c.seconds;
        EXPECT_EQ(view.running, c.state == 1) << c.seconds;
        EXPECT_EQ(Shown(view.countdown), c.countdown) << c.seconds;
        EXPECT_EQ(Label(view), c.label) << c.seconds;
        window->TickCountdown();
        EXPECT_EQ(Shown(view.countdown), c.afterTick) << c.seconds;
    }
    EXPECT_EQ(SlotItemTrainingWindow::ClockText(-5)->ToUtf8(), "00:00:00");
    EXPECT_EQ(SlotItemTrainingWindow::ClockText(86400 + 61)->ToUtf8(), "00:01:01");
}

// Both slots training and ending in the same second: slot 0 asks its timer in that tick, slot
// 1 one tick later; a slot a whole day from its end asks its timer again, and the answer (the
// end still ahead) makes it count on. The countdown is a repeating call by name: first at once,
// then every second; stopped by the pickers and the close, started again by the resume.
TEST_F(SlotItemTrainingSlotsTest, SlotsEndingTogetherAreHandledATickApartAndAWholeDayAsksAgain)
{
    Connect();
    EndsIn(5, 3.5);
    EndsIn(6, 3.5);
    SlotItemTrainingWindow* window = BuildWindow();
    System::String* method = System::String::NewUtf8(SlotItemTrainingWindow::kCountdownMethod);
    window->Show(Zero());
    EXPECT_TRUE(window->IsInvoking(method));
    NextRequest();
    Status(3, 0, 0, 0, 1);
    NextRequest();
    Status(4, 1, 0, 0, 1);
    ASSERT_TRUE(window->GetView(0).running && window->GetView(1).running);
    EXPECT_EQ(Label(window->GetView(1)), "t20286");

    // The first call runs at once (the next frame), then one a second.
    Frame(0.02);
    EXPECT_EQ(window->GetView(0).secondsLeft, 2);
    for (int32_t i = 0; i < 3; ++i)
        Frame(0.25);
    EXPECT_EQ(window->GetView(0).secondsLeft, 2);
    Frame(0.25);
    EXPECT_EQ(window->GetView(0).secondsLeft, 1);
    EXPECT_EQ(window->GetView(1).secondsLeft, 1);
    // Both reach 00:00:00 now; the end times have passed by the server's answer.
    EndsIn(5, 0);
    EndsIn(6, 0);
    window->TickCountdown();
    EXPECT_EQ(window->GetView(0).state, 2) << "slot 0 in this tick";
    EXPECT_EQ(window->GetView(1).state, 1);
    EXPECT_EQ(window->GetView(1).secondsLeft, 1) << "slot 1 not stepped";
    window->TickCountdown();
    EXPECT_EQ(window->GetView(1).state, 2) << "slot 1 one tick later";
    EXPECT_EQ(Label(window->GetView(1)), "t20285");

    // A day and two seconds left: the clock steps onto 1 day 00:00:00 and asks again, and the
    // server still has a day and a second: training, counting on from 00:00:01.
    window->OnClose();
    EXPECT_FALSE(window->IsInvoking(method));
    EndsIn(5, 86402.5);
    EndsIn(6, 0);
    window->Show(Zero());
    NextRequest();
    Status(3, 0);
    NextRequest();
    Status(255, 0xFFFF);
    window->TickCountdown();
    EXPECT_TRUE(window->GetView(0).running);
    EndsIn(5, 86401.5);
    window->TickCountdown();
    EXPECT_EQ(window->GetView(0).state, 1);
    EXPECT_TRUE(window->GetView(0).running);
    EXPECT_EQ(window->GetView(0).secondsLeft, 86401);

    // Unknown keys go to the server as 4/130 {count, keys}; its answer ends the wait.
    PlayerVarMgr::DestroyInstance();
    window->OnClose();
    window->Show(Zero());
    NextRequest();
    Status(3, 0);
    EXPECT_EQ(NextRequest(), "4/130: 1 5");
    EXPECT_EQ(window->GetNextQuery(), 0) << "the chain waits for the timer";
    const double end = DateIn(10.5);
    FrameWriter reply;
    reply.PutByte(1).PutByte(5).PutDouble(end);
    Deliver(PlayerVarMgr::kDoubleUpdate, reply.Body());
    EXPECT_EQ(window->GetView(0).state, 1);
    EXPECT_EQ(window->GetView(0).secondsLeft, 10);
    EXPECT_EQ(NextRequest(), "4/52: 2 1");

    // The pickers stop the call, the resume starts it again.
    window->PickOwner(0);
    EXPECT_FALSE(window->IsInvoking(method));
    window->ResumeAfterPick();
    EXPECT_TRUE(window->IsInvoking(method));
}

// An idle empty slot and a filled one; the panel's texts and the option labels.
TEST_F(SlotItemTrainingSlotsTest, TheSlotViewsAndThePanelShowTheSlotsOwnerItemAndOptions)
{
    Connect();
    EndsIn(5, 0);
    EndsIn(6, 0);
    SlotItemTrainingWindow* window = BuildWindow();
    window->Show(Zero());
    EXPECT_TRUE(window->GetLevelLock()->get_activeSelf()) << "the player's level 0";
    NextRequest();
    Status(255, 0, 1, 40000, 0);
    NextRequest();
    Status(255, 0xFFFF);
    // The owner picker puts unit 4 into the idle slot.
    LineupMgr::get_Instance()->SetItemSlotState(0, 4);
    window->RefreshSlot(0);

    const TrainingSlotView& filled = window->GetView(0);
    EXPECT_EQ(Shown(filled.ownerName), "t501");
    EXPECT_EQ(Shown(filled.rate), "200%") << "1 + 1 + 1.06, truncated to 3";
    EXPECT_EQ(Shown(filled.bonusAText), "t69913") << "with text 69915";
    EXPECT_EQ(Shown(filled.experience), "250/1000") << "quality 3, level 2";
    EXPECT_FLOAT_EQ(filled.experienceBar->get_fillAmount(), 0.25f);
    EXPECT_EQ(Shown(filled.itemLevel), "2");
    EXPECT_FLOAT_EQ(filled.itemIcon->get_rectTransform()->get_sizeDelta().x, 65.0f);
    EXPECT_TRUE(filled.itemDetails->get_activeSelf());
    EXPECT_FALSE(filled.hint->get_activeSelf());
    EXPECT_TRUE(filled.mainButton->get_interactable());
    EXPECT_EQ(Label(filled), "t20283");

    const TrainingSlotView& empty = window->GetView(1);
    EXPECT_EQ(Shown(empty.ownerName), "t20272");
    EXPECT_EQ(Shown(empty.itemName), "t20271");
    EXPECT_EQ(Shown(empty.experience), SlotItemTrainingWindow::kNoItemExperience);
    EXPECT_EQ(Shown(empty.rate), SlotItemTrainingWindow::kRatePlaceholder);
    EXPECT_EQ(Shown(empty.bonusAText), "");
    EXPECT_TRUE(empty.placeholder->get_activeSelf());
    EXPECT_FALSE(empty.itemDetails->get_activeSelf());
    EXPECT_FALSE(empty.hint->get_activeSelf()) << "slot 1 below level 5";
    EXPECT_FALSE(empty.mainButton->get_interactable());
    EXPECT_FLOAT_EQ(empty.itemIcon->get_rectTransform()->get_sizeDelta().x, 40.0f);
    EXPECT_FLOAT_EQ(empty.itemIcon->get_rectTransform()->get_sizeDelta().y, 42.0f);

    // The idle slot's main button opens the panel, which asks the option prices (3/30).
    filled.mainButton->get_onClick()->Invoke();
    EXPECT_TRUE(window->GetPanel()->get_activeSelf());
    EXPECT_EQ(NextRequest(), "3/30: 3 98 0 0 99 0 0 100 0 0");
    EXPECT_EQ(Shown(window->GetPanelText(0)), "t501");
    EXPECT_EQ(Shown(window->GetPanelText(1)), "Lv.2");
    EXPECT_EQ(Shown(window->GetPanelText(3)), "250/1000");
    EXPECT_EQ(Shown(window->GetPanelText(4)), "t68733200%");
    EXPECT_EQ(Shown(window->GetPanelText(5)), "Lv.30");
    texts.Set(SlotItemTrainingWindow::kOptionCostTexts[2], "cost %112&0%");
    PaidActionMgr* paid = PaidActionMgr::get_Instance();
    paid->SetEntry(98, 3, 100, 0, 0);
    paid->SetEntry(99, 3, 400, 0, 0);
    paid->SetEntry(100, 3, 900, 0, 0);
    auto* ids = System::ArrayOf<int32_t>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        ids->At(i) = 98 + i;
    window->OnOptionCosts(true, ids);
    EXPECT_EQ(Shown(window->GetOptionLabel(3)), "t980060\nt980061\ncost 900\n");

    // The panel's buttons by their names: an option chooses (a cost equal to the amount is
    // taken), the close object hides the panel.
    PlayerDataMgr::get_Instance()->SetResourceAmount(3, 900);
    window->OnClick(NewObject("Unknown"));
    EXPECT_TRUE(window->IsPanelShown());
    GameObject* third = window->GetPanel()->get_transform()->Find(System::String::NewUtf8(SlotItemTrainingWindow::kOptionNames[2]))->get_gameObject();
    third->GetComponent<NuvraEngine::UI::Button>()->get_onClick()->Invoke();
    EXPECT_EQ(NextRequest(), "3/31: 100 0 0 4 1 0 0") << "owner 4, slot number 1, item row 0";
    window->OpenTrainingPanel(0);
    NextRequest(50);
    GameObject* close = window->GetPanel()->get_transform()->Find(System::String::NewUtf8(SlotItemTrainingWindow::kPanelCloseName))->get_gameObject();
    close->GetComponent<NuvraEngine::UI::Button>()->get_onClick()->Invoke();
    EXPECT_FALSE(window->GetPanel()->get_activeSelf());

    // The item picker: window 29 with {0, 1}; the slot's hint hidden.
    GameObject* pickerHolder = NewObject("Picker");
    pickerHolder->SetActive(false);
    auto* picker = pickerHolder->AddComponent<TipWindow>();
    ASSERT_TRUE(ui->RegisterWindow(SlotItemTrainingWindow::kPickWindow, picker));
    empty.hint->SetActive(true);
    empty.itemButton->get_onClick()->Invoke();
    EXPECT_TRUE(picker->IsShown());
    EXPECT_FALSE(empty.hint->get_activeSelf());
    EXPECT_FALSE(window->IsInvoking(System::String::NewUtf8(SlotItemTrainingWindow::kCountdownMethod)));

    // Slot 1 takes row 0: slot 0 loses it and shows no item at once.
    LineupMgr::get_Instance()->SetSelectedSlot(1);
    LineupMgr::get_Instance()->AssignCandidateToSelectedSlot(0);
    EXPECT_EQ(Shown(filled.itemName), "t20271");
    EXPECT_FALSE(filled.mainButton->get_interactable());
    EXPECT_EQ(LineupMgr::get_Instance()->GetItemSlot(1).rosterIndex, 0);
}

// Two speed-up prices asked before either answer: each answer shows its own slot's price (the
// replies complete the requests in order).
TEST_F(SlotItemTrainingSlotsTest, TwoSpeedUpPricesInFlightEachKeepTheirSlot)
{
    Connect();
    SlotItemTrainingWindow* window = BuildWindow();
    window->RequestSpeedUp(0);
    window->RequestSpeedUp(1);
    EXPECT_EQ(NextRequest(), "3/30: 1 97 0 0");
    EXPECT_EQ(NextRequest(), "3/30: 1 101 0 0");
    const auto answer = [](uint8_t id, uint8_t amount) {
        std::vector<uint8_t> body(1 + 27, 0);
        body[0] = 1;
        body[1] = id;
        body[4] = 1;
        body[5] = amount;
        Packet packet = HandlerPacket(3, 30, body);
        PaidActionMgr::get_Instance()->OnEntries(packet.body);
    };
    answer(97, 30);
    EXPECT_EQ(window->GetSpeedUpCost(), 30) << "slot 0's action 97";
    answer(101, 50);
    EXPECT_EQ(window->GetSpeedUpCost(), 50);
}

// A status naming an owner past the player's entries or an item row that is not one of the
// player's slot items: that part is left out, one warning a reply, and the chain goes on.
TEST_F(SlotItemTrainingSlotsTest, AStatusNamingRowsThePlayerLacksLeavesThemOutWithOneWarning)
{
    Connect();
    EndsIn(5, 0);
    EndsIn(6, 0);
    SlotItemTrainingWindow* window = BuildWindow();
    window->Show(Zero());
    NextRequest();
    {
        LogCapture log;
        Status(200, 2, 0, 0, 1);
        int32_t warnings = 0;
        for (const CapturedMessage& message : log.Messages())
            warnings += message.text.find("Slot item training") != std::string::npos ? 1 : 0;
        EXPECT_EQ(warnings, 1);
    }
    const ItemSlotRecord slot = LineupMgr::get_Instance()->GetItemSlot(0);
    EXPECT_EQ(slot.state, LineupMgr::kEmptySlot);
    EXPECT_EQ(slot.item.id, LineupMgr::kNoItemId) << "row 2 is no slot item";
    EXPECT_FALSE(window->GetView(0).ownerPresent);
    EXPECT_EQ(window->GetView(0).state, 0);
    EXPECT_EQ(NextRequest(), "4/52: 2 1");
    Status(3, 9);
    EXPECT_EQ(LineupMgr::get_Instance()->GetItemSlot(1).state, 3) << "a known owner is kept";
    EXPECT_EQ(LineupMgr::get_Instance()->GetItemSlot(1).item.id, LineupMgr::kNoItemId) << "row 9 is past the rows";
}
// The owners' models and the hints' effects through the world's hooks: the slots' loading plays
// effect 55 under both hints, a status removes the slot's model and a named owner loads its model
// under the anchor, the load's end plays the idle state, the animation tick plays a training
// state on a training slot with an owner only, the countdown's end and a collect remove the
// slot's model, the close releases every model and stops both effects, a later show plays
// effect 10.
TEST_F(SlotItemTrainingSlotsTest, TheOwnersModelsAndTheHintsEffectsGoThroughTheStageHooks)
{
    SlotItemTrainingWindow::SetStageHooks(RecordingStage());
    SlotItemTrainingWindow* window = LoadedWindow(2.5);
    window->OnModelLoaded(0, nullptr);
    EXPECT_EQ(StageCalls(), (std::vector<std::string>{"effect 0 55 looping at hint", "effect 0 55 looping at hint", "remove 0",
                                                      "load 0 13 at anchor", "remove 1", "play 0 0"}));
    StageCalls().clear();
    ASSERT_EQ(window->GetView(0).state, 1);
    window->TickAnimation();
    ASSERT_EQ(StageCalls().size(), 1u) << "slot 1 has no owner";
    const std::string played = StageCalls()[0];
    EXPECT_TRUE(played == "play 0 9" || played == "play 0 10" || played == "play 0 11") << played;
    StageCalls().clear();
    window->TickCountdown();
    window->TickCountdown();
    EXPECT_EQ(StageCalls(), (std::vector<std::string>{"remove 0", "load 0 13 at anchor"})) << "its end time asked again";
    StageCalls().clear();
    window->Collect(0);
    window->OnClose();
    EXPECT_EQ(StageCalls(), (std::vector<std::string>{"remove 0", "clear", "stop", "stop"}));
    StageCalls().clear();
    window->OnVisible(true);
    EXPECT_EQ(StageCalls()[0], "effect 0 10 looping at hint");
}
} // namespace

// Against the loopback world, which holds both slots empty: the status chain asks each slot in
// mode 1 (4/52 {slot, 1}), the world answers in that mode, and both slots end idle with their
// train label, no owner and no item.
TEST_F(SlotItemTrainingSlotsTest, TheLoopbackWorldsEmptySlotsEndTheQueryChainIdle)
{
    Connect();
    LoopbackGameWorld world(server, GameWorldConfig{});
    SlotItemTrainingWindow* window = BuildWindow();
    window->Show(Zero());
    ASSERT_TRUE(NetTest::PumpUntil(
        [window] { return window->GetQueryAll() == 0 && window->GetNextQuery() == SlotItemTrainingWindow::kSlotCount; }, 2000));
    for (int32_t slot = 0; slot < SlotItemTrainingWindow::kSlotCount; ++slot)
    {
        SCOPED_TRACE(slot);
        const TrainingSlotView& view = window->GetView(slot);
        EXPECT_EQ(view.state, SlotItemTrainingWindow::kIdleState);
        EXPECT_EQ(Label(view), "t20283");
        EXPECT_EQ(Shown(view.ownerName), "t20272");
        EXPECT_EQ(Shown(view.itemName), "t20271");
    }
    const std::vector<std::string> log = world.GetLog();
    for (const char* line : {"4/52 slot 1 (mode 1): empty", "4/52 slot 2 (mode 1): empty"})
        EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
}
