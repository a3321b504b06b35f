#include "engine/modules/animation/runtime/AvatarConstant.h"
#include "engine/modules/animation/runtime/ConstantIO.h"
#include "tools/animation/AnimationFixtures.h"
#include "tools/animation/StoredConstant.h"

#include <gtest/gtest.h>

using namespace quorvin;
using namespace animationfixtures;

TEST(HumanTest, DefaultsAndTheHumanoidTest)
{
    Human human;
    // The masses are fractions of a total of 82.5, so the array as a whole adds up to 1.
    EXPECT_FLOAT_EQ(human.m_HumanBoneMass[0], 12.0f / 82.5f);
    EXPECT_FLOAT_EQ(human.m_HumanBoneMass[1], 10.0f / 82.5f);
    EXPECT_EQ(human.m_HumanBoneMass[21], 0.0f);
    EXPECT_EQ(human.m_HumanBoneMass[22], 0.0f);
    EXPECT_EQ(human.m_HumanBoneMass[23], 0.0f);
    float sum = 0.0f;
    for (float mass : human.m_HumanBoneMass)
        sum += mass;
    // Adding the rounded fractions one after another loses a little precision, hence a tolerance
    // of about four float epsilons instead of equality.
    EXPECT_NEAR(sum, 1.0f, 4 * 1.2e-7f);
    EXPECT_EQ(human.m_HumanBoneIndex[23], -1);
    EXPECT_EQ(human.m_ArmStretch, 0.05f);
    // A default human has bone masses but no mapped bone and no skeleton set, which is not enough
    // to count as humanoid.
    EXPECT_FALSE(IsHumanoid(&human));

    // A present human whose skeleton has no node is not humanoid, nor is its avatar.
    memory::ChainedAllocator allocator(4096);
    human.m_Skeleton.Set(CreateSkeleton(0, 0, allocator));
    EXPECT_FALSE(IsHumanoid(&human));
    AvatarConstant* avatar = CreateAvatarConstant(BuildChainSkeleton(3, allocator), nullptr, nullptr, &human, nullptr,
                                                  -1, xform(), allocator);
    EXPECT_FALSE(IsHumanoid(*avatar));
    EXPECT_TRUE(IsHumanoid(*BuildHumanoidAvatar(allocator)));
}

TEST(HumanTest, HandleAndColliderArraysHaveTheirDefaults)
{
    memory::ChainedAllocator allocator(4096);
    // A count of zero gives a null pointer, so callers must not expect an empty but valid array.
    EXPECT_EQ(CreateHandleArray(0, allocator, 16), nullptr);
    const Handle* handles = CreateHandleArray(2, allocator, 16);
    ASSERT_NE(handles, nullptr);
    // Checking the last element shows that the defaults reach past the first one. 0xFFFFFFFF is -1
    // as an unsigned value, and it marks both the parent index and the ID as unset.
    EXPECT_EQ(handles[1].m_ParentHumanIndex, 0xFFFFFFFFu);
    EXPECT_EQ(handles[1].m_ID, 0xFFFFFFFFu);
    EXPECT_EQ(handles[1].m_X, xform());
    const Collider* colliders = CreateHumanColliderArray(3, allocator, 16);
    ASSERT_NE(colliders, nullptr);
    EXPECT_EQ(colliders[2].m_Type, 1u);
    EXPECT_EQ(colliders[2].m_ZMotionType, 0u);
    EXPECT_EQ(colliders[2].m_MaxLimitZ, 0.0f);
}

TEST(HumanTest, NullHandIsStoredAsFifteenAbsentBones)
{
    memory::ChainedAllocator allocator(4096);
    Human* human = BuildHuman(allocator);
    // The hand has to be null before storing; otherwise the -1 entries below could simply be the
    // fixture's own data.
    ASSERT_TRUE(human->m_RightHand.IsNull());
    StoredConstant stored;
    StoreConstant(stored, allocator, "Avatar", "m_Human", *human);
    for (ReadKind kind : kAllReadKinds)
    {
        SCOPED_TRACE(ReadKindName(kind));
        const Human* read = ReadStoredConstant<Human>(stored, kind, allocator, "Avatar", "m_Human");
        ASSERT_NE(read, nullptr);
        // Null does not survive the round trip: the reader gets a present hand whose bone indices
        // are -1. Code that handles read data must therefore look at the indices and not only at
        // the pointer.
        ASSERT_FALSE(read->m_RightHand.IsNull());
        for (int32_t bone : read->m_RightHand->m_HandBoneIndex)
            EXPECT_EQ(bone, -1);
        // The left hand keeps its real index, so the absent-bone filling touches just the hand
        // that was null.
        EXPECT_EQ(read->m_LeftHand->m_HandBoneIndex[0], 17);
        EXPECT_TRUE(IsHumanoid(read));
    }
}

TEST(AvatarConstantTest, IndexMaps)
{
    memory::ChainedAllocator allocator(4096);
    // Nothing given: no skeleton, no human, empty arrays, no root-motion bone.
    AvatarConstant* bare = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), allocator);
    EXPECT_FALSE(IsHumanoid(*bare));
    EXPECT_EQ(bare->m_RootMotionBoneIndex, -1);
    EXPECT_EQ(bare->m_HumanSkeletonIndexArray.size(), 0u);
    EXPECT_EQ(bare->m_RootMotionSkeletonIndexArray.size(), 0u);

    // Human nodes with IDs the avatar lacks map to −1; two human nodes of one ID both map to the
    // first avatar node, and the reverse entry keeps the higher human index.
    Skeleton* avatarSkeleton = BuildChainSkeleton(4, allocator);
    Human* human = memory::New<Human>(allocator);
    Skeleton* humanSkeleton = CreateSkeleton(4, 0, allocator);
    // Human node 0 asks for avatar node 2, node 1 for an ID the chain does not have, node 2 for
    // avatar node 2 again, and node 3 for avatar node 0. The forward map is thus 2, -1, 2, 0.
    const uint32_t ids[4] = {avatarSkeleton->m_ID[2], 999u, avatarSkeleton->m_ID[2], avatarSkeleton->m_ID[0]};
    for (uint32_t i = 0; i < 4; ++i)
    {
        humanSkeleton->m_ID[i] = ids[i];
        // Parents form a simple chain: node 0 gets -1 as the root, and each later node hangs from
        // the one before it.
        humanSkeleton->m_Node[i].m_ParentId = int32_t(i) - 1;
    }
    human->m_Skeleton.Set(humanSkeleton);
    AvatarConstant* avatar =
        CreateAvatarConstant(avatarSkeleton, nullptr, nullptr, human, nullptr, -1, xform(), allocator);
    ASSERT_EQ(avatar->m_HumanSkeletonIndexArray.size(), 4u);
    EXPECT_EQ(avatar->m_HumanSkeletonIndexArray[0], 2);
    EXPECT_EQ(avatar->m_HumanSkeletonIndexArray[1], -1);
    EXPECT_EQ(avatar->m_HumanSkeletonIndexArray[2], 2);
    ASSERT_EQ(avatar->m_HumanSkeletonReverseIndexArray.size(), 4u);
    // Indexed by avatar node: node 0 is claimed by human node 3, node 2 by human nodes 0 and 2
    // with 2 winning, and nodes 1 and 3 by none.
    const int32_t reverse[4] = {3, -1, 2, -1};
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(avatar->m_HumanSkeletonReverseIndexArray[i], reverse[i]) << i;
    // A null result means no index was rejected, so -1 entries and duplicate targets count as
    // valid.
    EXPECT_EQ(FindBadIndex(*avatar), nullptr);

    // A generic avatar maps its root-motion skeleton instead.
    AvatarConstant* generic = BuildGenericAvatar(5, allocator);
    ASSERT_EQ(generic->m_RootMotionSkeletonIndexArray.size(), 2u);
    EXPECT_EQ(generic->m_RootMotionSkeletonIndexArray[1], 1);
    EXPECT_EQ(generic->m_HumanSkeletonIndexArray.size(), 0u);

    // The chained allocator is never asked to free single objects here, so a heap is used to run
    // the destroy path. The avatar must go back to the allocator that created it, and destroying
    // null is allowed.
    memory::QuorvinAllocator heap(kMemAnimation);
    DestroyAvatarConstant(CreateAvatarConstant(avatarSkeleton, nullptr, nullptr, human, nullptr, -1, xform(), heap),
                          heap);
    DestroyAvatarConstant(nullptr, heap);
}

namespace
{
// An avatar as older data stores it: `version`, and optionally the skeleton under its old name.
struct OlderAvatar
{
    // Borrowed from the test; this type neither creates nor frees it.
    AvatarConstant* avatar = nullptr;
    int32_t version = 1;
    bool oldNames = false;

    // The data carries the real type's name because the test reads it back as an AvatarConstant.
    static constexpr const char* kTypeName = "AvatarConstant";
    void Transfer(ConstantTransfer& t)
    {
        if (oldNames)
        {
            // This branch writes three fields only. The human, the root-motion skeleton and the
            // index arrays are left out, so the reader has to fill them in itself.
            t.GetTransfer().SetVersion(version);
            TransferPointer(t, "m_Skeleton", avatar->m_AvatarSkeleton);
            TransferPointer(t, "m_SkeletonPose", avatar->m_AvatarSkeletonPose);
            TransferInt32(t, "m_RootMotionBoneIndex", avatar->m_RootMotionBoneIndex);
            return;
        }
        avatar->Transfer(t);
        // Set after the full transfer, so that the case's number is the last version set.
        t.GetTransfer().SetVersion(version);
    }
};
} // namespace

TEST(AvatarConstantTest, OlderStoredVersionsAreUpgraded)
{
    // Needed before the reads below: the third case stores m_Skeleton and m_SkeletonPose, which
    // must end up in m_AvatarSkeleton and m_AvatarSkeletonPose.
    RegisterAvatarConstantRenames();
    memory::ChainedAllocator allocator(4096);
    struct Case
    {
        const char* label;
        int32_t version;
        bool humanoid;
        bool oldNames;
    };
    const Case cases[] = {
        {"version 1, root-motion bone", 1, false, false},
        {"version 2, humanoid", 2, true, false},
        {"old field names", 1, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        AvatarConstant* original = c.humanoid ? BuildHumanoidAvatar(allocator) : BuildGenericAvatar(5, allocator);
        if (c.humanoid)
        {
            // The stored reverse map is stale; the read rebuilds it from the human index map.
            for (uint32_t i = 0; i < original->m_HumanSkeletonReverseIndexArray.size(); ++i)
                original->m_HumanSkeletonReverseIndexArray[i] = -1;
        }
        OlderAvatar older{original, c.version, c.oldNames};
        StoredConstant stored;
        StoreConstant(stored, allocator, "Avatar", "m_Avatar", older);
        for (ReadKind kind : {ReadKind::kSafeRead, ReadKind::kSafeReadSwapped})
        {
            const AvatarConstant* read =
                ReadStoredConstant<AvatarConstant>(stored, kind, allocator, "Avatar", "m_Avatar");
            ASSERT_NE(read, nullptr);
            const Skeleton& skeleton = *read->m_AvatarSkeleton;
            ASSERT_EQ(skeleton.m_NodeCount, original->m_AvatarSkeleton->m_NodeCount);
            if (c.humanoid)
            {
                // Entry 1 is the telling one: it was stored as -1 and can only become 0 through
                // the rebuild. Entry 0 stays -1 because no human node maps to that avatar node.
                EXPECT_EQ(read->m_HumanSkeletonReverseIndexArray[1], 0);
                EXPECT_EQ(read->m_HumanSkeletonReverseIndexArray[0], -1);
                continue;
            }
            // The whole avatar skeleton serves as root-motion skeleton, mapped one to one.
            ASSERT_FALSE(read->m_RootMotionSkeleton.IsNull());
            // The generic fixture's own root-motion map has two entries for five avatar nodes, so
            // a full-size skeleton and map here show that the upgrade replaced them.
            EXPECT_EQ(read->m_RootMotionSkeleton->m_NodeCount, skeleton.m_NodeCount);
            EXPECT_EQ(read->m_RootMotionSkeleton->m_ID[4], skeleton.m_ID[4]);
            ASSERT_EQ(read->m_RootMotionSkeletonIndexArray.size(), skeleton.m_NodeCount);
            for (uint32_t i = 0; i < skeleton.m_NodeCount; ++i)
                EXPECT_EQ(read->m_RootMotionSkeletonIndexArray[i], int32_t(i));
            EXPECT_EQ(read->m_RootMotionSkeletonPose->m_X[3], read->m_AvatarSkeletonPose->m_X[3]);
        }
    }
}
