// `NavCrowd`'s record pools: the agent slots (each with its corridor, wall boundary, parameters,
// filter and link state) and the obstacle slots, both grown by doubling with last-in-first-out
// free lists, and the proximity grid sized for both. Plus the split of a list of agents into the
// job groups of the crowd update and of the agent transform pass.
//
// Ownership: the crowd owns every record and each agent's corridor path. Main thread only.
#pragma once

#include "engine/core/Math/Vector3f.h"
#include "engine/modules/navigation/crowd/NavAvoidance.h"
#include "engine/modules/navigation/crowd/NavPathCorridor.h"
#include "engine/modules/navigation/crowd/NavProximityGrid.h"
#include "engine/modules/navigation/mesh/NavMeshQuery.h"

#include <cstdint>
#include <vector>

class HeightMeshQuery;

struct NavCrowdAgentParams
{
    float radius;
    float height;
    float maxAcceleration;
    float maxSpeed;
    float stoppingDistance;
    uint32_t includeMask;
    uint8_t priority;       // 99 minus the component's avoidance priority
    uint8_t behaviourFlags; // bit 0 avoidance, 1 auto-traverse links, 2 auto braking, 3 auto repath
    uint8_t avoidanceQuality;
};

enum NavCrowdAgentFlags : uint8_t
{
    kNavAgentActive = 1,
    kNavAgentBraking = 2,
    kNavAgentQueued = 4,
    kNavAgentHasTarget = 16,
    kNavAgentReplan = 32,
};

enum NavMovementState : uint8_t
{
    kNavMovementIdle = 0,
    kNavMovementWalking = 1,
    kNavMovementOnLink = 2,
    kNavMovementWaitingForLink = 3,
};

struct NavCrowdAgent
{
    NavPathCorridor corridor;
    NavLocalBoundary boundary;
    NavCrowdAgentParams params{};
    int32_t neighbourCount = 0; // the free list's next slot while the slot is free
    int32_t cornerCount = 0;
    dtPolyHandle cornerRefs[4] = {};
    float cornerPositions[12] = {};
    uint8_t cornerFlags[4] = {};
    Vector3f position{};
    Vector3f desiredVelocity{};
    Vector3f velocity{};
    Vector3f newVelocity{};
    float remainingDistance = -1.0f;
    float desiredSpeed = 0.0f;
    Vector3f requestedTarget{};
    dtPolyHandle targetRef = 0;
    uint8_t targetState = 0;
    uint8_t movementState = 0;
    uint8_t flags = 0;
};

struct NavCrowdObstacle
{
    Vector3f position{};
    Vector3f velocity{};
    Vector3f halfExtents{};
    Vector3f boundsHalfExtents{};
    Vector3f axisX{}, axisY{}, axisZ{};
    int32_t shape = 0; // 0 free, 1 capsule, 2 box
    int32_t nextFree = -1;
};

class NavCrowd
{
public:
    static constexpr int kAvoidanceSets = 5;

    NavCrowd() = default;
    ~NavCrowd() { ReleaseAll(); }
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Empty pools of `capacity` slots, default avoidance sets and filter.
    bool Init(int32_t capacity);
    // Releases every record and the query.
    void ReleaseAll();
    // The crowd's own query over the mesh; search half extents (2h, 1.5h, 2h).
    bool Attach(const dtNavMesh* mesh, HeightMeshQuery* heights, float searchSize);
    void Detach();

    void SetAvoidanceParams(int index, const NavAvoidanceParams& params);
    const NavAvoidanceParams& GetAvoidanceParams(int index) const { return m_Avoidance[index]; }

    // False (slot -1) without a polygon within the search half extents of the position.
    bool AddAgent(const Vector3f& position, const NavCrowdAgentParams& params, int32_t& slot);
    void RemoveAgent(int32_t& slot);
    void UpdateAgentParameters(int32_t slot, const NavCrowdAgentParams& params);
    void SetAgentAreaCosts(int32_t slot, const float* costs, int count);
    const NavCrowdAgent& GetAgent(int32_t slot) const { return *m_Agents[static_cast<size_t>(slot)]; }
    const dtQueryFilter& GetAgentFilter(int32_t slot) const { return m_Filters[static_cast<size_t>(slot)]; }
    int32_t GetAgentCapacity() const { return static_cast<int32_t>(m_Agents.size()); }

    bool AddObstacle(int32_t& slot);
    void RemoveObstacle(int32_t& slot);
    void SetObstacleMotion(int32_t slot, const Vector3f& position, const Vector3f& velocity);
    void SetObstacleCapsule(int32_t slot, const Vector3f& halfExtents, const Vector3f& axisX, const Vector3f& axisY,
                            const Vector3f& axisZ);
    void SetObstacleBox(int32_t slot, const Vector3f& halfExtents, const Vector3f& axisX, const Vector3f& axisY,
                        const Vector3f& axisZ);
    const NavCrowdObstacle& GetObstacle(int32_t slot) const { return m_Obstacles[static_cast<size_t>(slot)]; }
    int32_t GetObstacleCapacity() const { return static_cast<int32_t>(m_Obstacles.size()); }
    const NavProximityGrid& GetGrid() const { return m_Grid; }

private:
    bool GrowAgents();
    bool GrowObstacles();
    void ResizeGrid();

    std::vector<NavCrowdAgent*> m_Agents;
    std::vector<dtQueryFilter> m_Filters;
    int32_t m_FreeAgent = -1;
    std::vector<NavCrowdObstacle> m_Obstacles;
    int32_t m_FreeObstacle = -1;
    dtQueryFilter m_DefaultFilter = dtDefaultQueryFilter();
    NavAvoidanceParams m_Avoidance[kAvoidanceSets];
    NavProximityGrid m_Grid;
    const dtNavMesh* m_Mesh = nullptr;
    HeightMeshQuery* m_Heights = nullptr;
    dtNavMeshQuery* m_Query = nullptr;
    Vector3f m_SearchExtents{};
};

// The sizes of the job groups: the crowd update cuts `agents` into min(4 (workers + 1), 16,
// agents / 50) groups (one below 50 agents or without workers), the transform pass into
// min(agents / 10 + 1, 16); each group takes the agents left divided by the groups left.
std::vector<int32_t> CrowdUpdateGroupSizes(int32_t agents, int32_t workers);
std::vector<int32_t> TransformGroupSizes(int32_t agents);
