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
#include "engine/modules/navigation/crowd/NavPathQueue.h"
#include "engine/modules/navigation/crowd/NavProximityGrid.h"
#include "engine/modules/navigation/mesh/NavMeshQuery.h"

#include <cstdint>
#include <set>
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

enum NavTargetState : uint8_t
{
    kNavTargetNone = 0,
    kNavTargetRequested = 1,
    kNavTargetSearching = 2,
};

// A neighbour: below the active agent count an agent (its position in the active list), else an
// obstacle (minus the agent count: its position in the active obstacle list).
struct NavCrowdNeighbour
{
    int32_t item;
    float time;
};

struct NavCrowdAgent
{
    static constexpr int kMaxNeighbours = 8;

    NavPathCorridor corridor;
    NavLocalBoundary boundary;
    NavCrowdAgentParams params{};
    NavCrowdNeighbour neighbours[kMaxNeighbours] = {};
    int32_t neighbourCount = 0; // the free list's next slot while the slot is free
    int32_t cornerCount = 0;
    dtPolyHandle cornerRefs[4] = {};
    float cornerPositions[12] = {};
    uint8_t cornerFlags[4] = {};
    Vector3f position{};
    Vector3f displacement{};
    Vector3f desiredVelocity{};
    Vector3f velocity{};
    Vector3f newVelocity{};
    // The previous position during the update, then the observed velocity.
    Vector3f observedVelocity{};
    float remainingDistance = -1.0f; // +infinity on a link
    float topologyTimer = 0.0f;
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

// An agent's crossing of an off-mesh link.
struct NavCrowdLinkState
{
    Vector3f initialPosition{};
    Vector3f start{};
    Vector3f end{};
    dtPolyHandle linkRef = 0;
    float progress = 0.0f;
    float length = 0.0f;
};

class NavAvoidanceQuery;

class NavCrowd
{
public:
    static constexpr int kAvoidanceSets = 5;
    static constexpr int kMaxGroups = 16;

    NavCrowd() = default;
    ~NavCrowd() { ReleaseAll(); }
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Empty pools of `capacity` slots, default avoidance sets and filter.
    bool Init(int32_t capacity);
    // Releases every record and the query.
    void ReleaseAll();
    // The path queue (a query of `nodes` nodes), the crowd's own query (at most 512 nodes) and
    // the group queries; search half extents (2h, 1.5h, 2h).
    bool Attach(const dtNavMesh* mesh, HeightMeshQuery* heights, int nodes, float searchSize);
    void Detach();

    void SetAvoidanceParams(int index, const NavAvoidanceParams& params);
    const NavAvoidanceParams& GetAvoidanceParams(int index) const { return m_Avoidance[index]; }

    // Null when the agent's parameters lie in the ranges the crowd takes, else what is out of range:
    // radius and height finite and at least 1e-5, max speed within [0, 1e15], max acceleration and
    // stopping distance finite and not below 0, and the neighbour query's reach (radius + max speed
    // x prediction time) finite.
    const char* CheckAgentParams(const NavCrowdAgentParams& params) const;
    // False (slot -1) when the parameters are out of range (`CheckAgentParams`) or without a
    // polygon within the search half extents of the position.
    bool AddAgent(const Vector3f& position, const NavCrowdAgentParams& params, int32_t& slot);
    void RemoveAgent(int32_t& slot);
    // False, the agent's parameters unchanged, when the new ones are out of range.
    bool UpdateAgentParameters(int32_t slot, const NavCrowdAgentParams& params);
    void SetAgentAreaCosts(int32_t slot, const float* costs, int count);
    // The agent was placed by its transform.
    void MoveAgent(int32_t slot, const Vector3f& position);
    // False (target reference 0) without a polygon near the position.
    bool RequestMoveTarget(int32_t slot, const Vector3f& position);
    const NavCrowdAgent& GetAgent(int32_t slot) const { return *m_Agents[static_cast<size_t>(slot)]; }
    const NavCrowdLinkState& GetLinkState(int32_t slot) const { return m_LinkStates[static_cast<size_t>(slot)]; }
    void SetAgentLinkRef(int32_t slot, dtPolyHandle ref) { m_LinkStates[static_cast<size_t>(slot)].linkRef = ref; }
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

    void SetPredictionTime(float seconds) { m_PredictionTime = seconds; }
    void SetPathSearchIterations(int32_t iterations) { m_PathIterations = iterations; }
    float GetPredictionTime() const { return m_PredictionTime; }
    // The groups of the last update (their agent counts).
    const std::vector<int32_t>& GetLastGroups() const { return m_Groups; }
    int32_t GetActiveAgentCount() const { return static_cast<int32_t>(m_Active.size()); }
    bool IsLinkInUse(dtPolyHandle ref) const { return m_LinksInUse.count(ref) != 0; }
    size_t GetPendingRequestCount() const { return m_Requests.size(); }

    // One simulation step of `dt` seconds (nothing for dt 0 or below).
    void Update(float dt);

private:
    struct GroupJob;
    bool GrowAgents();
    bool GrowObstacles();
    void ResizeGrid();
    void ReleaseQueries();
    // Takes the slot out of the request list (cancelling its search when it runs).
    void WithdrawRequest(int32_t slot);
    NavCrowdAgent& Agent(int32_t slot) { return *m_Agents[static_cast<size_t>(slot)]; }

    // The update's steps (NavCrowdUpdate.cpp).
    void RunPhase(int phase, float dt);
    static void PhaseJob(void* data, unsigned group);
    void RunGroup(int phase, int group, float dt);
    void RepairPath(int32_t slot, dtNavMeshQuery* query);
    void ResetAgent(NavCrowdAgent& agent, dtPolyHandle poly);
    void ServeRequests();
    void RemoveRequest(size_t index);
    void TakeResult(int32_t slot);
    void OptimizeTopology(float dt);
    void RebuildGrid();
    void CollectNeighbours(int32_t index);
    void RefreshBoundary(int32_t slot, dtNavMeshQuery* query);
    void FindCornersAndShortcut(int32_t slot, dtNavMeshQuery* query);
    void Separate(int32_t index);
    void Avoid(int32_t index, NavAvoidanceQuery& avoidance);
    void ProjectToSurface(int32_t slot, dtNavMeshQuery* query);
    void SeparateCollisions();
    void TriggerAndTraverseLinks(float dt);
    float RemainingDistance(const NavCrowdAgent& agent) const;

    std::vector<NavCrowdAgent*> m_Agents;
    std::vector<dtQueryFilter> m_Filters;
    int32_t m_FreeAgent = -1;
    std::vector<NavCrowdObstacle> m_Obstacles;
    int32_t m_FreeObstacle = -1;
    dtQueryFilter m_DefaultFilter = dtDefaultQueryFilter();
    NavAvoidanceParams m_Avoidance[kAvoidanceSets];
    NavProximityGrid m_Grid;
    std::vector<NavCrowdLinkState> m_LinkStates;
    std::set<dtPolyHandle> m_LinksInUse;
    std::vector<dtPolyHandle> m_Results;
    std::vector<int32_t> m_Active;
    std::vector<int32_t> m_ActiveObstacles;
    std::vector<int32_t> m_Requests;
    // Positions before steering, read by the separation of other agents.
    std::vector<Vector3f> m_PhasePositions;
    std::vector<int32_t> m_Groups;
    std::vector<int32_t> m_GroupStarts;
    float m_PredictionTime = 2.0f;
    int32_t m_PathIterations = 100;
    int32_t m_RequestHandle = 0;
    NavPathQueue m_PathQueue;
    const dtNavMesh* m_Mesh = nullptr;
    HeightMeshQuery* m_Heights = nullptr;
    dtNavMeshQuery* m_Query = nullptr;
    dtNavMeshQuery* m_GroupQueries[kMaxGroups] = {};
    NavAvoidanceQuery* m_Avoiders[kMaxGroups] = {};
    Vector3f m_SearchExtents{};
};

// The sizes of the job groups: the crowd update cuts `agents` into min(4 (workers + 1), 16,
// agents / 50) groups (one below 50 agents or without workers), the transform pass into
// min(agents / 10 + 1, 16); each group takes the agents left divided by the groups left.
std::vector<int32_t> CrowdUpdateGroupSizes(int32_t agents, int32_t workers);
std::vector<int32_t> TransformGroupSizes(int32_t agents);
