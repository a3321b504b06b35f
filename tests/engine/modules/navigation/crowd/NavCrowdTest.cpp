#include "engine/modules/navigation/crowd/NavCrowd.h"

#include "engine/modules/navigation/mesh/NavMesh.h"
#include "tools/navigation/NavTileWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
NavCrowdAgentParams AgentParams()
{
    return NavCrowdAgentParams{0.5f, 2.0f, 8.0f, 3.5f, 0.0f, 0xFFFFFFFFu, 49, 0xF, 4};
}
} // namespace

class NavCrowdTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallEngineNavAllocHooks();
        mesh = createNavMesh();
        ASSERT_EQ(initMesh(mesh, NavMeshParams{10.0f, 2.0f, 0.5f, 0.4f, 0.2f}), kNavSuccess);
        tile = WriteRoomWithPillarTile();
        ASSERT_EQ(insertTile(mesh, tile.data(), static_cast<int32_t>(tile.size()), 0, 1, nullptr), kNavSuccess);
        ASSERT_TRUE(crowd.Init(4));
        ASSERT_TRUE(crowd.Attach(mesh, nullptr, 5.0f));
    }
    void TearDown() override
    {
        crowd.ReleaseAll();
        destroyNavMesh(mesh);
    }
    dtNavMesh* mesh = nullptr;
    std::vector<uint8_t> tile;
    NavCrowd crowd;
};

TEST_F(NavCrowdTest, AgentSlotsGrowAndComeBackLastInFirstOut)
{
    std::vector<int32_t> slots(5, -1);
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_TRUE(crowd.AddAgent(Vector3f(1.0f + i, 0.3f, 1.0f), AgentParams(), slots[static_cast<size_t>(i)]));
        EXPECT_EQ(slots[static_cast<size_t>(i)], i);
    }
    EXPECT_EQ(crowd.GetAgentCapacity(), 8);
    EXPECT_EQ(crowd.GetGrid().GetItemCapacity(), (8 + 4) * 8);
    const NavCrowdAgent& first = crowd.GetAgent(0);
    EXPECT_EQ(first.flags, kNavAgentActive);
    EXPECT_FLOAT_EQ(first.position.y, 0.0f); // on the mesh
    EXPECT_EQ(first.corridor.GetPathCount(), 1);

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
    EXPECT_EQ(far, -1);
}

TEST_F(NavCrowdTest, ParametersAndCostsReachTheFilter)
{
    int32_t slot = -1;
    ASSERT_TRUE(crowd.AddAgent(Vector3f(1, 0, 1), AgentParams(), slot));
    NavCrowdAgentParams params = AgentParams();
    params.includeMask = 2;
    params.maxSpeed = 5.0f;
    crowd.UpdateAgentParameters(slot, params);
    EXPECT_EQ(crowd.GetAgentFilter(slot).includeFlags, 2u);
    EXPECT_EQ(crowd.GetAgent(slot).params.maxSpeed, 5.0f);
    const float costs[40] = {3.0f, 4.0f};
    crowd.SetAgentAreaCosts(slot, costs, 40);
    EXPECT_EQ(crowd.GetAgentFilter(slot).areaCost[1], 4.0f);
    EXPECT_EQ(crowd.GetAgentFilter(slot).areaCost[31], 0.0f);
}

TEST_F(NavCrowdTest, ObstacleSlotsAndBounds)
{
    std::vector<int32_t> slots(5, -1);
    for (int32_t& slot : slots)
        ASSERT_TRUE(crowd.AddObstacle(slot));
    EXPECT_EQ(crowd.GetObstacleCapacity(), 8);
    EXPECT_EQ(crowd.GetObstacle(4).shape, 1);
    crowd.SetObstacleBox(4, Vector3f(1, 2, 3), Vector3f(0, 0, 1), Vector3f(0, 1, 0), Vector3f(-1, 0, 0));
    EXPECT_EQ(crowd.GetObstacle(4).shape, 2);
    EXPECT_FLOAT_EQ(crowd.GetObstacle(4).boundsHalfExtents.x, 3.0f);
    EXPECT_FLOAT_EQ(crowd.GetObstacle(4).boundsHalfExtents.z, 1.0f);
    int32_t removed = slots[2];
    crowd.RemoveObstacle(removed);
    EXPECT_EQ(crowd.GetObstacle(2).shape, 0);
    int32_t again = -1;
    ASSERT_TRUE(crowd.AddObstacle(again));
    EXPECT_EQ(again, 2);
}

TEST(NavCrowdGroupsTest, GroupSizes)
{
    struct Case
    {
        int32_t agents, workers;
        std::vector<int32_t> crowd;
    };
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
    std::vector<int32_t> two00(8, 12);
    two00.insert(two00.end(), 8, 13);
    EXPECT_EQ(TransformGroupSizes(200), two00);
    EXPECT_TRUE(TransformGroupSizes(0).empty());
}
