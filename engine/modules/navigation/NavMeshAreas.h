// `Nuvra::NavMeshAreas` (class 126 "NavMeshAreas", base GlobalGameManager): the project-wide
// table of the 32 navigation areas, each a name and a traversal cost. Every polygon and off-mesh
// connection carries an area index; a path search multiplies the distance travelled across a
// polygon by the cost of its area. Agents copy the costs into their query filter when they join
// the crowd, so later changes do not reach existing agents.
//
// Ownership: one table, created by the class factory when the global managers are loaded and
// kept in manager-context slot 15 (`GetNavMeshAreas`). Read-only for the navigation code.
// Main thread only.
#pragma once

#include "engine/core/Objects/GlobalGameManager.h"
#include "engine/core/Strings/EngineString.h"

#include <cstdint>

namespace Nuvra
{
struct NavMeshAreaData
{
    EngineString name;
    float cost = 1.0f;
};

class NavMeshAreas : public GlobalGameManager
{
public:
    static constexpr int32_t kClassID = 126;
    static constexpr int kAreaCount = 32;
    static constexpr int32_t kTransferVersion = 2;

    NavMeshAreas(MemLabel label, ObjectCreationMode mode);
    ~NavMeshAreas() override;

    // Area 0 "Walkable", 1 "Not Walkable", 2 "Jump" with cost 2; every other cost 1; the names of
    // areas 3-31 stay as they are.
    void Reset() override;
    int32_t GetClassID() const override { return kClassID; }
    // "areas": a vector of "NavMeshAreaData" ("name" string, "cost" float), 32 when written;
    // entries beyond the stored count keep their values, stored entries past 32 are dropped. A
    // first area named exactly "Default" (older data) reads as "Walkable".
    void TransferFields(Transfer& transfer) override;

    // The cost of area 0-31; any other index logs "Index out of bounds" and gives 0.
    float GetAreaCost(uint32_t index) const;
    const NavMeshAreaData& GetArea(int index) const { return m_Areas[index]; }
    void SetArea(int index, const EngineString& name, float cost);

    static void RegisterClassRecord();

private:
    NavMeshAreaData m_Areas[kAreaCount];
};

// The table of manager-context slot 15, or null while none is loaded.
NavMeshAreas* GetNavMeshAreas();
} // namespace Nuvra
