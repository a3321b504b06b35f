/*
 * Samples one clip at the node's local time into the animator's values, root motion and human
 * pose. Binding has to come first: it finds the clip's entry in the animator's bindings and
 * creates the sampling memory, and until that has succeeded an evaluation yields only defaults or
 * base values. Both ways of moving the clock save the current time as the previous time before
 * changing it, and that pair feeds root motion as well as the event span. Curve samples, start and
 * stop values and poses last for one evaluation, while the clip memory stays with the node until
 * it is unbound.
 */
#include "engine/modules/animation/playables/AnimationClipPlayable.h"

#include "engine/modules/animation/AnimationClip.h"
#include "engine/modules/animation/runtime/ClipEvaluation.h"
#include "engine/modules/animation/runtime/HumanClipEvaluation.h"
#include "engine/modules/animation/runtime/HumanPoseOperations.h"
#include "engine/modules/animation/runtime/SkeletonPoseOperations.h"
#include "engine/modules/animation/runtime/StateMachineEvaluation.h"
#include "engine/modules/animation/runtime/ValueArrayOperations.h"

#include <algorithm>
#include <cmath>

AnimationClipPlayable::~AnimationClipPlayable()
{
    Unbind();
}

// Clears the three binding pointers together, because `Evaluate` treats a null in any of them as
// an unbound clip. Only the clip memory is destroyed here; the constant belongs to the clip and
// the table to the animator's bindings. `m_MemoryAllocated` is not touched, so a caller that wants
// a new binding must also clear that flag.
void AnimationClipPlayable::Unbind()
{
    quorvin::DestroyClipMemory(m_ClipMemory, m_Allocator);
    m_ClipMemory = nullptr;
    m_ClipConstant = nullptr;
    m_BindingTable = nullptr;
}

// A second call with the same update ID returns early, so a node reached twice in one pass
// advances once. With a time scale of 0.5 and a frame clock going from 10.0 to 10.2, a local time
// of 1.0 becomes 1.1 and the previous time becomes 1.0.
void AnimationClipPlayable::PrepareFrame(const FrameData& frame)
{
    if (GetPlayState() == 0 || frame.updateId == m_LastFrameID)
        return;
    m_PreviousTime = m_Time;
    // The subtraction is done in double and only the small difference is narrowed to float, which
    // keeps short steps exact enough when the graph clock has grown large.
    m_Time += m_TimeScale * float(frame.time - frame.previousTime);
    m_LastFrameID = frame.updateId;
}

// The old time becomes the previous time, so the next evaluation and event span cover the jump.
// Two calls in a row leave only the last jump: 0, then 1, then 3 gives a span from 1 to 3. The
// update ID is not recorded, so a later `PrepareFrame` still advances from the new time.
void AnimationClipPlayable::SetTime(double time)
{
    m_PreviousTime = m_Time;
    m_Time = float(time);
}

void AnimationClipPlayable::ReleaseResources()
{
    if (m_MemoryAllocated)
        Unbind();
    AnimationPlayable::ReleaseResources();
}

// Clearing the flag is what lets the next `AllocateMemory` bind again. `SetClip` only stores the
// pointer, so a node that is already bound keeps sampling the old clip until it has gone through
// this call and a new allocation.
void AnimationClipPlayable::ClearBindings()
{
    if (m_MemoryAllocated)
        Unbind();
    m_MemoryAllocated = false;
}

// Binds at most once until the flag is cleared. The flag is set even when no entry matched, so an
// unbound node does not search the bindings again on every call.
void AnimationClipPlayable::AllocateMemory(const PlayableEvalConstant& constant)
{
    if (m_MemoryAllocated)
        return;
    const quorvin::ClipMuscleConstant* muscle = m_Clip != nullptr ? m_Clip->GetMuscleClip() : nullptr;
    for (uint32_t i = 0; muscle != nullptr && i < constant.m_ClipBindingCount; ++i)
    {
        const quorvin::ClipBinding& binding = constant.m_ClipBindings[i];
        // Entries are matched by the address of the muscle clip, not by its content, and the first
        // match with curve data wins.
        if (binding.m_Clip != muscle || muscle->m_Clip.IsNull())
            continue;
        const quorvin::Clip& curves = *muscle->m_Clip.Get();
        // A negative stored curve count is raised to 0 before the cast; otherwise -1 would turn
        // into a request for about four billion curves.
        const uint32_t count =
            constant.m_UseStoredCurveCounts ? uint32_t(std::max(binding.m_CurveCount, 0)) : quorvin::GetClipCurveCount(curves);
        // This points into the animator's binding entry and is no copy, so the entry must stay in
        // place for as long as the node is bound.
        m_BindingTable = &binding.m_Table;
        m_ClipConstant = muscle;
        m_ClipMemory = quorvin::CreateClipMemory(curves, count, m_Allocator);
        if (m_ClipMemory == nullptr)
            m_ClipConstant = nullptr;
        break;
    }
    m_MemoryAllocated = true;
}

namespace
{
// The root-motion bone expressed relative to the motion transform `x`.
void ExpressRootMotionBone(const PlayableEvalConstant& constant, const quorvin::xform& x, quorvin::ValueArray& values,
                           quorvin::SkeletonPose& a, quorvin::SkeletonPose& b)
{
    const quorvin::AvatarConstant& avatar = *constant.m_Avatar;
    const quorvin::Skeleton& skeleton = *avatar.m_RootMotionSkeleton.Get();
    const int32_t* map = avatar.m_RootMotionSkeletonIndexArray.m_Data.Get();
    const int32_t n = int32_t(skeleton.m_NodeCount);
    const int32_t bone = n - 1;
    // Pose `a` holds local transforms and `b` global ones. The bone is the last skeleton node, and
    // its chain up to the root is filled from the values.
    quorvin::SetSkeletonPoseChainFromValues(skeleton, *avatar.m_AvatarSkeletonPose.Get(), values,
                                            constant.m_RootMotionSkeletonBindings, map, a, bone, -1);
    quorvin::PoseLocalToGlobal(skeleton, a, b);
    a.m_X[0] = x;
    // With the root replaced by `x`, only the globals of the bone's ancestors are recomputed, up
    // to index n - 2. The bone keeps its earlier global transform: with three nodes, 0 and 1
    // change and 2 stays.
    if (avatar.m_RootMotionBoneIndex > 0 && n >= 2)
        quorvin::PoseLocalToGlobalChain(skeleton, a, b, n - 2, -1);
    // Converting the kept global back to local against the moved ancestors takes the motion out of
    // the bone. Recomputing the bone's own global above would cancel this step.
    quorvin::PoseGlobalToLocalChain(skeleton, b, a, bone, bone);
    // The root is reset before the chain is written back, so the motion transform itself never
    // ends up in the values.
    a.m_X[0] = quorvin::xform();
    quorvin::SetValuesFromSkeletonPoseChain(skeleton, a, constant.m_RootMotionSkeletonBindings, map, values, bone, -1);
}

// Guards the dereferences in `ExpressRootMotionBone`. The index array must have one entry per
// skeleton node, and a node count of 0 is refused because the bone index would become -1.
bool CanExpressRootMotionBone(const PlayableEvalConstant& constant)
{
    const quorvin::AvatarConstant* avatar = constant.m_Avatar;
    if (avatar == nullptr || avatar->m_RootMotionBoneIndex == -1 || constant.m_RootMotionSkeletonBindings == nullptr)
        return false;
    const quorvin::Skeleton* skeleton = avatar->m_RootMotionSkeleton.Get();
    return skeleton != nullptr && skeleton->m_NodeCount != 0 && !avatar->m_AvatarSkeletonPose.IsNull() &&
           avatar->m_RootMotionSkeletonIndexArray.size() == skeleton->m_NodeCount;
}
} // namespace

// Motion is worked out before the curves are sampled, the values come next, and the pose and value
// corrections follow because they read both. Without a value array and its mask nothing is written
// at all.
void AnimationClipPlayable::Evaluate(const PlayableEvalConstant& constant, const PlayableEvalContext& context,
                                     quorvin::PlayableEvalOutput& output)
{
    const bool humanoid = constant.m_Humanoid;
    const bool rootMotion = constant.m_RootMotion;
    if (output.m_Values == nullptr || output.m_ValueMask == nullptr)
        return;
    if (m_ClipConstant == nullptr || m_ClipMemory == nullptr || m_BindingTable == nullptr)
    {
        // A clip that writes defaults leaves the mask at 0 and so claims no value; one that does
        // not claims them all and passes the base values through.
        quorvin::FillValueArrayMask(*output.m_ValueMask, !m_WriteDefaults);
        if (!m_WriteDefaults && context.m_BaseValues != nullptr)
            quorvin::CopyValueArrayMasked(*context.m_BaseValues, *output.m_Values, *output.m_ValueMask);
        ResetPlayableMotionAndPose(constant, output);
        return;
    }
    const quorvin::ClipMuscleConstant& clip = *m_ClipConstant;
    const quorvin::Clip& curves = *clip.m_Clip.Get();
    const float length = clip.m_StopTime - clip.m_StartTime;
    quorvin::ClipInput input;
    // Times are passed on as fractions of the clip's length: 1.5 in a clip running from 0 to 2
    // gives 0.75. A clip of zero length stays at 0 instead of dividing by zero.
    input.m_Time = length != 0.0f ? m_Time / length : 0.0f;
    input.m_PreviousTime = length != 0.0f ? m_PreviousTime / length : 0.0f;
    const int32_t target = context.m_Input != nullptr ? context.m_Input->m_TargetIndex : 0;
    input.m_TargetIndex = std::clamp(target, 0, 5);
    input.m_TargetTime = context.m_Input != nullptr ? context.m_Input->m_TargetTime : 0.0f;
    input.m_Speed = m_Speed;
    input.m_Mirror = m_Mirror;
    input.m_CycleOffset = m_CycleOffset;
    const quorvin::ClipTime clipTime = quorvin::ComputeClipTime(clip, input, input.m_Time, input.m_Time < 0.0f);

    quorvin::MotionOutput* motion = output.m_MotionOutput;
    if (humanoid && motion != nullptr)
        quorvin::PresampleHumanPreviousTime(clip, input, *motion, *m_ClipMemory);
    else if (rootMotion && motion != nullptr)
        quorvin::EvaluateGenericRootMotion(clip, input, *motion, *m_ClipMemory);

    // The sampled curves, start and stop values and poses are scratch of this evaluation.
    PlayableScratchScope scope(context.m_Scratch);
    quorvin::memory::Allocator& temporaries = TemporaryAllocator(context);
    quorvin::ClipOutput* sampled = quorvin::CreateClipOutput(curves, temporaries);
    if (sampled == nullptr)
        return;
    quorvin::EvaluateClip(curves, clipTime.time, *m_ClipMemory, *sampled);
    // Base values are used only when the clip does not write defaults and the context supplies
    // them; in the other cases the animator's defaults fill in.
    const quorvin::ValueArray* source =
        m_WriteDefaults || context.m_BaseValues == nullptr ? constant.m_DefaultValues : context.m_BaseValues;
    if (source != nullptr)
        quorvin::SetValuesFromClip(*source, *sampled, *m_BindingTable, constant.m_ObjectReferenceStride, *output.m_Values,
                                   *output.m_ValueMask, !m_WriteDefaults);

    const bool loopPose = clip.m_LoopTime && clip.m_LoopBlend;
    quorvin::ValueArray* start = nullptr;
    quorvin::ValueArray* stop = nullptr;
    // Start and stop values serve two corrections, the additive reference and the loop blend.
    // Their setup reads the output mask, so it has to follow `SetValuesFromClip`.
    if (context.m_Additive || loopPose)
    {
        start = quorvin::CreateValueArray(constant.m_Values, temporaries);
        stop = quorvin::CreateValueArray(constant.m_Values, temporaries);
        if (start != nullptr && stop != nullptr)
            quorvin::SetDeltaValuesFromClip(clip, *m_BindingTable, *output.m_ValueMask, *start, *stop);
    }

    if ((humanoid || rootMotion) && motion != nullptr)
    {
        if (!humanoid)
        {
            if (CanExpressRootMotionBone(constant))
            {
                if (context.m_Additive)
                    quorvin::InitMotionOutput(*motion);
                else
                {
                    const quorvin::Skeleton* skeleton = constant.m_Avatar->m_RootMotionSkeleton.Get();
                    quorvin::SkeletonPose* a = quorvin::CreateSkeletonPose(skeleton, temporaries);
                    quorvin::SkeletonPose* b = quorvin::CreateSkeletonPose(skeleton, temporaries);
                    if (a != nullptr && b != nullptr)
                    {
                        // The loop's start and stop values are brought into the same
                        // motion-relative form as the current ones, each with its own motion
                        // transform. The later cycle correction would otherwise mix bones
                        // expressed in different spaces.
                        if (loopPose && start != nullptr && stop != nullptr)
                        {
                            ExpressRootMotionBone(constant, motion->m_MotionStartX, *start, *a, *b);
                            ExpressRootMotionBone(constant, motion->m_MotionStopX, *stop, *a, *b);
                        }
                        ExpressRootMotionBone(constant, motion->m_MotionX, *output.m_Values, *a, *b);
                    }
                    quorvin::DestroySkeletonPose(a, temporaries);
                    quorvin::DestroySkeletonPose(b, temporaries);
                }
            }
        }
        else if (output.m_HumanPose != nullptr)
        {
            quorvin::CurveValues values;
            values.m_Values = sampled->m_Values.Get();
            values.m_Count = sampled->m_Count;
            quorvin::EvaluateHumanClip(clip, input, values, *motion, *output.m_HumanPose, *m_ClipMemory);
            if (context.m_Additive)
            {
                quorvin::HumanPose* reference = quorvin::CreateHumanPose(temporaries);
                if (reference != nullptr)
                {
                    quorvin::GetHumanPoseFromStartValues(clip, *reference);
                    if (clip.m_Mirror)
                        quorvin::MirrorHumanPose(*reference);
                    // The reference root is placed under the current motion transform before
                    // subtracting. Without rotation, a motion offset of 5, a scale of 2 and a root
                    // offset of 1 along one axis give 5 + 2 * 1 = 7. This must run before the
                    // motion output is reset below.
                    const quorvin::xform& m = motion->m_MotionX;
                    quorvin::xform& root = reference->m_RootX;
                    root.t = m.t + quorvin::Rotate(m.q, m.s * root.t);
                    root.q = quorvin::Normalize(quorvin::QuatMul(m.q, root.q));
                    root.s = m.s * root.s;
                    quorvin::SubtractHumanPose(*output.m_HumanPose, *output.m_HumanPose, *reference);
                    for (quorvin::HumanGoal& goal : output.m_HumanPose->m_GoalArray)
                        goal.m_X = quorvin::xform();
                    quorvin::InitMotionOutput(*motion);
                    quorvin::DestroyHumanPose(reference, temporaries);
                }
            }
            // Copied after the additive subtraction, so the second pose carries the difference too
            // and not the absolute pose.
            if (output.m_SecondHumanPose != nullptr)
                quorvin::CopyHumanPose(*output.m_SecondHumanPose, *output.m_HumanPose, false);
        }

        const int32_t gravity = constant.m_GravityWeightIndex;
        // A gravity curve takes precedence, but only if its index lies inside both arrays and the
        // mask says the value was written. A negative index is rejected before the unsigned casts.
        const bool gravityWritten = gravity >= 0 && uint32_t(gravity) < output.m_Values->m_FloatValues.size() &&
                                    uint32_t(gravity) < output.m_ValueMask->m_FloatValues.size() &&
                                    output.m_ValueMask->m_FloatValues[uint32_t(gravity)];
        if (gravityWritten)
            motion->m_GravityWeight = output.m_Values->m_FloatValues[uint32_t(gravity)];
        else if (!humanoid && (constant.m_Avatar == nullptr || constant.m_Avatar->m_RootMotionBoneIndex == -1))
            motion->m_GravityWeight = 1.0f;
        else
            motion->m_GravityWeight = clip.m_LoopBlendPositionY ? 1.0f : 0.0f;

        if (context.m_Input == nullptr || !context.m_Input->m_KeepMotionAsDeltas)
        {
            motion->m_Velocity = motion->m_Velocity * motion->m_DeltaTime;
            motion->m_AngularVelocity = motion->m_AngularVelocity * motion->m_DeltaTime;
        }
    }

    if (start != nullptr && stop != nullptr)
    {
        // An additive clip is turned into its difference from the start values: a start of 2 and a
        // sample of 5 leave 3.
        if (context.m_Additive)
            quorvin::SubtractReferenceValues(*start, *output.m_Values, *output.m_ValueMask);
        if (loopPose)
            quorvin::AddCycleOffsetValues(*start, *stop, *output.m_Values, *output.m_ValueMask, clipTime.cycles);
    }
    quorvin::DestroyValueArray(start, temporaries);
    quorvin::DestroyValueArray(stop, temporaries);
    quorvin::DestroyClipOutput(sampled, temporaries);
}

// Adds the clip without looking for duplicates, so a clip played by several nodes can be listed
// more than once.
void AnimationClipPlayable::CollectAnimationClips(std::vector<AnimationClip*>& clips)
{
    if (m_Clip != nullptr)
        clips.push_back(m_Clip);
    AnimationPlayable::CollectAnimationClips(clips);
}

Nuvra::Object* AnimationClipPlayable::GetAnimationAsset() const
{
    return m_Clip;
}

void AnimationClipPlayable::CollectAnimationEvents(std::vector<AnimationEventRange>& events, float weight)
{
    // Entering or leaving a state queues events even at weight 0, where the clip would otherwise
    // be skipped; an unset message cancels both.
    const bool entering = (m_Messages & quorvin::kStateEnter) != 0 && !quorvin::IsMessageUnset(m_Messages);
    const bool leaving = (m_Messages & quorvin::kStateExit) != 0 && !quorvin::IsMessageUnset(m_Messages);
    if (m_Clip != nullptr && !m_Clip->m_Events.empty() && (weight > 0.0f || entering || leaving))
    {
        AnimationEventRange range;
        range.m_Clip = m_Clip;
        range.m_StateInfo = m_StateInfo;
        range.m_ClipInstanceID = m_Clip->GetInstanceID();
        range.m_Weight = weight;
        range.m_EffectiveSpeed = m_Speed * m_StateInfo.m_SpeedMultiplier;
        // The length is a divisor below, so 0 is replaced by 1.
        float length = m_Clip->GetLength();
        if (length == 0.0f)
            length = 1.0f;
        const quorvin::ClipMuscleConstant* muscle = m_Clip->GetMuscleClip();
        const bool loop = muscle != nullptr && muscle->m_LoopTime;
        const float startTime = muscle != nullptr ? muscle->m_StartTime : 0.0f;
        const float stopTime = muscle != nullptr ? muscle->m_StopTime : length;
        const float offset = (muscle != nullptr ? muscle->m_CycleOffset : 0.0f) + m_CycleOffset;
        const bool negative = m_Time < 0.0f;
        range.m_PreviousTime =
            quorvin::ComputeClipTime(loop, m_PreviousTime / length, offset, startTime, stopTime, m_Speed, negative).time;
        range.m_Time = quorvin::ComputeClipTime(loop, m_Time / length, offset, startTime, stopTime, m_Speed, negative).time;
        if (entering)
        {
            // On entry the previous time is moved just outside the boundary, so that the boundary
            // lies strictly within the span. A span from 0 to 0.1 becomes one from about -0.000001
            // to 0.1.
            if (range.m_Time == 0.0f || range.m_PreviousTime == 0.0f)
                range.m_PreviousTime = -9.9999997e-07f;
            else if (range.m_Time == 1.0f || range.m_PreviousTime == 1.0f)
                range.m_PreviousTime = 1.0000009537f;
        }
        else if (leaving && loop && m_StateMemory != nullptr)
        {
            const float end = quorvin::ComputeClipTime(true, m_StateMemory->m_TransitionStartTime, offset, startTime,
                                                       stopTime, m_Speed, false)
                                  .time +
                              m_StateMemory->m_TransitionDuration;
            // The span is cut at the transition's end only if that end lies within the clip. The
            // previous time is pulled back as well, so the span cannot run backwards: a previous
            // time of 0.9 with an end of 0.8 becomes an empty span at 0.8.
            if (end <= stopTime)
            {
                range.m_Time = end;
                range.m_PreviousTime = std::min(range.m_PreviousTime, end);
            }
        }
        events.push_back(range);
    }
    AnimationPlayable::CollectAnimationEvents(events, weight);
}
