// The entry training windows' group-4 replies through the network client's handler table: 4/21
// to window 27 (the tip of its code, the multiplier without booster A, the full refresh or, after
// a failed transfer that used up a booster B, the boosters alone) and 4/31 to window 25 (the
// offered options, a selection whose option went away cleared); short bodies and unregistered
// windows change nothing.
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entrytraining/views/UnitRefineWindow.h"
#include "game/features/entrytraining/views/EntryTrainingHandlers.h"
#include "game/features/entrytraining/views/SlotTransferWindow.h"
#include "game/features/paid/PaidActionMgr.h"
#include "engine/ui/Text.h"
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace
{
std::vector<std::string>& TrainingTips()
{
    static std::vector<std::string> tips;
    return tips;
}

class EntryTrainingHandlersTest : public ApiTest
{
protected:
    EntryTrainingHandlersTest()
    {
        RegisterEntryTrainingClasses();
        RegisterEntryTrainingWindowClasses();
        EntryTrainingHandlers::Register();
        Reset();
        ItemFixtures::Store({ItemFixtures::Row(SlotTransferWindow::kBoosterA, 1),
                             ItemFixtures::Row(SlotTransferWindow::kBoosterB, 1),
                             ItemFixtures::Row(AttributeDrawWindow::kTicketItem, 1)});
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler([](int32_t style, System::String* text) {
            TrainingTips().push_back(std::to_string(style) + " " + System::String::ToUtf8(text));
        });
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
    }
    ~EntryTrainingHandlersTest() override
    {
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        UIMgr::ResetStatics();
        Reset();
    }
    static void Reset()
    {
        TrainingTips().clear();
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
    }
    // The bag holds count a of booster A and count b of booster B (0: none).
    static void Own(uint8_t a, uint8_t b)
    {
        BagMgr::DestroyInstance();
        if (a != 0)
            BagMgr::get_Instance()->CreateAndPut(ItemFixtures::Slot(SlotTransferWindow::kBoosterA, a), 1);
        if (b != 0)
            BagMgr::get_Instance()->CreateAndPut(ItemFixtures::Slot(SlotTransferWindow::kBoosterB, b), 2);
    }
    static void Deliver(uint8_t subtype, const std::vector<uint8_t>& body)
    {
        void (*handler)(Packet&) = NetClient::GetHandler(EntryTrainingHandlers::kGroup, subtype);
        ASSERT_NE(handler, nullptr);
        Packet packet = HandlerPacket(EntryTrainingHandlers::kGroup, subtype, body);
        handler(packet);
    }

    EchoTextSource texts{"#"};
    UIMgr* ui = nullptr;
};
} // namespace

TEST_F(EntryTrainingHandlersTest, TheSlotTransferResultShowsItsTipAndRefreshesTheWindow)
{
    // Before the reply: entry 5, candidate 9, slot 3, both boosters on, one booster B owned.
    struct Case
    {
        std::vector<uint8_t> body;
        uint8_t ownedA, ownedB; // what the bag holds when the reply arrives
        const char* tip;        // "" for none
        uint8_t candidate;      // 9: kept, 0: the full refresh
        float multiplier;
        bool boosterA, boosterB;
        int32_t remembered;
    } cases[] = {
        {{1}, 2, 1, "7 #20867", 0, 1.5f, true, true, 1},
        {{12}, 2, 1, "7 #68723", 0, 1.5f, true, true, 1},
        {{4}, 2, 0, "7 #68716", 9, 1.5f, true, false, 0},  // booster B used up: boosters only
        {{1}, 2, 0, "7 #20867", 0, 1.5f, true, false, 0},  // code 1 always refreshes in full
        {{0}, 0, 1, "", 0, 1.0f, false, true, 1},          // no booster A left: multiplier 1.0
        {{13}, 1, 1, "", 0, 1.5f, true, true, 1},
        {{}, 0, 0, "", 9, 1.5f, true, true, 1},            // empty body refused
    };
    auto* window = NewObject("UI027")->AddComponent<SlotTransferWindow>();
    Deliver(EntryTrainingHandlers::kTransferResult, {1}); // no window 27 yet: nothing
    EXPECT_EQ(TrainingTips().size(), 0u);
    ASSERT_TRUE(ui->RegisterWindow(SlotTransferWindow::kWindowId, window));
    for (const Case& c : cases)
    {
        Own(2, 1);
        window->Select(5, 9, 3);
        window->SetBoosters(true, true);
        window->RememberBoosterCount();
        Own(c.ownedA, c.ownedB);
        TrainingTips().clear();
        Deliver(EntryTrainingHandlers::kTransferResult, c.body);
        const std::string what = c.body.empty() ? "empty" : std::to_string(c.body[0]);
        EXPECT_EQ(TrainingTips(), c.tip[0] ? std::vector<std::string>{c.tip} : std::vector<std::string>{}) << what;
        EXPECT_EQ(window->GetCandidate(), c.candidate) << what;
        EXPECT_EQ(window->GetLastLine(), -1) << what;
        EXPECT_EQ(window->GetMainEntry(), 5) << what;
        EXPECT_EQ(window->GetSlotPosition(), 3) << what;
        EXPECT_FLOAT_EQ(window->GetRateMultiplier(), c.multiplier) << what;
        EXPECT_EQ(window->IsBoosterAOn(), c.boosterA) << what;
        EXPECT_EQ(window->IsBoosterBOn(), c.boosterB) << what;
        EXPECT_EQ(window->GetRememberedBoosterCount(), c.remembered) << what;
    }
    for (int32_t code = 0; code < 256; ++code)
        EXPECT_EQ(SlotTransferWindow::TransferResultText(static_cast<uint8_t>(code)) != 0, code >= 1 && code <= 12);
}

TEST_F(EntryTrainingHandlersTest, TheDrawOptionsReachWindow25AndAnEmptiedSelectionIsCleared)
{
    auto* window = NewObject("UI025")->AddComponent<AttributeDrawWindow>();
    ASSERT_TRUE(ui->RegisterWindow(AttributeDrawWindow::kWindowId, window));
    const std::vector<uint8_t> options = FrameWriter().PutUInt16(501).PutUInt16(0).PutUInt16(0xFFFF).Body();
    struct Case
    {
        std::vector<uint8_t> body;
        uint8_t selectedBefore;
        uint16_t first;
        uint8_t selectedAfter;
        bool highlighted, reload; // reload: the reply is delivered
    } cases[] = {
        {options, 2, 501, 0, false, true},  // the selected option went away
        {options, 3, 501, 3, true, true},
        {options, 0, 501, 0, false, true},
        {std::vector<uint8_t>(options.begin(), options.end() - 1), 2, 0, 2, true, false}, // cut short
        {{}, 1, 0, 1, true, false},
    };
    for (const Case& c : cases)
    {
        const uint16_t none[AttributeDrawWindow::kOptionCount] = {};
        window->OnOptionIds(none);
        window->ClearReloadModels();
        window->SelectSlot(c.selectedBefore);
        const std::string what = std::to_string(c.body.size()) + " bytes, slot " + std::to_string(c.selectedBefore);
        // A reply short of its three ids raises, for the client to name it as unreadable.
        bool raised = false;
        try
        {
            Deliver(EntryTrainingHandlers::kDrawOptions, c.body);
        }
        catch (System::Exception*)
        {
            raised = true;
        }
        EXPECT_EQ(raised, !c.reload) << what;
        EXPECT_EQ(window->GetOfferedId(0), c.first) << what;
        EXPECT_EQ(window->GetOfferedId(2), c.reload ? 0xFFFF : 0) << what;
        EXPECT_EQ(window->GetSelectedSlot(), c.selectedAfter) << what;
        EXPECT_EQ(window->IsHighlighted(), c.highlighted) << what;
        EXPECT_FALSE(window->GetReloadModels()) << "a delivered reply redraws the targets at once: " << what;
    }
}

TEST_F(EntryTrainingHandlersTest, TheFreeDrawTimerGivesTheUsesTheModeAndTheCountdown)
{
    auto* window = NewObject("UI025")->AddComponent<AttributeDrawWindow>();
    const System::DateTime now = System::DateTime::Create(2026, 5, 4, 12, 0, 0);
    auto timerAt = [&](double stamp) {
        auto* timers = Runtime::New<DoubleVarEntries>();
        timers->Set(AttributeDrawWindow::kTimerKey, DoubleVarEntry{AttributeDrawWindow::kTimerKey, stamp});
        return timers;
    };
    auto ago = [&](int32_t seconds) { return now.AddSeconds(-seconds).ToOADate(); };
    struct Case
    {
        double stamp;
        uint8_t tickets;
        int32_t mode;
        uint8_t uses;
        bool running;
        int32_t left; // seconds of the countdown; -1: not looked at
    } cases[] = {
        {0.0, 0, AttributeDrawWindow::kFreeMode, 2, false, -1},
        {ago(7197), 0, AttributeDrawWindow::kFreeMode, 2, false, -1},
        {ago(7196), 0, AttributeDrawWindow::kFreeMode, 1, true, 4},
        {ago(3597), 0, AttributeDrawWindow::kFreeMode, 1, true, 3603},
        {ago(3596), 0, AttributeDrawWindow::kPaidMode, 0, true, 3604},
        {ago(3596), 2, AttributeDrawWindow::kTicketMode, 0, true, 3604},
        {1e9, 0, AttributeDrawWindow::kFreeMode, 2, false, -1}, // a stamp past the dates: as no answer
        // Stamps in the future: no use, the countdown kept within the day (not wrapped past it).
        {ago(-3600), 0, AttributeDrawWindow::kPaidMode, 0, true, 3 * 3600},
        {ago(-30 * 3600), 0, AttributeDrawWindow::kPaidMode, 0, true, 86399},
    };
    for (const Case& c : cases)
    {
        BagMgr::DestroyInstance();
        if (c.tickets != 0)
            BagMgr::get_Instance()->CreateAndPut(ItemFixtures::Slot(AttributeDrawWindow::kTicketItem, c.tickets), 3);
        window->OnTimersAt(timerAt(0.0), now);
        window->OnTimersAt(timerAt(c.stamp), now);
        EXPECT_EQ(window->GetMode(), c.mode) << c.stamp;
        EXPECT_EQ(window->GetFreeUses(), c.uses) << c.stamp;
        EXPECT_EQ(window->IsCountdownRunning(), c.running) << c.stamp;
        if (c.left >= 0)
        {
            EXPECT_EQ(window->GetCountdownLeft().GetTicks(), c.left * System::TimeSpan::kTicksPerSecond) << c.stamp;
        }
        if (c.uses == 0)
        {
            EXPECT_EQ(window->GetTicketCount(), BagMgr::get_Instance()->CountOfId(AttributeDrawWindow::kTicketItem));
        }
    }

    // The hour mark: 01:00:04 left, the fourth tick brings one free use back and stops the
    // countdown; the timer is asked again (unknown here: the answer waits for 4/130).
    BagMgr::DestroyInstance();
    window->OnTimersAt(timerAt(ago(3596)), now);
    PlayerVarMgr::DestroyInstance();
    for (int32_t tick = 0; tick < 3; ++tick)
        window->CountdownTick();
    EXPECT_EQ(window->GetFreeUses(), 0);
    EXPECT_EQ(window->GetCountdownLeft().GetTicks(), 3601 * System::TimeSpan::kTicksPerSecond);
    window->CountdownTick();
    EXPECT_EQ(window->GetFreeUses(), 1) << "the mark counts one use at once";
    EXPECT_FALSE(window->IsCountdownRunning());

    // 4/130 brings the stamp, 4/30 asks again: the known timer answers at once.
    ASSERT_TRUE(ui->RegisterWindow(AttributeDrawWindow::kWindowId, window));
    Packet timer = HandlerPacket(4, PlayerVarMgr::kDoubleUpdate,
                                 FrameWriter().PutByte(1).PutByte(AttributeDrawWindow::kTimerKey).PutDouble(0.0).Body());
    PlayerVarMgr::get_Instance()->OnDoubleVarUpdate(timer.body);
    window->OnTimersAt(timerAt(ago(3596)), now);
    Deliver(EntryTrainingHandlers::kDrawAck, {});
    EXPECT_EQ(window->GetFreeUses(), 0) << "an empty 4/30 is refused";
    Deliver(EntryTrainingHandlers::kDrawAck, {0});
    EXPECT_EQ(window->GetFreeUses(), 2);
    EXPECT_EQ(window->GetMode(), AttributeDrawWindow::kFreeMode);
    EXPECT_FALSE(window->IsCountdownRunning());
    PlayerVarMgr::DestroyInstance();
}

// The timer's answer shows the mode's panel alone and its text: the free uses (text 21259), the
// tickets owned, or the paid draw's price (action 29: at once when known, else when the 3/30
// entries arrive); the countdown's text runs in hours, minutes and seconds and reads the
// full-uses text once both uses are back.
TEST_F(EntryTrainingHandlersTest, TheTimersAnswerShowsTheModesPanelWithItsUsesTicketsOrPrice)
{
    texts.Set(AttributeDrawWindow::kFreeUsesText, "{0} free");
    auto* window = NewObject("UI025")->AddComponent<AttributeDrawWindow>();
    window->modePanels = System::ArrayOf<NuvraEngine::GameObject*>::New(AttributeDrawWindow::kModeCount);
    window->modeTexts = System::ArrayOf<NuvraEngine::UI::Text*>::New(AttributeDrawWindow::kModeCount);
    for (int32_t i = 0; i < AttributeDrawWindow::kModeCount; ++i)
    {
        window->modePanels->At(i) = NewObject("Panel");
        window->modeTexts->At(i) = NewObject("Text")->AddComponent<NuvraEngine::UI::Text>();
    }
    window->countdownText = NewObject("Countdown")->AddComponent<NuvraEngine::UI::Text>();
    const System::DateTime now = System::DateTime::Create(2026, 5, 4, 12, 0, 0);
    auto answer = [&](int32_t secondsAgo) {
        auto* timers = Runtime::New<DoubleVarEntries>();
        const double stamp = secondsAgo < 0 ? 0.0 : now.AddSeconds(-secondsAgo).ToOADate();
        timers->Set(AttributeDrawWindow::kTimerKey, DoubleVarEntry{AttributeDrawWindow::kTimerKey, stamp});
        window->OnTimersAt(timers, now);
    };
    auto text = [](NuvraEngine::UI::Text* widget) { return System::String::ToUtf8(widget->get_text()); };
    auto shownPanel = [&] {
        std::string shown;
        for (int32_t i = 0; i < AttributeDrawWindow::kModeCount; ++i)
            shown += window->modePanels->At(i)->get_activeSelf() ? "1" : "0";
        return shown;
    };
    PaidActionMgr::get_Instance()->SetEntry(AttributeDrawWindow::kDrawAction, 1, 150, 0, 0);
    struct Case
    {
        int32_t secondsAgo; // -1: no stamp
        uint8_t tickets;
        const char* panels;
        int32_t textIndex;
        const char* text;
    } cases[] = {
        {-1, 0, "100", 0, "2 free"},
        {3597, 0, "100", 0, "1 free"},
        {3596, 1, "010", 1, "1"},
        {3596, 0, "001", 2, "150"},
    };
    for (const Case& c : cases)
    {
        BagMgr::DestroyInstance();
        if (c.tickets != 0)
            BagMgr::get_Instance()->CreateAndPut(ItemFixtures::Slot(AttributeDrawWindow::kTicketItem, c.tickets), 3);
        answer(c.secondsAgo);
        EXPECT_EQ(shownPanel(), c.panels) << c.secondsAgo;
        EXPECT_EQ(text(window->modeTexts->At(c.textIndex)), c.text) << c.secondsAgo;
    }
    answer(-1);
    EXPECT_EQ(text(window->countdownText), AttributeDrawWindow::kFullUsesText);

    // An unknown price waits for the 3/30 entries.
    PaidActionMgr::DestroyInstance();
    PaidActionMgr::RegisterHandlers();
    BagMgr::DestroyInstance();
    window->modeTexts->At(2)->set_text(System::String::NewUtf8(""));
    answer(3596);
    EXPECT_EQ(text(window->modeTexts->At(2)), "");
    const std::vector<uint8_t> entries =
        LoopbackGameWorld::PaidEntriesBody({{AttributeDrawWindow::kDrawAction, {1, 4000000000u}}});
    Packet packet = HandlerPacket(PaidActionMgr::kGroup, PaidActionMgr::kEntriesSubtype, entries);
    NetClient::GetHandler(PaidActionMgr::kGroup, PaidActionMgr::kEntriesSubtype)(packet);
    EXPECT_EQ(text(window->modeTexts->At(2)), "4000000000");

    // The countdown from 01:00:04: its clock; from 00:00:04 the fourth tick brings the second use
    // back.
    for (int32_t tick = 0; tick < 3; ++tick)
        window->CountdownTick();
    EXPECT_EQ(text(window->countdownText), "01:00:01");
    answer(7196);
    for (int32_t tick = 0; tick < 4; ++tick)
        window->CountdownTick();
    EXPECT_EQ(window->GetFreeUses(), 2);
    EXPECT_EQ(text(window->countdownText), AttributeDrawWindow::kFullUsesText);
    PlayerVarMgr::DestroyInstance();
}

TEST_F(EntryTrainingHandlersTest, AnAppliedOptionsValueChangeGivesWindow25ItsChangeText)
{
    // 4/3 of kind 3 on slot 4: value 1 from 20 to 23 (attribute kind 2), value 4 from 50 to 48
    // (kind 5); the others unchanged.
    PlayerRow row{};
    row.dataId = 7;
    const uint16_t before[AttributeDrawWindow::kValueCount] = {10, 20, 30, 40, 50};
    std::copy(std::begin(before), std::end(before), row.valuesA);
    PlayerDataMgr::get_Instance()->StoreUnit(4, row);
    PlayerDataHandlers::Register();
    EntryTrainingHandlers::Register();
    const std::vector<uint8_t> change =
        FrameWriter().PutByte(3).PutByte(4).PutUInt16(10).PutUInt16(23).PutUInt16(30).PutUInt16(40).PutUInt16(48).Body();
    Deliver(3, change); // no window 25: the row only
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetUnitRow(4).valuesA[1], 23);

    auto* window = NewObject("UI025")->AddComponent<AttributeDrawWindow>();
    ASSERT_TRUE(ui->RegisterWindow(AttributeDrawWindow::kWindowId, window));
    PlayerDataMgr::get_Instance()->StoreUnit(4, row);
    Deliver(3, change);
    auto colour = [](const char* text, int r, int g, int b) {
        return System::String::ToUtf8(TextUtil::Colorize(System::String::NewUtf8(text), r / 255.0f, g / 255.0f, b / 255.0f, 1.0f));
    };
    EXPECT_EQ(System::String::ToUtf8(window->GetChangeText()),
              colour("#20042+3", 113, 192, 105) + "\n" + colour("#20045-2", 225, 75, 75));
    const uint16_t same[AttributeDrawWindow::kValueCount] = {1, 2, 3, 4, 5};
    EXPECT_EQ(System::String::ToUtf8(window->OnAttributeChange(same, same)), "");
}
