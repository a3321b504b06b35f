// The animation playables: the base protocol (no inputs, null inputs, rebind marks, events of
// weight 0), clip playables (unbound write-defaults cases, length 0, one advance per frame ID),
// mixer weights 1.0 and 0.999, 0.6 and 0.6 (temporaries on the node's allocator or on a scratch
// allocator), a layer mixer of one layer, the kinds the nodes keep, the pose capture, and the
// controller playable over the locomotion controller: its graph, parameters, gotos and a state
// evaluated through the whole graph.
#include "engine/modules/animation/AnimatorController.h"
#include "engine/modules/animation/binding/AnimationSetBindings.h"
#include "engine/modules/animation/playables/AnimationClipPlayable.h"
#include "engine/modules/animation/playables/AnimationMixerPlayable.h"
#include "engine/modules/animation/playables/AnimationPosePlayable.h"
#include "engine/modules/animation/playables/AnimatorControllerPlayable.h"
#include "engine/modules/animation/runtime/HumanPoseOperations.h"
#include "engine/modules/animation/runtime/ValueArrayOperations.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"
#include "tools/animation/AnimatorFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// A node that writes fixed float values (a mask byte per written value) and records its event
// visits.
class FixedPlayable final : public AnimationPlayable
{
public:
    // Every mask byte is set on each call, true or false, while a float that is not written keeps
    // the value it had. With `values` {2, kUnwritten} over two floats, slot 0 becomes 2 and is
    // marked, slot 1 is unmarked and untouched. The context is not read, so weights and masks have
    // to be applied by the node above.
    void Evaluate(const PlayableEvalConstant&, const PlayableEvalContext&, quorvin::PlayableEvalOutput& output) override
    {
        for (uint32_t i = 0; i < output.m_Values->m_FloatValues.size(); ++i)
        {
            // The size test has to come first, because `values` may be shorter than the layout or
            // empty, and `values[i]` would then be read past its end. The slots beyond it count as
            // not written.
            const bool written = i < values.size() && !std::isnan(values[i]);
            output.m_ValueMask->m_FloatValues[i] = written;
            if (written)
                output.m_Values->m_FloatValues[i] = values[i];
        }
    }
    // One entry is pushed per visit, so comparing the whole vector checks the number of visits as
    // well as the weight. No event range is appended.
    void CollectAnimationEvents(std::vector<AnimationEventRange>&, float weight) override { visits.push_back(weight); }
    std::vector<float> values;
    std::vector<float> visits;
};

// NaN compares unequal to everything, itself included, so this marker is recognised with
// `std::isnan` and never with `==`.
constexpr float kUnwritten = std::numeric_limits<float>::quiet_NaN();

// A float-only layout of `count` values with defaults `defaults`, and one output for it.
struct FloatLayout
{
    // The layout, the defaults and the output are all taken from this allocator, and this struct
    // does not give them back one by one. Keep it declared before anything that comes to own
    // memory from it, since members are destroyed in reverse order.
    quorvin::memory::ChainedAllocator allocator{1 << 16};
    quorvin::ValueArrayConstant* layout = nullptr;
    quorvin::ValueArray* defaults = nullptr;
    quorvin::PlayableEvalOutput* output = nullptr;
    PlayableEvalConstant constant;
    PlayableEvalContext context;
    quorvin::PlayableEvalInput input;
    quorvin::HumanPoseMask mask = quorvin::FullHumanPoseMask();

    // The layout has to exist first, because both the defaults and the output are created from it.
    // {10, 20} gives a layout of two floats whose defaults are 10 and 20. No clip bindings are set
    // here; a test that evaluates a bound clip fills them in a constant of its own.
    explicit FloatLayout(std::vector<float> defaultValues)
    {
        layout = quorvin::CreateValueArrayConstant(quorvin::kFloatType, uint32_t(defaultValues.size()), allocator);
        defaults = quorvin::CreateValueArray(layout, allocator);
        for (size_t i = 0; i < defaultValues.size(); ++i)
            defaults->m_FloatValues[i] = defaultValues[i];
        output = quorvin::CreatePlayableEvalOutput(layout, 0, false, 1, allocator);
        constant.m_Values = layout;
        constant.m_DefaultValues = defaults;
        // The context points at members of this same object, so a copied or moved FloatLayout
        // would carry a context that still refers to the old one. Build it in place and pass it by
        // reference.
        context.m_Input = &input;
        context.m_BodyMask = &mask;
    }
    float Value(uint32_t i) const { return output->m_Values->m_FloatValues[i]; }
    bool Written(uint32_t i) const { return output->m_ValueMask->m_FloatValues[i]; }
};

// Nodes made in a test, given back with their tree.
struct Nodes
{
    // Members are destroyed after the destructor body has run, so the allocator is still alive
    // while the trees are given back to it.
    quorvin::memory::QuorvinAllocator allocator{kMemAnimation};
    std::vector<AnimationPlayable*> roots;
    ~Nodes()
    {
        // Resources are released while the tree is still whole, and only then are the nodes
        // destroyed. The list holds roots alone: children made by `Under` go with the tree they
        // are connected to, so adding one here as well would give it back twice.
        for (AnimationPlayable* root : roots)
        {
            ReleaseResourcesRecursive(*root);
            root->DestroyTree(allocator);
        }
    }
    template <class T>
    T* Root()
    {
        T* node = CreateAnimationPlayable<T>(allocator);
        roots.push_back(node);
        return node;
    }
    template <class T>
    T* Under(AnimationPlayable* parent, float weight)
    {
        T* node = CreateAnimationPlayable<T>(allocator);
        ConnectAnimationPlayables(node, parent, 0, -1);
        parent->SetInputWeight(int32_t(parent->GetInputs().size() - 1), weight);
        return node;
    }
};
} // namespace

TEST(AnimationPlayablesTest, BaseProtocolRebindMarksAndEventWeights)
{
    FloatLayout layout({0.0f, 0.0f});
    Nodes nodes;
    AnimationPlayable* empty = nodes.Root<AnimationPlayable>();
    // The output is made dirty on purpose. The default is 0, so a node that cleared the output or
    // wrote defaults would change the 7 in slot 0 or the mark in slot 1.
    layout.output->m_Values->m_FloatValues[0] = 7.0f;
    layout.output->m_ValueMask->m_FloatValues[1] = true;
    empty->Evaluate(layout.constant, layout.context, *layout.output);
    EXPECT_EQ(layout.Value(0), 7.0f) << "no inputs: the output stays as passed";
    EXPECT_TRUE(layout.Written(1));

    // Null inputs: the node's own flag only, and parameter writes answer done.
    AnimationPlayable* holes = nodes.Root<AnimationPlayable>();
    // The slot is added but holds no node, so each recursive call below has to skip it. The call
    // is made directly, not through `ConnectAnimationPlayables`, and that is what sets the rebind
    // mark here.
    holes->SetInput(nullptr, -1);
    EXPECT_TRUE(holes->NeedsRebind()) << "connected from outside";
    holes->PrepareAnimation(layout.constant, nullptr);
    EXPECT_FALSE(holes->NeedsRebind());
    const float value = 1.0f;
    EXPECT_EQ(holes->SetFloat(5, &value), kParameterDone);

    // Internal connections leave the graph unmarked; events reach weight-0 inputs with weight 0.
    AnimationPlayable* parent = nodes.Root<AnimationPlayable>();
    FixedPlayable* zero = nodes.Under<FixedPlayable>(parent, 0.0f);
    FixedPlayable* half = nodes.Under<FixedPlayable>(parent, 0.5f);
    EXPECT_FALSE(parent->NeedsRebind());
    std::vector<AnimationEventRange> events;
    // Each child receives the passed weight times its input weight: 0.8 * 0 = 0 and 0.8 * 0.5 =
    // 0.4. Exact comparison holds because halving a float changes only its exponent, so 0.8f *
    // 0.5f is the same float as 0.4f.
    parent->CollectAnimationEvents(events, 0.8f);
    EXPECT_EQ(zero->visits, std::vector<float>{0.0f});
    EXPECT_EQ(half->visits, std::vector<float>{0.4f});
}

TEST(AnimationPlayablesTest, ClipPlayableUnboundLengthZeroAndFrameAdvance)
{
    EnsureAnimationTestEnvironment();
    AnimationObjects objects;
    // Defaults (0.25, 0.5), base values (3, 4) and the 9 put in the output below all differ, so
    // the number read back tells which source a slot was filled from.
    FloatLayout layout({0.25f, 0.5f});
    quorvin::ValueArray* base = quorvin::CreateValueArray(layout.layout, layout.allocator);
    base->m_FloatValues[0] = 3.0f;
    base->m_FloatValues[1] = 4.0f;
    layout.context.m_BaseValues = base;
    Nodes nodes;

    // No clip at all: write defaults leaves the values and marks nothing; not writing defaults
    // takes the base values, all marked written.
    AnimationClipPlayable* unbound = nodes.Root<AnimationClipPlayable>();
    unbound->AllocateMemory(layout.constant);
    layout.output->m_Values->m_FloatValues[0] = 9.0f;
    layout.output->m_ValueMask->m_FloatValues[0] = true;
    unbound->Evaluate(layout.constant, layout.context, *layout.output);
    EXPECT_EQ(layout.Value(0), 9.0f);
    // The mark set before the evaluation is gone although the value stayed 9, so a mixer above
    // would treat this slot as not written.
    EXPECT_FALSE(layout.Written(0));
    unbound->m_WriteDefaults = false;
    unbound->Evaluate(layout.constant, layout.context, *layout.output);
    EXPECT_EQ(layout.Value(0), 3.0f);
    EXPECT_EQ(layout.Value(1), 4.0f);
    EXPECT_TRUE(layout.Written(0) && layout.Written(1));

    // A bound clip of length 0 (stop time = start time) evaluates at normalized time 0.
    GenericBinding binding;
    binding.attribute = Crc("m_Weight");
    binding.classID = 1;
    AnimationClip& clip = MakeMuscleClip(objects, {binding}, 0, {6.0f});
    clip.GetMuscleClipMutable()->m_StopTime = 0.0f;
    AnimationSetBindings* set = CreateClipAnimationSetBindings({&clip}, layout.allocator);
    // The clip's bindings refer to the layout of its own binding set, not to the two-float layout
    // above. The constant, defaults and output therefore all have to be rebuilt from that one
    // layout; mixing the two would pair values with the wrong slots.
    PlayableEvalConstant constant = layout.constant;
    constant.m_Values = set->animationSet->m_DynamicFullValuesConstant;
    constant.m_ClipBindings = set->animationSet->m_ClipBindings;
    constant.m_ClipBindingCount = set->animationSet->m_ClipCount;
    quorvin::ValueArray* defaults = quorvin::CreateValueArray(constant.m_Values, layout.allocator);
    constant.m_DefaultValues = defaults;
    quorvin::PlayableEvalOutput* output = quorvin::CreatePlayableEvalOutput(constant.m_Values, 0, false, 1, layout.allocator);
    AnimationClipPlayable* playable = nodes.Root<AnimationClipPlayable>();
    playable->SetClip(&clip);
    playable->AllocateMemory(constant);
    ASSERT_TRUE(playable->IsBound());
    // Time 5 over a length of 0 has no finite quotient, so the normalized time cannot come from a
    // division here.
    playable->SetTime(5.0);
    PlayableEvalContext context = layout.context;
    context.m_BaseValues = nullptr;
    playable->Evaluate(constant, context, *output);
    EXPECT_EQ(output->m_Values->m_FloatValues[0], 6.0f);
    EXPECT_TRUE(output->m_ValueMask->m_FloatValues[0]);

    // PrepareFrame advances once per frame ID, scaled by the time scale.
    FrameData frame;
    frame.updateId = 7;
    frame.previousTime = 1.0;
    frame.time = 1.5;
    playable->SetTime(0.0);
    playable->m_TimeScale = 2.0f;
    // The step is (1.5 - 1.0) * 2 = 1.0. The second call carries the same ID 7 and adds nothing,
    // so the time is 1.0 and not 2.0. ID 8 adds another 1.0 although the frame times are
    // unchanged, which shows that the ID alone decides whether a frame is new.
    playable->PrepareFrame(frame);
    playable->PrepareFrame(frame);
    EXPECT_FLOAT_EQ(float(playable->GetTime()), 1.0f);
    frame.updateId = 8;
    playable->PrepareFrame(frame);
    EXPECT_FLOAT_EQ(float(playable->GetTime()), 2.0f);
    playable->SetPlayState(kPlayStatePaused);
    frame.updateId = 9;
    playable->PrepareFrame(frame);
    EXPECT_FLOAT_EQ(float(playable->GetTime()), 2.0f) << "paused clips are timed by their owner";
}

TEST(AnimationPlayablesTest, MixerAndLayerMixerWeights)
{
    struct Case
    {
        // `weights` and `inputs` run in parallel, one entry per mixer input; each inner vector and
        // `expected` hold one entry per float of the layout.
        const char* name;
        std::vector<float> weights;
        std::vector<std::vector<float>> inputs;
        // In the 0.6 and 0.6 case, float 0 is written by both inputs: 1.2 + 2.4 = 3.6, not scaled
        // back to the average 3. Float 1 is written by the first input only, so the missing 0.4
        // comes from the default: 2.4 + 0.4 * 20 = 10.4. For 0.999, float 0 is 4.995 + 0.01 =
        // 5.005.
        std::vector<float> expected;
    };
    // Defaults 10 and 20.
    const std::vector<Case> cases = {
        {"weight exactly 1 passes through", {1.0f}, {{5.0f, 3.0f}}, {5.0f, 3.0f}},
        {"weight 0.999 blends with the defaults", {0.999f}, {{5.0f, 3.0f}}, {5.0f * 0.999f + 10.0f * 0.001f, 3.0f * 0.999f + 20.0f * 0.001f}},
        {"0.6 and 0.6 sum to 1.2 times the average; one writer tops up", {0.6f, 0.6f}, {{2.0f, 4.0f}, {4.0f, kUnwritten}},
         {0.6f * 2.0f + 0.6f * 4.0f, 0.6f * 4.0f + 0.4f * 20.0f}},
        {"a weight of 0 is skipped", {0.0f, 1.0f}, {{2.0f, 2.0f}, {8.0f, 9.0f}}, {8.0f, 9.0f}},
    };
    // Each case with the mixer's temporaries on its own allocator, and on a scratch allocator that
    // it gives back whole (the second evaluation takes no further block).
    for (const Case& c : cases)
        for (bool scratched : {false, true})
        {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(scratched ? "scratch" : "own allocator");
            FloatLayout layout({10.0f, 20.0f});
            PlayableScratchAllocator scratch;
            // A null scratch pointer selects the mixer's own allocator. In that run `scratch`
            // stays unused, so the mark checks below hold trivially and the block count is 0.
            layout.context.m_Scratch = scratched ? &scratch : nullptr;
            Nodes nodes;
            AnimationMixerPlayable* mixer = nodes.Root<AnimationMixerPlayable>();
            for (size_t i = 0; i < c.inputs.size(); ++i)
                nodes.Under<FixedPlayable>(mixer, c.weights[i])->values = c.inputs[i];
            // The second pass starts from an output that already holds the first result. The same
            // expected values therefore also show that the mixer overwrites the output and does
            // not add to it.
            for (int evaluation = 0; evaluation < 2; ++evaluation)
            {
                // Block and position must both return to this mark: temporaries left behind would
                // make the scratch memory grow with each evaluation.
                const PlayableScratchAllocator::Mark before = scratch.GetMark();
                mixer->Evaluate(layout.constant, layout.context, *layout.output);
                EXPECT_EQ(scratch.GetMark().block, before.block);
                EXPECT_EQ(scratch.GetMark().position, before.position);
                for (uint32_t v = 0; v < 2; ++v)
                {
                    EXPECT_NEAR(layout.Value(v), c.expected[v], 1e-4f) << v;
                    EXPECT_TRUE(layout.Written(v));
                }
            }
            EXPECT_LE(scratch.GetBlockCount(), 1u);
        }

    // A layer mixer of one layer ignores that layer's weight; two layers blend by weight.
    FloatLayout layout({10.0f, 20.0f});
    Nodes nodes;
    // If the weight 0.25 were applied against the default, float 0 would be 0.25 * 2 + 0.75 * 10 =
    // 8; the expected 2 is the layer's own value. Float 1 stays unmarked, where the plain mixer
    // above would have topped it up from the defaults.
    AnimationLayerMixerPlayable* layers = nodes.Root<AnimationLayerMixerPlayable>();
    nodes.Under<FixedPlayable>(layers, 0.25f)->values = {2.0f, kUnwritten};
    AllocateMemoryRecursive(*layers, layout.constant);
    layers->Evaluate(layout.constant, layout.context, *layout.output);
    EXPECT_EQ(layout.Value(0), 2.0f);
    EXPECT_FALSE(layout.Written(1));
    ASSERT_NE(layers->GetLayerOutput(0), nullptr);
    EXPECT_EQ(layers->GetLayerOutput(0)->m_Values->m_FloatValues[0], 2.0f) << "kept for the next evaluation";

    nodes.Under<FixedPlayable>(layers, 0.5f)->values = {4.0f, kUnwritten};
    // The layer mixer keeps an output per layer, so its memory is released and allocated again
    // after an input is added; otherwise the new layer would have no output of its own.
    ReleaseResourcesRecursive(*layers);
    AllocateMemoryRecursive(*layers, layout.constant);
    // With two layers the first weight is no longer ignored, so it is raised from 0.25 to 1. The
    // result is then 2 + (4 - 2) * 0.5 = 3.
    layers->SetInputWeight(0, 1.0f);
    layers->Evaluate(layout.constant, layout.context, *layout.output);
    EXPECT_FLOAT_EQ(layout.Value(0), 3.0f) << "override by 0.5 from 2 towards 4";
    EXPECT_FALSE(layout.Written(1)) << "no weighted layer wrote it";
}

// The kind a node keeps answers as a dynamic cast would, for the kinds and for a class derived
// from the base.
TEST(AnimationPlayablesTest, NodesAnswerTheirKindAsADynamicCastWould)
{
    Nodes nodes;
    // FixedPlayable derives directly from the base, so every cast below has to give null for it,
    // as for the plain base node. A new node kind needs an entry here and a comparison in the
    // loop.
    AnimationPlayable* made[] = {nodes.Root<AnimationPlayable>(),         nodes.Root<FixedPlayable>(),
                                 nodes.Root<AnimationClipPlayable>(),     nodes.Root<AnimationMixerPlayable>(),
                                 nodes.Root<AnimationLayerMixerPlayable>(), nodes.Root<AnimationPosePlayable>(),
                                 nodes.Root<AnimatorControllerPlayable>()};
    for (AnimationPlayable* node : made)
    {
        SCOPED_TRACE(int(node->GetNodeKind()));
        EXPECT_EQ(AnimationPlayableCast<AnimationClipPlayable>(node), dynamic_cast<AnimationClipPlayable*>(node));
        EXPECT_EQ(AnimationPlayableCast<AnimationMixerPlayable>(node), dynamic_cast<AnimationMixerPlayable*>(node));
        EXPECT_EQ(AnimationPlayableCast<AnimationLayerMixerPlayable>(node),
                  dynamic_cast<AnimationLayerMixerPlayable*>(node));
        EXPECT_EQ(AnimationPlayableCast<AnimationPosePlayable>(node), dynamic_cast<AnimationPosePlayable*>(node));
        EXPECT_EQ(AnimationPlayableCast<AnimatorControllerPlayable>(node),
                  dynamic_cast<AnimatorControllerPlayable*>(node));
    }
    EXPECT_EQ(AnimationPlayableCast<AnimationMixerPlayable>(nullptr), nullptr);
}

TEST(AnimationPlayablesTest, PoseCapturesTheFullMaskAndReplaysWithinTheContextMask)
{
    quorvin::memory::ChainedAllocator allocator(1 << 16);
    quorvin::ValueArrayConstant* layout = quorvin::CreateValueArrayConstant(quorvin::kFloatType, 1, allocator);
    PlayableEvalConstant constant;
    constant.m_Values = layout;
    constant.m_Humanoid = true;
    quorvin::PlayableEvalOutput* previous = quorvin::CreatePlayableEvalOutput(layout, 0, true, 1, allocator);
    quorvin::PlayableEvalOutput* output = quorvin::CreatePlayableEvalOutput(layout, 0, true, 1, allocator);
    // Both poses are reset first, so the zeros expected below come from a known state and not from
    // whatever the allocation held.
    quorvin::ResetHumanPose(*previous->m_HumanPose);
    quorvin::ResetHumanPose(*output->m_HumanPose);
    previous->m_HumanPose->m_DoFArray[0] = 0.5f;
    previous->m_HumanPose->m_DoFArray[1] = 0.7f;
    previous->m_Values->m_FloatValues[0] = 3.0f;

    Nodes nodes;
    AnimationPosePlayable* pose = nodes.Root<AnimationPosePlayable>();
    pose->AllocateMemory(constant);
    pose->SetCapturePending(true);
    // Muscle 0 is mask bit 1, muscle 1 bit 2: the context lets only muscle 0 through.
    const quorvin::HumanPoseMask onlyFirstMuscle{2u, 0u, 0u};
    PlayableEvalContext context;
    context.m_BodyMask = &onlyFirstMuscle;
    pose->Evaluate(constant, context, *output);
    EXPECT_EQ(output->m_HumanPose->m_DoFArray[0], 0.0f) << "before the capture: the fresh pose";

    // `PrepareAnimation` receives no context, so the body mask cannot limit the capture; it
    // applies only when `Evaluate` replays the pose. Muscle 1 is therefore stored as 0.7 but never
    // reaches the output.
    pose->PrepareAnimation(constant, previous);
    EXPECT_FALSE(pose->IsCapturePending());
    EXPECT_EQ(pose->GetPose()->m_HumanPose->m_DoFArray[1], 0.7f) << "the capture takes every muscle";
    // Changing the source after the capture tests two things: the pose holds a copy, and a second
    // `PrepareAnimation` without a pending capture does not take a new one. Either failure would
    // give 0.9 in place of 0.5.
    previous->m_HumanPose->m_DoFArray[0] = 0.9f;
    pose->PrepareAnimation(constant, previous);
    pose->Evaluate(constant, context, *output);
    EXPECT_EQ(output->m_HumanPose->m_DoFArray[0], 0.5f) << "captured once";
    EXPECT_EQ(output->m_HumanPose->m_DoFArray[1], 0.0f) << "outside the context's mask";
    // The body mask covers the human pose only; the generic float is replayed although the mask
    // lets a single muscle through.
    EXPECT_EQ(output->m_Values->m_FloatValues[0], 3.0f);
}

namespace
{
// The locomotion controller as an asset over four clips, each animating one float ("m_Weight" of
// the animator's object) with the constant 1, 2, 3, 4.
struct Locomotion
{
    // Declared before `nodes`, so the playable is released while the objects made here, the
    // controller and its clips, still exist.
    AnimationObjects objects;
    AnimatorController* controller = nullptr;
    Nodes nodes;
    AnimatorControllerPlayable* playable = nullptr;

    Locomotion()
    {
        EnsureAnimationTestEnvironment();
        controller = &objects.Make<AnimatorController>("Locomotion");
        GenericBinding binding;
        binding.attribute = Crc("m_Weight");
        binding.classID = 1;
        // Clip i holds the constant i + 1, so an evaluated float identifies the clip or the blend
        // behind it. The controller stores instance IDs, not pointers, and their order here is the
        // clip index that the controller's states use.
        for (float value : {1.0f, 2.0f, 3.0f, 4.0f})
            controller->m_AnimationClips.push_back(MakeMuscleClip(objects, {binding}, 0, {value}).GetInstanceID());
        // The order matters: clips and constant are in place before `OnAfterLoad`, and the
        // playable receives the controller only after that, since it builds its graph from it.
        controller->SetControllerConstant(animationfixtures::BuildLocomotionController(controller->GetAllocator()), 0);
        controller->OnAfterLoad(kLoadModeFromFile);
        playable = nodes.Root<AnimatorControllerPlayable>();
        playable->SetController(controller);
    }
    // The name ID is cast to unsigned so that it compares directly with a `Crc` result. The return
    // value of `GetStateInfo` is not checked, so pass only a layer that exists.
    uint32_t CurrentState(int32_t layer = 0) const
    {
        AnimatorStateInfo info;
        playable->GetStateInfo(layer, 0, info);
        return uint32_t(info.m_NameID);
    }
};
} // namespace

TEST(AnimationPlayablesTest, ControllerPlayableGraphAndParameters)
{
    Locomotion loco;
    AnimatorControllerPlayable& playable = *loco.playable;
    ASSERT_NE(playable.GetLayerMixer(), nullptr);
    EXPECT_EQ(playable.GetLayerMixer()->GetInputs().size(), 2u);
    EXPECT_EQ(playable.GetLayerCount(), 2);
    EXPECT_FALSE(playable.NeedsRebind());

    // A step of zero time enters the start state without advancing it, so the subgraph of that
    // state is there to be looked at.
    playable.UpdateStateMachines(0.0f);
    AnimationMixerPlayable* transition = playable.GetTransitionMixer(0, 0);
    ASSERT_NE(transition, nullptr);
    ASSERT_NE(transition->GetAnimationInput(0), nullptr) << "the current state's subgraph";
    EXPECT_EQ(transition->GetAnimationInput(0)->GetInputs().size(), 1u) << "Idle plays one clip";
    EXPECT_EQ(playable.GetLayerMixer()->GetInputWeight(0), 1.0f) << "layer 0 always blends fully";

    // Parameter codes.
    const uint32_t walk = Crc("Walk"), speed = Crc("Speed"), moving = Crc("Moving");
    float f = 0.0f;
    int32_t i = 0;
    bool b = false;
    EXPECT_EQ(playable.GetFloat(speed, &f), kParameterDone);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(playable.GetInteger(speed, &i), kParameterWrongType);
    // `f` still holds 1 from the successful read, so the 0 checked next must have been stored by
    // this failing call.
    EXPECT_EQ(playable.GetFloat(12345, &f), kParameterNotFound);
    EXPECT_EQ(f, 0.0f) << "a failed get stores 0";
    EXPECT_EQ(playable.SetTrigger(moving), kParameterDone) << "a trigger call on a bool sets it";
    EXPECT_EQ(playable.GetBool(moving, &b), kParameterDone);
    EXPECT_TRUE(b);
    const bool set = true;
    EXPECT_EQ(playable.SetBool(walk, &set), kParameterDone) << "a bool call on a trigger sets it";
    EXPECT_EQ(playable.ResetTrigger(walk), kParameterDone);

    // Gotos: -inf to the current state changes nothing; layer -1 with state 0 goes to layer 0; a
    // state no layer has logs both messages.
    quorvin::StateMachineMemory& memory = *playable.GetControllerMemory()->m_StateMachineMemory[0];
    EXPECT_TRUE(playable.GotoState(0, int32_t(Crc("Idle")), -std::numeric_limits<float>::infinity(), 0.0f, 0.0f));
    EXPECT_FALSE(memory.m_ActiveGotoState);
    // The goto is only recorded here. No state machine update follows, so the flag and the
    // requested time 0.5 can still be read from the memory and the input.
    EXPECT_TRUE(playable.GotoState(-1, 0, 0.5f, 0.0f, 0.0f));
    EXPECT_TRUE(memory.m_ActiveGotoState);
    EXPECT_EQ(playable.GetControllerInput()->m_GotoStateInfos[0].m_NormalizedTime, 0.5f);
    {
        // Each capture lives in a block of its own, so a count covers only the messages of the one
        // call inside it.
        LogCapture log;
        EXPECT_FALSE(playable.GotoState(-1, int32_t(Crc("Nowhere")), 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(CountMessages(log, "Animator.GotoState: State could not be found"), 1u);
        EXPECT_EQ(CountMessages(log, "Invalid Layer Index '-1'"), 1u);
    }
    AnimatorStateInfo info;
    {
        LogCapture log;
        EXPECT_FALSE(playable.GetStateInfo(5, 0, info));
        EXPECT_EQ(CountMessages(log, "Invalid Layer Index '5'"), 1u);
    }

    // No controller: 8, and no graph.
    AnimatorControllerPlayable* none = loco.nodes.Root<AnimatorControllerPlayable>();
    EXPECT_EQ(none->GetFloat(speed, &f), kParameterNoControllerMemory);
    EXPECT_FALSE(none->GotoState(0, 0, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(none->GetInputs().size(), 0u);
}

TEST(AnimationPlayablesTest, ControllerPlayableWalksOnTheTriggerAndEvaluatesThroughTheGraph)
{
    Locomotion loco;
    AnimatorControllerPlayable& playable = *loco.playable;
    AnimationSetBindings* set = loco.controller->GetAnimationSetBindings();
    ASSERT_NE(set, nullptr);
    quorvin::memory::ChainedAllocator allocator(1 << 16);
    PlayableEvalConstant constant;
    constant.m_Values = set->animationSet->m_DynamicFullValuesConstant;
    constant.m_DefaultValues = quorvin::CreateValueArray(constant.m_Values, allocator);
    constant.m_ClipBindings = set->animationSet->m_ClipBindings;
    constant.m_ClipBindingCount = set->animationSet->m_ClipCount;
    quorvin::PlayableEvalOutput* output = quorvin::CreatePlayableEvalOutput(constant.m_Values, 0, false, 1, allocator);
    quorvin::PlayableEvalInput input;
    const quorvin::HumanPoseMask full = quorvin::FullHumanPoseMask();
    PlayableEvalContext context{&input, false, &full, nullptr};
    // One frame in the order the graph needs: the state machines choose states and weights, memory
    // is then allocated for the nodes they put in place, and only then are the nodes prepared and
    // evaluated. The output is cleared before each evaluation, so a value left from the last frame
    // cannot pass for a result.
    const auto frame = [&](float delta)
    {
        quorvin::ControllerMemory& memory = *playable.GetControllerMemory();
        // The first-evaluation state leaves 0 only on a frame with a nonzero step, and this has to
        // happen before the update below. `AdvanceFirstEvaluation` moves it on once the frame is
        // finished.
        if (memory.m_FirstEval == 0 && delta != 0.0f)
            memory.m_FirstEval = 1;
        playable.UpdateStateMachines(delta);
        AllocateMemoryRecursive(playable, constant);
        input.m_DeltaTime = delta;
        playable.PrepareAnimation(constant, nullptr);
        ClearPlayableEvalOutput(constant, *output);
        playable.Evaluate(constant, context, *output);
        FinishPlayableEvalOutput(constant, input, *output);
        playable.AdvanceFirstEvaluation();
        return output->m_Values->m_FloatValues[0];
    };

    // The additive upper layer held at weight 0 until the end.
    playable.GetControllerMemory()->m_LayerWeights[1] = 0.0f;
    EXPECT_FLOAT_EQ(frame(0.1f), 1.0f) << "Idle plays clip 0";
    EXPECT_EQ(loco.CurrentState(), Crc("Idle"));
    EXPECT_EQ(playable.SetTrigger(Crc("Walk")), kParameterDone);
    frame(0.1f);
    // Starts as true, so the false checked below has to come from the read.
    bool trigger = true;
    playable.GetBool(Crc("Walk"), &trigger);
    EXPECT_FALSE(trigger) << "consumed by the transition";
    // With the frame that consumed the trigger this makes 0.5 of time, enough for the transition
    // to finish and for Walk to become the current state.
    for (int k = 0; k < 4; ++k)
        frame(0.1f);
    EXPECT_EQ(loco.CurrentState(), Crc("Walk"));
    // Speed 1 puts the whole weight of the 1D tree on its second clip (value 3).
    EXPECT_FLOAT_EQ(frame(0.1f), 3.0f);
    const float half = 0.5f;
    EXPECT_EQ(playable.SetFloat(Crc("Speed"), &half), kParameterDone);
    // Speed 0.5 splits the weight evenly between the clips with values 2 and 3: 0.5 * 2 + 0.5 * 3
    // = 2.5.
    EXPECT_NEAR(frame(0.1f), 2.5f, 1e-5f) << "half way between clips 1 and 2";
    // The weight is written to the controller memory, not to the mixer. The state machine update
    // inside `frame` carries it over to input 1 of the layer mixer, so it takes effect with the
    // next frame: 2.5 + 0.5 * 1 = 3.0, with the lower layer's 2.5 left whole.
    playable.GetControllerMemory()->m_LayerWeights[1] = 0.5f;
    EXPECT_NEAR(frame(0.1f), 2.5f + 0.5f * 1.0f, 1e-5f) << "the upper layer adds half of its clip";
    EXPECT_FLOAT_EQ(playable.GetLayerMixer()->GetInputWeight(1), 0.5f);
}
