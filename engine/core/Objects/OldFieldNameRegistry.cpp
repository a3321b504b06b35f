/*
 * Keeps, for each pair of type name and current field name, the set of older names registered for
 * it, in one process-wide table behind a mutex. `Register` fills the table and nothing removes
 * entries; the two queries only search it. Keys and values are bare pointers compared by their
 * text, so a registered string has to stay alive and unchanged.
 */
#include "engine/core/Objects/OldFieldNameRegistry.h"

#include "engine/core/Strings/EngineString.h"
#include "engine/core/Threads/Mutex.h"

#include <cstring>
#include <map>
#include <new>
#include <set>
#include <utility>

namespace
{
struct TextLess
{
    bool operator()(const char* a, const char* b) const { return strcmp(a, b) < 0; }
};

using FieldKey = std::pair<const char*, const char*>;

struct FieldKeyLess
{
    // Orders by type name first and by field name only on a tie. Comparing text matters because
    // equal literals in different source files may have different addresses.
    bool operator()(const FieldKey& a, const FieldKey& b) const
    {
        const int byType = strcmp(a.first, b.first);
        if (byType != 0)
            return byType < 0;
        return strcmp(a.second, b.second) < 0;
    }
};

using OldNameSet = std::set<const char*, TextLess, EngineStlAllocator<const char*, kMemSerialization>>;
using OldNameMap = std::map<FieldKey, OldNameSet, FieldKeyLess,
                            EngineStlAllocator<std::pair<const FieldKey, OldNameSet>, kMemSerialization>>;
} // namespace

struct OldFieldNameRegistry::Storage
{
    mutable Mutex lock;
    OldNameMap names;
};

OldFieldNameRegistry& OldFieldNameRegistry::Get()
{
    // Built on first use and never destroyed: readers may run until the process ends.
    alignas(OldFieldNameRegistry) static unsigned char storage[sizeof(OldFieldNameRegistry)];
    static OldFieldNameRegistry* registry = new (storage) OldFieldNameRegistry();
    return *registry;
}

OldFieldNameRegistry::OldFieldNameRegistry()
{
    // This buffer is shared by all instances, so a second construction would overwrite a live
    // table; `Get` is the only creator.
    alignas(Storage) static unsigned char storage[sizeof(Storage)];
    m_Storage = new (storage) Storage();
}

void OldFieldNameRegistry::Register(const char* typeName, const char* oldName, const char* newName)
{
    if (typeName == nullptr || oldName == nullptr || newName == nullptr)
        return;
    Mutex::AutoLock guard(m_Storage->lock);
    // The key uses the current name, although the old name comes first in the arguments. Repeating
    // a registration changes nothing, as the set drops duplicates.
    m_Storage->names[FieldKey(typeName, newName)].insert(oldName);
}

bool OldFieldNameRegistry::HasOldNames(const char* typeName, const char* newName) const
{
    if (typeName == nullptr || newName == nullptr)
        return false;
    Mutex::AutoLock guard(m_Storage->lock);
    // An entry is created only together with its first old name, so finding the key is enough.
    return m_Storage->names.find(FieldKey(typeName, newName)) != m_Storage->names.end();
}

bool OldFieldNameRegistry::IsOldName(const char* typeName, const char* newName, const char* storedName) const
{
    if (typeName == nullptr || newName == nullptr || storedName == nullptr)
        return false;
    Mutex::AutoLock guard(m_Storage->lock);
    OldNameMap::const_iterator found = m_Storage->names.find(FieldKey(typeName, newName));
    return found != m_Storage->names.end() && found->second.count(storedName) != 0;
}

void RegisterOldFieldName(const char* typeName, const char* oldName, const char* newName)
{
    OldFieldNameRegistry::Get().Register(typeName, oldName, newName);
}
