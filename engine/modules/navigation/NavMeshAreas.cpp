/*
 * Keeps the table of navigation areas and transfers it. The table is a fixed array, but stored
 * data may hold another number of entries, so a transfer runs on a temporary list and a read
 * copies back only what fits. The old first-area name is replaced both before a transfer and after
 * a read, so neither the live table nor a written one keeps it.
 */
#include "engine/modules/navigation/NavMeshAreas.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/Transfer.h"

#include <vector>

namespace Nuvra
{
namespace
{
constexpr uint32_t kAreasMetaFlags = 2048;

void TransferArea(Transfer& transfer, NavMeshAreaData& area)
{
    if (!transfer.BeginField("data", "NavMeshAreaData", 0))
        return;
    TransferField(transfer, "name", area.name);
    TransferField(transfer, "cost", area.cost);
    transfer.EndField();
}

// Exact match on the first entry only; a project's own name for area 0 is left alone.
void RenameDefaultArea(NavMeshAreaData& first)
{
    if (first.name == EngineString("Default"))
        first.name = EngineString("Walkable");
}
} // namespace

NavMeshAreas::NavMeshAreas(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

NavMeshAreas::~NavMeshAreas() = default;

void NavMeshAreas::Reset()
{
    GlobalGameManager::Reset();
    // Runs before the named areas are set, because it would otherwise overwrite the higher cost of
    // area 2.
    for (NavMeshAreaData& area : m_Areas)
        area.cost = 1.0f;
    m_Areas[0].name = EngineString("Walkable");
    m_Areas[1].name = EngineString("Not Walkable");
    m_Areas[2].name = EngineString("Jump");
    m_Areas[2].cost = 2.0f;
}

// `index` goes straight into the array, so the caller must pass 0 to 31.
void NavMeshAreas::SetArea(int index, const EngineString& name, float cost)
{
    m_Areas[index].name = name;
    m_Areas[index].cost = cost;
}

float NavMeshAreas::GetAreaCost(uint32_t index) const
{
    // One comparison covers both ends: a caller's -1 arrives as 4294967295 and is refused too.
    if (index >= static_cast<uint32_t>(kAreaCount))
    {
        ReportEngineMessage("Index out of bounds", 0, "", 151, kLogError);
        return 0.0f;
    }
    return m_Areas[index].cost;
}

void NavMeshAreas::TransferFields(Transfer& transfer)
{
    GlobalGameManager::TransferFields(transfer);
    RenameDefaultArea(m_Areas[0]);
    if (transfer.IsRemapping())
        return;
    transfer.SetVersion(kTransferVersion);
    // Every transfer works on a copy of the 32 entries; a read takes the stored count.
    std::vector<NavMeshAreaData> list(m_Areas, m_Areas + kAreaCount);
    if (!transfer.BeginField("areas", "vector", kAreasMetaFlags))
        return;
    int32_t size = transfer.IsBuildingTypeTree() ? 1 : kAreaCount;
    bool read = false;
    if (transfer.BeginArray(size, 0))
    {
        if (transfer.IsBuildingTypeTree())
            TransferArea(transfer, list[0]);
        else
        {
            // The list takes the stored count so that the loop visits every stored entry,
            // including those the table has no room for. A negative count reads as empty.
            if (transfer.IsReading())
                list.resize(size > 0 ? static_cast<size_t>(size) : 0);
            for (NavMeshAreaData& area : list)
                TransferArea(transfer, area);
            // Set only once an array was opened, so data without one leaves the table untouched.
            read = transfer.IsReading();
        }
        transfer.EndArray();
    }
    transfer.EndField();
    if (read)
    {
        // With 40 stored entries 32 are copied; with 20, areas 20 to 31 keep what they had.
        const size_t count = list.size() < static_cast<size_t>(kAreaCount) ? list.size() : kAreaCount;
        for (size_t i = 0; i < count; ++i)
            m_Areas[i] = list[i];
        RenameDefaultArea(m_Areas[0]);
    }
}

void NavMeshAreas::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord,
                          "NavMeshAreas", static_cast<int32_t>(sizeof(NavMeshAreas)),
                          &ProduceObjectOfClass<NavMeshAreas>, false);
}

NavMeshAreas* GetNavMeshAreas()
{
    return static_cast<NavMeshAreas*>(GetManagerPtrFromContext(ManagerContext::kNavMeshAreas));
}
} // namespace Nuvra
