/*
 * Implements the Component and Behaviour wrappers by two routes. Transform, game object, tag
 * comparison, list queries and the enabled state go straight to the engine, while single-component
 * lookups, tag access and the child list query go through the owning GameObject. RequireGameObject
 * guards the second route. Nothing is cached, so each call asks the engine again.
 */
#include "engine/scripting/api/core/Component.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/ClassBuilder.h"

namespace NuvraEngine
{
namespace
{
InternalCall<Transform*(Component*)> s_ComponentGetTransform{"NuvraEngine.Component::get_transform()"};
InternalCall<GameObject*(Component*)> s_ComponentGetGameObject{"NuvraEngine.Component::get_gameObject()"};
// The void* here stands for System.IntPtr in the text.
InternalCall<void(Component*, System::Type*, void*)> s_ComponentFastPath{
    "NuvraEngine.Component::GetComponentFastPath(System.Type,System.IntPtr)"};
InternalCall<void(Component*, System::Type*, System::Object*)> s_ComponentListInternal{
    "NuvraEngine.Component::GetComponentsForListInternal(System.Type,System.Object)"};
InternalCall<int32_t(Component*, System::String*)> s_ComponentCompareTag{
    "NuvraEngine.Component::CompareTag(System.String)"};
InternalCall<int32_t(Behaviour*)> s_BehaviourGetEnabled{"NuvraEngine.Behaviour::get_enabled()"};
InternalCall<void(Behaviour*, int32_t)> s_BehaviourSetEnabled{"NuvraEngine.Behaviour::set_enabled(System.Boolean)"};
InternalCall<int32_t(Behaviour*)> s_BehaviourIsActiveAndEnabled{"NuvraEngine.Behaviour::get_isActiveAndEnabled()"};
} // namespace

Transform* Component::get_transform()
{
    return s_ComponentGetTransform(this);
}

GameObject* Component::get_gameObject()
{
    return s_ComponentGetGameObject(this);
}

// Fetches the owner and raises NullReferenceException when there is none, so callers can use the
// result without a check of their own. That holds only as long as ThrowNullReference does not
// return.
GameObject* Component::RequireGameObject()
{
    GameObject* gameObject = get_gameObject();
    if (gameObject == nullptr)
        Runtime::ThrowNullReference();
    return gameObject;
}

Component* Component::GetComponent(System::Type* type)
{
    return RequireGameObject()->GetComponent(type);
}

Component* Component::GetComponentInChildren(System::Type* type)
{
    return RequireGameObject()->GetComponentInChildren(type);
}

Component* Component::GetComponentInParent(System::Type* type)
{
    return RequireGameObject()->GetComponentInParent(type);
}

System::String* Component::get_tag()
{
    return RequireGameObject()->get_tag();
}

void Component::set_tag(System::String* tag)
{
    RequireGameObject()->set_tag(tag);
}

// Asks the engine directly, so unlike get_tag it does not fetch the game object or raise here when
// there is none.
bool Component::CompareTag(System::String* tag)
{
    return s_ComponentCompareTag(this, tag) != 0;
}

// Answers through the caller's list, which is passed on without a null or type check.
void Component::GetComponents(System::Type* type, System::Object* list)
{
    GetComponentsForListInternal(type, list);
}

// The address is a raw pointer handed on unchecked; it has to stay valid for the whole call.
void Component::GetComponentFastPath(System::Type* type, void* address)
{
    s_ComponentFastPath(this, type, address);
}

void Component::GetComponentsForListInternal(System::Type* type, System::Object* list)
{
    s_ComponentListInternal(this, type, list);
}

System::Object* Component::GetComponentsInChildrenInternal(System::Type* type, bool includeInactive, System::Object* list)
{
    // Only includeInactive comes from the caller; the other three flags are fixed for this query,
    // and their order must match GameObject::GetComponentsInternal.
    return RequireGameObject()->GetComponentsInternal(type, true, true, includeInactive, false, list);
}

// Binds no fields or methods by name, so the builder is unused.
void Component::RegisterClass(Runtime::ClassBuilder<Component>&)
{
}

bool Behaviour::get_enabled()
{
    return s_BehaviourGetEnabled(this) != 0;
}

void Behaviour::set_enabled(bool enabled)
{
    // The flag travels as 1 or 0, and the getters read any value other than 0 as true.
    s_BehaviourSetEnabled(this, enabled ? 1 : 0);
}

bool Behaviour::get_isActiveAndEnabled()
{
    return s_BehaviourIsActiveAndEnabled(this) != 0;
}

void Behaviour::RegisterClass(Runtime::ClassBuilder<Behaviour>&)
{
}
} // namespace NuvraEngine
