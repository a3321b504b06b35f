// Creation helpers: things made on demand so that callers need not test first.
// - GetOrAddComponent<T>(gameObject): the T on the object, or a new one when it has none or its T
//   was destroyed (the engine's null rule). A null game object raises NullReferenceException.
// - AttachComponent<T>(gameObject, argument): the same, then the component's own set-up,
//   T::OnAttach(gameObject, argument).
// - AddRootComponent<T>(): a new T on the game's persistent root object (no lookup: each call
//   adds one). The root comes from the source the game framework installs at start
//   (SetRootSource); without one the call raises InvalidOperationException.
// - LazyCreate<T>(slot): the object in the slot, made with T's parameterless constructor and
//   stored there on first use.
// Thin typed faces over CreationCore, which every T shares. Main thread.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/New.h"

namespace System
{
class Type;
}

class CreationCore
{
public:
    using RootSource = NuvraEngine::GameObject* (*)();
    static void SetRootSource(RootSource source);
    static RootSource GetRootSource();

    static NuvraEngine::Component* GetOrAdd(NuvraEngine::GameObject* gameObject, System::Type* type);
    static NuvraEngine::Component* AddToRoot(System::Type* type);
};

template <class T>
T* GetOrAddComponent(NuvraEngine::GameObject* gameObject)
{
    return Runtime::As<T>(CreationCore::GetOrAdd(gameObject, NuvraEngine::TypeOf<T>()));
}

template <class T>
T* AttachComponent(NuvraEngine::GameObject* gameObject, System::Object* argument)
{
    T* component = GetOrAddComponent<T>(gameObject);
    component->OnAttach(gameObject, argument);
    return component;
}

template <class T>
T* AddRootComponent()
{
    return Runtime::As<T>(CreationCore::AddToRoot(NuvraEngine::TypeOf<T>()));
}

template <class T>
T* LazyCreate(T*& slot)
{
    if (slot == nullptr)
        slot = Runtime::New<T>();
    return slot;
}
