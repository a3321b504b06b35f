// The animation runtime's evaluation over constants read from arbitrary bytes (see
// AnimationEvaluateFuzzSetup.h for the input's layout): a kept clip is evaluated as a generic and
// a humanoid clip at the input's times and speeds and its motion outputs and poses blended; a
// kept controller's blend trees are evaluated at the input's blend values; a kept humanoid avatar
// runs the avatar steps (root motion, retarget, IK, finish) with the input's goals and weights. A
// crash, a sanitizer report or a write outside an array is a finding; values that are not finite
// may come out as they went in.
#include "fuzz/AnimationEvaluateFuzzSetup.h"
#include "fuzz/FuzzEngineSetup.h"

#include "engine/modules/animation/runtime/AvatarEvaluation.h"
#include "engine/modules/animation/runtime/BlendTreeEvaluation.h"
#include "engine/modules/animation/runtime/HumanClipEvaluation.h"
#include "engine/modules/animation/runtime/HumanPoseOperations.h"

#include <algorithm>
#include <cstring>

using namespace quorvin;
using namespace animationfixtures;

namespace
{
// Built once per process and shared by all inputs. The harness entry uses only the type tree of an
// element here; the bytes it reads come from the input. The index is the number that byte 0 gives
// mod 3, so stored[constant] is the fixture of the constant being read.
struct Layouts
{
    StoredConstant stored[kEvaluateConstantCount];
    memory::ChainedAllocator allocator{4096};

    Layouts()
    {
        for (uint8_t c = 0; c < kEvaluateConstantCount; ++c)
            StoreAnimationEvaluateFixture(c, allocator, stored[c]);
    }
};

// Raw input bytes reinterpreted as floats, so NaN, infinities and denormals can turn up in any
// slot.
struct Parameters
{
    float values[kEvaluateParameterCount] = {};
    // Wraps the index, so callers may count past 15 without leaving the array: p[12 + 5] reads
    // values[1].
    float operator[](size_t i) const { return values[i % kEvaluateParameterCount]; }
};

// Creates its memory from the caller's allocator and gives nothing back, on the early return as
// well; that allocator is local to one input.
void EvaluateClipConstant(const ClipMuscleConstant& clip, const Parameters& p, memory::Allocator& allocator)
{
    // The clip memory is sized by the curve count of the whole muscle clip, not only by m_Clip,
    // and the generic and human evaluations below share it.
    ClipMemory* clipMemory = CreateClipMemory(*clip.m_Clip, GetClipCurveCount(clip), allocator);
    ClipOutput* curves = CreateClipOutput(*clip.m_Clip, allocator);
    if (clipMemory == nullptr || curves == nullptr)
        return;
    ClipInput input;
    input.m_PreviousTime = p[0];
    input.m_Time = p[1];
    input.m_Speed = p[2];
    input.m_CycleOffset = p[3];
    input.m_TargetTime = p[4];
    // Comparisons pick one of three indices: 0.5 gives 1 * 3 - 0 = 3, 0 gives 0, and -2 gives 0 -
    // 1 = -1. NaN fails both tests and gives 0. Casting the float itself to an integer would be
    // undefined for NaN and for values out of range.
    input.m_TargetIndex = int32_t(p[5] * 3.0f > 1.0f) * 3 - int32_t(p[5] < -1.0f);
    input.m_Mirror = p[6] > 0.5f;

    MotionOutput generic;
    InitMotionOutput(generic);
    EvaluateGenericRootMotion(clip, input, generic, *clipMemory);

    MotionOutput human;
    InitMotionOutput(human);
    HumanPose pose;
    PresampleHumanPreviousTime(clip, input, human, *clipMemory);
    const ClipTime time = ComputeClipTime(clip, input, input.m_Time, input.m_Time < 0.0f);
    // Has to run before EvaluateHumanClip, which takes its curve values through a pointer and
    // count into this output.
    EvaluateClip(*clip.m_Clip, time.time, *clipMemory, *curves);
    EvaluateHumanClip(clip, input, CurveValues{curves->m_Values.Get(), curves->m_Count}, human, pose, *clipMemory);

    // The mixer's and layer mixer's combinations of the two results.
    const HumanPoseMask mask{0xFFFFFFFFu, uint32_t(p[7] * 1000.0f > 0.0f ? 0xF0F0F0F0u : 0xFFFFFFFFu), 3u};
    MotionOutput sum;
    // The accumulator protocol: clear, add with a weight, then finish with the sum of the weights
    // added. The weights are unchecked input, so the total can be zero or negative: 0.5 and -0.5
    // finish with 0.
    ClearMotionAccumulator(sum);
    AddMotionOutput(sum, generic, true, true, mask, p[8]);
    AddMotionOutput(sum, human, true, true, mask, p[9]);
    FinishMotionOutput(sum, true, true, mask, p[8] + p[9]);
    // Comes after the additions, so the sum was built from the generic result as evaluated, before
    // this blend.
    BlendMotionOutput(generic, human, true, true, mask, p[10]);
    SetVelocitiesFromDeltaX(sum, GetDeltaX(generic));

    HumanPose reference;
    GetHumanPoseFromStartValues(clip, reference);
    HumanPose mixed;
    // The pose accumulation follows the same pattern as the motion one: zero, add two weighted
    // poses, finish with their total weight. The override and additive blends then work on the
    // finished pose.
    ZeroHumanPose(mixed);
    AccumulateHumanPose(mixed, pose, p[8]);
    AccumulateHumanPose(mixed, reference, p[9]);
    FinishHumanPoseAccumulation(mixed, p[8] + p[9]);
    BlendHumanPoseOverride(mixed, pose, mask, p[10]);
    BlendHumanPoseAdditive(mixed, reference, mask, p[11]);
    // Passes mixed as both the first and the second argument, so the operation is exercised with
    // aliased poses.
    SubtractHumanPose(mixed, mixed, reference);
    MirrorHumanPose(mixed);
    CopyHumanPoseMasked(pose, mixed, mask);
}

// Visits every blend tree of every state. Pointers in the read constant may be null at any level,
// and a null entry skips only itself.
void EvaluateControllerTrees(const ControllerConstant& controller, const Parameters& p, memory::Allocator& allocator)
{
    const ValueArrayConstant* values = controller.m_Values.Get();
    ValueArray* parameters = CreateValueArray(values, allocator);
    if (parameters == nullptr)
        return;
    // Parameters 0 to 3 take floats 12 to 15; from parameter 4 on the index wraps, so that one
    // takes float 0. Only the float values are set here.
    for (uint32_t i = 0; i < parameters->m_FloatValues.size(); ++i)
        parameters->m_FloatValues[i] = p[12 + i];
    BlendTreeInput input{values, parameters};
    for (uint32_t m = 0; m < controller.m_StateMachineArray.size(); ++m)
    {
        const StateMachineConstant* machine = controller.m_StateMachineArray[m].Get();
        // The null test stands in the loop condition before the size is read, so a null machine
        // simply runs zero iterations. The tree loop below guards its state the same way.
        for (uint32_t s = 0; machine != nullptr && s < machine->m_StateConstantArray.size(); ++s)
        {
            const StateConstant* state = machine->m_StateConstantArray[s].Get();
            for (uint32_t t = 0; state != nullptr && t < state->m_BlendTreeConstantArray.size(); ++t)
            {
                const BlendTreeConstant* tree = state->m_BlendTreeConstantArray[t].Get();
                if (tree == nullptr)
                    continue;
                const uint32_t nodes = tree->m_NodeArray.size();
                BlendTreeOutput* output = CreateBlendTreeOutput(nodes, allocator);
                BlendTreeWorkspace* workspace = CreateBlendTreeWorkspace(nodes, allocator);
                // A failed creation gives up this tree only; the loop goes on with the next one.
                if (output == nullptr || workspace == nullptr)
                    continue;
                EvaluateBlendTree(*tree, input, *output, *workspace, ClipList{});
                // A workspace too small for the tree evaluates nothing.
                BlendTreeWorkspace* small = CreateBlendTreeWorkspace(nodes / 2, allocator);
                // Half the node count, rounded down: 5 nodes get a workspace for 2, and 1 node
                // gets one for 0. The output is the full-sized one from the run above, so only the
                // workspace is short.
                if (small != nullptr)
                    EvaluateBlendTree(*tree, input, *output, *small, ClipList{});
            }
        }
    }
}

void EvaluateAvatar(const AvatarConstant& avatar, const Parameters& p, memory::Allocator& allocator)
{
    PlayableEvalInput* input = CreateAvatarInput(allocator);
    AvatarMemory* memory = CreateAvatarMemory(allocator);
    AvatarWorkspace* workspace = CreateAvatarWorkspace(avatar, allocator);
    // The sign of the first float switches one of the output's parts, so the motion output and the
    // human pose are each tested for null before they are filled.
    AvatarOutput* output = CreateAvatarOutput(avatar, p[0] > 0.0f, true, allocator);
    if (input == nullptr || memory == nullptr || workspace == nullptr || output == nullptr)
        return;
    input->m_FeetPivotFactor = p[1];
    input->m_IKOnFeet = p[2] > 0.0f;
    if (MotionOutput* motion = output->m_MotionOutput)
    {
        motion->m_DeltaTime = p[3];
        motion->m_Velocity = {p[4], p[5], p[6], 0.0f};
        motion->m_AngularVelocity = {p[7], p[8], p[9], 0.0f};
        motion->m_PivotWeightFactor = p[10];
        motion->m_PrevRightFootX.t = {p[11], p[12], p[13], 0.0f};
    }
    if (HumanPose* pose = output->m_HumanPose)
    {
        // Should there be more than 16 degrees of freedom, the values repeat: number 16 gets the
        // same float as number 0.
        for (uint32_t j = 0; j < kBodyDoFCount; ++j)
            pose->m_DoFArray[j] = p[j];
        pose->m_TDoFArray[0] = {p[14], p[15], p[0], 0.0f};
        pose->m_LookAtPosition = {p[3], p[4], p[5], 0.0f};
        pose->m_LookAtWeight = {p[6], p[7], p[8], p[9]};
        // Offsets by g give the goals different mixes of the same floats. Goal 1 takes its
        // position from p[1], p[5] and p[9], its weights from p[13] and p[10], and its hint weight
        // from p[14].
        for (uint32_t g = 0; g < kGoalCount; ++g)
        {
            HumanGoal& goal = pose->m_GoalArray[g];
            goal.m_X.t = {p[g], p[g + 4], p[g + 8], 0.0f};
            // The fixed w of 1 keeps the quaternion from having zero length: three zero floats
            // normalize to the identity.
            goal.m_X.q = Normalize({p[g + 1], p[g + 2], p[g + 3], 1.0f});
            goal.m_WeightT = p[12 + g];
            goal.m_WeightR = p[11 - g];
            goal.m_HintT = {p[g + 5], p[g + 6], p[g + 7], 0.0f};
            goal.m_HintWeightT = p[15 - g];
        }
    }
    // Two passes over the same memory, workspace and output: the first passes true to the retarget
    // and IK steps, the second passes false and runs with m_FirstEval cleared, on the state the
    // first pass left.
    for (int pass = 0; pass < 2; ++pass)
    {
        EvaluateAvatarRootMotion(avatar, *input, *memory, *workspace, *output);
        IntegrateAvatarRootMotion(avatar, *input, *output, *memory);
        RetargetAvatar(avatar, *input, *output, *memory, *workspace, pass == 0);
        SolveAvatarIK(avatar, *input, *output, *memory, *workspace, pass == 0);
        FinishAvatarSkeleton(avatar, *input, *output, *memory, *workspace);
        memory->m_FirstEval = false;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Function-local statics are initialized once and in this order, so the engine is up before
    // the Layouts constructor builds its fixtures.
    static bool ready = InitializeFuzzEngine();
    static Layouts layouts;
    (void)ready;
    if (size < 1)
        return 0;
    const uint8_t constant = data[0] % kEvaluateConstantCount;
    // Byte 0 worked through: 10 gives 10 % 3 = 1, the controller, and 10 / 3 % 4 = 3, the last
    // reading kind.
    const ReadKind kind = kAllReadKinds[(data[0] / kEvaluateConstantCount) % 4];
    Parameters parameters;
    // The copy is bounded on both sides: 30 input bytes copy 29, and a long input copies 64.
    // Inputs under 65 bytes are dropped right after, so partly filled parameters are never
    // evaluated; exactly 65 leaves empty stored data. Copying bytes also avoids reading floats
    // from the unaligned address data + 1.
    std::memcpy(parameters.values, data + 1, std::min(size - 1, sizeof(parameters.values)));
    if (size < kEvaluateHeaderBytes)
        return 0;
    const TypeTree& tree = layouts.stored[constant].tree;
    const char* holder = AnimationEvaluateHolder(constant);
    const char* field = AnimationEvaluateField(constant);
    // Declared outside the callback, so the constants and everything the evaluations create in it
    // stay valid until the read is over.
    memory::ChainedAllocator allocator(4096);
    ReadFields(tree, data + kEvaluateHeaderBytes, size - kEvaluateHeaderBytes, kind, holder,
               [&](Transfer& transfer)
               {
                   switch (constant)
                   {
                   case kEvaluateAvatar:
                       if (AvatarConstant* avatar = ReadConstant<AvatarConstant>(transfer, allocator, field))
                           EvaluateAvatar(*avatar, parameters, allocator);
                       break;
                   case kEvaluateController:
                   {
                       ControllerConstant* slot = nullptr;
                       uint32_t reserved = 0;
                       // The slot is dereferenced only when the read reports success; until then
                       // it may still be null.
                       if (ReadControllerConstant(transfer, allocator, slot, reserved))
                           EvaluateControllerTrees(*slot, parameters, allocator);
                       break;
                   }
                   default:
                       if (ClipMuscleConstant* clip = ReadConstant<ClipMuscleConstant>(transfer, allocator, field))
                           EvaluateClipConstant(*clip, parameters, allocator);
                       break;
                   }
                   // Returned whether or not a constant was kept, so a rejected constant does not
                   // change the callback's answer.
                   return true;
               });
    return 0;
}
