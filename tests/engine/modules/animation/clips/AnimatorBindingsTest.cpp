// Binding the animator's layout to the hierarchy prefab: path hashes, first-of-a-name, human bones,
// the constant optimisation, the writers and the destroy listener; the optimized hierarchy's
// exposed children, node triples and scale flags; root writers, layer flags and parameter defaults.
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
#include "engine/modules/animation/runtime/ValueArrayOperations.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"
#include "tools/animation/AnimationFixtures.h"
#include "tools/animation/LegacyAnimationFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Builds small clips over a fixed prefab, turns their bindings into a binding set, binds that set
// to live transforms and then checks both the bound tables and what the writers put into the
// scene. Data runs from MakeMuscleClip through one of the Create...AnimationSetBindings calls to a
// BindAnimator... call, and the bound result carries default values that the tests overwrite and
// write back. The optimized route first needs exposed transforms bound from an avatar, because
// BindAnimatorOptimized takes them as input. Tests release in reverse order of creation: bound
// bindings, skeleton bindings, set, prefab.
GenericBinding Transform(const char* path, uint32_t attribute)
{
    GenericBinding binding;
    // An empty path becomes 0 without hashing, the same value CollectHierarchyPathHashes reports
    // for the root entry, so Transform("", 1) addresses the animator's own transform. Across these
    // tests attribute 1 is a position, 2 a rotation and 3 a scale.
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
    // The five entries are the root, the first Arm, its Hand, the Hand's Tip and the second Arm.
    // The second Arm comes after the Tip, so the walk goes depth first and a child's whole subtree
    // precedes its next sibling.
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
    // The 8 counts the clip's varying floats: 3 for the arm's position, 4 for the hand's rotation
    // and 1 for the active flag. It has to agree with the binding list; the empty list after it
    // means no constants.
    AnimationClip& clip = MakeMuscleClip(objects, {Transform("Arm", 1), Transform("Arm/Hand", 2), active}, 8, {});
    AnimationSetBindings* set = CreateClipAnimationSetBindings({&clip}, allocator);
    AnimatorBoundBindings* bound =
        BindAnimatorHierarchy(*set, prefab.root->GetTransform(), nullptr, nullptr, false, allocator);
    ASSERT_EQ(bound->transforms.size(), 2u);
    EXPECT_EQ(bound->transforms[0].targetObject, prefab.arm) << "only the first Arm binds";
    EXPECT_EQ(bound->changeMask, 3);
    // `active` sets no path, so it lands on the animator's own object. The entry is kept with type
    // 0 instead of being removed.
    ASSERT_EQ(bound->floats.size(), 1u);
    EXPECT_EQ(bound->floats[0].type, 0) << "the animator's own object is never deactivated";

    // Writers: evaluated values go into the transforms with change flags sent once.
    quorvin::ValueArray& values = *bound->evaluation.defaultValues;
    values.m_PositionValues.data()[0] = quorvin::float4(1, 2, 3, 0);
    // Each kind of value has its own slot numbering: position slot 0 is the arm's and rotation
    // slot 0 the hand's, although they are transforms[0] and transforms[1]. The length of 2 is
    // deliberate, since the write must bring it back to 1.
    values.m_QuaternionValues.data()[0] = quorvin::float4(0, 0, 0, 2);
    WriteTransformValues(*bound, values, nullptr);
    // WriteTransformValues leaves the change flags pending and this call sends them. Without it
    // the positions would be set, but the check for no pending changes on the arm would have
    // nothing behind it.
    DispatchTransformChanges(prefab.root->GetTransform());
    EXPECT_FLOAT_EQ(prefab.arm->GetLocalPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(prefab.hand->GetLocalRotation().w, 1.0f) << "normalised";
    EXPECT_EQ(prefab.arm->GetPendingChanges(), 0);

    // Destroying a bound transform clears its entries; later writes skip them.
    DestroyObjectHighLevel(&prefab.hand->GetGameObject(), true);
    EXPECT_EQ(bound->transforms[1].targetObject, nullptr);
    WriteTransformValues(*bound, values, nullptr);
    // The bound entries point into the prefab, and destroying a transform reaches back into them
    // to clear the pointer. So the bound bindings go first and the prefab last.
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
    // Varying transforms come first in the set and constants follow: the arm's position is entry
    // 0, then the hand's and the tip's constant rotations. The evaluated count below is a length
    // from the front of this order, so it can only drop constants from the end.
    ASSERT_EQ(set->varyingTransformCount, 1);
    ASSERT_EQ(set->transformCount, 3u);
    AnimatorBoundBindings* bound = BindAnimatorHierarchy(*set, prefab.root->GetTransform(), nullptr, nullptr, true, allocator);
    // The hand's constant already holds and could be left out by itself, but the tip behind it
    // differs, so the prefix must run to the tip: 1 varying + 2 constants = 3.
    EXPECT_EQ(bound->evaluatedTransformCount, 3) << "the differing tip keeps every constant up to it";
    EXPECT_FALSE(bound->constantOptimization);
    DestroyAnimatorBoundBindings(bound, allocator);
    // Constants are compared with the transforms while binding, so the tip is moved to the clip's
    // quarter turn between two binds. Both constants now hold, and the next bind evaluates only
    // the one varying transform.
    prefab.tip->SetLocalRotation(Quaternionf(0, 0.7071068f, 0, 0.7071068f));
    bound = BindAnimatorHierarchy(*set, prefab.root->GetTransform(), nullptr, nullptr, true, allocator);
    EXPECT_EQ(bound->evaluatedTransformCount, 1);
    EXPECT_TRUE(bound->constantOptimization);
    // The value layout is cut down together with the count; it holds the arm's position alone, not
    // three entries with two unused.
    EXPECT_EQ(bound->evaluation.layout->m_ValueArray.size(), 1u);
    DestroyAnimatorBoundBindings(bound, allocator);

    // A humanoid avatar whose skeleton node "Arm" is a human bone: no generic binding for it.
    auto* skeleton = quorvin::memory::New<quorvin::Skeleton>(allocator);
    skeleton->m_NodeCount = 1;
    skeleton->m_Node.Set(quorvin::memory::NewArray<quorvin::Node>(allocator, 1));
    auto* ids = quorvin::memory::NewArray<uint32_t>(allocator, 1);
    // m_ID and the reverse index array run in parallel by skeleton node: node 0 is named "Arm"
    // here, and reverse[0] below gives that same node a human bone index.
    ids[0] = Crc("Arm");
    skeleton->m_ID.Set(ids);
    auto* avatar = quorvin::memory::New<quorvin::AvatarConstant>(allocator);
    avatar->m_AvatarSkeleton.Set(skeleton);
    avatar->m_Human.Set(quorvin::memory::New<quorvin::Human>(allocator));
    auto* reverse = quorvin::memory::NewArray<int32_t>(allocator, 1);
    reverse[0] = 5;
    avatar->m_HumanSkeletonReverseIndexArray.m_Count = 1;
    avatar->m_HumanSkeletonReverseIndexArray.m_Data.Set(reverse);
    bound = BindAnimatorHierarchy(*set, prefab.root->GetTransform(), avatar, nullptr, false, allocator);
    // The human bone's entry stays in place with a null target. Entries therefore keep the set's
    // order, and the hand is still at index 1.
    EXPECT_EQ(bound->transforms[0].targetObject, nullptr);
    EXPECT_EQ(bound->transforms[1].targetObject, prefab.hand);
    DestroyAnimatorBoundBindings(bound, allocator);
    DestroyAnimationSetBindings(set, allocator);
    animationfixtures::DestroyHierarchyPrefab(prefab);
}

namespace
{
// A generic avatar over the prefab: nodes "" (the root), "Arm", "Arm/Hand", "Arm/Hand/Tip" in a
// chain, named by their path hashes; node n's pose has position (0, n, 0), the identity rotation
// and scale n + 1.
quorvin::AvatarConstant* BuildPrefabAvatar(quorvin::memory::Allocator& allocator)
{
    const char* paths[] = {"", "Arm", "Arm/Hand", "Arm/Hand/Tip"};
    quorvin::Skeleton* skeleton = quorvin::CreateSkeleton(4, 0, allocator);
    auto* names = quorvin::memory::NewArray<uint32_t>(allocator, 4);
    for (uint32_t i = 0; i < 4; ++i)
    {
        // Each node's parent is the one before it, giving -1, 0, 1, 2, where -1 marks the root.
        // This works only because the paths are listed as a single chain, parent first.
        skeleton->m_Node[i].m_ParentId = int32_t(i) - 1;
        // The same path hash goes into the skeleton's own IDs and into the separate name array.
        // CreateSkeleton has already provided m_ID, while `names` is allocated here and handed to
        // the avatar at the end.
        skeleton->m_ID[i] = names[i] = *paths[i] != 0 ? Crc(paths[i]) : 0;
    }
    quorvin::SkeletonPose* pose = quorvin::CreateSkeletonPose(skeleton, allocator);
    for (uint32_t i = 0; i < 4; ++i)
    {
        pose->m_X[i].t = quorvin::float4(0, float(i), 0, 0);
        // Scales are 1, 2, 3 and 4 for nodes 0 to 3. The optimized test depends on these figures:
        // its arm constant of 2 holds only because node 1 has scale 2, so changing the formula
        // changes which constants are left out.
        pose->m_X[i].s = quorvin::float4(float(i + 1), float(i + 1), float(i + 1), 1);
    }
    quorvin::AvatarConstant* avatar = quorvin::CreateAvatarConstant(
        skeleton, pose, quorvin::CreateSkeletonPose(skeleton, allocator), nullptr, nullptr, -1, quorvin::xform(),
        allocator);
    avatar->m_SkeletonNameIDArray.Set(names, 4);
    return avatar;
}

GenericBinding Float(const char* path, uint16_t classID, const char* attribute)
{
    GenericBinding binding;
    // The path follows the same rule as in Transform, but the attribute is the hash of a property
    // or parameter name and not a small number.
    binding.path = *path != 0 ? Crc(path) : 0;
    binding.attribute = Crc(attribute);
    binding.classID = classID;
    return binding;
}
} // namespace

TEST(AnimatorBindingsTest, TheOptimizedHierarchyMovesOnlyExposedChildrenFromThePose)
{
    animationfixtures::HierarchyPrefab prefab = animationfixtures::BuildHierarchyPrefab();
    AnimationObjects objects;
    quorvin::memory::ChainedAllocator allocator(1 << 16);
    quorvin::AvatarConstant* avatar = BuildPrefabAvatar(allocator);
    // A varying hand position and a float on the tip's game object, then constants: the arm's
    // scale (2, as the pose has it) and the tip's identity rotation (as the pose has it).
    AnimationClip& clip = MakeMuscleClip(
        objects,
        {Transform("Arm/Hand", 1), Float("Arm/Hand/Tip", 1, "m_IsActive"), Transform("Arm", 3), Transform("Arm/Hand/Tip", 2)},
        4, {2, 2, 2, 0, 0, 0, 1});
    AnimationSetBindings* set = CreateClipAnimationSetBindings({&clip}, allocator);
    ASSERT_EQ(set->varyingTransformCount, 1);

    Nuvra::Transform& root = prefab.root->GetTransform();
    SkeletonTransformBindings* skeleton = BindExposedTransforms(root, *avatar, allocator);
    ASSERT_EQ(skeleton->exposed.size(), 2u) << "both direct children named Arm follow node 1";
    EXPECT_EQ(skeleton->exposed[0].transform, prefab.arm);
    EXPECT_EQ(skeleton->exposed[1].transform, prefab.secondArm);
    EXPECT_EQ(skeleton->exposed[0].poseIndex, 1);
    // BindExposedTransforms fills only the exposed list. The per-node transforms come from
    // BindSkeletonTransforms, which the last test covers.
    EXPECT_TRUE(skeleton->nodeTransforms.empty());

    AnimatorBoundBindings* bound = BindAnimatorOptimized(*set, root, *avatar, nullptr, *skeleton, false, allocator);
    // No transform is a direct target on this route: values reach the scene through a skeleton
    // pose, and only for exposed children.
    EXPECT_TRUE(bound->transforms.empty());
    EXPECT_EQ(bound->rootPositionIndex, -1);
    ASSERT_EQ(bound->floats.size(), 1u);
    EXPECT_EQ(bound->floats[0].targetObject, &prefab.tip->GetGameObject()) << "bound through the tip's node";
    // There is one flag for each exposed child, in the order of `exposed`. Both are 1 because both
    // children follow node 1, whose scale the clip animates.
    EXPECT_EQ(bound->exposedScaleFlags, (std::vector<uint8_t>{1, 1})) << "the arm's scale is animated";
    // Node triples: the hand's position, the arm's scale and the tip's rotation, each slot 0.
    const std::vector<SkeletonNodeValues>& triples = bound->evaluation.nodeValues;
    // One triple belongs to each avatar node, and each member is a slot in the value array of its
    // kind, or -1 where the clip has no such value. The three animated values are of different
    // kinds, so each is slot 0 of its own array.
    ASSERT_EQ(triples.size(), 4u);
    EXPECT_EQ(triples[2].position, 0);
    EXPECT_EQ(triples[1].scale, 0);
    EXPECT_EQ(triples[3].rotation, 0);
    EXPECT_EQ(triples[0].position, -1);
    // Defaults come from the avatar's pose.
    const quorvin::ValueArray& defaults = *bound->evaluation.defaultValues;
    // Position slot 0 is the hand's, node 2, whose pose has y = 2; scale slot 0 is the arm's, node
    // 1, with 1 + 1 = 2. Neither number is read from the prefab.
    EXPECT_FLOAT_EQ(defaults.m_PositionValues.data()[0].y, 2.0f);
    EXPECT_FLOAT_EQ(defaults.m_ScaleValues.data()[0].x, 2.0f);
    DestroyAnimatorBoundBindings(bound, allocator);

    // The constants hold against the pose: only the varying position is evaluated.
    bound = BindAnimatorOptimized(*set, root, *avatar, nullptr, *skeleton, true, allocator);
    EXPECT_TRUE(bound->constantOptimization);
    EXPECT_EQ(bound->evaluatedTransformCount, 1);
    EXPECT_EQ(bound->evaluation.nodeValues[1].scale, -1) << "not evaluated";

    // The exposed children take the pose; scale over the animator's own.
    root.SetLocalScale(Vector3f(2, 2, 2));
    quorvin::SkeletonPose* pose = quorvin::CreateSkeletonPose(avatar->m_AvatarSkeleton.Get(), allocator);
    pose->m_X[1].t = quorvin::float4(0, 3, 0, 0);
    pose->m_X[1].q = quorvin::float4(0, 0, 0, 2);
    pose->m_X[1].s = quorvin::float4(4, 4, 4, 1);
    WriteExposedTransforms(*skeleton, *bound, *pose);
    EXPECT_FLOAT_EQ(prefab.arm->GetLocalPosition().y, 3.0f);
    EXPECT_FLOAT_EQ(prefab.secondArm->GetLocalPosition().y, 3.0f);
    EXPECT_FLOAT_EQ(prefab.arm->GetLocalRotation().w, 1.0f);
    // The pose's scale of 4 is divided by the animator's own scale of 2, so the child's local
    // scale becomes 2.
    EXPECT_FLOAT_EQ(prefab.arm->GetLocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(prefab.hand->GetLocalPosition().y, 0.0f) << "grandchildren are not exposed";

    // A destroyed exposed child is skipped.
    DestroyObjectHighLevel(&prefab.secondArm->GetGameObject(), true);
    // The slot is cleared, not erased, so the other children keep their index and their scale flag
    // still matches.
    EXPECT_EQ(skeleton->exposed[1].transform, nullptr);
    WriteExposedTransforms(*skeleton, *bound, *pose);
    DestroyAnimatorBoundBindings(bound, allocator);
    DestroySkeletonTransformBindings(skeleton, allocator);
    DestroyAnimationSetBindings(set, allocator);
    animationfixtures::DestroyHierarchyPrefab(prefab);
}

TEST(AnimatorBindingsTest, RootWritersLayerFlagsAndControllerParameterDefaults)
{
    animationfixtures::HierarchyPrefab prefab = animationfixtures::BuildHierarchyPrefab();
    AnimationObjects objects;
    quorvin::memory::ChainedAllocator allocator(1 << 16);
    quorvin::ControllerConstant* controller = animationfixtures::BuildController(allocator);
    // The root's position and rotation, a scale on the arm, and the "Speed" and "Direction"
    // parameters driven by animator curves.
    AnimationClip& clip = MakeMuscleClip(objects,
                                         {Transform("", 1), Transform("", 2), Transform("Arm", 3),
                                          Float("", 95, "Speed"), Float("", 95, "Direction")},
                                         12, {});
    // The controller route takes clip instance IDs, where the clip route takes pointers. The
    // clip's 12 varying floats are 3 + 4 + 3 for the transforms and 1 for each of the two
    // parameters.
    AnimationSetBindings* set = CreateControllerAnimationSetBindings(*controller, {clip.GetInstanceID()}, allocator);
    Nuvra::Transform& root = prefab.root->GetTransform();
    AnimatorBoundBindings* bound = BindAnimatorHierarchy(*set, root, nullptr, controller, false, allocator);
    EXPECT_EQ(bound->rootPositionIndex, 0);
    EXPECT_EQ(bound->rootRotationIndex, 0);
    EXPECT_EQ(bound->rootScaleIndex, -1) << "the scale is the arm's";
    // Layer 0 has an empty mask; layer 1's mask does not name the root motion bone.
    EXPECT_EQ(bound->evaluation.layerFlags, (std::vector<uint8_t>{1, 0}));
    const quorvin::ValueArray& defaults = *bound->evaluation.defaultValues;
    const int32_t speed = quorvin::FindValueIndex(bound->evaluation.layout, Crc("Speed"));
    ASSERT_GE(speed, 0);
    // The lookup has two steps: FindValueIndex gives a place in the layout, and that entry's
    // m_Index gives the slot among the floats. The assertion before it stops a negative result
    // from being used as an index. The 0.5 is the controller's default for "Speed".
    EXPECT_FLOAT_EQ(defaults.m_FloatValues.data()[bound->evaluation.layout->m_ValueArray.data()[speed].m_Index], 0.5f);

    struct Case
    {
        int32_t position, rotation, scale;
        bool skip, expected;
    };
    // Position and rotation count only when they are not skipped, and one of them is enough, as
    // {-1, 0, -1, false} shows. A scale counts even when skipping, so {-1, -1, 0, true} is still
    // true.
    for (const Case& c : {Case{0, 0, -1, false, true}, Case{0, 0, -1, true, false}, Case{-1, -1, 0, true, true},
                          Case{-1, -1, -1, false, false}, Case{-1, 0, -1, false, true}})
    {
        AnimatorBoundBindings probe;
        probe.rootPositionIndex = c.position;
        probe.rootRotationIndex = c.rotation;
        probe.rootScaleIndex = c.scale;
        EXPECT_EQ(HasRootTransformValues(probe, c.skip), c.expected)
            << c.position << " " << c.rotation << " " << c.scale << " skip " << c.skip;
    }

    quorvin::ValueArray& values = *bound->evaluation.defaultValues;
    values.m_PositionValues.data()[0] = quorvin::float4(1, 2, 3, 0);
    values.m_QuaternionValues.data()[0] = quorvin::float4(0, 0, 0, 3);
    // The last argument has the meaning of HasRootTransformValues' skip: the root keeps y = 0
    // although slot 0 holds 2, and the same values arrive once it is false.
    WriteRootTransformValues(*bound, values, root, true);
    EXPECT_FLOAT_EQ(root.GetLocalPosition().y, 0.0f) << "position and rotation skipped";
    WriteRootTransformValues(*bound, values, root, false);
    EXPECT_FLOAT_EQ(root.GetLocalPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(root.GetLocalRotation().w, 1.0f) << "normalised";
    // Unlike WriteTransformValues, the root writer sends its own change flags, so no
    // DispatchTransformChanges call stands between the write and this check.
    EXPECT_EQ(root.GetPendingChanges(), 0) << "dispatched";
    DestroyAnimatorBoundBindings(bound, allocator);
    DestroyAnimationSetBindings(set, allocator);
    animationfixtures::DestroyHierarchyPrefab(prefab);
}

TEST(AnimatorBindingsTest, SkeletonNodesBindTheFirstHumanBoneWithItsAncestorsAndForgetDestroyedOnes)
{
    animationfixtures::HierarchyPrefab prefab = animationfixtures::BuildHierarchyPrefab();
    quorvin::memory::ChainedAllocator allocator(1 << 16);
    quorvin::AvatarConstant* avatar = BuildPrefabAvatar(allocator);
    auto* human = quorvin::memory::NewArray<int32_t>(allocator, 1);
    // This array maps a human bone to its skeleton node, the opposite direction of the reverse
    // array used earlier. Bone 0 is node 2, the hand, so nodes 2, 1 and 0 are required and the
    // tip, node 3, is not.
    human[0] = 2;
    avatar->m_HumanSkeletonIndexArray.Set(human, 1);
    // The hand must move before binding, because the pose is filled at that moment. The 0.5 also
    // tells the live transform apart from the avatar's own pose, which has y = 2 for this node.
    prefab.hand->SetLocalPosition(Vector3f(0, 0.5f, 0));

    SkeletonTransformBindings* skeleton = BindSkeletonTransforms(prefab.root->GetTransform(), *avatar, allocator);
    ASSERT_EQ(skeleton->nodeTransforms.size(), 4u);
    EXPECT_EQ(skeleton->nodeTransforms[0], &prefab.root->GetTransform());
    EXPECT_EQ(skeleton->nodeTransforms[1], prefab.arm);
    EXPECT_EQ(skeleton->nodeTransforms[2], prefab.hand);
    EXPECT_EQ(skeleton->nodeTransforms[3], nullptr) << "below the first bone: not required";
    EXPECT_EQ(skeleton->changeMask, 3);
    EXPECT_FLOAT_EQ(skeleton->pose->m_X[2].t.y, 0.5f) << "the pose starts from the bound transforms";

    // A destroyed node transform is forgotten; writing the pose skips it.
    DestroyObjectHighLevel(&prefab.hand->GetGameObject(), true);
    EXPECT_EQ(skeleton->nodeTransforms[2], nullptr);
    WriteSkeletonPose(*skeleton, *skeleton->pose, 0);
    DestroySkeletonTransformBindings(skeleton, allocator);

    // A parent chain that loops (damaged data) ends after one walk of the nodes.
    avatar->m_AvatarSkeleton.Get()->m_Node[1].m_ParentId = 2;
    // Node 1 now names node 2 as its parent and node 2 still names node 1, so climbing from the
    // hand goes 2, 1, 2 and never meets -1. The bind must return all the same, with the arm found
    // for node 1.
    skeleton = BindSkeletonTransforms(prefab.root->GetTransform(), *avatar, allocator);
    EXPECT_EQ(skeleton->nodeTransforms[1], prefab.arm);
    DestroySkeletonTransformBindings(skeleton, allocator);
    animationfixtures::DestroyHierarchyPrefab(prefab);
}
