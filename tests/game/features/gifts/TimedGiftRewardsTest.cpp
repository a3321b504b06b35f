// The timed gifts' reward rows (gift, final and counter slots), the rebuild on the hub's channel
// 15 (a tier too short ends the set-up, not the channel), the three main-screen marks and window
// 112's refreshes, over a main screen window, window 112 and the loopback game server.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/activities/ActivityHandlers.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/gifts/FeatureConfigRow.h"
#include "game/features/gifts/RewardSlot.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/gifts/views/TimedGiftWindow.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/tables/TableFileWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The three tier ids must stay consecutive and in this order: StoreGiftTables numbers its rows
// kRewardGiftTier + r, so row 1 becomes the final tier and row 2 the short one.
constexpr uint16_t kRewardGiftTier = 50;
constexpr uint16_t kRewardFinalTier = 51;
constexpr uint16_t kShortTier = 52;

// Gift i gives reward row 80 + i, final j row 90 + j; row 80 + i's first item is 300 + i
// (amount 10 + i), final rows give item 400 + j; the counter's row 70 gives 5 of item 500. The
// item table names item n with text 1000 + n (the echo source answers "t<id>").
void StoreGiftTables(int32_t finalEntries)
{
    // Order within an entry matters, since the initialisers are positional: a gift fills the
    // first, third and fourth fields (minutes, reward row, taken flag) and a final the second,
    // third and fourth. Gift index 2 becomes {20, 0, 82, 503}, final index 2 becomes {0, 602, 92,
    // 702}.
    auto* tiers = System::ArrayOf<TemplateLevelRow>::New(3);
    const uint32_t thresholds[5] = {5, 10, 20, 30, 60};
    for (int32_t r = 0; r < 3; ++r)
    {
        TemplateLevelRow& row = tiers->Data()[r];
        row.Init(0);
        row.id = static_cast<uint16_t>(kRewardGiftTier + r);
        for (int32_t i = 0; i < 6; ++i)
        {
            // Entries that neither branch fills keep what Init(0) gave them, such as the gift
            // tier's sixth, as there are five gifts. A finalEntries below 6 would leave the final
            // tier's tail that way too, with the array still six long.
            TemplateLevelEntry& entry = row.levels->Data()[i];
            if (r == 0 && i < 5)
                entry = TemplateLevelEntry{thresholds[i], 0, static_cast<uint16_t>(80 + i), static_cast<uint16_t>(501 + i)};
            else if (r == 1 && i < finalEntries)
                entry = TemplateLevelEntry{0, 600u + i, static_cast<uint16_t>(90 + i), static_cast<uint16_t>(700 + i)};
        }
    }
    // The short tier holds five entries only.
    tiers->Data()[2].levels = System::ArrayOf<TemplateLevelEntry>::New(5);
    DataMgr::get_Instance()->StoreTemplateLevelRows(tiers);

    // Each row is an id with its {item, amount, 0} entries. The gift rows carry a second entry, 99
    // of item 1, so a slot that took the last entry or added the amounts up would show a wrong
    // number. Row 71 is left out on purpose: the counter test asks for it as a missing row.
    std::vector<std::pair<uint16_t, std::vector<QuestRewardEntry>>> rows;
    rows.push_back({70, {{500, 5, 0}}});
    for (int32_t i = 0; i < 5; ++i)
        rows.push_back({static_cast<uint16_t>(80 + i), {{static_cast<uint16_t>(300 + i), 10u + i, 0}, {1, 99, 0}}});
    for (int32_t j = 0; j < 6; ++j)
        rows.push_back({static_cast<uint16_t>(90 + j), {{static_cast<uint16_t>(400 + j), 1, 0}}});
    auto* records = System::ArrayOf<RewardRecord>::New(static_cast<int32_t>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
    {
        records->At(static_cast<int32_t>(r)).id = rows[r].first;
        auto* entries = System::ArrayOf<QuestRewardEntry>::New(static_cast<int32_t>(rows[r].second.size()));
        for (size_t e = 0; e < rows[r].second.size(); ++e)
            entries->At(static_cast<int32_t>(e)) = rows[r].second[e];
        records->At(static_cast<int32_t>(r)).entries = entries;
    }
    DataMgr::get_Instance()->StoreRewardRecords(records);

    // Lists the items that come first in a reward row, since those name a slot. Item 1, the gift
    // rows' second entry, gets no row here.
    std::vector<uint16_t> ids = {500};
    for (int32_t i = 0; i < 5; ++i)
        ids.push_back(static_cast<uint16_t>(300 + i));
    for (int32_t j = 0; j < 6; ++j)
        ids.push_back(static_cast<uint16_t>(400 + j));
    auto* items = System::ArrayOf<ItemRow>::New(static_cast<int32_t>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i)
    {
        items->At(static_cast<int32_t>(i)).Init(0);
        items->At(static_cast<int32_t>(i)).id = ids[i];
        items->At(static_cast<int32_t>(i)).nameText = 1000u + ids[i];
    }
    DataMgr::get_Instance()->StoreItemRows(items);
}

// A null text becomes "(null)", which keeps it apart from an empty one: a taken gift's line is
// expected to be "", not null. It also keeps a failed comparison printable.
std::string GiftText(System::String* text)
{
    return text != nullptr ? System::String::ToUtf8(text) : "(null)";
}

// Each test starts from fresh gift and player managers, the stored tables and a live loopback
// connection, because setting the gifts up sends requests. The managers are process-wide, so both
// the constructor and the destructor drop them; state left by another test cannot leak in.
class TimedGiftRewardsTest : public ApiTest
{
protected:
    TimedGiftRewardsTest() : texts("t")
    {
        TimedGiftMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        TextUtil::SetTextSource(&texts);
        // The server time is set to the local clock because the tests build the counter entry's
        // start and end from GetNow(); both then speak of the same moment.
        DataMgr::get_Instance()->SetServerTime(System::DateTime::GetNow().ToOADate());
        DataMgr::get_Instance()->UpdateServerTime();
        StoreGiftTables(6);
        NetClient::Init();
        // EXPECT rather than ASSERT, as a fatal assertion returns from its function and cannot be
        // used in a constructor. A failed start therefore lets the test body run on and fail there
        // as well.
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~TimedGiftRewardsTest() override
    {
        // The client goes down before the server it is connected to. The text source is cleared
        // while texts still exists, because TextUtil was given a pointer to this member, which
        // dies once the destructor body is done.
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        TextUtil::SetTextSource(nullptr);
        TimedGiftMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    // Static so that the captureless lambda handed to PumpUntil can call it.
    static TimedGiftMgr* Mgr() { return TimedGiftMgr::get_Instance(); }
    // Takes the next frame the server received, written as group/subtype and body, or "none" when
    // there is none. Reading uses the frame up, so the order of the calls is the order of sending.
    std::string NextSent() { return NetTest::NextSentFrame(server, false); }
    // Reading both requests here is part of the set-up: they would otherwise be the first frames a
    // later NextSent() returns, and a check for "none" would fail.
    void SetUpTiers()
    {
        Mgr()->SetupFromTiers(kRewardGiftTier, kRewardFinalTier);
        EXPECT_EQ(NextSent(), "15/24: 1");
        EXPECT_EQ(NextSent(), "15/24: 2");
    }
    // Fills the three parameters these tests rely on: [0] the reward row, [3] the daily maximum of
    // 3 and [4] the minutes to wait, 10, which the slot turns into required = 10 * 60 = 600
    // seconds.
    static System::ArrayOf<int32_t>* CounterParams(int32_t rewardRow)
    {
        auto* params = System::ArrayOf<int32_t>::New(8);
        params->Data()[0] = rewardRow;
        params->Data()[3] = 3;
        params->Data()[4] = 10;
        return params;
    }

    EchoTextSource texts;
    LoopbackGameServer server;
};
} // namespace

TEST_F(TimedGiftRewardsTest, EverySlotShowsTheFirstItemOfItsRewardRow)
{
    SetUpTiers();
    Mgr()->OnGiftState(0, 0);
    for (int32_t i = 0; i < TimedGiftMgr::kGiftCount; ++i)
    {
        SCOPED_TRACE(i);
        const RewardSlot* gift = Mgr()->GetGiftSlot(i);
        EXPECT_EQ(gift->GetRewardRowId(), 80 + i);
        ASSERT_NE(gift->GetReward(), nullptr);
        // Length 2 shows that the slot holds both entries, although its item and amount come from
        // the first alone. For gift index 0 that is item 300, amount 10, name text 1000 + 300,
        // read as "t1300".
        EXPECT_EQ(gift->GetReward()->GetLength(), 2) << "the whole row is kept";
        EXPECT_EQ(gift->GetItem(), 300 + i);
        EXPECT_EQ(GiftText(gift->GetAmountText()), std::to_string(10 + i));
        EXPECT_EQ(gift->Item.itemId, 300 + i);
        EXPECT_EQ(gift->Item.amount, 10 + i);
        EXPECT_EQ(GiftText(gift->Item.name), "t" + std::to_string(1300 + i));
    }
    for (int32_t j = 0; j < TimedGiftMgr::kFinalCount; ++j)
    {
        SCOPED_TRACE(j);
        EXPECT_EQ(Mgr()->GetFinalSlot(j)->GetItem(), 400 + j);
        EXPECT_EQ(GiftText(Mgr()->GetFinalSlot(j)->GetAmountText()), "1");
    }

    // The counter slot: reward row Params[0], named after its item.
    Mgr()->SetCounterEntry(System::DateTime::GetNow(), System::DateTime::GetNow().AddDays(3), CounterParams(70), true, true);
    const RewardSlot* counter = Mgr()->GetCounterSlot();
    EXPECT_EQ(counter->GetItem(), 500);
    EXPECT_EQ(GiftText(counter->GetAmountText()), "5");
    EXPECT_EQ(GiftText(counter->name), "t1500");
    EXPECT_EQ(counter->required, 600);

    // A row that is missing gives no items and leaves the slot's item as it was.
    Mgr()->SetCounterEntry(System::DateTime::GetNow(), System::DateTime::GetNow().AddDays(3), CounterParams(71), true, true);
    // The slot is fetched again instead of going through counter, so the checks hold whether or
    // not SetCounterEntry replaces the slot object.
    EXPECT_EQ(Mgr()->GetCounterSlot()->GetReward(), nullptr);
    EXPECT_EQ(Mgr()->GetCounterSlot()->GetItem(), 500);
}

TEST_F(TimedGiftRewardsTest, ChannelFifteenSetsTheGiftsUpAgain)
{
    auto* table = Runtime::New<FeatureConfigTable>();
    // The writes must follow the column order ReadTable expects: row id, gift tier, one byte,
    // final tier. The gift tier takes 16 bits and the final tier 32, so a write of the wrong width
    // would shift what comes after it.
    TableFileWriter writer(1);
    writer.WriteUInt16(TimedGiftMgr::kConfigRowId);
    writer.WriteUInt16(kRewardGiftTier);
    writer.WriteUInt8(1);
    writer.WriteInt32(kRewardFinalTier);
    const std::vector<uint8_t> file = writer.GetBytes();
    ASSERT_TRUE(table->ReadTable(file.data(), file.size()));
    Mgr()->SetConfigTable(table);
    // Handing over the table is what makes the manager listen; the count of 1 also shows that no
    // manager from an earlier test is still subscribed.
    EXPECT_EQ(GameEventHub::get_Instance()->GetListenerCount<CacheResetEvent>(), 1);

    GameEventHub::get_Instance()->Fire(CacheResetEvent{1});
    EXPECT_EQ(NextSent(), "15/24: 1");
    EXPECT_EQ(NextSent(), "15/24: 2");
    EXPECT_EQ(Mgr()->GetFinalSlot(3)->GetItem(), 403);
    // Kept for comparing addresses and not read after the second event, which replaces the slots.
    RewardSlot* before = Mgr()->GetFinalSlot(0);
    GameEventHub::get_Instance()->Fire(CacheResetEvent{1});
    EXPECT_EQ(NextSent(), "15/24: 1");
    EXPECT_EQ(NextSent(), "15/24: 2");
    EXPECT_NE(Mgr()->GetFinalSlot(0), before) << "every event rebuilds the slots";

    // A final tier of five entries ends the set-up before its requests; the event itself goes on.
    writer = TableFileWriter(1);
    writer.WriteUInt16(TimedGiftMgr::kConfigRowId);
    writer.WriteUInt16(kRewardGiftTier);
    writer.WriteUInt8(1);
    writer.WriteInt32(kShortTier);
    const std::vector<uint8_t> shortFile = writer.GetBytes();
    // The same table object is read again, without another SetConfigTable: the manager looks at
    // the table when the event arrives, so the next event already meets the short tier.
    ASSERT_TRUE(table->ReadTable(shortFile.data(), shortFile.size()));
    EXPECT_NO_THROW(GameEventHub::get_Instance()->Fire(CacheResetEvent{1}));
    EXPECT_EQ(NextSent(), "none");

    // Destroying the manager has to take its listener off the hub, or a later event would call
    // into an object that is gone.
    TimedGiftMgr::DestroyInstance();
    EXPECT_EQ(GameEventHub::get_Instance()->GetListenerCount<CacheResetEvent>(), 0);
}

TEST_F(TimedGiftRewardsTest, TheMainScreenMarksFollowTheGiftsAndTheCounter)
{
    using NuvraEngine::GameObject;
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    GameObject* root = NewObject("MainScreen");
    GameObject* mark = NewObject(TimedGiftMgr::kHudMarkName, root);
    // The countdown sits one level deeper than the two marks, so a lookup limited to the main
    // screen's direct children would miss it.
    auto* countdown = NewObject(TimedGiftMgr::kHudCountdownName, NewObject("Panel", root))->AddComponent<NuvraEngine::UI::Text>();
    GameObject* ready = NewObject(TimedGiftMgr::kHudReadyName, root);
    SetUpTiers();
    Mgr()->OnGiftState(0, 0);

    // No main screen yet: nothing is cached or shown.
    Mgr()->UpdateHud();
    EXPECT_EQ(Mgr()->GetHudMark(), nullptr);
    ASSERT_TRUE(ui->RegisterWindow(TimedGiftMgr::kMainScreenWindow, root->AddComponent<WindowBase>()));
    Mgr()->UpdateHud();
    EXPECT_EQ(Mgr()->GetHudMark(), mark);
    EXPECT_EQ(Mgr()->GetHudCountdown(), countdown) << "found below a panel";
    EXPECT_EQ(Mgr()->GetHudReady(), ready);

    struct Case
    {
        uint32_t elapsed;
        uint8_t takenFlags; // flags 501-505 set, by bit
        bool active;
        uint16_t counterCount; // with daily max 3: 3 is ready
        bool mark, countdownShown, readyShown;
        const char* text;
    };
    // Across these rows the mark shows when a gift can be claimed or the counter is ready, the
    // countdown while a gift is still waiting, and the ready sign exactly when the countdown is
    // hidden. Gift 1 waits 5 minutes: 61 seconds in leaves 300 - 61 = 239, "03:59", and 300 leaves
    // nothing, so it is claimable. A full count of 3 with the counter inactive does not occur
    // here.
    const Case cases[] = {
        {0, 0, false, 0, false, true, false, "05:00"},
        {61, 0, false, 0, false, true, false, "03:59"},
        {300, 0, false, 0, true, false, true, nullptr},  // gift 1 is claimable
        {0, 0, true, 3, true, true, false, "05:00"},     // the counter reward is ready
        {0, 0x1f, false, 0, false, false, true, nullptr}, // all taken
        {0, 0x1f, true, 3, true, false, true, nullptr},
        {0, 0x1f, true, 0, false, false, true, nullptr},
    };
    for (const Case& c : cases)
    {
        // Packs the inputs into one number that differs for each row: the sixth gives 0 + 31 +
        // 3000 + 10000 = 13031.
        SCOPED_TRACE(c.elapsed * 100 + c.takenFlags + c.counterCount * 1000 + c.active * 10000);
        // A new player data manager clears the flags of the previous case. Bit i stands for flag
        // 501 + i, so 0x1f marks all five gifts as taken.
        PlayerDataMgr::DestroyInstance();
        for (int32_t i = 0; i < 5; ++i)
            if ((c.takenFlags >> i & 1) != 0)
                PlayerDataMgr::get_Instance()->SetFlag(501 + i, true);
        Mgr()->SetCounterEntry(System::DateTime::GetNow(), System::DateTime::GetNow().AddDays(3), CounterParams(70), c.active, true);
        Mgr()->OnCounterState(0, c.counterCount);
        Mgr()->OnGiftState(c.elapsed, 0);
        // A marker text: where the countdown is expected to be hidden (text is nullptr), it must
        // still read "kept", which proves that the label was not written to.
        countdown->set_text(System::String::NewUtf8("kept"));
        Mgr()->TickGifts();
        Mgr()->UpdateHud();
        EXPECT_EQ(mark->get_activeSelf(), c.mark);
        EXPECT_EQ(countdown->get_gameObject()->get_activeSelf(), c.countdownShown);
        EXPECT_EQ(ready->get_activeSelf(), c.readyShown);
        EXPECT_EQ(GiftText(countdown->get_text()), c.text != nullptr ? c.text : "kept");
    }

    // A destroyed mark is looked up again; that tick shows nothing.
    NuvraEngine::Object::DestroyImmediate(mark);
    GameObject* newMark = NewObject(TimedGiftMgr::kHudMarkName, root);
    Mgr()->UpdateHud();
    EXPECT_EQ(Mgr()->GetHudMark(), newMark);
    // The UI manager is process-wide, so its object is removed before the next test, which begins
    // by checking behaviour without one.
    NuvraEngine::Object::DestroyImmediate(ui->get_gameObject());
}

TEST_F(TimedGiftRewardsTest, Window112FollowsTheGiftsAndTheCounterWhileItIsShown)
{
    using NuvraEngine::UI::Text;
    // Both registrations come before the first AddComponent<TimedGiftWindow>, which needs the
    // window's class to be known.
    RegisterTimedGiftClasses();
    RegisterTimedGiftWindowClasses();
    SetUpTiers();
    // Without a UI manager nothing is looked up (and none is made).
    if (UIMgr::HasInstance())
        NuvraEngine::Object::DestroyImmediate(UIMgr::get_Instance()->get_gameObject());
    UIMgr::ResetStatics();
    Mgr()->OnGiftState(0, 0);
    Mgr()->TickGifts();
    EXPECT_FALSE(UIMgr::HasInstance());

    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    NuvraEngine::GameObject* root = NewObject("UI112TimedGift");
    auto* window = root->AddComponent<TimedGiftWindow>();
    // The window's text fields are filled by hand, as no prefab is loaded. The array needs one
    // Text for each gift, because the window draws by gift index.
    window->giftTimes = System::ArrayOf<Text*>::New(TimedGiftMgr::kGiftCount);
    for (int32_t i = 0; i < TimedGiftMgr::kGiftCount; ++i)
        window->giftTimes->Data()[i] = NewObject("GiftTime", root)->AddComponent<Text>();
    window->counterTime = NewObject("CounterTime", root)->AddComponent<Text>();
    window->currentName = NewObject("CurrentName", root)->AddComponent<Text>();
    auto line = [&](int32_t i) { return GiftText(window->giftTimes->Data()[i]->get_text()); };
    // Overwrites the lines with a marker, so that a later check can tell a line that was redrawn
    // from one that was left alone, even if the redraw would give the same text as before.
    auto keep = [&] {
        for (int32_t i = 0; i < TimedGiftMgr::kGiftCount; ++i)
            window->giftTimes->Data()[i]->set_text(System::String::NewUtf8("kept"));
        window->counterTime->set_text(System::String::NewUtf8("kept"));
        window->currentName->set_text(System::String::NewUtf8("kept"));
    };

    ASSERT_TRUE(ui->RegisterWindow(TimedGiftWindow::kWindowId, window));

    // Registered but hidden: not redrawn; a window 112 the UI manager does not hold never is.
    auto* loose = NewObject("UI112Loose")->AddComponent<TimedGiftWindow>();
    loose->counterTime = NewObject("LooseCounterTime", root)->AddComponent<Text>();
    // Its own show draws it (whatever the arguments); the manager's changes never do.
    loose->Show(System::ArrayOf<int32_t>::New(0));
    EXPECT_EQ(GiftText(loose->counterTime->get_text()), "00:00/00:00");
    loose->counterTime->set_text(System::String::NewUtf8("kept"));
    keep();
    Mgr()->OnGiftState(61, 0);
    EXPECT_EQ(line(0), "kept");

    window->Show(System::ArrayOf<int32_t>::New(0));
    ASSERT_TRUE(window->IsShown());
    // Flag 502 belongs to gift index 1, the second entry of the gift tier. It is set before
    // OnGiftState so that the redraw already sees it.
    PlayerDataMgr::get_Instance()->SetFlag(502, true); // gift 2 taken
    Mgr()->OnGiftState(61, 0);
    // Remaining time is minutes * 60 - 61: 300 - 61 = 239 is "03:59", 1200 - 61 = 1139 is "18:59"
    // and 3600 - 61 = 3539 is "58:59".
    EXPECT_EQ(line(0), "03:59");
    EXPECT_EQ(line(1), "") << "a taken gift shows no time";
    EXPECT_EQ(line(2), "18:59");
    EXPECT_EQ(line(4), "58:59");
    EXPECT_EQ(GiftText(window->currentName->get_text()), "t220009");

    // The ticks redraw the waiting lines and the counter line.
    keep();
    Mgr()->TickGifts();
    for (int32_t i : {0, 2, 3, 4})
        EXPECT_EQ(line(i), TimedGiftMgr::FormatMinutesSeconds(Mgr()->GetGiftSlot(i)->GetRemaining())) << i;
    EXPECT_EQ(line(1), "kept");
    Mgr()->SetCounterEntry(System::DateTime::GetNow(), System::DateTime::GetNow().AddDays(3), CounterParams(70), true, true);
    EXPECT_EQ(GiftText(window->counterTime->get_text()), "00:00/10:00");
    keep();
    // 1.5 seconds show as one whole second; the fraction does not reach the text.
    Mgr()->TickCounter(1.5f);
    EXPECT_EQ(GiftText(window->counterTime->get_text()), "00:01/10:00");
    EXPECT_EQ(line(0), "kept") << "the counter tick redraws its own line only";
    EXPECT_EQ(GiftText(loose->counterTime->get_text()), "kept");
    Mgr()->OnCounterState(599, 0);
    EXPECT_EQ(GiftText(window->counterTime->get_text()), "09:59/10:00");

    // Window 112 and the main screen both tick: one frame counts once.
    Mgr()->OnCounterState(10, 0);
    // The first argument is the frame number, and the repeated 100 is ignored. From 10 the elapsed
    // time goes to 11; had the repeat counted, it would already be 12. Frame 101 then adds one
    // more: a tick of 1.5 seconds moves the count by one.
    Mgr()->TickFrame(100, 1.5f);
    Mgr()->TickFrame(100, 1.5f);
    EXPECT_EQ(Mgr()->GetCounterSlot()->GetElapsed(), 11);
    Mgr()->TickFrame(101, 1.5f);
    EXPECT_EQ(Mgr()->GetCounterSlot()->GetElapsed(), 12);

    // Destroyed windows leave the gifts' changes.
    const int32_t listening = TimedGiftMgr::Changes().GetListenerCount();
    NuvraEngine::Object::DestroyImmediate(window);
    NuvraEngine::Object::DestroyImmediate(loose);
    EXPECT_EQ(TimedGiftMgr::Changes().GetListenerCount(), listening - 2);
    // The UI manager has not been told that its window 112 was destroyed, so a change and a tick
    // must both cope with the stale registration.
    EXPECT_NO_THROW(Mgr()->OnGiftState(0, 0));
    EXPECT_NO_THROW(Mgr()->TickGifts());
    NuvraEngine::Object::DestroyImmediate(root);
    NuvraEngine::Object::DestroyImmediate(ui->get_gameObject());
    UIMgr::ResetStatics();
}

// The server accepts claims with 15/4: a gift's (value 20, its byte and flag) changes nothing;
// the counter reward's (value 21) asks the entry cache for the counter entry again, which here
// answers at once (no dated record) with its definition's empty parameters.
TEST_F(TimedGiftRewardsTest, AnAcceptedCounterClaimTakesTheCounterEntryAgain)
{
    // Starts with an empty entry cache. The handlers are registered before the counter claim that
    // makes the manager ask for its entry.
    ActivityMgr::DestroyInstance();
    ActivityHandlers::Register();
    SetUpTiers();
    Mgr()->SetCounterEntry(System::DateTime::GetNow(), System::DateTime::GetNow().AddDays(3), CounterParams(70), true, true);
    ASSERT_EQ(Mgr()->GetCounterSlot()->required, 600);
    // The body is an accepted byte, then the value as two bytes, low one first: {20, 0} is 20. The
    // claims that must change nothing go first, while required is still 600; after the counter's
    // claim it is 0 and an unwanted reset could not be seen.
    ASSERT_TRUE(server.SendFrame(15, 4, {1, 20, 0, 2, 1}));
    ASSERT_TRUE(server.SendFrame(15, 4, {1, 22, 0}));
    // Nothing marks the end of "no change", so the test pumps a fixed number of times to let both
    // frames arrive before it looks.
    for (int i = 0; i < 20; ++i)
        NetTest::PumpOnce();
    EXPECT_EQ(Mgr()->GetCounterSlot()->required, 600);
    ASSERT_TRUE(server.SendFrame(15, 4, {1, TimedGiftMgr::kCounterClaimValue, 0}));
    // Empty parameters give no minutes, so required falls from 600 to 0, which is the sign that
    // the entry was taken again. The frame check after it shows that this needed no request to the
    // server.
    EXPECT_TRUE(NetTest::PumpUntil([] { return Mgr()->GetCounterSlot()->required == 0; }));
    EXPECT_EQ(NextSent(), "none");
    ActivityMgr::DestroyInstance();
}

// Forgetting the counter entry drops it from the entry cache, the current entry with it; the
// next request makes it again. Other entries stay.
TEST_F(TimedGiftRewardsTest, ForgettingTheCounterEntryDropsItFromTheEntryCache)
{
    ActivityMgr::DestroyInstance();
    ActivityMgr* activities = ActivityMgr::get_Instance();
    // The counter entry is requested last because the latest request becomes the current entry;
    // forgetting it then has to clear both the cache and the current one.
    activities->RequestEntryById(5);
    activities->RequestEntryById(TimedGiftMgr::kCounterEntryId);
    ActivityEntry* first = activities->FindEntry(TimedGiftMgr::kCounterEntryId);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(activities->GetCurrent(), first);
    TimedGiftMgr::ForgetCounterEntry();
    EXPECT_EQ(activities->FindEntry(TimedGiftMgr::kCounterEntryId), nullptr);
    // The current entry becomes null and does not fall back to entry 5, which is still cached.
    EXPECT_EQ(activities->GetCurrent(), nullptr);
    EXPECT_NE(activities->FindEntry(5), nullptr) << "another entry stays";
    TimedGiftMgr::ForgetCounterEntry();
    EXPECT_EQ(activities->GetEntryCount(), 1) << "forgetting an entry not cached changes nothing";
    activities->RequestEntryById(TimedGiftMgr::kCounterEntryId);
    EXPECT_NE(activities->FindEntry(TimedGiftMgr::kCounterEntryId), nullptr);
    ActivityMgr::DestroyInstance();
}
