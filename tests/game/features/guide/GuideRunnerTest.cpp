// The guide's running side over trigger and step rows stored through the data manager: queueing,
// advancing by step kind, the skip mark, pending starts, the disabled guide, and a window step
// whose window never opens (its report read back at the loopback world, which answers it).
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/notices/NoticeQueueMgr.h"
#include "game/features/progress/PlayerProgressMgr.h"
#include "game/features/session/SessionMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
int32_t s_RunnerEnds = 0;
void CountRunnerEnd()
{
    ++s_RunnerEnds;
}
GuideEndCallback* CountingRunnerEnds()
{
    return static_cast<GuideEndCallback*>(System::Delegate::Of<&CountRunnerEnd>(Runtime::ClassOf<GuideEndCallback>(), nullptr));
}

// id, enabled, kind (1 chained, 2 end message), completion flag, counter rule, first step.
GuideStepRow RunnerGroup(uint16_t id, uint8_t kind, uint16_t flag, uint32_t counterRule, uint16_t firstStep)
{
    GuideStepRow row{};
    row.id = id;
    row.value2 = 1;
    row.value3 = kind;
    row.doneFlag = flag;
    row.value5 = counterRule;
    row.value8 = firstStep;
    return row;
}

GuidePageRow RunnerStep(uint16_t id, uint16_t next, uint8_t kind, const char* parameter = nullptr,
                        const char* parameter2 = nullptr, const char* parameter3 = nullptr)
{
    GuidePageRow row{};
    row.id = id;
    row.nextId = next;
    row.value24 = kind;
    row.text1 = parameter != nullptr ? System::String::NewUtf8(parameter) : nullptr;
    row.text2 = parameter2 != nullptr ? System::String::NewUtf8(parameter2) : nullptr;
    row.text3 = parameter3 != nullptr ? System::String::NewUtf8(parameter3) : nullptr;
    return row;
}

template <class Row>
System::ArrayOf<Row>* RunnerRows(std::initializer_list<Row> rows)
{
    auto* array = System::ArrayOf<Row>::New(static_cast<int32_t>(rows.size()));
    int32_t i = 0;
    for (const Row& row : rows)
        array->Data()[i++] = row;
    return array;
}

// Windows 1, 51 and 56 as the guide sees them: registered, shown and hidden.
class GuideTestWindow final : public WindowBase
{
public:
    static void RegisterClass(Runtime::ClassBuilder<GuideTestWindow>&) {}
};

int32_t s_TargetClicks = 0;
int32_t s_ListenerClicks = 0;
void CountTargetClick()
{
    ++s_TargetClicks;
}
void CountListenerClick()
{
    ++s_ListenerClicks;
}
template <void (*Count)()>
NuvraEngine::Events::EngineAction* ClickCounter()
{
    return static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Count>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), nullptr));
}

void SetFlag(int32_t flag)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const uint16_t index = static_cast<uint16_t>((flag - 1) / 8);
    player->SetFlagByte(index, static_cast<uint8_t>(player->GetFlagByte(index) | (1u << ((flag - 1) % 8))));
}

class GuideRunnerTest : public ApiTest
{
protected:
    GuideRunnerTest()
    {
        DropUI();
        GuideMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        s_RunnerEnds = 0;
        DataMgr::get_Instance()->StoreGuideStepRows(RunnerRows<GuideStepRow>({
            RunnerGroup(20, 2, 760, 0, 201),
            RunnerGroup(21, 0, 761, 0, 211),
            RunnerGroup(22, 1, 762, 1, 221), // counter rule 1: the first advance repeats the step
            RunnerGroup(23, 1, 801, 0, 231),
        }));
        DataMgr::get_Instance()->StoreGuidePageRows(RunnerRows<GuidePageRow>({
            RunnerStep(201, 202, GuideMgr::kStepTap),
            RunnerStep(202, 0, GuideMgr::kStepTap),
            RunnerStep(211, 0, GuideMgr::kStepTap),
            RunnerStep(221, 222, GuideMgr::kStepTap),
            RunnerStep(222, 0, GuideMgr::kStepTap),
            RunnerStep(231, 232, GuideMgr::kStepWindowShown, "77"),
            RunnerStep(232, 0, GuideMgr::kStepTap),
            RunnerStep(301, 302, GuideMgr::kStepWindowShown, "35"),
            RunnerStep(302, 303, GuideMgr::kStepWindowHidden, "35"),
            RunnerStep(303, 304, GuideMgr::kStepEntry, "9"),
            RunnerStep(304, 305, GuideMgr::kStepSetFlag, "790"),
            RunnerStep(305, 306, GuideMgr::kStepBattleAction, "4"),
            RunnerStep(306, 307, GuideMgr::kStepBattleNotice),
            RunnerStep(307, 0, GuideMgr::kStepReport, "770"),
        }));
    }
    ~GuideRunnerTest() override
    {
        SessionMgr::get_Instance()->SetLoggedIn(false);
        GuideMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DropUI();
    }
    // No UI manager of another test (nor one a tip made) answers for this one.
    static void DropUI()
    {
        UIMgr::DestroyInstance();
        UIMgr::ResetStatics();
    }
    UIMgr* FreshUI()
    {
        DropUI();
        return UIMgr::Attach(NewObject("UIMgr"));
    }

    GuideMgr* Guide() { return GuideMgr::get_Instance(); }
    std::string Current() { return std::to_string(Guide()->GetCurrentTrigger().id) + "/" + std::to_string(Guide()->GetCurrentStep().id); }
};
} // namespace

TEST_F(GuideRunnerTest, AStartWhileAGroupRunsOnlyQueues)
{
    EXPECT_FALSE(Guide()->IsRunning());
    Guide()->StartGuide(2, 20, CountingRunnerEnds());
    EXPECT_EQ(Current(), "20/201");
    EXPECT_TRUE(Guide()->IsRunning());
    Guide()->StartGuide(2, 21, nullptr);
    EXPECT_EQ(Current(), "20/201") << "the running group stays";
    EXPECT_EQ(Guide()->GetQueuedCount(), 1);

    // Each advance queues the next step behind the waiting group; the last step of a group serves
    // the queue before the guide ends.
    std::vector<std::string> seen;
    std::vector<bool> running;
    for (int32_t i = 0; i < 3; ++i)
    {
        Guide()->Advance();
        seen.push_back(Current());
        running.push_back(Guide()->IsRunning());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"21/211", "20/202", "0/0"}));
    EXPECT_EQ(running, (std::vector<bool>{true, true, false})) << "running until the last step ends the guide";
    EXPECT_EQ(s_RunnerEnds, 1) << "group 20's callback, when the guide ended";
    EXPECT_EQ(Guide()->GetQueuedCount(), 0);

    // An unknown or absent group starts nothing and runs the callback at once.
    Guide()->StartGuide(2, 99, CountingRunnerEnds());
    Guide()->StartGuide(2, 0, CountingRunnerEnds());
    EXPECT_EQ(s_RunnerEnds, 3);
    EXPECT_EQ(Current(), "0/0");
}

TEST_F(GuideRunnerTest, ACounterRuleRepeatsTheFirstStepOnce)
{
    Guide()->StartGuide(2, 22, nullptr);
    Guide()->Advance();
    EXPECT_EQ(Current(), "22/221") << "the counter began at 0: the same step again";
    Guide()->Advance();
    EXPECT_EQ(Current(), "22/222");
}

TEST_F(GuideRunnerTest, StepsCompleteByTheirKinds)
{
    DataMgr::get_Instance()->StoreGuideStepRows(RunnerRows<GuideStepRow>({RunnerGroup(30, 0, 763, 0, 301)}));
    Guide()->StartGuide(2, 30, nullptr);
    struct Case
    {
        const char* what;
        std::function<void()> wrong;
        std::function<void()> right;
        const char* after;
    };
    auto* four = System::ArrayOf<System::Object*>::New(1);
    four->At(0) = Runtime::Box<int32_t>(4);
    auto* five = System::ArrayOf<System::Object*>::New(1);
    five->At(0) = Runtime::Box<int32_t>(5);
    const Case cases[] = {
        {"3: window 35 shown", [&] { Guide()->OnWindowEvent(35, 2); }, [&] { Guide()->OnWindowEvent(35, 1); }, "30/302"},
        {"4: window 35 hidden", [&] { Guide()->OnWindowEvent(36, 2); }, [&] { Guide()->OnWindowEvent(35, 2); }, "30/303"},
        {"5: entry 9", [&] { GameEventHub::get_Instance()->RaiseEntryEvent(2, 9, 0); },
         [&] { GameEventHub::get_Instance()->RaiseEntryEvent(1, 9, 0); }, "30/305"},
        {"10: battle action 4", [&] { EXPECT_FALSE(Guide()->CheckBattleAction(five)); }, [&] {
             EXPECT_TRUE(Guide()->CheckBattleAction(four));
         }, "30/306"},
        {"8: battle notice", [] {}, [&] { Guide()->OnBattleNotice(); }, "30/307"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Guide()->BeginStep();
        c.wrong();
        const std::string before = Current();
        c.right();
        EXPECT_NE(Current(), before);
        if (std::string(c.what).rfind("5:", 0) == 0)
        {
            // Kind 7 of the next step sets its flag and completes inside BeginStep.
            EXPECT_EQ(Current(), "30/304");
            Guide()->BeginStep();
            EXPECT_TRUE(PlayerDataMgr::get_Instance()->IsFlagSet(790));
        }
        EXPECT_EQ(Current(), c.after);
    }
    Guide()->BeginStep();
    // Not a battle-action step: every action passes.
    EXPECT_TRUE(Guide()->CheckBattleAction(nullptr));
}

TEST_F(GuideRunnerTest, ABattleCodeOfAnotherTypeIsAnInvalidCast)
{
    DataMgr::get_Instance()->StoreGuideStepRows(RunnerRows<GuideStepRow>({RunnerGroup(30, 0, 763, 0, 305)}));
    Guide()->StartGuide(2, 30, nullptr);
    Guide()->BeginStep();
    auto* text = System::ArrayOf<System::Object*>::New(1);
    text->At(0) = System::String::NewUtf8("4");
    EXPECT_THROW(Guide()->CheckBattleAction(text), System::Exception*);
    EXPECT_FALSE(Guide()->CheckBattleAction(System::ArrayOf<System::Object*>::New(2)));
    EXPECT_EQ(Current(), "30/305");
}

TEST_F(GuideRunnerTest, TheSkipMarkHoldsANewStepWithASuccessor)
{
    Guide()->StartGuide(2, 20, nullptr);
    Guide()->EndGuide(false, true); // a skip: reported (not logged in: nothing sent), marked
    EXPECT_TRUE(Guide()->GetEndReported());
    Guide()->StartGuide(2, 20, nullptr);
    Guide()->Advance(); // the skip's reply
    EXPECT_EQ(Current(), "20/201") << "the mark is cleared, the step stays";
    EXPECT_FALSE(Guide()->GetEndReported());
    Guide()->Advance();
    EXPECT_EQ(Current(), "20/202");
}

TEST_F(GuideRunnerTest, PendingStartsAndTheDisabledGuide)
{
    // 0xFFFF: the first open group (kind 1, flag clear) once the running script ends.
    Guide()->SetPendingGroup(GuideMgr::kPendingFirstOpen);
    GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(3));
    EXPECT_EQ(Current(), "0/0");
    GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(9)); // the hub's state channel
    EXPECT_EQ(Current(), "22/221");
    EXPECT_EQ(Guide()->GetPendingGroup(), 0);
    Guide()->EndGuide(true, false);

    // A pending group that does not start is still cleared.
    Guide()->SetPendingGroup(99);
    Guide()->OnStateEvent(9);
    EXPECT_EQ(Guide()->GetPendingGroup(), 0);
    EXPECT_EQ(Current(), "0/0");

    Guide()->SetEnabled(false);
    Guide()->StartGuide(1, 0, CountingRunnerEnds());
    EXPECT_EQ(s_RunnerEnds, 1);
    EXPECT_TRUE(GuideMgr::IsGuideFinished());
    EXPECT_EQ(Current(), "0/0");
}

// Steps that report a flag (kind 6) wait for the world's 4/55 answer; a step waiting for window
// 77, which never opens, ends the guide after 30 s with its report sent once.
TEST_F(GuideRunnerTest, ReportsAndAWindowThatNeverOpens)
{
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    LoopbackGameWorld world(server, GameWorldConfig{});
    NetClient::Init();
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    SessionMgr::get_Instance()->SetLoggedIn(true);

    DataMgr::get_Instance()->StoreGuideStepRows(
        RunnerRows<GuideStepRow>({RunnerGroup(30, 0, 763, 0, 307), RunnerGroup(23, 1, 801, 0, 231)}));
    Guide()->StartGuide(2, 30, CountingRunnerEnds());
    Guide()->BeginStep();
    ASSERT_TRUE(NetTest::PumpUntil([] { return s_RunnerEnds == 1; })) << "the answer advanced the last step";
    EXPECT_EQ(Current(), "0/0");

    Guide()->OnTimeTick(1000.0);
    Guide()->StartGuide(2, 23, CountingRunnerEnds());
    Guide()->BeginStep();
    Guide()->OnTimeTick(1029.5);
    EXPECT_EQ(Current(), "23/231") << "still waiting";
    Guide()->OnTimeTick(1030.0);
    EXPECT_EQ(Current(), "0/0") << "the wait is over";
    EXPECT_EQ(s_RunnerEnds, 2);
    ASSERT_TRUE(NetTest::PumpUntil([&] { return world.GetRecorded(4, 55).size() == 2; }));
    // The answer to the report finds no step: the guide stays ended, nothing more is sent.
    for (int32_t i = 0; i < 5; ++i)
    {
        NetTest::PumpOnce();
        Guide()->OnTimeTick(1100.0 + i * 40);
    }
    const std::vector<LoopbackGameWorld::Recorded> reports = world.GetRecorded(4, 55);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].body, (std::vector<uint8_t>{770 & 0xFF, 770 >> 8}));
    EXPECT_EQ(reports[1].body, (std::vector<uint8_t>{801 & 0xFF, 801 >> 8}));
    EXPECT_EQ(s_RunnerEnds, 2);
    EXPECT_EQ(Current(), "0/0");

    NetClient::Shutdown();
    RequestWaitMgr::get_Instance()->ClearAll();
    server.Stop();
}

// The runner hears the hub: a window shown through it completes a window step, the hub's server
// time drives the wait, and a released runner is no longer a listener.
TEST_F(GuideRunnerTest, TheHubsWindowAndTimeEventsReachTheRunner)
{
    GameEventHub* hub = GameEventHub::get_Instance();
    DataMgr::get_Instance()->StoreGuideStepRows(RunnerRows<GuideStepRow>({RunnerGroup(30, 0, 763, 0, 301)}));
    Guide()->StartGuide(2, 30, nullptr);
    Guide()->BeginStep();
    hub->OnWindowEvent(WindowEvent{35, WindowEventKind::Shown, 0});
    EXPECT_EQ(Current(), "30/302");

    DataMgr::get_Instance()->StoreGuideStepRows(RunnerRows<GuideStepRow>({RunnerGroup(23, 1, 801, 0, 231)}));
    Guide()->EndGuide(true, false);
    const System::DateTime start = System::DateTime::Create(2026, 1, 2, 10, 0, 0);
    hub->NotifyTimeTick(start);
    Guide()->StartGuide(2, 23, nullptr);
    Guide()->BeginStep();
    hub->NotifyTimeTick(System::DateTime::Create(2026, 1, 2, 10, 0, 29));
    EXPECT_EQ(Current(), "23/231");
    hub->NotifyTimeTick(System::DateTime::Create(2026, 1, 2, 10, 0, 30));
    EXPECT_EQ(Current(), "0/0");

    const int32_t listeners = hub->GetWindowListenerCount();
    GuideMgr::DestroyInstance();
    EXPECT_EQ(hub->GetWindowListenerCount(), listeners - 1);
}

// Kind 2 hands the named button's click to window 56's highlight (the window's listener joins it
// only while the guide follows the player's progress); its click selects page text3 of window 71;
// kind 9 sets the battle's guide switch and completes.
TEST_F(GuideRunnerTest, ButtonStepsAndTheBattleSwitch)
{
    DataMgr::get_Instance()->StoreGuideStepRows(RunnerRows<GuideStepRow>({RunnerGroup(40, 0, 764, 0, 401)}));
    DataMgr::get_Instance()->StoreGuidePageRows(RunnerRows<GuidePageRow>({
        RunnerStep(401, 402, GuideMgr::kStepButton, "GuideTarget", "1", "3"),
        RunnerStep(402, 403, GuideMgr::kStepBattleSwitch, "1"),
        RunnerStep(403, 404, GuideMgr::kStepBattleSwitch, "0"),
        RunnerStep(404, 0, GuideMgr::kStepTap),
    }));
    static std::vector<bool> switches;
    switches.clear();
    GuideMgr::SetBattleSwitchSink([](bool on) { switches.push_back(on); });
    s_TargetClicks = 0;
    s_ListenerClicks = 0;
    auto* target = NewObject("GuideTarget")->AddComponent<NuvraEngine::UI::Button>();
    target->get_onClick()->AddListener(ClickCounter<&CountTargetClick>());
    auto* highlight = NewObject("GuideHighlight")->AddComponent<NuvraEngine::UI::Button>();

    Guide()->StartGuide(2, 40, nullptr);
    Guide()->BeginStep(highlight, ClickCounter<&CountListenerClick>());
    highlight->get_onClick()->Invoke();
    EXPECT_EQ(s_TargetClicks, 1) << "the highlight carries the target's click";
    EXPECT_EQ(s_ListenerClicks, 0) << "flag 1996 clear: the listener stays out";
    SetFlag(GuideMgr::kFollowFlag);
    Guide()->BeginStep(highlight, ClickCounter<&CountListenerClick>());
    highlight->get_onClick()->Invoke();
    EXPECT_EQ(s_TargetClicks, 2);
    EXPECT_EQ(s_ListenerClicks, 1);

    Guide()->OnStepButton();
    EXPECT_EQ(BagMgr::get_Instance()->GetSelectedPage(), 3);
    Guide()->Advance();
    EXPECT_EQ(Current(), "40/402");
    Guide()->BeginStep();
    EXPECT_EQ(Current(), "40/403") << "kind 9 completes at once";
    EXPECT_TRUE(GuideMgr::GetBattleSwitch());
    Guide()->BeginStep();
    EXPECT_EQ(Current(), "40/404");
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
    Guide()->OnStepButton(); // not a button step: the page stays
    EXPECT_EQ(BagMgr::get_Instance()->GetSelectedPage(), 3);
    GuideMgr::SetBattleSwitchSink(nullptr);
}

// Where a started group begins: with window 51 registered and flag 1996 set, at the step of the
// player's progress record, at none without one; with no open group left, mode 1 queues the
// level notice of the player's level.
TEST_F(GuideRunnerTest, TheProgressRecordChoosesTheStartStep)
{
    if (!Runtime::ClassOf<GuideTestWindow>()->IsRegistered())
        Runtime::RegisterClass<GuideTestWindow, WindowBase>(Runtime::MetadataRegistry::CreateImage("GuideTests.dll"), "Tests",
                                                            "GuideTestWindow");
    UIMgr* ui = FreshUI();
    PlayerProgressMgr::DestroyInstance();
    NoticeQueueMgr::DestroyInstance();
    DataMgr::get_Instance()->StoreGuideStepRows(RunnerRows<GuideStepRow>({RunnerGroup(50, 2, 765, 0, 501)}));
    GuidePageRow first = RunnerStep(501, 502, GuideMgr::kStepTap);
    first.match = {5, 1};
    GuidePageRow second = RunnerStep(502, 0, GuideMgr::kStepTap);
    second.match = {5, 2};
    DataMgr::get_Instance()->StoreGuidePageRows(RunnerRows<GuidePageRow>({first, second}));

    Guide()->StartGuide(1, 0, nullptr);
    EXPECT_EQ(NoticeQueueMgr::get_Instance()->GetNoticeCount(), 1) << "no open group of state 1";

    SetFlag(GuideMgr::kFollowFlag);
    ASSERT_TRUE(ui->RegisterWindow(GuideMgr::kProgressWindow, NewObject("Window51")->AddComponent<GuideTestWindow>()));
    Guide()->StartGuide(2, 50, CountingRunnerEnds());
    EXPECT_EQ(Current(), "0/0") << "no progress record: no step";
    EXPECT_EQ(s_RunnerEnds, 1);
    PlayerProgressMgr::get_Instance()->SetRecord(PlayerProgressRecord{5, 2});
    Guide()->StartGuide(2, 50, nullptr);
    EXPECT_EQ(Current(), "50/502") << "the chain followed to the record's index";
    Guide()->EndGuide(true, false);
    PlayerProgressMgr::DestroyInstance();
    NoticeQueueMgr::DestroyInstance();
}

// A window step on window 1, open already, completes at once; the session's state refresh and
// login start the guide.
TEST_F(GuideRunnerTest, AnOpenDialogAndTheSessionCallers)
{
    if (!Runtime::ClassOf<GuideTestWindow>()->IsRegistered())
        Runtime::RegisterClass<GuideTestWindow, WindowBase>(Runtime::MetadataRegistry::CreateImage("GuideTests.dll"), "Tests",
                                                            "GuideTestWindow");
    UIMgr* ui = FreshUI();
    ASSERT_TRUE(ui->RegisterWindow(GuideMgr::kDialogWindow, NewObject("Window1")->AddComponent<GuideTestWindow>()));
    DataMgr::get_Instance()->StoreGuideStepRows(RunnerRows<GuideStepRow>({RunnerGroup(60, 1, 766, 0, 601)}));
    DataMgr::get_Instance()->StoreGuidePageRows(
        RunnerRows<GuidePageRow>({RunnerStep(601, 602, GuideMgr::kStepWindowShown, "1"), RunnerStep(602, 0, GuideMgr::kStepTap)}));

    ui->ShowWindow(GuideMgr::kDialogWindow, nullptr);
    Guide()->StartGuide(2, 60, nullptr);
    Guide()->BeginStep();
    EXPECT_EQ(Current(), "60/602") << "window 1 was open already";
    ui->HideWindow(GuideMgr::kDialogWindow, false);
    Guide()->OnWindowEvent(GuideMgr::kDialogWindow, 2);
    EXPECT_EQ(Current(), "60/602");

    // 1/68 ends the running guide quietly and starts the first open group; 1/71 starts it only
    // while flag 1996 is set.
    GuideMgr::OnStateRefresh();
    EXPECT_EQ(Current(), "60/601");
    Guide()->EndGuide(true, false);
    GuideMgr::OnLoginStarted();
    EXPECT_EQ(Current(), "0/0");
    SetFlag(GuideMgr::kFollowFlag);
    GuideMgr::OnLoginStarted();
    EXPECT_EQ(Current(), "60/601");
    Guide()->EndGuide(true, false);
}
