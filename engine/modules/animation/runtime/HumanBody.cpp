/*
 * Applies the muscle values of a `HumanPose` to skeleton nodes, and measures a body centre, a body
 * rotation and limb hint points from a pose. Fixed tables link bone numbers, muscle numbers and
 * names, so their orders have to stay in step. `ApplyHumanMuscles` skips bones the human lacks,
 * and their muscles are lost unless `FoldAbsentBoneMuscles` has first moved them to a neighbour.
 * Applying muscles writes a local pose, while the measuring functions read node positions from a
 * global one.
 */
#include "engine/modules/animation/runtime/HumanBody.h"

#include "engine/modules/animation/runtime/BoneDoF.h"

namespace quorvin
{
namespace
{
const char* const kFingerNames[kFingerCount] = {"Thumb", "Index", "Middle", "Ring", "Little"};
const char* const kPhalangeNames[kPhalangeCount] = {"Proximal", "Intermediate", "Distal"};
const char* const kFingerMuscleNames[kFingerMuscleCount] = {"1 Stretched", "Spread", "2 Stretched", "3 Stretched"};
// The position in this list is the muscle number used by `m_DoFArray`, `kBoneMuscles` and the
// literal indices in `FoldAbsentBoneMuscles`; inserting a name shifts them all.
const char* const kMuscleNames[kBodyDoFCount] = {
    "Spine Front-Back",
    "Spine Left-Right",
    "Spine Twist Left-Right",
    "Chest Front-Back",
    "Chest Left-Right",
    "Chest Twist Left-Right",
    "Neck Nod Down-Up",
    "Neck Tilt Left-Right",
    "Neck Turn Left-Right",
    "Head Nod Down-Up",
    "Head Tilt Left-Right",
    "Head Turn Left-Right",
    "Left Eye Down-Up",
    "Left Eye In-Out",
    "Right Eye Down-Up",
    "Right Eye In-Out",
    "Jaw Close",
    "Jaw Left-Right",
    "Left Upper Leg Front-Back",
    "Left Upper Leg In-Out",
    "Left Upper Leg Twist In-Out",
    "Left Lower Leg Stretch",
    "Left Lower Leg Twist In-Out",
    "Left Foot Up-Down",
    "Left Foot Twist In-Out",
    "Left Toes Up-Down",
    "Right Upper Leg Front-Back",
    "Right Upper Leg In-Out",
    "Right Upper Leg Twist In-Out",
    "Right Lower Leg Stretch",
    "Right Lower Leg Twist In-Out",
    "Right Foot Up-Down",
    "Right Foot Twist In-Out",
    "Right Toes Up-Down",
    "Left Shoulder Down-Up",
    "Left Shoulder Front-Back",
    "Left Arm Down-Up",
    "Left Arm Front-Back",
    "Left Arm Twist In-Out",
    "Left Forearm Stretch",
    "Left Forearm Twist In-Out",
    "Left Hand Down-Up",
    "Left Hand In-Out",
    "Right Shoulder Down-Up",
    "Right Shoulder Front-Back",
    "Right Arm Down-Up",
    "Right Arm Front-Back",
    "Right Arm Twist In-Out",
    "Right Forearm Stretch",
    "Right Forearm Twist In-Out",
    "Right Hand Down-Up",
    "Right Hand In-Out",
};

// For each bone, the muscles that drive its x, y and z axes, with −1 for an axis without one. Row
// 1, the left upper leg, is 20, 19, 18: twist on x, in-out on y, front-back on z. Each of the 52
// muscles appears exactly once.
const int8_t kBoneMuscles[kHumanBoneCount][3] = {
    {-1, -1, -1}, {20, 19, 18}, {28, 27, 26}, {22, -1, 21}, {30, -1, 29}, {-1, 24, 23}, {-1, 32, 31}, {2, 1, 0},
    {5, 4, 3},    {8, 7, 6},    {11, 10, 9},  {-1, 35, 34}, {-1, 44, 43}, {38, 37, 36}, {47, 46, 45}, {40, -1, 39},
    {49, -1, 48}, {-1, 42, 41}, {-1, 51, 50}, {-1, -1, 25}, {-1, -1, 33}, {-1, 13, 12}, {-1, 15, 14}, {-1, 17, 16},
};

const int32_t kTDoFBones[kTranslationDoFCount] = {kSpine,        kChest,         kNeck,         kLeftUpperLeg,
                                                  kRightUpperLeg, kLeftShoulder, kRightShoulder};

// Goals 0 and 1 are the feet, 2 and 3 the hands; `GoalHintPosition` relies on this order.
const GoalBones kGoalBones[kGoalCount] = {
    {kLeftFoot, kLeftUpperLeg, kLeftLowerLeg, kLeftFoot},
    {kRightFoot, kRightUpperLeg, kRightLowerLeg, kRightFoot},
    {kLeftHand, kLeftUpperArm, kLeftLowerArm, kLeftHand},
    {kRightHand, kRightUpperArm, kRightLowerArm, kRightHand},
};

bool Present(const Human& human, int32_t bone)
{
    return human.m_HumanBoneIndex[bone] >= 0;
}

// Only adds. The caller clears the source muscle afterwards, or the motion would count twice.
void Fold(float* m, int32_t into, int32_t from, float k)
{
    m[into] += k * m[from];
}

// Translation of human bone b's node in the global pose. A human that lacks a bone these
// helpers need (avatars arrive in bundles) reads it at the origin rather than outside the pose.
float4 T(const Human& human, const SkeletonPose& pose, int32_t bone)
{
    const int32_t node = human.m_HumanBoneIndex[bone];
    return node >= 0 && uint32_t(node) < pose.m_X.size() ? pose.m_X[uint32_t(node)].t : float4();
}

float4 Mid(const Human& human, const SkeletonPose& pose, int32_t a, int32_t c)
{
    return (T(human, pose, a) + T(human, pose, c)) * 0.5f;
}

constexpr float kThird = 0.33333334f;
} // namespace

const char* FingerName(uint32_t finger)
{
    // `finger` must be below `kFingerCount`, as the table is indexed directly; the other name
    // lookups, `BoneMuscle` and `GoalBoneTable` likewise leave the range to the caller, apart from
    // `BoneName`.
    return kFingerNames[finger];
}

const char* PhalangeName(uint32_t phalange)
{
    return kPhalangeNames[phalange];
}

const char* FingerMuscleName(uint32_t muscle)
{
    return kFingerMuscleNames[muscle];
}

const char* BoneName(uint32_t bone)
{
    return GetHumanBoneName(bone);
}

const char* MuscleName(uint32_t muscle)
{
    return kMuscleNames[muscle];
}

int32_t BoneMuscle(uint32_t bone, uint32_t axis)
{
    return kBoneMuscles[bone][axis];
}

int32_t TDoFBoneIndex(int32_t k)
{
    // Returns −1 for a number outside the table.
    return k >= 0 && k < int32_t(kTranslationDoFCount) ? kTDoFBones[k] : -1;
}

const GoalBones& GoalBoneTable(uint32_t goal)
{
    return kGoalBones[goal];
}

// Changes `pose` in place. A second call changes nothing more, because the source muscles are
// already 0.
void FoldAbsentBoneMuscles(const Human& human, HumanPose& pose)
{
    float* m = pose.m_DoFArray;
    if (!Present(human, kNeck))
    {
        for (int32_t k = 0; k < 3; ++k)
        {
            // Neck muscles 6 to 8 go to the matching head muscles 9 to 11 at full weight: a neck
            // nod of 0.2 and a head nod of 0.3 become a head nod of 0.5. The sum is not clamped.
            Fold(m, 9 + k, 6 + k, 1.0f);
            m[6 + k] = 0.0f;
        }
    }
    if (!Present(human, kChest))
    {
        for (int32_t k = 0; k < 3; ++k)
        {
            // Chest muscles 3 to 5 go to spine muscles 0 to 2 in the same way.
            Fold(m, 0 + k, 3 + k, 1.0f);
            m[3 + k] = 0.0f;
        }
    }
    if (!Present(human, kLeftShoulder))
    {
        // Shoulder motion reaches the upper arm scaled down: a left shoulder down-up of 1 adds
        // only 0.15 to the arm's down-up. The right side uses the same factors.
        Fold(m, 36, 34, 0.15f);
        Fold(m, 37, 35, 0.28125f);
        m[34] = m[35] = 0.0f;
    }
    if (!Present(human, kRightShoulder))
    {
        Fold(m, 45, 43, 0.15f);
        Fold(m, 46, 44, 0.28125f);
        m[43] = m[44] = 0.0f;
    }
}

namespace
{
bool NodeFits(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node)
{
    // Both limits are tested because the skeleton and the pose may differ in size, and
    // `SetBoneDoF` receives both.
    return node >= 0 && uint32_t(node) < skeleton.m_NodeCount && uint32_t(node) < pose.m_X.size();
}

void ApplyFingerMuscles(const Hand& hand, const Skeleton& skeleton, const HandPose& handPose, SkeletonPose& localPose)
{
    for (uint32_t f = 0; f < kFingerCount; ++f)
    {
        const float* m = handPose.m_DoFArray + kFingerMuscleCount * f;
        // A finger's four muscles are split over its phalanges: the first bends the proximal one
        // on z, the second spreads it on y, and the third and fourth bend the intermediate and
        // distal ones on z.
        const float4 dofs[kPhalangeCount] = {{0.0f, m[1], m[0], 0.0f}, {0.0f, 0.0f, m[2], 0.0f}, {0.0f, 0.0f, m[3], 0.0f}};
        for (uint32_t p = 0; p < kPhalangeCount; ++p)
        {
            // Three slots per finger: the intermediate phalange of the middle finger is 3·2 + 1 =
            // 7.
            const int32_t node = hand.m_HandBoneIndex[kPhalangeCount * f + p];
            if (NodeFits(skeleton, localPose, node))
                SetBoneDoF(skeleton, localPose, dofs[p], node);
        }
    }
}
} // namespace

void ApplyHumanMuscles(const Human& human, const HumanPose& pose, SkeletonPose& localPose)
{
    const Skeleton* skeleton = human.m_Skeleton.Get();
    if (skeleton == nullptr)
        return;
    // Starts at 1 because the hips have no muscles; going through them would write a zero rotation
    // request to their node.
    for (uint32_t b = 1; b < kHumanBoneCount; ++b)
    {
        const int32_t node = human.m_HumanBoneIndex[b];
        if (!NodeFits(*skeleton, localPose, node))
            continue;
        float4 dof;
        float* components[3] = {&dof.x, &dof.y, &dof.z};
        for (uint32_t axis = 0; axis < 3; ++axis)
        {
            // An axis without a muscle is passed as 0, so `SetBoneDoF` gets all three components
            // each time.
            const int32_t muscle = kBoneMuscles[b][axis];
            *components[axis] = muscle >= 0 ? pose.m_DoFArray[muscle] : 0.0f;
        }
        SetBoneDoF(*skeleton, localPose, dof, node);
    }
    // Fingers need both the flag and the hand record; with either missing their nodes are left
    // untouched.
    if (human.m_HasLeftHand && !human.m_LeftHand.IsNull())
        ApplyFingerMuscles(*human.m_LeftHand, *skeleton, pose.m_LeftHandPose, localPose);
    if (human.m_HasRightHand && !human.m_RightHand.IsNull())
        ApplyFingerMuscles(*human.m_RightHand, *skeleton, pose.m_RightHandPose, localPose);
}

// Estimates where a bone's mass sits from the joints around it. Bones without a case of their own,
// such as head, hands and feet, use their own joint.
float4 BodyPartPosition(const Human& human, const SkeletonPose& pose, uint32_t bone)
{
    const int32_t b = int32_t(bone);
    switch (b)
    {
    case kHips:
        return (T(human, pose, kLeftUpperLeg) + T(human, pose, kRightUpperLeg) + T(human, pose, kSpine)) * kThird;
    case kLeftUpperLeg:
    case kRightUpperLeg:
    case kLeftLowerLeg:
    case kRightLowerLeg:
    case kLeftShoulder:
    case kRightShoulder:
    case kLeftUpperArm:
    case kRightUpperArm:
    case kLeftLowerArm:
    case kRightLowerArm:
        // Left and right bones alternate in the numbering, so b + 2 is the next joint on the same
        // side: left upper leg 1 gives left lower leg 3, and left shoulder 11 gives left upper arm
        // 13.
        return Mid(human, pose, b, b + 2);
    case kSpine:
        if (Present(human, kChest))
            return Mid(human, pose, kSpine, kChest);
        // Without a chest the point shifts towards the upper arms. The weights 0.1 + 0.45 + 0.45
        // add up to 1.
        return T(human, pose, kSpine) * 0.1f + (T(human, pose, kLeftUpperArm) + T(human, pose, kRightUpperArm)) * 0.45f;
    case kChest:
        // The four-joint mean needs all its joints, as an absent one would be read at the origin
        // and drag the result there. Otherwise the upper arms stand in.
        if (Present(human, kNeck) && Present(human, kLeftShoulder) && Present(human, kRightShoulder))
            return (T(human, pose, kChest) + T(human, pose, kNeck) + T(human, pose, kLeftShoulder) +
                    T(human, pose, kRightShoulder)) *
                   0.25f;
        return (T(human, pose, kChest) + T(human, pose, kLeftUpperArm) + T(human, pose, kRightUpperArm)) * kThird;
    case kNeck:
        return Mid(human, pose, kNeck, kHead);
    default:
        return T(human, pose, b);
    }
}

float4 ComputeBodyRotation(const Human& human, const SkeletonPose& pose)
{
    // Up runs from the middle of the hips to the middle of the upper arms; right adds the
    // left-to-right vectors of both pairs, so legs and arms both influence the facing.
    const float4 up = Normalize(Mid(human, pose, kLeftUpperArm, kRightUpperArm) -
                                Mid(human, pose, kLeftUpperLeg, kRightUpperLeg));
    const float4 right = Normalize((T(human, pose, kRightUpperLeg) - T(human, pose, kLeftUpperLeg)) +
                                   (T(human, pose, kRightUpperArm) - T(human, pose, kLeftUpperArm)));
    // Up is kept as measured. The measured right vector need not be perpendicular to it, so X is
    // rebuilt from up and Z.
    const float4 Z = Cross3(right, up);
    const float4 X = Cross3(up, Z);
    const float4& Y = up;
    // m_rc: component r of column c.
    const float m00 = X.x, m10 = X.y, m20 = X.z;
    const float m01 = Y.x, m11 = Y.y, m21 = Y.z;
    const float m02 = Z.x, m12 = Z.y, m22 = Z.z;
    float4 q;
    // The signs pick the form whose dominant term is at least 1, which keeps the normalisation
    // away from a near-zero length. An identity matrix takes the first form and gives (0, 0, 0,
    // 4), normalised to (0, 0, 0, 1).
    if (m00 >= 0.0f)
    {
        if (m11 + m22 >= 0.0f)
            q = {m21 - m12, m02 - m20, m10 - m01, 1.0f + m00 + m11 + m22};
        else
            q = {1.0f + m00 - m11 - m22, m01 + m10, m02 + m20, m21 - m12};
    }
    else
    {
        if (m11 - m22 >= 0.0f)
            q = {m01 + m10, 1.0f - m00 + m11 - m22, m12 + m21, m02 - m20};
        else
            q = {m02 + m20, m12 + m21, 1.0f - m00 - m11 + m22, m10 - m01};
    }
    q = Normalize(q);
    // Removes the reference rotation, so a pose oriented exactly like `m_RootX` yields the
    // identity.
    return Normalize(QuatMul(q, Conjugate(human.m_RootX.q)));
}

xform ComputeBodyTransform(const Human& human, const SkeletonPose& pose)
{
    float mass = 0.0f;
    float4 position;
    for (uint32_t b = 0; b < kHumanBoneCount; ++b)
    {
        if (!Present(human, int32_t(b)))
            continue;
        mass += human.m_HumanBoneMass[b];
        position = position + human.m_HumanBoneMass[b] * BodyPartPosition(human, pose, b);
    }
    xform body;
    // Absent bones were skipped, so the sum is divided by the mass actually counted; if 0.8 is
    // present, the position is scaled by 1.25. With no mass the centre is the origin.
    body.t = mass > 0.0f ? position * (1.0f / mass) : float4();
    body.q = ComputeBodyRotation(human, pose);
    return body;
}

float4 GoalHintPosition(const Human& human, const SkeletonPose& pose, uint32_t goal)
{
    const GoalBones& bones = kGoalBones[goal];
    const float4 middle = T(human, pose, bones.middle);
    // Hands use the middle joint itself as the hint; only the feet get the offset below.
    if (goal >= 2)
        return middle;
    const Skeleton* skeleton = human.m_Skeleton.Get();
    const int32_t end = human.m_HumanBoneIndex[bones.end];
    if (skeleton == nullptr || end < 0 || uint32_t(end) >= pose.m_X.size() || uint32_t(end) >= skeleton->m_NodeCount)
        return middle;
    const uint32_t node = uint32_t(end);
    float4 r = pose.m_X[node].q;
    // The product applies `m_PostQ` first, so the y axis used below is the one of the foot's axes
    // frame, not of the raw node.
    if (const Axes* axes = GetNodeAxes(*skeleton, int32_t(node)))
        r = QuatMul(r, axes->m_PostQ);
    r = Normalize(r);
    // Moves the hint a quarter of the human's scale against the foot's rotated y axis: 0.25 units
    // at scale 1.
    return middle - (0.25f * human.m_Scale) * Rotate(r, {0.0f, 1.0f, 0.0f, 0.0f});
}

} // namespace quorvin
