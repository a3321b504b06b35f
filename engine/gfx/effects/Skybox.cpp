/*
 * Stores a sky material as an instance ID, serialized after Behaviour's fields, rather than as a
 * pointer to the material.
 */
#include "engine/gfx/effects/Skybox.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/materials/Material.h"

namespace Nuvra
{
namespace
{
constexpr uint32_t kCustomSkyboxMetaFlags = 0x800;
} // namespace

Skybox::Skybox(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Skybox::~Skybox() = default;

void Skybox::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    TransferPPtr(transfer, "m_CustomSkybox", "PPtr<Material>", m_CustomSkybox, kCustomSkyboxMetaFlags);
}

Material* Skybox::GetMaterial() const
{
    // Resolved through a temporary PPtr at each call, so the result can change between calls and
    // callers must test it for null.
    return PPtr<Material>(m_CustomSkybox).Get();
}

void Skybox::SetMaterial(Material* material)
{
    m_CustomSkybox = material != nullptr ? material->GetInstanceID() : 0;
}

void Skybox::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "Skybox",
                          int32_t(sizeof(Skybox)), &ProduceObjectOfClass<Skybox>, false);
}
} // namespace Nuvra
