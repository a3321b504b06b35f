// The refill counter against the loopback game server: which variable answers it stores and what
// it asks next, the main screen's countdown text over the server clock, the one refresh request
// (4/110) an expired countdown sends until the next refresh ends, and the purchase path: what it
// asks first and what it shows for the counter, purchases, price and player.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/refill/RefillCounterMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Tips in the order they were raised, each as "style:text", so one comparison covers style, text,
// order and number.
std::vector<std::string> s_Tips;
void RecordTip(int32_t style, System::String* text)
{
    s_Tips.push_back(std::to_string(style) + ":" + System::String::ToUtf8(text));
}

// Gives each test new manager instances and a connected client, so requests are checked as the
// frames the loopback server receives.
class RefillCounterMgrTest : public ApiTest
{
protected:
    RefillCounterMgrTest()
    {
        RefillCounterMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        s_Tips.clear();
        TextUtil::SetTipHandler(&RecordTip);
        TextUtil::SetTextSource(&texts);
        // The server clock starts from the local time. SetCounter derives its refill times from
        // this clock, so it has to be set before any test body runs.
        DataMgr::get_Instance()->SetServerTime(System::DateTime::GetNow().ToOADate());
        DataMgr::get_Instance()->UpdateServerTime();
        NetClient::Init();
        // The server must be listening before the client connects, and NetClient must be
        // initialised before both.
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    // The client is shut down before its server stops, and waiting requests are cleared so none
    // reaches the next test. The text source points at a member of this fixture, so it must be
    // unset before that member is destroyed.
    ~RefillCounterMgrTest() override
    {
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        RefillCounterMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    static RefillCounterMgr* Mgr() { return RefillCounterMgr::get_Instance(); }

    static PairVarEntries* Pairs(std::initializer_list<PairVarEntry> list)
    {
        auto* entries = Runtime::New<PairVarEntries>(4);
        for (const PairVarEntry& entry : list)
            entries->Add(entry.id, entry);
        return entries;
    }

    // The counter at count / max with its next refill the given seconds after the server's now
    // (the answer to 4/130 for variable 4).
    static void SetCounter(uint8_t count, uint8_t max, double secondsAhead)
    {
        Mgr()->TrySetCount(PairVarEntry{RefillCounterMgr::kCountVar, count, max});
        const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
        auto* entries = Runtime::New<DoubleVarEntries>(1);
        // The time travels as an OLE Automation date, a double counting days, hence the conversion
        // from seconds ahead to a date first.
        entries->Add(RefillCounterMgr::kNextRefillVar,
                     DoubleVarEntry{RefillCounterMgr::kNextRefillVar, now.AddSeconds(secondsAhead).ToOADate()});
        // Going through the answer handler also ends a refresh in progress, which the test of a
        // passed refill time relies on.
        Mgr()->OnNextRefillVar(true, entries);
    }

    // Compares pointers, not characters: getting the same string object back means the countdown
    // left the text alone. An empty result is therefore distinct from "unchanged".
    static std::string Shown(const char* current)
    {
        System::String* before = System::String::NewUtf8(current);
        System::String* after = Mgr()->TimeLeftText(before);
        return after == before ? std::string("unchanged") : after->ToUtf8();
    }

    // Takes the next frame the client sent, or "none" if there is none, so calling it twice checks
    // that just one request went out.
    std::string NextSent() { return NetTest::NextSentFrame(server, false); }

    // Turns a text id into "t" plus the id, so text 20928 reads "t20928" in the recorded tips.
    EchoTextSource texts{"t"};
    LoopbackGameServer server;
};
} // namespace

TEST_F(RefillCounterMgrTest, OnlyTheAnswerOfBothVariablesIsStoredAndAsksForTheRefillTime)
{
    Mgr()->OnVars(true, Pairs({{RefillCounterMgr::kCountVar, 3, 5}}));
    EXPECT_EQ(Mgr()->GetCount(), 0) << "one entry: nothing stored";
    // These are the same two entries that are stored further down, so the failure flag alone makes
    // the difference.
    Mgr()->OnVars(false, Pairs({{1, 1, 2}, {RefillCounterMgr::kCountVar, 3, 5}}));
    EXPECT_EQ(Mgr()->GetCountMax(), 0) << "a failed answer stores nothing";
    EXPECT_EQ(NextSent(), "none") << "and neither asks for anything";

    Mgr()->OnVars(true, Pairs({{1, 1, 2}, {RefillCounterMgr::kCountVar, 3, 5}}));
    EXPECT_EQ(Mgr()->GetCount(), 3);
    EXPECT_EQ(Mgr()->GetCountMax(), 5);
    EXPECT_EQ(Mgr()->GetBuysUsed(), 1);
    EXPECT_EQ(Mgr()->GetBuysMax(), 2);
    EXPECT_EQ(NextSent(), "4/130: 1 4") << "then the next refill time";
}

TEST_F(RefillCounterMgrTest, TheCountdownShowsMinutesAndSecondsOfTheTimeLeft)
{
    // The extra half second absorbs the time between setting the counter and reading the text.
    // With 59.5 seconds the text stays "00:59" while less than half a second passes; 3900.5
    // seconds is 1 h 5 min 0.5 s, of which "05:00" is shown.
    struct Case
    {
        uint8_t count, max;
        double secondsAhead;
        const char* shown;
    } cases[] = {
        {2, 5, 3900.5, "05:00"}, // an hour and five minutes: the minutes part only
        {2, 5, 59.5, "00:59"},
        {2, 5, 600.5, "10:00"},
        {5, 5, 300.5, "unchanged"}, // full
        {6, 5, 300.5, "unchanged"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.secondsAhead);
        SetCounter(c.count, c.max, c.secondsAhead);
        EXPECT_EQ(Shown("x"), c.shown);
    }

    // Reset drops the refill time left by the last case. The counter is then 1 of 5, so it is the
    // missing time, not a full counter, that leaves the text unchanged.
    Mgr()->Reset();
    Mgr()->TrySetCount(PairVarEntry{RefillCounterMgr::kCountVar, 1, 5});
    EXPECT_FALSE(Mgr()->HasExpiry());
    EXPECT_EQ(Shown("x"), "unchanged") << "no refill time known";
    Mgr()->FormatTimeLeft(nullptr);
    // No frame was read earlier in this test, so this also proves that none of the countdown cases
    // above sent a request.
    EXPECT_EQ(NextSent(), "none");
}

TEST_F(RefillCounterMgrTest, APassedRefillTimeAsksTheServerOnceUntilTheNextRefreshEnds)
{
    // Zero is included because a refill time equal to now already counts as passed. The second
    // round also shows that a new request can go out once a refresh has ended.
    for (double ahead : {0.0, -30.0})
    {
        SCOPED_TRACE(ahead);
        SetCounter(1, 5, ahead); // the end of a refresh clears the request
        EXPECT_FALSE(Mgr()->IsRefreshRequested());
        // Both calls empty the text, but only the first sends a request; the second finds one
        // already pending.
        EXPECT_EQ(Shown("12:00"), "");
        EXPECT_EQ(Shown("12:00"), "");
        EXPECT_TRUE(Mgr()->IsRefreshRequested());
        EXPECT_EQ(NextSent(), "4/110:");
        EXPECT_EQ(NextSent(), "none") << "exactly one request";
    }
}

TEST_F(RefillCounterMgrTest, ThePurchasePathAsksThePriceOnceThenTheVariables)
{
    RefillCounterMgr::UseOrBuy(); // no refill item in the bag
    EXPECT_EQ(NextSent(), "3/30: 1 1 0 0") << "the paid action's price first";
    // The price is stored directly because the answer handler is called with null below and brings
    // no entry of its own.
    PaidActionMgr::get_Instance()->SetEntry(1, 1, 50, 0, 0);
    Mgr()->OnPaidInfo(true, nullptr);
    EXPECT_TRUE(Mgr()->IsPaidInfoLoaded());
    // The successful price answer carries on to the variables by itself, without another UseOrBuy.
    EXPECT_EQ(NextSent(), "4/106: 2 1 118");
    RefillCounterMgr::UseOrBuy();
    EXPECT_EQ(NextSent(), "4/106: 2 1 118") << "then only the variables";
}

TEST_F(RefillCounterMgrTest, ThePurchaseOutcomeFollowsCounterMoneyPurchasesAndLevel)
{
    PaidActionMgr::get_Instance()->SetEntry(1, 1, 50, 0, 0);
    // The price is 50, so 49 is too little and 50 is enough for an offer. With all 3 of 3
    // purchases used, level 8 is still sent to the shop while level 9 has none left. The first
    // case has money and purchases to spare, so only the full counter decides it.
    struct Case
    {
        uint8_t count, max, used, allowed;
        uint32_t money;
        uint8_t level;
        RefillBuyOutcome outcome;
    } cases[] = {
        {5, 5, 0, 3, 100, 1, RefillBuyOutcome::Full},
        {1, 5, 0, 3, 49, 1, RefillBuyOutcome::NotEnoughMoney},
        {1, 5, 0, 3, 50, 1, RefillBuyOutcome::Offer},
        {1, 5, 3, 3, 50, 8, RefillBuyOutcome::ToShop},
        {1, 5, 3, 3, 50, 9, RefillBuyOutcome::NoBuysLeft},
    };
    // The cases share the same managers, so each one sets money, level, counter and purchases anew
    // before choosing.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        PlayerDataMgr::get_Instance()->SetResourceAmount(RefillCounterMgr::kMoneyKind, c.money);
        PlayerDataMgr::get_Instance()->SetTier(c.level);
        Mgr()->TrySetCount(PairVarEntry{RefillCounterMgr::kCountVar, c.count, c.max});
        Mgr()->TrySetBuys(PairVarEntry{RefillCounterMgr::kBuysVar, c.used, c.allowed});
        EXPECT_EQ(Mgr()->ChooseBuyOutcome(), c.outcome);
    }

    // A full counter and no purchases left end in tips, not dialogs.
    Mgr()->OnBuyVars(true, Pairs({{1, 0, 3}, {RefillCounterMgr::kCountVar, 5, 5}}));
    // Relies on the money and level left by the last case above; with level 8 the same variables
    // would lead to the shop instead of this tip.
    Mgr()->OnBuyVars(true, Pairs({{1, 3, 3}, {RefillCounterMgr::kCountVar, 1, 5}})); // level 9
    Mgr()->OnBuyVars(true, Pairs({{RefillCounterMgr::kCountVar, 1, 5}}));          // one entry: nothing
    // Exactly two tips, first for the full counter and then for the used-up purchases, so the
    // one-entry answer added nothing.
    EXPECT_EQ(s_Tips, (std::vector<std::string>{"7:t20928", "7:t20661"}));
}
