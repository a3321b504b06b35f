// NuvraEngine.Component: the managed base of every wrapper of an engine component. It adds no
// fields to NuvraEngine.Object. Its members reach the owning game object: its transform, the
// component searches (on the object, below it, above it),
// tags and the component lists. Wrappers are collected objects kept alive by their engine
// object. Registered in "NuvraEngine.dll" by `RegisterNuvraEngineCoreClasses` (MonoBehaviour.h).
// Main thread.
#pragma once

#include "engine/scripting/api/core/Object.h"

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine
{
class GameObject;
class Transform;

// The fast single lookup: a zeroed two-slot record whose second slot's address goes to the
// engine, which stores the component found (or null) in the first.
template <class T, class Receiver>
T* FastPathComponent(Receiver* receiver)
{
    struct
    {
        T* result = nullptr;
        void* marker = nullptr;
    } record;
    receiver->GetComponentFastPath(NuvraEngine::TypeOf<T>(), &record.marker);
    return record.result;
}

class Component : public Object
{
public:
    // NuvraException "The component is not attached to any game object!" when detached.
    Transform* get_transform();
    GameObject* get_gameObject();

    // These forward to the game object (a component without one raises NullReferenceException).
    Component* GetComponent(System::Type* type);
    Component* GetComponentInChildren(System::Type* type);
    Component* GetComponentInParent(System::Type* type);
    System::String* get_tag();
    void set_tag(System::String* tag);
    bool CompareTag(System::String* tag);
    // Fills the list (a System.Collections.Generic.List of components) with the components of
    // the type on this component's game object.
    void GetComponents(System::Type* type, System::Object* list);

    // Generic forms. Defined here, where they are declared, so that every caller instantiates
    // the ones it uses (a caller must never rely on another library's copy of an instantiation,
    // which an optimised build of that library may inline away).
    template <class T>
    T* GetComponent()
    {
        return FastPathComponent<T>(this);
    }
    template <class T>
    T* GetComponentInChildren()
    {
        return static_cast<T*>(CastChecked(GetComponentInChildren(NuvraEngine::TypeOf<T>()), Runtime::ClassOf<T>()));
    }
    template <class T>
    T* GetComponentInParent()
    {
        return static_cast<T*>(CastChecked(GetComponentInParent(NuvraEngine::TypeOf<T>()), Runtime::ClassOf<T>()));
    }
    template <class T>
    void GetComponents(System::Collections::Generic::List<T*>* list)
    {
        GetComponentsForListInternal(NuvraEngine::TypeOf<T>(), list);
    }
    template <class T>
    System::ArrayOf<T*>* GetComponentsInChildren(bool includeInactive = false)
    {
        return static_cast<System::ArrayOf<T*>*>(
            GetComponentsInChildrenInternal(NuvraEngine::TypeOf<T>(), includeInactive, nullptr));
    }
    template <class T>
    void GetComponentsInChildren(bool includeInactive, System::Collections::Generic::List<T*>* list)
    {
        GetComponentsInChildrenInternal(NuvraEngine::TypeOf<T>(), includeInactive, list);
    }

    // The engine stores the component found (or null) in the pointer slot just before address.
    void GetComponentFastPath(System::Type* type, void* address);
    void GetComponentsForListInternal(System::Type* type, System::Object* list);
    // The game object's components of the type and those below it: a new typed array, or the
    // caller's list filled (then null is returned).
    System::Object* GetComponentsInChildrenInternal(System::Type* type, bool includeInactive, System::Object* list);

    static void RegisterClass(Runtime::ClassBuilder<Component>& builder);

private:
    GameObject* RequireGameObject();
};
} // namespace NuvraEngine
