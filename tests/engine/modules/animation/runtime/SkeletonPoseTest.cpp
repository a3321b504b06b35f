/*
 * Checks skeletons, poses and the functions that move data between them, on chain skeletons from
 * the fixtures and on a human and avatar pair. Each test allocates from its own ChainedAllocator
 * and hands nothing back to it by hand. Poses are copied, turned from local to global space and
 * back, and filled from a ValueArray through per-node bindings. Several checks compare against
 * poses computed earlier in the same test, so the order of the calls matters.
 */
#include "engine/modules/animation/runtime/SkeletonPoseOperations.h"
#include "tests/engine/modules/animation/runtime/AnimationTestHelpers.h"
#include "tools/animation/AnimationFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace quorvin;
using namespace animationfixtures;
using namespace animationtests;

namespace
{
// A value array with `n` positions, rotations and scales, entry i of each holding i-based values.
ValueArray* NumberedValues(uint32_t n, memory::Allocator& allocator)
{
    // Only the position, rotation and scale arrays are filled. They come from the same allocator
    // as the array object itself.
    ValueArray* values = memory::New<ValueArray>(allocator);
    float4* positions = memory::NewArray<float4>(allocator, n);
    float4* rotations = memory::NewArray<float4>(allocator, n);
    float4* scales = memory::NewArray<float4>(allocator, n);
    for (uint32_t i = 0; i < n; ++i)
    {
        positions[i] = float4(float(i), 10.0f + float(i), 0, 0);
        // Entry 0 comes out as the identity rotation and each later one is turned a little further
        // about x, so a value read from the wrong slot shows up.
        rotations[i] = Normalize(float4(0.1f * float(i), 0, 0, 1));
        scales[i] = float4(1.0f + float(i), 1, 1, 1);
    }
    values->m_PositionValues.Set(positions, n);
    values->m_QuaternionValues.Set(rotations, n);
    values->m_ScaleValues.Set(scales, n);
    return values;
}
} // namespace

TEST(SkeletonTest, CreateGivesDefaultsAndNullEmptyArrays)
{
    memory::ChainedAllocator allocator(4096);
    Skeleton* skeleton = CreateSkeleton(3, 0, allocator);
    EXPECT_EQ(skeleton->m_AxesCount, 0u);
    EXPECT_TRUE(skeleton->m_AxesArray.IsNull());
    // Node 2 is the last of the three, so this also shows that the defaults reach the end of the
    // array.
    EXPECT_EQ(skeleton->m_Node[2].m_ParentId, -1);
    EXPECT_EQ(skeleton->m_Node[2].m_AxesId, -1);
    EXPECT_EQ(skeleton->m_ID[1], 0u);
    Skeleton* withAxes = CreateSkeleton(1, 1, allocator);
    const Axes& axes = withAxes->m_AxesArray[0];
    // The default limit is inverted: its minimum of 1 lies above its maximum of -1.
    EXPECT_EQ(axes.m_Limit.m_Min, float4(1, 1, 1, 1));
    EXPECT_EQ(axes.m_Limit.m_Max, float4(-1, -1, -1, -1));
    EXPECT_EQ(axes.m_PreQ, float4(0, 0, 0, 1));
    EXPECT_EQ(axes.m_Length, 1.0f);
    EXPECT_EQ(axes.m_Type, 3u);
    SkeletonPose* empty = CreateSkeletonPose(CreateSkeleton(0, 0, allocator), allocator);
    EXPECT_EQ(empty->m_X.size(), 0u);
    EXPECT_TRUE(empty->m_X.m_Data.IsNull());

    // These calls assert nothing and only have to complete. Each object goes back to the heap it
    // came from; withAxes lives in the chained allocator, so only the pose made from it is
    // destroyed here. Both destroy functions must accept null.
    memory::QuorvinAllocator heap(kMemAnimation);
    DestroySkeletonPose(CreateSkeletonPose(withAxes, heap), heap);
    DestroySkeleton(CreateSkeleton(4, 2, heap), heap);
    DestroySkeleton(nullptr, heap);
    DestroySkeletonPose(nullptr, heap);
}

TEST(SkeletonPoseTest, CopiesAndIndexMaps)
{
    memory::ChainedAllocator allocator(4096);
    SkeletonPose* ten = BuildChainPose(*BuildChainSkeleton(10, allocator), allocator);
    SkeletonPose* seven = CreateSkeletonPose(7u, allocator);
    // The copy covers the smaller of the two node counts: here the first seven of ten, and below
    // seven into ten, which leaves node 7 at its default.
    PoseCopy(*ten, *seven);
    EXPECT_EQ(seven->m_X[6], ten->m_X[6]);
    SkeletonPose* otherTen = CreateSkeletonPose(10u, allocator);
    seven->m_X[0].t = float4(9, 9, 9, 0);
    PoseCopy(*seven, *otherTen);
    EXPECT_EQ(otherTen->m_X[0].t, float4(9, 9, 9, 0));
    EXPECT_EQ(otherTen->m_X[7], xform());

    // The humanoid avatar: human node i is avatar node i + 1; node 0 and the prop have no human.
    Skeleton* human = BuildHumanSkeleton(allocator);
    Skeleton* avatar = BuildHumanoidAvatarSkeleton(allocator);
    // index has one entry per human node and reverse one per avatar node, so each is sized by its
    // own skeleton.
    std::vector<int32_t> index(human->m_NodeCount), reverse(avatar->m_NodeCount);
    BuildNodeIndexArray(index.data(), *human, *avatar);
    for (uint32_t i = 0; i < human->m_NodeCount; ++i)
        EXPECT_EQ(index[i], int32_t(i + 1));
    // The reverse map is made from index, which must be filled first. index[0] is 1, hence
    // reverse[1] is 0.
    BuildReverseIndexArray(reverse.data(), index.data(), *human, *avatar);
    EXPECT_EQ(reverse[0], -1);
    EXPECT_EQ(reverse[1], 0);
    EXPECT_EQ(reverse[avatar->m_NodeCount - 1], -1);
    EXPECT_EQ(FindNodeByID(*avatar, 12345u), -1);
}

TEST(SkeletonPoseTest, LocalToGlobalWholeAndChains)
{
    memory::ChainedAllocator allocator(4096);
    Skeleton* skeleton = BuildChainSkeleton(4, allocator);
    SkeletonPose* local = BuildChainPose(*skeleton, allocator);
    // A scale other than 1 on a middle node reaches the translations below it, so a composition
    // that left out the parent's scale would fail the checks on node 2.
    local->m_X[1].s = float4(2, 2, 2, 1);
    SkeletonPose* global = CreateSkeletonPose(skeleton, allocator);
    PoseLocalToGlobal(*skeleton, *local, *global);
    EXPECT_EQ(global->m_X[0], local->m_X[0]);
    // Node 2 under node 1's scale of 2 and both rotations.
    const xform expected = Compose(Compose(local->m_X[0], local->m_X[1]), local->m_X[2]);
    ExpectNear(global->m_X[2].t, expected.t);
    ExpectNear(global->m_X[2].q, expected.q);
    ExpectNear(global->m_X[2].s, float4(2, 2, 2, 1));
    // A second root (node 2 without a parent) keeps its local transform, and its child is
    // composed under it alone.
    skeleton->m_Node[2].m_ParentId = -1;
    PoseLocalToGlobal(*skeleton, *local, *global);
    EXPECT_EQ(global->m_X[2], local->m_X[2]);
    ExpectNear(global->m_X[3].t, Compose(local->m_X[2], local->m_X[3]).t);
    // Putting the parent back and recomputing restores the unbroken chain, because global is the
    // reference for the checks that follow.
    skeleton->m_Node[2].m_ParentId = 1;
    PoseLocalToGlobal(*skeleton, *local, *global);

    // A chain whose stop node is the node itself takes only the parent's current global.
    SkeletonPose* chain = CreateSkeletonPose(skeleton, allocator);
    // Only the parent is seeded. Node 3 can then match only by reading node 2 from the output
    // pose, and node 1 must come out untouched.
    chain->m_X[2] = global->m_X[2];
    PoseLocalToGlobalChain(*skeleton, *local, *chain, 3, 3);
    ExpectNear(chain->m_X[3].t, global->m_X[3].t);
    EXPECT_EQ(chain->m_X[1], xform());
    // A stop node that is no ancestor recomputes the whole chain from the root.
    SkeletonPose* whole = CreateSkeletonPose(skeleton, allocator);
    PoseLocalToGlobalChain(*skeleton, *local, *whole, 3, 99);
    for (uint32_t i = 0; i < 4; ++i)
        ExpectNear(whole->m_X[i].t, global->m_X[i].t);

    // Global to local inverts it, chain by chain, in place.
    SkeletonPose* back = CreateSkeletonPose(skeleton, allocator);
    PoseCopy(*global, *back);
    // Source and destination are the same pose, so a node has to be converted while its parent
    // still holds its global transform.
    PoseGlobalToLocalChain(*skeleton, *back, *back, 3, 0);
    for (uint32_t i = 1; i < 4; ++i)
    {
        ExpectNear(back->m_X[i].t, local->m_X[i].t, 1e-4f);
        ExpectNear(back->m_X[i].q, local->m_X[i].q, 1e-4f);
        ExpectNear(back->m_X[i].s, local->m_X[i].s, 1e-4f);
    }
    SkeletonPose* rotations = CreateSkeletonPose(skeleton, allocator);
    // -5 is no ancestor either, so the rotations are composed from the root. The translations keep
    // the zero of a new pose.
    PoseLocalToGlobalRotationChain(*skeleton, *local, *rotations, 3, -5);
    ExpectNear(rotations->m_X[3].q, global->m_X[3].q);
    EXPECT_EQ(rotations->m_X[3].t, float4());
    PoseGlobalToLocalRotationChain(*skeleton, *rotations, *rotations, 3, 1);
    ExpectNear(rotations->m_X[3].q, local->m_X[3].q, 1e-4f);
}

TEST(SkeletonPoseTest, PosesFromAndToValues)
{
    memory::ChainedAllocator allocator(4096);
    Skeleton* skeleton = BuildChainSkeleton(4, allocator);
    SkeletonPose* defaults = BuildChainPose(*skeleton, allocator);
    ValueArray* values = NumberedValues(4, allocator);
    // Node 1 unbound altogether, node 2 bound to value 3 for t only.
    const SkeletonBinding bindings[4] = {{0, 0, 0}, {-1, -1, -1}, {3, -1, -1}, {1, 2, 3}};

    SkeletonPose* pose = CreateSkeletonPose(skeleton, allocator);
    pose->m_X[0].t = float4(-7, 0, 0, 0);
    // The three numbers of a binding select the position, rotation and scale value, and -1 takes
    // that component from the default pose. The final argument is the first node to write: 1
    // leaves node 0 at the -7 set above.
    SetSkeletonPoseFromValues(*skeleton, *defaults, *values, bindings, *pose, nullptr, 1);
    EXPECT_EQ(pose->m_X[0].t, float4(-7, 0, 0, 0));
    EXPECT_EQ(pose->m_X[1], defaults->m_X[1]);
    EXPECT_EQ(pose->m_X[2].t, values->m_PositionValues[3]);
    EXPECT_EQ(pose->m_X[2].q, defaults->m_X[2].q);
    EXPECT_EQ(pose->m_X[3].s, values->m_ScaleValues[3]);

    // Human bones are left for the humanoid road.
    const int32_t reverse[4] = {-1, -1, -1, 0};
    SkeletonPose* partial = CreateSkeletonPose(skeleton, allocator);
    // reverse[3] is 0, so node 3 counts as a human bone and is skipped although its bindings are
    // valid. Starting at 0 this time, node 0 receives position value 0.
    SetSkeletonPoseFromValues(*skeleton, *defaults, *values, bindings, *partial, reverse, 0);
    EXPECT_EQ(partial->m_X[3], xform());
    EXPECT_EQ(partial->m_X[0].t, values->m_PositionValues[0]);

    // The chain from values: nothing when node is the stop node; with stop 0 every ancestor but
    // the root.
    const int32_t identity[4] = {0, 1, 2, 3};
    SkeletonPose* chain = CreateSkeletonPose(skeleton, allocator);
    SetSkeletonPoseChainFromValues(*skeleton, *defaults, *values, bindings, identity, *chain, 2, 2);
    EXPECT_EQ(chain->m_X[2], xform());
    SetSkeletonPoseChainFromValues(*skeleton, *defaults, *values, bindings, identity, *chain, 3, 0);
    EXPECT_EQ(chain->m_X[0], xform());
    EXPECT_EQ(chain->m_X[1], defaults->m_X[1]);
    EXPECT_EQ(chain->m_X[3].q, values->m_QuaternionValues[2]);

    // Back into values: bound components only.
    ValueArray* out = NumberedValues(4, allocator);
    // The builder never produces this value, so finding it in slot 1 proves that node 3's t went
    // through its binding {1, 2, 3}. Position slot 2 is bound by no node and must keep its old
    // value.
    pose->m_X[3].t = float4(5, 6, 7, 0);
    SetValuesFromSkeletonPose(*skeleton, *pose, bindings, *out);
    EXPECT_EQ(out->m_PositionValues[1], float4(5, 6, 7, 0));
    EXPECT_EQ(out->m_PositionValues[2], values->m_PositionValues[2]);
    // A fresh array is needed: slot 1 of the previous one already holds (5, 6, 7).
    ValueArray* chainOut = NumberedValues(4, allocator);
    SetValuesFromSkeletonPoseChain(*skeleton, *pose, bindings, identity, *chainOut, 3, 2);
    EXPECT_EQ(chainOut->m_PositionValues[1], float4(5, 6, 7, 0));
    EXPECT_EQ(chainOut->m_PositionValues[3], values->m_PositionValues[3]);
}
