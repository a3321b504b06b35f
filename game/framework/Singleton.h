// Singleton<T>: the game's plain singleton base. get_Instance creates the one T on first use (its
// parameterless constructor), stores it, then runs its OnInit once; the instance is stored before
// OnInit runs, so code reached from OnInit that reads get_Instance gets the same object. A strong
// GC handle keeps it alive until DestroyInstance, which runs OnRelease and forgets it (a later
// get_Instance makes a fresh T and runs OnInit again). HasInstance never creates one. The hooks
// are found on T by name (a T that declares OnInit or OnRelease hides the empty ones here and
// calls them first or last as it needs). T is a managed class registered before its first use.
// Main thread only, like every manager of the game; plain reference tests, no lock.
#pragma once

#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

template <class T>
class Singleton : public System::Object
{
public:
    static T* get_Instance()
    {
        if (s_Instance == nullptr)
        {
            T* instance = Runtime::New<T>();
            s_Handle = Runtime::GCHandle::New(instance);
            s_Instance = instance;
            instance->OnInit();
        }
        return s_Instance;
    }

    static bool HasInstance() { return s_Instance != nullptr; }

    static void DestroyInstance()
    {
        T* instance = s_Instance;
        if (instance == nullptr)
            return;
        instance->OnRelease();
        s_Instance = nullptr;
        Runtime::GCHandle::Free(s_Handle);
        s_Handle = 0;
    }

protected:
    Singleton() {}
    // Runs once, right after get_Instance created and stored the instance.
    void OnInit() {}
    // Runs from DestroyInstance, before the instance is forgotten.
    void OnRelease() {}

private:
    static inline T* s_Instance = nullptr;
    static inline uint32_t s_Handle = 0;
};
