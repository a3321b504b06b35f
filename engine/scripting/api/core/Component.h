// NuvraEngine.Component: the managed base of every wrapper of an engine component. It adds no
// fields to NuvraEngine.Object. Its members reach the owning game object: its transform, the
// component searches (on the object, below it, above it; the generic forms are in GameObject.h),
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

    // Generic forms (GameObject.h).
    template <class T>
    T* GetComponent();
    template <class T>
    T* GetComponentInChildren();
    template <class T>
    T* GetComponentInParent();
    template <class T>
    void GetComponents(System::Collections::Generic::List<T*>* list);
    template <class T>
    System::ArrayOf<T*>* GetComponentsInChildren(bool includeInactive = false);
    template <class T>
    void GetComponentsInChildren(bool includeInactive, System::Collections::Generic::List<T*>* list);

    // The engine stores the component found (or null) in the pointer slot just before address.
    void GetComponentFastPath(System::Type* type, void* address);
    void GetComponentsForListInternal(System::Type* type, System::Object* list);

    static void RegisterClass(Runtime::ClassBuilder<Component>& builder);

private:
    GameObject* RequireGameObject();
};
} // namespace NuvraEngine
