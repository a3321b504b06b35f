/*
 * Keeps a portal's open flag and pushes the resulting state into the renderer scene's occlusion
 * data. Loading and SetOpen push the calculated state, while Deactivate forces the portal open.
 */
#include "engine/gfx/lighting/OcclusionPortal.h"

#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/occlusion/RendererSceneOcclusion.h"
#include "engine/gfx/renderers/RendererScene.h"

namespace
{
void ApplyPortalState(int32_t index, bool open)
{
    // -1, the constructor's value, means no portal is assigned; without a renderer scene the call
    // also does nothing.
    if (index == -1)
        return;
    if (RendererScene* scene = GetRendererScenePtr())
        RendererSceneOcclusion::SetPortalOpen(*scene, index, open);
}
} // namespace

OcclusionPortal::OcclusionPortal(MemLabel label, ObjectCreationMode mode)
    : Component(label, mode), m_Open(true), m_Center(0, 0, 0), m_Size(1, 1, 1), m_PortalIndex(-1)
{
}

OcclusionPortal::~OcclusionPortal() = default;

bool OcclusionPortal::CalculatePortalOpen() const
{
    const Nuvra::GameObject* go = GetGameObjectPtr();
    // Closed only if a GameObject exists, is active and m_Open is false; with m_Open false on an
    // inactive object the result is still true.
    return go == nullptr || !go->IsActiveInHierarchy() || m_Open;
}

void OcclusionPortal::OnAfterLoad(int mode)
{
    Component::OnAfterLoad(mode);
    ApplyPortalState(m_PortalIndex, CalculatePortalOpen());
}

void OcclusionPortal::Deactivate(int operation)
{
    Component::Deactivate(operation);
    // Passes true rather than the calculated state, so a closed portal stops blocking whatever the
    // active flag says by now. m_Open keeps its value.
    ApplyPortalState(m_PortalIndex, true);
}

void OcclusionPortal::SetOpen(bool open)
{
    m_Open = open;
    ApplyPortalState(m_PortalIndex, CalculatePortalOpen());
}

void OcclusionPortal::TransferFields(Transfer& transfer)
{
    Component::TransferFields(transfer);
    TransferField(transfer, "m_Open", m_Open);
    // Pads after the bool before the vectors.
    transfer.Align();
    TransferVector3f(transfer, "m_Center", m_Center);
    TransferVector3f(transfer, "m_Size", m_Size);
}

void OcclusionPortal::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::Component::kClassID, &Nuvra::Component::RegisterClassRecord,
                          "OcclusionPortal", int32_t(sizeof(OcclusionPortal)), &ProduceObjectOfClass<OcclusionPortal>,
                          false);
}
