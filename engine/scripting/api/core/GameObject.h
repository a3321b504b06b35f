// NuvraEngine.GameObject: the script view of a scene entity. Creation with components, component
// lookup (on the object, its children depth first and pre-order in sibling order, its parents),
// component lists into arrays or caller lists, tags, layers, activation, finding objects by name,
// path or tag, and messages to its scripts. Adds no field to NuvraEngine.Object. Registered in
// "NuvraEngine.dll" by `RegisterNuvraEngineCoreClasses` (MonoBehaviour.h). Main thread.
#pragma once

#include "engine/scripting/api/core/Component.h"
#include "platform/runtime/System/Collections/Generic/List.h"

namespace NuvraEngine
{
enum class SendMessageOptions : int32_t
{
    RequireReceiver = 0,
    DontRequireReceiver = 1,
};

class GameObject : public Object
{
public:
    // Creates and binds the engine game object ("New Game Object" without a name).
    GameObject();
    explicit GameObject(System::String* name);
    // Then adds the components in array order; a null array raises NullReferenceException after
    // the game object exists.
    GameObject(System::String* name, System::ArrayOf<System::Type*>* components);

    // The first component of the type on the object itself, active or not; null when none.
    Component* GetComponent(System::Type* type);
    // This object (when active in the hierarchy), then its children's subtrees in sibling order.
    Component* GetComponentInChildren(System::Type* type);
    // This object, then each parent; inactive ones are skipped.
    Component* GetComponentInParent(System::Type* type);
    // The four flags: typed result, recursive, include inactive, reverse. Null list: a new
    // array; else the list is filled in place and the result is null.
    System::Object* GetComponentsInternal(System::Type* type, bool typedResult, bool recursive,
                                          bool includeInactive, bool reverse, System::Object* list);
    void GetComponentFastPath(System::Type* type, void* address);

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
    System::ArrayOf<T*>* GetComponents()
    {
        return static_cast<System::ArrayOf<T*>*>(
            GetComponentsInternal(NuvraEngine::TypeOf<T>(), true, false, true, false, nullptr));
    }
    template <class T>
    void GetComponents(System::Collections::Generic::List<T*>* list)
    {
        GetComponentsInternal(NuvraEngine::TypeOf<T>(), false, false, true, false, list);
    }
    template <class T>
    System::ArrayOf<T*>* GetComponentsInChildren(bool includeInactive = false)
    {
        return static_cast<System::ArrayOf<T*>*>(
            GetComponentsInternal(NuvraEngine::TypeOf<T>(), true, true, includeInactive, false, nullptr));
    }
    template <class T>
    void GetComponentsInChildren(bool includeInactive, System::Collections::Generic::List<T*>* list)
    {
        GetComponentsInternal(NuvraEngine::TypeOf<T>(), true, true, includeInactive, false, list);
    }
    template <class T>
    void GetComponentsInParent(bool includeInactive, System::Collections::Generic::List<T*>* list)
    {
        GetComponentsInternal(NuvraEngine::TypeOf<T>(), true, true, includeInactive, true, list);
    }

    Component* AddComponent(System::Type* type);
    // Null when the engine's component is not a T.
    template <class T>
    T* AddComponent()
    {
        return Runtime::As<T>(AddComponent(NuvraEngine::TypeOf<T>()));
    }

    GameObject* get_gameObject() { return this; }
    Transform* get_transform();
    int32_t get_layer();
    // Outside 0 to 31: logged, layer unchanged.
    void set_layer(int32_t layer);
    void SetActive(bool value);
    bool get_activeSelf();
    bool get_activeInHierarchy();
    System::String* get_tag();
    void set_tag(System::String* tag);
    bool CompareTag(System::String* tag);
    // Active game objects with the tag, in the engine's list order ("Untagged" finds none).
    static System::ArrayOf<GameObject*>* FindGameObjectsWithTag(System::String* tag);
    // The named method on every script of an active game object, in component order; stops when
    // a call destroyed the game object. The options are not used.
    void SendMessage(System::String* methodName, System::Object* value = nullptr,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // By name or by path ("Parent/Child"; a leading "/" asks for a root); null when none.
    static GameObject* Find(System::String* name);

    static void Internal_CreateGameObject(GameObject* self, System::String* name);
    Component* Internal_AddComponentWithType(System::Type* type);

    static void RegisterClass(Runtime::ClassBuilder<GameObject>& builder);
};
} // namespace NuvraEngine
