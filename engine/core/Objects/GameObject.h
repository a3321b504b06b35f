// `Nuvra::GameObject` (class 1 "GameObject", base EditorExtension, concrete): the scene's entity,
// a named container of components placed in the hierarchy through its Transform. It keeps its
// components as (class ID, component) pairs in order; after a consistency check or a Transform
// addition exactly one `Nuvra::Transform` (class 4) or `UI::RectTransform` (class 224) stands at
// index 0.
//
// Activation: a game object is active in the hierarchy when its own active flag is set, it is not
// persistent and every ancestor game object is active. The value is cached (255 = not yet
// computed). Activating walks the whole hierarchy below it, children before the game object's
// own components, collects every component that becomes active and only then wakes them
// (`OnAfterLoad` with kLoadModeActivated). A nested activation or deactivation of a game object
// already being walked is refused with an error and changes nothing. The walks use an explicit
// stack, so hierarchy depth is bounded only by memory.
//
// While active in the hierarchy a game object is linked in one of two global lists: the tagged
// list (tag not 0) or the active list (tag 0), appended at the tail.
//
// Ownership: the game object owns its component list (allocated under its memory label), not the
// components; components are destroyed through the destroy functions. Main thread only; the
// lists and the activation state are not locked.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/Component.h"
#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Strings/ConstantString.h"

#include <cstdint>

struct MessageData;
struct MessageIdentifier;

namespace Nuvra
{
class GameObject;
class Transform;

// A link of one of the two global game-object lists (circular, with a head node whose owner is
// null).
struct GameObjectListNode
{
    GameObjectListNode* previous;
    GameObjectListNode* next;
    GameObject* owner;

    bool IsLinked() const { return next != nullptr; }
};

class GameObject : public EditorExtension
{
public:
    static constexpr int32_t kClassID = 1;
    static constexpr uint8_t kActiveCacheUnknown = 255;
    static constexpr uint32_t kLayerCount = 32;

    struct ComponentPair
    {
        int32_t classID;
        Component* component;
    };
    using Container = DynamicArray<ComponentPair>;

    // Empty list under the label, empty name, unlinked, tag 0, inactive, cache 255.
    GameObject(MemLabel label, ObjectCreationMode mode);
    // Unlinks from the game-object lists; the components are not touched.
    ~GameObject() override;

    int32_t GetClassID() const override { return kClassID; }
    // Layer 0, tag 0.
    void Reset() override;
    // Updates the supported-message mask and the list membership.
    void OnAfterLoad(int mode) override;
    // The repairs after loading (duplicates, unloadable entries, recorded class IDs, foreign or
    // missing owners, a unique Transform at index 0), each logged as an error.
    void CheckConsistency() override;
    const char* GetName() const override { return m_Name.c_str(); }
    // Assigned under the game object's memory label.
    void SetName(const char* name) override;
    // Stores them and passes the same value to every component.
    void SetHideFlags(uint32_t flags) override;
    // "m_Component", "m_Layer", "m_Name", "m_Tag", "m_IsActive" (version 4).
    void TransferFields(Transfer& transfer) override;

    // ---- Component list ----
    int GetComponentCount() const { return int(m_Components.size()); }
    Component& GetComponentAtIndex(int index) const { return *m_Components[index].component; }
    Component* GetComponentPtrAtIndex(int index) const { return m_Components[index].component; }
    int32_t GetComponentClassIDAtIndex(int index) const { return m_Components[index].classID; }
    Container& GetComponentContainerInternal() { return m_Components; }
    const Container& GetComponentContainer() const { return m_Components; }
    // -1 when not in the list.
    int GetComponentIndex(const Component* component) const;

    // Appends {class ID, component}; the component gets the game object's hide flags and this
    // game object; `OnAfterLoad` with 8 when active in the hierarchy, else 0; sends
    // "OnDidAddComponent" to all components; updates the message mask.
    void AddComponentInternal(Component& component);
    // Appends the pair and sets the component's game object, nothing else.
    void AppendComponentRaw(Component& component);
    // Removes the pair (later entries move up), clears the component's game object, sends
    // "OnDidRemoveComponent" to the remaining components, updates the message mask.
    void RemoveComponentAtIndex(int index);

    // First component whose recorded class ID equals / derives from the class; null when none.
    Component* QueryComponentByClassID(int32_t classID) const;
    Component* QueryComponentDerivedFrom(int32_t classID) const;
    int CountComponentsDerivedFrom(int32_t classID) const;
    // This game object first, then each parent up the Transform chain; exact class match.
    Component* GetComponentInParents(int32_t classID) const;
    // Depth first over the Transform hierarchy, this game object first. With `includeInactive`
    // false only game objects active in the hierarchy contribute; children are always visited.
    void GetComponentsInChildren(bool includeInactive, int32_t classID,
                                 DynamicArray<Component*>& out) const;
    // The same, ignoring activity.
    void GetComponentsInChildren(int32_t classID, DynamicArray<Component*>& out) const;

    // Typed forms; T needs `kClassID`.
    template <class T>
    T* QueryComponent() const
    {
        return static_cast<T*>(QueryComponentDerivedFrom(T::kClassID));
    }
    template <class T>
    T* QueryComponentExact() const
    {
        return static_cast<T*>(QueryComponentByClassID(T::kClassID));
    }

    // The first component whose recorded class ID is 4 or 224; null when none.
    Transform* GetTransformPtr() const;
    Component* GetTransformComponent() const;
    // Only when the game object has one.
    Transform& GetTransform() const { return *GetTransformPtr(); }

    // Exactly one Transform-like component at index 0, merging extra ones (see the source for the
    // rules) or adding a Transform when there is none. True when exactly one was found (or one
    // was added), false when several were found.
    bool EnsureUniqueTransform(bool preferLastFound, bool allowOnPersistent);

    // ---- Properties ----
    uint32_t GetLayer() const { return m_Layer; }
    // 32 or more: logs "A game object can only be in one layer. The layer needs to be in the
    // range [0...31]" and changes nothing; else stores it and sends "OnLayersChanged".
    void SetLayer(uint32_t layer);
    uint16_t GetTag() const { return m_Tag; }
    // Stores it, re-files the game object (when active) and sends "OnLayersChanged".
    void SetTag(uint16_t tag);
    // Layer, tag, active flag and name; the cache becomes 255.
    void CopyFrom(const GameObject& source);

    // ---- Activation ----
    bool IsSelfActive() const { return m_IsActive != 0; }
    bool IsActiveInHierarchy() const
    {
        if (m_ActiveCache != kActiveCacheUnknown)
            return m_ActiveCache != 0;
        return ComputeActiveInHierarchy();
    }
    // The same walk over the active flags alone (no cache, no persistent test).
    bool IsActiveIgnoringPersistence() const;
    // Being activated or deactivated (the activation guard).
    bool IsActivating() const { return m_IsActivating != 0; }
    bool IsDestroying() const { return m_IsDestroying != 0; }
    void SetIsDestroying(bool destroying) { m_IsDestroying = destroying ? 1 : 0; }
    uint8_t GetActiveCacheInternal() const { return m_ActiveCache; }
    void Activate();
    // `operation` is a `DeactivateOperation`.
    void Deactivate(int operation);
    void SetActive(bool active);
    // When the cache is known: re-runs the walk (after a parent change).
    void RefreshActivation();

    // ---- Messages ----
    uint32_t GetSupportedMessages() const { return m_SupportedMessages; }
    void UpdateSupportedMessages();
    // To each component whose recorded class handles the message, in list order.
    void SendMessage(const MessageIdentifier& message, MessageData& data);
    // Some component's class handles it and that component's handler reports true.
    bool WillHandleMessage(const MessageIdentifier& message);

    // Registers EditorExtension (and Object) first when needed.
    static void RegisterClassRecord();
    // Class hooks: create / drop the game-object lists.
    static void InitializeClass();
    static void CleanupClass();

    GameObjectListNode& GetListNodeInternal() { return m_ListNode; }

private:
    // The walk up the hierarchy behind `IsActiveInHierarchy` when the cache is not filled.
    bool ComputeActiveInHierarchy() const;
    void ActivateAwakeRecursively(int operation);
    void FileInLists();
    void UnlinkFromLists();

    Container m_Components;
    uint32_t m_Layer;
    uint16_t m_Tag;
    uint8_t m_IsActive;
    mutable uint8_t m_ActiveCache;
    uint8_t m_IsDestroying;
    uint8_t m_IsActivating;
    uint32_t m_SupportedMessages;
    ConstantString m_Name;
    GameObjectListNode m_ListNode;
};

// The head nodes of the two global lists (null before `GameObject::InitializeClass` and after
// `GameObject::CleanupClass`). Walk from head->next until back at the head.
GameObjectListNode* GetTaggedGameObjectList();
GameObjectListNode* GetActiveGameObjectList();
// Collects the IDs of all live game objects, then sends to each that still exists and is active
// in the hierarchy.
void SendMessageToAllActiveGameObjects(const MessageIdentifier& message, MessageData& data);
} // namespace Nuvra
