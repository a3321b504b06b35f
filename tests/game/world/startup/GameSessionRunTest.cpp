// The game session's object as the player starts it: it carries the root component and not the
// main component beside it (the main component's frame step runs once a frame, before and after
// the login), the native event listener and the session's component; the root component's
// in-game steps (a countdown's expiry, the server timers) run only once the login state is in the
// game, one server-timer step a frame. (Part of the common feature tests, whose entry registers
// the game's features as the player does.)
#include "game/world/startup/GameSessionRun.h"

#include "engine/core/Objects/BehaviourManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "game/data/DataMgr.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/events/CountdownMgr.h"
#include "game/features/events/ServerTimerList.h"
#include "game/net/NetClient.h"
#include "game/world/main/GameMain.h"
#include "game/world/main/GameRoot.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

namespace
{
int g_Steps = 0;
int g_Expiries = 0;
int g_TimerTicks = 0;

template <int* Count>
void CountUp()
{
    ++*Count;
}

template <int* Count>
NuvraEngine::Events::EngineAction* Counter()
{
    return static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&CountUp<Count>>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), nullptr));
}

// Server dates as the server sends them (days since 1899-12-30).
constexpr double kServerDay = 45000.0;

class GameSessionRunTest : public ApiTest
{
protected:
    GameSessionRunTest()
    {
        g_Steps = g_Expiries = g_TimerTicks = 0;
        RegisterGameSessionRun();
        LoginMgr::get_Instance()->SetLoggedIn(false);
        CountdownMgr::DestroyInstance();
        ServerTimerList::Clear();
        GameMain::SetDispatchWatcher(&CountUp<&g_Steps>);
    }
    ~GameSessionRunTest() override
    {
        GameMain::SetDispatchWatcher(nullptr);
        LoginMgr::get_Instance()->SetLoggedIn(false);
        CountdownMgr::DestroyInstance();
        ServerTimerList::Clear();
        if (NuvraEngine::Object::op_Implicit(holder))
            NuvraEngine::Object::DestroyImmediate(holder);
        NativeEventListener::DestroyInstance();
        NativeEventListener::ResetStatics();
        NetClient::Shutdown();
    }
    // The player loop's update pass after the clock's step.
    void PlayerFrame()
    {
        Frame();
        Nuvra::GetBehaviourManager().Update();
    }

    NuvraEngine::GameObject* holder = nullptr;
};

TEST_F(GameSessionRunTest, TheSessionObjectRunsTheRootComponentsFrameAndItsInGameStepsOnceLoggedIn)
{
    StartGameSessionRun();
    holder = NuvraEngine::GameObject::Find(Text(kGameSessionObjectName));
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder->GetComponent<GameRoot>(), nullptr);
    EXPECT_EQ(holder->GetComponent<GameMain>(), nullptr) << "the root component runs the main step";
    EXPECT_NE(holder->GetComponent<GameSessionRun>(), nullptr);
    EXPECT_NE(holder->GetComponent<NativeEventListener>(), nullptr) << "the native services started";

    DataMgr::get_Instance()->SetServerTime(kServerDay);
    DataMgr::get_Instance()->UpdateServerTime();
    CountdownMgr::get_Instance()->Start(DataMgr::get_Instance()->GetServerNow().AddTicks(-1), Counter<&g_Expiries>());
    ServerTimerList::Register(Runtime::New<ServerTimer>(Counter<&g_TimerTicks>()));

    PlayerFrame();
    PlayerFrame();
    EXPECT_EQ(g_Steps, 2) << "the main step runs once a frame before the login too";
    EXPECT_EQ(g_Expiries, 0) << "not in the game yet";
    EXPECT_FALSE(CountdownMgr::get_Instance()->IsExpired());

    LoginMgr::get_Instance()->SetLoggedIn(true);
    PlayerFrame();
    EXPECT_EQ(g_Expiries, 1) << "the countdown's end has come";
    EXPECT_TRUE(CountdownMgr::get_Instance()->IsExpired());
    EXPECT_EQ(g_TimerTicks, 0) << "the server timers' first step only starts their clock";

    // A day later by the server's clock: every frame the server timers take one step.
    DataMgr::get_Instance()->SetServerTime(kServerDay + 1.0);
    PlayerFrame();
    PlayerFrame();
    PlayerFrame();
    EXPECT_EQ(g_TimerTicks, 3);
    EXPECT_EQ(g_Expiries, 1) << "the expiry runs once";
    EXPECT_EQ(g_Steps, 6);
}
} // namespace
