// `OcclusionPortal` (class 41 "OcclusionPortal", base Component): a door of the baked occlusion
// data. It is open (hides nothing behind it) unless it is closed ("m_Open" false) on a game
// object active in the hierarchy; loading or activating it applies that state to the renderer
// scene's portal gates, deactivating it opens the gate. A portal outside the current occlusion
// data (portal index -1) never touches the gates. Main thread only.
#pragma once

#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/Component.h"

#include <cstdint>

class Transfer;

class OcclusionPortal : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 41;

    OcclusionPortal(MemLabel label, ObjectCreationMode mode);
    ~OcclusionPortal() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnAfterLoad(int mode) override;
    void Deactivate(int operation) override;
    void TransferFields(Transfer& transfer) override;

    // Open without a game object, on an inactive one, or with "m_Open" set.
    bool CalculatePortalOpen() const;
    // "m_Open"; applies the state when the portal is part of the occlusion data.
    void SetOpen(bool open);
    bool GetOpen() const { return m_Open; }

    int32_t GetPortalIndex() const { return m_PortalIndex; }
    // Given by the renderer scene when it builds the gates of new occlusion data.
    void SetPortalIndex(int32_t index) { m_PortalIndex = index; }

    bool m_Open;
    Vector3f m_Center;
    Vector3f m_Size;

    static void RegisterClassRecord();

private:
    int32_t m_PortalIndex;
};
