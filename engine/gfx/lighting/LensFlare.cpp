/*
 * Keeps one flare manager entry in step with a component's stored fields and its game object's
 * transform and layer. AddToManager obtains the handle, Refresh pushes the whole state through it
 * and RemoveFromManager gives it up, so loads, transform messages and SetFlare calls outside that
 * span have no effect on the manager. The fields are public, and a direct write to one reaches the
 * manager with the next Refresh.
 */
#include "engine/gfx/lighting/LensFlare.h"

#include "engine/core/Math/ColorTransfer.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/lighting/Flare.h"
#include "engine/gfx/lighting/FlareManager.h"

namespace
{
void HandleLensFlareTransformChanged(Nuvra::Object* receiver, int32_t, MessageData&)
{
    static_cast<LensFlare*>(static_cast<Nuvra::Behaviour*>(receiver))->Refresh();
}
} // namespace

LensFlare::LensFlare(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode), m_Flare(0)
{
    // Does not touch the flare ID, which is why the initialiser list sets it to 0.
    ResetFields();
}

LensFlare::~LensFlare() = default;

void LensFlare::ResetFields()
{
    m_Color = ColorRGBAf(1, 1, 1, 0);
    m_Brightness = 1.0f;
    m_FadeSpeed = 3.0f;
    m_IgnoreLayers = 6;
    m_Directional = false;
}

void LensFlare::Reset()
{
    Behaviour::Reset();
    ResetFields();
}

void LensFlare::OnAfterLoad(int mode)
{
    Behaviour::OnAfterLoad(mode);
    if ((mode & 1) == 0)
        Refresh();
}

void LensFlare::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    TransferPPtr(transfer, "m_Flare", "PPtr<Flare>", m_Flare, 0x800);
    TransferColorRGBAf(transfer, "m_Color", m_Color, 0x800);
    TransferField(transfer, "m_Brightness", m_Brightness);
    TransferField(transfer, "m_FadeSpeed", m_FadeSpeed);
    if (transfer.BeginField("m_IgnoreLayers", "BitField", 0))
    {
        transfer.SetVersion(2);
        TransferField(transfer, "m_Bits", m_IgnoreLayers, 0x400001);
        transfer.EndField();
    }
    TransferField(transfer, "m_Directional", m_Directional);
}

Flare* LensFlare::GetFlare() const
{
    // The asset is held by instance ID and looked up on each call, so no pointer to it is kept
    // here.
    return PPtr<Flare>(m_Flare).Get();
}

void LensFlare::SetFlare(Flare* flare)
{
    m_Flare = flare != nullptr ? flare->GetInstanceID() : 0;
    Refresh();
}

void LensFlare::Refresh()
{
    const Nuvra::GameObject* go = GetGameObjectPtr();
    if (m_Handle == -1 || go == nullptr)
        return;
    const Nuvra::Transform& transform = go->GetTransform();
    // A directional flare passes a direction in the position argument; the flag sent along tells
    // the two apart.
    const Vector3f position =
        m_Directional ? transform.TransformDirection(Vector3f(0, 0, 1)) : transform.GetPosition();
    // The layer becomes a one-bit mask: layer 5 gives 32.
    GetFlareManager().UpdateFlare(m_Handle, GetFlare(), position, m_Directional, m_Color,
                                  int32_t(1u << (go->GetLayer() & 31)), int32_t(m_IgnoreLayers), m_Brightness,
                                  m_FadeSpeed);
}

void LensFlare::AddToManager()
{
    m_Handle = GetFlareManager().AddFlare();
    // Has to follow the assignment, since Refresh returns early while the handle is -1.
    Refresh();
}

void LensFlare::RemoveFromManager()
{
    if (m_Handle != -1)
        if (FlareManager* manager = GetFlareManagerPtr())
            manager->DeleteFlare(m_Handle);
    // Cleared even when the manager is already gone.
    m_Handle = -1;
}

void LensFlare::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "LensFlare",
                          int32_t(sizeof(LensFlare)), &ProduceObjectOfClass<LensFlare>, false);
}

void LensFlare::InitializeClass()
{
    RegisterMessage(kClassID, kOnTransformChanged, &HandleLensFlareTransformChanged, kMessageArgumentInt);
}
