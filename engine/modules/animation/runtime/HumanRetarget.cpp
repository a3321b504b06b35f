/*
 * Turns muscle values into bone transforms, then corrects the result bone by bone.
 * HumanPoseToSkeletonPose starts from the reference pose, applies the muscles, measures the body's
 * transform and re-expresses the hips relative to it, so that node 0 can carry the root. The
 * correction steps share one pattern: rebuild a short stretch of global transforms in the scratch
 * pose, change one bone there and convert it back to local. Those stretches start from an identity
 * parent, so scratch is not a usable global pose afterwards.
 */
#include "engine/modules/animation/runtime/HumanRetarget.h"

#include "engine/modules/animation/runtime/BoneDoF.h"
#include "engine/modules/animation/runtime/HumanBody.h"
#include "engine/modules/animation/runtime/HumanPoseOperations.h"
#include "engine/modules/animation/runtime/SkeletonPoseOperations.h"

namespace quorvin
{
namespace
{
// A row's position in the table is its index in the pose's translation DoFs, so the order must not
// change. The moved bone shifts along the axes of the reference bone.
struct TDoFRow
{
    int32_t moved;
    int32_t reference;
};
const TDoFRow kTDoFRows[kTranslationDoFCount] = {
    {kSpine, kHips},        {kChest, kSpine},         {kNeck, kChest},          {kLeftUpperLeg, kHips},
    {kRightUpperLeg, kHips}, {kLeftShoulder, kChest}, {kRightShoulder, kChest},
};

// The node of a human bone when it lies inside the skeleton and both poses, else −1.
int32_t BoneNode(const Human& human, const Skeleton& skeleton, int32_t bone, const SkeletonPose& a,
             const SkeletonPose& b)
{
    // Checking the node against both poses here lets callers index either one without further
    // tests; they skip their work on −1.
    const int32_t node = human.m_HumanBoneIndex[bone];
    return node >= 0 && uint32_t(node) < skeleton.m_NodeCount && uint32_t(node) < a.m_X.size() &&
                   uint32_t(node) < b.m_X.size()
               ? node
               : -1;
}

// avatar X applied to a transform given in human space scaled by hs.
xform IntoAvatar(const xform& avatar, const xform& x, float hs)
{
    xform r;
    // Scales, then rotates, then translates. With hs = 0.5 and an unrotated, unit-scale avatar at
    // (1, 0, 0), the point (0, 2, 0) lands on (1, 1, 0). hs affects the position only, not the
    // resulting scale.
    r.t = avatar.t + Rotate(avatar.q, (x.t * hs) * avatar.s);
    r.q = Normalize(QuatMul(avatar.q, x.q));
    r.s = avatar.s * x.s;
    return r;
}

// Both chain conversions walk parents down to the stop; a stop that is no ancestor walks to the
// root, which the twist and translation rows never rely on.
int32_t Parent(const Skeleton& skeleton, int32_t node)
{
    return skeleton.m_Node[node].m_ParentId;
}
} // namespace

void HumanPoseToSkeletonPose(const Human& human, const HumanPose& pose, const HumanPose* second, const xform& avatarX,
                             HumanPose& output, SkeletonPose& local, SkeletonPose& global)
{
    const Skeleton* skeleton = human.m_Skeleton.Get();
    const SkeletonPose* reference = human.m_SkeletonPose.Get();
    if (skeleton == nullptr || reference == nullptr || skeleton->m_NodeCount == 0 ||
        local.m_X.size() < skeleton->m_NodeCount || global.m_X.size() < skeleton->m_NodeCount)
        return;
    const float hs = human.m_Scale;
    // second must not be the same object as output: this copy would overwrite it before its goals
    // and muscles are read.
    CopyHumanPose(output, pose, false);
    output.m_RootX = IntoAvatar(avatarX, output.m_RootX, hs);
    for (uint32_t g = 0; g < kGoalCount; ++g)
    {
        const HumanPose& from = second != nullptr ? *second : pose;
        xform goal = IntoAvatar(avatarX, from.m_GoalArray[g].m_X, hs);
        if (g < 2)
        {
            const int32_t foot = BoneNode(human, *skeleton, g == 0 ? kLeftFoot : kRightFoot, local, global);
            const Axes* axes = foot >= 0 ? GetNodeAxes(*skeleton, foot) : nullptr;
            const float length = axes != nullptr ? axes->m_Length : 0.0f;
            // Shifts the foot goal back along its own x axis by the foot's axis length times the
            // goal's scale: 0.1 at unit scale moves it 0.1 towards −x. A foot without a node or
            // axes gives length 0 and no shift.
            goal.t = goal.t + Rotate(goal.q, {-(goal.s.x * length), 0.0f, 0.0f, 0.0f});
        }
        output.m_GoalArray[g].m_X = goal;
    }
    PoseCopy(*reference, local);
    // Folding works on output, so its muscles may afterwards differ from those in pose.
    FoldAbsentBoneMuscles(human, output);
    ApplyHumanMuscles(human, output, local);
    PoseLocalToGlobal(*skeleton, local, global);
    const xform body = ComputeBodyTransform(human, global);
    const int32_t hips = BoneNode(human, *skeleton, kHips, local, global);
    if (hips >= 0)
    {
        const float4 inverse = Conjugate(body.q);
        // Takes the hips relative to the body, so that placing node 0 at the root puts the body's
        // centre there rather than the hips. This relies on the hips being a child of node 0.
        local.m_X[uint32_t(hips)].t = Rotate(inverse, global.m_X[uint32_t(hips)].t - body.t);
        local.m_X[uint32_t(hips)].q = Normalize(QuatMul(inverse, global.m_X[uint32_t(hips)].q));
        local.m_X[uint32_t(hips)].s = global.m_X[uint32_t(hips)].s;
    }
    if (second != nullptr)
    {
        // The second pose's muscles come in only after the hips were placed, so the body's
        // placement still follows pose. The copy replaces the folded values, hence the second
        // fold, and also brings the translation DoFs used below.
        CopyHumanPose(output, *second, true);
        FoldAbsentBoneMuscles(human, output);
        ApplyHumanMuscles(human, output, local);
    }
    if (human.m_HasTDoF)
        ApplyTranslationDoF(human, output, local, global);
    // Written last, since the body transform above was measured with the reference pose's root
    // still in place.
    local.m_X[0] = output.m_RootX;
}

void ApplyTranslationDoF(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& scratch)
{
    const Skeleton* skeleton = human.m_Skeleton.Get();
    if (skeleton == nullptr)
        return;
    for (uint32_t i = 0; i < kTranslationDoFCount; ++i)
    {
        const int32_t a = BoneNode(human, *skeleton, kTDoFRows[i].moved, local, scratch);
        const int32_t b = BoneNode(human, *skeleton, kTDoFRows[i].reference, local, scratch);
        if (a < 0 || b < 0)
            continue;
        const int32_t parent = Parent(*skeleton, b);
        // Any common parent frame cancels when the result is converted back to local, so the
        // identity serves and the chain above the reference bone need not be walked.
        if (parent >= 0)
            scratch.m_X[uint32_t(parent)] = xform();
        scratch.m_X[uint32_t(b)] = local.m_X[uint32_t(b)];
        // Rebuilt from local for each row, so a row sees the shifts of earlier ones: the chest is
        // moved from a spine that has already moved.
        PoseLocalToGlobalChain(*skeleton, local, scratch, a, b);
        const Axes* axes = GetNodeAxes(*skeleton, b);
        const float4 post = axes != nullptr ? axes->m_PostQ : IdentityQuaternion();
        const float4 d = Normalize(QuatMul(scratch.m_X[uint32_t(b)].q, post));
        // The DoF is a fraction of the human's scale: 0.1 at a human scale of 0.9 and unit bone
        // scale moves the bone by 0.09.
        const float4 e = scratch.m_X[uint32_t(b)].s * pose.m_TDoFArray[i] * human.m_Scale;
        scratch.m_X[uint32_t(a)].t = scratch.m_X[uint32_t(a)].t + Rotate(d, e);
        // Converts just the moved bone; its descendants follow because their local transforms stay
        // the same.
        PoseGlobalToLocalChain(*skeleton, scratch, local, a, a);
    }
}

void SplitTwist(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int32_t twistedBone, int32_t childBone,
                float factor)
{
    const Skeleton* skeleton = human.m_Skeleton.Get();
    if (skeleton == nullptr)
        return;
    const int32_t a = BoneNode(human, *skeleton, twistedBone, local, scratch);
    const int32_t c = BoneNode(human, *skeleton, childBone, local, scratch);
    if (a < 0 || c < 0)
        return;
    const int32_t parent = Parent(*skeleton, a);
    if (parent >= 0)
        scratch.m_X[uint32_t(parent)].q = IdentityQuaternion();
    PoseLocalToGlobalRotationChain(*skeleton, local, scratch, c, a);
    // Both values are needed after the bone changes: keep restores the child's orientation, and
    // old is the reference for realigning the bone.
    const float4 keep = scratch.m_X[uint32_t(c)].q;
    const float4 old = local.m_X[uint32_t(a)].q;
    float4 dof = GetBoneDoF(*skeleton, local, a);
    // x is the twist. With factor 0.5 a twist of 0.8 leaves 0.4 here, and the rest ends up in the
    // child's local rotation; factor 1 moves nothing.
    dof.x *= factor;
    SetBoneDoF(*skeleton, local, dof, a);
    local.m_X[uint32_t(a)].q = RealignBoneAxis(*skeleton, old, local.m_X[uint32_t(a)].q, a);
    // Refreshes the rotations between the two bones, so that the child is converted back against
    // its parent's new rotation and not the old one.
    PoseLocalToGlobalRotationChain(*skeleton, local, scratch, c, a);
    scratch.m_X[uint32_t(c)].q = keep;
    PoseGlobalToLocalRotationChain(*skeleton, scratch, local, c, c);
}

void DistributeLimbTwist(const Human& human, SkeletonPose& local, SkeletonPose& scratch)
{
    // Within each limb the lower bone goes first. The upper bone then hands its excess to a lower
    // bone that is already done; in the reverse order part of that excess would be passed on again
    // to the hand or foot.
    SplitTwist(human, local, scratch, kLeftLowerArm, kLeftHand, human.m_ForeArmTwist);
    SplitTwist(human, local, scratch, kLeftUpperArm, kLeftLowerArm, human.m_ArmTwist);
    SplitTwist(human, local, scratch, kRightLowerArm, kRightHand, human.m_ForeArmTwist);
    SplitTwist(human, local, scratch, kRightUpperArm, kRightLowerArm, human.m_ArmTwist);
    SplitTwist(human, local, scratch, kLeftLowerLeg, kLeftFoot, human.m_LegTwist);
    SplitTwist(human, local, scratch, kLeftUpperLeg, kLeftLowerLeg, human.m_UpperLegTwist);
    SplitTwist(human, local, scratch, kRightLowerLeg, kRightFoot, human.m_LegTwist);
    SplitTwist(human, local, scratch, kRightUpperLeg, kRightLowerLeg, human.m_UpperLegTwist);
}

} // namespace quorvin
