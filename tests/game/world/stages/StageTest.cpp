// The title and role stages over stage assets made in the test (a load ends one frame after it
// starts; unknown names load nothing) and the UI manager with windows 58, 101 and 102: the title
// stage's pop-in and its replay, window 58 only with an account object, the role stage's load,
// swaps, refusals and pending state, the clears, and loads of a missing asset.
#include "game/world/stages/RoleStage.h"
#include "game/world/stages/TitleStage.h"

#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/AccountObject.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/creation/views/Window101.h"
#include "game/features/account/AccountStore.h"
#include "game/features/creation/LoginSceneMgr.h"
#include "game/features/creation/views/Window102.h"
#include "game/world/model/CharacterAnimCtrl.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/InternalCallTable.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::Vector3;

// Drives the two stage singletons through a fake asset source and a hand-stepped clock.
// StageSource logs a request and returns a StageAssetLoad, which on its second step puts the
// object filed in StageAssets under that name into the holder; tests count the log to see whether
// a load really ran again. The fixture resets the statics and lists before it attaches a fresh UI
// manager and registers three hidden windows. Seconds then advances scene frames and tweens
// together, so the expected positions and states follow from adding up 0.1 s steps.
std::map<std::string, NuvraEngine::GameObject*>& StageAssets()
{
    static std::map<std::string, NuvraEngine::GameObject*> s_Assets;
    return s_Assets;
}

std::vector<std::string>& AssetRequests()
{
    static std::vector<std::string> s_Requests;
    return s_Requests;
}

// Stands in for the asset routine. The first MoveNext yields, the second looks the name up and
// ends. The lookup waits until then, so an asset filed after the load began is still found, and an
// unknown name leaves the holder untouched.
class StageAssetLoad final : public System::Object, public System::Collections::IEnumerator
{
public:
    bool MoveNext() override
    {
        if (++frames < 2)
            return true;
        auto found = StageAssets().find(name);
        if (found != StageAssets().end())
            holder->set_Value(found->second);
        return false;
    }
    System::Object* get_Current() override { return nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<StageAssetLoad>& builder)
    {
        builder.Field("holder", &StageAssetLoad::holder);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&StageAssetLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

    std::string name;
    ObjectHolder* holder = nullptr;
    int32_t frames = 0;
};

// Has the signature ResUpdateMgr expects of its routine source; the class argument is ignored. The
// name is logged when the load is created, so a request for a missing asset counts too.
System::Collections::IEnumerator* StageSource(System::String* name, Runtime::Class*, ObjectHolder* holder)
{
    auto* load = Runtime::New<StageAssetLoad>();
    // Copied out as UTF-8 so that the map is searched by text, not by string object.
    load->name = System::String::ToUtf8(name);
    load->holder = holder;
    AssetRequests().push_back(load->name);
    return load;
}

std::vector<std::string>& Triggers()
{
    static std::vector<std::string> s_Triggers;
    return s_Triggers;
}

// Replaces the animator's native trigger call, so a trigger sent by name ends up in Triggers. The
// parameters must match that call, instance first, because it is registered as an untyped pointer.
void RecordTrigger(NuvraEngine::Animator*, System::String* name)
{
    Triggers().push_back(System::String::ToUtf8(name));
}

// Compares with a tolerance because tweened values build up from float steps of 0.1 and may miss
// the end value by a rounding error.
void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class StageTest : public SceneTest
{
protected:
    StageTest()
    {
        // The initialiser of a function-local static runs once per process, so the classes and the
        // native call are registered for the first test and not again, while everything after it
        // runs for every test.
        static const bool registered = [] {
            RegisterGameUIClasses();
            Runtime::InternalCallTable::Add("NuvraEngine.Animator::SetTriggerString", reinterpret_cast<const void*>(&RecordTrigger));
            RegisterStageClasses(Runtime::MetadataRegistry::OpenImage("NuvraGameScript.dll"));
            RegisterLoginSceneClasses();
            RegisterWindow102Classes();
            RegisterWindow101Classes();
            Runtime::RegisterClass<StageAssetLoad, System::Object>(Runtime::MetadataRegistry::CreateImage("StageTests.dll"),
                                                                   "Tests", "StageAssetLoad");
            return true;
        }();
        (void)registered;
        RefreshClassTables();
        TitleStage::ResetStatics();
        RoleStage::ResetStatics();
        AccountObject::Set(nullptr);
        StageAssets().clear();
        AssetRequests().clear();
        Triggers().clear();
        DG::Tweening::DOTween::KillAll();
        ResUpdateMgr::SetAssetRoutineSource(&StageSource);
        // The old manager is forgotten before a new one is attached, and the attach precedes the
        // Register calls, which go through ui.
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        login = Register<Window101>(Window101::kWindowId);
        creation = Register<Window102>(Window102::kWindowId);
        // A plain WindowBase is enough here, since the tests look only at whether this window is
        // shown.
        next = Register<WindowBase>(TitleStage::kNextWindow);
    }
    ~StageTest() override
    {
        // Tweens go first, so that none is left to step a transform destroyed further down.
        DG::Tweening::DOTween::KillAll();
        ResUpdateMgr::SetAssetRoutineSource(nullptr);
        AccountObject::Set(nullptr);
        // The singletons' objects (their stages under them) go now: a later test would find them.
        if (TitleStage::HasInstance())
            NuvraEngine::Object::DestroyImmediate(TitleStage::get_Instance()->get_CachedGameObject());
        if (RoleStage::HasInstance())
            NuvraEngine::Object::DestroyImmediate(RoleStage::get_Instance()->get_CachedGameObject());
        DestroyTestObjects();
        TitleStage::ResetStatics();
        RoleStage::ResetStatics();
        UIMgr::ClearNavigationStack();
        UIMgr::ResetStatics();
    }

    template <class T>
    T* Register(int32_t id)
    {
        NuvraEngine::GameObject* holder = NewObject("Window");
        // Deactivated before the window is added, so the window starts hidden and a test has to
        // show it itself.
        holder->SetActive(false);
        T* window = holder->AddComponent<T>();
        EXPECT_TRUE(ui->RegisterWindow(id, window));
        return window;
    }

    // An inactive stage asset; with models, children with animators named as the role stage's.
    NuvraEngine::GameObject* MakeStage(const char* name, bool models)
    {
        NuvraEngine::GameObject* stage = NewObject(name);
        stage->SetActive(false);
        if (models)
            for (const char* child : {RoleStage::kStageChild, RoleStage::kModelChildA, RoleStage::kModelChildB})
            {
                NuvraEngine::GameObject* part = NewObject(child);
                part->AddComponent<NuvraEngine::Animator>();
                part->get_transform()->SetParent(stage->get_transform(), false);
            }
        // Files the object under the name StageSource will look up; a second stage of the same
        // name replaces the first in the map.
        StageAssets()[name] = stage;
        return stage;
    }

    // Frames of 0.1 s, the tweens stepped with them.
    void Seconds(double seconds)
    {
        // Adding 0.5 rounds to the nearest frame, as a product just below a whole number would
        // otherwise lose one: 0.3 gives 3.5, cut to 3 frames. The scene frame runs before the
        // tween step, so a tween started in a frame gets its first 0.1 s in the same pass.
        for (int frames = static_cast<int>(seconds * 10.0 + 0.5); frames > 0; --frames)
        {
            Frame(0.1);
            DG::Tweening::DOTween::ManualUpdate(0.1f);
        }
    }

    // Needs a loaded stage, because the stage object is dereferenced without a check.
    NuvraEngine::Transform* Child(const char* name)
    {
        return RoleStage::get_Instance()->GetStageObject()->get_transform()->Find(SceneText(name));
    }

    UIMgr* ui = nullptr;
    Window101* login = nullptr;
    Window102* creation = nullptr;
    WindowBase* next = nullptr;
};
} // namespace

TEST_F(StageTest, TitleStageLoadsOncePopsTheWindowInAndOpensWindow58OnlyWithAnAccount)
{
    MakeStage(TitleStage::kStageAsset, false);
    login->get_transform()->set_localScale(Vector3{0.5f, 0.5f, 0.5f});
    TitleStage::StartLoad();
    // A load ends in its third frame; the pop-in starts there.
    Seconds(0.3);
    TitleStage* stage = TitleStage::get_Instance();
    ASSERT_NE(stage->GetStageObject(), nullptr);
    EXPECT_EQ(stage->GetStageObject()->get_transform()->get_parent(), stage->get_CachedTransform());
    EXPECT_EQ(stage->GetWindow(), login);
    EXPECT_EQ(AssetRequests(), std::vector<std::string>{TitleStage::kStageAsset});
    // The window waits 3 s, then scales in over 0.2 s.
    Seconds(2.8);
    ExpectNear(login->get_transform()->get_localScale(), Vector3{0.5f, 0.5f, 0.5f});
    Seconds(0.4);
    ExpectNear(login->get_transform()->get_localScale(), Vector3{1.0f, 1.0f, 1.0f});
    Seconds(1.0);
    EXPECT_EQ(stage->GetTween()->IsActive(), false) << "the sequence ended";
    EXPECT_FALSE(next->IsShown()) << "no account object yet";

    // A second start replays only the pop-in; with an account it ends in window 58, the login
    // window's panel hidden.
    AccountObject::Set(Runtime::New<System::Object>());
    NuvraEngine::GameObject* panel = NewObject("Panel");
    login->childPanel = panel;
    login->SetVisible(true);
    login->get_transform()->set_localScale(Vector3{0.5f, 0.5f, 0.5f});
    NuvraEngine::GameObject* first = stage->GetStageObject();
    TitleStage::StartLoad();
    // At 3.5 s the window has its full size but the sequence is still running, so neither window
    // has changed yet. The 0.8 s below carries it to its end, where both change.
    Seconds(3.5);
    EXPECT_EQ(stage->GetStageObject(), first);
    EXPECT_EQ(AssetRequests().size(), 1u);
    ExpectNear(login->get_transform()->get_localScale(), Vector3{1.0f, 1.0f, 1.0f});
    EXPECT_FALSE(next->IsShown());
    EXPECT_TRUE(panel->get_activeSelf());
    Seconds(0.8);
    EXPECT_TRUE(next->IsShown());
    EXPECT_FALSE(panel->get_activeSelf());

    // Cleared mid-way: the sequence is killed without completing, the stage destroyed.
    next->SetVisible(false);
    TitleStage::StartLoad();
    Seconds(1.0);
    // Taken before Clear, so that the checks below look at the sequence that was running and not
    // at whatever the stage holds afterwards.
    DG::Tweening::Sequence* running = stage->GetTween();
    stage->Clear();
    Frame();
    EXPECT_FALSE(running->IsActive());
    EXPECT_FALSE(running->WasCompleted());
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(first));
    EXPECT_FALSE(stage->IsLoading());
    // With the 1.0 s already played this makes 5 s, longer than the whole sequence, so a surviving
    // one would have opened the window by now.
    Seconds(4.0);
    EXPECT_FALSE(next->IsShown());
    // Loaded anew after the clear.
    TitleStage::StartLoad();
    Seconds(0.3);
    EXPECT_EQ(AssetRequests().size(), 2u);
    EXPECT_NE(stage->GetStageObject(), nullptr);
}

TEST_F(StageTest, TitleStageWithoutItsAssetStillPopsIn)
{
    // With an account set, window 58 opening shows that the sequence ran to its end although no
    // stage object came.
    AccountObject::Set(Runtime::New<System::Object>());
    TitleStage::StartLoad();
    Seconds(4.5);
    EXPECT_EQ(TitleStage::get_Instance()->GetStageObject(), nullptr);
    EXPECT_TRUE(next->IsShown());
}

TEST_F(StageTest, RoleStageLoadsWithModelASelectedAndSwapsOneAtATime)
{
    MakeStage(RoleStage::kStageAsset, true);
    RoleStage* stage = RoleStage::get_Instance();
    // Ease 1: linear. Each walk 1 s; the pending step at 0.5 s.
    stage->Configure(1, 1, -2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f);
    EXPECT_EQ(stage->GetState(), RoleStage::kNoState);
    stage->SetState(1);
    EXPECT_EQ(stage->GetState(), RoleStage::kNoState) << "nothing before loading";
    RoleStage::StartLoad();
    Seconds(0.2);
    EXPECT_FALSE(stage->IsLoaded());
    Seconds(0.1);
    ASSERT_TRUE(stage->IsLoaded());
    // The load selects model A itself, without a SetState call, and that first swap is what makes
    // the stage busy.
    EXPECT_EQ(stage->GetState(), 0);
    EXPECT_TRUE(stage->IsBusy());
    EXPECT_TRUE(stage->HasStarted());
    for (bool b : {false, true})
    {
        NuvraEngine::Animator* animator = stage->GetModelAnimator(b);
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->get_speed(), 0.5f);
        // MakeStage adds only animators, so this component must come from the load.
        EXPECT_NE(animator->get_gameObject()->GetComponent<CharacterAnimCtrl>(), nullptr);
    }
    // Busy until the pending step: swaps are refused.
    stage->SetState(1);
    EXPECT_EQ(stage->GetState(), 0);
    EXPECT_TRUE(Triggers().empty());
    // Together with the 0.1 s from the loading frame the swap is now at 0.6 s, past its pending
    // step at 0.5 s, which ends the busy time and sends the trigger.
    Seconds(0.5);
    EXPECT_FALSE(stage->IsBusy());
    EXPECT_EQ(Triggers(), std::vector<std::string>{RoleStage::kStageTrigger});
    // Asking for the current state must not start another swap: a new one, with two walks of 1 s,
    // would still be running after the 1.6 s below.
    stage->SetState(0);
    Seconds(1.6);
    EXPECT_EQ(stage->GetTween(), nullptr) << "the swap ended";
    ExpectNear(Child(RoleStage::kModelChildB)->get_localPosition(), Vector3{-2.0f, 0.0f, 0.0f});
    ExpectNear(Child(RoleStage::kModelChildA)->get_localPosition(), Vector3{0.0f, 0.0f, 1.0f});

    // The swap to B: A walks out first, then B walks in; a pending state returns to A.
    stage->SetPendingState(0);
    stage->SetState(1);
    EXPECT_EQ(stage->GetState(), 1);
    // 1.2 s lies past both the pending step at 0.5 s and A's walk out, which ends at 1.0 s.
    Seconds(1.2);
    ExpectNear(Child(RoleStage::kModelChildA)->get_localPosition(), Vector3{-2.0f, 0.0f, 0.0f});
    EXPECT_EQ(stage->GetState(), 0) << "the pending state is set at the swap's pending step";
    // Withdraws the pending state. The 3.0 s that follow leave enough time for the return to A to
    // finish.
    stage->SetPendingState(RoleStage::kNoState);
    Seconds(3.0);
    ExpectNear(Child(RoleStage::kModelChildA)->get_localPosition(), Vector3{0.0f, 0.0f, 1.0f});

    // A second load does nothing until the clear.
    RoleStage::StartLoad();
    Seconds(0.3);
    EXPECT_EQ(AssetRequests().size(), 1u);
    stage->Clear();
    // The state drops at once, but the stage object is checked only after a frame has passed.
    EXPECT_EQ(stage->GetState(), RoleStage::kNoState);
    EXPECT_FALSE(stage->IsLoading());
    Frame();
    EXPECT_FALSE(stage->IsLoaded());
    RoleStage::StartLoad();
    Seconds(0.3);
    EXPECT_EQ(AssetRequests().size(), 2u);
    EXPECT_EQ(stage->GetState(), 0);
}

TEST_F(StageTest, RoleStageWithoutItsAssetStaysUnloadedUntilCleared)
{
    RoleStage* stage = RoleStage::get_Instance();
    RoleStage::StartLoad();
    Seconds(0.5);
    EXPECT_FALSE(stage->IsLoaded());
    EXPECT_EQ(stage->GetState(), RoleStage::kNoState);
    // A load that found nothing must not leave the stage busy; the swap asked for next is refused
    // because no stage is loaded, and no tween is made.
    EXPECT_FALSE(stage->IsBusy());
    stage->SetState(1);
    EXPECT_EQ(stage->GetState(), RoleStage::kNoState);
    EXPECT_EQ(stage->GetTween(), nullptr);
    // Loading stays set: the asset arriving later is not asked for until the clear.
    MakeStage(RoleStage::kStageAsset, true);
    RoleStage::StartLoad();
    Seconds(0.5);
    // Still the one request from the first attempt, although the asset now exists.
    EXPECT_EQ(AssetRequests().size(), 1u);
    stage->Clear();
    RoleStage::StartLoad();
    Seconds(0.5);
    EXPECT_TRUE(stage->IsLoaded());
}

TEST_F(StageTest, RoleStageRefreshesAVisibleCreationWindowWithTheIssuedAccountFlag)
{
    AccountStore::get_Instance()->SetIssuedAccountFlag(1);
    // Called without loading a stage: the refresh needs just the account store and the registered
    // window.
    RoleStage::RefreshWindow();
    EXPECT_EQ(creation->GetIssuedAccountFlag(), 0) << "a hidden window keeps its flag";
    creation->SetVisible(true);
    RoleStage::RefreshWindow();
    EXPECT_EQ(creation->GetIssuedAccountFlag(), 1);
}
