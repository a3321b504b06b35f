/*
 * Turns one sampled humanoid clip into a pose and its root motion. PresampleHumanPreviousTime
 * stores the previous motion, root and feet in the MotionOutput; EvaluateHumanClip reads them
 * back, fills the pose from the curve values, separates the motion from the root and overwrites
 * the previous feet with motion-relative ones. An evaluation therefore needs a fresh presample
 * before it. Both functions sample through the caller's ClipMemory, and FillPose holds the slot
 * layout shared by sampled values and start values.
 */
#include "engine/modules/animation/runtime/HumanClipEvaluation.h"

#include "engine/modules/animation/runtime/HumanPoseOperations.h"

#include <algorithm>
#include <cmath>

namespace quorvin
{

// EvaluateHumanClip composes a start transform with this inverse to get the stop transform. The x,
// y and z scale must be non-zero.
xform InverseX(const xform& x)
{
    xform r;
    r.q = Conjugate(x.q);
    r.s = float4(1.0f, 1.0f, 1.0f, 1.0f) / x.s;
    r.t = -Rotate(r.q, x.t) * r.s;
    // The division and product above run over w as well, so both w components are set back to
    // fixed values.
    r.t.w = 0.0f;
    r.s.w = 1.0f;
    return r;
}

xform WeightX(const xform& x, float w)
{
    xform r;
    r.t = x.t * w;
    r.q = ScaleRotation(x.q, w);
    return r;
}

namespace
{
// Root and goal composition without scale: t = a.t + rotate(a.q, b.t), q = normalize(a.q · b.q).
xform Attach(const xform& a, const xform& b)
{
    xform r;
    r.t = a.t + Rotate(a.q, b.t);
    r.q = Normalize(QuatMul(a.q, b.q));
    return r;
}

// Reads the pose through value(slot, absent). The second argument is what a slot without a curve
// yields: 0 for translations and muscles, 1 for a rotation's w, so a rotation with no curves
// becomes the identity.
template <class Value>
void FillPose(const ClipMuscleConstant& constant, Value&& value, HumanPose& pose)
{
    // Seven consecutive slots make a transform, three of translation and four of rotation, so goal
    // 2 starts at kGoalSlot + 14. The rotation's components are read separately and need
    // normalizing.
    auto transform = [&](uint32_t first)
    {
        xform x;
        x.t = {value(first + 0, 0.0f), value(first + 1, 0.0f), value(first + 2, 0.0f), 0.0f};
        x.q = Normalize(
            {value(first + 3, 0.0f), value(first + 4, 0.0f), value(first + 5, 0.0f), value(first + 6, 1.0f)});
        return x;
    };
    pose.m_RootX = transform(kRootTSlot);
    for (uint32_t g = 0; g < kGoalCount; ++g)
    {
        const xform x = transform(kGoalSlot + 7 * g);
        pose.m_GoalArray[g].m_X.t = x.t;
        pose.m_GoalArray[g].m_X.q = x.q;
    }
    for (uint32_t k = 0; k < kBodyDoFCount; ++k)
        pose.m_DoFArray[k] = value(kBodyMuscleSlot + k, 0.0f);
    for (uint32_t k = 0; k < kHandDoFCount; ++k)
    {
        pose.m_LeftHandPose.m_DoFArray[k] = value(kLeftFingerSlot + k, 0.0f);
        pose.m_RightHandPose.m_DoFArray[k] = value(kRightFingerSlot + k, 0.0f);
    }
    for (uint32_t k = 0; k < kTranslationDoFCount; ++k)
        pose.m_TDoFArray[k] = {value(kTDoFSlot + 3 * k, 0.0f), value(kTDoFSlot + 3 * k + 1, 0.0f),
                               value(kTDoFSlot + 3 * k + 2, 0.0f), 0.0f};
    (void)constant;
}

// The feet are relative to the root, so they are composed with it before their heights are
// compared with own.
float LowestY(float own, const xform& root, const xform& left, const xform& right)
{
    return std::min(own, std::min(Compose(root, left).t.y, Compose(root, right).t.y));
}

// Reflects across the plane x = 0: rotation about y and z reverses, rotation about x keeps its
// sense.
void MirrorX(xform& x)
{
    x.t.x = -x.t.x;
    x.q = {x.q.x, -x.q.y, -x.q.z, x.q.w};
}

// The same reflection followed by a half turn about the foot's own y axis, the quaternion (0, 1,
// 0, 0) multiplied on the right.
void MirrorFoot(xform& x)
{
    x.t.x = -x.t.x;
    x.q = Normalize(QuatMul({x.q.x, -x.q.y, -x.q.z, x.q.w}, {0.0f, 1.0f, 0.0f, 0.0f}));
}

// The previous foot is relative to the previous motion and the current foot to the current motion,
// so the previous one is first re-expressed through delta. A planted foot under a moving character
// then measures as still. dt must not be zero.
void FootSpeed(const xform& delta, const xform& previous, const xform& now, float dt, float& speed,
               float& angularSpeed)
{
    const xform before = RelativeX(delta, previous);
    const float4 d = now.t - before.t;
    speed = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) / dt;
    const float4 q = Normalize(QuatMul(Conjugate(before.q), now.q));
    // A half turn has w = 0; the small substitute keeps the ratios finite. For a quarter turn
    // about y, y / w = 1 and ay = 2 · atan(1) = 1.571, which over dt = 0.5 is 3.14 radians per
    // second.
    const float w = q.w != 0.0f ? q.w : 2.255548e-05f;
    const float ax = 2.0f * std::atan(q.x / w), ay = 2.0f * std::atan(q.y / w), az = 2.0f * std::atan(q.z / w);
    angularSpeed = std::sqrt(ax * ax + ay * ay + az * az) / dt;
}
} // namespace

void GetHumanPoseFromCurveValues(const ClipMuscleConstant& constant, const CurveValues& values, HumanPose& pose)
{
    // `GetCurveIndex` for every slot, with the clip's curve count read once: a slot's value is the
    // curve value its index names when the index is below both the clip's curve count and the
    // values' count.
    const uint32_t curveCount = constant.m_Clip.IsNull() ? 0 : GetClipCurveCount(constant);
    // Null values or a null clip give limit 0, so every slot reads as absent. With 40 clip curves
    // and 30 values, index 29 is read and index 30 is absent.
    const uint32_t limit = values.m_Values != nullptr ? std::min(curveCount, values.m_Count) : 0;
    FillPose(
        constant,
        [&](uint32_t slot, float absent)
        {
            const int32_t i = slot < kMuscleCurveCount ? constant.m_IndexArray[slot] : -1;
            return i >= 0 && uint32_t(i) < limit ? values.m_Values[i] : absent;
        },
        pose);
}

void GetHumanPoseFromStartValues(const ClipMuscleConstant& constant, HumanPose& pose)
{
    FillPose(
        constant,
        [&](uint32_t slot, float absent)
        {
            const int32_t i = GetCurveIndex(constant, slot);
            return i >= 0 && uint32_t(i) < constant.m_ValueArrayDelta.size() ? constant.m_ValueArrayDelta[uint32_t(i)].m_Start
                                                                            : absent;
        },
        pose);
}

// A null clip leaves the output as it was. The sign flag comes from the current time, as in
// EvaluateHumanClip, so both resolve the previous time alike.
void PresampleHumanPreviousTime(const ClipMuscleConstant& constant, const ClipInput& input, MotionOutput& output,
                                ClipMemory& memory)
{
    if (constant.m_Clip.IsNull())
        return;
    const float time = ComputeClipTime(constant, input, input.m_PreviousTime, input.m_Time < 0.0f).time;
    output.m_PrevMotionX = SampleMotionX(constant, memory, time);
    output.m_PrevRootX = SampleRootX(constant, memory, time);
    output.m_PrevLeftFootX = SampleGoalX(constant, memory, 0, time);
    output.m_PrevRightFootX = SampleGoalX(constant, memory, 1, time);
}

// Does nothing for a null clip. The order of the steps matters: motions are shaped before anything
// is made relative to them, goals need the final root, and mirroring precedes the foot speeds so
// that feet and delta are reflected together.
void EvaluateHumanClip(const ClipMuscleConstant& constant, const ClipInput& input, const CurveValues& values,
                       MotionOutput& output, HumanPose& pose, ClipMemory& memory)
{
    if (constant.m_Clip.IsNull())
        return;
    // 1. Times and mirroring.
    const bool negative = input.m_Time < 0.0f;
    const ClipTime current = ComputeClipTime(constant, input, input.m_Time, negative);
    const ClipTime previous = ComputeClipTime(constant, input, input.m_PreviousTime, negative);
    // Two mirror requests cancel each other.
    const bool mirror = constant.m_Mirror != input.m_Mirror;

    // 2. The previous samples and the current pose.
    const xform rootPrev = output.m_PrevRootX;
    xform feetPrev[2] = {output.m_PrevLeftFootX, output.m_PrevRightFootX};
    GetHumanPoseFromCurveValues(constant, values, pose);
    // Taken before the loop blend adds to the pose; the root gets its own loop correction in step
    // 6.
    const xform rootNow = pose.m_RootX;

    // 3. Motion transforms.
    const bool motionCurves = HasMotionCurves(constant);
    const xform rootStart = constant.m_StartX;
    // The delta pose carries the stop onto the start, so undoing it from the start gives the stop.
    // The feet below work the same way.
    const xform rootStop = Compose(constant.m_StartX, InverseX(constant.m_DeltaPose.m_RootX));
    const xform leftStart = constant.m_LeftFootStartX, rightStart = constant.m_RightFootStartX;
    const xform leftStop = Compose(leftStart, InverseX(constant.m_DeltaPose.m_GoalArray[0].m_X));
    const xform rightStop = Compose(rightStart, InverseX(constant.m_DeltaPose.m_GoalArray[1].m_X));
    xform motionNow, motionPrev, motionStart, motionStop;
    if (motionCurves)
    {
        motionNow = SampleMotionX(constant, memory, current.time);
        motionPrev = output.m_PrevMotionX;
        motionStart = GetMotionXStart(constant);
        motionStop = GetMotionXStop(constant);
    }
    else
    {
        motionNow = MotionFromRoot(rootNow);
        motionPrev = MotionFromRoot(rootPrev);
        motionStart = MotionFromRoot(rootStart);
        motionStop = MotionFromRoot(rootStop);
        if (constant.m_HeightFromFeet)
        {
            motionStart.t.y = LowestY(motionStart.t.y, rootStart, leftStart, rightStart);
            motionStop.t.y = LowestY(motionStop.t.y, rootStop, leftStop, rightStop);
            motionPrev.t.y = LowestY(motionPrev.t.y, rootPrev, feetPrev[0], feetPrev[1]);
            motionNow.t.y =
                LowestY(motionNow.t.y, rootNow, pose.m_GoalArray[0].m_X, pose.m_GoalArray[1].m_X);
        }
    }
    // Copied because motionStart is itself reshaped in place below, while both shaping calls need
    // the start as it was.
    const xform shapeStart = motionStart;

    // 4. The target body part.
    int32_t target = input.m_TargetIndex >= 0 && input.m_TargetIndex <= 5 ? input.m_TargetIndex : 0;
    // 0 is the motion, 1 the root, 2 to 5 the goals; flipping the lowest bit swaps left and right,
    // 2 with 3 and 4 with 5.
    if (mirror && target >= 2)
        target = target ^ 1;
    xform motionTarget, rootTarget;
    float goalTime;
    if (input.m_TargetTime == 1.0f)
    {
        motionTarget = motionStop;
        rootTarget = rootStop;
        goalTime = constant.m_StopTime;
    }
    else
    {
        goalTime = ComputeClipTime(constant, input, input.m_TargetTime, input.m_TargetTime < 0.0f).time;
        rootTarget = SampleRootX(constant, memory, goalTime);
        if (motionCurves)
        {
            motionTarget = SampleMotionX(constant, memory, goalTime);
        }
        else
        {
            motionTarget = MotionFromRoot(rootTarget);
            if (constant.m_HeightFromFeet)
            {
                const float left = Compose(rootTarget, SampleGoalX(constant, memory, 0, goalTime)).t.y;
                const float right = Compose(rootTarget, SampleGoalX(constant, memory, 1, goalTime)).t.y;
                motionTarget.t.y = std::min(motionTarget.t.y, std::max(left, right));
            }
        }
    }
    if (!motionCurves)
    {
        xform* const motions[] = {&motionNow, &motionPrev, &motionStart, &motionStop};
        ShapeRootMotion(constant, shapeStart, motions, 4);
        if (input.m_TargetTime != 1.0f)
        {
            xform* const targets[] = {&motionTarget};
            ShapeRootMotion(constant, shapeStart, targets, 1);
        }
    }
    // motionStop may have been shaped since it was first copied, so it is copied again.
    if (input.m_TargetTime == 1.0f)
        motionTarget = motionStop;
    xform targetBody = target == 0 ? motionTarget : rootTarget;
    if (target >= 2)
        targetBody = Compose(rootTarget, SampleGoalX(constant, memory, uint32_t(target - 2), goalTime));

    // 5. The loop pose blend.
    const bool loopBlend = constant.m_LoopTime && constant.m_LoopBlend;
    xform correction, correctionPrev;
    if (loopBlend)
    {
        const float u = current.normalized, up = previous.normalized;
        HumanPose weighted;
        // The delta is added in proportion to normalized time: a quarter of it at 0.25, and at 1
        // the whole, which brings the stop pose onto the start pose.
        ScaleHumanPose(weighted, constant.m_DeltaPose, u);
        AddHumanPose(pose, pose, weighted);
        const xform relStart = RelativeX(motionStart, rootStart);
        const xform relStop = RelativeX(motionStop, rootStop);
        // c satisfies relStop · c = relStart, so at full weight the root sits relative to the
        // motion as it did at the start.
        const xform c = RelativeX(relStop, relStart);
        for (uint32_t i = 0; i < 2; ++i)
            feetPrev[i] = Compose(feetPrev[i], WeightX(constant.m_DeltaPose.m_GoalArray[i].m_X, up));
        correction = WeightX(c, u);
        correctionPrev = WeightX(c, up);
    }

    // 6. Root and goals relative to the current motion.
    xform root = RelativeX(motionNow, rootNow);
    if (loopBlend)
        root = Compose(root, correction);
    root.s = {1.0f, 1.0f, 1.0f, 1.0f};
    pose.m_RootX = root;
    for (HumanGoal& goal : pose.m_GoalArray)
    {
        // Goals were relative to the root; attaching them to the final root makes them relative to
        // the motion.
        const xform x = Attach(root, goal.m_X);
        goal.m_X.t = x.t;
        goal.m_X.q = x.q;
    }

    // 7-9. Previous feet, target and motion.
    xform previousRoot = RelativeX(motionPrev, rootPrev);
    if (loopBlend)
        previousRoot = Compose(previousRoot, correctionPrev);
    output.m_PrevLeftFootX = Compose(previousRoot, feetPrev[0]);
    output.m_PrevRightFootX = Compose(previousRoot, feetPrev[1]);
    output.m_TargetX = RelativeX(motionNow, targetBody);
    output.m_MotionX = motionNow;

    // 10-11. The delta.
    xform delta;
    if (constant.m_LoopTime)
    {
        bool exchange = false;
        // Across a loop boundary a plain difference would jump back by the clip's travel, so the
        // boundary count and the start and stop motions enter the delta.
        const int32_t boundaries = LoopBoundaries(current.cycles, previous.cycles, input.m_Speed, exchange);
        delta = exchange ? GetLoopedMotionDelta(motionNow, motionPrev, motionStop, motionStart, boundaries)
                         : GetLoopedMotionDelta(motionNow, motionPrev, motionStart, motionStop, boundaries);
    }
    else
    {
        delta = RelativeX(motionPrev, motionNow);
    }
    float4 v = DeltaRotationVector(delta.q);
    if (!motionCurves)
    {
        // Without motion curves the delta turns about y alone, and parts whose loop blend flag is
        // set are dropped before the velocities are written.
        v.x = v.z = 0.0f;
        if (constant.m_LoopBlendPositionY)
            delta.t.y = 0.0f;
        if (constant.m_LoopBlendPositionXZ)
            delta.t.x = delta.t.z = 0.0f;
        if (constant.m_LoopBlendOrientation)
            v.y = 0.0f;
    }
    // v is the vector part divided by w: v.y = 1 normalizes to (0, 0.707, 0, 0.707), a quarter
    // turn about y.
    delta.q = Normalize({v.x, v.y, v.z, 1.0f});

    // 12. Mirroring.
    if (mirror)
    {
        MirrorHumanPose(pose);
        MirrorX(delta);
        // A reflected left foot is the new right foot, so the two trade places.
        std::swap(output.m_PrevLeftFootX, output.m_PrevRightFootX);
        MirrorFoot(output.m_PrevLeftFootX);
        MirrorFoot(output.m_PrevRightFootX);
        MirrorX(output.m_TargetX);
    }

    // 13-15. Velocities, pivot weight and foot speeds.
    WriteDeltaVelocities(constant, input, delta, output);
    if (!motionCurves)
        output.m_PivotWeightFactor = constant.m_LoopBlendPositionXZ ? 0.0f : 1.0f;
    const float dt = output.m_DeltaTime;
    if (dt != 0.0f)
    {
        FootSpeed(delta, output.m_PrevLeftFootX, pose.m_GoalArray[0].m_X, dt, output.m_LeftFootSpeed,
                  output.m_LeftFootAngularSpeed);
        FootSpeed(delta, output.m_PrevRightFootX, pose.m_GoalArray[1].m_X, dt, output.m_RightFootSpeed,
                  output.m_RightFootAngularSpeed);
    }
    else
    {
        // FootSpeed divides by dt, so a zero step reports no speed instead.
        output.m_LeftFootSpeed = output.m_LeftFootAngularSpeed = 0.0f;
        output.m_RightFootSpeed = output.m_RightFootAngularSpeed = 0.0f;
    }
}

} // namespace quorvin
