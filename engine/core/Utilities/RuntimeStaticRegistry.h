// The table behind the runtime statics: at most 350 entries of (order, object, create callback,
// destroy callback, created flag). The process-wide table (`GetRuntimeStaticRegistry`) is the
// one the free functions of RuntimeStatic.h use; it is constant-initialised, so static
// initialisers may register in any order. Other instances serve isolated uses such as tests.
//
// A table has no lock: registration and both passes run on one thread (the main thread for the
// process-wide table). The 351st registration is a fixed limit of the program and stops the
// process at once.
#pragma once

#include "engine/core/Utilities/NonCopyable.h"
#include "engine/core/Utilities/RuntimeStatic.h"

#include <cstdint>

class RuntimeStaticRegistry : public NonCopyable
{
public:
    enum
    {
        kMaxEntries = 350
    };

    constexpr RuntimeStaticRegistry() = default;

    // Appends an entry with the created flag clear; traps when the table is full.
    void Register(RuntimeStaticCallback create, RuntimeStaticCallback destroy, int order,
                  void* object);
    // Sorts the entries by order value (stable), then calls each create callback whose entry is
    // not created yet and marks it created. Entries registered by a create callback are visited
    // in this pass too, after the sorted ones.
    void InitializeAll();
    // Calls every destroy callback from the last entry to the first, created or not. Created
    // flags and the entry count stay as they are.
    void DestroyAll();

    int GetCount() const { return m_Count; }

private:
    struct Entry
    {
        int32_t order = 0;
        void* object = nullptr;
        RuntimeStaticCallback create = nullptr;
        RuntimeStaticCallback destroy = nullptr;
        bool created = false;
    };

    void SortByOrder();

    int32_t m_Count = 0;
    Entry m_Entries[kMaxEntries];
};

RuntimeStaticRegistry& GetRuntimeStaticRegistry();
