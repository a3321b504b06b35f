/*
 * Keeps one manager entry in step with a component. `AddToManager` obtains a handle and
 * `RemoveFromManager` gives it up; in between, `Refresh` pushes position, colour, size and layer
 * whenever the object loads or its transform moves. Code that changes the public fields directly
 * must call `Refresh` itself.
 */
#include "engine/gfx/lighting/Halo.h"

#include "engine/core/Math/GradientTransfer.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/lighting/HaloManager.h"

namespace
{
// Registered under `Halo`'s own class ID, which is what makes the downcast valid.
void HandleHaloTransformChanged(Nuvra::Object* receiver, int32_t, MessageData&)
{
    static_cast<Halo*>(static_cast<Nuvra::Behaviour*>(receiver))->Refresh();
}
} // namespace

Halo::Halo(MemLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Color(128, 128, 128, 255), m_Size(5.0f)
{
}

Halo::~Halo() = default;

void Halo::Reset()
{
    Behaviour::Reset();
    m_Color = ColorRGBA32(128, 128, 128, 255);
    m_Size = 5.0f;
}

void Halo::OnAfterLoad(int mode)
{
    Behaviour::OnAfterLoad(mode);
    if ((mode & 1) == 0)
        Refresh();
    // Called for its side effect: the material is created and cached before the first draw needs
    // it.
    GetHaloMaterial();
}

void Halo::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    TransferColorRGBA32(transfer, "m_Color", m_Color, 0x800);
    TransferField(transfer, "m_Size", m_Size, 0x800);
}

void Halo::Refresh()
{
    const Nuvra::GameObject* go = GetGameObjectPtr();
    HaloManager* manager = GetHaloManager();
    if (m_Handle == 0 || go == nullptr || manager == nullptr)
        return;
    // The layer becomes a single bit to match a camera's culling mask: layer 5 gives 32.
    manager->UpdateHalo(m_Handle, go->GetTransform().GetPosition(), m_Color, m_Size,
                        int32_t(1u << (go->GetLayer() & 31)));
}

void Halo::AddToManager()
{
    HaloManager* manager = GetHaloManager();
    m_Handle = manager != nullptr ? manager->AddHalo() : 0;
    // A new entry holds placeholder values, so it is filled at once.
    Refresh();
}

void Halo::RemoveFromManager()
{
    if (HaloManager* manager = GetHaloManager())
        manager->DeleteHalo(m_Handle);
    m_Handle = 0;
}

void Halo::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "Halo",
                          int32_t(sizeof(Halo)), &ProduceObjectOfClass<Halo>, false);
}

void Halo::InitializeClass()
{
    RegisterMessage(kClassID, kOnTransformChanged, &HandleHaloTransformChanged, kMessageArgumentInt);
}
