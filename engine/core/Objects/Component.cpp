/*
 * Implements the link from a component to its game object and the calls that go through it. Name,
 * transform, active state and messages are all taken from the game object, with a neutral result
 * when there is none. Loading sets only this side of the link; `CheckConsistency` then compares it
 * with the game object's component list and repairs a mismatch.
 */
#include "engine/core/Objects/Component.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"

#include <string>

namespace Nuvra
{
Component::Component(MemLabel label, ObjectCreationMode mode)
    : EditorExtension(label, mode), m_GameObject(nullptr)
{
}

Component::~Component() = default;

const char* Component::GetName() const
{
    if (m_GameObject != nullptr)
        return m_GameObject->GetName();
    return GetClassNameOfObject(this);
}

// A component stores no name of its own, so this renames the game object and changes what its
// other components report through `GetName`.
void Component::SetName(const char* name)
{
    if (m_GameObject != nullptr)
        m_GameObject->SetName(name);
}

void Component::CheckConsistency()
{
    EditorExtension::CheckConsistency();
    // An index of -1 means that the game object's list does not hold this component.
    if (m_GameObject == nullptr || m_GameObject->GetComponentIndex(this) != -1)
        return;
    // A game object keeps one transform: a second one that claims it (damaged data) is cut loose
    // instead, with its hierarchy links, and goes with the objects that belong to no game object.
    if (IsObjectDerivedFrom(this, Transform::kClassID) && m_GameObject->GetTransformPtr() != nullptr)
    {
        const std::string message =
            Format("CheckConsistency: GameObject already has a Transform; the %s that claims it is detached.",
                   GetClassNameOfObject(this));
        // Logged before the pointer is cleared, because the message needs the game object's
        // instance ID.
        NUVRA_ERROR_OBJ(message.c_str(), m_GameObject->GetInstanceID());
        m_GameObject = nullptr;
        static_cast<Transform*>(this)->DetachHierarchyLinks();
        return;
    }
    const std::string message =
        Format("CheckConsistency: GameObject does not reference component %s. Fixing.",
               GetClassNameOfObject(this));
    NUVRA_ERROR_OBJ(message.c_str(), m_GameObject->GetInstanceID());
    m_GameObject->AddComponentInternal(*this);
}

void Component::TransferFields(Transfer& transfer)
{
    EditorExtension::TransferFields(transfer);
    // Returns before the link is touched, so a read that leaves out hierarchy links keeps the
    // current game object.
    if (transfer.OmitsHierarchyLinks())
        return;
    // The link travels as an instance ID, 0 when detached. A write sends this value; a read
    // replaces it.
    int32_t instanceID = GetGameObjectInstanceID();
    TransferPPtr(transfer, "m_GameObject", "PPtr<GameObject>", instanceID, 65601);
    // Only a transfer that can change the ID resolves it again; a plain write leaves the pointer
    // alone.
    if (transfer.IsReading() || transfer.WritesRemapResults())
    {
        Object* object = PPtrBase::DereferenceDuringTransfer(transfer, instanceID);
        // The type test also fails for null, so an ID that leads to no object, or to one that is
        // not a game object, leaves the component detached.
        m_GameObject = IsObjectDerivedFrom(object, GameObject::kClassID)
                           ? static_cast<GameObject*>(object)
                           : nullptr;
    }
}

uint32_t Component::GetSupportedMessages()
{
    return 0;
}

void Component::SupportedMessagesDidChange(uint32_t)
{
}

void Component::WillDestroyComponent()
{
}

void Component::Deactivate(int)
{
}

int32_t Component::GetGameObjectInstanceID() const
{
    return m_GameObject != nullptr ? m_GameObject->GetInstanceID() : 0;
}

Transform* Component::GetTransformPtr() const
{
    return m_GameObject != nullptr ? m_GameObject->GetTransformPtr() : nullptr;
}

bool Component::IsActive() const
{
    return m_GameObject != nullptr && m_GameObject->IsActiveInHierarchy();
}

void Component::SendMessageToGameObject(const MessageIdentifier& message, MessageData& data)
{
    if (m_GameObject != nullptr)
        m_GameObject->SendMessage(message, data);
}

// Goes straight to this component's class forwarder and bypasses the game object, so no sibling
// receives the message and the active state is not checked here.
void Component::SendMessageToSelf(const MessageIdentifier& message, MessageData& data)
{
    const int32_t classID = GetCachedClassID();
    // The sign is tested first, so a negative message ID never reaches the lookup.
    if (message.messageID < 0 || !HandlesMessage(classID, message.messageID))
        return;
    const MessageForwarder* forwarder = GetGameObjectMessageRegistry().GetForwarder(classID);
    // A class without a forwarder drops the message silently.
    if (forwarder != nullptr)
        DispatchMessage(*forwarder, this, message.messageID, data);
}

void Component::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, EditorExtension::kClassID, &EditorExtension::RegisterClassRecord,
                          "Component", sizeof(Component), &ProduceObjectOfClass<Component>, false);
}
} // namespace Nuvra
