/*
 * Keeps one off-mesh connection in the navigation mesh in step with two transforms. Joining the
 * manager only marks the link dirty; a later UpdateIfNeeded registers it, and again when automatic
 * updates find an end moved. Each renewal passes through UpdateConnection, which removes the old
 * connection before adding the new one, so the reference can change. The positions and radius
 * stored at registration are what later movement is measured against.
 */
#include "engine/modules/navigation/OffMeshLink.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/navigation/NavigationManager.h"

#include <limits>

namespace Nuvra
{
namespace
{
// Infinity lies farther than the snap radius from every finite position, so EndpointMoved reports
// a move until positions have been stored.
constexpr float kUnset = std::numeric_limits<float>::infinity();

float DistanceSq(const Vector3f& a, const Vector3f& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}
} // namespace

OffMeshLink::OffMeshLink(MemLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_RegisteredEnd(kUnset, kUnset, kUnset), m_RegisteredStart(kUnset, kUnset, kUnset)
{
}

OffMeshLink::~OffMeshLink() = default;

void OffMeshLink::OnAfterLoad(int mode)
{
    Behaviour::OnAfterLoad(mode);
    UpdateConnection();
}

void OffMeshLink::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    if (transfer.IsRemapping())
        return;
    transfer.SetVersion(kTransferVersion);
    // True only when reading data stored as exactly version 2; version 1 and version 3 data, and
    // all writing, use "m_AreaIndex".
    const bool layerName = transfer.IsReading() && transfer.IsStoredVersionAtMost(2) &&
                           !transfer.IsStoredVersionAtMost(1);
    TransferField(transfer, layerName ? "m_NavMeshLayer" : "m_AreaIndex", m_AreaIndex);
    TransferPPtr(transfer, "m_Start", "PPtr<Transform>", m_Start);
    TransferPPtr(transfer, "m_End", "PPtr<Transform>", m_End);
    TransferField(transfer, "m_CostOverride", m_CostOverride);
    transfer.Align();
    TransferField(transfer, "m_BiDirectional", m_BiDirectional);
    TransferField(transfer, "m_Activated", m_Activated);
    TransferField(transfer, "m_AutoUpdatePositions", m_AutoUpdatePositions);
}

void OffMeshLink::AddToManager()
{
    NavigationManager* manager = GetNavigationManager();
    if (manager == nullptr || m_ManagerIndex >= 0)
        return;
    manager->RegisterOffMeshLink(*this, m_ManagerIndex);
    m_NeedsUpdate = true;
}

void OffMeshLink::RemoveFromManager()
{
    RemoveConnection();
    if (NavigationManager* manager = GetNavigationManager(); manager != nullptr && m_ManagerIndex >= 0)
        manager->UnregisterOffMeshLink(m_ManagerIndex);
}

void OffMeshLink::UpdateConnection()
{
    const GameObject* gameObject = GetGameObjectPtr();
    // Leaves m_NeedsUpdate as it is, so a pending registration is tried again once the link is
    // enabled and active.
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy() || !GetEnabled())
        return;
    RemoveConnection();
    AddConnection();
    m_NeedsUpdate = false;
}

void OffMeshLink::RemoveConnection()
{
    if (m_LinkReference == 0)
        return;
    if (NavigationManager* manager = GetNavigationManager())
        manager->RemoveOffMeshConnection(m_LinkReference);
    // Cleared even without a manager, so a stale reference is not removed twice.
    m_LinkReference = 0;
}

void OffMeshLink::AddConnection()
{
    const Transform* start = m_Start.Get();
    const Transform* end = m_End.Get();
    NavigationManager* manager = GetNavigationManager();
    if (start == nullptr || end == nullptr || m_AreaIndex == 1 || manager == nullptr)
        return;
    const Vector3f from = start->GetPosition();
    const Vector3f to = end->GetPosition();
    m_LinkReference = manager->AddOffMeshConnection(from, to, GetInstanceID(), m_BiDirectional ? 1 : 0,
                                                    static_cast<int32_t>(m_AreaIndex & 0xFF));
    // Remembers the positions that failed, so with automatic updates a retry waits until an end
    // moves beyond the snap radius instead of running on every check.
    if (m_LinkReference == 0)
    {
        m_RegisteredStart = from;
        m_RegisteredEnd = to;
        return;
    }
    // Any negative override becomes -1, while 0 is kept as a real cost: -5 gives -1, 0 gives 0.
    manager->SetOffMeshConnectionCost(m_LinkReference, m_CostOverride >= 0.0f ? m_CostOverride : -1.0f);
    manager->SetOffMeshConnectionActivated(m_LinkReference, m_Activated);
    manager->GetOffMeshConnection(m_LinkReference, m_RegisteredStart, m_RegisteredEnd, m_SnapRadius);
}

bool OffMeshLink::EndpointMoved() const
{
    const Transform* start = m_Start.Get();
    const Transform* end = m_End.Get();
    if (start == nullptr || end == nullptr)
        return false;
    // Both sides are squared, which spares the square root. With a radius of 0.5 the limit is
    // 0.25: a shift of 0.4 (0.16) keeps the connection, 0.6 (0.36) renews it.
    const float snap = m_SnapRadius * m_SnapRadius;
    return DistanceSq(start->GetPosition(), m_RegisteredStart) > snap ||
           DistanceSq(end->GetPosition(), m_RegisteredEnd) > snap;
}

void OffMeshLink::UpdateIfNeeded()
{
    if (m_NeedsUpdate || (m_AutoUpdatePositions && EndpointMoved()))
        UpdateConnection();
}

void OffMeshLink::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "OffMeshLink",
                          static_cast<int32_t>(sizeof(OffMeshLink)), &ProduceObjectOfClass<OffMeshLink>, false);
}
} // namespace Nuvra
