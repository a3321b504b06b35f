/*
 * Implements game objects over internal calls: creation, activity, layer, tags, messages, lookup
 * by name or tag, and component access. Most methods forward directly to the engine, with booleans
 * crossing as 32-bit integers. The single-component searches below and above an object are done
 * here instead, by walking transforms and asking GetComponent at each active object. Constructors
 * create the engine object first, since the other instance calls work on it.
 */
#include "engine/scripting/api/core/GameObject.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/IDisposable.h"

namespace NuvraEngine
{
namespace
{
// For instance methods the object is the first C++ argument but is absent from the signature text.
// Internal_CreateGameObject names it in the text too, because there the object is an ordinary
// parameter.
InternalCall<Component*(GameObject*, System::Type*)> s_GameObjectGetComponent{
    "NuvraEngine.GameObject::GetComponent(System.Type)"};
InternalCall<void(GameObject*, System::Type*, void*)> s_GameObjectFastPath{
    "NuvraEngine.GameObject::GetComponentFastPath(System.Type,System.IntPtr)"};
InternalCall<System::Object*(GameObject*, System::Type*, int32_t, int32_t, int32_t, int32_t, System::Object*)>
    s_GameObjectComponentsInternal{"NuvraEngine.GameObject::GetComponentsInternal(System.Type,System.Boolean,"
                                   "System.Boolean,System.Boolean,System.Boolean,System.Object)"};
InternalCall<Transform*(GameObject*)> s_GameObjectGetTransform{"NuvraEngine.GameObject::get_transform()"};
InternalCall<int32_t(GameObject*)> s_GameObjectGetLayer{"NuvraEngine.GameObject::get_layer()"};
InternalCall<void(GameObject*, int32_t)> s_GameObjectSetLayer{"NuvraEngine.GameObject::set_layer(System.Int32)"};
InternalCall<void(GameObject*, int32_t)> s_GameObjectSetActive{"NuvraEngine.GameObject::SetActive(System.Boolean)"};
InternalCall<int32_t(GameObject*)> s_GameObjectActiveSelf{"NuvraEngine.GameObject::get_activeSelf()"};
InternalCall<int32_t(GameObject*)> s_GameObjectActiveInHierarchy{"NuvraEngine.GameObject::get_activeInHierarchy()"};
InternalCall<System::String*(GameObject*)> s_GameObjectGetTag{"NuvraEngine.GameObject::get_tag()"};
InternalCall<void(GameObject*, System::String*)> s_GameObjectSetTag{"NuvraEngine.GameObject::set_tag(System.String)"};
InternalCall<int32_t(GameObject*, System::String*)> s_GameObjectCompareTag{
    "NuvraEngine.GameObject::CompareTag(System.String)"};
InternalCall<System::ArrayOf<GameObject*>*(System::String*)> s_GameObjectFindWithTag{
    "NuvraEngine.GameObject::FindGameObjectsWithTag(System.String)"};
InternalCall<void(GameObject*, System::String*, System::Object*, int32_t)> s_GameObjectSendMessage{
    "NuvraEngine.GameObject::SendMessage(System.String,System.Object,NuvraEngine.SendMessageOptions)"};
InternalCall<Component*(GameObject*, System::Type*)> s_GameObjectAddComponent{
    "NuvraEngine.GameObject::Internal_AddComponentWithType(System.Type)"};
InternalCall<void(GameObject*, System::String*)> s_GameObjectCreate{
    "NuvraEngine.GameObject::Internal_CreateGameObject(NuvraEngine.GameObject,System.String)"};
InternalCall<GameObject*(System::String*)> s_GameObjectFind{"NuvraEngine.GameObject::Find(System.String)"};

void DisposeIfDisposable(System::Collections::IEnumerator* enumerator)
{
    // An enumerator need not implement IDisposable. The dynamic_cast gives null for one that does
    // not, and for a null enumerator, and then nothing is done.
    if (System::IDisposable* disposable = dynamic_cast<System::IDisposable*>(enumerator))
        disposable->Dispose();
}
} // namespace

GameObject::GameObject()
{
    Internal_CreateGameObject(this, nullptr);
}

GameObject::GameObject(System::String* name)
{
    Internal_CreateGameObject(this, name);
}

GameObject::GameObject(System::String* name, System::ArrayOf<System::Type*>* components)
{
    Internal_CreateGameObject(this, name);
    Runtime::Ref<System::ArrayOf<System::Type*>> types = components;
    for (int32_t i = 0; i < types->GetLength(); ++i)
        Internal_AddComponentWithType(types[i]);
}

Component* GameObject::GetComponent(System::Type* type)
{
    return s_GameObjectGetComponent(this, type);
}

void GameObject::GetComponentFastPath(System::Type* type, void* address)
{
    // The result does not go to address itself: the engine writes to the pointer slot just before
    // it. The caller has to own both slots, as the record in FastPathComponent does, or the write
    // lands in unrelated memory.
    s_GameObjectFastPath(this, type, address);
}

// Depth-first search: the object itself, then each child's whole subtree before the next child.
// With children B and C, all active, a match on B's child D wins over one on C. The recursion goes
// one call deeper per hierarchy level. Null means that nothing matched.
Component* GameObject::GetComponentInChildren(System::Type* type)
{
    // An inactive object withholds just its own components; its children are still visited, and
    // each applies the test to itself.
    if (get_activeInHierarchy())
    {
        Component* own = GetComponent(type);
        // op_Implicit decides, not a comparison with nullptr, so a component it rejects is passed
        // over even if its pointer is set.
        if (Object::op_Implicit(own))
            return own;
    }
    Transform* transform = get_transform();
    if (!Object::op_Implicit(transform))
        return nullptr;
    System::Collections::IEnumerator* children = transform->GetEnumerator();
    // The enumerator is disposed on each way out: a match, an exception and the normal end. C++
    // has no finally block, so a new return inside the loop needs its own DisposeIfDisposable
    // call.
    try
    {
        while (children->MoveNext())
        {
            Transform* child = static_cast<Transform*>(CastChecked(children->get_Current(), Runtime::ClassOf<Transform>()));
            Runtime::Ref<GameObject> childObject = Runtime::Ref<Transform>(child)->get_gameObject();
            Component* found = childObject->GetComponentInChildren(type);
            if (Object::op_Implicit(found))
            {
                DisposeIfDisposable(children);
                return found;
            }
        }
    }
    catch (...)
    {
        DisposeIfDisposable(children);
        throw;
    }
    DisposeIfDisposable(children);
    return nullptr;
}

Component* GameObject::GetComponentInParent(System::Type* type)
{
    if (get_activeInHierarchy())
    {
        Component* own = GetComponent(type);
        if (Object::op_Implicit(own))
            return own;
    }
    // The climb starts at the parent because the object itself was handled above. An inactive
    // ancestor is skipped without ending the climb: if the parent is inactive and the grandparent
    // active, a match on the grandparent is returned.
    Transform* parent = Runtime::Ref<Transform>(get_transform())->get_parentInternal();
    while (Object::op_Implicit(parent))
    {
        Runtime::Ref<GameObject> parentObject = parent->get_gameObject();
        if (parentObject->get_activeInHierarchy())
        {
            Component* found = parentObject->GetComponent(type);
            if (Object::op_Implicit(found))
                return found;
        }
        parent = parent->get_parentInternal();
    }
    return nullptr;
}

System::Object* GameObject::GetComponentsInternal(System::Type* type, bool typedResult, bool recursive,
                                                  bool includeInactive, bool reverse, System::Object* list)
{
    // Four booleans in a row become four integers, so the compiler cannot catch a swap: the order
    // must stay typed result, recursive, include inactive, reverse.
    return s_GameObjectComponentsInternal(this, type, typedResult ? 1 : 0, recursive ? 1 : 0, includeInactive ? 1 : 0,
                                          reverse ? 1 : 0, list);
}

Component* GameObject::AddComponent(System::Type* type)
{
    return Internal_AddComponentWithType(type);
}

Component* GameObject::Internal_AddComponentWithType(System::Type* type)
{
    return s_GameObjectAddComponent(this, type);
}

void GameObject::Internal_CreateGameObject(GameObject* self, System::String* name)
{
    s_GameObjectCreate(self, name);
}

Transform* GameObject::get_transform()
{
    return s_GameObjectGetTransform(this);
}

int32_t GameObject::get_layer()
{
    return s_GameObjectGetLayer(this);
}

void GameObject::set_layer(int32_t layer)
{
    s_GameObjectSetLayer(this, layer);
}

void GameObject::SetActive(bool value)
{
    s_GameObjectSetActive(this, value ? 1 : 0);
}

bool GameObject::get_activeSelf()
{
    return s_GameObjectActiveSelf(this) != 0;
}

bool GameObject::get_activeInHierarchy()
{
    return s_GameObjectActiveInHierarchy(this) != 0;
}

System::String* GameObject::get_tag()
{
    return s_GameObjectGetTag(this);
}

void GameObject::set_tag(System::String* tag)
{
    s_GameObjectSetTag(this, tag);
}

bool GameObject::CompareTag(System::String* tag)
{
    return s_GameObjectCompareTag(this, tag) != 0;
}

System::ArrayOf<GameObject*>* GameObject::FindGameObjectsWithTag(System::String* tag)
{
    return s_GameObjectFindWithTag(tag);
}

void GameObject::SendMessage(System::String* methodName, System::Object* value, SendMessageOptions options)
{
    // The options cross as their 32-bit value, so renumbering SendMessageOptions would change what
    // the engine receives.
    s_GameObjectSendMessage(this, methodName, value, static_cast<int32_t>(options));
}

GameObject* GameObject::Find(System::String* name)
{
    return s_GameObjectFind(name);
}

void GameObject::RegisterClass(Runtime::ClassBuilder<GameObject>&)
{
}
} // namespace NuvraEngine
