// The root component's loading routine with its waited-for steps replaced by the test's: the
// phase each step starts in, the boot windows and the loading window only on the first pass, a
// content sequence that stops short of the tables ending the routine, and the closing step (the
// loading window hidden, the selection marker made, the scene manager's update switch, the body
// pool). (Part of the framework's scene tests.)
#include "game/world/startup/GameLoadingRoutine.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/LoadingStage.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryLinkMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/main/GameRoot.h"
#include "game/world/scene/ActorViewPool.h"
#include "game/world/scene/InteractiveSceneObject.h"
#include "game/world/scene/SelectionMarker.h"
#include "game/world/startup/StartupRoutine.h"
#include "platform/runtime/New.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Each step's letter and the phase it started in, in order: "b0 c0 t5 u6 w7".
std::string& Trace()
{
    static std::string trace;
    return trace;
}
uint8_t& ContentStage()
{
    static uint8_t stage = StartupRoutine::kTablesStage;
    return stage;
}
int g_Shown = 0;
int g_Hidden = 0;

System::Collections::IEnumerator* Note(char step)
{
    Trace() += std::string(Trace().empty() ? "" : " ") + step + std::to_string(LoadingStage::Get());
    return nullptr;
}

class GameLoadingRoutineTest : public SceneTest
{
protected:
    GameLoadingRoutineTest()
    {
        RegisterGameLoadingClasses();
        RegisterWorldSceneClasses();
        RegisterActorViewPoolClass();
        RegisterEntryListClasses();
        RegisterEntryWindowClasses();
        RefreshClassTables();
        GameLoadingRoutine::Steps steps;
        steps.bootWindows = [] { return Note('b'); };
        steps.content = [] {
            LoadingStage::Set(ContentStage());
            return Note('c');
        };
        steps.tables = [] { return Note('t'); };
        steps.uiAssets = [] { return Note('u'); };
        steps.windows = [] { return Note('w'); };
        GameLoadingRoutine::SetSteps(steps);
        RequestWaitMgr::WaitWindowHost host;
        host.showLoading = [](bool) { ++g_Shown; };
        host.hideLoading = [](bool) { ++g_Hidden; };
        RequestWaitMgr::SetWaitWindowHost(host);
        ResUpdateMgr::SetFailState(0);
        GameRoot::SetStartupDone(false);
        Trace().clear();
        g_Shown = 0;
        g_Hidden = 0;
    }
    ~GameLoadingRoutineTest() override
    {
        GameLoadingRoutine::ResetSteps();
        RequestWaitMgr::SetWaitWindowHost(RequestWaitMgr::WaitWindowHost{});
        ResUpdateMgr::SetFailState(0);
        ResUpdateMgr::SetRestartAction(nullptr);
        GameRoot::SetLoadingStarter(nullptr);
        GameRoot::SetStartupDone(false);
        SceneMgr::get_Instance()->SetUpdateEnabled(true);
        ContentStage() = StartupRoutine::kTablesStage;
        LoadingStage::Set(0);
        ActorViewPool::DestroyInstance();
        ActorViewPool::ResetStatics();
        EntryLinkMgr::DestroyInstance();
    }
};
} // namespace

TEST_F(GameLoadingRoutineTest, ThePassesStepThroughThePhasesAndStopWhereTheContentStops)
{
    struct Case
    {
        const char* label;
        bool startupDone;
        uint8_t contentStage;
        int32_t failState;
        const char* trace;
        uint8_t phase;
        int shown;
        int hidden;
    };
    const Case cases[] = {
        {"first pass", false, 5, 0, "b0 c5 t5 u6 w7", 11, 1, 1},
        {"later pass", true, 5, 0, "c5 t5 u6 w7", 11, 0, 1},
        {"no network or no server list", false, 0, 0, "b0 c0", 0, 1, 0},
        {"failed update", true, 5, 5, "c5", 5, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Trace().clear();
        g_Shown = 0;
        g_Hidden = 0;
        LoadingStage::Set(0);
        GameRoot::SetStartupDone(c.startupDone);
        ContentStage() = c.contentStage;
        ResUpdateMgr::SetFailState(c.failState);
        auto* routine = Runtime::New<GameLoadingRoutine>();
        int steps = 0;
        while (routine->MoveNext() && steps < 20)
            ++steps;
        EXPECT_EQ(routine->GetState(), -1);
        EXPECT_EQ(Trace(), c.trace);
        EXPECT_EQ(LoadingStage::Get(), c.phase);
        EXPECT_EQ(g_Shown, c.shown);
        EXPECT_EQ(g_Hidden, c.hidden);
        EXPECT_TRUE(GameRoot::IsStartupDone()) << "set by the loading window's step on a first pass";
    }
}

// The closing step through the routine manager, as GameRoot::StartLoading starts it: one frame
// after phase 11 the selection marker exists, the scene manager's update is switched to the
// start-up default (off), the entry links' option to its default (on) and the body pool is there.
TEST_F(GameLoadingRoutineTest, TheLastStepMakesTheMarkerAndThePoolAndSwitchesTheSceneUpdate)
{
    NuvraEngine::GameObject* owner = Track(NewObject("Selection"));
    auto* selection = owner->AddComponent<SelectionMarker>();
    ActorViewPool::DestroyInstance();
    ActorViewPool::ResetStatics();
    Frame();
    GameLoadingRoutine::Install();
    ASSERT_NE(GameRoot::StartLoading(), nullptr);
    for (int i = 0; i < 10 && CoroutineMgr::get_Count() > 0; ++i)
        Frame();
    EXPECT_EQ(LoadingStage::Get(), GameLoadingRoutine::kInWorldPhase);
    EXPECT_TRUE(NuvraEngine::Object::op_Implicit(selection->GetMarker()));
    EXPECT_FALSE(SceneMgr::get_Instance()->IsUpdateEnabled());
    EXPECT_TRUE(EntryLinkMgr::get_Instance()->GetOption());
    EXPECT_TRUE(ActorViewPool::HasInstance());
    EXPECT_EQ(g_Hidden, 1);
}
