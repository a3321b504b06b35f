// `AvatarConstant`: the compiled, read-only description of one avatar: its skeleton with the
// reference and default poses, the name IDs of its nodes, an optional `Human` with the index maps
// between the human skeleton and the avatar skeleton, and, for generic avatars, the root-motion
// bone with its small root-motion skeleton. The avatar asset reads one into its chained allocator;
// nothing writes it afterwards. A constant made by `CreateAvatarConstant` only points to the
// skeletons, poses and human it is given and owns its three index arrays.
#pragma once

#include "engine/modules/animation/runtime/Human.h"
#include "engine/modules/animation/runtime/Skeleton.h"

#include <cstdint>

namespace quorvin
{

struct AvatarConstant
{
    OffsetPtr<Skeleton> m_AvatarSkeleton;
    OffsetPtr<SkeletonPose> m_AvatarSkeletonPose;
    OffsetPtr<SkeletonPose> m_DefaultPose;
    BlobArray<uint32_t> m_SkeletonNameIDArray;
    OffsetPtr<Human> m_Human;
    BlobArray<int32_t> m_HumanSkeletonIndexArray;
    BlobArray<int32_t> m_HumanSkeletonReverseIndexArray;
    int32_t m_RootMotionBoneIndex = -1;
    xform m_RootMotionBoneX;
    OffsetPtr<Skeleton> m_RootMotionSkeleton;
    OffsetPtr<SkeletonPose> m_RootMotionSkeletonPose;
    BlobArray<int32_t> m_RootMotionSkeletonIndexArray;

    static constexpr const char* kTypeName = "AvatarConstant";
    static constexpr int32_t kVersion = 3;
    void Transfer(ConstantTransfer& t);
};

AvatarConstant* CreateAvatarConstant(Skeleton* avatarSkeleton, SkeletonPose* avatarSkeletonPose,
                                     SkeletonPose* defaultPose, Human* human, Skeleton* rootMotionSkeleton,
                                     int32_t rootMotionBoneIndex, const xform& rootMotionBoneX,
                                     memory::Allocator& allocator);
void DestroyAvatarConstant(AvatarConstant* constant, memory::Allocator& allocator);

// Humanoid: a human whose skeleton has at least one node.
bool IsHumanoid(const AvatarConstant& constant);
// Null when every index of the constant (skeleton parents, human bones, the three maps and the
// root-motion bone) lies inside its array and the maps have their skeletons' node counts; else
// the field that fails.
const char* FindBadIndex(const AvatarConstant& constant);

// The stored names older data used: "m_Skeleton" and "m_SkeletonPose" of "AvatarConstant".
// Called once at start-up, before any avatar is read.
void RegisterAvatarConstantRenames();

} // namespace quorvin
