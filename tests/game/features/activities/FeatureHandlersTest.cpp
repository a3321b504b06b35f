// Window 88's handlers of activity kinds 1 to 7: the manager's factories give each kind its
// feature object and drive it through the handler operations; the follow-ups of accepted claims
// reach the kind's feature (the prize track's run, the gains of the fund and the dual reward)
// only while window 88 is visible.
#include "game/features/activities/DualRewardActivity.h"
#include "game/features/activities/FeatureHandlers.h"
#include "game/features/activities/PackOfferActivity.h"
#include "game/features/activities/PrizeTrackActivity.h"
#include "game/features/activities/RewardRowActivity.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/world/startup/GrantHandlers.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tools/frames/FrameWriter.h"
#include "tests/game/features/activities/ActivityFeatureTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
bool& WindowVisible()
{
    static bool visible = false;
    return visible;
}

std::vector<RewardEntry>& Gains()
{
    static std::vector<RewardEntry> gains;
    return gains;
}

class FeatureHandlersTest : public ActivityFeatureTest
{
protected:
    FeatureHandlersTest()
    {
        RegisterWindow88Classes();
        InstallFeatureHandlers();
        Window88Mgr::DestroyInstance();
        WindowVisible() = false;
        Gains().clear();
        Window88View view;
        view.isVisible = [] { return WindowVisible(); };
        Window88Mgr::SetView(view);
        ActivityFeatureHandler::SetGainListener([](const RewardEntry& reward) { Gains().push_back(reward); });
    }
    ~FeatureHandlersTest() override
    {
        ActivityFeatureHandler::SetGainListener(nullptr);
        Window88Mgr::SetView(Window88View{});
        Window88Mgr::DestroyInstance();
    }

    static ActivityFeatureHandler* HandlerOf(int32_t kind)
    {
        IActivityHandler* handler = nullptr;
        Window88Mgr::get_Instance()->GetHandler(kind, handler);
        return dynamic_cast<ActivityFeatureHandler*>(handler);
    }
};

template <class T>
bool IsA(System::Object* feature)
{
    return dynamic_cast<T*>(feature) != nullptr;
}
} // namespace

TEST_F(FeatureHandlersTest, EachKindDrivesItsFeatureThroughTheHandlerOperations)
{
    struct Case
    {
        int32_t kind;
        bool (*isFeature)(System::Object*);
        int32_t activityId;
    };
    const Case cases[] = {
        {1, &IsA<LevelRewardActivity>, 11}, {2, &IsA<ValueRewardActivity>, 12}, {3, &IsA<FundActivity>, 10},
        {4, &IsA<PrizeTrackActivity>, 15},  {5, &IsA<TierPackActivity>, 9},     {6, &IsA<DualRewardActivity>, 14},
        {7, &IsA<LevelPackActivity>, 13},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        ActivityFeatureHandler* handler = HandlerOf(c.kind);
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->GetKind(), c.kind);
        EXPECT_TRUE(c.isFeature(handler->GetFeature()));
        EXPECT_EQ(HandlerOf(c.kind), handler) << "one feature object per kind";
        EXPECT_EQ(Window88Mgr::GetDetailId(c.kind), c.activityId);
        EXPECT_EQ(handler->GetState(), 0) << "not set up before its entry";
        // An entry without its activity's detail sets the feature up idle; showing, leaving and
        // ticking it without window 88 loaded draw nothing.
        handler->SetEntry(Keep(Window88Entry::New(c.kind, 1)));
        handler->Refresh();
        EXPECT_GE(handler->GetState(), 1);
        EXPECT_LE(handler->GetState(), 3);
        handler->Show();
        handler->UpdateTime();
        handler->Deactivate();
    }
    for (int32_t kind : {0, 8, 18, 19, -1})
        EXPECT_EQ(ActivityFeatureHandler::New(kind), nullptr) << kind;
}

TEST_F(FeatureHandlersTest, AcceptedClaimsReachTheKindsFeatureWhileWindow88IsVisible)
{
    struct Case
    {
        int32_t code;
        bool visible;
        bool running;
        size_t gains;
    };
    const Case cases[] = {
        {15, false, false, 0}, // hidden: only the entries are refreshed
        {15, true, true, 0},   // the prize track's run
        {10, true, false, 0},  // the fund not bought: no gain
        {14, true, false, 1},  // the dual reward's resource-1 gain
        {9, true, false, 0},   // a tier pack without its offer: no gain
        {11, true, false, 0},  // the level rewards have no follow-up
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        Window88Mgr::DestroyInstance();
        Gains().clear();
        WindowVisible() = c.visible;
        auto* prize = dynamic_cast<PrizeTrackActivity*>(HandlerOf(PrizeTrackActivity::kKind)->GetFeature());
        ASSERT_NE(prize, nullptr);
        Window88Mgr::get_Instance()->OnHandlerEvent(c.code);
        EXPECT_EQ(prize->IsRunning(), c.running);
        ASSERT_EQ(Gains().size(), c.gains);
        if (c.gains != 0)
        {
            EXPECT_EQ(Gains()[0].kind, 1);
        }
    }
}

TEST_F(FeatureHandlersTest, AnAcceptedPackPurchaseShowsTheOffersItemsAsItsGain)
{
    // One offer (id 7: item 301, five of them) in the activity's list.
    auto* defs = System::ArrayOf<ActivityDef>::New(1);
    defs->At(0).Init(0);
    defs->At(0).key = 1;
    defs->At(0).linkId = 80;
    ActivityTables::get_Instance()->StoreActivityDefs(defs);
    auto* links = System::ArrayOf<LinkRow>::New(1);
    links->At(0).key = 80;
    links->At(0).items = System::ArrayOf<LinkItem>::New(1);
    links->At(0).items->At(0) = LinkItem{0x70007u, 0, 1, 0};
    ActivityTables::get_Instance()->StoreLinkRows(links);
    auto* offers = System::ArrayOf<OfferRecord>::New(1);
    offers->At(0) = OfferRecord{};
    offers->At(0).id = 7;
    offers->At(0).item = 301u | 5u << 16;
    ActivityTables::get_Instance()->StoreOfferRecords(offers);
    WindowVisible() = true;
    for (int32_t kind : {TierPackActivity::kKind, LevelPackActivity::kKind})
    {
        SCOPED_TRACE(kind);
        Gains().clear();
        ActivityFeatureHandler* handler = HandlerOf(kind);
        handler->SetEntry(MakeEntry(kind, static_cast<uint16_t>(Window88Mgr::GetDetailId(kind))));
        Window88Mgr::get_Instance()->OnHandlerEvent(Window88Mgr::GetDetailId(kind));
        ASSERT_EQ(Gains().size(), 1u);
        EXPECT_EQ(Gains()[0].kind, 301);
        EXPECT_EQ(Gains()[0].amount, 5u);
    }
}

TEST_F(FeatureHandlersTest, APrizeRunHoldsWindow88BusyThenTheHubRedrawsTheCurrentKind)
{
    struct Record
    {
        static std::vector<std::string>& Calls()
        {
            static std::vector<std::string> calls;
            return calls;
        }
    };
    Record::Calls().clear();
    const PrizeTrackHooks saved = PrizeTrackActivity::GetHooks();
    PrizeTrackHooks hooks;
    hooks.setBusy = [](bool busy) { Record::Calls().push_back(busy ? "busy on" : "busy off"); };
    PrizeTrackActivity::SetHooks(hooks);
    Window88View view = Window88Mgr::GetView();
    view.showTab = [](uint8_t kind) { Record::Calls().push_back("show " + std::to_string(kind)); };
    Window88Mgr::SetView(view);
    PrizeTrackActivity::SetVariantDraw([] { return 0; });
    WindowVisible() = true;

    auto* prize = dynamic_cast<PrizeTrackActivity*>(HandlerOf(PrizeTrackActivity::kKind)->GetFeature());
    ASSERT_NE(prize, nullptr);
    Window88Mgr::get_Instance()->OnHandlerEvent(15);
    ASSERT_TRUE(prize->IsRunning());
    EXPECT_EQ(Record::Calls(), (std::vector<std::string>{"busy on"})) << "the run's start redraws nothing";
    for (int32_t frame = 0; frame < 400 && prize->IsRunning(); ++frame)
        prize->UpdateRun(0.05f);
    EXPECT_FALSE(prize->IsRunning());
    // The overlay goes off, then the hub shows its current kind again (once, at the run's end).
    EXPECT_EQ(Record::Calls(), (std::vector<std::string>{"busy on", "busy off", "show 0"}));

    PrizeTrackActivity::SetVariantDraw(nullptr);
    PrizeTrackActivity::SetHooks(saved);
}

// A grant of reason 18 (3/100) is the prize track's credit: its feature reads what it gained; a
// grant of another reason leaves it alone.
TEST_F(FeatureHandlersTest, AGrantOfReason18CreditsThePrizeTrack)
{
    auto* prize = dynamic_cast<PrizeTrackActivity*>(HandlerOf(PrizeTrackActivity::kKind)->GetFeature());
    ASSERT_NE(prize, nullptr);
    PlayerDataMgr::get_Instance()->SetResourceAmount(PrizeTrackActivity::kResource, 700);
    auto grant = [](uint8_t reason) {
        FrameWriter w;
        w.PutByte(reason).PutByte(1).PutUInt16(1).PutUInt32(700);
        Packet packet = HandlerPacket(3, 100, w.Body());
        GrantHandlers::OnGrants(packet);
    };
    grant(12);
    EXPECT_EQ(prize->GetGained(), 0);
    grant(18);
    EXPECT_EQ(prize->GetGained(), 700) << "no run began: the whole balance is the gain";
}

TEST_F(FeatureHandlersTest, TheDualRewardEvaluatesFromTheTimerThenTheCounterVariables)
{
    ActivityFeatureHandler* handler = HandlerOf(DualRewardActivity::kKind);
    auto* dual = dynamic_cast<DualRewardActivity*>(handler->GetFeature());
    ASSERT_NE(dual, nullptr);
    handler->SetEntry(MakeEntry(DualRewardActivity::kKind, DualRewardActivity::kActivityId));
    PlayerVarMgr* vars = PlayerVarMgr::get_Instance();

    // Nothing known: the timers are asked for first; the counters only once they have answered.
    handler->Refresh();
    EXPECT_EQ(vars->GetPendingDoubleCount(), 1);
    EXPECT_EQ(vars->GetPendingPairCount(), 0);
    FrameWriter timers;
    timers.PutByte(2).PutByte(1).PutDouble(1.0).PutByte(2).PutDouble(73000.0);
    PacketReader timerBody = HandlerPacket(4, 130, timers.Body()).body;
    vars->OnDoubleVarUpdate(timerBody);
    EXPECT_EQ(vars->GetPendingDoubleCount(), 0);
    EXPECT_EQ(vars->GetPendingPairCount(), 1);
    EXPECT_EQ(dual->GetSecondEnd().GetYear(), 2099) << "timer 2's server time";
    EXPECT_EQ(dual->GetState(), 1) << "the options wait for the counters";
    // Counter 116 is the pair (first, second): its second byte is the unlock count.
    FrameWriter counters;
    counters.PutByte(2).PutByte(115).PutByte(0).PutByte(0).PutByte(116).PutByte(7).PutByte(2);
    PacketReader counterBody = HandlerPacket(4, 106, counters.Body()).body;
    vars->OnPairVarUpdate(counterBody);
    EXPECT_EQ(dual->GetUnlockCount(), 2);
    EXPECT_EQ(dual->GetOption(1), DualRewardActivity::kClaimable);
    EXPECT_EQ(dual->GetOption(0), DualRewardActivity::kLocked) << "without flag 121";
    EXPECT_EQ(dual->GetState(), 2);

    // Known values answer within the refresh: an unlock count of 0 with timer 2 still running.
    vars->SetPairVar(116, 7, 0);
    handler->Refresh();
    EXPECT_EQ(vars->GetPendingDoubleCount(), 0);
    EXPECT_EQ(vars->GetPendingPairCount(), 0);
    EXPECT_EQ(dual->GetUnlockCount(), 0);
    EXPECT_EQ(dual->GetOption(1), DualRewardActivity::kLocked) << "no running row on this page: lapsed";
    EXPECT_TRUE(dual->IsSecondLapsed());
}
