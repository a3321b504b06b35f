// Binding the animator's layout to the hierarchy prefab: path hashes, first-of-a-name, human bones,
// the constant optimisation, the writers and the destroy listener.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/modules/animation/binding/AnimatorBindings.h"
#include "engine/modules/animation/runtime/AvatarConstant.h"
#include "engine/modules/animation/runtime/Human.h"
#include "engine/modules/animation/runtime/MuscleClip.h"
#include "engine/modules/animation/runtime/Skeleton.h"
#include "engine/modules/animation/runtime/ValueArray.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"
#include "tools/animation/LegacyAnimationFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
GenericBinding Transform(const char* path, uint32_t attribute)
{
    GenericBinding binding;
    binding.path = *path != 0 ? Crc(path) : 0;
    binding.attribute = attribute;
    binding.classID = 4;
    return binding;
}

} // namespace

TEST(AnimatorBindingsTest, PathHashesAndTheFirstChildOfAName)
{
    animationfixtures::HierarchyPrefab prefab = animationfixtures::BuildHierarchyPrefab();
    std::vector<HierarchyPathEntry> entries;
    CollectHierarchyPathHashes(prefab.root->GetTransform(), 0, entries, nullptr, false);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].pathHash, 0u);
    EXPECT_EQ(entries[2].pathHash, Crc("Arm/Hand"));
    EXPECT_EQ(entries[3].pathHash, Crc("Arm/Hand/Tip"));
    EXPECT_EQ(entries[4].pathHash, Crc("Arm")) << "the second Arm hashes like the first";

    AnimationObjects objects;
    quorvin::memory::ChainedAllocator allocator(1 << 16);
    GenericBinding active;
    active.attribute = Crc("m_IsActive");
    active.classID = 1;
    AnimationClip& clip = MakeMuscleClip(objects, {Transform("Arm", 1), Transform("Arm/Hand", 2), active}, 8, {});
    AnimationSetBindings* set = CreateClipAnimationSetBindings({&clip}, allocator);
    AnimatorBoundBindings* bound =
        BindAnimatorHierarchy(*set, prefab.root->GetTransform(), nullptr, false, allocator);
    ASSERT_EQ(bound->transforms.size(), 2u);
    EXPECT_EQ(bound->transforms[0].targetObject, prefab.arm) << "only the first Arm binds";
    EXPECT_EQ(bound->changeMask, 3);
    ASSERT_EQ(bound->floats.size(), 1u);
    EXPECT_EQ(bound->floats[0].type, 0) << "the animator's own object is never deactivated";

    // Writers: evaluated values go into the transforms with change flags sent once.
    quorvin::ValueArray& values = *bound->defaultValues;
    values.m_PositionValues.data()[0] = quorvin::float4(1, 2, 3, 0);
    values.m_QuaternionValues.data()[0] = quorvin::float4(0, 0, 0, 2);
    WriteTransformValues(*bound, values, nullptr);
    DispatchTransformChanges(prefab.root->GetTransform());
    EXPECT_FLOAT_EQ(prefab.arm->GetLocalPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(prefab.hand->GetLocalRotation().w, 1.0f) << "normalised";
    EXPECT_EQ(prefab.arm->GetPendingChanges(), 0);

    // Destroying a bound transform clears its entries; later writes skip them.
    DestroyObjectHighLevel(&prefab.hand->GetGameObject(), true);
    EXPECT_EQ(bound->transforms[1].targetObject, nullptr);
    WriteTransformValues(*bound, values, nullptr);
    DestroyAnimatorBoundBindings(bound, allocator);
    DestroyAnimationSetBindings(set, allocator);
    animationfixtures::DestroyHierarchyPrefab(prefab);
}

TEST(AnimatorBindingsTest, ConstantsThatHoldAreNotEvaluatedAndHumanBonesAreLeftToThePose)
{
    animationfixtures::HierarchyPrefab prefab = animationfixtures::BuildHierarchyPrefab();
    AnimationObjects objects;
    quorvin::memory::ChainedAllocator allocator(1 << 16);
    // A varying position and two constant rotations: the hand's identity (holds) and the tip's
    // quarter turn (differs from the identity the tip has).
    AnimationClip& clip = MakeMuscleClip(objects, {Transform("Arm", 1), Transform("Arm/Hand", 2), Transform("Arm/Hand/Tip", 2)},
                               3, {0, 0, 0, 1, 0, 0.7071068f, 0, 0.7071068f});
    AnimationSetBindings* set = CreateClipAnimationSetBindings({&clip}, allocator);
    ASSERT_EQ(set->varyingTransformCount, 1);
    ASSERT_EQ(set->transformCount, 3u);
    AnimatorBoundBindings* bound = BindAnimatorHierarchy(*set, prefab.root->GetTransform(), nullptr, true, allocator);
    EXPECT_EQ(bound->evaluatedTransformCount, 3) << "the differing tip keeps every constant up to it";
    EXPECT_FALSE(bound->constantOptimization);
    DestroyAnimatorBoundBindings(bound, allocator);
    prefab.tip->SetLocalRotation(Quaternionf(0, 0.7071068f, 0, 0.7071068f));
    bound = BindAnimatorHierarchy(*set, prefab.root->GetTransform(), nullptr, true, allocator);
    EXPECT_EQ(bound->evaluatedTransformCount, 1);
    EXPECT_TRUE(bound->constantOptimization);
    EXPECT_EQ(bound->evaluatedLayout->m_ValueArray.size(), 1u);
    DestroyAnimatorBoundBindings(bound, allocator);

    // A humanoid avatar whose skeleton node "Arm" is a human bone: no generic binding for it.
    auto* skeleton = quorvin::memory::New<quorvin::Skeleton>(allocator);
    skeleton->m_NodeCount = 1;
    skeleton->m_Node.Set(quorvin::memory::NewArray<quorvin::Node>(allocator, 1));
    auto* ids = quorvin::memory::NewArray<uint32_t>(allocator, 1);
    ids[0] = Crc("Arm");
    skeleton->m_ID.Set(ids);
    auto* avatar = quorvin::memory::New<quorvin::AvatarConstant>(allocator);
    avatar->m_AvatarSkeleton.Set(skeleton);
    avatar->m_Human.Set(quorvin::memory::New<quorvin::Human>(allocator));
    auto* reverse = quorvin::memory::NewArray<int32_t>(allocator, 1);
    reverse[0] = 5;
    avatar->m_HumanSkeletonReverseIndexArray.m_Count = 1;
    avatar->m_HumanSkeletonReverseIndexArray.m_Data.Set(reverse);
    bound = BindAnimatorHierarchy(*set, prefab.root->GetTransform(), avatar, false, allocator);
    EXPECT_EQ(bound->transforms[0].targetObject, nullptr);
    EXPECT_EQ(bound->transforms[1].targetObject, prefab.hand);
    DestroyAnimatorBoundBindings(bound, allocator);
    DestroyAnimationSetBindings(set, allocator);
    animationfixtures::DestroyHierarchyPrefab(prefab);
}
