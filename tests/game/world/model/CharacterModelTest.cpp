// The character model: a load through the model asset cache (parented, scaled, named, anchors by
// name; the same model id keeps the model), the aura table, action effects and their resume list,
// the level effect, scheduled sounds at their time, release, and a model whose asset is missing
// (no model, every call a no-op, the load's callback once); over a recording animator (an engine
// Animator component whose script calls a test table answers: parameters, plays and cross-fades
// recorded, the current state and the speed stored): one-shot states with their callbacks, the
// return to idle, pause and resume, and the animation control (queued action digits, the action
// state's repetitions, freeze frames, sounds and voices, the effect attach routine).
#include "game/world/model/CharacterModel.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/ModelHost.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/modules/animation/AnimatorController.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/animation/Animation.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/DataMgr.h"
#include "game/features/account/AccountStore.h"
#include "game/features/audio/GameAudioMgr.h"
#include "tests/engine/scripting/LogCapture.h"
#include "game/data/GameDataClasses.h"
#include "game/data/records/ActionTimingRow.h"
#include "game/data/records/ActorInfo.h"
#include "game/data/records/EffectRecord.h"
#include "game/data/records/SkillRow.h"
#include "game/data/records/GameConst.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/model/CharacterAnimCtrl.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/FightActionReader.h"
#include "game/world/actors/FollowCamera.h"
#include "game/world/actors/PlayerMoveController.h"
#include "game/features/battle/rules/FightInfo.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/kits/tween/DOTween.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/SceneActor.h"
#include "platform/runtime/InternalCallTable.h"
#include "platform/runtime/System/ArrayOf.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/world/effects/EffectAsset.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/scene/ModelAssetCache.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using NuvraEngine::Animator;
using NuvraEngine::Vector3;

// The recording animator: what the model and its control asked, the state it is in, its speed.
struct RecordingAnimator
{
    // Log of the calls in the order they came. The tests clear it before a step and compare the
    // whole vector afterwards, so an extra or reordered call fails the check just as a missing one
    // does.
    std::vector<std::string> calls;
    // Integers set by name, kept so that GetIntegerString can answer them: code that reads a
    // number back sees what it wrote. A name not yet written reads as 0, because the map's
    // operator[] adds a zero entry.
    std::map<std::string, int32_t> integers;
    // Speeds per animator, since some tests load two models at once and a freeze on one must not
    // show on the other. An animator without an entry answers 1, so a speed of
    // CharacterModel::kAnimatorSpeed proves the load set it.
    std::map<const Animator*, float> speeds;
    // One state shared by all animators and layers. Nothing here moves it on: a play or a
    // cross-fade is only logged, and a test starts a state by assigning a new value here.
    NuvraEngine::AnimatorStateInfo state;
    // Borrowed pointer. The AnimatedModelTest fixture creates and destroys the object; while this
    // is null, an animator without a controller of its own answers null.
    Nuvra::Object* controller = nullptr;
} g_Animator;

// Turns a parameter or state id back into a readable name for the log. The ids are asked for at
// each call and searched in order, so the expected vectors hold names such as "Skill!" instead of
// hash values.
std::string ParamName(int32_t id)
{
    const std::pair<int32_t, const char*> names[] = {
        {GameConst::AnimBoolParam(), "InAction"}, {GameConst::AnimFloatParamA(), "Speed"},
        {GameConst::AnimFloatParamB(), "Move"},   {GameConst::AnimTriggerA(), "Hit"},
        {GameConst::AnimTriggerB(), "Attack"},    {GameConst::AnimTriggerC(), "Skill"},
        {GameConst::AnimTriggerD(), "Arrive"},       {GameConst::AnimIntParam(), "Action"},
        {GameConst::AnimVariantParam(), "Variant"},
        {Animator::StringToHash(System::String::NewUtf8("Idle")), "Idle"},
    };
    for (const auto& name : names)
        if (name.first == id)
            return name.second;
    // An id outside the table is logged as its number, so an unexpected parameter still appears in
    // the log and breaks the comparison.
    return std::to_string(id);
}
void SetFloatID(Animator*, int32_t id, float value) { g_Animator.calls.push_back(ParamName(id) + "=" + std::to_string(value)); }
void SetBoolID(Animator*, int32_t id, int32_t value) { g_Animator.calls.push_back(ParamName(id) + (value ? "=true" : "=false")); }
void SetIntegerID(Animator*, int32_t id, int32_t value) { g_Animator.calls.push_back(ParamName(id) + "=" + std::to_string(value)); }
void SetTriggerID(Animator*, int32_t id) { g_Animator.calls.push_back(ParamName(id) + "!"); }
void ResetTriggerID(Animator*, int32_t id) { g_Animator.calls.push_back(ParamName(id) + " reset"); }
void PlayState(Animator*, int32_t id, int32_t, float) { g_Animator.calls.push_back("play " + ParamName(id)); }
void CrossFade(Animator*, int32_t id, float duration, int32_t, float)
{
    // std::to_string gives six decimals, so 0.1 becomes "0.100000" and the first three characters
    // "0.1" are kept. This cuts and does not round: 0.19 would be logged as "0.1" too.
    g_Animator.calls.push_back("fade " + ParamName(id) + " " + std::to_string(duration).substr(0, 3));
}
void SetBoolString(Animator*, System::String* name, int32_t value)
{
    g_Animator.calls.push_back(System::String::ToUtf8(name) + (value ? "=true" : "=false"));
}
// Both stores the value and logs it. The stored value lets the control compare a queued number
// with the one already playing, and the log shows the test that a write took place.
void SetIntegerString(Animator*, System::String* name, int32_t value)
{
    g_Animator.integers[System::String::ToUtf8(name)] = value;
    g_Animator.calls.push_back(System::String::ToUtf8(name) + "=" + std::to_string(value));
}
int32_t GetIntegerString(Animator*, System::String* name) { return g_Animator.integers[System::String::ToUtf8(name)]; }
NuvraEngine::AnimatorStateInfo CurrentState(Animator*, int32_t) { return g_Animator.state; }
float GetSpeed(Animator* self) { return g_Animator.speeds.count(self) != 0 ? g_Animator.speeds[self] : 1.0f; }
void SetSpeed(Animator* self, float speed) { g_Animator.speeds[self] = speed; }
// A controller given to an animator stays its own; the others answer the test's controller.
std::map<const Animator*, ScriptingObjectPtr>& GivenControllers()
{
    static std::map<const Animator*, ScriptingObjectPtr> given;
    return given;
}
ScriptingObjectPtr GetController(Animator* self)
{
    auto found = GivenControllers().find(self);
    if (found != GivenControllers().end())
        return found->second;
    return g_Animator.controller != nullptr ? Scripting::WrapperForObject(g_Animator.controller) : nullptr;
}
void SetController(Animator* self, ScriptingObjectPtr controller)
{
    GivenControllers()[self] = controller;
}
void StopPlayback(Animator*) { g_Animator.calls.push_back("stop playback"); }

void InstallRecordingAnimator()
{
    // The table holds plain addresses, so the compiler cannot check these signatures against the
    // callers. Each function has to take the arguments in the order of the engine call it answers,
    // with the Animator first and bools as int32_t; a mismatch would show up only when the call
    // runs.
    const std::pair<const char*, const void*> calls[] = {
        {"NuvraEngine.Animator::SetFloatID", reinterpret_cast<const void*>(&SetFloatID)},
        {"NuvraEngine.Animator::SetBoolID", reinterpret_cast<const void*>(&SetBoolID)},
        {"NuvraEngine.Animator::SetIntegerID", reinterpret_cast<const void*>(&SetIntegerID)},
        {"NuvraEngine.Animator::SetTriggerID", reinterpret_cast<const void*>(&SetTriggerID)},
        {"NuvraEngine.Animator::ResetTriggerID", reinterpret_cast<const void*>(&ResetTriggerID)},
        {"NuvraEngine.Animator::Play", reinterpret_cast<const void*>(&PlayState)},
        {"NuvraEngine.Animator::CrossFade", reinterpret_cast<const void*>(&CrossFade)},
        {"NuvraEngine.Animator::SetBoolString", reinterpret_cast<const void*>(&SetBoolString)},
        {"NuvraEngine.Animator::SetIntegerString", reinterpret_cast<const void*>(&SetIntegerString)},
        {"NuvraEngine.Animator::GetIntegerString", reinterpret_cast<const void*>(&GetIntegerString)},
        {"NuvraEngine.Animator::GetCurrentAnimatorStateInfo", reinterpret_cast<const void*>(&CurrentState)},
        {"NuvraEngine.Animator::get_speed", reinterpret_cast<const void*>(&GetSpeed)},
        {"NuvraEngine.Animator::set_speed", reinterpret_cast<const void*>(&SetSpeed)},
        {"NuvraEngine.Animator::get_runtimeAnimatorController", reinterpret_cast<const void*>(&GetController)},
        {"NuvraEngine.Animator::set_runtimeAnimatorController", reinterpret_cast<const void*>(&SetController)},
        {"NuvraEngine.Animator::StopPlayback", reinterpret_cast<const void*>(&StopPlayback)},
    };
    for (const auto& call : calls)
        Runtime::InternalCallTable::Add(call.first, call.second);
}

// Builds the state info an animator would report while in the named state. Both the short name and
// the full path are hashed, "Idle" and "Base Layer.Idle" for example, so code comparing either one
// finds the state. The length is in seconds and is what the one-shot callbacks wait for.
NuvraEngine::AnimatorStateInfo StateNamed(const char* name, float length)
{
    NuvraEngine::AnimatorStateInfo state;
    state.m_Name = Animator::StringToHash(System::String::NewUtf8(name));
    state.m_FullPath = Animator::StringToHash(System::String::NewUtf8((std::string("Base Layer.") + name).c_str()));
    state.m_Length = length;
    return state;
}

// The assets the test source can deliver, by asset name. Model prefabs and effect assets share the
// map, and a name without an entry is delivered as null, which is how the tests make a missing
// asset.
std::map<std::string, NuvraEngine::Object*>& Served()
{
    static std::map<std::string, NuvraEngine::Object*> assets;
    return assets;
}

// Stands in for the asset loading routine. It looks the name up when it is first advanced, not
// when it is created, so an asset added or removed in between counts. It puts the result in the
// holder and ends in the same step, without waiting a frame of its own.
class ServedModelRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    ServedModelRoutine() {}
    ServedModelRoutine(System::String* assetName, ObjectHolder* result) : name(assetName), holder(result) {}
    bool MoveNext() override
    {
        auto found = Served().find(System::String::ToUtf8(name));
        // The holder is written in the failing case too: null is the answer for an asset that is
        // not there.
        holder->set_Value(found != Served().end() ? found->second : nullptr);
        return false;
    }
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<ServedModelRoutine>& builder)
    {
        builder.Field("name", &ServedModelRoutine::name);
        builder.Field("holder", &ServedModelRoutine::holder);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&ServedModelRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&ServedModelRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    System::String* name = nullptr;
    ObjectHolder* holder = nullptr;
};

// The asset source handed to ResUpdateMgr. It ignores the requested class, so whoever fills
// Served() has to store an object of the type the loader expects under that name.
System::Collections::IEnumerator* ServeModel(System::String* name, Runtime::Class*, ObjectHolder* holder)
{
    return Runtime::New<ServedModelRoutine>(name, holder);
}

// Number of load callbacks run. It is static because the callback is a delegate over a free
// function with a null target and cannot reach the fixture; the fixture's constructor sets it back
// to 0.
int& LoadsEnded()
{
    static int count = 0;
    return count;
}
void CountLoadEnd(CoroutineEx*, RoutineEndReason)
{
    ++LoadsEnded();
}

// Sounds that reached the sink, as (id, loop, speed, time of playing). The time lets a test
// measure a delay as the difference from the time it noted before scheduling.
std::vector<std::tuple<uint16_t, int32_t, float, float>>& Played()
{
    static std::vector<std::tuple<uint16_t, int32_t, float, float>> sounds;
    return sounds;
}
void PlaySound(uint16_t id, int32_t loop, float speed)
{
    Played().emplace_back(id, loop, speed, NuvraEngine::Time::get_time());
}

// Base fixture: routes asset loads to Served() and model sounds to Played(), attaches the effect
// player, and offers one prefab, model 7, with a character that has not loaded anything yet. These
// hooks and singletons are global, so what is set up here has to be undone in the destructor or it
// would leak into the next test.
class CharacterModelTest : public SceneTest
{
protected:
    CharacterModelTest()
    {
        RefreshClassTables();
        Served().clear();
        Played().clear();
        LoadsEnded() = 0;
        // Each test builds new prefabs under the same names. Without this, a cache entry left by
        // an earlier test could answer "model00007_prefab" with that test's object.
        ModelAssetCache::Clear();
        ResUpdateMgr::SetAssetRoutineSource(&ServeModel);
        CharacterModel::SetSoundSink(&PlaySound);
        SceneFx::Attach(NewObject("Effects"));
        DisplayOptions::get_Instance()->SetOptionBits(1u << DisplayOptions::kAllEffectsBit);
        // model 7: Spine -> AnchorHead (at 0, 2, 0), AnchorFoot.
        NuvraEngine::GameObject* prefab = NewObject("prefab");
        NuvraEngine::GameObject* spine = NewObject("Spine");
        spine->get_transform()->SetParent(prefab->get_transform(), false);
        NuvraEngine::GameObject* head = NewObject("AnchorHead");
        head->get_transform()->SetParent(spine->get_transform(), false);
        head->get_transform()->set_localPosition(Vector3{0, 2, 0});
        // The foot hangs directly under the root while the head sits one level deeper, so finding
        // both shows that the anchor search goes through the whole tree and not just the first
        // level.
        NewObject("AnchorFoot")->get_transform()->SetParent(prefab->get_transform(), false);
        Served()["model00007_prefab"] = prefab;
        parent = NewObject("Parent");
        // The parent stands off the origin so that world and local positions differ. With the
        // scale of 2 from Info, the head anchor at local (0, 2, 0) ends up at (5, 4, 0) in the
        // world, and the foot at (5, 0, 0).
        parent->get_transform()->set_position(Vector3{5, 0, 0});
        character = NewObject("Character")->AddComponent<CharacterModel>();
    }
    // Tears down in the order of use. The release comes first, and three frames run while the
    // effect player, the sound sink and the asset source are still in place, so routines that are
    // still going can end against live objects. After that the effects, hooks and caches are
    // removed.
    ~CharacterModelTest() override
    {
        character->Release();
        for (int i = 0; i < 3; ++i)
            Frame();
        SceneFx::GetActive()->Clear();
        SceneFx::ClearAssetCache();
        SceneFx::DestroyInstance();
        CharacterModel::SetSoundSink(nullptr);
        ResUpdateMgr::SetAssetRoutineSource(nullptr);
        ModelAssetCache::Clear();
        DisplayOptions::DestroyInstance();
        Served().clear();
    }
    // A minimal actor description. The scale of 2 makes a scaling mistake visible in positions and
    // in localScale. A style below 30 gives no aura, so tests that count effects pass 0.
    static ActorInfo* Info(uint16_t modelId, uint8_t style)
    {
        auto* info = Runtime::New<ActorInfo>();
        info->ModelId = modelId;
        info->Scale = 2.0f;
        info->Style = style;
        return info;
    }
    // Starts the load and runs four frames, enough for it to finish with the test source. It does
    // not check the outcome: callers assert IsReady themselves, because some of them expect the
    // load to fail.
    void Load(ActorInfo* info, bool battleMode = false)
    {
        CoroutineMgr::StartRoutine(character->Load(parent->get_transform(), info, 0, battleMode, true),
                                   static_cast<RoutineCallback*>(System::Delegate::Of<&CountLoadEnd>(Runtime::ClassOf<RoutineCallback>(), nullptr)));
        for (int i = 0; i < 4; ++i)
            Frame();
    }

    // The transform the model is placed under; the character component sits on a separate object.
    // Counting this object's children therefore shows how many models were built.
    NuvraEngine::GameObject* parent = nullptr;
    CharacterModel* character = nullptr;
};
} // namespace

// Number of one-shot state callbacks run, static for the same reason as the load counter.
// AnimatedModelTest sets it to 0 before each test.
int& StateCallbacks()
{
    static int count = 0;
    return count;
}
void CountStateCallback()
{
    ++StateCallbacks();
}
// Makes a new delegate at each call, so two waits in one test do not share an object; both add to
// the same count.
ModelStateCallback* StateCallback()
{
    return static_cast<ModelStateCallback*>(System::Delegate::Of<&CountStateCallback>(Runtime::ClassOf<ModelStateCallback>(), nullptr));
}

// Registers what the tests need before the first of them runs: the serving routine's class, the
// game data classes whose rows and records the battle tests create, and the recording functions
// behind the Animator calls.
void RegisterModelTestClasses()
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ModelTests.dll");
    Runtime::RegisterClass<ServedModelRoutine>(tests, "Tests", "ServedModelRoutine");
    // The table records the battle events read (the player registers them at start).
    RegisterGameDataClasses();
    InstallRecordingAnimator();
}

namespace
{
// Model 8: a root with a "Body" child carrying the animator, its controller named "1203".
class AnimatedModelTest : public CharacterModelTest
{
protected:
    // The base fixture has already run at this point, so the character exists but has loaded
    // nothing. The recorder is replaced as a whole, which drops the log, integers, speeds and
    // state of the previous test.
    AnimatedModelTest()
    {
        g_Animator = RecordingAnimator{};
        controller = Nuvra::Object::Produce(AnimatorController::kClassID, 0, kMemAnimation, kCreateObjectDefault);
        // The control reads its controller id from this name as a number, 1203. The hit counts of
        // the battle tests are stored under the same id, so the two have to change together.
        static_cast<Nuvra::NamedObject*>(controller)->SetName("1203");
        g_Animator.controller = controller;
        NuvraEngine::GameObject* prefab = NewObject("animated");
        NuvraEngine::GameObject* body = NewObject("Body");
        body->get_transform()->SetParent(prefab->get_transform(), false);
        // The animator sits on a child and not on the root, so the tests can tell that the control
        // is put on the animator's object and not on the model's.
        body->AddComponent<Animator>();
        NewObject("AnchorHead")->get_transform()->SetParent(body->get_transform(), false);
        Served()["model00008_prefab"] = prefab;
        StateCallbacks() = 0;
        // A kind other than 0 is needed here because the control's OnSound plays nothing in scene
        // kind 0.
        SceneMgr::get_Instance()->SetSceneKind(1);
    }
    // Runs before the base destructor, which still releases the character. The recorder's pointer
    // is cleared before the controller is destroyed, so an animator asked for its controller
    // during that release gets null and not a dead object.
    ~AnimatedModelTest() override
    {
        g_Animator.controller = nullptr;
        DestroySingleObject(controller);
        SceneMgr::DestroyInstance();
    }
    Nuvra::Object* controller = nullptr;
};
} // namespace

// Follows one callback through its stages: waiting for the state to start, playing for the state's
// length, run once, then nothing pending. It goes on to the idle, pause and bool calls, and ends
// with the same requests on a released model.
TEST_F(AnimatedModelTest, OneShotStatesCallBackOnceTheyHavePlayedThrough)
{
    Load(Info(8, 0));
    ASSERT_TRUE(character->IsReady());
    Animator* animator = character->GetAnimator();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(character->IsAnimatorMissing());
    EXPECT_FLOAT_EQ(animator->get_speed(), CharacterModel::kAnimatorSpeed);
    CharacterAnimCtrl* control = character->GetAnimCtrl();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->get_CachedGameObject(), animator->get_gameObject()) << "on the animator's object";
    EXPECT_EQ(control->GetOwner(), character);
    EXPECT_EQ(control->GetControllerId(), 1203);

    g_Animator.calls.clear();
    g_Animator.state = StateNamed("Idle", 1.0f);
    character->PlayHitWithCallback(StateCallback());
    EXPECT_EQ(g_Animator.calls, (std::vector<std::string>{"InAction=true", "Skill!"}));
    // 0.2 s in another state, longer than the 0.11 s the hit state lasts. A timer counted from the
    // request would already have fired, so the callback must be timed from the start of the state.
    for (int i = 0; i < 10; ++i)
        Frame(0.02);
    EXPECT_EQ(StateCallbacks(), 0) << "the state has not started";
    g_Animator.state = StateNamed(CharacterModel::kHitStateName, 0.11f);
    Frame(0.02); // started: 0.11 s to go
    // Five frames make 0.10 s, just under the 0.11 s of the state. The two frames that follow
    // bring it to 0.14 s, past the end.
    for (int i = 0; i < 5; ++i)
        Frame(0.02);
    EXPECT_EQ(StateCallbacks(), 0) << "still playing";
    Frame(0.02);
    Frame(0.02);
    EXPECT_EQ(StateCallbacks(), 1);
    EXPECT_FALSE(character->HasPendingCallback());
    for (int i = 0; i < 20; ++i)
        Frame(0.02);
    EXPECT_EQ(StateCallbacks(), 1) << "once";

    g_Animator.calls.clear();
    // This callback stays pending on purpose: no frame runs between here and the release below,
    // which has to deal with it.
    character->PlayStateWithCallback(StateCallback());
    EXPECT_EQ(g_Animator.calls, (std::vector<std::string>{"InAction=false", "Arrive!"})) << "state kind 6";
    EXPECT_TRUE(character->HasPendingCallback());

    // Idle, pause and resume, the bool reset.
    g_Animator.calls.clear();
    g_Animator.state = StateNamed("Walk", 1.0f);
    character->ReturnToIdle(false);
    EXPECT_TRUE(g_Animator.calls.empty()) << "not forced";
    // The recorded state is still "Walk", so the forced return fades. The state is then set to
    // "Idle" by hand, since a logged fade does not change it, and the second forced call finds
    // nothing to do.
    character->ReturnToIdle(true);
    g_Animator.state = StateNamed("Idle", 1.0f);
    character->ReturnToIdle(true);
    EXPECT_EQ(g_Animator.calls, (std::vector<std::string>{"fade Idle 0.1"})) << "once, while not idle";
    // The pause remembers the speed of 0.5 and the resume puts it back and forgets it. That is why
    // the second resume leaves the 0.25 set in between alone, where a kept value would have
    // overwritten it.
    character->PauseAnimator(0.0f);
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.0f);
    character->ResumeAnimator();
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.5f);
    animator->set_speed(0.25f);
    character->ResumeAnimator();
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.25f) << "nothing saved";
    g_Animator.calls.clear();
    // Clearing the bool first resets the "Hit" trigger, so a trigger not yet used up cannot fire
    // later. Setting the bool writes the bool alone.
    character->SetStateBool(false);
    character->SetStateBool(true);
    EXPECT_EQ(g_Animator.calls, (std::vector<std::string>{"Hit reset", "InAction=false", "InAction=true"}));

    // Without an animator the callback runs at once.
    character->Release();
    EXPECT_EQ(control->GetOwner(), nullptr) << "the control is reset";
    EXPECT_EQ(character->GetAnimCtrl(), nullptr);
    character->PlayHitWithCallback(StateCallback());
    character->PlayStateWithCallback(StateCallback());
    character->PlayHitWithCallback(nullptr);
    // Three is one callback from the hit state plus two that ran at once after the release. The
    // callback that was pending at the release is dropped and not run, and a null callback is
    // accepted.
    EXPECT_EQ(StateCallbacks(), 3);
}

// The recorded state stays "Idle" throughout, so the requested state does not begin and only the
// time limit can end the wait. The callback still runs then, so a caller waiting for it is not
// left hanging.
TEST_F(AnimatedModelTest, AStateThatNeverStartsIsGivenUpAfterFiveSeconds)
{
    Load(Info(8, 0));
    ASSERT_TRUE(character->IsReady());
    const int before = StateCallbacks();
    g_Animator.state = StateNamed("Idle", 1.0f);
    character->PlayHitWithCallback(StateCallback());
    for (int i = 0; i < 240; ++i)
        Frame(0.02);
    EXPECT_EQ(StateCallbacks(), before) << "4.8 s";
    // 15 more frames bring the wait from 4.8 s to 5.1 s, just past the limit. The margins on both
    // sides allow for rounding in the summed frame times.
    for (int i = 0; i < 15; ++i)
        Frame(0.02);
    EXPECT_EQ(StateCallbacks(), before + 1) << "given up at 5 s";
    EXPECT_FALSE(character->HasPendingCallback());
    // A later wait starts its own count.
    character->PlayStateWithCallback(StateCallback());
    // 4.8 s again without a callback: time carried over from the first wait would have ended this
    // one almost at once. The next 20 frames take it to 5.2 s.
    for (int i = 0; i < 240; ++i)
        Frame(0.02);
    EXPECT_EQ(StateCallbacks(), before + 1);
    for (int i = 0; i < 20; ++i)
        Frame(0.02);
    EXPECT_EQ(StateCallbacks(), before + 2);
}

TEST_F(AnimatedModelTest, TheControlPlaysQueuedDigitsCountsRepetitionsAndFreezes)
{
    Load(Info(8, 0));
    ASSERT_TRUE(character->IsReady());
    CharacterAnimCtrl* control = character->GetAnimCtrl();
    ASSERT_NE(control, nullptr);
    // Created on its own and not by a controller, so the test calls OnStateEnter itself, once for
    // each time the animator would enter the action state. It finds the control through the
    // animator it is given.
    auto* behaviour = Runtime::New<ActionStateBehaviour>();
    const NuvraEngine::AnimatorStateInfo actionState = StateNamed(CharacterAnimCtrl::kActionParam, 1.0f);
    Animator* animator = character->GetAnimator();

    // Action 305 as three digits: 3, then 0 (the integer left at 0), then 5, then done.
    g_Animator.calls.clear();
    for (int32_t digit : {3, 0, 5})
        control->QueueAction(digit);
    auto* box = Runtime::New<FightInfoBox>();
    box->info.actions[0].ResetWithoutLists();
    box->info.actions[0].actorSlot = 7;
    box->info.actions[0].announceTextId = 9;
    // The digits were queued before this call and still play afterwards, so setting an action does
    // not empty the queue. It does restart the hit bookkeeping: index -1, meaning no action state
    // entered yet, and count 0.
    control->SetAction(box->info.actions[0], nullptr);
    EXPECT_EQ(control->GetAction().actorSlot, 7);
    EXPECT_EQ(control->GetAction().announceTextId, 9u);
    EXPECT_EQ(control->GetHitIndex(), -1);
    EXPECT_EQ(control->GetHitCount(), 0);
    // What each entry of the action state should write. The log was cleared before the digits were
    // queued, so the first row also holds the start of digit 3, written before any entry. The
    // index goes 0, 1, 2 and then stays at 2, because the fourth entry finds the action already
    // done.
    const struct
    {
        std::vector<std::string> calls;
        int32_t hitIndex;
    } kEntries[] = {
        {{"ActionNo=3", "ActionDone=false", "ActionNo=0"}, 0},
        {{"ActionNo=5"}, 1},
        {{"ActionNo=0", "ActionDone=true"}, 2},
        {{"ActionNo=0", "ActionDone=true"}, 2},
    };
    for (size_t i = 0; i < std::size(kEntries); ++i)
    {
        behaviour->OnStateEnter(animator, actionState, 0);
        EXPECT_EQ(g_Animator.calls, kEntries[i].calls) << "entry " << i;
        EXPECT_EQ(control->GetHitIndex(), kEntries[i].hitIndex) << "entry " << i;
        g_Animator.calls.clear();
    }
    EXPECT_EQ(behaviour->GetControl(), control);
    behaviour->OnStateEnter(animator, StateNamed("Idle", 1.0f), 0);
    EXPECT_TRUE(g_Animator.calls.empty()) << "not an action state";
    // The number already playing only sets the done bool.
    control->QueueAction(4);
    // Two equal numbers are queued. PlayNextAction uses up the first, so the entry below meets the
    // second 4 while ActionNo is already 4.
    control->QueueAction(4);
    control->PlayNextAction();
    g_Animator.calls.clear();
    behaviour->OnStateEnter(animator, actionState, 0);
    EXPECT_EQ(g_Animator.calls, (std::vector<std::string>{"ActionDone=true"}));
    // The 3 comes first so that the 0 expected after -1 cannot be a leftover: a negative index is
    // raised to 0.
    control->SetHitIndex(3);
    control->SetHitIndex(-1);
    EXPECT_EQ(control->GetHitIndex(), 0);
    control->SetHitIndex(1);
    EXPECT_EQ(control->GetHitIndex(), 1);

    // Freeze frames: 0 does nothing; 0.5 s holds the animator at speed 0.
    control->OnFreeze(0.0f);
    EXPECT_FLOAT_EQ(control->GetPauseTimer(), 0.0f);
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.5f);
    control->OnFreeze(0.5f);
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.0f);
    int frames = 0;
    // 0.5 s at 0.02 s a frame is 25 frames, and the tolerance below allows about two more or
    // fewer. The limit of 100 makes a freeze that does not end fail the check instead of hanging
    // the test.
    while (animator->get_speed() == 0.0f && frames < 100)
    {
        Frame(0.02);
        ++frames;
    }
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.5f);
    EXPECT_NEAR(frames * 0.02, 0.5, 0.05);

    // Sounds at twice the animator's speed outside scene kind 0; voices by kind.
    character->GetInfo()->FirstVoiceId = 71;
    character->GetInfo()->SecondVoiceId = 72;
    // Five requests leave three entries: sound 40, then voices 71 and 72. One of the three voice
    // kinds and the sound in scene kind 0 play nothing. The speed is 2 x 0.5 = 1.
    control->OnSound(40);
    control->OnVoice(2);
    control->OnVoice(1);
    control->OnVoice(3);
    SceneMgr::get_Instance()->SetSceneKind(0);
    control->OnSound(41);
    ASSERT_EQ(Played().size(), 3u);
    EXPECT_EQ(std::get<0>(Played()[0]), 40);
    EXPECT_FLOAT_EQ(std::get<2>(Played()[0]), 1.0f);
    EXPECT_EQ(std::get<0>(Played()[1]), 71);
    EXPECT_EQ(std::get<0>(Played()[2]), 72);
    EXPECT_FLOAT_EQ(std::get<2>(Played()[2]), 1.0f);

    // Reset empties the queue and puts the kept action back to its blank form, where the actor
    // slot is 255 and not 0, since 0 could be taken for a real slot. It also lets go of the owner
    // and the animator, so later events do nothing.
    control->Reset();
    EXPECT_EQ(control->GetQueuedCount(), 0);
    EXPECT_EQ(control->GetHitIndex(), -1);
    EXPECT_EQ(control->GetAction().actorSlot, 255);
    EXPECT_EQ(control->GetAction().announceTextId, 0u);
    control->OnSound(42);
    control->OnFreeze(1.0f);
    EXPECT_EQ(Played().size(), 3u) << "no owner, no animator: nothing";
}

// The freeze time is multiplied by the time factor in battle and taken as it is elsewhere: 0.5 s x
// 0.8 = 0.4 s, 1 s x 0.5 = 0.5 s, and 0.5 s outside battle although the factor is still 0.5. The
// animator's speed goes the other way: 1 / 0.8 = 1.25.
TEST_F(AnimatedModelTest, InBattleAFreezeLastsTheTurnControllersTimeFactorOfItsSeconds)
{
    NuvraEngine::GameObject* holder = NewObject("Turns");
    BattleTurnMgr* turns = BattleTurnMgr::Attach(holder);
    ASSERT_NE(turns, nullptr);
    EXPECT_FLOAT_EQ(turns->GetTimeFactor(), 0.8f);
    EXPECT_FLOAT_EQ(turns->GetAnimatorSpeed().scaled, 1.25f);
    const struct
    {
        bool battle;
        float factor;
        float seconds;
        float frozen;
    } kCases[] = {{true, 0.8f, 0.5f, 0.4f}, {true, 0.5f, 1.0f, 0.5f}, {false, 0.5f, 0.5f, 0.5f}};
    for (const auto& c : kCases)
    {
        Load(Info(8, 0), c.battle);
        ASSERT_TRUE(character->IsReady());
        ASSERT_EQ(character->IsBattleMode(), c.battle);
        turns->SetTimeFactor(c.factor);
        CharacterAnimCtrl* control = character->GetAnimCtrl();
        ASSERT_NE(control, nullptr);
        control->OnFreeze(c.seconds);
        EXPECT_FLOAT_EQ(control->GetPauseTimer(), c.frozen) << c.battle << " " << c.factor;
        EXPECT_FLOAT_EQ(character->GetAnimator()->get_speed(), 0.0f);
        control->Update();
        // Released in the middle of the freeze, so each case loads anew and has to start with a
        // running animator, not with the speed 0 of the case before.
        character->Release();
    }
    NuvraEngine::Object::DestroyImmediate(holder);
}

// The routine is started with a handle whose instance does not exist yet, as happens while an
// effect's asset is still loading. It has to wait for the instance before it starts the flight,
// and stop the effect when the flight is over.
TEST_F(AnimatedModelTest, AFlownEffectReachesItsTargetInAQuarterSecondOfTheBattlesPaceAndStops)
{
    NuvraEngine::GameObject* holder = NewObject("Turns");
    BattleTurnMgr::Attach(holder)->SetTimeFactor(0.8f);
    auto* handle = Runtime::New<FxHandle>();
    CoroutineMgr::StartRoutine(CharacterAnimCtrl::FlyEffect(handle, NuvraEngine::Vector3{10, 2, 0}));
    Frame();
    Frame();
    NuvraEngine::GameObject* instance = NewObject("effect");
    instance->get_transform()->set_position(NuvraEngine::Vector3{0, 2, 0});
    handle->Instance = instance;
    Frame();
    // Exactly one tween shows that the flight has begun and that nothing else is moving. From here
    // the test advances the tweens itself with ManualUpdate, so it controls the time steps.
    ASSERT_EQ(DG::Tweening::DOTween::TotalActiveTweens(), 1);
    // 0.25 s x 0.8 = 0.2 s: four steps of 0.05 s, in a straight line.
    int steps = 0;
    while (!handle->IsStopped() && steps < 20)
    {
        DG::Tweening::DOTween::ManualUpdate(0.05f);
        ++steps;
        const NuvraEngine::Vector3 at = instance->get_transform()->get_position();
        EXPECT_NEAR(at.y, 2.0f, 1e-5f);
        EXPECT_GE(at.x, 0.0f);
        EXPECT_LE(at.x, 10.0f + 1e-4f);
    }
    EXPECT_TRUE(handle->IsStopped());
    // One step of tolerance, because four additions of 0.05 as floats may fall just short of 0.2.
    // The limit of 20 steps ends the loop if the effect is not stopped.
    EXPECT_NEAR(steps, 4, 1);
    EXPECT_NEAR(instance->get_transform()->get_position().x, 10.0f, 1e-4f);

    // Stopped before its instance came: the routine ends without a flight.
    auto* stopped = Runtime::New<FxHandle>();
    CoroutineMgr::StartRoutine(CharacterAnimCtrl::FlyEffect(stopped, NuvraEngine::Vector3{1, 0, 0}));
    Frame();
    SceneFx::StopEffect(stopped);
    Frame();
    // The instance arrives after the stop. A routine that was still waiting would pick it up now
    // and move it towards (1, 0, 0), so the checks look for no tween and an unmoved object.
    stopped->Instance = NewObject("late");
    Frame();
    Frame();
    EXPECT_EQ(DG::Tweening::DOTween::TotalActiveTweens(), 0);
    EXPECT_NEAR(stopped->Instance->get_transform()->get_position().x, 0.0f, 1e-6f);
    // Tweens are kept globally, so leftovers would be counted by the next test that asks for the
    // active total.
    DG::Tweening::DOTween::KillAll();
    NuvraEngine::Object::DestroyImmediate(holder);
}

namespace
{
using TargetList = System::Collections::Generic::List<FightTargetResult>;

// What the turn controller was handed per hit event: (targets, index, total, first, skill id).
std::vector<std::tuple<int32_t, int32_t, int32_t, bool, uint16_t>>& Hits()
{
    static std::vector<std::tuple<int32_t, int32_t, int32_t, bool, uint16_t>> hits;
    return hits;
}
// Takes the place of the battle's hit player and keeps plain values. The number of targets is
// copied and the list is not kept, so later changes to the list cannot alter what was recorded.
void RecordHit(TargetList* targets, const SkillRow& skill, int32_t index, int32_t total, bool first)
{
    Hits().emplace_back(targets->GetCount(), index, total, first, skill.id);
}

// The model of the one unit that has a view. It is static because UnitModelAt is a plain function
// without access to the fixture, and it is returned by reference so that tests can assign it. The
// fixture's destructor sets it back to null.
CharacterModel*& TargetModel()
{
    static CharacterModel* model = nullptr;
    return model;
}
// The unit in slot 2 has no model although the test actions target it. Code that goes through the
// targets therefore meets a null and has to skip that unit and carry on with the next.
CharacterModel* UnitModelAt(uint8_t side, uint8_t slot)
{
    return side == 1 && slot == 4 ? TargetModel() : nullptr;
}

// An action of skill 88 on the units of side 1 in slots 2 and 4, its projectile word the given
// one (effect id, anchor 0).
FightInfoBox* ActionOnTwoTargets(uint16_t projectile)
{
    // The box holds the fight info by value, so the action is filled in place. Callers pass
    // box->info.actions[0] to SetAction, which keeps its own copy of the fields.
    auto* box = Runtime::New<FightInfoBox>();
    FightAction& action = box->info.actions[0];
    action.ResetWithoutLists();
    action.skill.id = 88;
    action.skill.pairs = System::ArrayOf<SkillPairEntry>::New(SkillRow::kPairCount);
    // The effect id stands first in the pair and the anchor second. An id of 0 means the skill has
    // no projectile.
    action.skill.pairs->At(FightActionReader::kProjectileWord) = SkillPairEntry{projectile, 0};
    for (uint8_t slot : {2, 4})
    {
        FightTargetResult target{};
        target.side = 1;
        target.slot = slot;
        target.outcome = 2;
        action.AddTarget(target);
    }
    return box;
}

// The controller "1203" counts 2 hits for action 3, 1 for 5 and 9 for 44 (300 read as a byte).
void StoreHitCounts()
{
    auto* rows = System::ArrayOf<ActionTimingRow>::New(1);
    rows->At(0).Init(0);
    // This id has to equal the number in the controller's name, otherwise no row is found and the
    // totals come out as 0.
    rows->At(0).id = 1203;
    for (const ActionCountEntry& entry : {ActionCountEntry{3, 2}, ActionCountEntry{5, 1}, ActionCountEntry{44, 9}})
        rows->At(0).counts->Add(entry.action, entry);
    DataMgr::get_Instance()->StoreActionTimingRows(rows);
}

// Builds the runtime array that SetAction takes for its action numbers; an empty list gives an
// array of length 0.
System::ArrayOf<int32_t>* Ids(std::initializer_list<int32_t> values)
{
    auto* ids = System::ArrayOf<int32_t>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (int32_t value : values)
        ids->At(i++) = value;
    return ids;
}

// Adds a battle to the animated model: a turn controller on its own object, recorders for hits and
// unit lookups, and the stored hit counts. No effect record is stored here, so each test adds the
// ones it needs.
class BattleEventTest : public AnimatedModelTest
{
protected:
    BattleEventTest()
    {
        Hits().clear();
        turnsHolder = NewObject("Turns");
        turns = BattleTurnMgr::Attach(turnsHolder);
        BattleTurnMgr::SetSkillHitPlayer(&RecordHit);
        CharacterAnimCtrl::SetUnitModelSource(&UnitModelAt);
        StoreHitCounts();
    }
    // Runs before the model fixtures' destructors. The hooks, the record table, the tweens and the
    // data manager are global and are cleared here, so the release of the character that follows
    // no longer reaches this test's recorders.
    ~BattleEventTest() override
    {
        BattleTurnMgr::SetSkillHitPlayer(nullptr);
        CharacterAnimCtrl::SetUnitModelSource(nullptr);
        EffectRecordTable::Clear();
        DG::Tweening::DOTween::KillAll();
        DataMgr::DestroyInstance();
        NuvraEngine::Object::DestroyImmediate(turnsHolder);
        TargetModel() = nullptr;
    }
    // An effect prefab of kind 2 for the asset id.
    void ServeEffect(uint16_t assetId)
    {
        auto* asset = Runtime::New<EffectAsset>();
        asset->prefab = NewObject("effect prefab");
        // The key comes from the effect player's own naming function, so it matches the name it
        // will ask for. The stored object is an EffectAsset wrapping the prefab, unlike the model
        // entries, which are the prefabs themselves.
        Served()[System::String::ToUtf8(SceneFx::EffectAssetName(2, assetId))] = asset;
    }

    NuvraEngine::GameObject* turnsHolder = nullptr;
    // A component on turnsHolder, not owned by this pointer: it goes when the holder is destroyed.
    BattleTurnMgr* turns = nullptr;
};
} // namespace

TEST_F(BattleEventTest, HitEventsCarryTheControllersHitTotalToTheTurnController)
{
    Load(Info(8, 0), true);
    CharacterAnimCtrl* control = character->GetAnimCtrl();
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->GetControllerId(), 1203);
    FightInfoBox* box = ActionOnTwoTargets(0);
    for (int32_t digit : {3, 5})
        control->QueueAction(digit);
    // 3 and 5 hold 2 + 1 hits; 300 is no byte (its low byte 44 must not count), 7 has none.
    control->SetAction(box->info.actions[0], Ids({3, 5, 300, 7}));
    // Action 3 adds 2 and action 5 adds 1. Had 300 been cut to a byte, 300 - 256 = 44 would have
    // found the entry with 9 hits and the total would be 12.
    EXPECT_EQ(control->GetHitTotal(), 3);

    // Three entries of the action state, a hit in each: indices 0-2, the first flagged.
    const NuvraEngine::AnimatorStateInfo actionState = StateNamed(CharacterAnimCtrl::kActionParam, 1.0f);
    // Entering the state moves the hit index on, and the hit event then reports that index with
    // the total of 3. The order matters: a hit before the first entry would still have index -1.
    for (int i = 0; i < 3; ++i)
    {
        control->OnActionStateEntered(actionState);
        control->OnHit();
    }
    const std::vector<std::tuple<int32_t, int32_t, int32_t, bool, uint16_t>> expected = {
        {2, 0, 3, true, 88}, {2, 1, 3, false, 88}, {2, 2, 3, false, 88}};
    EXPECT_EQ(Hits(), expected);
    EXPECT_EQ(control->GetHitCount(), 3);

    // A new action restarts the count (the kept action given again stays as it was); no targets,
    // no hit.
    control->SetAction(control->GetAction(), Ids({5}));
    EXPECT_EQ(control->GetHitCount(), 0);
    EXPECT_EQ(control->GetHitTotal(), 1);
    ASSERT_NE(control->GetAction().targets, nullptr);
    EXPECT_EQ(control->GetAction().targets->GetCount(), 2);
    EXPECT_EQ(control->GetAction().skill.id, 88);
    FightInfoBox* empty = Runtime::New<FightInfoBox>();
    empty->info.actions[0].ResetWithoutLists();
    control->SetAction(empty->info.actions[0], nullptr);
    control->OnHit();
    EXPECT_EQ(Hits().size(), 3u);

    // Without a controller the hit total is 0.
    g_Animator.controller = nullptr;
    control->Init(character->GetAnimator(), character);
    control->ComputeHitTotal(Ids({3}));
    EXPECT_EQ(control->GetHitTotal(), 0);
    g_Animator.controller = controller;

    // Outside battle the hit is not the battle's.
    character->Release();
    Load(Info(8, 0), false);
    // The earlier pointer belongs to a control that was reset by the release, so it is fetched
    // again from the newly loaded model.
    control = character->GetAnimCtrl();
    control->SetAction(box->info.actions[0], Ids({3}));
    control->OnHit();
    EXPECT_EQ(Hits().size(), 3u);
}

TEST_F(BattleEventTest, EffectEventsPlayTheRecordsAssetAndScheduleItsSounds)
{
    // Effect 61: asset 610, sound 11 at once and sound 10 after 200 ms; 62 has no asset; id 0 has
    // one, so an id that wraps to 0 would show it.
    EffectRecordTable::Store(61, EffectRecord{610, {(200u << 16) | 10u, 11u}});
    EffectRecordTable::Store(62, EffectRecord{0, {12u}});
    EffectRecordTable::Store(0, EffectRecord{699, {13u}});
    for (uint16_t asset : {610, 699})
        ServeEffect(asset);
    enum Event { kEffect, kSceneEffect };
    // An asset of 0 marks the cases where nothing may play. OnEffect answers in battle and
    // OnSceneEffect outside it, each silent in the other's place. The id 65536 becomes 0 in 16
    // bits, so it has to be refused before it is narrowed. In battle the delay shrinks with the
    // time factor: 200 ms x 0.8 = 160 ms.
    const struct
    {
        bool battle;
        bool spotlight;
        Event event;
        int32_t id;
        uint16_t asset;
        int32_t layer;
        float secondSoundAfter;
    } kCases[] = {
        {true, true, kEffect, 61, 610, 11, 0.16f},  // 200 ms at 1 / 0.8
        {true, false, kEffect, 61, 610, 0, 0.16f},
        {true, false, kEffect, 62, 0, 0, 0.0f},
        {true, false, kEffect, 65536, 0, 0, 0.0f},
        {true, false, kEffect, 0, 0, 0, 0.0f},
        {true, false, kSceneEffect, 61, 0, 0, 0.0f},
        {false, false, kSceneEffect, 61, 610, 0, 0.2f},
        {false, false, kEffect, 61, 0, 0, 0.0f},
    };
    for (const auto& c : kCases)
    {
        const std::string label = std::to_string(c.battle) + " " + std::to_string(c.event) + " " + std::to_string(c.id);
        Load(Info(8, 0), c.battle);
        ASSERT_TRUE(character->IsReady());
        turns->SetSpotlightEffects(c.spotlight);
        character->get_CachedTransform()->set_eulerAngles(Vector3{0, 90, 0});
        // The anchor is moved by hand to a height of 3. Left alone it would be at 4, and the
        // character's own position is different again, so a 3 in the handle can come from this
        // anchor alone.
        character->GetAnchor(0)->set_position(Vector3{5, 3, 0});
        // Removes effects and sounds left by the load or by the previous case, since the counts
        // below are exact.
        SceneFx::GetActive()->Clear();
        Played().clear();
        CharacterAnimCtrl* control = character->GetAnimCtrl();
        const float start = NuvraEngine::Time::get_time();
        if (c.event == kEffect)
            control->OnEffect(c.id);
        else
            control->OnSceneEffect(c.id);
        Frame();
        Frame();
        if (c.asset == 0)
        {
            EXPECT_EQ(SceneFx::GetActive()->GetCount(), 0) << label;
            EXPECT_TRUE(Played().empty()) << label;
            character->Release();
            continue;
        }
        ASSERT_EQ(SceneFx::GetActive()->GetCount(), 1) << label;
        FxHandle* handle = (*SceneFx::GetActive())[0];
        EXPECT_EQ(handle->Id, c.asset) << label;
        EXPECT_EQ(handle->Kind, 2) << label;
        EXPECT_EQ(handle->Layer, c.layer) << label;
        EXPECT_FALSE(handle->Has(FxHandle::kLoop)) << label;
        EXPECT_NEAR(handle->PositionOffset.y, 3.0f, 1e-4f) << label << ": at anchor 0";
        EXPECT_NEAR(handle->RotationOffset.y, 90.0f, 1e-3f) << label;
        EXPECT_EQ(handle->ScaleOffset, (Vector3{0, 0, 0})) << label << ": the prefab's own scale";
        // Waits up to 20 frames for the delayed sound and leaves as soon as it has played. Its
        // recorded time is then compared with the event's time, with 0.03 s of tolerance because a
        // sound can start only on a frame.
        for (int i = 0; i < 20 && Played().size() < 2; ++i)
            Frame();
        ASSERT_EQ(Played().size(), 2u) << label;
        EXPECT_EQ(std::get<0>(Played()[0]), 11) << label;
        EXPECT_EQ(std::get<0>(Played()[1]), 10) << label;
        EXPECT_NEAR(std::get<3>(Played()[1]) - start, c.secondSoundAfter, 0.03f) << label;
        character->Release();
    }

    // Outside battle without anchor 0 the effect plays at the owner's position.
    Load(Info(8, 0), false);
    // Destroyed at once and not at the end of the frame, so GetAnchor already reports it as
    // missing on the next line. Each coordinate of the position set below is different, so the
    // fallback to the owner's position cannot be confused with another source.
    NuvraEngine::Object::DestroyImmediate(character->GetAnchor(0)->get_gameObject());
    ASSERT_EQ(character->GetAnchor(0), nullptr);
    character->get_CachedTransform()->set_position(Vector3{7, 1, 2});
    SceneFx::GetActive()->Clear();
    character->GetAnimCtrl()->OnSceneEffect(61);
    Frame();
    Frame();
    ASSERT_EQ(SceneFx::GetActive()->GetCount(), 1);
    EXPECT_NEAR((*SceneFx::GetActive())[0]->PositionOffset.x, 7.0f, 1e-4f);
    EXPECT_NEAR((*SceneFx::GetActive())[0]->PositionOffset.z, 2.0f, 1e-4f);
}

TEST_F(BattleEventTest, AProjectileFliesFromTheActorsAnchorToEachTargetWithAModel)
{
    ServeEffect(520);
    // The target in slot 4: model 8 under a parent at (20, 0, 0); slot 2 has no unit view.
    NuvraEngine::GameObject* targetParent = NewObject("TargetParent");
    targetParent->get_transform()->set_position(Vector3{20, 0, 0});
    TargetModel() = NewObject("TargetCharacter")->AddComponent<CharacterModel>();
    // Only started here: the frames run by the actor's own Load below bring both models to the end
    // of their loading.
    CoroutineMgr::StartRoutine(TargetModel()->Load(targetParent->get_transform(), Info(8, 0), 0, true, true));
    Load(Info(8, 0), true);
    ASSERT_TRUE(TargetModel()->IsReady());
    character->GetAnchor(0)->set_position(Vector3{5, 3, 0});
    const Vector3 goal = TargetModel()->GetAnchor(0)->get_position();
    turns->SetSpotlightEffects(true);
    turns->SetTimeFactor(0.8f);
    SceneFx::GetActive()->Clear();

    CharacterAnimCtrl* control = character->GetAnimCtrl();
    // First an action whose projectile word is 0, although its targets are in place, to show that
    // the word decides. The same call with effect 520 then creates one handle for the two targets,
    // as slot 2 has no model.
    control->SetAction(ActionOnTwoTargets(0)->info.actions[0], nullptr);
    control->OnProjectile();
    Frame();
    EXPECT_EQ(SceneFx::GetActive()->GetCount(), 0) << "no projectile word";

    control->SetAction(ActionOnTwoTargets(520)->info.actions[0], nullptr);
    control->OnProjectile();
    Frame();
    Frame();
    ASSERT_EQ(SceneFx::GetActive()->GetCount(), 1) << "one target with a model";
    FxHandle* handle = (*SceneFx::GetActive())[0];
    EXPECT_EQ(handle->Id, 520);
    EXPECT_EQ(handle->Layer, BattleTurnMgr::kSpotlightLayer);
    // The effect loops because its life is set by the flight and not by its own length: the
    // routine stops it on arrival.
    EXPECT_TRUE(handle->Has(FxHandle::kLoop));
    EXPECT_NEAR(handle->PositionOffset.y, 3.0f, 1e-4f);
    EXPECT_EQ(handle->ScaleOffset, (Vector3{0, 0, 0}));
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(handle->Instance));
    EXPECT_EQ(handle->Instance->get_transform()->get_localScale(), (Vector3{1, 1, 1})) << "the prefab's own size";
    // One more frame lets the flight routine notice the instance and start its tween before the
    // tweens are advanced by hand.
    Frame();
    // 0.25 s x 0.8 of flight, then stopped at the target's anchor.
    for (int i = 0; i < 10 && !handle->IsStopped(); ++i)
        DG::Tweening::DOTween::ManualUpdate(0.05f);
    EXPECT_TRUE(handle->IsStopped());
    // A stopped effect may have lost its instance by now, so the end position is checked only
    // while the object still exists.
    if (NuvraEngine::Object::op_Implicit(handle->Instance))
    {
        EXPECT_NEAR(handle->Instance->get_transform()->get_position().x, goal.x, 1e-3f);
    }

    // Outside battle nothing flies.
    SceneFx::GetActive()->Clear();
    character->Release();
    Load(Info(8, 0), false);
    character->GetAnimCtrl()->SetAction(ActionOnTwoTargets(520)->info.actions[0], nullptr);
    character->GetAnimCtrl()->OnProjectile();
    Frame();
    Frame();
    EXPECT_EQ(SceneFx::GetActive()->GetCount(), 0);
    // The fixture releases its own character only, so a target loaded by a test has to be released
    // by that test.
    TargetModel()->Release();
}

namespace
{
// True when two angles in degrees name the same turn.
bool SameAngle(float a, float b)
{
    // Folds the difference into one turn, then accepts it near either end. For example -6.6 and
    // 353.4 differ by 360, which folds to 0, while 359.995 and 0 differ by 359.995 and pass the
    // upper bound. A plain comparison would reject both pairs.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d < 0.01f || d > 359.99f;
}
} // namespace

// The close-up takes the camera back to the rig, places the rig relative to the actor according to
// the skill's camera kind, and puts the objects under each target's model on the spotlight layer.
// The cases run one after another on the same rig, so each must also replace the pose of the one
// before.
TEST_F(BattleEventTest, ACloseUpPutsTheRigAtTheCameraKindsPoseAndSpotlightsTheTargets)
{
    RegisterPlayerMoveClasses();
    // The rig with the main camera, the camera taken away by an earlier battle view.
    NuvraEngine::GameObject* rigObject = NewObject("Rig");
    FollowCamera* rig = rigObject->AddComponent<FollowCamera>();
    NuvraEngine::GameObject* cameraObject = NewObject("Camera");
    // The tag is set and the camera placed under the rig before Init runs, because Init is where
    // the rig takes hold of its camera.
    cameraObject->set_tag(System::String::NewUtf8("MainCamera"));
    NuvraEngine::Camera* camera = cameraObject->AddComponent<NuvraEngine::Camera>();
    cameraObject->get_transform()->SetParent(rigObject->get_transform(), false);
    rig->Init();
    ASSERT_EQ(rig->GetCamera(), camera);
    NuvraEngine::GameObject* elsewhere = NewObject("Elsewhere");
    NuvraEngine::GameObject* ground = NewObject("Ground");
    ground->get_transform()->set_position(Vector3{30, 1, -4});
    BattleMgr::Attach(NewObject("Battle"))->GetGroundEffects()->SetRoots(ground, nullptr);
    // The target in slot 4 with a spark under its model.
    NuvraEngine::GameObject* targetParent = NewObject("TargetParent");
    TargetModel() = NewObject("TargetCharacter")->AddComponent<CharacterModel>();
    CoroutineMgr::StartRoutine(TargetModel()->Load(targetParent->get_transform(), Info(8, 0), 0, true, true));
    Load(Info(8, 0), true);
    ASSERT_TRUE(TargetModel()->IsReady());
    NuvraEngine::GameObject* spark = NewObject("spark");
    spark->get_transform()->SetParent(TargetModel()->GetModel()->get_transform(), false);
    CharacterAnimCtrl* control = character->GetAnimCtrl();
    NuvraEngine::Transform* actor = control->get_CachedTransform();
    // At speed 0.5 the moves last 0.505 / 0.5 = 1.01 s, which the timing checks in the loop depend
    // on.
    character->GetAnimator()->set_speed(0.5f);

    const struct
    {
        uint8_t kind;
        Vector3 position;
        Vector3 euler;
    } kCases[] = {
        {1, {-4.41f, -2.5f, -14.26f}, {353.4f, 256.44f, 346.6f}},
        {4, {-4.5f, 0.7f, 6.6f}, {336.6101f, 29, 346.1101f}},
        {0, {-6.9f, 0.02f, -15.5f}, {356.1301f, 271.5f, 335.5001f}},  // the last row
    };
    turns->SetSpotlightEffects(true);
    for (const auto& c : kCases)
    {
        FightInfoBox* box = ActionOnTwoTargets(0);
        box->info.actions[0].skill.value22 = c.kind;
        control->SetAction(box->info.actions[0], nullptr);
        // Takes the camera away and gives it a field of view and a spark layer that differ from
        // the expected results. Without this, the second and third cases could pass on what the
        // first one left behind.
        cameraObject->get_transform()->SetParent(elsewhere->get_transform(), false);
        camera->set_fieldOfView(20.0f);
        spark->set_layer(0);
        control->OnCloseUp();
        EXPECT_EQ(cameraObject->get_transform()->get_parent(), rigObject->get_transform()) << int(c.kind);
        EXPECT_FLOAT_EQ(camera->get_fieldOfView(), 45.0f) << int(c.kind);
        EXPECT_EQ(spark->get_layer(), BattleTurnMgr::kSpotlightLayer) << int(c.kind);
        EXPECT_EQ(TargetModel()->GetModel()->get_layer(), 0) << "the model object keeps its layer";
        // The moves last (0.005 + 0.5) s over the animator's speed 0.5: not over after 0.51 s.
        DG::Tweening::DOTween::ManualUpdate(0.01f);
        EXPECT_EQ(rigObject->get_transform()->get_parent(), actor) << int(c.kind);
        DG::Tweening::DOTween::ManualUpdate(0.5f);
        // At 0.51 s of 1.01 s the rig must still be more than 0.5 short of its final z. For kind 1
        // the final value is -14.26 + 6 = -8.26, so z has to be below -8.76 here. Moves that
        // ignored the animator's speed would already be finished.
        EXPECT_LT(rigObject->get_transform()->get_localPosition().z, c.position.z + 6.0f - 0.5f) << int(c.kind);
        // Two more seconds, well past the 1.01 s, so the pose checked below is the final one.
        for (int i = 0; i < 20; ++i)
            DG::Tweening::DOTween::ManualUpdate(0.1f);
        const Vector3 at = rigObject->get_transform()->get_localPosition();
        EXPECT_NEAR(at.x, c.position.x, 1e-3f) << int(c.kind);
        EXPECT_NEAR(at.y, c.position.y, 1e-3f) << int(c.kind);
        EXPECT_NEAR(at.z, c.position.z + 6.0f, 1e-3f) << int(c.kind);
        const Vector3 turned = rigObject->get_transform()->get_localEulerAngles();
        EXPECT_TRUE(SameAngle(turned.x, c.euler.x) && SameAngle(turned.y, c.euler.y) && SameAngle(turned.z, c.euler.z))
            << int(c.kind) << ": " << turned.x << " " << turned.y << " " << turned.z;
    }

    // A frozen animator (speed 0) leaves the moves at their length, not endless.
    character->GetAnimator()->set_speed(0.0f);
    FightInfoBox* frozen = ActionOnTwoTargets(0);
    frozen->info.actions[0].skill.value22 = 2;
    control->SetAction(frozen->info.actions[0], nullptr);
    control->OnCloseUp();
    for (int i = 0; i < 11; ++i)
        DG::Tweening::DOTween::ManualUpdate(0.05f);
    EXPECT_NEAR(rigObject->get_transform()->get_localPosition().z, -9.5f + 6.0f, 1e-3f);

    // Kind 5: the rig at the battle ground, a field of view of 35, no moves.
    rigObject->get_transform()->SetParent(nullptr, true);
    FightInfoBox* grounded = ActionOnTwoTargets(0);
    grounded->info.actions[0].skill.value22 = CharacterAnimCtrl::kGroundCameraKind;
    control->SetAction(grounded->info.actions[0], nullptr);
    control->OnCloseUp();
    EXPECT_FLOAT_EQ(camera->get_fieldOfView(), 35.0f);
    EXPECT_NEAR(rigObject->get_transform()->get_position().x, 30.0f, 1e-4f);
    EXPECT_NEAR(rigObject->get_transform()->get_position().z, -4.0f, 1e-4f);
    EXPECT_EQ(DG::Tweening::DOTween::TotalActiveTweens(), 0);

    // Without the spotlight, or outside battle: no close-up.
    camera->set_fieldOfView(20.0f);
    turns->SetSpotlightEffects(false);
    control->OnCloseUp();
    turns->SetSpotlightEffects(true);
    character->Release();
    Load(Info(8, 0), false);
    character->GetAnimCtrl()->SetAction(grounded->info.actions[0], nullptr);
    character->GetAnimCtrl()->OnCloseUp();
    EXPECT_FLOAT_EQ(camera->get_fieldOfView(), 20.0f);
    TargetModel()->Release();
    // Attached by this test and not by the fixture, so it is removed here before the next test can
    // find it.
    BattleMgr::DestroyInstance();
}

// The routine is started before the effect has an instance and must pick it up once it appears.
// Attaching sets the parent and gives the objects below the instance the target's layer, 11 here,
// so the effect is drawn with its target.
TEST_F(AnimatedModelTest, AttachingAnEffectWaitsForItsInstance)
{
    NuvraEngine::GameObject* target = NewObject("Target");
    target->set_layer(11);
    auto* handle = Runtime::New<FxHandle>();
    CoroutineMgr::StartRoutine(CharacterAnimCtrl::AttachEffect(handle, target->get_transform()));
    Frame();
    NuvraEngine::GameObject* instance = NewObject("effect");
    NuvraEngine::GameObject* spark = NewObject("spark");
    spark->get_transform()->SetParent(instance->get_transform(), false);
    handle->Instance = instance;
    Frame();
    Frame();
    EXPECT_EQ(instance->get_transform()->get_parent(), target->get_transform());
    EXPECT_EQ(spark->get_layer(), 11);
    EXPECT_EQ(instance->get_layer(), 0) << "the object itself keeps its layer";
    // Missing handle or parent: ends at once.
    CoroutineMgr::StartRoutine(CharacterAnimCtrl::AttachEffect(nullptr, target->get_transform()));
    CoroutineMgr::StartRoutine(CharacterAnimCtrl::AttachEffect(handle, nullptr));
    Frame();
}

TEST_F(CharacterModelTest, ALoadPlacesTheModelFindsItsAnchorsAndKeepsTheSameModel)
{
    ActorInfo* source = Info(7, 45);
    source->EffectId = 300;
    source->EffectAnchor = 1;
    // Style 45 asks for the low aura and the effect id for a second looped effect, so this one
    // load covers the model, the aura and the info's own effect together.
    Load(source);
    EXPECT_EQ(LoadsEnded(), 1);
    ASSERT_TRUE(character->IsReady());
    NuvraEngine::GameObject* model = character->GetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(Utf8Name(model), "model00007_prefab");
    EXPECT_EQ(model->get_transform()->get_parent(), parent->get_transform());
    EXPECT_EQ(model->get_transform()->get_localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(model->get_transform()->get_localPosition(), (Vector3{0, 0, 0}));
    EXPECT_NE(character->GetInfo(), source) << "a private copy";
    EXPECT_EQ(character->GetLoadedModelId(), 7);
    EXPECT_EQ(Utf8Name(character->GetAnchor(0)), "AnchorHead");
    EXPECT_EQ(character->GetAnchor(2), model->get_transform());
    EXPECT_EQ(Utf8Name(character->GetAnchor(4)), "AnchorFoot");
    EXPECT_EQ(character->GetAnchor(1), nullptr) << "a name not in the model";
    // An index outside the table falls back to anchor 0. This differs from index 1 above, which is
    // inside the table but whose name this model does not have: that one gives null.
    for (int32_t index : {-1, 7, 100})
        EXPECT_EQ(character->GetAnchor(index), character->GetAnchor(0)) << index;
    ASSERT_NE(character->GetAura(), nullptr);
    EXPECT_EQ(character->GetAura()->Id, CharacterModel::kAuraLow);
    EXPECT_TRUE(character->GetAura()->Has(FxHandle::kLoop));
    ASSERT_NE(character->GetCurrentEffect(), nullptr) << "the info's effect entry";
    EXPECT_EQ(character->GetCurrentEffect()->Id, 300);
    EXPECT_TRUE(character->IsAnimatorMissing());
    character->SetMoveSpeedParam(3.0f);
    EXPECT_FLOAT_EQ(character->GetMoveSpeedParam(), 0.0f) << "no animator: nothing written";

    // A new description with the same model id keeps the object already built instead of loading a
    // second one, yet the caller's callback still runs, so whoever waits for the load is told.
    Load(Info(7, 45));
    EXPECT_EQ(character->GetModel(), model) << "the same model id keeps the model";
    EXPECT_EQ(LoadsEnded(), 2);

    character->Release();
    EXPECT_EQ(character->GetAnchor(2), nullptr);
    EXPECT_EQ(character->GetLoadedModelId(), -1);
    EXPECT_FALSE(character->IsReady());
    EXPECT_EQ(character->GetAura(), nullptr);
    EXPECT_EQ(character->GetCurrentEffect(), nullptr);
}

// A load still waiting for its assets when the model is released (its body pooled) or loaded
// again for another actor ends without building: nothing is left on the parent but the newest
// load's model.
TEST_F(CharacterModelTest, ALoadOvertakenByAReleaseOrANewerLoadBuildsNothing)
{
    Served()["model00008_prefab"] = NewObject("other");
    auto childCount = [&] { return parent->get_transform()->get_childCount(); };
    // Starts a load without running any frame, so that the next call in the test reaches the
    // character while the load is still waiting for its asset.
    auto start = [&](uint16_t modelId) {
        CoroutineMgr::StartRoutine(character->Load(parent->get_transform(), Info(modelId, 0), 0, false, true));
    };
    start(7);
    character->Release();
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(character->GetModel(), nullptr) << "released while loading";
    EXPECT_FALSE(character->IsReady());
    EXPECT_EQ(childCount(), 0);

    // The load of model 7 is given up and model 8 is requested before a frame passes. Both
    // routines then run on, and the older one has to see that it has been overtaken: if it built
    // its model, the parent would have two children.
    start(7);
    character->Release();
    start(8);
    for (int i = 0; i < 4; ++i)
        Frame();
    ASSERT_NE(character->GetModel(), nullptr);
    EXPECT_EQ(Utf8Name(character->GetModel()), "model00008_prefab");
    EXPECT_EQ(childCount(), 1) << "only the newest load's model";
    EXPECT_TRUE(character->IsReady());

    // A reload of the same model while it loads keeps that load.
    character->Release();
    // The second request names the model that is already loading. Neither may cancel the other,
    // which would leave no model, and they may not both build, which would leave two.
    start(7);
    start(7);
    for (int i = 0; i < 4; ++i)
        Frame();
    ASSERT_NE(character->GetModel(), nullptr);
    EXPECT_EQ(Utf8Name(character->GetModel()), "model00007_prefab");
    EXPECT_EQ(childCount(), 1);
}

TEST_F(CharacterModelTest, APooledHostLoadsItsDescriptionAsACharacterModel)
{
    NuvraEngine::GameObject* object = NewObject("Host");
    // A layer other than the default, so that finding 9 on the model shows the host passed its own
    // layer on.
    object->set_layer(9);
    ModelHost* host = object->AddComponent<ModelHost>();
    auto* description = Runtime::New<ModelDesc>(7);
    description->name = SceneText("Old chest");
    host->SetDescription(description);
    CoroutineMgr::StartRoutine(host->LoadRoutine(true, 0));
    for (int i = 0; i < 8; ++i)
        Frame();
    ASSERT_TRUE(host->IsLoaded());
    NuvraEngine::GameObject* model = host->GetModelObject();
    EXPECT_EQ(Utf8Name(model), "model00007_prefab");
    EXPECT_EQ(model->get_transform()->get_parent(), object->get_transform());
    EXPECT_EQ(model->get_layer(), 9) << "the host's refresh";
    EXPECT_EQ(Utf8Name(object), "Old chest");

    // Another model: the old one goes when its load starts, and until the new one is there the
    // host is not loaded (its refresh leaves the gone model alone).
    Served()["model00008_prefab"] = NewObject("other");
    // The description is replaced without releasing the host first; the load itself has to remove
    // the old model. Only one frame runs before the check, which catches the host between the two
    // models.
    host->SetDescription(Runtime::New<ModelDesc>(8));
    CoroutineMgr::StartRoutine(host->LoadRoutine(true, 0));
    Frame();
    EXPECT_FALSE(host->IsLoaded()) << "loaded while its load runs";
    EXPECT_NO_THROW(host->Refresh());
    for (int i = 0; i < 8; ++i)
        Frame();
    ASSERT_TRUE(host->IsLoaded());
    EXPECT_EQ(Utf8Name(host->GetModelObject()), "model00008_prefab");

    // A model that cannot be loaded leaves the host without one.
    host->SetDescription(Runtime::New<ModelDesc>(99));
    CoroutineMgr::StartRoutine(host->LoadRoutine(true, 0));
    for (int i = 0; i < 8; ++i)
        Frame();
    EXPECT_FALSE(host->IsLoaded());
    EXPECT_EQ(host->GetModelObject(), nullptr);
    // The host has a character model of its own, which the fixture does not know, so it is
    // released here.
    object->GetComponent<CharacterModel>()->Release();
}

TEST_F(CharacterModelTest, AurasFollowTheStyleAndNeverShowOnTheUiLayer)
{
    Load(Info(7, 0));
    ASSERT_TRUE(character->IsReady());
    // The edges of the style ranges: below 30 no aura, 30 to 59 gives 4038, 60 to 89 gives 4039,
    // and 90 up to the byte's maximum of 255 gives 4040. Layer 5 suppresses the aura whatever the
    // style, while layer 9 shows it and passes the layer on to the effect.
    const struct
    {
        uint8_t style;
        int32_t layer;
        uint16_t aura;
    } kCases[] = {{29, 0, 0},    {30, 0, 4038}, {59, 0, 4038}, {60, 0, 4039}, {89, 0, 4039},
                  {90, 0, 4040}, {255, 0, 4040}, {90, 5, 0},   {30, 5, 0},    {30, 9, 4038}};
    for (const auto& c : kCases)
    {
        // UpdateAura keeps an aura that still fits, so each row starts without one. The style and
        // layer are then changed directly in the character's private copy of the info.
        character->StopAura();
        character->GetInfo()->Style = c.style;
        character->GetInfo()->Layer = c.layer;
        character->UpdateAura();
        EXPECT_EQ(character->GetAura() != nullptr ? character->GetAura()->Id : 0, c.aura) << int(c.style) << "/" << c.layer;
        if (character->GetAura() != nullptr)
        {
            EXPECT_EQ(character->GetAura()->Layer, c.layer);
        }
    }
    // 40, 10, 45: stopped at 10, played again at 45.
    character->StopAura();
    character->GetInfo()->Layer = 0;
    character->GetInfo()->Style = 40;
    character->UpdateAura();
    FxHandle* first = character->GetAura();
    ASSERT_NE(first, nullptr);
    // 40 and 50 lie in the same range, so the handle must stay the same one; starting it again
    // would make the aura jump back to its beginning.
    character->GetInfo()->Style = 50;
    character->UpdateAura();
    EXPECT_EQ(character->GetAura(), first) << "the same aura stays";
    character->GetInfo()->Style = 10;
    character->UpdateAura();
    EXPECT_EQ(character->GetAura(), nullptr);
    EXPECT_TRUE(first->IsStopped());
    character->GetInfo()->Style = 45;
    character->UpdateAura();
    ASSERT_NE(character->GetAura(), nullptr);
    // A stopped handle is not used again: the same aura id comes back with a new handle.
    EXPECT_NE(character->GetAura(), first);
    EXPECT_EQ(character->GetAura()->Id, 4038);
}

TEST_F(CharacterModelTest, ActionEffectsResumeTheLevelEffectAndScheduledSounds)
{
    Load(Info(7, 0));
    ASSERT_TRUE(character->IsReady());
    character->PlayEffectCode(0, false, false);
    EXPECT_EQ(character->GetCurrentEffect(), nullptr) << "id 0: nothing";
    character->PlayEffectCode(0x00000065u, false, false);
    FxHandle* first = character->GetCurrentEffect();
    // The code holds the effect id in its lower 16 bits and the anchor index above them, so
    // 0x00040066 is effect 0x66 at anchor 4, the foot. The effect that was playing is stopped and
    // remembered, to be played again when this one ends.
    character->PlayEffectCode(0x00040066u, false, true);
    EXPECT_TRUE(first->IsStopped());
    EXPECT_EQ(character->GetResumeCount(), 1);
    FxHandle* second = character->GetCurrentEffect();
    EXPECT_EQ(second->Id, 0x66);
    EXPECT_FALSE(second->Has(FxHandle::kWorldPlacement)) << "anchored: local to the component";
    EXPECT_NEAR(second->PositionOffset.x, 5.0f, 1e-4f) << "at the anchor's world position";
    character->StopEffectAndResume();
    FxHandle* resumed = character->GetCurrentEffect();
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(resumed->Id, 0x65) << "the first plays again";
    EXPECT_TRUE(resumed->Has(FxHandle::kWorldPlacement)) << "at its anchor in the world";
    EXPECT_NEAR(resumed->PositionOffset.y, 2.0f * 2.0f, 1e-4f) << "anchor 0, the head, scaled by 2";
    EXPECT_EQ(character->GetResumeCount(), 0);
    character->PlayEffectCode(0x67, true, false);
    // Effect 0x65 is not the current one at this point but waits to be resumed. Stopping it by id
    // takes it off that list, so stopping 0x67 afterwards leaves no effect at all.
    character->StopEffectById(0x65);
    EXPECT_EQ(character->GetResumeCount(), 0) << "a resumed one removed by id";
    character->StopEffectById(0x67);
    EXPECT_EQ(character->GetCurrentEffect(), nullptr);

    // Level 1 plays a looped effect, and setting the same level again must not restart it. Level 2
    // has no effect of its own here: it stops the one from level 1 but is remembered as the
    // current level.
    character->SetEffectLevel(1);
    FxHandle* level = character->GetLevelEffect();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Id, CharacterModel::kLevelEffect);
    EXPECT_TRUE(level->Has(FxHandle::kLoop));
    character->SetEffectLevel(1);
    EXPECT_EQ(character->GetLevelEffect(), level) << "the same level changes nothing";
    character->SetEffectLevel(2);
    EXPECT_TRUE(level->IsStopped());
    EXPECT_EQ(character->GetLevelEffect(), nullptr);
    EXPECT_EQ(character->GetEffectLevel(), 2);

    // Sound 5 after 500 ms at speed 1, here at speed 2: 0.25 s.
    const float start = NuvraEngine::Time::get_time();
    // The shift binds tighter than the or, so the word is (500 << 16) | 5. The speed divides the
    // delay, 500 ms / 2 = 250 ms, and is also handed on to the sound. The second word has a delay
    // but sound id 0, so it is not scheduled.
    character->ScheduleSound(500u << 16 | 5u, 2.0f);
    character->ScheduleSound(0x00100000u, 1.0f);
    EXPECT_EQ(character->GetScheduledCount(), 1) << "sound 0 is ignored";
    for (int i = 0; i < 30 && Played().empty(); ++i)
        Frame(0.02);
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(std::get<0>(Played()[0]), 5);
    EXPECT_EQ(std::get<1>(Played()[0]), 0);
    EXPECT_FLOAT_EQ(std::get<2>(Played()[0]), 2.0f);
    EXPECT_NEAR(std::get<3>(Played()[0]) - start, 0.25f, 0.021f);
    EXPECT_EQ(character->GetScheduledCount(), 0);
}

TEST_F(CharacterModelTest, RegistrationPlaysTheModelsSoundsThroughTheGameAudio)
{
    // The fixture's recorder is taken out first, so the sound can reach the game audio only
    // through the sink that the registration installs.
    CharacterModel::SetSoundSink(nullptr);
    RegisterCharacterModelClasses();
    Load(Info(7, 0));
    ASSERT_TRUE(character->IsReady());
    const bool soundWasOn = GameAudioMgr::IsSoundOn();
    AccountStore::get_Instance()->SetFlag(GameAudioMgr::kSoundFlag, true);
    // The capture has to exist before the sound is due, as it collects the messages logged while
    // it is alive. The clip for 1500 is not served, and the complaint about it shows that this
    // very id arrived at the audio.
    LogCapture log;
    character->ScheduleSound(100u << 16 | 1500u, 1.0f);
    for (int i = 0; i < 30 && character->GetScheduledCount() > 0; ++i)
        Frame(0.02);
    EXPECT_EQ(character->GetScheduledCount(), 0);
    EXPECT_EQ(GameAudioMgr::get_Instance()->GetLastRequestKind(), 1) << "an effect request";
    bool looked = false;
    for (const CapturedMessage& message : log.Messages())
        looked = looked || message.text.find("No sound clip sounds/sound1500") != std::string::npos;
    EXPECT_TRUE(looked) << "the audio looked for the clip";
    // The sound flag belongs to the account store and not to the fixture, so the earlier value is
    // put back for the tests that follow.
    AccountStore::get_Instance()->SetFlag(GameAudioMgr::kSoundFlag, soundWasOn);
    GameAudioMgr::DestroyInstance();
}

TEST_F(CharacterModelTest, AModelWhoseAssetIsMissingLeavesEveryCallANoOp)
{
    // Model 9 has no asset, and style 45 would give an aura if a model were there. The calls below
    // must therefore check for the model first and leave no handle, sound or level effect behind.
    Load(Info(9, 45));
    EXPECT_EQ(LoadsEnded(), 1) << "the callback runs once";
    EXPECT_FALSE(character->IsReady());
    EXPECT_EQ(character->GetModel(), nullptr);
    character->PlayAnimatorState(3);
    character->SetMoveSpeedParam(2.0f);
    character->UpdateAura();
    character->PlayEffectCode(0x65, false, false);
    character->SetEffectLevel(1);
    character->ScheduleSound(5, 1.0f);
    character->StopEffectAndResume();
    EXPECT_EQ(character->GetAura(), nullptr);
    EXPECT_EQ(character->GetCurrentEffect(), nullptr);
    EXPECT_EQ(character->GetLevelEffect(), nullptr);
    EXPECT_EQ(character->GetScheduledCount(), 0);
    EXPECT_EQ(character->GetAnchor(0), nullptr);
    character->Release();
    EXPECT_EQ(character->GetLoadedModelId(), -1);
}

TEST_F(AnimatedModelTest, AnActorReachesItsBodysCharacterModel)
{
    auto* actor = Runtime::New<SceneActor>(5, nullptr);
    EXPECT_FALSE(actor->HasCharacterModel()) << "no body";
    EXPECT_EQ(actor->GetCharacterModel(), nullptr);
    EXPECT_FALSE(actor->IsCharacterModelReady());
    // Without a body these calls have nowhere to go and must simply return; the test passes this
    // point if they do not crash.
    actor->PlayAnimatorState(3);
    actor->SetEffectLevel(1);

    ActorBody* body = NewObject("ActorBody")->AddComponent<ActorBody>();
    actor->SetBody(body);
    EXPECT_FALSE(actor->HasCharacterModel()) << "a body without a model";
    // The actor is not told about the model: it finds it among the body's children when asked.
    // Moving the model in or out of the hierarchy is therefore enough to change the answer, as the
    // last lines show.
    character->get_transform()->SetParent(body->get_transform(), false);
    EXPECT_EQ(actor->GetCharacterModel(), character) << "a model in the body's children";
    EXPECT_FALSE(actor->IsCharacterModelReady()) << "not loaded";

    Load(Info(8, 0));
    ASSERT_TRUE(actor->IsCharacterModelReady());
    g_Animator.calls.clear();
    character->PlayAnimatorState(3);
    // The calls the model makes for state 3 are recorded and used as the expectation, not written
    // out, so this part checks the forwarding and stays valid if the state's own parameters
    // change.
    const std::vector<std::string> direct = g_Animator.calls;
    ASSERT_FALSE(direct.empty());
    g_Animator.calls.clear();
    actor->PlayAnimatorState(3);
    EXPECT_EQ(g_Animator.calls, direct) << "the actor plays the state on its model";
    // The integer switch is the variant, apart from the action number the states set.
    g_Animator.calls.clear();
    // Only 0 and 1 are accepted as variants: of the four values, 2 and -1 write nothing.
    for (int32_t value : {1, 0, 2, -1})
        character->SetIntState(value);
    EXPECT_EQ(g_Animator.calls, (std::vector<std::string>{"Variant=1", "Variant=0"}));
    actor->SetEffectLevel(1);
    ASSERT_NE(character->GetLevelEffect(), nullptr);
    EXPECT_EQ(character->GetLevelEffect()->Id, CharacterModel::kLevelEffect);

    character->get_transform()->SetParent(nullptr, false);
    EXPECT_FALSE(actor->HasCharacterModel()) << "the model moved away";
}
