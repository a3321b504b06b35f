// Process-wide engine objects (tables, caches, registries, pools) register a create and a destroy
// callback here while static initialisers run; the engine's run-time initialisation creates them
// in order value (smaller first) and shutdown destroys them in reverse table order. Registration
// and both passes run on the main thread only; the table holds at most 350 entries and a program
// that registers more stops at once.
//
// `RuntimeStatic<T>` packages the common case of one heap object per holder. A holder is
// constant-initialised (so it may be registered from any static initialiser), owns its instance
// from `Create` to `Destroy`, and allocates it under its label with alignment 16.
#pragma once

#include "engine/core/Allocator/MemLabel.h"

#include <cstddef>
#include <new>

class RuntimeStaticRegistry;

using RuntimeStaticCallback = void (*)(void* object);

void RegisterRuntimeStatic(RuntimeStaticCallback create, RuntimeStaticCallback destroy, int order,
                           void* object);
// The same, returning its first argument so that a static initialiser can register while
// initialising some value.
template <class T>
T RegisterRuntimeStaticChained(T value, RuntimeStaticCallback create, RuntimeStaticCallback destroy,
                               int order, void* object)
{
    RegisterRuntimeStatic(create, destroy, order, object);
    return value;
}

void InitializeRuntimeStatics();
void DestroyRuntimeStatics();

// How `RuntimeStatic::Register` creates the instance.
enum RuntimeStaticMode : int
{
    kRuntimeStaticCreateNow = 0,    // at once, during registration
    kRuntimeStaticCreateInPass = 1, // in the creation pass, unless it exists by then
    kRuntimeStaticCreateByOwner = 2 // never by the registry (any value other than 0 and 1)
};

// The part of every holder that does not depend on the instance type.
class RuntimeStaticBase
{
public:
    enum
    {
        kMaxNameLength = 31,
        kInstanceAlignment = 16,
    };

    bool IsCreated() const { return m_Instance != nullptr; }
    MemLabel GetLabel() const { return m_Label; }
    int GetAlignment() const { return m_Alignment; }
    const char* GetName() const { return m_Name; }
    const char* GetAreaName() const { return m_AreaName; }

protected:
    constexpr explicit RuntimeStaticBase(MemLabel label)
        : m_Instance(nullptr), m_Label(label), m_Alignment(kInstanceAlignment), m_Name(),
          m_AreaName()
    {
    }
    RuntimeStaticBase(const RuntimeStaticBase&) = delete;
    RuntimeStaticBase& operator=(const RuntimeStaticBase&) = delete;

    // Copies the names, then creates or registers as `mode` says, with `holder` (the complete
    // holder object) as the callbacks' object. A null registry means the process-wide one.
    void RegisterWith(RuntimeStaticRegistry* registry, void* holder, const char* name,
                      const char* areaName, int mode, int order,
                      RuntimeStaticCallback createIfAbsent, RuntimeStaticCallback destroy);
    // Null when the memory manager could not serve the request (it has reported it).
    void* AllocateInstance(size_t size);
    // Frees the instance memory and clears the instance pointer.
    void FreeInstance();

    void* m_Instance;

private:
    MemLabel m_Label;
    int m_Alignment;
    char m_Name[kMaxNameLength + 1];
    char m_AreaName[kMaxNameLength + 1];
};

template <class T>
class RuntimeStatic : public RuntimeStaticBase
{
public:
    constexpr explicit RuntimeStatic(MemLabel label) : RuntimeStaticBase(label) {}

    void Register(const char* name, const char* areaName, int mode, int order)
    {
        RegisterWith(nullptr, this, name, areaName, mode, order, &CreateIfAbsent, &DestroyCallback);
    }
    void Register(RuntimeStaticRegistry& registry, const char* name, const char* areaName,
                  int mode, int order)
    {
        RegisterWith(&registry, this, name, areaName, mode, order, &CreateIfAbsent,
                     &DestroyCallback);
    }

    // Allocates and constructs the instance; it must not exist yet.
    void Create()
    {
        if (void* memory = AllocateInstance(sizeof(T)))
            m_Instance = new (memory) T();
    }
    // Destroys the instance when there is one.
    void Destroy()
    {
        if (m_Instance == nullptr)
            return;
        static_cast<T*>(m_Instance)->~T();
        FreeInstance();
    }

    // Null until created.
    T* Get() const { return static_cast<T*>(m_Instance); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

private:
    static void CreateIfAbsent(void* holder)
    {
        RuntimeStatic* self = static_cast<RuntimeStatic*>(holder);
        if (self->m_Instance == nullptr)
            self->Create();
    }
    static void DestroyCallback(void* holder) { static_cast<RuntimeStatic*>(holder)->Destroy(); }
};
