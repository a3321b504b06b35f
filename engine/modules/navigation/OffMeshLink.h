// `Nuvra::OffMeshLink` (class 191 "OffMeshLink", base Behaviour): joins two points of the
// navigation mesh that no walkable surface joins, given by two transforms. While enabled and
// active it keeps one off-mesh connection registered in the mesh between its transforms' world
// positions (its instance ID as the connection's user ID); with automatic position updates it
// registers again when an end moves farther than the snap radius. Area 1 is never registered.
// Main thread only.
#pragma once

#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/navigation/mesh/NavMeshTypes.h"

#include <cstdint>

namespace Nuvra
{
class OffMeshLink : public Behaviour
{
public:
    static constexpr int32_t kClassID = 191;
    static constexpr int32_t kTransferVersion = 3;

    OffMeshLink(MemLabel label, ObjectCreationMode mode);
    ~OffMeshLink() override;

    int32_t GetClassID() const override { return kClassID; }
    // Nothing: the constructor's values stand.
    void Reset() override {}
    void OnAfterLoad(int mode) override;
    // "m_AreaIndex" ("m_NavMeshLayer" in version 2), "m_Start", "m_End", "m_CostOverride"
    // (aligned), "m_BiDirectional", "m_Activated", "m_AutoUpdatePositions".
    void TransferFields(Transfer& transfer) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Registers the connection again (only while enabled and active in the hierarchy).
    void UpdateConnection();
    void RemoveConnection();
    void AddConnection();
    // Once a frame while the world plays.
    void UpdateIfNeeded();
    bool EndpointMoved() const;

    dtPolyHandle LinkReference() const { return m_LinkReference; }
    int32_t& ManagerIndex() { return m_ManagerIndex; }
    const Vector3f& GetRegisteredStart() const { return m_RegisteredStart; }
    const Vector3f& GetRegisteredEnd() const { return m_RegisteredEnd; }
    float GetSnapRadius() const { return m_SnapRadius; }

    static void RegisterClassRecord();

    PPtr<Transform> m_Start;
    PPtr<Transform> m_End;
    float m_CostOverride = -1.0f;
    uint32_t m_AreaIndex = 0;
    bool m_AutoUpdatePositions = false;
    bool m_BiDirectional = true;
    bool m_Activated = true;

private:
    dtPolyHandle m_LinkReference = 0;
    Vector3f m_RegisteredEnd;
    Vector3f m_RegisteredStart;
    float m_SnapRadius = 0.5f;
    int32_t m_ManagerIndex = -1;
    bool m_NeedsUpdate = false;
};
} // namespace Nuvra
