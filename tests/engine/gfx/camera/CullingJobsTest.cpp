// Renderer-scene culling: the per-node tests, the split of each list into range jobs and the join
// that packs the surviving indices in range order, independent of the worker count.
#include "engine/gfx/camera/CullingJobs.h"

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Geometry/Sphere.h"
#include "engine/core/Jobs/JobFence.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/gfx/camera/SceneCulling.h"
#include "engine/gfx/renderers/SceneNode.h"
#include "tests/engine/core/Jobs/JobTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace
{
// Culling only tests renderer pointers for null; it never reaches through them.
alignas(16) unsigned char gRendererStandIn[64];
BaseRenderer* const kSomeRenderer = reinterpret_cast<BaseRenderer*>(gRendererStandIn);

SceneCullingParameters BoxFrustum(float half)
{
    // The cube [-half, half]^3 as six inward planes.
    SceneCullingParameters parameters;
    // Each plane is a normal and an offset, and a point is inside while the dot product plus the
    // offset is not negative. With half = 10, x = 11.5 gives -11.5 + 10 = -1.5 on the second
    // plane, which is outside.
    parameters.cullingPlanes[0] = Plane(1, 0, 0, half);
    parameters.cullingPlanes[1] = Plane(-1, 0, 0, half);
    parameters.cullingPlanes[2] = Plane(0, 1, 0, half);
    parameters.cullingPlanes[3] = Plane(0, -1, 0, half);
    parameters.cullingPlanes[4] = Plane(0, 0, 1, half);
    parameters.cullingPlanes[5] = Plane(0, 0, -1, half);
    parameters.cullingPlaneCount = 6;
    return parameters;
}

// Nodes and bounds are parallel arrays: entry i of one belongs to entry i of the other, and the
// culled index lists refer to both.
struct NodeSet
{
    std::vector<SceneNode> nodes;
    std::vector<AABB> bounds;

    // Nodes spread along x from -count/2, every seventh on layer 3, every eleventh being removed.
    explicit NodeSet(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            SceneNode node;
            node.renderer = kSomeRenderer;
            // Layer 3 and pending removal overlap where both divisors meet, as at nodes 0 and 77.
            // With 300 nodes, node 0 sits at x = -150 and node 299 at x = 149.
            node.layer = i % 7 == 0 ? 3 : 0;
            node.removalPending = i % 11 == 0;
            nodes.push_back(node);
            bounds.emplace_back(Vector3f(float(i - count / 2), float(i % 5), 0.0f), Vector3f(0.25f, 0.25f, 0.25f));
        }
    }
    // The list only borrows the arrays, so the set has to stay alive and unchanged until the
    // culling fence is synced.
    CullingNodeList List() const { return CullingNodeList{nodes.data(), bounds.data(), int(nodes.size())}; }
};

// Records every range a job handed to the node filter: its first node index and its slice size.
struct RangeRecorder
{
    std::mutex lock;
    const int32_t* base = nullptr;
    std::vector<std::pair<int, int>> ranges;

    // Runs inside the range jobs, possibly on several workers at once, hence the lock. It leaves
    // the list as it is, so recording does not change what is visible. The distance from `base` to
    // the slice gives the range's first node index: a slice starting 129 entries in is recorded as
    // 129.
    static void Filter(const SceneNode*, const AABB*, IndexList& list, void* userData)
    {
        RangeRecorder& self = *static_cast<RangeRecorder*>(userData);
        std::lock_guard<std::mutex> guard(self.lock);
        self.ranges.emplace_back(int(list.indices - self.base), list.reservedSize);
    }
};

// Only the first `size` entries are meaningful, so just those are copied out. Call it after the
// culling fence has been synced.
std::vector<int32_t> Visible(const SceneCullingOutput& output, int list)
{
    const IndexList& visible = output.visible[list];
    return std::vector<int32_t>(visible.indices, visible.indices + visible.size);
}

// Culls a set placed in one list, with an empty fence as the dependency. The input, output and set
// are read and written by the jobs, so the sync has to come before the result is read and before
// the locals go away.
std::vector<int32_t> CullOnce(const NodeSet& set, const SceneCullingParameters& parameters, int list)
{
    SceneCullingInput input;
    input.parameters = &parameters;
    input.lists[list] = set.List();
    SceneCullingOutput output;
    JobFence fence;
    ScheduleVisibleListCullingJobs(fence, JobFence(), input, output);
    SyncFence(fence);
    return Visible(output, list);
}

// What the jobs must produce: every test applied node by node, in node order.
std::vector<int32_t> CullSerially(const NodeSet& set, const SceneCullingParameters& parameters)
{
    std::vector<int32_t> expected;
    for (int i = 0; i < int(set.nodes.size()); ++i)
    {
        // A list holding just this index is passed through each test. The tests compact the list
        // in place, so its size ends as 1 if the node survived and 0 if not.
        std::vector<int32_t> one = {i};
        IndexList list{one.data(), 1, 1};
        if (!IsNodeVisibleByLayerAndLOD(set.nodes[size_t(i)], parameters))
            continue;
        CullNodesByFrustum(parameters, set.bounds.data(), list);
        CullNodesByLayerDistance(parameters, set.nodes.data(), set.bounds.data(), list);
        if (list.size == 1)
            expected.push_back(i);
    }
    return expected;
}
} // namespace

TEST(CullingJobsTest, ListsSplitIntoRangesOfAtLeast256NodesAndJoinInRangeOrder)
{
    struct Case
    {
        int nodes;
        int workers;
        // First index and length of each expected range, sorted. An empty table means that only
        // the number of ranges and the length of the first are checked.
        std::vector<std::pair<int, int>> ranges;
    };
    // The expected counts fit one range per started 256 nodes, up to a limit: 255 nodes make one
    // range and 257 make two, the odd node going to the first. 4000 nodes would make 16, but one
    // worker limits them to 4. Without workers the list stays whole.
    const Case cases[] = {
        {255, 4, {{0, 255}}},
        {257, 4, {{0, 129}, {129, 128}}},
        {300, 4, {{0, 150}, {150, 150}}},
        {300, 0, {{0, 300}}},
        // 2 x 1 + 2 jobs at most with one worker.
        {4000, 1, {{0, 1000}, {1000, 1000}, {2000, 1000}, {3000, 1000}}},
        // Never more than 16 ranges.
        {8192, 8, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nodes << " nodes, " << c.workers << " workers");
        ScopedJobScheduler scheduler(c.workers);
        NodeSet set(c.nodes);
        // The cube's half size is the node count while x stays within half of that, so the frustum
        // removes nothing and the ranges can be checked on their own.
        SceneCullingParameters parameters = BoxFrustum(float(c.nodes));
        RangeRecorder recorder;
        parameters.nodeFilter = &RangeRecorder::Filter;
        parameters.nodeFilterUserData = &recorder;

        SceneCullingInput input;
        input.parameters = &parameters;
        input.lists[kCullingListDynamic] = set.List();
        SceneCullingOutput output;
        JobFence fence;
        // The storage is sized by the scheduling call; the recorder needs its final address.
        output.storage[kCullingListDynamic].Reserve(size_t(c.nodes));
        // Read before scheduling because a job may call the filter as soon as it is scheduled. The
        // address holds only because the storage already has room for all the nodes and need not
        // grow.
        recorder.base = output.storage[kCullingListDynamic].data();
        ScheduleVisibleListCullingJobs(fence, JobFence(), input, output);
        SyncFence(fence);

        // Jobs may reach the filter in any order, so the records are sorted by first index before
        // they are compared.
        std::sort(recorder.ranges.begin(), recorder.ranges.end());
        if (c.ranges.empty())
        {
            // 8192 nodes would make 32 ranges of 256; held to 16, each range takes 8192 / 16 =
            // 512.
            EXPECT_EQ(recorder.ranges.size(), 16u);
            EXPECT_EQ(recorder.ranges.front().second, 512);
        }
        else
        {
            EXPECT_EQ(recorder.ranges, c.ranges);
        }
        // The serial answer ignores the node filter, which is valid here because the recorder
        // removes nothing.
        EXPECT_EQ(Visible(output, kCullingListDynamic), CullSerially(set, parameters));
        for (int j = 0; j < kCullingListCount; ++j)
        {
            if (j != kCullingListDynamic)
            {
                EXPECT_EQ(output.visible[j].size, 0);
            }
        }
    }
}

TEST(CullingJobsTest, VisibleListsAreTheSameForOneAndFourWorkers)
{
    NodeSet set(3000);
    // Node i sits at x = i - 1500, so the frustum alone keeps nodes 900 to 2100. The mask then
    // drops every seventh node, which leaves gaps in each range for the join to close.
    SceneCullingParameters parameters = BoxFrustum(600.0f);
    parameters.cullingMask = ~(1u << 3);
    parameters.layerCullMode = kLayerCullSpherical;
    parameters.layerCullDistances[0] = 900.0f;

    std::vector<int32_t> perWorkerCount[3];
    const int workers[3] = {0, 1, 4};
    for (int w = 0; w < 3; ++w)
    {
        ScopedJobScheduler scheduler(workers[w]);
        perWorkerCount[w] = CullOnce(set, parameters, kCullingListStatic);
    }
    const std::vector<int32_t> expected = CullSerially(set, parameters);
    // If nothing or everything were visible, the comparisons below could pass without the culling
    // or the packing doing any work.
    ASSERT_FALSE(expected.empty());
    ASSERT_LT(expected.size(), set.nodes.size());
    EXPECT_EQ(perWorkerCount[0], expected);
    EXPECT_EQ(perWorkerCount[1], expected);
    EXPECT_EQ(perWorkerCount[2], expected);
}

TEST(CullingJobsTest, EveryNonEmptyListIsCulledBehindTheDependency)
{
    ScopedJobScheduler scheduler(2);
    NodeSet a(40), b(600);
    SceneCullingParameters parameters = BoxFrustum(10.0f);
    SceneCullingInput input;
    input.parameters = &parameters;
    input.lists[kCullingListStatic] = a.List();
    input.lists[kCullingListTerrain] = b.List();

    // A dependency that is still running when the lists are scheduled.
    std::atomic<bool> release{false};
    JobFence dependency;
    // The job spins until the flag is set, taking up one of the two workers. The other stays free,
    // so culling that ignored the dependency would have a thread to run on.
    ScheduleJob(dependency, [](void* flag) {
        while (!static_cast<std::atomic<bool>*>(flag)->load())
            Thread::Sleep(0.001);
    }, &release);
    SceneCullingOutput output;
    JobFence fence;
    ScheduleVisibleListCullingJobs(fence, dependency, input, output);
    // Gives wrongly started culling time to show itself; the list must still be empty afterwards.
    Thread::Sleep(0.01);
    EXPECT_EQ(output.visible[kCullingListTerrain].size, 0);
    // Has to come before the sync: the culling waits for the dependency, and the dependency waits
    // for this flag, so syncing first would hang.
    release = true;
    SyncFence(fence);
    // The spinning job reads `release` on this stack frame, so it must have ended before the test
    // returns.
    SyncFence(dependency);

    EXPECT_EQ(Visible(output, kCullingListStatic), CullSerially(a, parameters));
    EXPECT_EQ(Visible(output, kCullingListTerrain), CullSerially(b, parameters));
    EXPECT_EQ(output.visible[kCullingListDynamic].size, 0);
}

TEST(CullingJobsTest, NothingIsScheduledForEmptyLists)
{
    SceneCullingParameters parameters = BoxFrustum(1.0f);
    SceneCullingInput input;
    input.parameters = &parameters;
    SceneCullingOutput output;
    JobFence fence;
    ScheduleVisibleListCullingJobs(fence, JobFence(), input, output);
    // A fence without a group shows that no job was made. The test sets up no scheduler of its
    // own.
    EXPECT_FALSE(fence.HasGroup());
}

TEST(SceneCullingTest, NodesPassLayerAndLODOnlyWithRendererMaskAndSelectedLevel)
{
    // One byte per LOD group with a bit for each selected level: group 0 has level bit 0x1, group
    // 1 has bits 0x2 and 0x4.
    const uint8_t selected[2] = {0x1, 0x6};
    const LODDataArray tables[1] = {{selected, nullptr, 2}};
    SceneCullingParameters parameters;
    parameters.cullingMask = (1u << 0) | (1u << 5);
    parameters.lodDataArrays = tables;

    struct Case
    {
        const char* what;
        bool hasRenderer;
        int layer;
        bool removalPending;
        bool disabled;
        uint32_t lodMask;
        uint16_t lodGroup;
        bool visible;
    };
    // A node with LOD mask 0 skips the level test. Otherwise its mask must share a bit with the
    // group's byte: 0x3 & 0x6 = 0x2 is visible, 0x1 & 0x6 = 0 is not. Group 2 is past the two
    // entries and stays hidden even with mask 0xFF. Layer 40 has no bit in the 32-bit mask and
    // must be refused without shifting by it.
    const Case cases[] = {
        {"plain node", true, 0, false, false, 0, 0, true},
        {"layer outside the mask", true, 4, false, false, 0, 0, false},
        {"second layer of the mask", true, 5, false, false, 0, 0, true},
        {"no renderer", false, 0, false, false, 0, 0, false},
        {"being removed", true, 0, true, false, 0, 0, false},
        {"disabled", true, 0, false, true, 0, 0, false},
        {"LOD level selected", true, 0, false, false, 0x1, 0, true},
        {"LOD level not selected", true, 0, false, false, 0x2, 0, false},
        {"one of two levels selected", true, 0, false, false, 0x3, 1, true},
        {"no level of the group selected", true, 0, false, false, 0x1, 1, false},
        {"group past the table", true, 0, false, false, 0xFF, 2, false},
        {"layer out of range", true, 40, false, false, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SceneNode node;
        node.renderer = c.hasRenderer ? kSomeRenderer : nullptr;
        node.layer = c.layer;
        node.removalPending = c.removalPending;
        node.disabled = c.disabled;
        node.lodMask = c.lodMask;
        node.lodGroupIndex = c.lodGroup;
        EXPECT_EQ(IsNodeVisibleByLayerAndLOD(node, parameters), c.visible);
    }
}

TEST(SceneCullingTest, BoxesAreCulledOnlyWhenWhollyBehindAPlane)
{
    const SceneCullingParameters parameters = BoxFrustum(10.0f);
    // Each box is a centre and half extents. Box 1 is 0.5 behind the +x plane but reaches 1
    // towards it, so it stays; box 2 is 1.5 behind and goes. Box 3 is 2 behind the -z plane and
    // reaches 2.5, so it stays.
    const AABB boxes[] = {
        AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)),       // inside
        AABB(Vector3f(10.5f, 0, 0), Vector3f(1, 1, 1)),   // straddles +x
        AABB(Vector3f(11.5f, 0, 0), Vector3f(1, 1, 1)),   // just outside +x
        AABB(Vector3f(0, 0, -12), Vector3f(1, 1, 2.5f)),  // reaches in along z
        AABB(Vector3f(0, -30, 0), Vector3f(5, 5, 5)),     // far below
    };
    int32_t storage[5] = {0, 1, 2, 3, 4};
    IndexList list{storage, 5, 5};
    // Works in place: surviving indices move to the front in their old order and `size` shrinks to
    // 3.
    CullNodesByFrustum(parameters, boxes, list);
    EXPECT_EQ(std::vector<int32_t>(storage, storage + list.size), (std::vector<int32_t>{0, 1, 3}));

    int32_t ranged[5] = {};
    // The range form starts from an empty list and appends. It tests boxes 1 up to but not
    // including 5 and writes indices into the whole array, not offsets from the start of the
    // range.
    IndexList out{ranged, 0, 5};
    CullRangeByFrustum(out, parameters, boxes, 1, 5);
    EXPECT_EQ(std::vector<int32_t>(ranged, ranged + out.size), (std::vector<int32_t>{1, 3}));

    // Seven planes: the last block repeats the seventh plane.
    SceneCullingParameters seven = parameters;
    // The extra plane keeps y >= 0. Boxes 0, 1 and 3 are centred on y = 0 and reach above it, so
    // the result does not change.
    seven.cullingPlanes[6] = Plane(0, 1, 0, 0);
    seven.cullingPlaneCount = 7;
    int32_t again[5] = {0, 1, 2, 3, 4};
    IndexList halfSpace{again, 5, 5};
    CullNodesByFrustum(seven, boxes, halfSpace);
    EXPECT_EQ(std::vector<int32_t>(again, again + halfSpace.size), (std::vector<int32_t>{0, 1, 3}));
}

TEST(SceneCullingTest, LayerDistancesCullPerMode)
{
    SceneCullingParameters parameters;
    parameters.lodPosition = Vector3f(0, 0, 0);
    // Only layer 1 gets a distance. With the normal pointing down -Z, the planar limit is the
    // plane z = 10, and smaller z is kept.
    parameters.layerCullDistances[1] = 10.0f;
    parameters.layerCullPlaneNormal = Vector3f(0, 0, -1);
    const AABB near(Vector3f(0, 0, 8), Vector3f(1, 1, 1));
    const AABB far(Vector3f(0, 0, 12), Vector3f(1, 1, 1));
    const AABB edge(Vector3f(0, 0, 10.5f), Vector3f(1, 1, 1));

    struct Case
    {
        const char* what;
        int32_t mode;
        int layer;
        const AABB* box;
        bool kept;
    };
    // Spherical mode measures to the box centre, so `edge` at 10.5 goes although it starts at 9.5.
    // Planar mode counts the box's extent: -10.5 + 10 + 1 = 0.5 keeps `edge`, while -12 + 10 + 1 =
    // -1 drops `far`. Distance 0 means no limit in spherical mode, but in planar mode it puts the
    // plane at z = 0, where `near` gives -8 + 1 = -7.
    const Case cases[] = {
        {"spherical, within", kLayerCullSpherical, 1, &near, true},
        {"spherical, beyond", kLayerCullSpherical, 1, &far, false},
        {"spherical, centre beyond although the box reaches in", kLayerCullSpherical, 1, &edge, false},
        {"spherical, distance 0 never culls", kLayerCullSpherical, 0, &far, true},
        {"planar, within", kLayerCullPlanar, 1, &near, true},
        {"planar, box reaches the plane", kLayerCullPlanar, 1, &edge, true},
        {"planar, beyond", kLayerCullPlanar, 1, &far, false},
        {"planar, distance 0 is a plane through the origin", kLayerCullPlanar, 0, &near, false},
        {"no mode keeps everything", kLayerCullNone, 1, &far, true},
        {"an unknown mode keeps everything", 7, 1, &far, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        parameters.layerCullMode = c.mode;
        EXPECT_EQ(IsWithinLayerCullDistance(parameters, c.layer, *c.box), c.kept);
    }

    // The list forms keep order; the combined one also applies the layer mask.
    SceneNode nodes[3];
    for (SceneNode& node : nodes)
    {
        node.renderer = kSomeRenderer;
        node.layer = 1;
    }
    // Layer 2 has no distance of its own, so the distance test keeps this node and only the mask
    // can remove it. That is the difference between the two results: {0, 2} by distance alone, {0}
    // with the mask.
    nodes[2].layer = 2;
    const AABB boxes[3] = {near, far, near};
    parameters.layerCullMode = kLayerCullSpherical;
    parameters.cullingMask = ~(1u << 2);
    int32_t storage[3] = {0, 1, 2};
    IndexList list{storage, 3, 3};
    CullNodesByLayerDistance(parameters, nodes, boxes, list);
    EXPECT_EQ(std::vector<int32_t>(storage, storage + list.size), (std::vector<int32_t>{0, 2}));
    // A fresh index array is needed because the call above compacted the first one in place.
    int32_t again[3] = {0, 1, 2};
    IndexList combined{again, 3, 3};
    CullNodesByLayerLODAndDistance(parameters, nodes, boxes, combined);
    EXPECT_EQ(std::vector<int32_t>(again, again + combined.size), (std::vector<int32_t>{0}));
}

TEST(SceneCullingTest, SpheresSetTheirStateBitWhenInsideAndClearItOnlyWhenAsked)
{
    const SceneCullingParameters parameters = BoxFrustum(10.0f);
    // Touching counts as inside: at x = 11 the sphere is 11 - 10 = 1 behind the plane, exactly its
    // radius, so its bit stays even when clearing. The sphere at y = 20 is 10 behind with radius 2
    // and is outside.
    const Sphere spheres[] = {
        Sphere(Vector3f(0, 0, 0), 1),     // inside
        Sphere(Vector3f(10.5f, 0, 0), 1), // straddles +x
        Sphere(Vector3f(11, 0, 0), 1),    // touches +x from outside
        Sphere(Vector3f(0, 20, 0), 2),    // outside
        Sphere(Vector3f(0, 0, 0), 1),     // outside the range given
    };
    for (bool clear : {false, true})
    {
        SCOPED_TRACE(clear ? "clearing" : "keeping");
        // The other bits must come through untouched: 0x10 becomes 0x14, and 0x05 loses only 0x04
        // to become 0x01. The last sphere is inside the cube but past the end index 4, so its
        // state stays 0.
        uint8_t states[5] = {0x10, 0x14, 0x04, 0x05, 0x00};
        CullSpheresByFrustum(parameters, spheres, 0, 4, states, 0x04, clear);
        EXPECT_EQ(states[0], 0x14);
        EXPECT_EQ(states[1], 0x14);
        EXPECT_EQ(states[2], 0x04);
        EXPECT_EQ(states[3], clear ? 0x01 : 0x05);
        EXPECT_EQ(states[4], 0x00);
    }
}
