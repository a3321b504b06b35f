// The crowd's frame update: path repair, path requests, topology, the proximity grid, neighbours
// and walls, corners and steering, avoidance and integration, collision separation, surface
// projection, off-mesh links. The per-agent phases run as one job per group of agents; each
// phase reads other agents only through values no group changes during that phase (positions
// before steering, velocities before integration), so the result never depends on the grouping.
#include "engine/modules/navigation/crowd/NavCrowd.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/modules/navigation/crowd/NavAvoidance.h"
#include "engine/modules/navigation/crowd/NavSteering.h"
#include "engine/modules/navigation/mesh/HeightMeshQuery.h"
#include "engine/modules/navigation/mesh/NavGeometry.h"
#include "engine/modules/navigation/mesh/NavMesh.h"
#include "engine/modules/navigation/mesh/carving/ObstacleFootprints.h"

#include <cmath>
#include <limits>
#include <new>

namespace
{
// The values select a branch in RunGroup, and Update runs them in the order listed. Serial steps
// sit between some of them: requests, topology and the grid after Repair, collision separation
// after Integrate, and link traversal after Project.
enum Phase
{
    kPhaseRepair,
    kPhaseNeighbours,
    kPhaseSteer,
    kPhaseAvoid,
    kPhaseIntegrate,
    kPhaseProject,
    kPhaseObserve,
};

// Compared with squared distances, so it stands for a gap of about 0.05 units, since 0.05 * 0.05 =
// 0.0025.
constexpr float kTouching = 0.0025000002f;

// Drops the height difference and returns the square of the distance, so callers compare it with a
// squared radius or take the root themselves.
float HorizontalSq(const Vector3f& a, const Vector3f& b)
{
    const float dx = b.x - a.x, dz = b.z - a.z;
    return dx * dx + dz * dz;
}

// Same measure against a packed x, y, z triple, the layout of the corner arrays.
float HorizontalSq(const Vector3f& a, const float* b)
{
    const float dx = b[0] - a.x, dz = b[2] - a.z;
    return dx * dx + dz * dz;
}

float Distance3(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float Length3(const Vector3f& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Whose turn it is to give way: 0.5 for equals, 1 when `own` is the less important, else 0.
float Share(uint8_t own, uint8_t other)
{
    // The two shares of a pair add up to 1, so together both sides resolve the whole conflict:
    // priorities 3 and 5 give 1 and 0, equal priorities give 0.5 each. The lower number yields.
    return own == other ? 0.5f : (own < other ? 1.0f : 0.0f);
}

// The zero test comes first so that an empty reference never reaches the mesh lookup.
bool Passable(const dtNavMesh* mesh, const dtQueryFilter& filter, dtPolyHandle ref)
{
    return ref != 0 && filter.passes(polyFlagsOf(mesh, ref));
}

// Whether the agent at `a` faces edge e of the outline (or lies on its offset edge).
bool FacesEdge(const Vector3f& a, const DynamicArray<Vector2f>& outline, const DynamicArray<Vector2f>& offset, int n,
               int e)
{
    const Vector2f& v0 = outline[static_cast<size_t>(e)];
    const Vector2f& v1 = outline[static_cast<size_t>((e + 1) % n)];
    // Sign of a 2D cross product, with the z coordinate stored in Vector2f::y. For an edge from
    // (0, 0) to (1, 0), an agent at z = 2 gives -2 and faces the edge, while one at z = -2 gives 2
    // and does not.
    if ((a.x - v0.x) * (v1.y - v0.y) - (v1.x - v0.x) * (a.z - v0.y) <= 0.0f)
        return true;
    // The offset list holds two points per edge, at 2 * e and 2 * e + 1. An agent on the wrong
    // side of the edge itself still counts as facing it when it lies within the touching distance
    // of that offset segment.
    const float p[3] = {a.x, 0.0f, a.z};
    const Vector2f& s = offset[static_cast<size_t>(2 * e)];
    const Vector2f& t = offset[static_cast<size_t>(2 * e + 1)];
    const float sa[3] = {s.x, 0.0f, s.y};
    const float sb[3] = {t.x, 0.0f, t.y};
    float u = 0.0f;
    return distanceToSegmentSq2D(p, sa, sb, u) < kTouching;
}
} // namespace

// One instance is shared by all groups of a phase. It lives on RunPhase's stack and is only read
// by the jobs, which is why RunPhase must wait for them before it returns.
struct NavCrowd::GroupJob
{
    NavCrowd* crowd;
    int phase;
    float dt;
};

// Places an agent directly. The distance to the target becomes -1 until corners are computed
// again. An agent with a path keeps its corridor, which ProjectToSurface moves to the new position
// in the next update.
void NavCrowd::MoveAgent(int32_t slot, const Vector3f& position)
{
    if (slot < 0 || slot >= GetAgentCapacity() || m_Query == nullptr)
        return;
    NavCrowdAgent& agent = Agent(slot);
    agent.position = position;
    agent.remainingDistance = -1.0f;
    if (agent.movementState != kNavMovementIdle)
        return;
    // An idle agent has no route to preserve, so its corridor is moved at once and then cut down
    // to the polygon it ends in. The position is read back because the corridor may have
    // constrained it to the mesh.
    agent.corridor.MovePosition(position, m_Query, m_Filters[static_cast<size_t>(slot)]);
    agent.corridor.ResetToPolygon(agent.corridor.FirstPolygon(), agent.corridor.GetPosition());
    agent.position = agent.corridor.GetPosition();
    agent.cornerCount = 0;
}

// Stores the target and brings the request bookkeeping in line with it. Returns false when no
// polygon passes the filter within the search extents. The target stays remembered even then, so a
// later replan can try it again.
bool NavCrowd::RequestMoveTarget(int32_t slot, const Vector3f& position)
{
    if (slot < 0 || slot >= GetAgentCapacity() || m_Query == nullptr)
        return false;
    NavCrowdAgent& agent = Agent(slot);
    agent.requestedTarget = position;
    agent.flags |= kNavAgentHasTarget;
    const dtQueryFilter& filter = m_Filters[static_cast<size_t>(slot)];
    dtPolyHandle poly = 0;
    float nearest[3] = {position.x, position.y, position.z};
    findNearestPoly(m_Query, &position.x, &m_SearchExtents.x, filter, &poly, nearest);
    if (poly == 0)
    {
        agent.targetRef = 0;
        return false;
    }
    bool queue = false;
    // An agent whose search is running restarts only if the target polygon changed. One still
    // waiting just gets the new polygon, because ServeRequests looks up the target again when its
    // turn comes. One whose fresh corridor already ends in that polygon moves the end point
    // without any search. Everything else is queued.
    if (agent.targetState == kNavTargetSearching)
    {
        if (poly != agent.targetRef)
        {
            // The running search leads to the old polygon and is dropped. The agent's entry at the
            // head must go too, since a new one is appended below and the agent would otherwise be
            // listed twice.
            m_PathQueue.Cancel();
            m_RequestHandle = 0;
            if (!m_Requests.empty() && m_Requests.front() == slot)
                m_Requests.erase(m_Requests.begin());
            queue = true;
        }
    }
    else if (agent.targetState == kNavTargetRequested)
        agent.targetRef = poly;
    else if (agent.corridor.LastPolygon() == poly && !agent.corridor.IsStale())
        agent.corridor.TryMoveTarget(poly, Vector3f(nearest[0], nearest[1], nearest[2]));
    else
        queue = true;
    if (queue)
    {
        m_Requests.push_back(slot);
        agent.targetRef = poly;
        agent.targetState = kNavTargetRequested;
        agent.flags |= kNavAgentQueued;
    }
    // An agent crossing a link keeps that state, so that the traversal can finish first. Any other
    // agent walks on its present corridor while it waits for the new path.
    if (agent.movementState != kNavMovementOnLink)
        agent.movementState = kNavMovementWalking;
    return true;
}

// Adds up the legs from the agent through the corners, but only if the last known corner is the
// end of the path. With the agent at (0, 0, 0), a corner at (3, 0, 0) and the end at (3, 0, 4),
// the result is 3 + 4 = 7.
float NavCrowd::RemainingDistance(const NavCrowdAgent& agent) const
{
    const int n = agent.cornerCount;
    if (n > 0 && (agent.cornerFlags[n - 1] & kNavCornerEnd) != 0)
    {
        float sum = Distance3(&agent.position.x, agent.cornerPositions);
        for (int i = 1; i < n; ++i)
            sum += Distance3(agent.cornerPositions + (i - 1) * 3, agent.cornerPositions + i * 3);
        return sum;
    }
    // Without corners, a corridor of one polygon can be measured straight to its target. In the
    // remaining cases the end lies beyond what is known, which is reported as infinity.
    if (n == 0 && agent.corridor.GetPathCount() == 1)
        return Distance3(&agent.position.x, &agent.corridor.GetTarget().x);
    return std::numeric_limits<float>::infinity();
}

// Advances the whole crowd by one step. Work that touches shared state, such as the request list,
// the path queue, the grid and the set of used links, runs here on the calling thread between the
// phases. The order matters, as each step consumes what earlier ones left in the agents.
void NavCrowd::Update(float dt)
{
    // A positive step is required because the Observe phase divides by dt.
    if (dt <= 0.0f || m_Query == nullptr)
        return;
    m_Active.clear();
    // The set of occupied links is rebuilt from the active agents on each update, so a link held
    // by a slot that is no longer active becomes free here.
    m_LinksInUse.clear();
    for (int32_t slot = 0; slot < GetAgentCapacity(); ++slot)
        if ((Agent(slot).flags & kNavAgentActive) != 0)
        {
            m_Active.push_back(slot);
            if (m_LinkStates[static_cast<size_t>(slot)].linkRef != 0)
                m_LinksInUse.insert(m_LinkStates[static_cast<size_t>(slot)].linkRef);
        }
    if (m_Active.empty())
        return;
    // A shape of 0 marks an empty obstacle slot. The position of an obstacle in this list, added
    // to the agent count, is its id in the grid and in the neighbour lists, so the list must not
    // change until the update ends.
    m_ActiveObstacles.clear();
    for (int32_t slot = 0; slot < GetObstacleCapacity(); ++slot)
        if (m_Obstacles[static_cast<size_t>(slot)].shape != 0)
            m_ActiveObstacles.push_back(slot);

    JobScheduler* scheduler = GetJobScheduler();
    m_Groups = CrowdUpdateGroupSizes(static_cast<int32_t>(m_Active.size()),
                                     scheduler != nullptr ? scheduler->GetWorkerCount() : 0);
    // Running sum of the group sizes: groups of 5, 5 and 4 agents start at 0, 5 and 10 in
    // m_Active.
    m_GroupStarts.assign(m_Groups.size(), 0);
    for (size_t k = 1; k < m_Groups.size(); ++k)
        m_GroupStarts[k] = m_GroupStarts[k - 1] + m_Groups[k - 1];

    RunPhase(kPhaseRepair, dt);
    // The repair jobs only raise the replan flag. The requests are made here, one after another,
    // because they change the request list and the path queue, which all agents share.
    for (const int32_t slot : m_Active)
    {
        NavCrowdAgent& agent = Agent(slot);
        if ((agent.flags & kNavAgentReplan) == 0)
            continue;
        agent.flags = static_cast<uint8_t>(agent.flags & ~kNavAgentReplan);
        // A reset agent has left the request list's bookkeeping: withdraw its old entry so that
        // the new request is queued afresh.
        if (agent.targetState != kNavTargetNone && (agent.flags & kNavAgentQueued) == 0)
        {
            WithdrawRequest(slot);
            agent.targetState = kNavTargetNone;
        }
        RequestMoveTarget(slot, agent.requestedTarget);
    }
    // Serving comes after the replans so that a request made just now can get search time in the
    // same update. The grid is built after that, since path repair may have moved agents onto
    // another polygon.
    ServeRequests();
    OptimizeTopology(dt);
    RebuildGrid();
    RunPhase(kPhaseNeighbours, dt);
    // Separate reads neighbours' positions from this copy, indexed like m_Active, rather than from
    // the agents while other groups work on them.
    m_PhasePositions.resize(m_Active.size());
    for (size_t i = 0; i < m_Active.size(); ++i)
        m_PhasePositions[i] = Agent(m_Active[i]).position;
    RunPhase(kPhaseSteer, dt);
    RunPhase(kPhaseAvoid, dt);
    RunPhase(kPhaseIntegrate, dt);
    // Integration moves agents without regard to overlaps or the mesh. Overlaps are pushed apart
    // first and the projection follows, so a push that leads off the mesh is corrected before
    // links and heights use the position.
    SeparateCollisions();
    RunPhase(kPhaseProject, dt);
    TriggerAndTraverseLinks(dt);
    RunPhase(kPhaseObserve, dt);
}

// Runs one phase over all groups and returns when every group is done, so it acts as a barrier:
// the next phase sees the finished results of this one. With a single group or no scheduler the
// groups run in turn on the calling thread.
void NavCrowd::RunPhase(int phase, float dt)
{
    GroupJob job{this, phase, dt};
    const int groups = static_cast<int>(m_Groups.size());
    if (groups > 1 && GetJobScheduler() != nullptr)
    {
        JobFence fence;
        ScheduleJobForEach(fence, &NavCrowd::PhaseJob, &job, groups);
        SyncFence(fence);
        return;
    }
    for (int k = 0; k < groups; ++k)
        RunGroup(phase, k, dt);
}

void NavCrowd::PhaseJob(void* data, unsigned group)
{
    GroupJob& job = *static_cast<GroupJob*>(data);
    job.crowd->RunGroup(job.phase, static_cast<int>(group), job.dt);
}

// Runs one phase for the slice of m_Active that belongs to the group. Each group uses the mesh
// query and avoider stored under its own index, because both hold working state that two jobs must
// not use at the same time.
void NavCrowd::RunGroup(int phase, int group, float dt)
{
    dtNavMeshQuery* query = m_GroupQueries[group];
    const int32_t first = m_GroupStarts[static_cast<size_t>(group)];
    const int32_t end = first + m_Groups[static_cast<size_t>(group)];
    switch (phase)
    {
    case kPhaseRepair:
        for (int32_t i = first; i < end; ++i)
        {
            const int32_t slot = m_Active[static_cast<size_t>(i)];
            NavCrowdAgent& agent = Agent(slot);
            // A crossing agent is between polygons, so its position is no basis for repairing the
            // corridor.
            if (agent.movementState == kNavMovementOnLink)
                continue;
            RepairPath(slot, query);
            // Automatic replanning needs both a target and behaviour bit 8. Without either, a
            // broken corridor stays as the repair left it.
            if ((agent.flags & kNavAgentHasTarget) == 0 || (agent.params.behaviourFlags & 8) == 0)
                continue;
            const NavPathCorridor& corridor = agent.corridor;
            // Two cases call for a new path: the corridor is invalid, or it is partial and stale
            // and the agent has come within its own radius of the corridor's end. Until then, a
            // partial path is still worth following.
            bool replan = (corridor.GetFlags() & NavPathCorridor::kValid) == 0;
            if (!replan && (corridor.GetFlags() & NavPathCorridor::kPartial) != 0 && corridor.IsStale() &&
                agent.cornerCount > 0 && (agent.cornerFlags[0] & kNavCornerEnd) != 0 &&
                HorizontalSq(agent.position, agent.cornerPositions) < agent.params.radius * agent.params.radius)
                replan = true;
            if (replan)
                agent.flags |= kNavAgentReplan;
        }
        break;
    case kPhaseNeighbours:
        for (int32_t i = first; i < end; ++i)
            CollectNeighbours(i);
        for (int32_t i = first; i < end; ++i)
            RefreshBoundary(m_Active[static_cast<size_t>(i)], query);
        break;
    case kPhaseSteer:
        for (int32_t i = first; i < end; ++i)
            FindCornersAndShortcut(m_Active[static_cast<size_t>(i)], query);
        // Separate adds its push to the desired velocity and caps the result with the desired
        // speed, so it has to follow the steering of the same agent.
        for (int32_t i = first; i < end; ++i)
        {
            NavSteerAgent(Agent(m_Active[static_cast<size_t>(i)]), dt);
            Separate(i);
        }
        break;
    case kPhaseAvoid:
        for (int32_t i = first; i < end; ++i)
            Avoid(i, *m_Avoiders[group]);
        break;
    case kPhaseIntegrate:
        for (int32_t i = first; i < end; ++i)
        {
            NavCrowdAgent& agent = Agent(m_Active[static_cast<size_t>(i)]);
            // Until the Observe phase, observedVelocity holds the position before integration
            // rather than a velocity. Nothing in between may read it as a speed.
            agent.observedVelocity = agent.position;
            NavIntegrateAgent(agent, dt);
        }
        break;
    case kPhaseProject:
        for (int32_t i = first; i < end; ++i)
            ProjectToSurface(m_Active[static_cast<size_t>(i)], query);
        // Heights are applied after the projection, as the projection overwrites the agent's
        // position. The corridor keeps its own position, and agents on a link are left out because
        // the traversal sets their height.
        if (m_Heights != nullptr && m_Heights->GetSourceCount() > 0)
            for (int32_t i = first; i < end; ++i)
            {
                NavCrowdAgent& agent = Agent(m_Active[static_cast<size_t>(i)]);
                if (agent.movementState != kNavMovementOnLink)
                    m_Heights->SnapHeight(agent.position);
            }
        break;
    case kPhaseObserve:
        // Turns the saved position into the velocity really achieved, including pushes, projection
        // and link travel. Moving from x = 1 to x = 1.5 in 0.1 s gives 5.
        for (int32_t i = first; i < end; ++i)
        {
            NavCrowdAgent& agent = Agent(m_Active[static_cast<size_t>(i)]);
            const Vector3f& p = agent.position;
            const Vector3f& q = agent.observedVelocity;
            agent.observedVelocity = Vector3f((p.x - q.x) / dt, (p.y - q.y) / dt, (p.z - q.z) / dt);
        }
        break;
    default:
        break;
    }
}

// Puts an agent back to idle on one polygon, or on an invalid corridor when poly is 0, and asks
// for a replan. It runs inside repair jobs and therefore writes nothing but the agent itself.
void NavCrowd::ResetAgent(NavCrowdAgent& agent, dtPolyHandle poly)
{
    if (poly != 0)
        agent.corridor.ResetToPolygon(poly, agent.position);
    else
        agent.corridor.ResetInvalid();
    // The agent's entry may still be in the request list, which a job must not touch. Clearing the
    // queued flag while targetState stays as it is tells Update to withdraw that entry before it
    // asks again.
    agent.flags = static_cast<uint8_t>((agent.flags | kNavAgentReplan) & ~kNavAgentQueued);
    agent.boundary.Reset();
    agent.cornerCount = 0;
    agent.neighbourCount = 0;
    agent.targetRef = 0;
    agent.movementState = kNavMovementIdle;
    agent.remainingDistance = -1.0f;
    agent.desiredVelocity = Vector3f(0, 0, 0);
}

// Repairs the near part of a corridor after polygons became impassable. It secures a start
// polygon, finds the first blocked index d, picks a polygon to rejoin behind the gap, searches a
// short bridge and splices it in. When no bridge can be found the agent is reset to its start
// polygon and replans.
void NavCrowd::RepairPath(int32_t slot, dtNavMeshQuery* query)
{
    NavCrowdAgent& agent = Agent(slot);
    const dtQueryFilter& filter = m_Filters[static_cast<size_t>(slot)];
    NavPathCorridor& corridor = agent.corridor;
    const dtPolyHandle* path = corridor.GetPath();
    const int32_t n = corridor.GetPathCount();
    dtPolyHandle start = corridor.FirstPolygon();
    // The polygon under the agent is gone or blocked, so the agent is moved to the nearest
    // passable one. If the corridor held no further polygons there is nothing to reconnect, and a
    // reset is enough.
    if (!Passable(m_Mesh, filter, start))
    {
        start = 0;
        float nearest[3] = {agent.position.x, agent.position.y, agent.position.z};
        findNearestPoly(query, &agent.position.x, &m_SearchExtents.x, filter, &start, nearest);
        if (start == 0)
            return ResetAgent(agent, 0);
        agent.position = Vector3f(nearest[0], nearest[1], nearest[2]);
        if (n <= 1)
            return ResetAgent(agent, start);
    }
    // Only the first eight polygons are checked, so the cost per agent is bounded. A block further
    // along is found once the agent gets closer.
    const int32_t checked = n < 8 ? n : 8;
    int32_t d = 0;
    while (d < checked && Passable(m_Mesh, filter, path[d]))
        ++d;
    if (d == checked)
        return;

    // Looks for the next passable polygon behind the block, at most 20 ahead. With d = 3 and n =
    // 40 it tests indices 4 to 23. If none is found, k stays -1, which later means that no old
    // tail is kept.
    int32_t k = -1;
    const int32_t limit = d + 21 < n ? d + 21 : n;
    for (int32_t i = d + 1; i < limit; ++i)
        if (Passable(m_Mesh, filter, path[i]))
        {
            k = i;
            break;
        }
    dtPolyHandle endRef = 0;
    Vector3f endPos = corridor.GetTarget();
    if (k >= 0)
        endRef = path[k];
    else if (d + 21 < n)
    {
        // The blocked stretch is longer than the window, but the path goes on behind it. With two
        // or more good polygons ahead the agent keeps walking and the check repeats on the next
        // update. With fewer it must be reset now.
        if (d < 2)
            ResetAgent(agent, start);
        return;
    }
    else
    {
        // The rest of the path up to its end is blocked, so the bridge has to lead to a new end:
        // the passable polygon nearest to the old target. The target point moves onto that
        // polygon.
        float nearest[3] = {endPos.x, endPos.y, endPos.z};
        findNearestPoly(query, &endPos.x, &m_SearchExtents.x, filter, &endRef, nearest);
        if (endRef == 0)
        {
            if (d < 2)
                ResetAgent(agent, start);
            return;
        }
        endPos = Vector3f(nearest[0], nearest[1], nearest[2]);
    }

    dtPolyHandle fromRef = start;
    Vector3f fromPos = agent.position;
    // With at least two good polygons the bridge starts at the last of them, from the point there
    // nearest to the agent, so the good part is kept. Otherwise it starts at the agent itself.
    if (d >= 2)
    {
        fromRef = path[d - 1];
        nearestPointOnPolygon(query, fromRef, &agent.position.x, &fromPos.x);
    }
    // Serves both as the number of search steps and as the length of the bridge buffer, which
    // keeps the repair short. Longer searches belong to the path queue, where they are spread over
    // several updates.
    constexpr int kRepairLimit = 128;
    dtPolyHandle found[kRepairLimit];
    int foundCount = 0;
    dtResult status = beginPathSearch(query, fromRef, endRef, &fromPos.x, &endPos.x, &filter);
    if (dtInProgress(status))
    {
        int done = 0;
        status = stepPathSearch(query, kRepairLimit, &done);
    }
    if (!dtFailed(status))
    {
        int count = 0;
        status = finishPathSearch(query, &count);
    }
    if (!dtFailed(status))
        status = copySearchPath(query, found, &foundCount, kRepairLimit);
    // A partial bridge would not reach the polygon where the old tail begins, so it is refused
    // like a failed search.
    if (dtFailed(status) || (dtDetail(status) & kNavPartialResult) != 0 || foundCount == 0)
        return ResetAgent(agent, start);

    // Counts the start, the kept front, the bridge without its first polygon, and the tail behind
    // k. For d = 3, k = 5, n = 10 and a bridge of 4, that is 1 + 2 + 3 + 4 = 10. The first bridge
    // polygon is left out because it is already the last one of the front.
    const int64_t total = 1 + (d >= 2 ? d - 1 : 0) + (foundCount - 1) + (k >= 0 ? n - k - 1 : 0);
    dtPolyHandle* merged = static_cast<dtPolyHandle*>(NavAllocTemp(sizeof(dtPolyHandle) * static_cast<size_t>(total)));
    // Without memory the corridor stays unchanged, and the next update tries the repair again.
    if (merged == nullptr)
        return;
    int32_t count = 0;
    merged[count++] = start;
    for (int32_t i = 1; d >= 2 && i < d; ++i)
        merged[count++] = path[i];
    for (int i = 1; i < foundCount; ++i)
        merged[count++] = found[i];
    for (int32_t i = k + 1; k >= 0 && i < n; ++i)
        merged[count++] = path[i];
    // A short path that now ends in another polygon than before is worth a proper search right
    // away. The comparison has to come before SetCorridor, since path points into the corridor's
    // own storage.
    if (count <= 7 && (agent.params.behaviourFlags & 8) != 0 && merged[count - 1] != path[n - 1])
        agent.flags |= kNavAgentReplan;
    // The partial mark of the old corridor carries over, because repairing the near part does not
    // bring its end any closer to the target.
    corridor.SetCorridor(endPos, query, merged, count, (corridor.GetFlags() & NavPathCorridor::kPartial) != 0);
    NavFreeTemp(merged);
}

// Takes one entry out of the list. Later entries move down by one, so a loop that removes the
// entry at i must look at i again instead of advancing. The agent's targetState is left to the
// caller.
void NavCrowd::RemoveRequest(size_t index)
{
    NavCrowdAgent& agent = Agent(m_Requests[index]);
    agent.flags = static_cast<uint8_t>(agent.flags & ~kNavAgentQueued);
    // Only the head's request can be in the path queue.
    if (index == 0)
    {
        m_PathQueue.Cancel();
        m_RequestHandle = 0;
    }
    m_Requests.erase(m_Requests.begin() + static_cast<std::ptrdiff_t>(index));
}

// Spends a fixed number of search iterations per update. What a finished search leaves over goes
// to the next request, and an unfinished one resumes in the next update. An entry moves from
// Requested to Searching and then leaves the list with its result or its failure.
void NavCrowd::ServeRequests()
{
    int budget = m_PathIterations;
    size_t i = 0;
    while (budget > 0 && i < m_Requests.size())
    {
        const int32_t slot = m_Requests[i];
        NavCrowdAgent& agent = Agent(slot);
        const dtQueryFilter& filter = m_Filters[static_cast<size_t>(slot)];
        // Entries of agents that were removed or have lost their queued flag are dropped here
        // without a search.
        if ((agent.flags & kNavAgentActive) == 0 || (agent.flags & kNavAgentQueued) == 0)
        {
            agent.targetState = kNavTargetNone;
            RemoveRequest(i);
            continue;
        }
        if (agent.targetState == kNavTargetRequested)
        {
            dtPolyHandle targetRef = 0;
            // The polygon is looked up again from the stored target, as the target may have
            // changed while the request was waiting. The start is also read now, because the agent
            // may have walked on in the meantime.
            Vector3f target = agent.requestedTarget;
            float nearest[3] = {target.x, target.y, target.z};
            findNearestPoly(m_Query, &target.x, &m_SearchExtents.x, filter, &targetRef, nearest);
            const dtPolyHandle startRef = agent.corridor.FirstPolygon();
            int32_t handle = 0;
            if (targetRef != 0 && startRef != 0)
                handle = m_PathQueue.Request(startRef, targetRef, agent.corridor.GetPosition(),
                                             Vector3f(nearest[0], nearest[1], nearest[2]), filter);
            // Either end has no polygon or the queue did not take the request. The entry is
            // dropped, so it cannot hold up those behind it.
            if (handle == 0)
            {
                agent.targetState = kNavTargetNone;
                RemoveRequest(i);
                continue;
            }
            agent.targetRef = targetRef;
            m_RequestHandle = handle;
            agent.targetState = kNavTargetSearching;
            // During the search the corridor is cut to the polygon where the search starts.
            // TakeResult joins the result to the corridor's last polygon, which must therefore
            // still be that start when the search ends.
            agent.corridor.SetCorridor(agent.corridor.GetPosition(), m_Query, &startRef, 1, false);
        }
        if (agent.targetState == kNavTargetSearching)
        {
            int used = 0;
            m_PathQueue.Run(budget, used);
            budget -= used;
            const dtResult status = m_PathQueue.GetStatus(m_RequestHandle);
            // The corridor is marked invalid so that the next Repair phase sees it and asks again,
            // provided the agent has a target and behaviour bit 8.
            if (status == 0 || dtFailed(status))
            {
                agent.corridor.SetValid(false);
                agent.targetState = kNavTargetNone;
                RemoveRequest(i);
                continue;
            }
            if (dtSucceeded(status))
            {
                TakeResult(slot);
                agent.targetState = kNavTargetNone;
                RemoveRequest(i);
                continue;
            }
        }
        ++i;
    }
}

// Joins a finished path to the corridor the agent followed during the search. On a mismatch or
// failure it returns with the corridor untouched. The caller clears the request in either case.
void NavCrowd::TakeResult(int32_t slot)
{
    NavCrowdAgent& agent = Agent(slot);
    NavPathCorridor& corridor = agent.corridor;
    // Read before the handle is cleared below, because the partial mark in it is needed when the
    // corridor is set.
    const dtResult status = m_PathQueue.GetStatus(m_RequestHandle);
    const int32_t wanted = m_PathQueue.GetResultCount();
    if (static_cast<size_t>(wanted) > m_Results.size())
    {
        try
        {
            // Grows in steps of 32 to avoid frequent reallocation: 33 polygons make room for 64.
            // If memory runs out the old buffer remains in use, and Collect is told its real size.
            m_Results.resize((static_cast<size_t>(wanted) + 31) / 32 * 32);
        }
        catch (const std::bad_alloc&)
        {
        }
    }
    Vector3f endPos{};
    int32_t stamp = 0;
    const int32_t count = m_PathQueue.Collect(m_RequestHandle, m_Results.data(),
                                              static_cast<int32_t>(m_Results.size()), endPos, stamp);
    m_RequestHandle = 0;
    // The result can only be joined if it begins in the polygon where the corridor ends. If the
    // agent left that route in the meantime, the result is discarded.
    if (count <= 0 || m_Results[0] != corridor.LastPolygon())
        return;
    // The shared polygon is left out of the kept part so that it appears once: a corridor A, B, S
    // and a result S, T, U become A, B, S, T, U.
    const int32_t kept = corridor.GetPathCount() - 1;
    const int32_t capacity = static_cast<int32_t>(m_Results.size());
    std::vector<dtPolyHandle> merged(corridor.GetPath(), corridor.GetPath() + kept);
    merged.insert(merged.end(), m_Results.begin(), m_Results.begin() + count);
    if (static_cast<int32_t>(merged.size()) > capacity)
        merged.resize(static_cast<size_t>(capacity));
    const bool partial = (dtDetail(status) & kNavPartialResult) != 0;
    const dtPolyHandle last = merged.back();
    Vector3f target = endPos;
    // A partial or shortened path ends in another polygon than the requested one. Its end point
    // must then lie on that last polygon, so the nearest point there is used.
    if (last != agent.targetRef && dtFailed(nearestPointOnPolygon(m_Query, last, &endPos.x, &target.x)))
        return;
    corridor.SetCorridor(target, m_Query, merged.data(), static_cast<int32_t>(merged.size()), partial);
    corridor.SetStamp(stamp);
}

// Improves the path of at most one agent per update, the one that has waited longest beyond half a
// second. With timers of 0.6, 0.9 and 0.7 the second agent is served and restarts at 0. The others
// keep their time and get their turn later.
void NavCrowd::OptimizeTopology(float dt)
{
    int32_t best = -1;
    float bestTime = 0.5f;
    for (const int32_t slot : m_Active)
    {
        NavCrowdAgent& agent = Agent(slot);
        // Time does not build up for agents that are not walking or whose path has two polygons or
        // fewer.
        if (agent.movementState != kNavMovementWalking || agent.corridor.GetPathCount() <= 2)
            continue;
        agent.topologyTimer += dt;
        if (agent.topologyTimer > bestTime)
        {
            bestTime = agent.topologyTimer;
            best = slot;
        }
    }
    if (best < 0)
        return;
    Agent(best).corridor.OptimizePathTopology(m_Query, m_Filters[static_cast<size_t>(best)]);
    Agent(best).topologyTimer = 0.0f;
}

// Enters every agent and obstacle as a box covering the area it sweeps during the prediction time.
// Agent ids are indices into m_Active, and obstacle ids follow after them. CollectNeighbours
// depends on this numbering to tell the two apart.
void NavCrowd::RebuildGrid()
{
    // Ids are stored in 16 bits, so at most 65535 items fit. When there are too many, agents go
    // first and obstacles are left out.
    const int32_t agents = static_cast<int32_t>(m_Active.size() < 65535 ? m_Active.size() : 65535);
    int32_t obstacles = static_cast<int32_t>(m_ActiveObstacles.size());
    if (agents + obstacles > 65535)
        obstacles = 65535 - agents;
    const float t = m_PredictionTime;
    float cellX = 1.0f, cellZ = 1.0f;
    if (agents + obstacles > 0)
    {
        float sumX = 0.0f, sumZ = 0.0f;
        for (int32_t i = 0; i < agents; ++i)
        {
            const NavCrowdAgent& a = Agent(m_Active[static_cast<size_t>(i)]);
            // Sums the swept widths, whose average becomes the cell size, with a minimum of 1. A
            // radius of 0.5 and a speed of 4 along x over 0.5 s count as 1 + 2 = 3.
            sumX += 2.0f * a.params.radius + t * std::fabs(a.velocity.x);
            sumZ += 2.0f * a.params.radius + t * std::fabs(a.velocity.z);
        }
        for (int32_t j = 0; j < obstacles; ++j)
        {
            const NavCrowdObstacle& o = m_Obstacles[static_cast<size_t>(m_ActiveObstacles[static_cast<size_t>(j)])];
            sumX += 2.0f * o.boundsHalfExtents.x + t * std::fabs(o.velocity.x);
            sumZ += 2.0f * o.boundsHalfExtents.z + t * std::fabs(o.velocity.z);
        }
        const float items = static_cast<float>(agents + obstacles);
        cellX = sumX / items > 1.0f ? sumX / items : 1.0f;
        cellZ = sumZ / items > 1.0f ? sumZ / items : 1.0f;
    }
    m_Grid.Clear(cellX, cellZ);
    auto add = [&](int32_t id, const Vector3f& p, const Vector3f& v, float rx, float rz) {
        // The box spans the present and the predicted position and is widened by the radius. From
        // x = 10 with velocity -4, t = 0.5 and radius 0.5 it reaches from 7.5 to 10.5.
        const float ax = p.x + t * v.x, az = p.z + t * v.z;
        m_Grid.AddItem(static_cast<uint16_t>(id), (p.x < ax ? p.x : ax) - rx, (p.z < az ? p.z : az) - rz,
                       (p.x > ax ? p.x : ax) + rx, (p.z > az ? p.z : az) + rz);
    };
    for (int32_t i = 0; i < agents; ++i)
    {
        const NavCrowdAgent& a = Agent(m_Active[static_cast<size_t>(i)]);
        add(i, a.position, a.velocity, a.params.radius, a.params.radius);
    }
    for (int32_t j = 0; j < obstacles; ++j)
    {
        const NavCrowdObstacle& o = m_Obstacles[static_cast<size_t>(m_ActiveObstacles[static_cast<size_t>(j)])];
        add(agents + j, o.position, o.velocity, o.boundsHalfExtents.x, o.boundsHalfExtents.z);
    }
}

// Fills the agent's neighbour list with what it could meet within the prediction time, soonest
// first. Separation, avoidance and collision all work from this list. An item is an id in the
// grid's numbering, valid for this update only.
void NavCrowd::CollectNeighbours(int32_t index)
{
    NavCrowdAgent& a = Agent(m_Active[static_cast<size_t>(index)]);
    if (a.movementState == kNavMovementOnLink)
        return;
    a.neighbourCount = 0;
    if ((a.params.behaviourFlags & 1) == 0)
        return;
    const float t = m_PredictionTime;
    const float range = a.params.radius + a.params.maxSpeed * t;
    const Vector3f& p = a.position;
    uint16_t ids[64];
    const int found = m_Grid.QueryItems(p.x - range, p.z - range, p.x + range, p.z + range, ids, 64);
    // The desired velocity still comes from the previous update, because steering runs later.
    // Below 0.01 it gives no usable heading, and nothing is then sorted out as being behind.
    const float dvLength = Length3(a.desiredVelocity);
    const bool heading = dvLength > 0.01f;
    const float hx = heading ? a.desiredVelocity.x / dvLength : 0.0f;
    const float hz = heading ? a.desiredVelocity.z / dvLength : 0.0f;
    const int32_t agents = static_cast<int32_t>(m_Active.size());
    for (int k = 0; k < found; ++k)
    {
        const int32_t id = ids[k];
        Vector3f other;
        float bottom, top, radius, speed;
        if (id < agents)
        {
            if (id == index)
                continue;
            const NavCrowdAgent& b = Agent(m_Active[static_cast<size_t>(id)]);
            // Less important agents are left out, as they do all the giving way. A pair is
            // therefore on both lists only when the priorities are equal.
            if (b.params.priority < a.params.priority)
                continue;
            other = b.position;
            bottom = b.position.y;
            top = b.position.y + b.params.height;
            radius = b.params.radius;
            speed = Length3(b.velocity);
        }
        else
        {
            const size_t j = static_cast<size_t>(id - agents);
            if (j >= m_ActiveObstacles.size())
                continue;
            const NavCrowdObstacle& o = m_Obstacles[static_cast<size_t>(m_ActiveObstacles[j])];
            other = o.position;
            bottom = o.position.y - o.boundsHalfExtents.y;
            top = o.position.y + o.boundsHalfExtents.y;
            // The obstacle counts as a circle around its bounds, whatever its shape: half extents
            // of 3 and 4 give a radius of 5. The exact outline is used later, in avoidance and
            // collision.
            radius = std::sqrt(o.boundsHalfExtents.x * o.boundsHalfExtents.x +
                               o.boundsHalfExtents.z * o.boundsHalfExtents.z);
            speed = Length3(o.velocity);
        }
        // Items wholly above the head or below the feet cannot be hit, which separates agents on
        // different floors.
        if (top < p.y || p.y + a.params.height < bottom)
            continue;
        // Drops items that lie behind the agent by more than both radii together. Those beside it
        // or still overlapping it stay.
        if (heading && hx * (other.x - p.x) + hz * (other.z - p.z) < -(a.params.radius + radius))
            continue;
        // Earliest possible contact, as if both moved straight at each other. With centres 5
        // apart, radii of 0.5 each, a maximum speed of 3 and a neighbour at 1, it is 4 / 4 = 1 s.
        // Overlapping pairs get a negative time and sort first.
        const float gap = std::sqrt(HorizontalSq(p, other)) - radius - a.params.radius;
        const float closing = a.params.maxSpeed + speed;
        const float time = closing > 0.0f ? gap / closing : (gap <= 0.0f ? 0.0f : std::numeric_limits<float>::infinity());
        // Written as a negation so that a time that is not a number is rejected as well.
        if (!(time <= t))
            continue;
        // Kept sorted by time; equal times keep the order found.
        int at = a.neighbourCount;
        while (at > 0 && a.neighbours[at - 1].time > time)
            --at;
        // The list is full and this item would come after all entries, so it is dropped. In a full
        // list an earlier item instead pushes out the last one.
        if (at >= NavCrowdAgent::kMaxNeighbours)
            continue;
        const int last = a.neighbourCount < NavCrowdAgent::kMaxNeighbours ? a.neighbourCount : NavCrowdAgent::kMaxNeighbours - 1;
        for (int m = last; m > at; --m)
            a.neighbours[m] = a.neighbours[m - 1];
        a.neighbours[at] = {id, time};
        if (a.neighbourCount < NavCrowdAgent::kMaxNeighbours)
            ++a.neighbourCount;
    }
}

// Keeps the nearby walls up to date for avoidance. The walls are cleared when the corridor stays
// within one polygon or the next corner is the end or a link, so that they do not hold the agent
// back on its final approach.
void NavCrowd::RefreshBoundary(int32_t slot, dtNavMeshQuery* query)
{
    NavCrowdAgent& a = Agent(slot);
    if (a.movementState == kNavMovementOnLink || (a.params.behaviourFlags & 1) == 0)
        return;
    const NavPathCorridor& corridor = a.corridor;
    if (corridor.GetPathCount() == 0 || corridor.LastPolygon() == corridor.FirstPolygon() ||
        (a.cornerCount > 0 && (a.cornerFlags[0] & (kNavCornerEnd | kNavCornerOffMesh)) != 0))
    {
        a.boundary.Reset();
        return;
    }
    // Faster agents need walls from further away. The walls are collected again only after the
    // agent has moved a quarter of this range from the last centre: with a range of 2, after 0.5
    // units.
    const float range = a.params.radius + m_PredictionTime * Length3(a.velocity);
    const float quarter = range * 0.25f;
    if (HorizontalSq(a.boundary.GetCenter(), a.position) >= quarter * quarter)
        a.boundary.Update(corridor.FirstPolygon(), a.position, query, m_Filters[static_cast<size_t>(slot)], range);
}

// Finds up to four corners for steering and then tries to straighten the corridor. Only the
// agent's own corridor and corner data change, so groups do not disturb each other.
void NavCrowd::FindCornersAndShortcut(int32_t slot, dtNavMeshQuery* query)
{
    NavCrowdAgent& a = Agent(slot);
    if (a.movementState != kNavMovementWalking)
        return;
    const dtQueryFilter& filter = m_Filters[static_cast<size_t>(slot)];
    NavPathCorridor& corridor = a.corridor;
    int count = 0;
    const dtResult status = corridor.FindCorners(a.cornerPositions, a.cornerFlags, a.cornerRefs, &count, 4, query);
    a.cornerCount = count;
    a.remainingDistance = RemainingDistance(a);
    if (count == 0)
        return;
    const Vector3f& position = corridor.GetPosition();
    if (count == 1)
    {
        // A partial result with a single corner marks the corridor invalid, which the next Repair
        // phase can answer with a replan. Otherwise the corridor is shortened by sight, unless the
        // corner is within 0.01 units and there is nothing left to shorten.
        if ((dtDetail(status) & kNavPartialResult) != 0)
            corridor.SetValid(false);
        else if (HorizontalSq(position, a.cornerPositions) >= 1e-4f)
            corridor.OptimizePathVisibility(Vector3f(a.cornerPositions[0], a.cornerPositions[1], a.cornerPositions[2]),
                                            query, filter);
        return;
    }
    const float* c0 = a.cornerPositions;
    const float* c1 = a.cornerPositions + 3;
    if (HorizontalSq(position, c1) < 1e-4f)
        return;
    dtRayHit direct{};
    castRay(query, corridor.FirstPolygon(), &position.x, c1, filter, &direct, nullptr, nullptr, 0);
    if (direct.pathCost < 1.0f)
        return;
    // Compares going straight to the second corner with going by way of the first, by traversal
    // cost rather than length. A direct cost of 12 against 5 + 6 keeps the corner, since the
    // straight line then crosses more expensive ground.
    dtRayHit first{}, second{};
    castRay(query, corridor.FirstPolygon(), &position.x, c0, filter, &first, nullptr, nullptr, 0);
    castRay(query, a.cornerRefs[0], c0, c1, filter, &second, nullptr, nullptr, 0);
    if (direct.pathCost < first.pathCost + second.pathCost)
        corridor.OptimizePathVisibility(Vector3f(c1[0], c1[1], c1[2]), query, filter);
}

// Pushes a walking agent away from agents closer than 2.5 times its radius and blends the average
// push into its desired velocity. Obstacles are skipped here, being left to avoidance and
// collision.
void NavCrowd::Separate(int32_t index)
{
    NavCrowdAgent& a = Agent(m_Active[static_cast<size_t>(index)]);
    if (a.movementState != kNavMovementWalking)
        return;
    const int32_t agents = static_cast<int32_t>(m_Active.size());
    const float range = 2.5f * a.params.radius;
    const float range2 = range * range;
    float sx = 0.0f, sz = 0.0f, counted = 0.0f;
    for (int k = 0; k < a.neighbourCount; ++k)
    {
        const int32_t id = a.neighbours[k].item;
        if (id >= agents)
            continue;
        const Vector3f& other = m_PhasePositions[static_cast<size_t>(id)];
        const float dx = a.position.x - other.x, dz = a.position.z - other.z;
        const float w = dx * dx + dz * dz;
        // At almost the same spot there is no direction to push in, and the division by the
        // distance below would blow up. SeparateCollisions handles that case.
        if (w < 1e-5f || w > range2)
            continue;
        const uint8_t otherPriority = Agent(m_Active[static_cast<size_t>(id)]).params.priority;
        // The push fades to zero at the edge of the range. With radius 0.5 the range is 1.25, and
        // an equal neighbour at distance 0.5 gives (1 - 0.25 / 1.5625) * 0.7 = 0.588. A more
        // important neighbour doubles it.
        const float weight = (1.0f - w / range2) * 0.7f * 2.0f * Share(a.params.priority, otherPriority) / std::sqrt(w);
        sx += dx * weight;
        sz += dz * weight;
        counted += 1.0f;
    }
    if (counted <= 1e-4f)
        return;
    Vector3f& dv = a.desiredVelocity;
    dv.x += sx / counted;
    dv.z += sz / counted;
    const float length2 = dv.x * dv.x + dv.y * dv.y + dv.z * dv.z;
    const float speed2 = a.desiredSpeed * a.desiredSpeed;
    if (length2 > speed2)
    {
        const float k = speed2 / length2;
        dv = Vector3f(dv.x * k, dv.y * k, dv.z * k);
    }
}

// Describes everything near the agent to the avoidance query and lets it choose the new velocity.
// Shapes are grown by the agent's radius, so that the agent itself can be treated as a point. The
// velocities read here are those before integration, and only newVelocity is written.
void NavCrowd::Avoid(int32_t index, NavAvoidanceQuery& avoidance)
{
    NavCrowdAgent& a = Agent(m_Active[static_cast<size_t>(index)]);
    if (a.movementState == kNavMovementOnLink)
        return;
    // Without avoidance the desired velocity is taken over unchanged, since integration still
    // needs a new velocity.
    if ((a.params.behaviourFlags & 1) == 0 || a.params.avoidanceQuality == 0)
    {
        a.newVelocity = a.desiredVelocity;
        return;
    }
    const float r = a.params.radius;
    const Vector3f& p = a.position;
    avoidance.Reset(p, r, a.params.height);
    const int32_t agents = static_cast<int32_t>(m_Active.size());
    for (int k = 0; k < a.neighbourCount; ++k)
    {
        const int32_t id = a.neighbours[k].item;
        if (id < agents)
        {
            const NavCrowdAgent& b = Agent(m_Active[static_cast<size_t>(id)]);
            // If the neighbour does not list this agent it will not dodge, so this agent takes the
            // full weight of 1. If both list each other their priorities are equal, and each takes
            // 0.5.
            float w = 1.0f;
            for (int m = 0; m < b.neighbourCount; ++m)
                if (b.neighbours[m].item == index)
                {
                    w = Share(a.params.priority, b.params.priority);
                    break;
                }
            avoidance.AddCircle(b.position.x, b.position.z, b.velocity.x, b.velocity.z, r + b.params.radius, w);
            continue;
        }
        const size_t j = static_cast<size_t>(id - agents);
        if (j >= m_ActiveObstacles.size())
            continue;
        const NavCrowdObstacle& o = m_Obstacles[static_cast<size_t>(m_ActiveObstacles[j])];
        if (o.shape == 1)
        {
            Vector2f c0, c1;
            float rc = 0.0f;
            // Cuts the capsule to the height range between the agent's feet and head. One circle
            // is enough for kind 1, while kind 2 needs a circle at each end and a segment between
            // them.
            const int kind = CalcCapsuleSlice(c0, c1, rc, o.position, o.halfExtents, o.axisY, p.y, p.y + a.params.height);
            if (kind >= 1)
                avoidance.AddCircle(c0.x, c0.y, o.velocity.x, o.velocity.z, rc + r, 1.0f);
            if (kind == 2)
            {
                avoidance.AddCircle(c1.x, c1.y, o.velocity.x, o.velocity.z, rc + r, 1.0f);
                avoidance.AddObstacleSegment(c0.x, c0.y, c1.x, c1.y, o.velocity.x, o.velocity.z, rc + r, 1.0f);
            }
            continue;
        }
        Vector3f corners[8];
        boxCorners(&corners[0].x, &o.position.x, &o.halfExtents.x, &o.axisX.x, &o.axisY.x, &o.axisZ.x);
        DynamicArray<Vector2f> offset;
        DynamicArray<Vector2f> outline;
        // The box is cut to the agent's height range in the same way. Fewer than three edges
        // enclose no area, so there is nothing to avoid at this height.
        const int n = CalcBoxSliceEdges(offset, outline, corners, 8, p.y, p.y + a.params.height, r);
        if (n < 3)
            continue;
        for (int l = 0; l < n; ++l)
        {
            // Vertex l is handled together with the edge that ends in it, so each edge is visited
            // once; with n = 4, vertex 0 goes with edge 3. A corner circle is added if either
            // adjoining edge faces the agent, so a single visible edge gets circles at both ends.
            const int previous = (l + n - 1) % n;
            const bool into = FacesEdge(p, outline, offset, n, previous);
            const Vector2f& v = outline[static_cast<size_t>(l)];
            if (into)
            {
                const Vector2f& u = outline[static_cast<size_t>(previous)];
                avoidance.AddObstacleSegment(u.x, u.y, v.x, v.y, o.velocity.x, o.velocity.z, r, 1.0f);
            }
            if (into || FacesEdge(p, outline, offset, n, l))
                avoidance.AddCircle(v.x, v.y, o.velocity.x, o.velocity.z, r, 1.0f);
        }
    }
    for (int k = 0; k < a.boundary.GetSegmentCount(); ++k)
    {
        const NavBoundarySegment& s = a.boundary.GetSegment(k);
        float u = 0.0f;
        const bool touching = distanceToSegmentSq2D(&p.x, &s.start.x, &s.end.x, u) < kTouching;
        // Walls seen from behind are skipped, since they do not block the way. A wall the agent
        // touches is kept in any case, because rounding may place the agent on the wrong side of
        // it.
        if (!touching && (p.x - s.start.x) * (s.end.z - s.start.z) - (s.end.x - s.start.x) * (p.z - s.start.z) < 0.0f)
            continue;
        avoidance.AddWall(s.start.x, s.start.z, s.end.x, s.end.z, touching);
    }
    // Quality 0 has returned above. Values beyond the last parameter set use that last set.
    const int quality = a.params.avoidanceQuality < kAvoidanceSets ? a.params.avoidanceQuality : kAvoidanceSets - 1;
    a.newVelocity =
        avoidance.SampleVelocity(m_Avoidance[quality], a.velocity, a.desiredVelocity, a.desiredSpeed, m_PredictionTime);
}

// Pushes overlapping bodies apart in four passes. Each pass first computes all displacements from
// the same positions and then applies them together, so the result does not depend on the order of
// the agents. The positions may leave the mesh, which ProjectToSurface corrects next.
void NavCrowd::SeparateCollisions()
{
    const int32_t agents = static_cast<int32_t>(m_Active.size());
    for (int iteration = 0; iteration < 4; ++iteration)
    {
        for (int32_t i = 0; i < agents; ++i)
        {
            const int32_t slot = m_Active[static_cast<size_t>(i)];
            NavCrowdAgent& a = Agent(slot);
            if (a.movementState == kNavMovementOnLink)
                continue;
            float dx = 0.0f, dz = 0.0f, counted = 0.0f;
            const float lo = a.position.y, hi = a.position.y + a.params.height;
            for (int k = 0; k < a.neighbourCount; ++k)
            {
                const int32_t id = a.neighbours[k].item;
                if (id < agents)
                {
                    const int32_t otherSlot = m_Active[static_cast<size_t>(id)];
                    const NavCrowdAgent& b = Agent(otherSlot);
                    float ox = a.position.x - b.position.x, oz = a.position.z - b.position.z;
                    const float reach = a.params.radius + b.params.radius;
                    const float dist2 = ox * ox + oz * oz;
                    if (dist2 > reach * reach)
                        continue;
                    // The push corrects 70 percent of the agent's share of the overlap, which
                    // damps jitter between passes. With a reach of 1, a distance of 0.6 and equal
                    // priorities each side moves 0.4 * 0.5 * 0.7 = 0.14. Division by the distance
                    // turns the offset into a unit direction.
                    const float dist = std::sqrt(dist2);
                    float push;
                    // Two agents on the same spot have no direction between them. Each is moved
                    // slightly sideways to its desired velocity, and the order of the slots picks
                    // the side, so two agents with the same heading part in opposite directions.
                    if (dist < 1e-4f)
                    {
                        if (otherSlot < slot)
                        {
                            ox = -a.desiredVelocity.z;
                            oz = a.desiredVelocity.x;
                        }
                        else
                        {
                            ox = a.desiredVelocity.z;
                            oz = -a.desiredVelocity.x;
                        }
                        push = 0.01f;
                    }
                    else
                        push = (reach - dist) * Share(a.params.priority, b.params.priority) * 0.7f / dist;
                    dx += ox * push;
                    dz += oz * push;
                    counted += 1.0f;
                    continue;
                }
                const size_t j = static_cast<size_t>(id - agents);
                if (j >= m_ActiveObstacles.size())
                    continue;
                const NavCrowdObstacle& o = m_Obstacles[static_cast<size_t>(m_ActiveObstacles[j])];
                float depth = 0.0f;
                int overlap = 0;
                if (o.shape == 2)
                {
                    Vector3f corners[8];
                    boxCorners(&corners[0].x, &o.position.x, &o.halfExtents.x, &o.axisX.x, &o.axisY.x, &o.axisZ.x);
                    overlap = CalcBoxSlicePenetration(depth, corners, 8, a.position, a.params.radius, lo, hi);
                }
                else
                    overlap = CalcCapsuleSlicePenetration(depth, o.position, o.halfExtents, o.axisY, a.position,
                                                          a.params.radius, lo, hi);
                if (overlap == 0)
                    continue;
                // The push leads away from the obstacle's centre, horizontally, by 70 percent of
                // the depth. If the agent stands on the centre, the x axis serves as a fixed
                // direction.
                float ux = a.position.x - o.position.x, uz = a.position.z - o.position.z;
                const float length = std::sqrt(ux * ux + uz * uz);
                if (length < 1e-4f)
                {
                    ux = 1.0f;
                    uz = 0.0f;
                }
                else
                {
                    ux /= length;
                    uz /= length;
                }
                dx += ux * depth * 0.7f;
                dz += uz * depth * 0.7f;
                counted += 1.0f;
            }
            // Averages the pushes, so that several contacts do not add up to a jump. With no
            // contact both sums are zero, and the displacement clears the one from the previous
            // pass.
            if (counted > 1e-4f)
            {
                dx /= counted;
                dz /= counted;
            }
            a.displacement = Vector3f(dx, 0.0f, dz);
        }
        for (const int32_t slot : m_Active)
        {
            NavCrowdAgent& a = Agent(slot);
            if (a.movementState == kNavMovementOnLink)
                continue;
            a.position = Vector3f(a.position.x + a.displacement.x, a.position.y + a.displacement.y,
                                  a.position.z + a.displacement.z);
        }
    }
}

// Moves the corridor to the agent's new position and takes back the position the mesh allows. The
// corners are then computed afresh, because the link trigger, the next update's repair and the
// wall refresh all read them.
void NavCrowd::ProjectToSurface(int32_t slot, dtNavMeshQuery* query)
{
    NavCrowdAgent& a = Agent(slot);
    if (a.movementState == kNavMovementOnLink)
    {
        a.remainingDistance = std::numeric_limits<float>::infinity();
        return;
    }
    NavPathCorridor& corridor = a.corridor;
    corridor.MovePosition(a.position, query, m_Filters[static_cast<size_t>(slot)]);
    a.position = corridor.GetPosition();
    // An idle agent that was pushed aside must not collect a trail of polygons, so its corridor
    // shrinks to the one it stands on.
    if (a.movementState == kNavMovementIdle)
        corridor.ResetToPolygon(corridor.FirstPolygon(), a.position);
    int count = 0;
    corridor.FindCorners(a.cornerPositions, a.cornerFlags, a.cornerRefs, &count, 4, query);
    a.cornerCount = count;
    a.remainingDistance = RemainingDistance(a);
}

// Starts link crossings and then advances the running ones. It runs serially, because agents
// compete for the shared set of used links and the earlier slot wins. A crossing begun in the
// first loop already moves in the second.
void NavCrowd::TriggerAndTraverseLinks(float dt)
{
    for (const int32_t slot : m_Active)
    {
        NavCrowdAgent& a = Agent(slot);
        if (a.movementState == kNavMovementOnLink)
            continue;
        const int last = a.cornerCount - 1;
        bool trigger = false;
        // The link has to be the last known corner. It triggers within 2.25 radii, or when the
        // agent could reach it in this step: with radius 0.4 the reach is 0.9, but at speed 30 and
        // dt 0.05 it is 1.5.
        if (last >= 0 && (a.cornerFlags[last] & kNavCornerOffMesh) != 0)
        {
            const float d2 = HorizontalSq(a.position, a.cornerPositions + last * 3);
            const float reach = 2.25f * a.params.radius;
            const float speed2 = a.velocity.x * a.velocity.x + a.velocity.y * a.velocity.y + a.velocity.z * a.velocity.z;
            trigger = d2 < reach * reach || d2 < dt * dt * speed2;
        }
        if (!trigger)
        {
            // An agent that was waiting and has been pushed out of reach walks back towards the
            // link.
            if (a.movementState == kNavMovementWaitingForLink)
                a.movementState = kNavMovementWalking;
            continue;
        }
        a.movementState = kNavMovementWaitingForLink;
        const dtPolyHandle link = a.cornerRefs[last];
        // One agent crosses a link at a time. The others stay in the waiting state and try again
        // on each update.
        if (m_LinksInUse.count(link) != 0)
            continue;
        Vector3f start, end;
        if (!a.corridor.MoveOverOffMeshLink(link, start, end, m_Query))
        {
            a.corridor.SetValid(false);
            continue;
        }
        m_LinksInUse.insert(link);
        NavCrowdLinkState& state = m_LinkStates[static_cast<size_t>(slot)];
        state.initialPosition = a.position;
        state.start = start;
        state.end = end;
        state.linkRef = link;
        state.progress = 0.0f;
        state.length = std::sqrt(HorizontalSq(start, end));
        a.movementState = kNavMovementOnLink;
        // Other phases skip an agent on a link before they would refresh these lists, so old
        // entries must be removed here.
        a.cornerCount = 0;
        a.neighbourCount = 0;
    }

    for (const int32_t slot : m_Active)
    {
        NavCrowdAgent& a = Agent(slot);
        NavCrowdLinkState& state = m_LinkStates[static_cast<size_t>(slot)];
        // Agents without behaviour bit 2 keep their link and their state, but are not moved by
        // this loop.
        if (state.linkRef == 0 || (a.params.behaviourFlags & 2) == 0)
            continue;
        // Progress is measured in horizontal units of the link and grows at twice the maximum
        // speed. A link of length 4 takes 4 / 6 = 0.67 s at a maximum speed of 3.
        state.progress += 2.0f * a.params.maxSpeed * dt;
        const float length = state.length;
        const float reach = 2.25f * a.params.radius;
        // The first part of the progress leads the agent from where it triggered to the start of
        // the link. With radius 0.4 and length 4 this part is min(0.9, 0.6) = 0.6. At progress 2.3
        // the agent is then (2.3 - 0.6) / 3.4 = half way along the link.
        const float ease = reach < 0.15f * length ? reach : 0.15f * length;
        Vector3f direction;
        auto along = [&](const Vector3f& from, const Vector3f& to, float u) {
            return Vector3f(from.x + u * (to.x - from.x), from.y + u * (to.y - from.y), from.z + u * (to.z - from.z));
        };
        if (state.progress < ease)
        {
            const float u = ease == 0.0f ? 1.0f : state.progress / ease;
            a.position = along(state.initialPosition, state.start, u);
            direction = Vector3f(state.start.x - state.initialPosition.x, 0.0f, state.start.z - state.initialPosition.z);
        }
        else
        {
            // Length and ease are equal when the link has no horizontal extent. The agent then
            // goes straight to the end, and a division by zero is avoided.
            float u = length == ease ? 1.0f : (state.progress - ease) / (length - ease);
            u = u < 1.0f ? u : 1.0f;
            a.position = along(state.start, state.end, u);
            direction = Vector3f(state.end.x - state.start.x, 0.0f, state.end.z - state.start.z);
            if (state.progress >= length)
            {
                // Releases the link and returns the agent to walking. Waiting agents can take the
                // link from the next update on, as the trigger loop has already run. The corridor
                // is moved to the landing point so that both agree again.
                m_LinksInUse.erase(state.linkRef);
                state.linkRef = 0;
                a.movementState = kNavMovementWalking;
                a.remainingDistance = -1.0f;
                a.corridor.MovePosition(a.position, m_Query, m_Filters[static_cast<size_t>(slot)]);
                a.position = a.corridor.GetPosition();
                direction = Vector3f(a.position.x - state.end.x, 0.0f, a.position.z - state.end.z);
            }
        }
        const float length2 = direction.x * direction.x + direction.z * direction.z;
        // A zero direction stays zero, so an agent without horizontal movement gets zero velocity
        // instead of a division by zero.
        if (length2 > 0.0f)
        {
            const float inv = 1.0f / std::sqrt(length2);
            direction = Vector3f(direction.x * inv, 0.0f, direction.z * inv);
        }
        // Integration did not produce this velocity, so it is set here for the neighbours, which
        // read it in their grid and avoidance work on the next update.
        a.velocity = a.newVelocity = Vector3f(direction.x * a.params.maxSpeed, 0.0f, direction.z * a.params.maxSpeed);
    }
}
