// The property-name table behind `ShaderPropertyName`: the name map (name text in byte order to
// ID, each key a private copy under label 14 "Shader"), the name list of untagged IDs, the next
// free ID and the queue of requests made before the table exists. The process-wide instance is
// constant-initialised and lives in ShaderPropertyName.cpp; tests build their own instances.
// `Create` and `Destroy` bracket the table's life; nothing is freed by the destructor, so an
// instance must be destroyed before it goes away. Any thread: one lock guards the table (the
// loading thread interns the names of the material records it reads while the main thread
// builds shaders); the queue is filled by static initialisers only, before any thread starts.
#pragma once

#include <cstdint>
#include <mutex>

class BuiltinShaderNameTables;
template <class T>
class DynamicArray;

class ShaderPropertyNameRegistry
{
public:
    enum
    {
        kQueueCapacity = 256
    };

    constexpr ShaderPropertyNameRegistry() = default;
    ShaderPropertyNameRegistry(const ShaderPropertyNameRegistry&) = delete;
    ShaderPropertyNameRegistry& operator=(const ShaderPropertyNameRegistry&) = delete;

    void SetBuiltinNameTables(BuiltinShaderNameTables* tables) { m_Builtins = tables; }

    // Initialises the built-in tables, creates the empty map and list, then fills every queued
    // slot in queue order. Nothing when the table exists.
    void Create();
    // Frees every key copy, the map and the list, then releases the built-in tables.
    void Destroy();
    bool IsCreated() const { return m_Map != nullptr; }

    void Init(int32_t& slot, const char* name);
    int32_t NameToID(const char* name);
    const char* GetName(int32_t id) const;
    void FindIDByNameHash(int32_t& id, uint32_t hash) const;

    // Entries of the name list (untagged IDs handed out).
    int GetNameListSize() const;
    int GetQueuedCount() const { return m_QueueCount; }

private:
    struct QueuedName
    {
        int32_t* slot;
        const char* name;
    };
    struct NameMap;
    // Init with m_Lock held (Create fills the queued slots under it).
    void InitLocked(int32_t& slot, const char* name);

    mutable std::mutex m_Lock;

    NameMap* m_Map = nullptr;
    DynamicArray<const char*>* m_Names = nullptr;
    BuiltinShaderNameTables* m_Builtins = nullptr;
    int32_t m_NextFreeID = 0;
    int m_QueueCount = 0;
    QueuedName m_Queue[kQueueCapacity] = {};
};
