/*
 * Reads, builds, checks and frees the constant that links an avatar's skeleton to its human and
 * root-motion skeletons through index maps. `Transfer` moves the fields and then upgrades older
 * data in place, while `CreateAvatarConstant` computes the maps from skeletons given to it. The
 * forward maps hold one avatar node per human or root-motion node; the reverse map holds one human
 * node per avatar node. `FindBadIndex` checks the lengths and ranges of these maps and poses
 * against the node counts, so a change to how a map is built must be matched there.
 */
#include "engine/modules/animation/runtime/AvatarConstant.h"

#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/modules/animation/runtime/SkeletonPoseOperations.h"
#include "engine/modules/animation/runtime/internal/IndexChecks.h"

namespace quorvin
{

namespace
{

// An empty map passes, so callers that need a certain length check the size separately.
bool MapFits(const BlobArray<int32_t>& map, uint32_t targetCount)
{
    for (uint32_t i = 0; i < map.size(); ++i)
    {
        if (!internal::IndexFits(map[i], targetCount))
            return false;
    }
    return true;
}

uint32_t NodeCount(const OffsetPtr<Skeleton>& skeleton)
{
    // A missing skeleton counts as 0 nodes, for which a pose of any length is large enough.
    return skeleton.IsNull() ? 0 : skeleton->m_NodeCount;
}

// A pose, where there is one, holds a transform for every node of its skeleton (the evaluation
// reads pose node i for skeleton node i).
bool PoseFits(const OffsetPtr<SkeletonPose>& pose, uint32_t nodeCount)
{
    return pose.IsNull() || pose->m_X.size() >= nodeCount;
}

int32_t* NewIndexArray(memory::Allocator& allocator, uint32_t count)
{
    return memory::NewArray<int32_t>(allocator, count);
}

// Data written before the root-motion skeleton existed: the whole avatar skeleton serves.
void UpgradeRootMotionSkeleton(AvatarConstant& constant, memory::Allocator& allocator)
{
    // The caller has checked that a root-motion bone is set. The skeleton and pose are copied
    // rather than shared, so the root-motion fields get records of their own.
    const Skeleton* avatar = constant.m_AvatarSkeleton.Get();
    if (avatar == nullptr)
        return;
    Skeleton* copy = CreateSkeleton(avatar->m_NodeCount, avatar->m_AxesCount, allocator);
    if (copy == nullptr)
        return;
    CopySkeleton(*avatar, *copy);
    constant.m_RootMotionSkeleton.Set(copy);
    SkeletonPose* pose = CreateSkeletonPose(copy, allocator);
    if (pose != nullptr && !constant.m_AvatarSkeletonPose.IsNull())
        PoseCopy(*constant.m_AvatarSkeletonPose, *pose);
    constant.m_RootMotionSkeletonPose.Set(pose);
    // The copy has the same nodes in the same order as the avatar skeleton, so node i maps to
    // avatar node i.
    int32_t* identity = NewIndexArray(allocator, avatar->m_NodeCount);
    for (uint32_t i = 0; identity != nullptr && i < avatar->m_NodeCount; ++i)
        identity[i] = int32_t(i);
    constant.m_RootMotionSkeletonIndexArray.Set(identity, avatar->m_NodeCount);
}

void RebuildReverseIndex(AvatarConstant& constant, memory::Allocator& allocator)
{
    // `m_Human` and its skeleton are read without a null check, so both must be present;
    // `Transfer` calls this only behind `IsHumanoid`.
    const Skeleton& human = *constant.m_Human->m_Skeleton;
    const Skeleton* avatar = constant.m_AvatarSkeleton.Get();
    // The forward map is the input here, so its length and range are checked before it is used to
    // index avatar nodes. If they don't hold, the stored reverse map stays as it was read, and
    // `FindBadIndex` tests the same conditions.
    if (avatar == nullptr || constant.m_HumanSkeletonIndexArray.size() != human.m_NodeCount ||
        !MapFits(constant.m_HumanSkeletonIndexArray, avatar->m_NodeCount))
        return;
    int32_t* reverse = NewIndexArray(allocator, avatar->m_NodeCount);
    if (reverse != nullptr)
        BuildReverseIndexArray(reverse, constant.m_HumanSkeletonIndexArray.data(), human, *avatar);
    constant.m_HumanSkeletonReverseIndexArray.Set(reverse, avatar->m_NodeCount);
}
} // namespace

// The upgrades come after all fields because they work from the skeletons, poses and maps
// transferred above them. The strings are the stored field names; two of them are also the targets
// in `RegisterAvatarConstantRenames` and have to stay equal to those.
void AvatarConstant::Transfer(ConstantTransfer& t)
{
    t.GetTransfer().SetVersion(kVersion);
    TransferPointer(t, "m_AvatarSkeleton", m_AvatarSkeleton);
    TransferPointer(t, "m_AvatarSkeletonPose", m_AvatarSkeletonPose);
    TransferPointer(t, "m_DefaultPose", m_DefaultPose);
    TransferArray(t, "m_SkeletonNameIDArray", m_SkeletonNameIDArray);
    TransferPointer(t, "m_Human", m_Human);
    TransferArray(t, "m_HumanSkeletonIndexArray", m_HumanSkeletonIndexArray);
    TransferArray(t, "m_HumanSkeletonReverseIndexArray", m_HumanSkeletonReverseIndexArray);
    TransferInt32(t, "m_RootMotionBoneIndex", m_RootMotionBoneIndex);
    TransferXform(t, "m_RootMotionBoneX", m_RootMotionBoneX);
    TransferPointer(t, "m_RootMotionSkeleton", m_RootMotionSkeleton);
    TransferPointer(t, "m_RootMotionSkeletonPose", m_RootMotionSkeletonPose);
    TransferArray(t, "m_RootMotionSkeletonIndexArray", m_RootMotionSkeletonIndexArray);
    TransferAlign(t);
    // Upgrades apply only to a safe read that succeeded; after a failure the fields they build on
    // may be incomplete.
    if (!t.IsSafeRead() || t.HasFailed())
        return;
    // An index of -1 means there is no root-motion bone, and so nothing to upgrade.
    if (t.IsStoredVersionAtMost(1) && m_RootMotionBoneIndex != -1)
        UpgradeRootMotionSkeleton(*this, t.GetAllocator());
    // Data of version 1 passes both tests, so a humanoid with a root-motion bone gets both
    // upgrades.
    if (t.IsStoredVersionAtMost(2) && IsHumanoid(*this))
        RebuildReverseIndex(*this, t.GetAllocator());
}

// The skeletons, poses and human are linked in, and `DestroyAvatarConstant` does not free them, so
// the caller keeps ownership and must keep them alive as long as the constant. A human gets the
// forward and reverse human maps; without one, a root-motion bone and skeleton get the root-motion
// map instead. The two cases exclude each other.
AvatarConstant* CreateAvatarConstant(Skeleton* avatarSkeleton, SkeletonPose* avatarSkeletonPose,
                                     SkeletonPose* defaultPose, Human* human, Skeleton* rootMotionSkeleton,
                                     int32_t rootMotionBoneIndex, const xform& rootMotionBoneX,
                                     memory::Allocator& allocator)
{
    AvatarConstant* constant = memory::New<AvatarConstant>(allocator);
    if (constant == nullptr)
        return nullptr;
    constant->m_AvatarSkeleton.Set(avatarSkeleton);
    constant->m_AvatarSkeletonPose.Set(avatarSkeletonPose);
    constant->m_DefaultPose.Set(defaultPose);
    constant->m_Human.Set(human);
    constant->m_RootMotionSkeleton.Set(rootMotionSkeleton);
    constant->m_RootMotionBoneIndex = rootMotionBoneIndex;
    constant->m_RootMotionBoneX = rootMotionBoneX;
    const uint32_t avatarNodes = avatarSkeleton != nullptr ? avatarSkeleton->m_NodeCount : 0;
    if (human != nullptr)
    {
        const Skeleton* humanSkeleton = human->m_Skeleton.Get();
        const uint32_t humanNodes = humanSkeleton != nullptr ? humanSkeleton->m_NodeCount : 0;
        int32_t* index = NewIndexArray(allocator, humanNodes);
        // Without an avatar skeleton there is nothing to map to, and each human node gets -1.
        if (index != nullptr && avatarSkeleton != nullptr)
            BuildNodeIndexArray(index, *humanSkeleton, *avatarSkeleton);
        else
            for (uint32_t i = 0; index != nullptr && i < humanNodes; ++i)
                index[i] = -1;
        constant->m_HumanSkeletonIndexArray.Set(index, humanNodes);
        // Has one entry per avatar node and is derived from `index`, so the forward map must be
        // complete first. If human node 2 maps to avatar node 5, entry 5 of the reverse map is 2.
        int32_t* reverse = NewIndexArray(allocator, avatarNodes);
        if (reverse != nullptr && index != nullptr)
            BuildReverseIndexArray(reverse, index, *humanSkeleton, *avatarSkeleton);
        else
            for (uint32_t i = 0; reverse != nullptr && i < avatarNodes; ++i)
                reverse[i] = -1;
        constant->m_HumanSkeletonReverseIndexArray.Set(reverse, avatarNodes);
    }
    else if (rootMotionBoneIndex != -1 && rootMotionSkeleton != nullptr && avatarSkeleton != nullptr)
    {
        int32_t* index = NewIndexArray(allocator, rootMotionSkeleton->m_NodeCount);
        if (index != nullptr)
            BuildNodeIndexArray(index, *rootMotionSkeleton, *avatarSkeleton);
        constant->m_RootMotionSkeletonIndexArray.Set(index, rootMotionSkeleton->m_NodeCount);
    }
    return constant;
}

// Frees just the three index maps and the constant. The maps are reached through the constant, so
// it goes last.
void DestroyAvatarConstant(AvatarConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    for (BlobArray<int32_t>* map : {&constant->m_HumanSkeletonIndexArray, &constant->m_HumanSkeletonReverseIndexArray,
                                    &constant->m_RootMotionSkeletonIndexArray})
    {
        if (!map->m_Data.IsNull())
            allocator.Deallocate(map->data());
    }
    allocator.Deallocate(constant);
}

bool IsHumanoid(const AvatarConstant& constant)
{
    return IsHumanoid(constant.m_Human.Get());
}

// Returns the name of the first field that fails, or null when all checks hold. The skeletons are
// checked first, since the later tests measure poses and maps against their node counts.
const char* FindBadIndex(const AvatarConstant& constant)
{
    for (const OffsetPtr<Skeleton>* skeleton : {&constant.m_AvatarSkeleton, &constant.m_RootMotionSkeleton})
    {
        if (skeleton->IsNull())
            continue;
        if (const char* bad = FindBadIndex(**skeleton))
            return bad;
    }
    const uint32_t avatarNodes = NodeCount(constant.m_AvatarSkeleton);
    if (!internal::IndexFits(constant.m_RootMotionBoneIndex, avatarNodes))
        return "m_RootMotionBoneIndex";
    if (!PoseFits(constant.m_AvatarSkeletonPose, avatarNodes))
        return "m_AvatarSkeletonPose";
    if (!PoseFits(constant.m_DefaultPose, avatarNodes))
        return "m_DefaultPose";
    if (!PoseFits(constant.m_RootMotionSkeletonPose, NodeCount(constant.m_RootMotionSkeleton)))
        return "m_RootMotionSkeletonPose";
    if (!constant.m_Human.IsNull())
    {
        if (const char* bad = FindBadIndex(*constant.m_Human))
            return bad;
        const uint32_t humanNodes = NodeCount(constant.m_Human->m_Skeleton);
        if (!PoseFits(constant.m_Human->m_SkeletonPose, humanNodes))
            return "m_Human.m_SkeletonPose";
        // The forward map is sized by human nodes and the reverse map by avatar nodes. With 25
        // human and 60 avatar nodes, the lengths must be 25 and 60, the forward indices are tested
        // against 60 and the reverse ones against 25. Without human nodes the lengths are not
        // tested, but the indices still are.
        if (humanNodes != 0 && constant.m_HumanSkeletonIndexArray.size() != humanNodes)
            return "m_HumanSkeletonIndexArray";
        if (humanNodes != 0 && constant.m_HumanSkeletonReverseIndexArray.size() != avatarNodes)
            return "m_HumanSkeletonReverseIndexArray";
        if (!MapFits(constant.m_HumanSkeletonIndexArray, avatarNodes))
            return "m_HumanSkeletonIndexArray";
        if (!MapFits(constant.m_HumanSkeletonReverseIndexArray, humanNodes))
            return "m_HumanSkeletonReverseIndexArray";
    }
    const uint32_t rootMotionNodes = NodeCount(constant.m_RootMotionSkeleton);
    // An empty map is accepted because `CreateAvatarConstant` leaves it empty for a human, even
    // when a root-motion skeleton is given.
    if (!constant.m_RootMotionSkeletonIndexArray.empty() &&
        constant.m_RootMotionSkeletonIndexArray.size() != rootMotionNodes)
        return "m_RootMotionSkeletonIndexArray";
    if (!MapFits(constant.m_RootMotionSkeletonIndexArray, avatarNodes))
        return "m_RootMotionSkeletonIndexArray";
    return nullptr;
}

void RegisterAvatarConstantRenames()
{
    RegisterAllowNameConversion("AvatarConstant", "m_Skeleton", "m_AvatarSkeleton");
    RegisterAllowNameConversion("AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose");
}

} // namespace quorvin
