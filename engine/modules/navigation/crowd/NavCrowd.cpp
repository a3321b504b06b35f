/*
 * Keeps the crowd's agent and obstacle slots, together with the queries tied to the attached mesh.
 * Init builds the pools and drops any mesh, so Attach has to follow it; until Attach succeeds,
 * m_Query is null and AddAgent refuses. Free slots are chained through a field of the record
 * itself: adding takes the head and doubles the pool when the chain is empty, removing puts the
 * slot back at the head. Agents, filters and link states share one slot index. The group size
 * functions at the top touch none of this state and only split counts.
 */
#include "engine/modules/navigation/crowd/NavCrowd.h"

#include "engine/modules/navigation/crowd/NavAvoidance.h"
#include "engine/modules/navigation/mesh/HeightMeshQuery.h"
#include "engine/modules/navigation/mesh/NavMesh.h"
#include "engine/modules/navigation/mesh/carving/ObstacleFootprints.h"

#include <cmath>
#include <new>

namespace
{
// Dividing what is left by the groups left makes the sizes differ by at most one and puts the
// larger groups last: 10 agents in 3 groups give 3, 3 and 4. The last group divides by 1, so the
// sizes add up to `agents`.
std::vector<int32_t> Split(int32_t agents, int32_t groups)
{
    std::vector<int32_t> sizes;
    for (int32_t left = agents, g = groups; g > 0; --g)
    {
        const int32_t take = left / g;
        sizes.push_back(take);
        left -= take;
    }
    return sizes;
}
} // namespace

std::vector<int32_t> CrowdUpdateGroupSizes(int32_t agents, int32_t workers)
{
    if (agents <= 0)
        return {};
    int32_t groups = 1;
    if (workers > 0 && agents >= 50)
    {
        // With 3 workers, 120 agents give min(16, 16, 2) = 2 groups of 60. The cap of 16 equals
        // kMaxGroups, the number of group queries and avoiders that Attach creates, so the two
        // must change together. From 50 agents on, agents / 50 is at least 1.
        groups = 4 * (workers + 1);
        groups = groups < 16 ? groups : 16;
        groups = groups < agents / 50 ? groups : agents / 50;
    }
    return Split(agents, groups);
}

std::vector<int32_t> TransformGroupSizes(int32_t agents)
{
    if (agents <= 0)
        return {};
    // 25 agents give 3 groups of 8, 8 and 9; from 150 agents on the cap of 16 holds.
    const int32_t groups = agents / 10 + 1 < 16 ? agents / 10 + 1 : 16;
    return Split(agents, groups);
}

// With both free heads at -1 and the pools empty, the next add has to grow its pool from nothing.
// Also serves as the clean-up of a failed Init and as the destructor's body.
void NavCrowd::ReleaseAll()
{
    for (NavCrowdAgent* agent : m_Agents)
        delete agent;
    m_Agents.clear();
    m_Filters.clear();
    m_LinkStates.clear();
    m_Obstacles.clear();
    m_LinksInUse.clear();
    m_Requests.clear();
    m_Active.clear();
    m_ActiveObstacles.clear();
    m_RequestHandle = 0;
    m_FreeAgent = -1;
    m_FreeObstacle = -1;
    Detach();
}

bool NavCrowd::Init(int32_t capacity)
{
    ReleaseAll();
    for (NavAvoidanceParams& set : m_Avoidance)
        set = NavAvoidanceParams();
    m_DefaultFilter = dtDefaultQueryFilter();
    try
    {
        // Each agent is allocated on its own, so a reference to one stays valid when the pool
        // grows.
        for (int32_t i = 0; i < capacity; ++i)
            m_Agents.push_back(new NavCrowdAgent());
        m_Filters.assign(static_cast<size_t>(capacity), m_DefaultFilter);
        m_LinkStates.assign(static_cast<size_t>(capacity), NavCrowdLinkState());
        m_Results.assign(32, 0);
        m_Obstacles.assign(static_cast<size_t>(capacity), NavCrowdObstacle());
    }
    catch (const std::bad_alloc&)
    {
        ReleaseAll();
        return false;
    }
    // Free lists in ascending order.
    for (int32_t i = capacity - 1; i >= 0; --i)
    {
        m_Agents[static_cast<size_t>(i)]->neighbourCount = m_FreeAgent;
        m_FreeAgent = i;
        m_Obstacles[static_cast<size_t>(i)].nextFree = m_FreeObstacle;
        m_FreeObstacle = i;
    }
    ResizeGrid();
    return true;
}

// Checks every pointer and clears it afterwards, so it can run on a half-built set, as after a
// failure in Attach, and can run twice.
void NavCrowd::ReleaseQueries()
{
    if (m_Query != nullptr)
        destroyNavMeshQuery(m_Query);
    m_Query = nullptr;
    for (int i = 0; i < kMaxGroups; ++i)
    {
        if (m_GroupQueries[i] != nullptr)
            destroyNavMeshQuery(m_GroupQueries[i]);
        m_GroupQueries[i] = nullptr;
        delete m_Avoiders[i];
        m_Avoiders[i] = nullptr;
    }
    m_PathQueue.Release();
    m_RequestHandle = 0;
}

// The slots survive, but the null m_Query makes AddAgent fail until the next successful Attach.
void NavCrowd::Detach()
{
    ReleaseQueries();
    m_Mesh = nullptr;
    m_Heights = nullptr;
}

// Whichever step fails, m_Query ends up null and the mesh is not recorded, so a failed call leaves
// the crowd detached even if it had a mesh before.
bool NavCrowd::Attach(const dtNavMesh* mesh, HeightMeshQuery* heights, int nodes, float searchSize)
{
    Detach();
    if (!m_PathQueue.Init(mesh, nodes, 32))
        return false;
    m_Query = createNavMeshQuery(mesh, nodes < 512 ? nodes : 512);
    if (m_Query == nullptr)
        return false;
    for (int i = 0; i < kMaxGroups; ++i)
    {
        // One query and one avoider per group, because both hold working state that two groups
        // could not share while running at the same time.
        m_GroupQueries[i] = createNavMeshQuery(mesh, 500);
        m_Avoiders[i] = new (std::nothrow) NavAvoidanceQuery();
        if (m_GroupQueries[i] == nullptr || m_Avoiders[i] == nullptr)
        {
            ReleaseQueries();
            return false;
        }
    }
    m_Mesh = mesh;
    m_Heights = heights;
    // A search size of 2 gives half extents of (4, 3, 4).
    m_SearchExtents = Vector3f(2.0f * searchSize, 1.5f * searchSize, 2.0f * searchSize);
    return true;
}

// An index outside the sets is ignored here, whereas GetAvoidanceParams does not check it.
void NavCrowd::SetAvoidanceParams(int index, const NavAvoidanceParams& params)
{
    if (index >= 0 && index < kAvoidanceSets)
        m_Avoidance[index] = params;
}

void NavCrowd::ResizeGrid()
{
    // Eight grid items for each slot, used or free: 100 agents and 100 obstacles ask for 1600. The
    // sum is 64-bit so that it cannot overflow before it is limited to kMaxItems. Must run again
    // whenever either pool changes size.
    const int64_t items = (static_cast<int64_t>(m_Agents.size()) + static_cast<int64_t>(m_Obstacles.size())) * 8;
    m_Grid.Init(static_cast<int32_t>(items > NavProximityGrid::kMaxItems ? NavProximityGrid::kMaxItems : items));
}

bool NavCrowd::GrowAgents()
{
    const size_t old = m_Agents.size();
    const size_t capacity = old == 0 ? 1 : old * 2;
    try
    {
        // With the room reserved first, push_back cannot throw, so a new agent is always stored
        // once it is allocated. The resizes may move filters and link states, so references to
        // those must not be held across this call.
        m_Agents.reserve(capacity);
        m_Filters.resize(capacity, m_DefaultFilter);
        m_LinkStates.resize(capacity);
        for (size_t i = old; i < capacity; ++i)
            m_Agents.push_back(new NavCrowdAgent());
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    // The test decrements i before the body uses it, so the unsigned index cannot wrap even when
    // old is 0. Growing from 4 to 8 chains the slots 4, 5, 6, 7 with 4 at the head.
    for (size_t i = capacity; i-- > old;)
    {
        m_Agents[i]->neighbourCount = m_FreeAgent;
        m_FreeAgent = static_cast<int32_t>(i);
    }
    ResizeGrid();
    return true;
}

// Obstacles are stored by value, unlike agents, so growing may move them and ends the life of any
// reference from GetObstacle.
bool NavCrowd::GrowObstacles()
{
    const size_t old = m_Obstacles.size();
    const size_t capacity = old == 0 ? 1 : old * 2;
    try
    {
        m_Obstacles.resize(capacity);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    for (size_t i = capacity; i-- > old;)
    {
        m_Obstacles[i].nextFree = m_FreeObstacle;
        m_FreeObstacle = static_cast<int32_t>(i);
    }
    ResizeGrid();
    return true;
}

const char* NavCrowd::CheckAgentParams(const NavCrowdAgentParams& params) const
{
    // Written as a negated comparison because a NaN fails every comparison and is thereby
    // rejected; a plain `< 1e-5f` would let it through. Infinity needs its own test, except for
    // the speed, whose upper limit excludes it.
    if (!(params.radius >= 1e-5f) || !std::isfinite(params.radius))
        return "radius";
    if (!(params.height >= 1e-5f) || !std::isfinite(params.height))
        return "height";
    if (!(params.maxSpeed >= 0.0f && params.maxSpeed <= 1e15f))
        return "speed";
    if (!(params.maxAcceleration >= 0.0f) || !std::isfinite(params.maxAcceleration))
        return "acceleration";
    if (!(params.stoppingDistance >= 0.0f) || !std::isfinite(params.stoppingDistance))
        return "stopping distance";
    // Each value can be in range while the sum still overflows, for example with a very long
    // prediction time. The result depends on the prediction time set when the check runs.
    if (!std::isfinite(params.radius + params.maxSpeed * m_PredictionTime))
        return "neighbour range";
    return nullptr;
}

bool NavCrowd::AddAgent(const Vector3f& position, const NavCrowdAgentParams& params, int32_t& slot)
{
    slot = -1;
    if (m_Query == nullptr || CheckAgentParams(params) != nullptr)
        return false;
    // Searches with the agent's own area mask, so that the agent is not placed on a polygon it may
    // not enter.
    dtQueryFilter probe = m_DefaultFilter;
    probe.includeFlags = params.includeMask;
    float nearest[3] = {position.x, position.y, position.z};
    dtPolyHandle poly = 0;
    findNearestPoly(m_Query, &position.x, &m_SearchExtents.x, probe, &poly, nearest);
    if (poly == 0)
        return false;
    Vector3f snapped(nearest[0], nearest[1], nearest[2]);
    if (m_Heights != nullptr)
        m_Heights->SnapHeight(snapped);
    if (m_FreeAgent < 0 && !GrowAgents())
        return false;
    const int32_t index = m_FreeAgent;
    NavCrowdAgent& agent = *m_Agents[static_cast<size_t>(index)];
    // The slot leaves the free list only after this succeeds; on failure it is still the head and
    // the next call tries it again.
    if (!agent.corridor.Init(m_Mesh, 32))
        return false;
    // Has to be read before neighbourCount is set to 0 below, or the rest of the free list would
    // be lost.
    m_FreeAgent = agent.neighbourCount;
    dtQueryFilter& filter = m_Filters[static_cast<size_t>(index)];
    // The slot may still hold the area costs of its last agent, so the whole filter is replaced.
    // SetAgentAreaCosts therefore has to be called after AddAgent, not before.
    filter = m_DefaultFilter;
    filter.includeFlags = params.includeMask;
    agent.corridor.ResetToPolygon(poly, snapped);
    agent.boundary.Reset();
    agent.params = params;
    agent.neighbourCount = 0;
    agent.cornerCount = 0;
    agent.position = snapped;
    agent.displacement = agent.desiredVelocity = agent.velocity = agent.newVelocity = Vector3f(0, 0, 0);
    agent.observedVelocity = Vector3f(0, 0, 0);
    agent.remainingDistance = -1.0f;
    agent.topologyTimer = 0.0f;
    agent.desiredSpeed = 0.0f;
    agent.movementState = 0;
    m_LinkStates[static_cast<size_t>(index)] = NavCrowdLinkState();
    agent.flags = kNavAgentActive;
    agent.targetRef = 0;
    agent.targetState = 0;
    agent.requestedTarget = snapped;
    slot = index;
    return true;
}

// Sets the caller's slot to -1, so repeating the call with the same variable does nothing. Other
// copies of the number must be dropped by their holders, because the slot can be handed out again
// at once.
void NavCrowd::RemoveAgent(int32_t& slot)
{
    if (slot < 0 || slot >= GetAgentCapacity())
        return;
    NavCrowdAgent& agent = *m_Agents[static_cast<size_t>(slot)];
    NavCrowdLinkState& link = m_LinkStates[static_cast<size_t>(slot)];
    // Gives the link back, so that IsLinkInUse no longer reports it for an agent that is gone.
    if (link.linkRef != 0)
        m_LinksInUse.erase(link.linkRef);
    link.linkRef = 0;
    // Must come before targetState is cleared, since it reads that state to decide whether a
    // running search has to be cancelled.
    WithdrawRequest(slot);
    agent.flags = 0;
    agent.targetState = 0;
    agent.movementState = 0;
    // Rebuilt in place because the agent record lives on and its own destructor will destroy this
    // corridor again; AddAgent then initialises a fresh one.
    agent.corridor.~NavPathCorridor();
    new (&agent.corridor) NavPathCorridor();
    agent.neighbourCount = m_FreeAgent;
    m_FreeAgent = slot;
    slot = -1;
}

void NavCrowd::WithdrawRequest(int32_t slot)
{
    for (size_t i = 0; i < m_Requests.size(); ++i)
        if (m_Requests[i] == slot)
        {
            // Only a request in the searching state owns the queue's current search; one that is
            // still waiting is just taken off the list. The caller has to change targetState
            // itself.
            if (Agent(slot).targetState == kNavTargetSearching)
            {
                m_PathQueue.Cancel();
                m_RequestHandle = 0;
            }
            m_Requests.erase(m_Requests.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

bool NavCrowd::UpdateAgentParameters(int32_t slot, const NavCrowdAgentParams& params)
{
    // Checked before anything is written, so a refusal leaves both the parameters and the filter
    // as they were. The slot itself is not checked.
    if (CheckAgentParams(params) != nullptr)
        return false;
    NavCrowdAgent& agent = *m_Agents[static_cast<size_t>(slot)];
    agent.params = params;
    dtQueryFilter& filter = m_Filters[static_cast<size_t>(slot)];
    if (filter.includeFlags == params.includeMask)
        return true;
    filter.includeFlags = params.includeMask;
    // A new mask can make the present route invalid. An agent with no corners and a complete path
    // of at most one polygon has no route to replan.
    if (agent.cornerCount > 0 || agent.corridor.GetPathCount() > 1 ||
        (agent.corridor.GetFlags() & NavPathCorridor::kPartial) != 0)
        agent.corridor.MarkStale();
    // The running search began before the mask changed, so its result may cross areas that are now
    // excluded.
    if (agent.targetState == kNavTargetSearching)
        m_PathQueue.MarkStale(m_RequestHandle);
    return true;
}

// Entries beyond `count` keep their cost. Unlike a change of mask, this marks neither the path nor
// a running search as stale.
void NavCrowd::SetAgentAreaCosts(int32_t slot, const float* costs, int count)
{
    dtQueryFilter& filter = m_Filters[static_cast<size_t>(slot)];
    for (int i = 0; i < count && i < kNavAreaCount; ++i)
        filter.areaCost[i] = costs[i];
}

bool NavCrowd::AddObstacle(int32_t& slot)
{
    slot = -1;
    if (m_FreeObstacle < 0 && !GrowObstacles())
        return false;
    slot = m_FreeObstacle;
    NavCrowdObstacle& obstacle = m_Obstacles[static_cast<size_t>(slot)];
    // Read before the record is reset, which would overwrite the link with -1.
    m_FreeObstacle = obstacle.nextFree;
    obstacle = NavCrowdObstacle();
    // A non-zero shape marks the slot as taken; its extents are zero until a capsule or box is
    // set.
    obstacle.shape = 1;
    return true;
}

void NavCrowd::RemoveObstacle(int32_t& slot)
{
    if (slot < 0 || slot >= GetObstacleCapacity())
        return;
    NavCrowdObstacle& obstacle = m_Obstacles[static_cast<size_t>(slot)];
    // Shape 0 is what marks the slot as free; the other fields keep old values until AddObstacle
    // resets them.
    obstacle.shape = 0;
    obstacle.nextFree = m_FreeObstacle;
    m_FreeObstacle = slot;
    slot = -1;
}

// Moves the obstacle without touching its axes or bounds; a rotation has to go through
// SetObstacleCapsule or SetObstacleBox. The slot must be valid.
void NavCrowd::SetObstacleMotion(int32_t slot, const Vector3f& position, const Vector3f& velocity)
{
    NavCrowdObstacle& obstacle = m_Obstacles[static_cast<size_t>(slot)];
    obstacle.position = position;
    obstacle.velocity = velocity;
}

void NavCrowd::SetObstacleCapsule(int32_t slot, const Vector3f& halfExtents, const Vector3f& axisX,
                                  const Vector3f& axisY, const Vector3f& axisZ)
{
    NavCrowdObstacle& obstacle = m_Obstacles[static_cast<size_t>(slot)];
    obstacle.shape = 1;
    obstacle.halfExtents = halfExtents;
    obstacle.axisX = axisX;
    obstacle.axisY = axisY;
    obstacle.axisZ = axisZ;
    // The bounds are derived from the axes given here, so they are only as current as the last
    // call. A capsule needs just its Y axis for them, whereas the box below needs all three.
    obstacle.boundsHalfExtents = CalcCapsuleWorldExtents(halfExtents, axisY);
}

void NavCrowd::SetObstacleBox(int32_t slot, const Vector3f& halfExtents, const Vector3f& axisX, const Vector3f& axisY,
                              const Vector3f& axisZ)
{
    NavCrowdObstacle& obstacle = m_Obstacles[static_cast<size_t>(slot)];
    obstacle.shape = 2;
    obstacle.halfExtents = halfExtents;
    obstacle.axisX = axisX;
    obstacle.axisY = axisY;
    obstacle.axisZ = axisZ;
    obstacle.boundsHalfExtents = CalcBoxWorldExtents(halfExtents, axisX, axisY, axisZ);
}
