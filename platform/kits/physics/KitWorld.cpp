// The kit's Bullet world: the constraint dispatch by island with a lookup table.
#include "platform/kits/physics/KitWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>

namespace physkit::internal
{
namespace
{
// The island a joint is solved in: its first body's, or its second's when the first is static.
int IslandOf(const btTypedConstraint& joint)
{
    // Bullet gives static and kinematic bodies a negative tag. When both bodies have one, the
    // joint has no island and the result is negative as well.
    const int first = joint.getRigidBodyA().getIslandTag();
    return first >= 0 ? first : joint.getRigidBodyB().getIslandTag();
}

class IslandDispatch : public btSimulationIslandManager::IslandCallback
{
public:
    IslandDispatch(btContactSolverInfo& info, btConstraintSolver& solver, btIDebugDraw* draw, btDispatcher* dispatcher,
                   std::vector<btTypedConstraint*>& sorted, const std::vector<std::pair<int, int>>& islands)
        : m_Info(info), m_Solver(solver), m_Draw(draw), m_Dispatcher(dispatcher), m_Sorted(sorted), m_Islands(islands)
    {
    }

    void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                       int islandId) override
    {
        if (islandId < 0)
        {
            // Islands not split: everything at once.
            m_Solver.solveGroup(bodies, numBodies, manifolds, numManifolds, m_Sorted.empty() ? nullptr : m_Sorted.data(),
                                int(m_Sorted.size()), m_Info, m_Draw, m_Dispatcher);
            return;
        }
        btTypedConstraint** joints = nullptr;
        int jointCount = 0;
        // The table ends at the highest tag that has a joint, so an island past its end has none.
        // Null and zero then go on to the solver.
        if (size_t(islandId) < m_Islands.size() && m_Islands[size_t(islandId)].second > 0)
        {
            joints = m_Sorted.data() + m_Islands[size_t(islandId)].first;
            jointCount = m_Islands[size_t(islandId)].second;
        }
        if (m_Info.m_minimumSolverBatchSize <= 1)
        {
            m_Solver.solveGroup(bodies, numBodies, manifolds, numManifolds, joints, jointCount, m_Info, m_Draw,
                                m_Dispatcher);
            return;
        }
        // Small islands wait to be solved together.
        m_Bodies.insert(m_Bodies.end(), bodies, bodies + numBodies);
        m_Manifolds.insert(m_Manifolds.end(), manifolds, manifolds + numManifolds);
        m_Joints.insert(m_Joints.end(), joints, joints + jointCount);
        // Joints and manifolds count together, and the batch goes only when it exceeds the limit:
        // with a limit of 128, 100 manifolds and 28 joints still wait, and one more of either
        // sends them.
        if (int(m_Joints.size() + m_Manifolds.size()) > m_Info.m_minimumSolverBatchSize)
            Flush();
    }

    // Solves what has gathered and empties the lists. processIsland calls it for a full batch and
    // solveConstraints once more at the end; without that last call the islands still waiting
    // would go through the step unsolved.
    void Flush()
    {
        m_Solver.solveGroup(m_Bodies.empty() ? nullptr : m_Bodies.data(), int(m_Bodies.size()),
                            m_Manifolds.empty() ? nullptr : m_Manifolds.data(), int(m_Manifolds.size()),
                            m_Joints.empty() ? nullptr : m_Joints.data(), int(m_Joints.size()), m_Info, m_Draw,
                            m_Dispatcher);
        m_Bodies.clear();
        m_Manifolds.clear();
        m_Joints.clear();
    }

private:
    btContactSolverInfo& m_Info;
    btConstraintSolver& m_Solver;
    btIDebugDraw* m_Draw;
    btDispatcher* m_Dispatcher;
    // Both tables belong to the KitWorld and are only borrowed. They must not be resized while
    // islands are dispatched, since processIsland hands the solver a pointer into m_Sorted.
    std::vector<btTypedConstraint*>& m_Sorted;
    const std::vector<std::pair<int, int>>& m_Islands;
    std::vector<btCollisionObject*> m_Bodies;
    std::vector<btPersistentManifold*> m_Manifolds;
    std::vector<btTypedConstraint*> m_Joints;
};
} // namespace

void KitWorld::solveConstraints(btContactSolverInfo& solverInfo)
{
    // The island tags were set when the islands were built, before this.
    const int count = m_constraints.size();
    m_Tagged.resize(size_t(count));
    int highest = -1;
    for (int i = 0; i < count; ++i)
    {
        m_Tagged[size_t(i)] = {IslandOf(*m_constraints[i]), m_constraints[i]};
        highest = std::max(highest, m_Tagged[size_t(i)].first);
    }
    // Tags 2, -1, 0, 2 sort to -1, 0, 2, 2, and the table built below reads {1, 1}, {0, 0}, {2,
    // 2}: island 0 has one joint at index 1, island 1 none, island 2 two from index 2. The sort
    // must be stable, because the solver's result depends on the order of the joints.
    std::stable_sort(m_Tagged.begin(), m_Tagged.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_Sorted.resize(size_t(count));
    m_IslandJoints.assign(size_t(highest + 1), {0, 0});
    for (int i = 0; i < count; ++i)
    {
        m_Sorted[size_t(i)] = m_Tagged[size_t(i)].second;
        const int island = m_Tagged[size_t(i)].first;
        // Joints without an island sort to the front. They get no entry in the table and are
        // solved only when Bullet hands over everything at once.
        if (island < 0)
            continue;
        auto& run = m_IslandJoints[size_t(island)];
        if (run.second == 0)
            run.first = i;
        ++run.second;
    }
    IslandDispatch dispatch(solverInfo, *m_constraintSolver, getDebugDrawer(), getDispatcher(), m_Sorted,
                            m_IslandJoints);
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    m_islandManager->buildAndProcessIslands(getDispatcher(), this, &dispatch);
    // Solves the last batch, which never grew past the limit; it has to come before allSolved
    // closes the solver's work.
    dispatch.Flush();
    m_constraintSolver->allSolved(solverInfo, m_debugDrawer);
}
} // namespace physkit::internal
