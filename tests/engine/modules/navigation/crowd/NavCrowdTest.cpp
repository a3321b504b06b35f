/*
 * Runs NavCrowd on small hand-built meshes: slot handling, parameter checks, walking to a target,
 * queued path requests and off-mesh links. The fixture attaches a crowd to one room with a pillar,
 * and the tests then add agents, request targets and step Update at 30 frames a second. A target
 * request on another polygon only queues work, and the path appears in a later Update, so the
 * order of request, update and check matters. The worker test builds its own larger mesh and
 * demands identical motion however the agents are grouped.
 */
#include "engine/modules/navigation/crowd/NavCrowd.h"

#include "engine/core/Jobs/JobScheduler.h"

#include "engine/modules/navigation/mesh/NavMesh.h"
#include "tools/navigation/NavTileWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace
{
// Filled by position, so a field added or moved in the struct shifts these values silently. The
// 3.5 is the top speed that the walking test's frame count is reckoned from.
NavCrowdAgentParams AgentParams()
{
    return NavCrowdAgentParams{0.5f, 2.0f, 8.0f, 3.5f, 0.0f, 0xFFFFFFFFu, 49, 0xF, 4};
}
} // namespace

// One 10 by 10 room with a pillar in the middle, and a crowd attached to it. A failed assertion in
// SetUp skips the test body, but TearDown still runs.
class NavCrowdTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before the mesh is created, so that its memory is obtained and released
        // through the same hooks.
        InstallEngineNavAllocHooks();
        mesh = createNavMesh();
        ASSERT_EQ(initMesh(mesh, NavMeshParams{10.0f, 2.0f, 0.5f, 0.4f, 0.2f}), kNavSuccess);
        tile = WriteRoomWithPillarTile();
        ASSERT_EQ(insertTile(mesh, tile.data(), static_cast<int32_t>(tile.size()), 0, 1, nullptr), kNavSuccess);
        // Room for four to begin with, so the slot tests force a growth with their fifth entry.
        ASSERT_TRUE(crowd.Init(4));
        ASSERT_TRUE(crowd.Attach(mesh, nullptr, 4096, 5.0f));
    }
    void TearDown() override
    {
        // The crowd is attached to the mesh, so it lets go before the mesh is destroyed.
        crowd.ReleaseAll();
        destroyNavMesh(mesh);
    }
    dtNavMesh* mesh = nullptr;
    // A member rather than a local of SetUp, so the tile's bytes last until the mesh has been
    // destroyed.
    std::vector<uint8_t> tile;
    NavCrowd crowd;
};

// Freed slots are handed out again before unused ones, the latest freed first.
TEST_F(NavCrowdTest, AgentSlotsGrowAndComeBackLastInFirstOut)
{
    std::vector<int32_t> slots(5, -1);
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_TRUE(crowd.AddAgent(Vector3f(1.0f + i, 0.3f, 1.0f), AgentParams(), slots[static_cast<size_t>(i)]));
        EXPECT_EQ(slots[static_cast<size_t>(i)], i);
    }
    EXPECT_EQ(crowd.GetAgentCapacity(), 8);
    // Grid room follows both capacities: 8 agents after the growth plus 4 obstacle slots, times 8,
    // is 96.
    EXPECT_EQ(crowd.GetGrid().GetItemCapacity(), (8 + 4) * 8);
    const NavCrowdAgent& first = crowd.GetAgent(0);
    EXPECT_EQ(first.flags, kNavAgentActive);
    EXPECT_FLOAT_EQ(first.position.y, 0.0f); // on the mesh
    EXPECT_EQ(first.corridor.GetPathCount(), 1);

    // Copies, because RemoveAgent takes the slot by reference and resets it to -1. Slot 1 is freed
    // before slot 3, so 3 comes back first, then 1, and after these the unused slot 5.
    int32_t a = slots[1], b = slots[3];
    crowd.RemoveAgent(a);
    crowd.RemoveAgent(b);
    EXPECT_EQ(a, -1);
    int32_t next = -1;
    ASSERT_TRUE(crowd.AddAgent(Vector3f(2, 0, 2), AgentParams(), next));
    EXPECT_EQ(next, 3);
    ASSERT_TRUE(crowd.AddAgent(Vector3f(2, 0, 2), AgentParams(), next));
    EXPECT_EQ(next, 1);
    ASSERT_TRUE(crowd.AddAgent(Vector3f(2, 0, 2), AgentParams(), next));
    EXPECT_EQ(next, 5);

    // Far from every polygon: refused.
    int32_t far = 7;
    EXPECT_FALSE(crowd.AddAgent(Vector3f(100, 0, 100), AgentParams(), far));
    // A refusal overwrites the caller's slot as well, so an old value such as 7 cannot be mistaken
    // for a new agent.
    EXPECT_EQ(far, -1);
}

TEST_F(NavCrowdTest, ParametersAndCostsReachTheFilter)
{
    int32_t slot = -1;
    ASSERT_TRUE(crowd.AddAgent(Vector3f(1, 0, 1), AgentParams(), slot));
    NavCrowdAgentParams params = AgentParams();
    // The mask has to arrive in the agent's query filter, not just in its stored parameters, since
    // both are kept.
    params.includeMask = 2;
    params.maxSpeed = 5.0f;
    crowd.UpdateAgentParameters(slot, params);
    EXPECT_EQ(crowd.GetAgentFilter(slot).includeFlags, 2u);
    EXPECT_EQ(crowd.GetAgent(slot).params.maxSpeed, 5.0f);
    // The language sets the 38 entries not listed to zero, so area 31 must read 0 if the whole
    // array was taken over.
    const float costs[40] = {3.0f, 4.0f};
    crowd.SetAgentAreaCosts(slot, costs, 40);
    EXPECT_EQ(crowd.GetAgentFilter(slot).areaCost[1], 4.0f);
    EXPECT_EQ(crowd.GetAgentFilter(slot).areaCost[31], 0.0f);
}

// Parameters out of the crowd's ranges are refused at the door, by name: no slot for a new agent,
// and an agent's last parameters kept.
TEST_F(NavCrowdTest, ParametersOutOfRangeAreRefused)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    int32_t slot = -1;
    ASSERT_TRUE(crowd.AddAgent(Vector3f(1, 0, 1), AgentParams(), slot));
    // Null means accepted; otherwise the result is the name of the offending parameter.
    EXPECT_EQ(crowd.CheckAgentParams(AgentParams()), nullptr);
    struct Case
    {
        const char* refused;
        // Takes infinity and NaN as arguments because only a lambda without captures converts to a
        // plain function pointer.
        void (*change)(NavCrowdAgentParams&, float, float);
    } cases[] = {
        {"radius", [](NavCrowdAgentParams& p, float, float n) { p.radius = n; }},
        {"radius", [](NavCrowdAgentParams& p, float i, float) { p.radius = i; }},
        {"radius", [](NavCrowdAgentParams& p, float, float) { p.radius = 0.0f; }},
        {"height", [](NavCrowdAgentParams& p, float i, float) { p.height = i; }},
        {"speed", [](NavCrowdAgentParams& p, float, float) { p.maxSpeed = 2e15f; }},
        {"speed", [](NavCrowdAgentParams& p, float, float) { p.maxSpeed = -1.0f; }},
        {"acceleration", [](NavCrowdAgentParams& p, float, float n) { p.maxAcceleration = n; }},
        {"stopping distance", [](NavCrowdAgentParams& p, float i, float) { p.stoppingDistance = i; }},
    };
    for (const Case& c : cases)
    {
        // Starts from valid parameters each time, so the one changed field is the only possible
        // reason for the refusal.
        NavCrowdAgentParams params = AgentParams();
        c.change(params, inf, nan);
        SCOPED_TRACE(c.refused);
        ASSERT_NE(crowd.CheckAgentParams(params), nullptr);
        EXPECT_STREQ(crowd.CheckAgentParams(params), c.refused);
        int32_t refused = 5;
        EXPECT_FALSE(crowd.AddAgent(Vector3f(2, 0, 2), params, refused));
        EXPECT_EQ(refused, -1);
        EXPECT_FALSE(crowd.UpdateAgentParameters(slot, params));
        // Compared with the original values, which shows that a refused update wrote nothing, not
        // even the fields that were valid.
        EXPECT_EQ(crowd.GetAgent(slot).params.radius, AgentParams().radius);
        EXPECT_EQ(crowd.GetAgent(slot).params.maxSpeed, AgentParams().maxSpeed);
    }
    NavCrowdAgentParams fastest = AgentParams();
    // The largest speed shown to be accepted; 2e15 in the table above is refused.
    fastest.maxSpeed = 1e15f;
    EXPECT_TRUE(crowd.UpdateAgentParameters(slot, fastest));
    // The reach of the neighbour query grows with the prediction time.
    crowd.SetPredictionTime(1e30f);
    // These same parameters passed one step earlier, so the verdict also depends on the crowd's
    // own settings. Speed times time would be 1e15 * 1e30 = 1e45, beyond the largest float of
    // about 3.4e38.
    EXPECT_STREQ(crowd.CheckAgentParams(fastest), "neighbour range");
}

// The shape value also tells whether a slot is in use: 0 after removal, 1 for a newly added
// obstacle, 2 once it has been given a box.
TEST_F(NavCrowdTest, ObstacleSlotsAndBounds)
{
    std::vector<int32_t> slots(5, -1);
    for (int32_t& slot : slots)
        ASSERT_TRUE(crowd.AddObstacle(slot));
    EXPECT_EQ(crowd.GetObstacleCapacity(), 8);
    EXPECT_EQ(crowd.GetObstacle(4).shape, 1);
    // A box with half sizes 1, 2, 3, turned a quarter about the vertical axis. Its third axis
    // points along -x, so the bounds reach 3 in x, and its first along z, so they reach 1 there.
    // Signs must be dropped, or the x extent would come out negative.
    crowd.SetObstacleBox(4, Vector3f(1, 2, 3), Vector3f(0, 0, 1), Vector3f(0, 1, 0), Vector3f(-1, 0, 0));
    EXPECT_EQ(crowd.GetObstacle(4).shape, 2);
    EXPECT_FLOAT_EQ(crowd.GetObstacle(4).boundsHalfExtents.x, 3.0f);
    EXPECT_FLOAT_EQ(crowd.GetObstacle(4).boundsHalfExtents.z, 1.0f);
    int32_t removed = slots[2];
    crowd.RemoveObstacle(removed);
    EXPECT_EQ(crowd.GetObstacle(2).shape, 0);
    int32_t again = -1;
    ASSERT_TRUE(crowd.AddObstacle(again));
    // Slot 2 is used again although slots 5 to 7 have never been taken.
    EXPECT_EQ(again, 2);
}

// Checks how agents are divided into groups for the update and for writing transforms. The sizes
// must add up to the agent count, and any remainder goes to the last groups.
TEST(NavCrowdGroupsTest, GroupSizes)
{
    struct Case
    {
        int32_t agents, workers;
        std::vector<int32_t> crowd;
    };
    // Without workers there is one group whatever the count. With workers 103 agents make two
    // groups, 51 + 52, and adding more workers does not split them further. Groups of 50 would
    // give 2000 agents 40 groups, but the expected split is 16 groups of 125.
    const Case cases[] = {
        {9, 4, {9}},
        {49, 4, {49}},
        {103, 0, {103}},
        {103, 1, {51, 52}},
        {103, 4, {51, 52}},
        {150, 1, {50, 50, 50}},
        {200, 4, {50, 50, 50, 50}},
        {2000, 7, {125, 125, 125, 125, 125, 125, 125, 125, 125, 125, 125, 125, 125, 125, 125, 125}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CrowdUpdateGroupSizes(c.agents, c.workers), c.crowd) << c.agents << " " << c.workers;

    EXPECT_EQ(TransformGroupSizes(9), (std::vector<int32_t>{9}));
    EXPECT_EQ(TransformGroupSizes(10), (std::vector<int32_t>{5, 5}));
    EXPECT_EQ(TransformGroupSizes(25), (std::vector<int32_t>{8, 8, 9}));
    // 200 agents in 16 groups is 12 each with 8 left over, so the last eight groups take 13: 8 *
    // 12 + 8 * 13 = 200.
    std::vector<int32_t> two00(8, 12);
    two00.insert(two00.end(), 8, 13);
    EXPECT_EQ(TransformGroupSizes(200), two00);
    EXPECT_TRUE(TransformGroupSizes(0).empty());
}


// Start and target lie on opposite sides of the pillar at the same z, so the straight line between
// them is blocked.
TEST_F(NavCrowdTest, AgentWalksAroundThePillarToItsTarget)
{
    int32_t slot = -1;
    ASSERT_TRUE(crowd.AddAgent(Vector3f(1, 0, 5), AgentParams(), slot));
    ASSERT_TRUE(crowd.RequestMoveTarget(slot, Vector3f(9, 0, 5)));
    EXPECT_EQ(crowd.GetAgent(slot).movementState, kNavMovementWalking);
    // The agent already counts as walking, but its path request waits for the first Update.
    EXPECT_EQ(crowd.GetPendingRequestCount(), 1u);
    bool clear = true;
    int frames = -1;
    // At most 300 frames, which is 10 seconds. A value of -1 left in `frames` means the target was
    // not reached.
    for (int frame = 1; frame <= 300 && frames < 0; ++frame)
    {
        crowd.Update(1.0f / 30.0f);
        const Vector3f& p = crowd.GetAgent(slot).position;
        // Never through the pillar's quad (4..6 on both axes).
        clear = clear && !(p.x > 4.05f && p.x < 5.95f && p.z > 4.05f && p.z < 5.95f);
        // Squared distance, so 1e-4 means within 0.01 units of the target.
        if ((p.x - 9) * (p.x - 9) + (p.z - 5) * (p.z - 5) < 1e-4f)
            frames = frame;
    }
    EXPECT_TRUE(clear);
    ASSERT_GT(frames, 0);
    // Straight would take 8 / 3.5 s = 69 frames; around the pillar takes longer.
    EXPECT_GT(frames, 69);
    // Braking ends on the target at rest.
    for (int frame = 0; frame < 3; ++frame)
        crowd.Update(1.0f / 30.0f);
    const NavCrowdAgent& agent = crowd.GetAgent(slot);
    EXPECT_NEAR(agent.position.x, 9.0f, 1e-4f);
    EXPECT_NEAR(agent.position.z, 5.0f, 1e-4f);
    EXPECT_EQ(crowd.GetPendingRequestCount(), 0u);
    EXPECT_EQ(agent.targetState, kNavTargetNone);
    // Exactly zero, not merely near it: an arrived agent must not keep a small leftover speed.
    EXPECT_EQ(agent.velocity.x, 0.0f);
    EXPECT_EQ(agent.velocity.z, 0.0f);
    EXPECT_EQ(agent.observedVelocity.x, 0.0f);
}

TEST_F(NavCrowdTest, TargetRequestsQueueAndCancel)
{
    int32_t a = -1, b = -1;
    ASSERT_TRUE(crowd.AddAgent(Vector3f(1, 0, 1), AgentParams(), a));
    ASSERT_TRUE(crowd.AddAgent(Vector3f(1, 0, 9), AgentParams(), b));
    // A target on the polygon under a fresh corridor moves only the corridor's target.
    ASSERT_TRUE(crowd.RequestMoveTarget(a, Vector3f(1.5f, 0, 1.5f)));
    // No path search is needed on the same polygon, so nothing is queued.
    EXPECT_EQ(crowd.GetPendingRequestCount(), 0u);
    EXPECT_FLOAT_EQ(crowd.GetAgent(a).corridor.GetTarget().x, 1.5f);
    // Far from the mesh: refused, no request.
    EXPECT_FALSE(crowd.RequestMoveTarget(b, Vector3f(50, 0, 50)));
    EXPECT_EQ(crowd.GetAgent(b).targetRef, 0u);
    ASSERT_TRUE(crowd.RequestMoveTarget(a, Vector3f(9, 0, 9)));
    ASSERT_TRUE(crowd.RequestMoveTarget(b, Vector3f(9, 0, 1)));
    // Requested again before it is served: still one entry.
    ASSERT_TRUE(crowd.RequestMoveTarget(b, Vector3f(9, 0, 1.5f)));
    // One entry each for a and b; b's second request took the place of its first.
    EXPECT_EQ(crowd.GetPendingRequestCount(), 2u);
    crowd.Update(1.0f / 30.0f);
    EXPECT_EQ(crowd.GetPendingRequestCount(), 0u);
    // More than one polygon in the corridor shows that a path was found, since a newly placed
    // agent has just the one it stands on.
    EXPECT_GT(crowd.GetAgent(a).corridor.GetPathCount(), 1);
    EXPECT_GT(crowd.GetAgent(b).corridor.GetPathCount(), 1);
    // Removing an agent withdraws its request.
    ASSERT_TRUE(crowd.RequestMoveTarget(b, Vector3f(1, 0, 1)));
    crowd.RemoveAgent(b);
    EXPECT_EQ(crowd.GetPendingRequestCount(), 0u);
}

// The result of an update must not depend on how agents are split into groups or on which thread
// runs first. An agent reading a neighbour's values while another group is changing them would
// break this.
TEST(NavCrowdWorkersTest, SameMotionWhateverTheWorkerCount)
{
    InstallEngineNavAllocHooks();
    dtNavMesh* mesh = createNavMesh();
    ASSERT_EQ(initMesh(mesh, NavMeshParams{10.0f, 2.0f, 0.5f, 0.4f, 0.2f}), kNavSuccess);
    // Growing the outer vector moves the inner ones, and a moved vector keeps its buffer, so
    // pointers given to insertTile earlier stay valid.
    std::vector<std::vector<uint8_t>> tiles;
    for (int cell = 0; cell < 4; ++cell)
    {
        NavGridTileSpec spec;
        // Cells 0 to 3 become (0,0), (1,0), (0,1) and (1,1): a square floor of 20 by 20 units.
        spec.cellX = cell % 2;
        spec.cellY = cell / 2;
        tiles.push_back(MakeGridTile(spec).Write());
        ASSERT_EQ(insertTile(mesh, tiles.back().data(), static_cast<int32_t>(tiles.back().size()), 0, 1, nullptr),
                  kNavSuccess);
    }
    struct Case
    {
        int agents, workers;
        std::vector<int32_t> groups;
    };
    // Same agents, other worker counts and so other groupings: the same motion.
    const Case cases[] = {{9, 1, {9}},          {9, 4, {9}},          {49, 4, {49}},
                          {103, 0, {103}},      {103, 1, {51, 52}},   {103, 4, {51, 52}},
                          {200, 0, {200}},      {200, 4, {50, 50, 50, 50}}};
    std::map<int, std::vector<Vector3f>> reference;
    for (const Case& c : cases)
    {
        // The worker count belongs to the scheduler, so each case makes a new one before its crowd
        // and destroys it after the crowd is released.
        CreateJobScheduler(c.workers);
        NavCrowd crowd;
        ASSERT_TRUE(crowd.Init(4));
        ASSERT_TRUE(crowd.Attach(mesh, nullptr, 4096, 5.0f));
        std::vector<int32_t> slots(static_cast<size_t>(c.agents), -1);
        for (int i = 0; i < c.agents; ++i)
        {
            // Rows of 14 agents, 1.3 apart. With 200 agents the last row is at 0.7 + 14 * 1.3 =
            // 18.9, still on the floor. Targets are mirrored through the middle, so the agents'
            // ways cross and avoidance has work to do.
            const float x = 0.7f + 1.3f * static_cast<float>(i % 14), z = 0.7f + 1.3f * static_cast<float>(i / 14);
            ASSERT_TRUE(crowd.AddAgent(Vector3f(x, 0, z), AgentParams(), slots[static_cast<size_t>(i)]));
            crowd.RequestMoveTarget(slots[static_cast<size_t>(i)], Vector3f(19.3f - x, 0, 19.3f - z));
        }
        for (int frame = 0; frame < 20; ++frame)
            crowd.Update(1.0f / 30.0f);
        EXPECT_EQ(crowd.GetLastGroups(), c.groups) << c.agents << " agents, " << c.workers << " workers";
        std::vector<Vector3f> positions;
        for (const int32_t slot : slots)
            positions.push_back(crowd.GetAgent(slot).position);
        EXPECT_NE(positions[0].x, 0.7f); // they moved
        // emplace stores the positions only for an agent count not seen before, so the first run
        // becomes the reference and later runs with that count are compared with it.
        const auto [known, first] = reference.emplace(c.agents, positions);
        if (!first)
            for (size_t i = 0; i < positions.size(); ++i)
            {
                // Exact equality on purpose: a tolerance would hide differences that come from the
                // grouping.
                EXPECT_EQ(positions[i].x, known->second[i].x) << c.agents << " agents, agent " << i;
                EXPECT_EQ(positions[i].z, known->second[i].z) << c.agents << " agents, agent " << i;
            }
        crowd.ReleaseAll();
        DestroyJobScheduler();
    }
    destroyNavMesh(mesh);
}

TEST_F(NavCrowdTest, AgentsCrossAnOffMeshLinkOneAtATime)
{
    // A second room at x 20..30, reached only by a link from (9, 0, 5) to (21, 0, 5).
    NavGridTileSpec spec;
    // Cell 2 starts at x 20, leaving a gap from 10 to 20 that no walkable polygon bridges.
    spec.cellX = 2;
    std::vector<uint8_t> island = MakeGridTile(spec).Write();
    ASSERT_EQ(insertTile(mesh, island.data(), static_cast<int32_t>(island.size()), 0, 1, nullptr), kNavSuccess);
    // The braces zero every field not set below, including both heights, which puts the link's
    // ends on the floor.
    dtOffMeshParams link{};
    link.startPos[0] = 9.0f;
    link.startPos[2] = 5.0f;
    link.endPos[0] = 21.0f;
    link.endPos[2] = 5.0f;
    link.radius = 0.5f;
    link.costOverride = -1.0f;
    link.flags = 1;
    const dtPolyHandle ref = addOffMeshLink(mesh, link);
    ASSERT_NE(ref, 0u);

    int32_t a = -1, b = -1;
    // Both agents start equally far from the link's start at (9, 5), about 2.83 units, so they
    // arrive almost together and one has to wait.
    ASSERT_TRUE(crowd.AddAgent(Vector3f(7, 0, 3), AgentParams(), a));
    ASSERT_TRUE(crowd.AddAgent(Vector3f(7, 0, 7), AgentParams(), b));
    ASSERT_TRUE(crowd.RequestMoveTarget(a, Vector3f(25, 0, 5)));
    ASSERT_TRUE(crowd.RequestMoveTarget(b, Vector3f(25, 0, 3)));
    bool waited = false, crossed = false;
    for (int frame = 0; frame < 400; ++frame)
    {
        crowd.Update(1.0f / 30.0f);
        const NavCrowdAgent& first = crowd.GetAgent(a);
        const NavCrowdAgent& second = crowd.GetAgent(b);
        if (first.movementState == kNavMovementOnLink || second.movementState == kNavMovementOnLink)
        {
            crossed = true;
            EXPECT_TRUE(crowd.IsLinkInUse(ref));
            // A link carries one agent at a time, so the two must never be on it in the same
            // frame.
            EXPECT_FALSE(first.movementState == kNavMovementOnLink && second.movementState == kNavMovementOnLink);
        }
        waited = waited || first.movementState == kNavMovementWaitingForLink ||
                 second.movementState == kNavMovementWaitingForLink;
    }
    // Without this the checks inside the loop could pass by never having run.
    EXPECT_TRUE(crossed);
    EXPECT_TRUE(waited);
    // The link must be free again after the last crossing, or later agents would wait for it
    // forever.
    EXPECT_FALSE(crowd.IsLinkInUse(ref));
    EXPECT_NEAR(crowd.GetAgent(a).position.x, 25.0f, 1e-3f);
    EXPECT_NEAR(crowd.GetAgent(b).position.x, 25.0f, 1e-3f);
    EXPECT_NEAR(crowd.GetAgent(b).position.z, 3.0f, 1e-3f);
}
