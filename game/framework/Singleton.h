// Singleton<T>: the game's plain singleton base. get_Instance creates the one T on first use
// (T's constructor, then T's Init once) and keeps it alive through a strong GC handle for the
// rest of the process; it is never replaced. T is a managed class registered before its first
// use. Main thread only, like every manager of the game.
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
            instance->Init();
        }
        return s_Instance;
    }

protected:
    Singleton() {}
    // Runs once, right after the constructor of the instance get_Instance creates.
    void Init() {}

private:
    static inline T* s_Instance = nullptr;
    static inline uint32_t s_Handle = 0;
};
