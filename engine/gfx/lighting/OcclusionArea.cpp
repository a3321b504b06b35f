/*
 * Holds a box of the scene as plain data: construction and Reset give it the same defaults, and
 * TransferFields moves its three values through a Transfer.
 */
#include "engine/gfx/lighting/OcclusionArea.h"

#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"

OcclusionArea::OcclusionArea(MemLabel label, ObjectCreationMode mode)
    : Component(label, mode), m_Size(1, 1, 1), m_Center(0, 0, 0), m_IsViewVolume(true)
{
}

OcclusionArea::~OcclusionArea() = default;

void OcclusionArea::Reset()
{
    // The base resets first; the values below must match the constructor's, so that a reset area
    // equals a new one: a unit box at the origin, view volume on.
    Component::Reset();
    m_Size = Vector3f(1, 1, 1);
    m_Center = Vector3f(0, 0, 0);
    m_IsViewVolume = true;
}

void OcclusionArea::TransferFields(Transfer& transfer)
{
    Component::TransferFields(transfer);
    transfer.SetVersion(kClassVersion);
    TransferVector3f(transfer, "m_Size", m_Size);
    TransferVector3f(transfer, "m_Center", m_Center);
    TransferField(transfer, "m_IsViewVolume", m_IsViewVolume);
    // Pads after the single bool, so what follows starts aligned.
    transfer.Align();
}

void OcclusionArea::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::Component::kClassID, &Nuvra::Component::RegisterClassRecord,
                          "OcclusionArea", int32_t(sizeof(OcclusionArea)), &ProduceObjectOfClass<OcclusionArea>, false);
}
