// MonoSingleton<T>: the base of managers that are components in the scene (T is the component
// class itself, registered with CachedBehaviour as its managed base).
//
// get_Instance: the kept instance while it is alive (engine equality rule); else the first live
// T in the loaded scenes (FindObjectOfType; an object of another class raises
// InvalidCastException); else, only the first time ever (createdOnce), a new game object
// named after T (GetTypeName) with a T added, whose OnCreated runs once; later it answers null.
// The created object is not marked to survive scene loads. Attach makes the T on a given game
// object (added when missing) the instance without any hook. GetRoot finds an active game object
// by name or makes one marked to survive scene loads, and keeps it. DestroyInstance requests
// destruction of the instance's game object (end of frame), runs OnRelease and forgets it.
// ResetStatics returns the statics to their state before the first use.
// The base never calls OnInit; subclasses run it from their own lifecycle message. The hooks are
// found on T by name. The statics are held by GC handles. Main thread only.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "game/framework/CachedBehaviour.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Type.h"

#include <cstdint>

template <class T>
class MonoSingleton : public CachedBehaviour
{
public:
    static T* get_Instance()
    {
        T* instance = Kept();
        if (NuvraEngine::Object::op_Implicit(instance))
            return instance;
        instance = Runtime::Cast<T>(NuvraEngine::Object::FindObjectOfType(NuvraEngine::TypeOf<T>()));
        Keep(instance);
        if (NuvraEngine::Object::op_Implicit(instance))
            return instance;
        if (s_CreatedOnce)
            return nullptr;
        s_CreatedOnce = true;
        NuvraEngine::GameObject* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("MonoSingleton"));
        instance = holder->AddComponent<T>();
        Keep(instance);
        holder->set_name(GetTypeName());
        instance->OnCreated();
        return instance;
    }

    static T* Attach(NuvraEngine::GameObject* gameObject)
    {
        T* instance = Kept();
        if (NuvraEngine::Object::op_Implicit(instance))
            return instance;
        instance = Runtime::Ref<NuvraEngine::GameObject>(gameObject)->template GetComponent<T>();
        if (instance == nullptr)
            instance = gameObject->AddComponent<T>();
        Keep(instance);
        return instance;
    }

    static NuvraEngine::GameObject* GetRoot(System::String* name)
    {
        auto* root = static_cast<NuvraEngine::GameObject*>(Runtime::GCHandle::GetTarget(s_RootHandle));
        if (NuvraEngine::Object::op_Implicit(root))
            return root;
        root = NuvraEngine::GameObject::Find(name);
        if (root == nullptr)
        {
            root = Runtime::New<NuvraEngine::GameObject>(name);
            NuvraEngine::Object::DontDestroyOnLoad(root);
        }
        Runtime::GCHandle::Free(s_RootHandle);
        s_RootHandle = Runtime::GCHandle::New(root);
        return root;
    }

    // The class name of T (its namespace first when it has one).
    static System::String* GetTypeName() { return NuvraEngine::TypeOf<T>()->ToString(); }

    static bool HasInstance() { return NuvraEngine::Object::op_Implicit(Kept()); }

    static void DestroyInstance()
    {
        T* instance = Kept();
        if (!NuvraEngine::Object::op_Implicit(instance))
            return;
        NuvraEngine::Object::Destroy(instance->get_CachedGameObject());
        instance->OnRelease();
        Keep(nullptr);
    }

    // Forgets the instance and the root without any hook or destruction, and allows the one
    // creation again: the state before the first use.
    static void ResetStatics()
    {
        Runtime::GCHandle::Free(s_InstanceHandle);
        Runtime::GCHandle::Free(s_RootHandle);
        s_InstanceHandle = 0;
        s_RootHandle = 0;
        s_CreatedOnce = false;
    }

protected:
    void OnCreated() {}
    void OnInit() {}
    void OnRelease() {}

private:
    static T* Kept() { return static_cast<T*>(Runtime::GCHandle::GetTarget(s_InstanceHandle)); }
    static void Keep(T* instance)
    {
        Runtime::GCHandle::Free(s_InstanceHandle);
        s_InstanceHandle = Runtime::GCHandle::New(instance);
    }

    static inline bool s_CreatedOnce = false;
    static inline uint32_t s_InstanceHandle = 0;
    static inline uint32_t s_RootHandle = 0;
};
