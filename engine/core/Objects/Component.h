// `Nuvra::Component` (class 2 "Component", base EditorExtension, concrete): a part of a game
// object. It belongs to at most one `Nuvra::GameObject` (null when detached) and is listed in that
// game object's component list; the list, not the component, says which components a game
// object has. Destroying a component does not touch its game object's list: removal is the
// caller's job (`GameObject::RemoveComponentAtIndex`, `DestroyObjectHighLevel`).
//
// Components are owned like every `Nuvra::Object` (class factory, destroyed through the destroy
// functions). Main thread only.
//
// The four virtual operations below are appended after Object's, in this order; derived
// components override them to take part in activation, destruction and message masks.
#pragma once

#include "engine/core/Objects/EditorExtension.h"

#include <cstdint>

struct MessageData;
struct MessageIdentifier;

// The operation value passed to `Component::Deactivate` and `GameObject::Deactivate`.
enum DeactivateOperation : int
{
    kDeactivateNormal = 0,
    // This component itself is being destroyed.
    kDeactivateWillDestroyComponent = 1,
    // Its game object (and so the whole hierarchy below it) is being destroyed.
    kDeactivateWillDestroyGameObject = 2,
};

namespace Nuvra
{
class GameObject;
class Transform;

class Component : public EditorExtension
{
public:
    static constexpr int32_t kClassID = 2;

    // Detached: no game object.
    Component(MemLabel label, ObjectCreationMode mode);
    ~Component() override;

    int32_t GetClassID() const override { return kClassID; }
    // The game object's name; the class name when detached.
    const char* GetName() const override;
    // Forwarded to the game object; nothing when detached.
    void SetName(const char* name) override;
    // When attached and the game object's list lacks this component: logs "CheckConsistency:
    // GameObject does not reference component %s. Fixing." and adds it.
    void CheckConsistency() override;
    // "m_GameObject" (PPtr<GameObject>), left out with kTransferOmitHierarchyLinks.
    void TransferFields(Transfer& transfer) override;

    // ---- Appended virtual operations, in this order ----
    // The component's message mask (bits of the game object's supported-message mask); 0 here.
    virtual uint32_t GetSupportedMessages();
    // Told the game object's new combined mask; nothing here.
    virtual void SupportedMessagesDidChange(uint32_t mask);
    // Destruction of this component's game object has begun; nothing here.
    virtual void WillDestroyComponent();
    // The game object left the active hierarchy; `operation` is a `DeactivateOperation`.
    virtual void Deactivate(int operation);

    // ---- Game object ----
    GameObject* GetGameObjectPtr() const { return m_GameObject; }
    // Only when attached.
    GameObject& GetGameObject() const { return *m_GameObject; }
    // 0 when detached.
    int32_t GetGameObjectInstanceID() const;
    // The game object's Transform-like component (index 0); null when detached or without one.
    Transform* GetTransformPtr() const;
    // Only when attached and the game object has a Transform.
    Transform& GetTransform() const { return *GetTransformPtr(); }
    // Attached to a game object that is active in the hierarchy.
    bool IsActive() const;
    // Set by the game object's list operations only; touches nothing else.
    void SetGameObjectInternal(GameObject* gameObject) { m_GameObject = gameObject; }

    // ---- Messages ----
    // The same as `GameObject::SendMessage` on the game object; nothing when detached.
    void SendMessageToGameObject(const MessageIdentifier& message, MessageData& data);
    // To this component only, when its class handles the message.
    void SendMessageToSelf(const MessageIdentifier& message, MessageData& data);

    // Registers EditorExtension (and Object) first when needed.
    static void RegisterClassRecord();

private:
    GameObject* m_GameObject;
};
} // namespace Nuvra
