// Scene effects: id 0 gives no handle; kind 0 always on layer 5 (and every object under it);
// non-essential effects are half-second placeholders unless every effect is shown; an asset is
// loaded once and a missing one calls back without registering; placement under the parent with
// offsets, local and world; lifetimes from the settings, divided by the speed, rescaled by
// SetSpeed; a handle stopped during its set-up ends on the next step with one callback; a
// throwing callback does not stop the step; hidden effects neither start nor end; the engine's
// particle systems and animators of an instance: stopped, sped, looped as the handle, played when
// it starts, their longest length its lifetime, stopped and cleared when it hides or ends.
#include "game/world/effects/SceneFx.h"

#include "engine/modules/animation/Animator.h"
#include "engine/modules/particles/ParticleSystem.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/particles/ParticleSystem.h"

#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/effects/EffectAsset.h"
#include "game/world/effects/FxHandle.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/Throw.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::Vector3;

// The loads run from this map to the effects: ServeEffect wraps a requested name in a
// ServedEffectRoutine, whose one step looks the name up here and puts the result in the holder. A
// name without an entry yields null, which is how a test makes a load fail. The map is static and
// so outlives a fixture, which is why the constructor and the destructor both clear it.
std::map<std::string, NuvraEngine::Object*>& Served()
{
    static std::map<std::string, NuvraEngine::Object*> assets;
    return assets;
}
// Holds every name the routine was stepped for, in order and with repeats, found or not. Tests
// compare its size before and after an action to tell a real load from a cache hit.
std::vector<std::string>& Requests()
{
    static std::vector<std::string> requests;
    return requests;
}

// An asset load that completes at once: the first MoveNext fills the holder and returns false, so
// the caller has its answer without waiting for a further step.
class ServedEffectRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    ServedEffectRoutine() {}
    ServedEffectRoutine(System::String* assetName, ObjectHolder* result) : name(assetName), holder(result) {}
    bool MoveNext() override
    {
        const std::string key = System::String::ToUtf8(name);
        // Logged before the lookup, so a request for an unknown name counts as well.
        Requests().push_back(key);
        auto found = Served().find(key);
        // The holder is written in both cases; null stands for a failed load.
        holder->set_Value(found != Served().end() ? found->second : nullptr);
        return false;
    }
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<ServedEffectRoutine>& builder)
    {
        builder.Field("name", &ServedEffectRoutine::name);
        builder.Field("holder", &ServedEffectRoutine::holder);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&ServedEffectRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&ServedEffectRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    System::String* name = nullptr;
    ObjectHolder* holder = nullptr;
};

// The requested class is ignored and the entry is handed out whatever type was asked for. Nothing
// is looked up or logged here, only when the routine is first stepped.
System::Collections::IEnumerator* ServeEffect(System::String* name, Runtime::Class*, ObjectHolder* holder)
{
    return Runtime::New<ServedEffectRoutine>(name, holder);
}

// Handles in the order their callbacks ran, with a repeat if one was called twice. The tests
// compare them by identity, since a handle's own fields are reset once it is removed.
std::vector<FxHandle*>& Finished()
{
    static std::vector<FxHandle*> handles;
    return handles;
}
void NoteFinished(FxHandle* handle)
{
    Finished().push_back(handle);
}
// Records the handle before throwing; the other way round the test could not tell a callback that
// threw from one that was never called.
void Throw(FxHandle* handle)
{
    Finished().push_back(handle);
    Runtime::ThrowInvalidOperation("a bad callback");
}

// Gives each test an attached SceneFx, an asset source fed from Served, and empty logs. Effects
// are played through SceneFx's static calls, and time passes only when a test runs frames.
class SceneFxTest : public SceneTest
{
protected:
    SceneFxTest()
    {
        RefreshClassTables();
        Served().clear();
        Requests().clear();
        Finished().clear();
        // Has to be in place before a test plays an effect, because the set-ups get their assets
        // through this source.
        ResUpdateMgr::SetAssetRoutineSource(&ServeEffect);
        effects = SceneFx::Attach(NewObject("Effects"));
        effects->get_CachedTransform()->set_position(Vector3{100, 0, 0});
        // With this bit set, non-essential effects load their assets too. Most ids used below are
        // non-essential, so without it those tests would get placeholders; the placeholder test
        // clears the bits itself.
        DisplayOptions::get_Instance()->SetOptionBits(1u << DisplayOptions::kAllEffectsBit);
    }
    ~SceneFxTest() override
    {
        // Frames run first, while the asset source and the effects object still exist, so that
        // set-ups and endings left pending by the test can complete against them.
        for (int i = 0; i < 3; ++i)
            Frame();
        SceneFx::GetActive()->Clear();
        // An asset left in the cache could satisfy a load of the same name in a later test, and
        // the counts in Requests would then be wrong.
        SceneFx::ClearAssetCache();
        SceneFx::DestroyInstance();
        ResUpdateMgr::SetAssetRoutineSource(nullptr);
        DisplayOptions::DestroyInstance();
        Served().clear();
    }
    // An effect asset whose prefab sits at (1, 2, 3) turned 90 degrees about y, a child under it.
    // (The prefabs carry no settings: a clone of a script component made at run time loses its
    // script in this host, so the settings' lifetime is tested on an instance set up in place.)
    EffectAsset* Serve(const std::string& name)
    {
        NuvraEngine::GameObject* prefab = NewObject(("prefab " + name).c_str());
        prefab->get_transform()->set_position(Vector3{1, 2, 3});
        prefab->get_transform()->set_eulerAngles(Vector3{0, 90, 0});
        // The child is there so that a test can check that the layer reaches objects below the
        // root. Passing false keeps its local pose instead of its world pose.
        NewObject("spark")->get_transform()->SetParent(prefab->get_transform(), false);
        auto* asset = Runtime::New<EffectAsset>();
        asset->prefab = prefab;
        Served()[name] = asset;
        return asset;
    }
    // Makes a new delegate on each call. The target is null because NoteFinished is a free
    // function; the handle it receives tells the effects apart.
    static FxFinishedCallback* Note()
    {
        return static_cast<FxFinishedCallback*>(System::Delegate::Of<&NoteFinished>(Runtime::ClassOf<FxFinishedCallback>(), nullptr));
    }
    // Frames until the handle is registered (its set-up ran).
    void SetUpFrames() { Frame(); }

    SceneFx* effects = nullptr;
};
} // namespace

// Kept outside the unnamed namespace because main in TestMain.cpp declares and calls it. It has to
// run before the first test, as ServeEffect creates instances of the class registered here.
void RegisterEffectTestClasses()
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("EffectTests.dll");
    Runtime::RegisterClass<ServedEffectRoutine>(tests, "Tests", "ServedEffectRoutine");
}

TEST_F(SceneFxTest, NamesIdZeroAndEssentialEffects)
{
    EXPECT_EQ(SceneFx::PlayEffect(2, 0, false, nullptr), nullptr);
    EXPECT_EQ(System::String::ToUtf8(SceneFx::EffectAssetName(0, 7)), "fx_ui_7");
    EXPECT_EQ(System::String::ToUtf8(SceneFx::EffectAssetName(3, 7)), "fx_ui_7");
    EXPECT_EQ(System::String::ToUtf8(SceneFx::EffectAssetName(1, 1043)), "fx_scene_1043");
    EXPECT_EQ(System::String::ToUtf8(SceneFx::EffectAssetName(2, 4038)), "fx_char_4038");
    EXPECT_EQ(System::String::ToUtf8(SceneFx::EffectAssetName(9, 5)), "5");
    // Most rows sit on either side of a limit: for kind 0, 10 and 11, 46 and 47, 62 and 63, 66 and
    // 67. Kind 3 shares the name prefix of kind 0, yet its id 5 is not essential.
    const struct
    {
        int32_t kind;
        uint16_t id;
        bool essential;
    } kCases[] = {{2, 4030, true}, {2, 4032, true}, {2, 4031, false}, {0, 1, true}, {0, 10, true}, {0, 11, false},
                  {0, 21, true},   {0, 46, true},   {0, 47, false},   {0, 62, true}, {0, 63, false}, {0, 66, true},
                  {0, 67, false},  {1, 5, false},   {3, 5, false}};
    for (const auto& c : kCases)
        EXPECT_EQ(FxHandle::IsEssential(c.kind, c.id), c.essential) << c.kind << "/" << c.id;
}

TEST_F(SceneFxTest, AnAssetIsLoadedOncePlacedUnderItsParentAndEndsByItsLifetime)
{
    Serve("fx_char_500");
    NuvraEngine::GameObject* parent = NewObject("Parent");
    parent->get_transform()->set_position(Vector3{10, 0, 0});
    // The last two arguments are the speed and the lifetime: 0.5 s at speed 1 stays 0.5 s.
    FxHandle* first = SceneFx::PlayEffectTimed(2, 500, 9, false, parent->get_transform(), Note(), 1.0f, 0.5f);
    FxHandle* second = SceneFx::PlayEffectPlaced(2, 500, false, parent->get_transform(), true, Vector3{0, 1, 0},
                                                 Vector3{0, 0, 0}, Vector3{1, 1, 1});
    SetUpFrames();
    ASSERT_EQ(SceneFx::GetActive()->GetCount(), 2);
    // Neither set-up finds the asset cached when it begins, so each one requests it. The later
    // result must then leave the existing cache entry alone.
    EXPECT_EQ(Requests().size(), 2u) << "both set-ups of one frame load the asset";
    EXPECT_EQ(SceneFx::GetAssetCache()->GetCount(), 1) << "the second result is not added";
    EXPECT_EQ(first->Instance->get_transform()->get_parent(), second->Instance->get_transform()->get_parent());
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(first->Instance));
    NuvraEngine::Transform* placed = first->Instance->get_transform();
    EXPECT_EQ(placed->get_parent(), parent->get_transform());
    // Its own pose as instantiated, taken as the local pose under the parent.
    EXPECT_NEAR(placed->get_localPosition().x, 1.0f, 1e-4f);
    // The parent stands at x = 10 and the prefab's own x is 1, so the world x is 10 + 1 = 11.
    EXPECT_NEAR(placed->get_position().x, 11.0f, 1e-4f);
    EXPECT_NEAR(placed->get_localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(first->Instance->get_layer(), 9);
    EXPECT_EQ(placed->GetChild(0)->get_gameObject()->get_layer(), 9) << "every object under it";
    // Local placement: the offsets alone.
    EXPECT_EQ(second->Instance->get_transform()->get_localPosition(), (Vector3{0, 1, 0}));
    EXPECT_EQ(second->Instance->get_transform()->get_localScale(), (Vector3{1, 1, 1}));

    EXPECT_FLOAT_EQ(first->Lifetime, 0.5f);
    EXPECT_FALSE(first->Instance->get_activeSelf()) << "waiting for its start";
    // Set-up and start are separate steps: the frame before this one created the instance
    // inactive, and this one activates it and starts its time.
    Frame();
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_TRUE(first->Instance->get_activeSelf());
    // Kept aside because the handle drops its Instance on removal, and the destruction is checked
    // after that.
    NuvraEngine::GameObject* instance = first->Instance;
    // The limit of 30 frames turns an effect that never ends into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 30 && !Finished().size(); ++i)
        Frame();
    ASSERT_EQ(Finished().size(), 1u);
    EXPECT_EQ(Finished()[0], first);
    EXPECT_EQ(first->Instance, nullptr) << "reset once removed";
    EXPECT_EQ(first->OnFinished, nullptr);
    Frame();
    // The pointer itself is not null; the conversion is what reports that the object behind it is
    // gone.
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(instance)) << "destroyed";
    EXPECT_EQ(Finished().size(), 1u) << "called once";
    SceneFx::PlayEffect(2, 500, false, nullptr);
    SetUpFrames();
    EXPECT_EQ(Requests().size(), 2u) << "a later set-up finds it cached";
}

TEST_F(SceneFxTest, KindZeroRendersOnTheUiLayerAndOthersArePlaceholdersUnlessAllAreShown)
{
    Serve("fx_ui_3");
    // Layer 9 is asked for, but the handle already carries the UI layer when the call returns,
    // before any set-up has run.
    FxHandle* ui = SceneFx::PlayEffectOnLayer(0, 3, 9, false, nullptr);
    EXPECT_EQ(ui->Layer, SceneFx::kUiLayer);
    // Cleared before the set-up frame, so it applies to the handles below. The effect requested
    // above still loads its asset, since id 3 of kind 0 is essential.
    DisplayOptions::get_Instance()->SetOptionBits(0);
    FxHandle* hidden = SceneFx::PlayEffectTimed(2, 777, 0, false, nullptr, Note(), 1.0f, 4.0f);
    FxHandle* essential = SceneFx::PlayEffect(0, 3, false, nullptr);
    SetUpFrames();
    EXPECT_EQ(ui->Instance->get_layer(), SceneFx::kUiLayer);
    EXPECT_EQ(ui->Instance->get_transform()->get_parent(), effects->get_CachedTransform()) << "no parent: the effects'";
    ASSERT_TRUE(hidden->Placeholder);
    EXPECT_EQ(System::String::ToUtf8(hidden->Instance->get_name()), SceneFx::kPlaceholderName);
    EXPECT_FLOAT_EQ(hidden->Lifetime, SceneFx::kPlaceholderLifetime) << "whatever was given";
    EXPECT_FALSE(essential->Placeholder);
    for (const std::string& name : Requests())
        EXPECT_NE(name, "fx_char_777") << "a placeholder loads nothing";
    for (int i = 0; i < 40 && Finished().empty(); ++i)
        Frame();
    EXPECT_EQ(Finished().size(), 1u);
    // A lifetime of 4 s would overshoot this bound, while 0.5 s plus the frames spent on set-up
    // stays under it.
    EXPECT_LE(NuvraEngine::Time::get_time(), 1.5f) << "half a second, not four";
}

TEST_F(SceneFxTest, AMissingAssetCallsBackOnceAndRegistersNothing)
{
    FxHandle* missing = SceneFx::PlayEffectFor(2, 404, 0, false, nullptr, Note());
    SetUpFrames();
    // One frame more than the set-up needs, to show that the callback does not come a second time.
    Frame();
    EXPECT_EQ(SceneFx::GetActive()->GetCount(), 0);
    ASSERT_EQ(Finished().size(), 1u);
    EXPECT_EQ(Finished()[0], missing);
    EXPECT_EQ(missing->Instance, nullptr);
    // A failed load leaves no entry, so null is not kept as if it were a loaded asset.
    EXPECT_FALSE(SceneFx::GetAssetCache()->ContainsKey(SceneFx::EffectAssetName(2, 404)));
}

TEST_F(SceneFxTest, StopsDuringSetUpThrowingCallbacksAndLoopsUntilStopped)
{
    Serve("fx_char_600");
    FxHandle* early = SceneFx::PlayEffectFor(2, 600, 0, false, nullptr, Note());
    // The handle has no instance yet, so the stop can only be noted on it. The set-up still runs,
    // and the step after it ends the effect with its callback.
    SceneFx::StopEffect(early);
    auto* throwing = static_cast<FxFinishedCallback*>(System::Delegate::Of<&Throw>(Runtime::ClassOf<FxFinishedCallback>(), nullptr));
    FxHandle* bad = SceneFx::PlayEffectFor(2, 600, 0, true, nullptr, throwing);
    FxHandle* endless = SceneFx::PlayEffect(2, 600, false, nullptr);
    SetUpFrames();
    EXPECT_FLOAT_EQ(endless->Lifetime, 0.0f) << "no settings, no particles: until stopped";
    Frame();
    // The looping effect with the throwing callback is still running here, so the only entry is
    // the early one.
    ASSERT_EQ(Finished().size(), 1u) << "the early stop ends on the next step";
    EXPECT_EQ(Finished()[0], early);
    SceneFx::StopEffect(bad);
    Frame();
    EXPECT_EQ(Finished().size(), 2u) << "the throwing callback ran";
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_TRUE(endless->IsPlaying()) << "a lifetime of 0 plays until stopped";
    // Only the endless effect is left: the handle whose callback threw was removed all the same.
    EXPECT_EQ(SceneFx::GetActive()->GetCount(), 1);
    SceneFx::StopEffect(endless);
    // Stopping a null handle must do nothing, so callers may pass on the null that PlayEffect
    // returns for id 0.
    SceneFx::StopEffect(nullptr);
    Frame();
    EXPECT_EQ(SceneFx::GetActive()->GetCount(), 0);
    // The endless effect was played without a callback, so its end adds nothing to the log.
    EXPECT_EQ(Finished().size(), 2u);
}

TEST_F(SceneFxTest, SpeedScalesTheLifetimeAndHiddenEffectsWait)
{
    // The settings' lifetime, divided by the speed; a given lifetime wins over it.
    for (const auto& [given, expected] : {std::pair{0.0f, 1.0f}, std::pair{3.0f, 1.5f}})
    {
        // These handles are built by hand and passed straight to SetUp, with no asset load. With
        // nothing given, the settings' 2 s at speed 2 make 1 s; a given 3 s makes 1.5 s.
        auto* placed = Runtime::New<FxHandle>();
        placed->Instance = NewObject("with settings");
        placed->Instance->AddComponent<EffectSettings>()->lifetime = 2.0f;
        placed->Speed = 2.0f;
        placed->Lifetime = given;
        SceneFx::SetUp(placed);
        EXPECT_FLOAT_EQ(placed->Lifetime, expected) << given;
        EXPECT_FALSE(placed->Instance->get_activeSelf());
        // No callback is set on these handles, so their end leaves Finished empty for the counts
        // further down.
        SceneFx::StopEffect(placed);
    }
    Frame();
    Serve("fx_char_700");
    FxHandle* fast = SceneFx::PlayEffectTimed(2, 700, 0, false, nullptr, Note(), 2.0f, 2.0f);
    FxHandle* hidden = SceneFx::PlayEffectTimed(2, 700, 0, false, nullptr, Note(), 1.0f, 0.2f);
    SetUpFrames();
    EXPECT_FLOAT_EQ(fast->Lifetime, 1.0f) << "2 s at speed 2";
    // Hidden after the set-up but before the step that would start it, so the next frame starts
    // only the other effect.
    hidden->Hide();
    Frame();
    const float start = fast->StartTime;
    // Half-way, speed 4: the remaining half second takes a quarter.
    fast->SetSpeed(4.0f, start + 0.5f);
    // The time already played is kept and the rest is divided by the new speed itself, not by the
    // ratio of new to old: 0.5 + 0.5 / 4 = 0.625 s.
    EXPECT_FLOAT_EQ(fast->Lifetime, 0.5f + 0.5f / 4.0f);
    for (int i = 0; i < 40; ++i)
        Frame();
    ASSERT_EQ(Finished().size(), 1u);
    EXPECT_EQ(Finished()[0], fast);
    EXPECT_FALSE(hidden->IsPlaying()) << "hidden: never started, never timed out";
    // The lifetime of 0.2 s counts from the start that follows, not from the set-up. Otherwise the
    // effect would be over by now and could not be playing after the next frame.
    hidden->Show();
    Frame();
    EXPECT_TRUE(hidden->IsPlaying());
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(Finished().size(), 2u);
}

TEST_F(SceneFxTest, WorldPlacementMovesTheWorldPoseFirstAndPreloadCachesOnce)
{
    Serve("fx_scene_800");
    NuvraEngine::GameObject* parent = NewObject("Parent");
    parent->get_transform()->set_position(Vector3{10, 0, 0});
    FxHandle* world = SceneFx::PlayEffectPlacedWorld(1, 800, false, parent->get_transform(), false, true,
                                                     Vector3{0, 5, 0}, Vector3{0, 0, 0}, Vector3{0, 0, 0});
    SetUpFrames();
    EXPECT_NEAR(world->Instance->get_transform()->get_position().y, 7.0f, 1e-4f) << "2 + 5 in the world";
    // Keeping the world pose under a parent at x = 10 means a local x of 1 - 10 = -9. Placed
    // locally, the effect would stand at x = 11.
    EXPECT_NEAR(world->Instance->get_transform()->get_position().x, 1.0f, 1e-4f) << "the world pose kept under the parent";

    Serve("fx_scene_801");
    CoroutineMgr::StartRoutine(SceneFx::PreloadEffect(1, 801));
    Frame();
    Frame();
    EXPECT_TRUE(SceneFx::GetAssetCache()->ContainsKey(SceneFx::EffectAssetName(1, 801)));
    // Makes sure that the index below, the count less one, is not negative.
    ASSERT_EQ(SceneFx::GetActive()->GetCount() >= 1, true);
    // The newest handle is taken from the end of the list, because the effect played above is
    // still active before it.
    FxHandle* preloaded = SceneFx::GetActive()->Get(SceneFx::GetActive()->GetCount() - 1);
    EXPECT_NEAR(preloaded->Instance->get_transform()->get_position().y, 2.0f + SceneFx::kPreloadDepth, 1e-3f);
    const size_t requests = Requests().size();
    CoroutineMgr::StartRoutine(SceneFx::PreloadEffect(1, 801));
    Frame();
    EXPECT_EQ(Requests().size(), requests) << "a cached asset preloads nothing";
}

TEST_F(SceneFxTest, ParticleSystemsAndAnimatorsTakeTheSpeedTheLoopAndTheLifetime)
{
    // Prefab: a system of delay 0.5 + lifetime 1.5 and, under it, one of 0.2 + 3 with an animator.
    NuvraEngine::GameObject* prefab = NewObject("prefab sparks");
    auto* outer = prefab->AddComponent<NuvraEngine::ParticleSystem>();
    NuvraEngine::GameObject* child = NewObject("trail");
    child->get_transform()->SetParent(prefab->get_transform(), false);
    auto* inner = child->AddComponent<NuvraEngine::ParticleSystem>();
    child->AddComponent<NuvraEngine::Animator>();
    // Reaches the engine's own object behind a script wrapper, whose settings the test reads and
    // writes directly. The cast is unchecked and the result is dereferenced, so the wrapper's
    // object has to be alive.
    const auto native = [](NuvraEngine::ParticleSystem* system) -> ::ParticleSystem& {
        return *static_cast<::ParticleSystem*>(system->GetCachedPtr());
    };
    native(outer).GetSettings().startDelay = 0.5f;
    native(outer).initial.startLifetime.SetScalar(1.5f);
    native(inner).GetSettings().startDelay = 0.2f;
    native(inner).initial.startLifetime.SetScalar(3.0f);
    auto* asset = Runtime::New<EffectAsset>();
    asset->prefab = prefab;
    Served()["fx_char_800"] = asset;

    // A lifetime of 0 leaves it to the particles. The systems last 0.5 + 1.5 = 2 s and 0.2 + 3 =
    // 3.2 s; the longer one counts, and at speed 2 that makes 1.6 s.
    FxHandle* once = SceneFx::PlayEffectTimed(2, 800, 0, false, nullptr, Note(), 2.0f, 0.0f);
    FxHandle* looped = SceneFx::PlayEffectTimed(2, 800, 0, true, nullptr, Note(), 1.0f, 0.0f);
    SetUpFrames();
    ASSERT_NE(once->Particles, nullptr);
    // One system is on the root and one on the child, so the set-up has to collect them from the
    // whole instance.
    ASSERT_EQ(once->Particles->GetLength(), 2);
    ASSERT_EQ(once->Animators->GetLength(), 1);
    EXPECT_FLOAT_EQ(once->Lifetime, 3.2f / 2.0f) << "the longest system, at speed 2";
    EXPECT_FLOAT_EQ(looped->Lifetime, 0.0f) << "a loop plays until stopped";
    for (int32_t i = 0; i < 2; ++i)
    {
        ::ParticleSystem& system = native(once->Particles->At(i));
        EXPECT_FLOAT_EQ(system.GetSettings().speed, 2.0f);
        EXPECT_FALSE(system.GetSettings().looping);
        EXPECT_FALSE(system.IsPlaying()) << "stopped and cleared until the effect starts";
        EXPECT_TRUE(native(looped->Particles->At(i)).GetSettings().looping);
    }
    auto* animator = static_cast<::Animator*>(once->Animators->At(0)->GetCachedPtr());
    EXPECT_FLOAT_EQ(animator->GetSpeed(), 2.0f);

    Frame();
    ASSERT_TRUE(once->IsPlaying());
    EXPECT_TRUE(native(once->Particles->At(0)).IsPlaying());
    ::ParticleSystem& loopedOuter = native(looped->Particles->At(0));
    // This handle's lifetime is 0, so there is no remaining time to rescale; the new speed still
    // has to reach its particles and its animator.
    looped->SetSpeed(3.0f, NuvraEngine::Time::get_time());
    EXPECT_FLOAT_EQ(loopedOuter.GetSettings().speed, 3.0f);
    EXPECT_FLOAT_EQ(static_cast<::Animator*>(looped->Animators->At(0)->GetCachedPtr())->GetSpeed(), 3.0f);
    looped->Hide();
    EXPECT_FALSE(loopedOuter.IsPlaying()) << "hidden: stopped";
    looped->Show();
    EXPECT_TRUE(loopedOuter.IsPlaying());
    looped->StopParticles();
    EXPECT_FALSE(loopedOuter.IsPlaying());
    // StopParticles also removes the particles already emitted, so none live on after the stop.
    EXPECT_EQ(loopedOuter.GetParticleCount(), 0u);

    // Stops at the first callback. The looped effect cannot be the one to end here, as its
    // lifetime of 0 lasts until StopEffect.
    for (int i = 0; i < 100 && Finished().empty(); ++i)
        Frame();
    ASSERT_EQ(Finished().size(), 1u) << "the effect ends by its particles' length";
    EXPECT_EQ(Finished()[0], once);
    SceneFx::StopEffect(looped);
    Frame();
    EXPECT_EQ(Finished().size(), 2u);
}
