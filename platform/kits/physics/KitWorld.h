// The kit's Bullet world: Bullet's discrete world with its own constraint dispatch. Bullet hands
// each awake island its joints by scanning the island-sorted joint list from the start for every
// island, reading each joint's bodies on the way; with many islands and joints that scan is most
// of a step, and slower still where the bodies lie apart in memory. Here the joints are sorted by
// island once per step (keeping their order within an island) and each island finds its run of
// joints by a table lookup. Islands are solved in the same batches as Bullet's own dispatch.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <utility>
#include <vector>

namespace physkit::internal
{
class KitWorld : public btDiscreteDynamicsWorld
{
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void solveConstraints(btContactSolverInfo& solverInfo) override;

private:
    // Scratch of the dispatch, kept between steps.
    std::vector<std::pair<int, btTypedConstraint*>> m_Tagged;
    std::vector<btTypedConstraint*> m_Sorted;
    // Per island tag, its first joint in m_Sorted and the count (0 when none).
    std::vector<std::pair<int, int>> m_IslandJoints;
};
} // namespace physkit::internal
