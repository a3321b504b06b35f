// Afterimages of a character loaded by its character model under an actor body, over engine
// renderers and materials of the afterimage shader: a fading snapshot of interval 1, hold 0.2 and
// fade 0.8 that is stopped at once (one snapshot, full until 0.2 s, half at 0.6 s, pooled after
// 1 s), timed snapshots, interval 0, Restart recolouring only pooled copies, copies reused, the
// component gone with its owner; a trail of two copies 0.5 and 1.0 behind, in the current pose.
#include "game/world/effects/afterimage/Afterimages.h"

#include "engine/core/Objects/LateBehaviourManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "game/data/records/ActorInfo.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/world/model/CharacterModel.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/ModelAssetCache.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "tests/engine/gfx/shaders/ShaderTestDevice.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using NuvraEngine::Transform;
using NuvraEngine::Vector3;

// The one asset behind each load in these tests. The fixture points it at its "figure" object and
// sets it back to null only after the teardown frames, so a routine still stepping in those frames
// does not read a cleared pointer.
NuvraEngine::GameObject* g_Prefab = nullptr;

// A load routine that finishes in its first step: MoveNext fills the holder and returns false, so
// nothing is ever yielded and get_Current has nothing to give.
class PrefabRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    PrefabRoutine() {}
    explicit PrefabRoutine(ObjectHolder* result) : holder(result) {}
    bool MoveNext() override
    {
        // Reads g_Prefab when the routine is stepped, not when it is made, so the prefab has to be
        // set by the time the scheduler runs the load.
        holder->set_Value(g_Prefab);
        return false;
    }
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<PrefabRoutine>& builder)
    {
        builder.Field("holder", &PrefabRoutine::holder);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&PrefabRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&PrefabRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    ObjectHolder* holder = nullptr;
};

// Ignores the requested name and type and answers each request with the same prefab. The model id
// used in the fixture therefore needs no matching asset name.
System::Collections::IEnumerator* ServePrefab(System::String*, Runtime::Class*, ObjectHolder* holder)
{
    return Runtime::New<PrefabRoutine>(holder);
}

// Builds the whole chain an afterimage depends on: shader services first, then the prefab, then a
// body whose character model is loaded from that prefab. Each test starts with the model in place
// and the body at its initial position.
class AfterimageTest : public SceneTest
{
protected:
    AfterimageTest()
    {
        RefreshClassTables();
        mapper = static_cast<ScriptMapper*>(Nuvra::Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The mapper has to be in the context before shaders are added to it. It is taken out
        // again before it is destroyed, so the context is not left with a dangling pointer.
        SetManagerInContext(ManagerContext::kScriptMapper, mapper);
        errorShader = MakeShader("Hidden/InternalErrorShader", "");
        ::Shader::SetDefault(errorShader);
        // Declares _Color because the tests read the fade back as the alpha of the copy's material
        // colour. The mapper entry below uses the parsed name, which exists only once MakeShader
        // has set the script.
        shader = MakeShader(Afterimages::kShaderName, "Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) }\n");
        mapper->AddShader(shader->GetInstanceID(), shader->GetParsedName());
        // Drops what an earlier test loaded. A cached model would point at that test's prefab,
        // which has been destroyed since.
        ModelAssetCache::Clear();
        ResUpdateMgr::SetAssetRoutineSource(&ServePrefab);
        // The model: an animated root with the skin and Hips -> Arm, a shadow and an effect child.
        g_Prefab = NewObject("figure");
        g_Prefab->AddComponent<NuvraEngine::Animator>();
        NuvraEngine::GameObject* hips = NewObject("Hips");
        hips->get_transform()->SetParent(g_Prefab->get_transform(), false);
        // Hips at height 1 and Arm at (0.5, 0.5, 0) below it put the arm at (0.5, 1.5, 0) from the
        // model's root. The pose checks further down are worked out from these offsets.
        hips->get_transform()->set_localPosition(Vector3{0, 1, 0});
        NuvraEngine::GameObject* arm = NewObject("Arm");
        arm->get_transform()->SetParent(hips->get_transform(), false);
        arm->get_transform()->set_localPosition(Vector3{0.5f, 0.5f, 0});
        NuvraEngine::GameObject* skin = NewObject("Skin");
        skin->get_transform()->SetParent(g_Prefab->get_transform(), false);
        skin->AddComponent<NuvraEngine::SkinnedMeshRenderer>()->set_rootBone(hips->get_transform());
        // Two children with different fates in a copy: the one named kRemovedChild must be missing
        // from it, while Fx_glow must still be there but inactive.
        NewObject(Afterimages::kRemovedChild)->get_transform()->SetParent(g_Prefab->get_transform(), false);
        NewObject("Fx_glow")->get_transform()->SetParent(g_Prefab->get_transform(), false);

        NuvraEngine::GameObject* bodyObject = NewObject("Walker");
        body = bodyObject->AddComponent<ActorBody>();
        NuvraEngine::GameObject* holder = NewObject("Model");
        holder->get_transform()->SetParent(bodyObject->get_transform(), false);
        model = holder->AddComponent<CharacterModel>();
        auto* info = Runtime::New<ActorInfo>();
        info->ModelId = 11;
        // The info's name differs from the body object's name on purpose: the fading afterimage is
        // called "Ayla_Afterimage" after the info, the trail "Walker_Trail" after the object.
        info->Name = SceneText("Ayla");
        body->SetInfo(info);
        CoroutineMgr::StartRoutine(model->Load(bodyObject->get_transform(), info, 0, false, true));
        // Frames for the load routine to run to its end. The number is a fixed allowance, and the
        // first test asserts IsReady so that a load needing more frames shows up there.
        for (int i = 0; i < 4; ++i)
            Frame();
    }
    ~AfterimageTest() override
    {
        // Order matters here. The model is released while its objects exist, the frames let
        // deferred destruction finish, and only then do the shaders go, since materials on those
        // objects refer to them. The mapper goes last.
        model->Release();
        DestroyTestObjects();
        for (int i = 0; i < 2; ++i)
            Frame();
        ResUpdateMgr::SetAssetRoutineSource(nullptr);
        ModelAssetCache::Clear();
        g_Prefab = nullptr;
        DestroySingleObject(shader);
        ::Shader::UnloadDefaultRuntimeShader();
        DestroySingleObject(errorShader);
        ::Shader::SetDefault(nullptr);
        SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
        DestroySingleObject(mapper);
    }
    ::Shader* MakeShader(const std::string& name, const std::string& properties)
    {
        // Makes a shader from the smallest source that has a vertex and a fragment program in one
        // pass. The name is written into the source, so the parsed name equals the argument.
        auto* made = static_cast<::Shader*>(Nuvra::Object::Produce(::Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        const std::string text = "Shader \"" + name + "\" {\n" + properties +
                                 "SubShader { Pass { Program \"vp\" { SubProgram { \"ok vp\" } } Program \"fp\" { "
                                 "SubProgram { \"ok fp\" } } } }\n}\n";
        made->SetScript(EngineString(text.data(), text.size()));
        return made;
    }
    // A frame with the player's late pass after the update pass.
    void LateFrame()
    {
        Frame();
        Nuvra::GetLateBehaviourManager().Update();
    }
    // Reads the shared material, so looking at the alpha does not give the renderer a material
    // instance of its own.
    static float Alpha(AfterimageCopy* copy) { return Afterimages::GetColor(copy->Renderer->get_sharedMaterial()).a; }

    // Declared first, so it is built before the constructor body makes any shader and is destroyed
    // after the destructor body has released them.
    ScopedShaderTestDevice device;
    ScriptMapper* mapper = nullptr;
    ::Shader* errorShader = nullptr;
    ::Shader* shader = nullptr;
    ActorBody* body = nullptr;
    CharacterModel* model = nullptr;
};
} // namespace

void RegisterAfterimageTestClasses()
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ModelTests.dll");
    Runtime::RegisterClass<PrefabRoutine>(tests, "Tests", "PrefabRoutine");
    RegisterAfterimageClasses();
}

TEST_F(AfterimageTest, AStoppedSnapshotHoldsFadesAndIsPooledAfterItsLife)
{
    ASSERT_TRUE(model->IsReady());
    // The body is moved before Create because the first snapshot is taken inside Create. Setting
    // the position later would leave the copy at the old place.
    body->get_CachedTransform()->set_position(Vector3{3, 0, 0});
    FadingAfterimage* fading = FadingAfterimage::Create(body, 1.0f, 0.2f, 0.8f, 1, 0.5f, 0.25f, 0.8f);
    ASSERT_NE(fading, nullptr);
    Track(fading->get_CachedGameObject());
    // Stop only ends the timed snapshots. The one taken by Create stays active and still runs
    // through its hold and fade.
    fading->Stop();
    EXPECT_EQ(Utf8Name(fading->get_CachedGameObject()), "Ayla_Afterimage");
    ASSERT_EQ(fading->GetActiveCount(), 1);
    AfterimageCopy* snapshot = fading->GetActive(0);
    EXPECT_EQ(snapshot->Copy->get_transform()->get_position(), (Vector3{3, 0, 0}));
    EXPECT_FALSE(snapshot->Copy->GetComponent<NuvraEngine::Animator>()->get_enabled()) << "a copy never animates";
    EXPECT_EQ(snapshot->Copy->get_transform()->Find(SceneText(Afterimages::kRemovedChild)), nullptr);
    EXPECT_FALSE(snapshot->Copy->get_transform()->Find(SceneText("Fx_glow"))->get_gameObject()->get_activeSelf());
    // The body's x of 3 plus the arm's 0.5 below the unshifted hips gives 3.5.
    EXPECT_NEAR(snapshot->Copy->get_transform()->Find(SceneText("Hips"))->Find(SceneText("Arm"))->get_position().x, 3.5f, 1e-5f)
        << "in the character's pose";
    // Ages after each 0.1 s frame; the colour follows the age before the frame.
    const struct
    {
        // Total frames since the snapshot, not frames per row, so the rows must stay in ascending
        // order. The alpha is 0.8 through the hold, then 0.8 * (1 - (t - 0.2) / 0.8): 0.7 after
        // three frames, 0.4 after six, 0 after ten.
        int frames;
        float alpha;
    } kAges[] = {{1, 0.8f}, {2, 0.8f}, {3, 0.8f * (1 - 0.1f / 0.8f)}, {6, 0.8f * 0.5f}, {10, 0.0f}};
    int done = 0;
    for (const auto& c : kAges)
    {
        // The counter lives outside the rows, so the row for 6 runs only the three frames that
        // follow the row for 3.
        for (; done < c.frames; ++done)
            Frame(0.1);
        ASSERT_EQ(fading->GetActiveCount(), 1) << c.frames;
        EXPECT_NEAR(Alpha(snapshot), c.alpha, 1e-4f) << c.frames;
    }
    // After ten frames the copy is fully faded yet still counted as active. Two more frames carry
    // its age clearly past 1 s, whatever the rounding of ten steps of 0.1.
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(fading->GetActiveCount(), 0) << "pooled after hold + fade";
    EXPECT_EQ(fading->GetPooledCount(), 1);
    // Pooling deactivates the copy instead of destroying it, which is why the snapshot pointer can
    // still be used here and compared after the restart.
    EXPECT_FALSE(snapshot->Copy->get_activeSelf());
    // Two seconds, twice the interval of 1, so a timer that was still running would have left an
    // active copy.
    for (int i = 0; i < 20; ++i)
        Frame(0.1);
    EXPECT_EQ(fading->GetActiveCount(), 0) << "stopped: no timed snapshots";

    // Restart recolours the pooled copy, then takes it again with the full colour.
    fading->Restart(0.25f, 0.2f, 0.8f, 0, 1, 0, 1);
    ASSERT_EQ(fading->GetActiveCount(), 1);
    EXPECT_EQ(fading->GetActive(0), snapshot) << "the pooled copy reused";
    EXPECT_NEAR(Alpha(snapshot), 0.8f, 1e-5f) << "taken with Color, not the restart colour";
    // The timer first passes 0.25 on the third frame, at 0.3 s, and cannot do so again by 0.4 s.
    // The restart's own snapshot is then 0.4 s old and still fading, which makes two.
    for (int i = 0; i < 4; ++i)
        Frame(0.1);
    EXPECT_EQ(fading->GetActiveCount(), 2) << "a timed snapshot once the timer passes 0.25";

    // Gone with its owner.
    NuvraEngine::Object::Destroy(body->get_CachedGameObject());
    Frame();
    Frame();
    // The pointer itself does not become null when the object is destroyed, so the engine's own
    // conversion to bool is what tells.
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(fading));
}

TEST_F(AfterimageTest, IntervalZeroTakesNoTimedSnapshotsAndAMissingModelNoAfterimage)
{
    FadingAfterimage* fading = FadingAfterimage::Create(body, 0.0f, 0.1f, 0.1f, 1, 1, 1, 1);
    ASSERT_NE(fading, nullptr);
    Track(fading->get_CachedGameObject());
    // Three seconds against a life of 0.2 s. One pooled copy and no active one show that only the
    // snapshot from Create was taken; an interval read as "every frame" would leave active copies.
    for (int i = 0; i < 30; ++i)
        Frame(0.1);
    EXPECT_EQ(fading->GetActiveCount(), 0);
    EXPECT_EQ(fading->GetPooledCount(), 1);
    NuvraEngine::GameObject* bare = NewObject("Bare");
    // A body without a loaded model and a null body both give null, so a caller has to check the
    // result before using it.
    EXPECT_EQ(FadingAfterimage::Create(bare->AddComponent<ActorBody>(), 1, 1, 1, 1, 1, 1, 1), nullptr);
    EXPECT_EQ(FadingAfterimage::Create(nullptr, 1, 1, 1, 1, 1, 1, 1), nullptr);
}

// What a body placed in mode 1 asks of the afterimages (the placement itself is the body's
// test): a white afterimage where it stands with the body's values, restarted while it exists,
// stopped after the placement.
TEST_F(AfterimageTest, TheBodysPlacementAfterimageIsMadeWhiteThenRestartedAndStopped)
{
    const ActorBody::AfterimageParts parts = ActorBody::GetAfterimageParts();
    ASSERT_NE(parts.prepare, nullptr);
    ASSERT_NE(parts.stop, nullptr);
    body->get_CachedTransform()->set_position(Vector3{3, 0, 0});
    // Passing null as the current afterimage asks for a new one. The cast is needed because
    // prepare returns a less specific type.
    auto* fading = dynamic_cast<FadingAfterimage*>(parts.prepare(body, nullptr, ActorBody::kAfterimageInterval,
                                                                 ActorBody::kAfterimageHold, ActorBody::kAfterimageFade));
    ASSERT_NE(fading, nullptr);
    Track(fading->get_CachedGameObject());
    // Compared with literals so that a change to the body's constants is noticed here and not
    // silently followed.
    EXPECT_EQ((std::vector<float>{fading->Interval, fading->Hold, fading->Fade}), (std::vector<float>{1.0f, 0.2f, 0.8f}));
    EXPECT_EQ(fading->Color, (NuvraEngine::Color{1, 1, 1, 1}));
    ASSERT_EQ(fading->GetActiveCount(), 1);
    EXPECT_EQ(fading->GetActive(0)->Copy->get_transform()->get_position(), (Vector3{3, 0, 0}));
    parts.stop(fading);
    EXPECT_TRUE(fading->Stopped);

    body->get_CachedTransform()->set_position(Vector3{5, 0, 0});
    // Handing in the existing afterimage restarts that object and returns it, so the body never
    // holds two.
    EXPECT_EQ(parts.prepare(body, fading, 1.0f, 0.2f, 0.8f), fading);
    EXPECT_FALSE(fading->Stopped) << "restarted";
    // No frame has run since the first snapshot, so it has not aged. The new one is appended at
    // index 1 and stands at the new position.
    ASSERT_EQ(fading->GetActiveCount(), 2);
    EXPECT_EQ(fading->GetActive(1)->Copy->get_transform()->get_position(), (Vector3{5, 0, 0}));
    parts.stop(fading);
    for (int i = 0; i < 20; ++i)
        Frame(0.1);
    EXPECT_EQ(fading->GetActiveCount(), 0) << "stopped: no timed snapshots";
}

TEST_F(AfterimageTest, ATrailStandsBehindTheCharacterInItsPose)
{
    Transform* owner = body->get_CachedTransform();
    // Without a rotation the body faces +z, so "behind" is a smaller z: the copies belong at 3.5
    // and 3.0.
    owner->set_position(Vector3{0, 0, 4});
    AfterimageTrail* trail = AfterimageTrail::Create(body, 2, 0.5f, 1, 1, 1, 0.5f);
    ASSERT_NE(trail, nullptr);
    Track(trail->get_CachedGameObject());
    EXPECT_EQ(Utf8Name(trail->get_CachedGameObject()), "Walker_Trail");
    // The copies are read only after a late pass, since that is when a trail follows its owner.
    LateFrame();
    ASSERT_EQ(trail->GetCopyCount(), 2);
    for (int32_t i = 0; i < 2; ++i)
    {
        Transform* copy = trail->GetCopy(i)->Copy->get_transform();
        EXPECT_NEAR(copy->get_position().z, 4.0f - 0.5f * float(i + 1), 1e-5f) << i;
        EXPECT_EQ(trail->GetCopy(i)->Renderer->get_sharedMaterial(), trail->Material) << "one material";
    }
    // Turned to face +x and the arm raised: the copies follow along the new facing.
    owner->set_rotation(NuvraEngine::Quaternion::Euler(0, 90, 0));
    Transform* arm = model->GetModel()->get_transform()->Find(SceneText("Hips"))->Find(SceneText("Arm"));
    // Changes the live model's arm, not the prefab's, so the copy can match only if the trail
    // takes the pose again in each late pass.
    arm->set_localPosition(Vector3{0.5f, 1.5f, 0});
    LateFrame();
    Transform* second = trail->GetCopy(1)->Copy->get_transform();
    EXPECT_NEAR(second->get_position().x, -1.0f, 1e-4f);
    EXPECT_NEAR(second->get_position().z, 4.0f, 1e-4f);
    Transform* copiedArm = second->Find(SceneText("Hips"))->Find(SceneText("Arm"));
    EXPECT_NEAR(copiedArm->get_position().y, arm->get_position().y, 1e-4f);
    // Copy and model share the same rotation, so the arm's own offset cancels out and just the
    // trail distance of 1.0 remains.
    EXPECT_NEAR(copiedArm->get_position().x, arm->get_position().x - 1.0f, 1e-4f);
}
