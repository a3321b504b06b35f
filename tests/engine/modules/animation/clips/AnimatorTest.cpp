// The Animator component through the director's passes: binding its controller to the hierarchy,
// the trigger that walks, update modes (scaled, fixed with two steps, unscaled), culling modes
// without renderers, the stored form's old update flag, setting the same controller, parameter
// result codes and state info hashes.
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/renderers/RendererAnimationBinding.h"
#include "engine/gfx/renderers/RendererMaterialAnimationBinding.h"
#include "engine/modules/animation/Animator.h"
#include "engine/modules/animation/AnimatorOverrideController.h"
#include "engine/modules/animation/avatar/Avatar.h"
#include "engine/modules/animation/binding/GenericBindingCache.h"
#include "engine/modules/animation/playables/AnimationClipPlayable.h"
#include "engine/modules/animation/playables/AnimationMixerPlayable.h"
#include "tools/animation/AnimationFixtures.h"
#include "engine/modules/animation/AnimatorController.h"
#include "engine/modules/animation/playables/AnimatorControllerPlayable.h"
#include "engine/modules/animation/runtime/AvatarEvaluation.h"
#include "engine/modules/animation/runtime/Human.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"
#include "tools/animation/AnimatorFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// "material._Glow" of the renderer on Body.
GenericBinding GlowBinding()
{
    // Registering happens just when the cache has no handler for this type yet, so tests that
    // build several glow scenes can call this repeatedly without registering twice.
    GenericBindingCache& cache = *GetGenericBindingCache();
    if (cache.GetCustomBinding(RendererMaterialAnimationBinding::kCustomBindingType) == nullptr)
        cache.RegisterCustomBinding(Renderer::kClassID, RendererMaterialAnimationBinding::kCustomBindingType,
                                    GetRendererMaterialAnimationBinding());
    GenericBinding binding;
    binding.path = Crc("Body");
    binding.classID = uint16_t(Renderer::kClassID);
    binding.customType = uint8_t(RendererMaterialAnimationBinding::kCustomBindingType);
    // The property name is turned into the binding's attribute by the material binding itself, so
    // the clip carries the encoding that the same handler resolves when the Animator binds.
    GetRendererMaterialAnimationBinding()->GenerateEncodedBinding(EngineString("material._Glow"), false,
                                                                  binding.attribute);
    return binding;
}

// Binds Body's local position. A clip supplies three consecutive values for it, so {3, 0, 0} puts
// Body at x = 3, which BodyX reads back.
GenericBinding BodyPosition()
{
    GenericBinding binding;
    binding.path = Crc("Body");
    binding.attribute = 1;
    binding.classID = 4;
    return binding;
}

// A character (root "Character", child "Body") whose Animator plays the locomotion controller
// over four clips that put Body at x = 1, 2, 3, 4; frames of 0.1 s at time scale `scale`.
struct AnimatorScene
{
    // Declared first so that it is destroyed last: the controller and clips made here outlive the
    // character, which the destructor body removes before any member goes away.
    AnimationObjects objects;
    Nuvra::TimeManager time{kMemBaseObject, kCreateObjectDefault};
    Nuvra::GameObject* root = nullptr;
    Nuvra::Transform* body = nullptr;
    Animator* animator = nullptr;
    AnimatorController* controller = nullptr;
    // Shared by every scene and never set back, so it runs on from one test to the next. It has to
    // be static because the lambda given to the time manager captures nothing. Tests must
    // therefore compare time steps or state times, not absolute times.
    static inline double now = 0.0;

    MeshRenderer* glowRenderer = nullptr;

    // With `glow`, Body carries a mesh renderer and every clip also animates its "_Glow".
    explicit AnimatorScene(int32_t updateMode = Animator::kUpdateScaled, int32_t culling = Animator::kCullNone,
                           bool walkClips = false, bool glow = false)
    {
        EnsureAnimationTestEnvironment();
        time.SetRealTimeSource([] { return now; });
        time.Reset();
        time.ResetTime(true);
        // The context now points at a member of this scene, which is why the destructor clears it.
        // When two scenes are alive, the one constructed last is the one registered.
        SetManagerInContext(ManagerContext::kTimeManager, &time);
        controller = &objects.Make<AnimatorController>("Locomotion");
        // The order matters because the controller refers to clips by index: index 0 is x = 1 and
        // index 2 is x = 3. The override test replaces index 0.
        for (float value : {1.0f, 2.0f, 3.0f, 4.0f})
        {
            // Values follow the order of the bindings. With glow the first three belong to Body's
            // position and the fourth to the material property, so swapping the bindings would
            // mean reordering the values too.
            AnimationClip& clip = glow ? MakeMuscleClip(objects, {BodyPosition(), GlowBinding()}, 0,
                                                        {value, 0.0f, 0.0f, value})
                                       : MakeMuscleClip(objects, {BodyPosition()}, 0, {value, 0.0f, 0.0f});
            if (walkClips)
            {
                // The motion walks along z at 1.5 m/s for 2 s, looping (motion curves).
                std::vector<float> z, w;
                // Inclusive at both ends: 61 samples at 30 per second span 2 s, and z runs from 0
                // to 1.5 * 60 / 30 = 3, which is the 1.5 m/s the root motion tests expect.
                for (int f = 0; f <= 60; ++f)
                {
                    z.push_back(1.5f * float(f) / 30.0f);
                    w.push_back(1.0f);
                }
                // Built from the clip's own allocator, because the clip keeps the constant after
                // SetMuscleClip.
                quorvin::ClipMuscleConstant* walk =
                    animationfixtures::BuildMuscleClip({{2, z}, {6, w}}, 30.0f, clip.GetMuscleClipAllocator());
                walk->m_LoopTime = true;
                clip.SetMuscleClip(walk, 4096);
                // The new constant holds just the two motion curves, so the Body binding made with
                // the old one has no values behind it any more. In walking scenes Body itself is
                // therefore not animated.
                clip.m_GenericBindings.clear();
            }
            // The controller stores instance IDs, not pointers; the clips stay alive through the
            // objects member.
            controller->m_AnimationClips.push_back(clip.GetInstanceID());
        }
        if (walkClips)
        {
            // One layer: a generic avatar's root motion passes a multi-layer mixer only through
            // layers that carry it.
            animationfixtures::StateMachineSpec machine;
            machine.states = {animationfixtures::StateSpec{"Walk", {0}, {}}};
            controller->SetControllerConstant(
                animationfixtures::BuildControllerFrom({{"Speed", quorvin::kFloatType, 1.0f}}, {machine},
                                                       {animationfixtures::LayerSpec{}}, controller->GetAllocator()),
                0);
        }
        else
            controller->SetControllerConstant(
                animationfixtures::BuildLocomotionController(controller->GetAllocator()), 0);
        // Runs after the clip list and the constant are both in place, as it would after loading a
        // stored controller, and before the Animator is given the controller.
        controller->OnAfterLoad(kLoadModeFromFile);

        // The whole hierarchy, including the optional renderer, is built before the controller is
        // set. Binding looks up Body by its path under the root at that moment, so a child added
        // later is not found until the next bind.
        root = CreateGameObjectWithHideFlags("Character", true, 0, nullptr);
        AddComponentWithClassID(*root, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
        Nuvra::GameObject* bodyObject = CreateGameObjectWithHideFlags("Body", true, 0, nullptr);
        AddComponentWithClassID(*bodyObject, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
        body = &bodyObject->GetTransform();
        body->SetParent(&root->GetTransform());
        if (glow)
            glowRenderer = static_cast<MeshRenderer*>(
                AddComponentWithClassID(*bodyObject, MeshRenderer::kClassID, nullptr, nullptr, nullptr));
        animator = static_cast<Animator*>(AddComponentWithClassID(*root, Animator::kClassID, nullptr, nullptr, nullptr));
        // The modes are written straight into the fields, so they must be set before the
        // controller, whose assignment below binds the Animator and starts its graph.
        animator->m_UpdateMode = updateMode;
        animator->m_CullingMode = culling;
        animator->SetRuntimeAnimatorController(controller);
    }
    // The order matters: the character goes first, then one director stage runs while the time
    // manager is still registered, and the context is cleared last because it points at a member
    // that is about to be destroyed.
    ~AnimatorScene()
    {
        DestroyObjectHighLevel(root, true);
        GetDirectorManager()->RunStage(kDirectorStageBeforeAnimation);
        SetManagerInContext(ManagerContext::kTimeManager, nullptr);
    }
    // Plays one frame of 0.1 s of real time in the order of a player loop: the clock, then the
    // requested number of fixed steps with their own stages, then the per-frame stages. The
    // director is shared, so one scene's Frame also runs the graphs of any other living scene.
    void Frame(int fixedSteps = 0)
    {
        now += 0.1;
        // The time manager reads the clock here, so the clock must have been moved on before;
        // otherwise the frame would have no length.
        time.Update();
        DirectorManager& director = *GetDirectorManager();
        for (int i = 0; i < fixedSteps; ++i)
        {
            // The fixed clock moves once per step, before that step's stages. With fixedSteps at 0
            // a fixed-mode Animator gets no time at all, even though the frame stages below still
            // run.
            director.AdvanceFixedClockGraphs();
            director.RunStage(kDirectorStageFixedUpdate);
            director.RunStage(kDirectorStageAfterPhysics);
        }
        director.AdvanceFrameClockGraphs();
        director.RunStage(kDirectorStageBeforeAnimation);
        director.RunStage(kDirectorStageAfterAnimation);
    }
    float BodyX() const { return body->GetLocalPosition().x; }
    // Normalized time of the current state on layer 0. The tests compare it directly with seconds:
    // four steps of 0.02 s read as 0.08, so one state lasts one second here. If there is no state
    // the info comes back zeroed and this returns 0.
    float StateTime()
    {
        AnimatorStateInfo info;
        animator->GetCurrentAnimatorStateInfo(0, info);
        return info.m_NormalizedTime;
    }
};
} // namespace

TEST(AnimatorTest, PlaysTheControllerAndWalksOnTheTrigger)
{
    AnimatorScene scene;
    ASSERT_TRUE(scene.animator->IsBound());
    ASSERT_NE(scene.animator->GetGraph(), nullptr) << "enabled and active: the graph plays";
    scene.Frame();
    scene.Frame();
    // Idle's clip (1) plus the additive upper layer at weight 0.5 over its clip (1).
    EXPECT_NEAR(scene.BodyX(), 1.5f, 1e-4f);
    AnimatorStateInfo info;
    ASSERT_TRUE(scene.animator->GetCurrentAnimatorStateInfo(0, info));
    EXPECT_EQ(info.m_FullPathID, AnimatorStringToHash("Base Layer.Idle"));
    EXPECT_EQ(info.m_NameID, AnimatorStringToHash("Idle"));

    // Setting the trigger changes no state by itself; the following frames consume it and run the
    // transition. Six frames give 0.6 s, enough for Walk to have become the current state instead
    // of the next one.
    EXPECT_EQ(scene.animator->SetTrigger(uint32_t(AnimatorStringToHash("Walk"))), kParameterDone);
    for (int i = 0; i < 6; ++i)
        scene.Frame();
    ASSERT_TRUE(scene.animator->GetCurrentAnimatorStateInfo(0, info));
    EXPECT_EQ(info.m_NameID, AnimatorStringToHash("Walk"));
    // The tree contributes 3 and the additive upper layer adds 0.5 * 1, giving 3.5.
    EXPECT_NEAR(scene.BodyX(), 3.5f, 1e-4f) << "Speed 1: the walk tree's second clip";

    // Parameter result codes: unknown, wrong type, and no graph.
    float f = 0.0f;
    EXPECT_EQ(scene.animator->GetFloat(12345, f), kParameterNotFound);
    // The parameter exists but is a float, so the call reports the type and not a missing
    // parameter.
    EXPECT_EQ(scene.animator->SetInteger(uint32_t(AnimatorStringToHash("Speed")), 2), kParameterWrongType);
    EXPECT_EQ(AnimatorStringToHash(nullptr), 0);
    EXPECT_EQ(AnimatorStringToHash(""), 0);

    // The same controller again changes nothing; none unbinds and leaves no graph.
    AnimatorControllerPlayable* playable = scene.animator->GetControllerPlayable();
    // Comparing the playable's address shows that nothing was rebuilt: a rebind would have made a
    // new playable and lost the state times.
    scene.animator->SetRuntimeAnimatorController(scene.controller);
    EXPECT_EQ(scene.animator->GetControllerPlayable(), playable);
    scene.animator->SetRuntimeAnimatorController(nullptr);
    EXPECT_FALSE(scene.animator->IsBound());
    // The hash 1 names no parameter either, yet the answer is the missing graph: that check comes
    // before the parameter lookup.
    EXPECT_EQ(scene.animator->SetFloat(1, 1.0f), kParameterNoGraph) << "no controller: no graph";
}

TEST(AnimatorTest, ResultsDoNotDependOnTheWorkerCount)
{
    // Index 0 collects the run without a job scheduler, index 1 the run with three workers. Each
    // gets 16 values, two for each of 8 frames.
    std::vector<float> positions[2];
    for (int workers : {0, 3})
    {
        // The scheduler is created before the scenes and destroyed after the inner block has ended
        // them, so no graph is alive while the scheduler comes or goes.
        if (workers != 0)
            CreateJobScheduler(workers);
        {
            AnimatorScene scene;
            AnimatorScene second;
            for (int i = 0; i < 8; ++i)
            {
                // Just one of the two gets the trigger, so the two characters are in different
                // states while they are evaluated together.
                if (i == 2)
                    scene.animator->SetTrigger(uint32_t(AnimatorStringToHash("Walk")));
                scene.Frame();
                positions[workers != 0].push_back(scene.BodyX());
                positions[workers != 0].push_back(second.BodyX());
            }
        }
        if (workers != 0)
            DestroyJobScheduler();
    }
    // Exact equality on purpose, without a tolerance: even a difference in the last bit between
    // the serial and the parallel run counts as a failure.
    EXPECT_EQ(positions[0], positions[1]);
}

TEST(AnimatorTest, UpdateModesChooseTheirStepAndPasses)
{
    {
        AnimatorScene fixed(Animator::kUpdateFixed);
        fixed.time.SetFixedDeltaTime(0.02f);
        // Two steps of 0.02 s in each of two frames make 0.08. Had the Animator followed the 0.1 s
        // frames instead, the state time would be about 0.2.
        fixed.Frame(2);
        fixed.Frame(2);
        EXPECT_NEAR(fixed.StateTime(), 0.02f * 4, 1e-4f) << "two fixed steps a frame, each evaluated";
        fixed.Frame(0);
        EXPECT_NEAR(fixed.StateTime(), 0.08f, 1e-4f) << "no fixed step: nothing runs";
        EXPECT_NEAR(fixed.BodyX(), 1.5f, 1e-4f);
    }
    // Time scale 0.5: a scaled animator follows the scaled frame time, an unscaled one the real.
    for (int32_t mode : {Animator::kUpdateScaled, Animator::kUpdateUnscaled})
    {
        SCOPED_TRACE(mode);
        AnimatorScene scene(mode);
        // Each frame of 0.1 s real time now counts as about 0.05 s scaled, so three frames
        // separate the two clocks by about 0.15 s.
        scene.time.SetTimeScale(0.5f);
        double scaled = 0.0, unscaled = 0.0;
        for (int i = 0; i < 3; ++i)
        {
            scene.Frame();
            // The expected values are summed from the time manager's own deltas instead of being
            // computed as multiples of 0.1, so the check does not depend on how the manager treats
            // a first frame.
            scaled += scene.time.GetDeltaTime();
            unscaled += scene.time.GetUnscaledDeltaTime();
        }
        // Guards the comparison below: if the two sums were nearly equal, an Animator on the wrong
        // clock would pass too.
        ASSERT_GT(unscaled, scaled + 0.05);
        EXPECT_NEAR(scene.StateTime(), mode == Animator::kUpdateScaled ? scaled : unscaled, 1e-4);
    }
}

TEST(AnimatorTest, RootMotionMovesTheTransformOnlyWhenApplied)
{
    for (const bool apply : {true, false})
    {
        SCOPED_TRACE(apply);
        AnimatorScene scene(Animator::kUpdateScaled, Animator::kCullNone, true);
        // Read during the frames, so it can be set after the scene has already bound its Animator.
        scene.animator->m_ApplyRootMotion = apply;
        for (int i = 0; i < 6; ++i)
            scene.Frame();
        const Vector3f position = scene.root->GetTransform().GetPosition();
        if (apply)
        {
            // Six frames of 0.1 s at 1.5 m/s come to 0.9 m at most. The bound is loose, so the
            // test does not depend on how much motion the first frame yields.
            EXPECT_GT(position.z, 0.3f) << "about 1.5 m/s over the frames";
            EXPECT_NEAR(scene.animator->GetVelocity().z, 1.5f, 0.2f);
        }
        else
            EXPECT_EQ(position.z, 0.0f);
        // Only the write to the transform depends on the flag. The motion itself is worked out in
        // both cases, so a script can read it and move the character on its own.
        EXPECT_GT(scene.animator->GetDeltaPosition().z, 0.0f) << "the results exist either way";
    }
}

TEST(AnimatorTest, OnAnimatorMoveReplacesTheBuiltinRootMotion)
{
    {
        AnimatorScene scene(Animator::kUpdateScaled, Animator::kCullNone, true);
        scene.animator->m_ApplyRootMotion = true;
        // Both receivers sit on the root beside the Animator: the script takes the callback, and
        // the body counts offers of the builtin move.
        auto* script = static_cast<MoveScript*>(
            AddComponentWithClassID(*scene.root, MoveScript::kClassID, nullptr, nullptr, nullptr));
        auto* body =
            static_cast<MoveBody*>(AddComponentWithClassID(*scene.root, MoveBody::kClassID, nullptr, nullptr, nullptr));
        for (int i = 0; i < 4; ++i)
            scene.Frame();
        // One callback per frame, the first one included.
        EXPECT_EQ(script->moves, 4);
        EXPECT_EQ(body->moves, 0) << "the builtin move is not offered";
        EXPECT_EQ(scene.root->GetTransform().GetPosition().z, 0.0f) << "the script moves the body, not the animator";
    }
    // Without "OnAnimatorMove": a body that takes "OnAnimatorMoveBuiltin" (a rigid body, a character
    // controller) keeps the transform from being written.
    for (const bool takes : {true, false})
    {
        SCOPED_TRACE(takes);
        AnimatorScene scene(Animator::kUpdateScaled, Animator::kCullNone, true);
        scene.animator->m_ApplyRootMotion = true;
        auto* body =
            static_cast<MoveBody*>(AddComponentWithClassID(*scene.root, MoveBody::kClassID, nullptr, nullptr, nullptr));
        // The body's answer to the offer. It is asked once per frame in either case, hence the
        // same count of 4 below; the answer only decides whether the Animator then writes the
        // transform.
        body->takesMove = takes;
        for (int i = 0; i < 4; ++i)
            scene.Frame();
        EXPECT_EQ(body->moves, 4);
        if (takes)
            EXPECT_EQ(scene.root->GetTransform().GetPosition().z, 0.0f);
        else
            EXPECT_GT(scene.root->GetTransform().GetPosition().z, 0.1f);
    }
}

TEST(AnimatorTest, CullingWithoutRenderersEvaluatesButNeverWrites)
{
    for (int32_t mode : {Animator::kCullWrites, Animator::kCullAll})
    {
        SCOPED_TRACE(mode);
        AnimatorScene scene(Animator::kUpdateScaled, mode);
        // The character has no renderer at all, so nothing can make it visible and both culling
        // modes stay in their culled state for the whole test.
        EXPECT_FALSE(scene.animator->IsVisible());
        scene.Frame();
        scene.Frame();
        scene.Frame();
        EXPECT_GT(scene.StateTime(), 0.0f) << "still evaluated";
        // Exactly 0 is the position Body was created with; a single write from Idle would have put
        // it at 1.5.
        EXPECT_EQ(scene.BodyX(), 0.0f) << "never written";
    }
}

TEST(AnimatorTest, StoredFormReadsTheOldPhysicsFlag)
{
    EnsureAnimationTestEnvironment();
    AnimationObjects objects;
    Animator& stored = objects.Make<Animator>();
    stored.m_UpdateMode = Animator::kUpdateUnscaled;
    stored.m_CullingMode = Animator::kCullAll;
    stored.m_ApplyRootMotion = true;
    animationfixtures::StoredConstant bytes;
    // One pass over the fields produces the type tree and the data in both byte orders; each read
    // kind below picks what it needs.
    animationfixtures::StoreFields(bytes, "Animator", [&](Transfer& t) { stored.TransferFields(t); });
    for (animationfixtures::ReadKind kind : animationfixtures::kAllReadKinds)
    {
        SCOPED_TRACE(animationfixtures::ReadKindName(kind));
        // A new object for each kind, so values from an earlier successful read cannot hide a
        // field that this kind fails to fill.
        Animator& read = objects.Make<Animator>();
        // Only the two swapped kinds take the data in the opposite byte order; the others read the
        // native bytes.
        const DynamicArray<uint8_t>& data =
            kind == animationfixtures::ReadKind::kSwapped || kind == animationfixtures::ReadKind::kSafeReadSwapped
                ? bytes.swapped
                : bytes.bytes;
        ASSERT_TRUE(animationfixtures::ReadFields(bytes.tree, data.data(), data.size(), kind, "Animator",
                                                  [&](Transfer& t)
                                                  {
                                                      read.TransferFields(t);
                                                      return true;
                                                  }));
        EXPECT_EQ(read.m_UpdateMode, Animator::kUpdateUnscaled);
        EXPECT_EQ(read.m_CullingMode, Animator::kCullAll);
        EXPECT_TRUE(read.m_ApplyRootMotion);
    }

    // Version 2 kept "m_AnimatePhysics" after the velocity flag: true reads as fixed updates,
    // whatever "m_UpdateMode" held.
    for (const bool physics : {true, false})
    {
        // Writes the older layout by hand, field by field in its stored order, since the current
        // TransferFields no longer produces it. The base class fields come first, then the
        // version.
        animationfixtures::StoredConstant old;
        animationfixtures::StoreFields(old, "Animator",
                                       [&](Transfer& t)
                                       {
                                           stored.Behaviour::TransferFields(t);
                                           t.SetVersion(2);
                                           t.Align();
                                           TransferPPtr(t, "m_Avatar", "PPtr<Avatar>", stored.m_Avatar, 2048);
                                           TransferPPtr(t, "m_Controller", "PPtr<RuntimeAnimatorController>",
                                                        stored.m_Controller, 2048);
                                           TransferField(t, "m_CullingMode", stored.m_CullingMode);
                                           // Still the unscaled mode from above, so neither
                                           // expected result below can come from this field.
                                           TransferField(t, "m_UpdateMode", stored.m_UpdateMode);
                                           TransferField(t, "m_ApplyRootMotion", stored.m_ApplyRootMotion);
                                           TransferField(t, "m_LinearVelocityBlending", stored.m_LinearVelocityBlending);
                                           // A copy that can be modified, since the transfer takes
                                           // its field by reference and the loop variable is
                                           // const.
                                           bool flag = physics;
                                           TransferField(t, "m_AnimatePhysics", flag);
                                           t.Align();
                                       });
        Animator& read = objects.Make<Animator>();
        ASSERT_TRUE(animationfixtures::ReadFields(old.tree, old.bytes.data(), old.bytes.size(),
                                                  animationfixtures::ReadKind::kSafeRead, "Animator",
                                                  [&](Transfer& t)
                                                  {
                                                      read.TransferFields(t);
                                                      return true;
                                                  }));
        // The flag decides in both directions: true gives fixed and false gives scaled, and the
        // stored unscaled mode is lost either way.
        EXPECT_EQ(read.m_UpdateMode, physics ? Animator::kUpdateFixed : Animator::kUpdateScaled);
    }
}

TEST(AnimatorTest, OverrideOfTheSameControllerKeepsTheStateTimes)
{
    AnimatorScene scene;
    for (int i = 0; i < 3; ++i)
        scene.Frame();
    // Three frames have brought the state to about 0.3, far enough from 0 that a restart could not
    // be mistaken for kept memory.
    const float before = scene.StateTime();
    ASSERT_GT(before, 0.1f);
    AnimationClip& nine = MakeMuscleClip(scene.objects, {BodyPosition()}, 0, {9.0f, 0.0f, 0.0f});
    AnimatorOverrideController& override = scene.objects.Make<AnimatorOverrideController>("Nine");
    override.m_Controller = scene.controller->GetInstanceID();
    // Each pair is the original clip and its replacement, by instance ID. Just clip 0 is replaced
    // here; the other three stay as in the base controller.
    override.m_Clips = {{scene.controller->m_AnimationClips[0], nine.GetInstanceID()}};
    override.OnAfterLoad(kLoadModeFromFile);
    scene.animator->SetRuntimeAnimatorController(&override);
    EXPECT_EQ(scene.animator->GetRuntimeAnimatorController(), &override);
    EXPECT_NEAR(scene.StateTime(), before, 1e-5f) << "the controller memory is kept";
    scene.Frame();
    EXPECT_NEAR(scene.StateTime(), before + 0.1f, 1e-4f);
    // Idle (9) and the additive upper layer at 0.5 both play the overriding clip now.
    EXPECT_NEAR(scene.BodyX(), 13.5f, 1e-4f);

    // An override without a base is refused with the message; the old one stays.
    AnimatorOverrideController& orphan = scene.objects.Make<AnimatorOverrideController>("Orphan");
    // Created before the call so that it catches the message the refused assignment logs.
    LogCapture log;
    scene.animator->SetRuntimeAnimatorController(&orphan);
    EXPECT_EQ(CountMessages(log, "The controller Orphan is an AnimatorOverrideController with no AnimatorController "
                                 "to override."),
              1u);
    EXPECT_EQ(scene.animator->GetRuntimeAnimatorController(), &override);

    // Back to the plain controller: a full rebind, the states start again.
    scene.animator->SetRuntimeAnimatorController(scene.controller);
    // Checked before another frame runs, so an exact 0 can be expected.
    EXPECT_EQ(scene.StateTime(), 0.0f);
}

TEST(AnimatorTest, ScriptBoundRootsReplaceTheControllerAndReachEveryControllerPlayable)
{
    quorvin::memory::QuorvinAllocator allocator(kMemAnimation);
    // Made outside the scene because the caller owns it: the Animator plays it but does not
    // destroy it. It has to outlive the scene and is freed at the end with the same allocator,
    // together with the inputs connected to it.
    AnimationMixerPlayable* mixer = CreateAnimationPlayable<AnimationMixerPlayable>(allocator);
    {
        AnimatorScene scene;
        // Two controller playables under one mixer, bound by a script in place of the controller.
        AnimatorControllerPlayable* first = CreateAnimationPlayable<AnimatorControllerPlayable>(allocator);
        AnimatorControllerPlayable* second = CreateAnimationPlayable<AnimatorControllerPlayable>(allocator);
        for (AnimatorControllerPlayable* playable : {first, second})
        {
            playable->SetController(scene.controller);
            ConnectAnimationPlayables(playable, mixer, 0, -1);
            // Each connection adds an input at the end, so the last index belongs to the playable
            // just connected. Half weight each makes the weights add up to 1.
            mixer->SetInputWeight(int32_t(mixer->GetInputs().size() - 1), 0.5f);
        }
        // Qualified because Animator has a Play of its own, the state jump used further down,
        // which hides the base class's method for playing a root.
        scene.animator->DirectorPlayer::Play(mixer, nullptr);
        scene.Frame();
        EXPECT_EQ(scene.animator->GetControllerPlayable(), nullptr) << "the internal playable is gone";
        EXPECT_EQ(scene.animator->m_Controller, 0);
        ASSERT_TRUE(scene.animator->IsBound());

        const uint32_t speed = uint32_t(AnimatorStringToHash("Speed"));
        const uint32_t walk = uint32_t(AnimatorStringToHash("Walk"));
        EXPECT_EQ(scene.animator->SetFloat(speed, 2.5f), kParameterDone);
        // Read from the playables directly and not through the Animator, since the question is
        // which of the two received the write.
        float value[2] = {0, 0};
        first->GetFloat(speed, &value[0]);
        second->GetFloat(speed, &value[1]);
        EXPECT_EQ(value[0], 2.5f);
        EXPECT_EQ(value[1], 2.5f) << "writes reach every controller playable";
        EXPECT_EQ(scene.animator->SetTrigger(walk), kParameterDone);
        // Checked before the next frame, which could consume the trigger.
        bool set[2] = {false, false};
        first->GetBool(walk, &set[0]);
        second->GetBool(walk, &set[1]);
        EXPECT_TRUE(set[0]);
        EXPECT_FALSE(set[1]) << "a trigger reaches only the first";
        // The codes of the two playables are combined by OR, and two equal codes give the same
        // code again.
        EXPECT_EQ(scene.animator->SetInteger(12345, 1), kParameterNotFound | kParameterNotFound);
        // Both play Idle (clip 1, with the additive layer): the mixer's two halves.
        EXPECT_NEAR(scene.BodyX(), 1.5f, 1e-4f);
        // Gotos need the Animator's own controller: nothing moves.
        scene.animator->Play(AnimatorStringToHash("Walk"), 0, 0.0f);
        scene.Frame();
        AnimatorStateInfo info;
        // One frame is enough to tell: a jump that was accepted would already show Walk as the
        // current state, while the trigger set above can at most have begun a transition, with
        // Idle still current.
        ASSERT_TRUE(first->GetStateInfo(0, 0, info));
        EXPECT_EQ(info.m_NameID, AnimatorStringToHash("Idle"));

        // A controller set again plays its own playable as the root once more.
        scene.animator->SetRuntimeAnimatorController(scene.controller);
        scene.Frame();
        ASSERT_NE(scene.animator->GetControllerPlayable(), nullptr);
        EXPECT_EQ(scene.animator->m_Controller, scene.controller->GetInstanceID());
        EXPECT_EQ(scene.animator->GetGraph()->roots.front(), scene.animator->GetControllerPlayable());
    }
    mixer->DestroyTree(allocator);
}

TEST(AnimatorTest, GraphChangesWriteTheDefaultsBeforeRebinding)
{
    quorvin::memory::QuorvinAllocator allocator(kMemAnimation);
    AnimationMixerPlayable* mixer = CreateAnimationPlayable<AnimationMixerPlayable>(allocator);
    {
        AnimatorScene scene;
        // Added after the scene has bound its Animator; the Play call below binds again and finds
        // it.
        Nuvra::GameObject* headObject = CreateGameObjectWithHideFlags("Head", true, 0, nullptr);
        AddComponentWithClassID(*headObject, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
        headObject->GetTransform().SetParent(&scene.root->GetTransform());
        GenericBinding head;
        head.path = Crc("Head");
        head.attribute = 1;
        head.classID = 4;
        AnimationClip& seven = MakeMuscleClip(scene.objects, {BodyPosition()}, 0, {7.0f, 0.0f, 0.0f});
        AnimationClip& five = MakeMuscleClip(scene.objects, {head}, 0, {0.0f, 5.0f, 0.0f});
        AnimationClipPlayable* clip = CreateAnimationPlayable<AnimationClipPlayable>(allocator);
        clip->SetClip(&seven);
        ConnectAnimationPlayables(clip, mixer, 0, -1);
        mixer->SetInputWeight(0, 1.0f);
        scene.animator->DirectorPlayer::Play(mixer, nullptr);
        scene.Frame();
        scene.Frame();
        EXPECT_NEAR(scene.BodyX(), 7.0f, 1e-4f);

        // Another clip in the mixer's place: Body gets its bound default back, Head its new value.
        AnimationClipPlayable* other = CreateAnimationPlayable<AnimationClipPlayable>(allocator);
        other->SetClip(&five);
        // Disconnected before it is destroyed, so the mixer never holds an input that has been
        // freed. Once detached, the clip is no longer part of the mixer's tree and needs its own
        // DestroyTree.
        mixer->DisconnectInput(0);
        clip->DestroyTree(allocator);
        // As a script connects it: the mixer marks its graph changed.
        Playable::Connect(other, mixer, 0, 0);
        mixer->SetInputWeight(0, 1.0f);
        scene.Frame();
        scene.Frame();
        // The new clip does not touch Body, so without the defaults being written it would stay at
        // 7. It returns to 0, the position it had when it was bound.
        EXPECT_EQ(scene.BodyX(), 0.0f);
        EXPECT_NEAR(headObject->GetTransform().GetLocalPosition().y, 5.0f, 1e-4f);
    }
    mixer->DestroyTree(allocator);
}

TEST(AnimatorTest, AnimatedRenderersAreListedAndClearedOnDeactivation)
{
    AnimatorScene scene(Animator::kUpdateScaled, Animator::kCullNone, false, true);
    // Listed once although four clips animate it, and already at binding, before any frame has
    // run.
    ASSERT_EQ(scene.animator->GetAnimatedRenderers().size(), 1u);
    EXPECT_EQ(scene.animator->GetAnimatedRenderers()[0], scene.glowRenderer);
    scene.Frame();
    scene.Frame();
    ASSERT_NE(scene.glowRenderer->GetCustomProperties(), nullptr) << "the glow is written into the block";
    // Deactivation both empties the list and removes the property block from the renderer, so the
    // last animated glow does not stay on it.
    scene.root->SetActive(false);
    EXPECT_EQ(scene.glowRenderer->GetCustomProperties(), nullptr);
    EXPECT_TRUE(scene.animator->GetAnimatedRenderers().empty());
}

TEST(AnimatorTest, HumanoidLayersWithTheirIKPassCallOnAnimatorIK)
{
    AnimatorScene scene;
    Avatar& avatar = scene.objects.Make<Avatar>("Humanoid");
    avatar.SetAvatarConstant(animationfixtures::BuildHumanoidAvatar(avatar.GetAllocator()), 8192);
    auto* script =
        static_cast<IKScript*>(AddComponentWithClassID(*scene.root, IKScript::kClassID, nullptr, nullptr, nullptr));
    Animator* animator = scene.animator;
    // Runs inside each callback and its result is recorded, which makes state visible that exists
    // only during the pass: the bits read 4 in both callbacks and 0 once the frame is over.
    script->probe = [animator] { return animator->GetCallbackPassBits(); };
    scene.animator->m_Avatar = avatar.GetInstanceID();
    // The avatar was written straight into the field, so the Animator uses it only after this
    // explicit rebind.
    scene.animator->Rebind();
    ASSERT_TRUE(scene.animator->IsBound());
    scene.Frame();
    EXPECT_EQ(script->layers, (std::vector<int32_t>{0, 1})) << "both layers have the IK pass";
    EXPECT_EQ(script->probes, (std::vector<int32_t>{4, 4}));
    EXPECT_EQ(scene.animator->GetCallbackPassBits(), 0);

    // The second layer's pass finishes the skeleton again: unchanged when nothing asks for IK, moved
    // when the callback sets a foot goal.
    const auto outputPose = [animator]
    {
        const quorvin::SkeletonPose* pose = animator->GetAvatarOutput()->m_SkeletonPose;
        // A copy, because the same pose buffer is written again later in the frame.
        return std::vector<quorvin::xform>(pose->m_X.data(), pose->m_X.data() + pose->m_X.size());
    };
    const auto sameBytes = [](const std::vector<quorvin::xform>& a, const std::vector<quorvin::xform>& b)
    { return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(quorvin::xform)) == 0; };
    // The closing false repeats the first case after a frame with a goal: the pose would change
    // again if the goal or its weight carried over into the next frame.
    for (const bool reach : {false, true, false})
    {
        std::vector<quorvin::xform> afterFirstLayer;
        script->probe = [animator, script, reach, &afterFirstLayer, &outputPose]
        {
            // The script records the layer before it calls the probe, so the last entry is the
            // layer now running. Layer 1's callback comes after layer 0 has finished the skeleton,
            // which makes it the moment to take the first layer's result.
            if (script->layers.back() != 1)
                return 0;
            afterFirstLayer = outputPose();
            if (reach)
            {
                quorvin::HumanGoal& foot = animator->GetAvatarOutput()->m_HumanPose->m_GoalArray[0];
                foot.m_X.t.y += 0.3f;
                foot.m_X.t.x += 0.2f;
                foot.m_WeightT = 1.0f;
            }
            return 0;
        };
        scene.Frame();
        // Without this a callback that never came would go unnoticed with reach set: an empty
        // vector differs from the output pose, which is just what that case expects.
        ASSERT_FALSE(afterFirstLayer.empty());
        EXPECT_EQ(sameBytes(outputPose(), afterFirstLayer), !reach) << "reach " << reach;
    }

    // A generic avatar has no IK passes.
    script->layers.clear();
    scene.animator->m_Avatar = 0;
    scene.animator->Rebind();
    scene.Frame();
    EXPECT_TRUE(script->layers.empty());
}

TEST(AnimatorTest, SpeedStateInfoAndGotosFollowTheScriptRules)
{
    {
        AnimatorScene scene;
        scene.Frame();
        scene.Frame();
        const float start = scene.StateTime();
        // Negative speeds and NaN are both stored as 0. The last pair leaves the speed at 0.5,
        // which the frame after the loop relies on; no frame runs in between, so start still
        // holds.
        for (const auto& [given, stored] : std::vector<std::pair<float, float>>{
                 {2.0f, 2.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}})
        {
            scene.animator->SetSpeed(given);
            EXPECT_EQ(scene.animator->GetSpeed(), stored) << given;
        }
        scene.animator->StopPlayback();
        EXPECT_EQ(scene.animator->GetSpeed(), 0.5f);
        scene.Frame();
        // One frame of 0.1 s at speed 0.5 advances the state by 0.05.
        EXPECT_NEAR(scene.StateTime() - start, 0.05f, 1e-4f) << "half speed";
        EXPECT_TRUE(scene.animator->IsInitialized());

        // Play jumps every layer named; CrossFade starts a transition; an unknown hash changes nothing.
        scene.animator->Play(AnimatorStringToHash("Walk"), 0, 0.5f);
        scene.Frame();
        AnimatorStateInfo info;
        ASSERT_TRUE(scene.animator->GetCurrentAnimatorStateInfo(0, info));
        EXPECT_EQ(info.m_NameID, AnimatorStringToHash("Walk"));
        EXPECT_FALSE(scene.animator->IsInTransition(0));
        scene.animator->SetSpeed(1.0f);
        // One frame of 0.1 s covers only part of a 0.5 transition, so it is still running when
        // checked: Walk is left as the current state and Idle is reported as the next.
        scene.animator->CrossFade(AnimatorStringToHash("Idle"), 0.5f, 0, 0.0f);
        scene.Frame();
        EXPECT_TRUE(scene.animator->IsInTransition(0));
        AnimatorStateInfo next;
        ASSERT_TRUE(scene.animator->GetNextAnimatorStateInfo(0, next));
        EXPECT_EQ(next.m_NameID, AnimatorStringToHash("Idle"));
        EXPECT_EQ(scene.animator->GetLayerCount(), 2);
        // A bad layer: zeroed.
        EXPECT_FALSE(scene.animator->GetCurrentAnimatorStateInfo(7, info));
        EXPECT_EQ(info.m_NameID, 0);
    }
    // Without a controller: 64 for every parameter call, zeroed state info, no initialization.
    EnsureAnimationTestEnvironment();
    AnimationObjects objects;
    Nuvra::GameObject* go = CreateGameObjectWithHideFlags("Bare", true, 0, nullptr);
    AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
    auto* bare = static_cast<Animator*>(AddComponentWithClassID(*go, Animator::kClassID, nullptr, nullptr, nullptr));
    // Starts at 9 so that the check below shows the call writing 0 even though it fails.
    int32_t integer = 9;
    EXPECT_EQ(bare->GetInteger(1, integer), kParameterNoGraph);
    EXPECT_EQ(integer, 0);
    EXPECT_EQ(bare->SetTrigger(1), kParameterNoGraph);
    EXPECT_EQ(bare->ResetTrigger(1), kParameterNoGraph);
    EXPECT_EQ(bare->SetBool(1, true), kParameterNoGraph);
    AnimatorStateInfo info;
    // Filled with a nonzero pattern and later compared byte by byte with a zeroed object, so a
    // field the failing call left untouched would show up.
    std::memset(static_cast<void*>(&info), 0x5a, sizeof(info));
    EXPECT_FALSE(bare->GetCurrentAnimatorStateInfo(0, info));
    const AnimatorStateInfo zero{};
    EXPECT_EQ(std::memcmp(&info, &zero, sizeof(info)), 0);
    EXPECT_FALSE(bare->IsInitialized());
    // Nothing to check afterwards: with no controller there is no state to jump to, and the call
    // just has to return.
    bare->Play(AnimatorStringToHash("Walk"), 0, 0.0f);
    DestroyObjectHighLevel(go, true);
}
