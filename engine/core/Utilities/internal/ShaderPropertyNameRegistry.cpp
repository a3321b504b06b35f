/*
 * Maps property names to integer IDs and back under one mutex. A name is looked up in the map
 * first, then in the built-in tables, and only when neither has it does it take the next index of
 * the name list. The map owns the key copies and the list borrows the same pointers. The map
 * pointer also tells whether the table exists: while it is null, `Init` queues its request and
 * lookups answer "not initialised".
 */
#include "engine/core/Utilities/internal/ShaderPropertyNameRegistry.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Utilities/BuiltinShaderNameTables.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/core/Utilities/internal/NameLess.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <new>

namespace
{
using NameList = DynamicArray<const char*>;

// The tagged ID a built-in table gives a name, or -1.
int32_t FindBuiltinID(const BuiltinShaderNameTables* builtins, const char* name)
{
    if (builtins == nullptr)
        return ShaderPropertyName::kNotInitialized;
    static const struct
    {
        BuiltinShaderNameTables::Table table;
        uint32_t tag;
    } kTables[] = {
        {BuiltinShaderNameTables::kVectorTable, ShaderPropertyName::kBuiltinVectorTag},
        {BuiltinShaderNameTables::kMatrixTable, ShaderPropertyName::kBuiltinMatrixTag},
        {BuiltinShaderNameTables::kTextureTable, ShaderPropertyName::kBuiltinTextureTag},
    };
    // The order decides when several tables know a name: vector wins over matrix, matrix over
    // texture. Index 5 in the matrix table gives 0x80000005, which is negative as a signed ID, so
    // a negative ID is not by itself an invalid one.
    for (const auto& entry : kTables)
    {
        int index = -1;
        // An index that does not fit the 30 index bits would forge another tag.
        if (builtins->FindIndex(entry.table, name, index) && index >= 0 &&
            static_cast<uint32_t>(index) <= ShaderPropertyName::kIndexMask)
            return static_cast<int32_t>(static_cast<uint32_t>(index) | entry.tag);
    }
    return ShaderPropertyName::kNotInitialized;
}

template <class T>
T* NewUnderShaderLabel()
{
    void* memory = AllocateMemory(sizeof(T), alignof(T) > 16 ? alignof(T) : 16, kMemShader);
    return new (memory) T();
}

// Counterpart of `NewUnderShaderLabel`: placement new needs an explicit destructor call, and the
// block goes back under the label it was allocated with.
template <class T>
void DeleteUnderShaderLabel(T* object)
{
    object->~T();
    FreeMemory(object, kMemShader);
}
} // namespace

// Keys are ordered by `NameLess`, by text; the default comparison of `const char*` would order
// addresses and miss equal names held at different places.
struct ShaderPropertyNameRegistry::NameMap : std::map<const char*, int32_t, NameLess>
{
};

void ShaderPropertyNameRegistry::Create()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Map != nullptr)
        return;
    // This must come before the queue is drained, because each queued name is looked up in the
    // built-in tables.
    if (m_Builtins != nullptr)
        m_Builtins->Initialize();

    m_Map = NewUnderShaderLabel<NameMap>();
    m_Names = new (AllocateMemory(sizeof(NameList), 16, kMemShader)) NameList(kMemDynamicArray);
    m_NextFreeID = 0;

    const int queued = m_QueueCount;
    // The map already exists, so `InitLocked` registers the names instead of queuing them again.
    // Names the built-in tables do not know get 0, 1, 2 and so on in queue order; a name queued
    // twice gets the same ID in both slots.
    m_QueueCount = 0;
    for (int i = 0; i < queued; ++i)
        InitLocked(*m_Queue[i].slot, m_Queue[i].name);
}

void ShaderPropertyNameRegistry::Destroy()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Map == nullptr)
        return;
    // The keys are freed while still in the map. That works because neither walking nor destroying
    // a map compares keys, but no lookup may happen in between. The list holds the same pointers,
    // so it has nothing to free.
    for (const auto& entry : *m_Map)
        FreeMemory(const_cast<char*>(entry.first), kMemShader);
    DeleteUnderShaderLabel(m_Map);
    DeleteUnderShaderLabel(m_Names);
    m_Map = nullptr;
    m_Names = nullptr;
    // Numbering restarts with the next `Create`, while slots filled earlier keep their old values;
    // such IDs must be initialised again before use.
    m_NextFreeID = 0;
    if (m_Builtins != nullptr)
        m_Builtins->Release();
}

void ShaderPropertyNameRegistry::Init(int32_t& slot, const char* name)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    InitLocked(slot, name);
}

void ShaderPropertyNameRegistry::InitLocked(int32_t& slot, const char* name)
{
    // Null is settled before the queue test, so it takes no queue entry and never reaches the
    // map's comparison.
    if (name == nullptr)
    {
        slot = ShaderPropertyName::kNotInitialized;
        return;
    }

    if (m_Map == nullptr)
    {
        // Queued requests come from static initialisers, a fixed set of the program: more than
        // the queue holds is a program error, and dropping one would leave a slot silently unset.
        if (m_QueueCount >= kQueueCapacity)
        {
            std::fputs("ShaderPropertyName: more than 256 names registered before the property name table exists\n",
                       stderr);
            __builtin_trap();
        }
        m_Queue[m_QueueCount].slot = &slot;
        m_Queue[m_QueueCount].name = name;
        ++m_QueueCount;
        return;
    }

    const NameMap::const_iterator found = m_Map->find(name);
    if (found != m_Map->end())
    {
        slot = found->second;
        return;
    }

    // The map keeps the pointer as its key, so it needs a copy that outlives the caller's text;
    // the extra byte is the terminator.
    const size_t length = std::strlen(name);
    char* copy = static_cast<char*>(AllocateMemory(length + 1, 16, kMemShader));
    std::memcpy(copy, name, length + 1);

    int32_t id = FindBuiltinID(m_Builtins, copy);
    if (id == ShaderPropertyName::kNotInitialized)
    {
        // The counter and the list grow together, so the new ID is the index at which the name is
        // stored, which `GetName` relies on. Built-in names skip both and leave no gap in the
        // numbering.
        id = m_NextFreeID++;
        m_Names->PushBack(copy);
    }
    slot = id;
    m_Map->emplace(copy, id);
}

int32_t ShaderPropertyNameRegistry::NameToID(const char* name)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // A request queued for a local slot would write through a dangling pointer later.
    if (m_Map == nullptr)
        return ShaderPropertyName::kNotInitialized;
    int32_t id = ShaderPropertyName::kNotInitialized;
    // Calls the locked form because the mutex is already held and is not recursive. The map exists
    // here, so the local `id` is filled at once.
    InitLocked(id, name);
    return id;
}

const char* ShaderPropertyNameRegistry::GetName(int32_t id) const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // -1 has both tag bits set, so it must be caught before the tag test, which would take it for
    // a texture index.
    if (id == ShaderPropertyName::kNotInitialized || m_Map == nullptr)
        return ShaderPropertyName::kNotInitializedName;

    const uint32_t tag = static_cast<uint32_t>(id) & ShaderPropertyName::kTagMask;
    if (tag != 0)
    {
        if (m_Builtins == nullptr)
            return ShaderPropertyName::kNotInitializedName;
        const BuiltinShaderNameTables::Table table = tag == ShaderPropertyName::kBuiltinVectorTag
                                                         ? BuiltinShaderNameTables::kVectorTable
                                                     : tag == ShaderPropertyName::kBuiltinMatrixTag
                                                         ? BuiltinShaderNameTables::kMatrixTable
                                                         : BuiltinShaderNameTables::kTextureTable;
        const char* name =
            m_Builtins->GetName(table, static_cast<int>(static_cast<uint32_t>(id) & ShaderPropertyName::kIndexMask));
        return name != nullptr ? name : ShaderPropertyName::kNotInitializedName;
    }

    // With both tag bits clear the ID is between 0 and 0x3FFFFFFF, so the cast cannot wrap a
    // negative value. The returned text is the registry's own copy and lives until `Destroy`.
    if (static_cast<size_t>(id) < m_Names->size())
        return (*m_Names)[static_cast<size_t>(id)];
    return ShaderPropertyName::kNotInitializedName;
}

void ShaderPropertyNameRegistry::FindIDByNameHash(int32_t& id, uint32_t hash) const
{
    id = ShaderPropertyName::kNotInitialized;
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Map == nullptr)
        return;
    // Hashes are not stored, so each call hashes every registered name, built-in ones included;
    // the cost grows with the size of the map.
    for (const auto& entry : *m_Map)
    {
        if (PropertyNameHash(entry.first) == hash)
            id = entry.second;
    }
}

int ShaderPropertyNameRegistry::GetNameListSize() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // Built-in names are in the map but not in this list, so the result can be smaller than the
    // number of names registered.
    return m_Names != nullptr ? static_cast<int>(m_Names->size()) : 0;
}
