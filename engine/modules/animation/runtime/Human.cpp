/*
 * Lists the fields of the humanoid records for transfer, sets up their defaults and checks the
 * indices a `Human` carries. The order of calls in a `Transfer` method is the order in which the
 * `ConstantTransfer` meets the fields, so moving a line changes that order for everything that
 * passes through it. One bone table supplies both the public name and mass lookups and the
 * normalised masses of a new `Human`. `FindBadIndex` checks the maps against the skeleton and
 * collider array of the same human, so those have to be in place before it is called.
 */
#include "engine/modules/animation/runtime/Human.h"

#include "engine/modules/animation/runtime/internal/IndexChecks.h"

namespace quorvin
{

namespace
{
// One row per human bone; the row's position is the bone number. The mass is a raw weight, which
// the `Human` constructor turns into a fraction of the total.
struct BoneInfo
{
    const char* name;
    float mass;
};
// Row order must match the bone numbers used to index `m_HumanBoneIndex` and `m_HumanBoneMass`.
// The eyes and jaw weigh 0, so they add nothing to a mass-weighted sum.
constexpr BoneInfo kBones[kHumanBoneCount] = {
    {"Hips", 12.0f},         {"LeftUpperLeg", 10.0f}, {"RightUpperLeg", 10.0f}, {"LeftLowerLeg", 4.0f},
    {"RightLowerLeg", 4.0f}, {"LeftFoot", 0.8f},      {"RightFoot", 0.8f},      {"Spine", 2.5f},
    {"Chest", 24.0f},        {"Neck", 1.0f},          {"Head", 4.0f},           {"LeftShoulder", 0.5f},
    {"RightShoulder", 0.5f}, {"LeftUpperArm", 2.0f},  {"RightUpperArm", 2.0f},  {"LeftLowerArm", 1.5f},
    {"RightLowerArm", 1.5f}, {"LeftHand", 0.5f},      {"RightHand", 0.5f},      {"LeftToes", 0.2f},
    {"RightToes", 0.2f},     {"LeftEye", 0.0f},       {"RightEye", 0.0f},       {"Jaw", 0.0f},
};

} // namespace

const char* GetHumanBoneName(uint32_t bone)
{
    // A number past the table gives an empty string, not null.
    return bone < kHumanBoneCount ? kBones[bone].name : "";
}

float GetHumanBoneDefaultMass(uint32_t bone)
{
    return bone < kHumanBoneCount ? kBones[bone].mass : 0.0f;
}

void Hand::Transfer(ConstantTransfer& t)
{
    TransferStaticVector(t, "m_HandBoneIndex", m_HandBoneIndex, kHandBoneCount);
}

void Handle::Transfer(ConstantTransfer& t)
{
    TransferXform(t, "m_X", m_X);
    TransferUInt32(t, "m_ParentHumanIndex", m_ParentHumanIndex);
    TransferUInt32(t, "m_ID", m_ID);
}

void Collider::Transfer(ConstantTransfer& t)
{
    // The transform is twelve floats, 48 bytes; four integers and four floats add 32, which makes
    // the 80 of `kMinimumStoredBytes`. Keep the two in step when fields change.
    TransferXform(t, "m_X", m_X);
    TransferUInt32(t, "m_Type", m_Type);
    TransferUInt32(t, "m_XMotionType", m_XMotionType);
    TransferUInt32(t, "m_YMotionType", m_YMotionType);
    TransferUInt32(t, "m_ZMotionType", m_ZMotionType);
    TransferFloat(t, "m_MinLimitX", m_MinLimitX);
    TransferFloat(t, "m_MaxLimitX", m_MaxLimitX);
    TransferFloat(t, "m_MaxLimitY", m_MaxLimitY);
    TransferFloat(t, "m_MaxLimitZ", m_MaxLimitZ);
}

Human::Human()
{
    // The masses are divided by their sum taken in bone order in single precision.
    float sum = 0.0f;
    for (uint32_t i = 0; i < kHumanBoneCount; ++i)
        sum += kBones[i].mass;
    for (uint32_t i = 0; i < kHumanBoneCount; ++i)
    {
        // −1 marks an absent bone, so a new human maps no bones until the indices are filled in.
        m_HumanBoneIndex[i] = -1;
        // The raw masses add up to 82.5, so the hips get 12 / 82.5, about 0.145, and the 24
        // fractions sum to about 1.
        m_HumanBoneMass[i] = kBones[i].mass / sum;
        m_ColliderIndex[i] = -1;
    }
}

void Human::Transfer(ConstantTransfer& t)
{
    TransferXform(t, "m_RootX", m_RootX);
    TransferPointer(t, "m_Skeleton", m_Skeleton);
    TransferPointer(t, "m_SkeletonPose", m_SkeletonPose);
    TransferPointer(t, "m_LeftHand", m_LeftHand);
    TransferPointer(t, "m_RightHand", m_RightHand);
    TransferArray(t, "m_Handles", m_Handles);
    TransferArray(t, "m_ColliderArray", m_ColliderArray);
    TransferStaticVector(t, "m_HumanBoneIndex", m_HumanBoneIndex, kHumanBoneCount);
    TransferStaticVector(t, "m_HumanBoneMass", m_HumanBoneMass, kHumanBoneCount);
    TransferStaticVector(t, "m_ColliderIndex", m_ColliderIndex, kHumanBoneCount);
    TransferFloat(t, "m_Scale", m_Scale);
    TransferFloat(t, "m_ArmTwist", m_ArmTwist);
    TransferFloat(t, "m_ForeArmTwist", m_ForeArmTwist);
    TransferFloat(t, "m_UpperLegTwist", m_UpperLegTwist);
    TransferFloat(t, "m_LegTwist", m_LegTwist);
    TransferFloat(t, "m_ArmStretch", m_ArmStretch);
    TransferFloat(t, "m_LegStretch", m_LegStretch);
    TransferFloat(t, "m_FeetSpacing", m_FeetSpacing);
    TransferBool(t, "m_HasLeftHand", m_HasLeftHand);
    TransferBool(t, "m_HasRightHand", m_HasRightHand);
    TransferBool(t, "m_HasTDoF", m_HasTDoF);
    TransferAlign(t);
}

namespace
{
// Takes raw memory and constructs each record in place, so the default member values hold. The
// result is null both for a count of 0 and for a failed allocation.
template <class T>
T* CreateRecordArray(uint32_t count, memory::Allocator& allocator, uint64_t alignment)
{
    if (count == 0)
        return nullptr;
    // The stricter alignment wins: asking for 4 still gives a `Handle` 16, because its `xform` is
    // 16-byte aligned.
    void* memory = allocator.Allocate(uint64_t(count) * sizeof(T), alignment > alignof(T) ? alignment : alignof(T));
    T* records = static_cast<T*>(memory);
    // The null test sits in the loop condition, so a failed allocation constructs nothing.
    for (uint32_t i = 0; records != nullptr && i < count; ++i)
        new (records + i) T();
    return records;
}
} // namespace

Handle* CreateHandleArray(uint32_t count, memory::Allocator& allocator, uint64_t alignment)
{
    return CreateRecordArray<Handle>(count, allocator, alignment);
}

Collider* CreateHumanColliderArray(uint32_t count, memory::Allocator& allocator, uint64_t alignment)
{
    return CreateRecordArray<Collider>(count, allocator, alignment);
}

bool IsHumanoid(const Human* human)
{
    // The order matters: each test guards the dereference made by the next one.
    return human != nullptr && !human->m_Skeleton.IsNull() && human->m_Skeleton->m_NodeCount > 0;
}

const char* FindBadIndex(const Human& human)
{
    const Skeleton* skeleton = human.m_Skeleton.Get();
    if (skeleton != nullptr)
    {
        // The skeleton is checked first, since its node count is the limit for the bone and finger
        // maps below.
        if (const char* bad = FindBadIndex(*skeleton))
            return bad;
    }
    // Without a skeleton the limit is 0, so no bone or finger index can name a node.
    const uint32_t nodes = skeleton != nullptr ? skeleton->m_NodeCount : 0;
    for (uint32_t i = 0; i < kHumanBoneCount; ++i)
    {
        if (!internal::IndexFits(human.m_HumanBoneIndex[i], nodes))
            return "m_HumanBoneIndex";
        if (!internal::IndexFits(human.m_ColliderIndex[i], human.m_ColliderArray.size()))
            return "m_ColliderIndex";
    }
    // A null hand is skipped by the inner loop's condition. `m_HasLeftHand` and `m_HasRightHand`
    // are not consulted, so a hand that is present but switched off is still checked.
    for (const Hand* hand : {human.m_LeftHand.Get(), human.m_RightHand.Get()})
    {
        for (uint32_t i = 0; hand != nullptr && i < kHandBoneCount; ++i)
        {
            if (!internal::IndexFits(hand->m_HandBoneIndex[i], nodes))
                return "m_HandBoneIndex";
        }
    }
    return nullptr;
}

void HumanGoal::Transfer(ConstantTransfer& t)
{
    // 48 bytes of transform, 8 of weights, 16 of hint and 4 of hint weight make the 76 of
    // `kMinimumStoredBytes`.
    TransferXform(t, "m_X", m_X);
    TransferFloat(t, "m_WeightT", m_WeightT);
    TransferFloat(t, "m_WeightR", m_WeightR);
    TransferFloat4(t, "m_HintT", m_HintT);
    TransferFloat(t, "m_HintWeightT", m_HintWeightT);
}

void HandPose::Transfer(ConstantTransfer& t)
{
    TransferXform(t, "m_GrabX", m_GrabX);
    TransferStaticVector(t, "m_DoFArray", m_DoFArray, kHandDoFCount);
    TransferFloat(t, "m_Override", m_Override);
    TransferFloat(t, "m_CloseOpen", m_CloseOpen);
    TransferFloat(t, "m_InOut", m_InOut);
    TransferFloat(t, "m_Grab", m_Grab);
}

void HumanPose::Transfer(ConstantTransfer& t)
{
    // Goals and hand poses are nested by value, so unlike `Human::Transfer` this method handles no
    // pointers.
    TransferXform(t, "m_RootX", m_RootX);
    TransferFloat4(t, "m_LookAtPosition", m_LookAtPosition);
    TransferFloat4(t, "m_LookAtWeight", m_LookAtWeight);
    TransferStaticVector(t, "m_GoalArray", m_GoalArray, kGoalCount);
    TransferRecord(t, "m_LeftHandPose", m_LeftHandPose);
    TransferRecord(t, "m_RightHandPose", m_RightHandPose);
    TransferStaticVector(t, "m_DoFArray", m_DoFArray, kBodyDoFCount);
    TransferStaticVector(t, "m_TDoFArray", m_TDoFArray, kTranslationDoFCount);
}

} // namespace quorvin
