/*
 * Keeps a game object's component list, its cached activity in the hierarchy, its mask of
 * supported messages and its place in one of two global lists. Components enter and leave through
 * the list functions, which set the owner pointer, send a message and rebuild the mask. A change
 * of activity walks the Transform children, refreshes each cache, deactivates components on the
 * way and wakes the others after the walk. InitializeClass must link the list heads before any
 * object can be filed, and CheckConsistency repairs the component list.
 */
#include "engine/core/Objects/GameObject.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/MainCameraGeneration.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/ObjectRefusals.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/RectTransform.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"

#include <string>

namespace Nuvra
{
namespace
{
constexpr int32_t kRectTransformClassID = UI::RectTransform::kClassID;

// Head nodes of the two global lists; circular once `GameObject::InitializeClass` ran.
GameObjectListNode gTaggedListHead = {nullptr, nullptr, nullptr};
// Holds active game objects whose tag is 0; those with any other tag go to the tagged list, so an
// object is in at most one of the two.
GameObjectListNode gActiveListHead = {nullptr, nullptr, nullptr};

// Tests for equality, not derivation, so both class IDs must be named: an entry recorded as a
// RectTransform would not match Transform's own ID.
bool IsTransformClass(int32_t classID)
{
    return classID == Transform::kClassID || classID == kRectTransformClassID;
}

// Needs no head, since the lists are circular and a linked node always has two neighbours.
// Clearing both pointers marks the node as unlinked, so a second call does nothing.
void Unlink(GameObjectListNode& node)
{
    if (!node.IsLinked())
        return;
    node.previous->next = node.next;
    node.next->previous = node.previous;
    node.previous = nullptr;
    node.next = nullptr;
}

// The node must be unlinked beforehand, or its old neighbours would keep pointing at it. In an
// empty list head.previous is the head itself, so the same four writes also make the first entry.
void AppendAtTail(GameObjectListNode& head, GameObjectListNode& node)
{
    node.previous = head.previous;
    node.next = &head;
    head.previous->next = &node;
    head.previous = &node;
}

// Also clears the head's own pointers, after which FileInLists files nothing and the list getters
// return null until InitializeClass runs again.
void UnlinkAll(GameObjectListNode& head)
{
    if (!head.IsLinked())
        return;
    while (head.next != &head)
        Unlink(*head.next);
    head.next = nullptr;
    head.previous = nullptr;
}

void DispatchToComponent(Component& component, int32_t classID, int32_t messageID, MessageData& data)
{
    if (!HandlesMessage(classID, messageID))
        return;
    const MessageForwarder* forwarder = GetGameObjectMessageRegistry().GetForwarder(classID);
    if (forwarder != nullptr)
        DispatchMessage(*forwarder, &component, messageID, data);
}

// Returns null for a root, and also for an object without a Transform, so upward walks end there.
GameObject* ParentGameObject(const GameObject& gameObject)
{
    Transform* transform = gameObject.GetTransformPtr();
    if (transform == nullptr || transform->GetParent() == nullptr)
        return nullptr;
    return transform->GetParent()->GetGameObjectPtr();
}

// `survivor` takes `other`'s place under `other`'s parent (or `other` is only removed from that
// list when `survivor` already has a parent) and adopts every child of `other`.
void MergeTransformHierarchy(Transform& survivor, Transform& other, bool copyLocalValues)
{
    Transform* otherParent = other.GetParent();
    if (otherParent != nullptr)
    {
        const int slot = otherParent->FindChildSlot(&other);
        // FindChildSlot gives the child count when the child is not listed; nothing is removed
        // then, and a survivor appended below is already in the right place.
        if (slot < otherParent->GetChildrenCount())
            otherParent->RemoveChildSlot(slot);
        if (survivor.GetParent() == nullptr && otherParent != &survivor)
        {
            // Take the vacated slot: append, then move the new last entry into place.
            otherParent->AddChildSlot(&survivor);
            survivor.SetParentPointerInternal(otherParent);
            const int last = otherParent->GetChildrenCount() - 1;
            if (slot < last)
            {
                // Works on a copy because the parent's list is emptied and refilled. With children
                // [A, other, B, C] the slot is 1; removing and appending gives [A, B, C,
                // survivor], and shifting entries 3 to 2 right by one gives [A, survivor, B, C].
                DynamicArray<Transform*> order(otherParent->GetChildren());
                Transform* moved = order[last];
                for (int i = last; i > slot; --i)
                    order[i] = order[i - 1];
                order[slot] = moved;
                while (otherParent->GetChildrenCount() != 0)
                    otherParent->RemoveChildSlot(otherParent->GetChildrenCount() - 1);
                for (Transform* child : order)
                    otherParent->AddChildSlot(child);
            }
        }
        other.SetParentPointerInternal(nullptr);
    }
    // Takes child 0 each time, so the order of the children is kept while the list shrinks.
    while (other.GetChildrenCount() != 0)
    {
        Transform& child = other.GetChild(0);
        other.RemoveChildSlot(0);
        if (&child == &survivor)
            continue;
        // A child the survivor already lists is not added twice; its parent pointer is still set
        // below.
        if (survivor.FindChildSlot(&child) == survivor.GetChildrenCount())
            survivor.AddChildSlot(&child);
        child.SetParentPointerInternal(&survivor);
    }
    if (copyLocalValues)
    {
        survivor.CopyLocalValues(other);
        // A RectTransform also has an anchored position, which is set from the x and y of the
        // local position just copied, so this must follow CopyLocalValues.
        if (survivor.GetClassID() == kRectTransformClassID)
        {
            const Vector3f& position = survivor.GetLocalPosition();
            static_cast<UI::RectTransform&>(survivor).SetAnchoredPosition(Vector2f(position.x, position.y));
        }
        survivor.UpdateOwnScaleKind();
    }
    // Runs last, once parents, children and local values are final, so that no cached value from
    // the old arrangement remains.
    survivor.InvalidateCacheOfHierarchy();
}

// Components collected by an activation walk, woken once the walk is over: engine components
// before script components, each in collection order. They are re-resolved by instance ID, so a
// component destroyed by an earlier wake-up is skipped.
class AwakeQueue
{
public:
    void Add(Component& component) { m_IDs.PushBack(component.GetInstanceID()); }
    void AwakeAll()
    {
        for (int pass = 0; pass < 2; ++pass)
        {
            for (size_t i = 0; i < m_IDs.size(); ++i)
            {
                Object* object = Object::IDToPointer(m_IDs[i]);
                if (object == nullptr || object->IsMonoBehaviour() != (pass == 1))
                    continue;
                object->OnAfterLoad(kLoadModeActivated);
            }
        }
    }

private:
    DynamicArray<int32_t> m_IDs{kMemTempAlloc};
};
} // namespace

GameObjectListNode* GetTaggedGameObjectList()
{
    return gTaggedListHead.IsLinked() ? &gTaggedListHead : nullptr;
}

GameObjectListNode* GetActiveGameObjectList()
{
    return gActiveListHead.IsLinked() ? &gActiveListHead : nullptr;
}

GameObject::GameObject(MemLabel label, ObjectCreationMode mode)
    : EditorExtension(label, mode),
      m_Components(label),
      m_Layer(0),
      m_Tag(0),
      m_IsActive(0),
      m_ActiveCache(kActiveCacheUnknown),
      m_IsDestroying(0),
      m_IsActivating(0),
      m_SupportedMessages(0),
      m_Name(),
      m_ListNode{nullptr, nullptr, this}
{
}

// The list node is a member of this object, so it must leave its list here; otherwise its
// neighbours would point into freed memory.
GameObject::~GameObject()
{
    Unlink(m_ListNode);
    InvalidateMainCamera();
}

void GameObject::Reset()
{
    EditorExtension::Reset();
    m_Layer = 0;
    m_Tag = 0;
    InvalidateMainCamera();
}

// The mask is rebuilt from the components present after loading. FileInLists then files the object
// only if it is active in its hierarchy, which a persistent object is not.
void GameObject::OnAfterLoad(int mode)
{
    EditorExtension::OnAfterLoad(mode);
    UpdateSupportedMessages();
    FileInLists();
}

void GameObject::SetName(const char* name)
{
    m_Name.AssignText(name != nullptr ? name : "", GetMemoryLabel());
}

// Passes the flags on to the components present now; AddComponentInternal gives the same flags to
// those added later.
void GameObject::SetHideFlags(uint32_t flags)
{
    EditorExtension::SetHideFlags(flags);
    for (size_t i = 0; i < m_Components.size(); ++i)
        if (m_Components[i].component != nullptr)
            m_Components[i].component->SetHideFlags(flags);
}

// Reads or writes the fields in a fixed order that is part of the stored format. When hierarchy
// links are omitted, the component list is left as it is.
void GameObject::TransferFields(Transfer& transfer)
{
    EditorExtension::TransferFields(transfer);
    transfer.SetVersion(4);
    if (!transfer.OmitsHierarchyLinks() && transfer.BeginField("m_Component", "vector", 65601))
    {
        int32_t size = int32_t(m_Components.size());
        if (transfer.BeginArray(size, 0))
        {
            if (transfer.IsReading())
            {
                // A negative stored size is taken as 0. The entries are cleared first, so that an
                // entry whose "data" field is absent ends up as class 0 with no component rather
                // than with old contents.
                m_Components.Resize(size < 0 ? 0 : size_t(size));
                for (size_t i = 0; i < m_Components.size(); ++i)
                    m_Components[i] = ComponentPair{0, nullptr};
            }
            for (size_t i = 0; i < m_Components.size(); ++i)
            {
                ComponentPair& pair = m_Components[i];
                if (!transfer.BeginField("data", "pair", 0))
                    continue;
                TransferField(transfer, "first", pair.classID);
                int32_t instanceID = pair.component != nullptr ? pair.component->GetInstanceID() : 0;
                TransferPPtr(transfer, "second", "PPtr<Component>", instanceID, 0);
                if (transfer.IsReading() || transfer.WritesRemapResults())
                {
                    // The pointer is replaced only when reading or remapping. An ID that resolves
                    // to nothing, or to an object that is no Component, gives null, while the
                    // recorded class ID stays and lets CheckConsistency name the class in its
                    // error.
                    Object* object = PPtrBase::DereferenceDuringTransfer(transfer, instanceID);
                    pair.component = IsObjectDerivedFrom(object, Component::kClassID)
                                         ? static_cast<Component*>(object)
                                         : nullptr;
                }
                transfer.EndField();
            }
            transfer.EndArray();
        }
        transfer.EndField();
    }
    TransferField(transfer, "m_Layer", m_Layer);
    TransferField(transfer, "m_Name", m_Name, GetMemoryLabel());
    TransferField(transfer, "m_Tag", m_Tag);
    if (transfer.IsReading())
        InvalidateMainCamera();
    // Goes through a bool, so the field is stored as one and m_IsActive is 0 or 1 afterwards. For
    // a persistent object stored in version 3 or older the value read is overridden with 1.
    bool active = m_IsActive != 0;
    TransferField(transfer, "m_IsActive", active);
    m_IsActive = active ? 1 : 0;
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(3) && IsPersistent())
        m_IsActive = 1;
}

// ---- Component list ----

int GameObject::GetComponentIndex(const Component* component) const
{
    for (size_t i = 0; i < m_Components.size(); ++i)
        if (m_Components[i].component == component)
            return int(i);
    return -1;
}

// The entry is listed and the owner set before OnAfterLoad, so the component can reach its game
// object and siblings while it wakes. The message follows, and since the new component is already
// listed it can receive it too. The mask is rebuilt last.
void GameObject::AddComponentInternal(Component& component)
{
    m_Components.PushBack(ComponentPair{component.GetClassID(), &component});
    component.SetHideFlags(GetHideFlags());
    component.SetGameObjectInternal(this);
    component.OnAfterLoad(IsActiveInHierarchy() ? kLoadModeActivated : kLoadModeDefault);
    MessageData data = MessageData::FromPointer(kOnDidAddComponent.parameterType, &component);
    SendMessage(kOnDidAddComponent, data);
    UpdateSupportedMessages();
}

// Only lists the component and sets its owner: no hide flags, wake-up, message or mask update,
// unlike AddComponentInternal.
void GameObject::AppendComponentRaw(Component& component)
{
    m_Components.PushBack(ComponentPair{component.GetClassID(), &component});
    component.SetGameObjectInternal(this);
}

// Detaches the component without destroying it, so the caller must destroy it or attach it
// elsewhere. An index out of range is ignored.
void GameObject::RemoveComponentAtIndex(int index)
{
    if (index < 0 || size_t(index) >= m_Components.size())
        return;
    Component* component = m_Components[index].component;
    // Shifts the later entries down instead of swapping in the last one, which keeps the component
    // order and the Transform at index 0.
    for (size_t i = size_t(index) + 1; i < m_Components.size(); ++i)
        m_Components[i - 1] = m_Components[i];
    m_Components.PopBack();
    if (component != nullptr)
    {
        // The component is already out of the list and has no owner when the message goes out, so
        // only the remaining components receive it.
        component->SetGameObjectInternal(nullptr);
        MessageData data = MessageData::FromPointer(kOnDidRemoveComponent.parameterType, component);
        SendMessage(kOnDidRemoveComponent, data);
    }
    UpdateSupportedMessages();
}

// Matches the recorded class ID exactly and returns the first hit, so a derived class is not found
// here; QueryComponentDerivedFrom covers that. The result is null as well when the matching entry
// has lost its component.
Component* GameObject::QueryComponentByClassID(int32_t classID) const
{
    for (const ComponentPair& pair : m_Components)
        if (pair.classID == classID)
            return pair.component;
    return nullptr;
}

Component* GameObject::QueryComponentDerivedFrom(int32_t classID) const
{
    for (const ComponentPair& pair : m_Components)
        if (IsDerivedFrom(pair.classID, classID))
            return pair.component;
    return nullptr;
}

int GameObject::CountComponentsDerivedFrom(int32_t classID) const
{
    int count = 0;
    for (const ComponentPair& pair : m_Components)
        if (IsDerivedFrom(pair.classID, classID))
            ++count;
    return count;
}

// Starts at this object itself, then climbs parent by parent, whether or not the objects are
// active. The class must match exactly.
Component* GameObject::GetComponentInParents(int32_t classID) const
{
    // The hierarchy has no cycles, but a corrupt one must not loop: at most one step per object.
    size_t steps = Object::GetLoadedObjectCount() + 1;
    for (const GameObject* current = this; current != nullptr && steps != 0; --steps)
    {
        if (Component* found = current->QueryComponentByClassID(classID))
            return found;
        current = ParentGameObject(*current);
    }
    return nullptr;
}

namespace
{
// Walks the hierarchy depth first with its own stack, parents before children, and appends to
// `out` without clearing it. With `ignoreActivity` or `includeInactive` the activity test is
// skipped by short-circuit, so no activity cache is filled.
void CollectInChildren(const GameObject& root, bool ignoreActivity, bool includeInactive,
                       int32_t classID, DynamicArray<Component*>& out)
{
    DynamicArray<const GameObject*> stack(kMemTempAlloc);
    stack.PushBack(&root);
    // Each visited object uses up one unit, so a corrupt hierarchy with a cycle still ends.
    size_t budget = Object::GetLoadedObjectCount() + 1;
    while (!stack.empty() && budget-- != 0)
    {
        const GameObject* current = stack.back();
        stack.PopBack();
        if (ignoreActivity || includeInactive || current->IsActiveInHierarchy())
        {
            for (int i = 0; i < current->GetComponentCount(); ++i)
                if (IsDerivedFrom(current->GetComponentClassIDAtIndex(i), classID))
                    out.PushBack(current->GetComponentPtrAtIndex(i));
        }
        // Children are pushed even when the current object was left out as inactive; each is
        // tested by itself when it is popped.
        Transform* transform = current->GetTransformPtr();
        if (transform == nullptr)
            continue;
        // Pushed last to first so the first child is visited next.
        for (int i = transform->GetChildrenCount(); i-- > 0;)
            if (GameObject* child = transform->GetChild(i).GetGameObjectPtr())
                stack.PushBack(child);
    }
}
} // namespace

void GameObject::GetComponentsInChildren(bool includeInactive, int32_t classID,
                                         DynamicArray<Component*>& out) const
{
    CollectInChildren(*this, false, includeInactive, classID, out);
}

void GameObject::GetComponentsInChildren(int32_t classID, DynamicArray<Component*>& out) const
{
    CollectInChildren(*this, true, true, classID, out);
}

Component* GameObject::GetTransformComponent() const
{
    for (const ComponentPair& pair : m_Components)
        if (IsTransformClass(pair.classID))
            return pair.component;
    return nullptr;
}

Transform* GameObject::GetTransformPtr() const
{
    return static_cast<Transform*>(GetTransformComponent());
}

// Merges surplus Transforms into one and moves it to index 0. Returns false when more than one was
// found, whether they were merged or, on a persistent object with `allowOnPersistent` false, left
// untouched. If none is found, one is added and the result is true.
bool GameObject::EnsureUniqueTransform(bool preferLastFound, bool allowOnPersistent)
{
    int found = 0;
    int kept = -1;
    bool mergedDifferentClasses = false;
    for (int i = 0; i < int(m_Components.size()); ++i)
    {
        const int32_t classID = m_Components[i].classID;
        if (!IsTransformClass(classID) || m_Components[i].component == nullptr)
            continue;
        ++found;
        if (kept == -1)
        {
            kept = i;
            continue;
        }
        if (!allowOnPersistent && IsPersistent())
            return false;
        Transform& keptTransform = *static_cast<Transform*>(m_Components[kept].component);
        Transform& other = *static_cast<Transform*>(m_Components[i].component);
        // Two of the same class, or any further one after a change of class: the kept one stays
        // and only takes over the hierarchy, keeping its own local values.
        if (classID == m_Components[kept].classID || mergedDifferentClasses)
        {
            MergeTransformHierarchy(keptTransform, other, false);
            RemoveComponentAtIndex(i);
            DestroySingleObject(&other);
            // The next entry has moved into index i, so the loop must visit that index again.
            --i;
            continue;
        }
        mergedDifferentClasses = true;
        // When the classes differ, a kept RectTransform wins unless `preferLastFound` is set;
        // otherwise the later one wins. The survivor takes over the loser's local values in both
        // cases.
        if (m_Components[kept].classID == kRectTransformClassID && !preferLastFound)
        {
            MergeTransformHierarchy(keptTransform, other, true);
            RemoveComponentAtIndex(i);
            DestroySingleObject(&other);
            --i;
        }
        else
        {
            MergeTransformHierarchy(other, keptTransform, true);
            RemoveComponentAtIndex(kept);
            DestroySingleObject(&keptTransform);
            // Removing the earlier entry moves the survivor down by one. For [Transform,
            // RectTransform], i is 1 and kept is 0; after the removal the RectTransform is at 0,
            // so i and kept both become 0 and the loop goes on at 1.
            --i;
            kept = i;
        }
    }
    if (found == 0)
    {
        NUVRA_ERROR_OBJ("Transform component could not be found on game object. Adding one!",
                        GetInstanceID());
        AddComponentWithClassID(*this, Transform::kClassID, nullptr, nullptr, nullptr);
        kept = -1;
        for (int i = 0; i < int(m_Components.size()) && kept == -1; ++i)
            if (IsTransformClass(m_Components[i].classID))
                kept = i;
    }
    // Swaps rather than shifts: with the Transform at 2, [A, B, T] becomes [T, B, A].
    if (kept > 0)
    {
        const ComponentPair first = m_Components[0];
        m_Components[0] = m_Components[kept];
        m_Components[kept] = first;
    }
    return found <= 1;
}

// Repairs the list in five steps whose order matters: class IDs are corrected in step 3 because
// step 5 finds Transforms by the recorded ID. Entries are taken out by hand instead of with
// RemoveComponentAtIndex, so no messages are sent and no owner pointer is cleared.
void GameObject::CheckConsistency()
{
    EditorExtension::CheckConsistency();
    const int32_t id = GetInstanceID();
    auto entryID = [](const ComponentPair& pair) {
        return pair.component != nullptr ? pair.component->GetInstanceID() : 0;
    };

    // 1. Duplicate entries.
    for (int i = 0; i < int(m_Components.size()); ++i)
    {
        for (int j = i + 1; j < int(m_Components.size());)
        {
            if (entryID(m_Components[i]) != entryID(m_Components[j]))
            {
                ++j;
                continue;
            }
            const std::string message =
                Format("Object %s (named '%s') has multiple entries of the same %s component. Removing it!",
                       GetClassNameOfObject(this), GetName(), GetClassName(m_Components[i].classID));
            NUVRA_ERROR_OBJ(message.c_str(), id);
            for (int k = j + 1; k < int(m_Components.size()); ++k)
                m_Components[k - 1] = m_Components[k];
            m_Components.PopBack();
        }
    }

    // 2. Entries that are neither in memory nor loadable.
    for (int i = 0; i < int(m_Components.size());)
    {
        const ComponentPair pair = m_Components[i];
        if (pair.component != nullptr || IsObjectAvailable(entryID(pair)))
        {
            ++i;
            continue;
        }
        // Entries recorded with class 17 are dropped without an error.
        if (pair.classID != 17)
        {
            const std::string message =
                Format("Component %s could not be loaded when loading game object. Cleaning up!",
                       GetClassName(pair.classID));
            NUVRA_ERROR_OBJ(message.c_str(), id);
        }
        for (int k = i + 1; k < int(m_Components.size()); ++k)
            m_Components[k - 1] = m_Components[k];
        m_Components.PopBack();
    }

    // 3. Recorded class IDs follow the components' real classes.
    for (ComponentPair& pair : m_Components)
        if (pair.component != nullptr && pair.classID != pair.component->GetClassID())
            pair.classID = pair.component->GetClassID();

    // 4. Missing components and owners.
    for (int i = 0; i < int(m_Components.size());)
    {
        Component* component = m_Components[i].component;
        // A component that belongs to another game object is only taken off this list; its owner
        // pointer stays as it is, since the other object may still list it.
        if (component == nullptr || (component->GetGameObjectPtr() != nullptr &&
                                     component->GetGameObjectPtr() != this))
        {
            const char* className = component == nullptr ? GetClassName(m_Components[i].classID)
                                                         : GetClassNameOfObject(component);
            ReportRefusedObject(Format("Failed to load component (%s)! Removing it!", className), *this);
            if (component != nullptr)
                component->SetHideFlags(61);
            for (int k = i + 1; k < int(m_Components.size()); ++k)
                m_Components[k - 1] = m_Components[k];
            m_Components.PopBack();
            continue;
        }
        // A listed component without an owner is adopted and kept, not removed.
        if (component->GetGameObjectPtr() == nullptr)
        {
            component->SetGameObjectInternal(this);
            ReportRefusedObject(
                Format("Component (%s) has a broken GameObject reference. Fixing!", GetClassNameOfObject(component)),
                *this);
        }
        ++i;
    }

    // 5. Exactly one Transform-like component at index 0.
    if (!EnsureUniqueTransform(false, false))
    {
        NUVRA_ERROR_OBJ(IsPersistent()
                            ? "Prefab has multiple Transform components! Removing them automatically would not be safe."
                            : "GameObject has multiple Transform components! Merged into single one.",
                        id);
    }
}

// ---- Properties ----

void GameObject::SetLayer(uint32_t layer)
{
    // A layer out of range changes nothing and sends no message.
    if (layer >= kLayerCount)
    {
        NUVRA_ERROR_OBJ("A game object can only be in one layer. The layer needs to be in the range [0...31]",
                        GetInstanceID());
        return;
    }
    m_Layer = layer;
    MessageData data;
    SendMessage(kOnLayersChanged, data);
}

void GameObject::SetTag(uint16_t tag)
{
    m_Tag = tag;
    InvalidateMainCamera();
    // The tag decides the list: going from 0 to 5 moves an active object from the active list to
    // the tagged one. An inactive object is in neither and is filed when it becomes active.
    if (IsActiveInHierarchy())
        FileInLists();
    MessageData data;
    SendMessage(kOnLayersChanged, data);
}

// Copies the object's own values but no components. The cache is reset because the copied active
// flag may differ from the old one; no component is woken or deactivated here.
void GameObject::CopyFrom(const GameObject& source)
{
    m_Layer = source.m_Layer;
    m_Tag = source.m_Tag;
    InvalidateMainCamera();
    m_IsActive = source.m_IsActive;
    m_Name.AssignText(source.GetName(), GetMemoryLabel());
    m_ActiveCache = kActiveCacheUnknown;
}

// ---- Activation ----

bool GameObject::ComputeActiveInHierarchy() const
{
    // Iterative form of: cache, else own flag (false when persistent) stored in the cache, and
    // when true the parent's value. A cycle ends at a game object whose cache was just stored.
    DynamicArray<const GameObject*> chain(kMemTempAlloc);
    const GameObject* current = this;
    bool value = false;
    for (;;)
    {
        if (current->m_ActiveCache != kActiveCacheUnknown)
        {
            value = current->m_ActiveCache != 0;
            break;
        }
        const bool own = current->m_IsActive != 0 && !current->IsPersistent();
        // Provisional: the parents can still turn it to 0. Storing it before climbing is also what
        // ends the walk in a cycle, as the object is then met again with a known cache.
        current->m_ActiveCache = own ? 1 : 0;
        if (!own)
        {
            value = false;
            break;
        }
        GameObject* parent = ParentGameObject(*current);
        if (parent == nullptr)
        {
            value = true;
            break;
        }
        chain.PushBack(current);
        current = parent;
    }
    // Writes the final value to all objects passed on the way. If child and parent have their
    // flags set but the grandparent does not, the first two hold a provisional 1, the grandparent
    // gets 0, and both are set to 0 here.
    for (const GameObject* gameObject : chain)
        gameObject->m_ActiveCache = value ? 1 : 0;
    return m_ActiveCache != 0;
}

// Reads the objects' own flags directly and neither uses nor fills the cache, so a persistent
// object can count as active. A walk that exceeds the step limit returns false.
bool GameObject::IsActiveIgnoringPersistence() const
{
    size_t steps = Object::GetLoadedObjectCount() + 1;
    for (const GameObject* current = this; current != nullptr; current = ParentGameObject(*current))
    {
        if (current->m_IsActive == 0 || steps-- == 0)
            return false;
    }
    return true;
}

// The flag is set even under an inactive parent; the object then becomes active together with that
// parent. The first test also fills the cache, which lets the walk below tell whether the state
// really changed.
void GameObject::Activate()
{
    if (IsActiveInHierarchy())
        return;
    m_IsActive = 1;
    ActivateAwakeRecursively(kDeactivateNormal);
}

void GameObject::Deactivate(int operation)
{
    // Nothing below an inactive object can be active, so clearing the flag is enough and no walk
    // is needed.
    if (!IsActiveInHierarchy())
    {
        m_IsActive = 0;
        return;
    }
    m_IsActive = 0;
    ActivateAwakeRecursively(operation);
}

void GameObject::SetActive(bool active)
{
    if (active)
        Activate();
    else
        Deactivate(kDeactivateNormal);
}

// Needed when activity may have changed from outside, such as by a new parent. With an unknown
// cache there is no earlier state to compare with, and the walk would count the object as changed.
void GameObject::RefreshActivation()
{
    if (m_ActiveCache != kActiveCacheUnknown)
        ActivateAwakeRecursively(kDeactivateNormal);
}

// Walks the hierarchy with an explicit stack. Caches are refreshed on the way down, components and
// lists are handled on the way up, so children come before their parent. Wake-ups wait until the
// end, when the whole hierarchy has its new state.
void GameObject::ActivateAwakeRecursively(int operation)
{
    struct Frame
    {
        GameObject* gameObject;
        int nextChild;
        bool changed;
    };
    AwakeQueue queue;
    DynamicArray<Frame> stack(kMemTempAlloc);

    auto enter = [&](GameObject& gameObject) {
        // Set while the object is in the walk, so a component that activates or deactivates it
        // again from its Deactivate call is refused, and the object's subtree is not entered
        // twice.
        if (gameObject.m_IsActivating)
        {
            NUVRA_ERROR_OBJ("GameObject is already being activated or deactivated.",
                            gameObject.GetInstanceID());
            return;
        }
        gameObject.m_IsActivating = 1;
        bool changed = true;
        if (gameObject.m_ActiveCache != kActiveCacheUnknown)
        {
            // The old value must be saved before the cache is reset for recomputing. A child whose
            // own flag is 0 goes from 0 to 0 when its parent is activated, so its components are
            // left alone. The parent was entered earlier, so its cache is already new.
            const uint8_t old = gameObject.m_ActiveCache;
            gameObject.m_ActiveCache = kActiveCacheUnknown;
            changed = old != (gameObject.IsActiveInHierarchy() ? 1 : 0);
        }
        else
        {
            // Called only to fill the cache, which is read again once the children are done;
            // `changed` stays true because no earlier state is known.
            gameObject.IsActiveInHierarchy();
        }
        stack.PushBack(Frame{&gameObject, 0, changed});
    };

    enter(*this);
    while (!stack.empty())
    {
        Frame& top = stack.back();
        GameObject& gameObject = *top.gameObject;
        Transform* transform = gameObject.GetTransformPtr();
        if (transform != nullptr && top.nextChild < transform->GetChildrenCount())
        {
            GameObject* child = transform->GetChild(top.nextChild++).GetGameObjectPtr();
            if (child != nullptr)
                enter(*child); // may grow the stack: `top` is not used after this
            continue;
        }
        // Copied out because PopBack ends the life of the frame that `top` refers to.
        const bool changed = top.changed;
        stack.PopBack();
        if (changed)
        {
            const bool active = gameObject.m_ActiveCache == 1;
            for (size_t i = 0; i < gameObject.m_Components.size(); ++i)
            {
                Component* component = gameObject.m_Components[i].component;
                if (component == nullptr)
                    continue;
                if (active)
                {
                    // The owner is set again before queuing, so the component has its game object
                    // when it wakes.
                    component->SetGameObjectInternal(&gameObject);
                    queue.Add(*component);
                }
                else
                {
                    component->Deactivate(operation);
                }
            }
            if (active)
                gameObject.FileInLists();
            else
                gameObject.UnlinkFromLists();
        }
        gameObject.m_IsActivating = 0;
    }
    // Every object's m_IsActivating is clear by now, so a component may change activity again
    // while it wakes.
    queue.AwakeAll();
}

void GameObject::FileInLists()
{
    InvalidateMainCamera();
    // Unlinks first, so that an object filed again moves to the tail of the right list instead of
    // being linked twice.
    Unlink(m_ListNode);
    // Testing one head is enough, since InitializeClass and CleanupClass treat both alike.
    if (!gTaggedListHead.IsLinked() || !IsActiveInHierarchy())
        return;
    AppendAtTail(m_Tag != 0 ? gTaggedListHead : gActiveListHead, m_ListNode);
}

void GameObject::UnlinkFromLists()
{
    InvalidateMainCamera();
    Unlink(m_ListNode);
}

// ---- Messages ----

void GameObject::UpdateSupportedMessages()
{
    const uint32_t old = m_SupportedMessages;
    // Cleared before the test, so an object being destroyed supports no messages and its
    // components are not told of the change.
    m_SupportedMessages = 0;
    if (m_IsDestroying)
        return;
    uint32_t mask = 0;
    for (const ComponentPair& pair : m_Components)
        if (pair.component != nullptr)
            mask |= pair.component->GetSupportedMessages();
    m_SupportedMessages = mask;
    // Components are notified only when the combined mask differs, so adding one whose messages
    // are all covered already causes no calls.
    if (mask == old)
        return;
    for (size_t i = 0; i < m_Components.size(); ++i)
        if (m_Components[i].component != nullptr)
            m_Components[i].component->SupportedMessagesDidChange(mask);
}

void GameObject::SendMessage(const MessageIdentifier& message, MessageData& data)
{
    const int32_t messageID = message.messageID;
    if (messageID < 0)
        return;
    // By index: a handler may add or remove components.
    for (size_t i = 0; i < m_Components.size(); ++i)
    {
        // A copy, because a handler that adds a component may make the list reallocate and leave a
        // reference dangling. `data` is one object shared by all handlers, so a later one sees
        // what an earlier one wrote.
        const ComponentPair pair = m_Components[i];
        if (pair.component != nullptr)
            DispatchToComponent(*pair.component, pair.classID, messageID, data);
    }
}

bool GameObject::WillHandleMessage(const MessageIdentifier& message)
{
    const int32_t messageID = message.messageID;
    if (messageID < 0)
        return false;
    for (const ComponentPair& pair : m_Components)
    {
        if (pair.component == nullptr || !HandlesMessage(pair.classID, messageID))
            continue;
        // The leading :: is required: inside this member the plain name would find the member
        // function itself, not the global one.
        if (::WillHandleMessage(pair.component, pair.classID, messageID))
            return true;
    }
    return false;
}

void GameObject::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, EditorExtension::kClassID, &EditorExtension::RegisterClassRecord,
                          "GameObject", sizeof(GameObject), &ProduceObjectOfClass<GameObject>, false);
}

// A head that is already linked is left alone, so a repeated call does not lose the objects filed
// in it.
void GameObject::InitializeClass()
{
    for (GameObjectListNode* head : {&gTaggedListHead, &gActiveListHead})
    {
        if (head->IsLinked())
            continue;
        head->next = head;
        head->previous = head;
    }
}

void GameObject::CleanupClass()
{
    UnlinkAll(gTaggedListHead);
    UnlinkAll(gActiveListHead);
}

// Collects instance IDs first and resolves each just before use, because a handler may destroy
// objects still to come; those are skipped. Activity is tested at the same moment, so an object
// deactivated by an earlier handler gets no message.
void SendMessageToAllActiveGameObjects(const MessageIdentifier& message, MessageData& data)
{
    DynamicArray<int32_t> ids(kMemTempAlloc);
    FindInstanceIDsOfClass(GameObject::kClassID, ids, false);
    for (int32_t id : ids)
    {
        Object* object = Object::IDToPointer(id);
        if (!IsObjectDerivedFrom(object, GameObject::kClassID))
            continue;
        GameObject* gameObject = static_cast<GameObject*>(object);
        if (gameObject->IsActiveInHierarchy())
            gameObject->SendMessage(message, data);
    }
}
} // namespace Nuvra
