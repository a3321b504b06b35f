#include "engine/core/Objects/DestroyObject.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/BatchDelete.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Component.h"
#include "engine/core/Objects/ComponentRequirement.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/RectTransform.h"
#include "engine/core/Objects/Transform.h"

#include <string>

using Nuvra::Component;
using Nuvra::GameObject;
using Nuvra::Object;
using Nuvra::Transform;

namespace
{
constexpr int32_t kAssetBundleClassID = 142;
constexpr const char* kDestroyedTwice =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";
constexpr const char* kGameObjectBeingActivated = "Cannot destroy GameObject while it is being activated or deactivated.";

bool gImmediateDestroyDisallowed = false;

GameObject* ParentGameObject(const GameObject& gameObject)
{
    Transform* transform = gameObject.GetTransformPtr();
    if (transform == nullptr || transform->GetParent() == nullptr)
        return nullptr;
    return transform->GetParent()->GetGameObjectPtr();
}

GameObject* ChildGameObject(const GameObject& gameObject, int index)
{
    return gameObject.GetTransform().GetChild(index).GetGameObjectPtr();
}

int ChildCount(const GameObject& gameObject)
{
    Transform* transform = gameObject.GetTransformPtr();
    return transform != nullptr ? transform->GetChildrenCount() : 0;
}

void DestroyComponentChecked(Component& component, bool force)
{
    const int32_t id = component.GetInstanceID();
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr)
    {
        // Damaged data can leave a transform without a game object inside a hierarchy.
        if (IsObjectDerivedFrom(&component, Transform::kClassID))
            static_cast<Transform&>(component).DetachHierarchyLinks();
        component.WillDestroyComponent();
        DestroySingleObject(Object::IDToPointer(id));
        return;
    }
    if (gImmediateDestroyDisallowed)
    {
        NUVRA_ERROR_OBJ("Destroying components immediately is not permitted during physics trigger/contact, animation event callbacks or OnValidate. You must use Destroy instead.",
                        id);
        return;
    }
    if (gameObject->IsDestroying())
    {
        NUVRA_ERROR_OBJ(kDestroyedTwice, id);
        return;
    }
    if (gameObject->IsActivating())
    {
        NUVRA_ERROR_OBJ("Cannot destroy Component while GameObject is being activated or deactivated.", id);
        return;
    }
    EngineString error;
    if (!force && !CanRemoveComponent(component, &error))
    {
        NUVRA_ERROR_OBJ(error.c_str(), id);
        return;
    }
    if (component.GetClassID() == UI::RectTransform::kClassID)
    {
        const std::string message = Format(
            "Can't destroy RectTransform component of '%s'. If you want to destroy the game object, please call 'Destroy' on the game object instead. Destroying the RectTransform component is not allowed.",
            gameObject->GetName());
        NUVRA_ERROR_OBJ(message.c_str(), id);
        return;
    }
    if (gameObject->IsActiveInHierarchy())
    {
        component.Deactivate(kDeactivateWillDestroyComponent);
        if (Object::IDToPointer(id) != &component)
            return;
    }
    component.WillDestroyComponent();
    if (Object::IDToPointer(id) != &component)
        return;
    // The callbacks may have moved it; ask its current owner.
    gameObject = component.GetGameObjectPtr();
    const int index = gameObject != nullptr ? gameObject->GetComponentIndex(&component) : -1;
    if (index < 0)
    {
        NUVRA_ERROR_OBJ("Component Removing internal failure", id);
        return;
    }
    gameObject->RemoveComponentAtIndex(index);
    DestroySingleObject(&component);
}
} // namespace

void SetImmediateDestroyDisallowed(bool disallowed)
{
    gImmediateDestroyDisallowed = disallowed;
}

bool IsImmediateDestroyDisallowed()
{
    return gImmediateDestroyDisallowed;
}

bool CanRemoveComponent(const Component& component, EngineString* error)
{
    if (error != nullptr)
        error->clear();
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr || gameObject->GetComponentIndex(&component) < 0)
        return false;
    const int32_t classID = component.GetClassID();
    if (classID == Transform::kClassID)
    {
        if (error != nullptr)
            error->assign(Format("Can't destroy Transform component of '%s'. If you want to destroy the game object, please call 'Destroy' on the game object instead. Destroying the transform component is not allowed.",
                                 gameObject->GetName())
                              .c_str());
        return false;
    }
    std::string dependants;
    int sameKind = 0;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        const int32_t other = gameObject->GetComponentClassIDAtIndex(i);
        if (other == classID)
            ++sameKind;
        for (int32_t required : GetRequiredComponentClasses(other))
        {
            if (required != classID)
                continue;
            if (!dependants.empty())
                dependants += ", ";
            dependants += GetClassName(other);
            break;
        }
    }
    if (sameKind < 2 && !dependants.empty())
    {
        if (error != nullptr)
            error->assign(Format("Can't remove %s because %s depends on it", GetClassName(classID), dependants.c_str())
                              .c_str());
        return false;
    }
    return true;
}

void DestroyObjectHighLevel(Object* object, bool force)
{
    if (object == nullptr)
        return;
    if (IsObjectDerivedFrom(object, Component::kClassID))
    {
        DestroyComponentChecked(*static_cast<Component*>(object), force);
        return;
    }
    if (IsObjectDerivedFrom(object, GameObject::kClassID))
    {
        GameObject& gameObject = *static_cast<GameObject*>(object);
        const int32_t id = gameObject.GetInstanceID();
        if (gImmediateDestroyDisallowed)
        {
            NUVRA_ERROR_OBJ("Destroying GameObjects immediately is not permitted during physics trigger/contact, animation event callbacks or OnValidate. You must use Destroy instead.",
                            id);
            return;
        }
        if (gameObject.IsDestroying())
        {
            NUVRA_ERROR_OBJ(kDestroyedTwice, id);
            return;
        }
        GameObject* parent = ParentGameObject(gameObject);
        if (gameObject.IsActivating() || (parent != nullptr && parent->IsActivating()))
        {
            NUVRA_ERROR_OBJ(kGameObjectBeingActivated, id);
            return;
        }
        DestroyGameObjectHierarchy(gameObject);
        return;
    }
    if (IsObjectDerivedFrom(object, kAssetBundleClassID))
    {
        NUVRA_ERROR_OBJ("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an AssetBundle.",
                        object->GetInstanceID());
        return;
    }
    DestroySingleObject(object);
}

void DestroyGameObjectHierarchy(GameObject& root)
{
    root.Deactivate(kDeactivateWillDestroyGameObject);

    // Mark pass, pre-order.
    size_t count = 0;
    DynamicArray<GameObject*> stack(kMemTempAlloc);
    stack.PushBack(&root);
    while (!stack.empty())
    {
        GameObject& gameObject = *stack.back();
        stack.PopBack();
        if (gameObject.IsActivating())
        {
            NUVRA_ERROR_OBJ(kGameObjectBeingActivated, gameObject.GetInstanceID());
            continue;
        }
        gameObject.SetIsDestroying(true);
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            if (Component* component = gameObject.GetComponentPtrAtIndex(i))
                component->WillDestroyComponent();
        count += size_t(gameObject.GetComponentCount()) + 1;
        for (int i = ChildCount(gameObject); i-- > 0;)
            if (GameObject* child = ChildGameObject(gameObject, i))
                stack.PushBack(child);
    }

    if (Transform* transform = root.GetTransformPtr())
        transform->RemoveFromParent(true);
    if (count == 0)
        return;

    // Collect pass: every child's subtree before its parent.
    struct Frame
    {
        GameObject* gameObject;
        int nextChild;
    };
    DeleteBatch batch = BeginDeleteBatch(count);
    DynamicArray<Frame> frames(kMemTempAlloc);
    frames.PushBack(Frame{&root, 0});
    while (!frames.empty())
    {
        Frame& top = frames.back();
        GameObject& gameObject = *top.gameObject;
        if (top.nextChild < ChildCount(gameObject))
        {
            Transform& childTransform = gameObject.GetTransform().GetChild(top.nextChild);
            GameObject* child = childTransform.GetGameObjectPtr();
            if (child != nullptr && child->IsActivating())
            {
                NUVRA_ERROR_OBJ(kGameObjectBeingActivated, child->GetInstanceID());
                // Left as a root; the same slot now holds the next child.
                childTransform.RemoveFromParent(true);
                childTransform.SetParentPointerInternal(nullptr);
                continue;
            }
            ++top.nextChild;
            if (child != nullptr)
                frames.PushBack(Frame{child, 0}); // `top` is not used after this
            continue;
        }
        frames.PopBack();
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            AddToDeleteBatch(gameObject.GetComponentPtrAtIndex(i), batch);
        AddToDeleteBatch(&gameObject, batch);
    }
    CommitDeleteBatch(batch);
}
