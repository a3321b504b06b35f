/*
 * Swaps one hook of the persistent manager for a lookup in a file-wide map, which `Set` fills and
 * the scope clears at both ends.
 */
#include "tools/serialize/PathIDScope.h"

#include "engine/core/Objects/ObjectHooks.h"

#include <cctype>
#include <map>

namespace
{
std::map<int32_t, int64_t> g_PathIDs;
PersistentManagerHooks g_Previous;
PersistentManagerHooks g_Hooks;

void ToFileIdentifier(int32_t instanceID, int32_t& fileID, int64_t& pathID)
{
    const auto found = g_PathIDs.find(instanceID);
    fileID = 0;
    pathID = found != g_PathIDs.end() ? found->second : 0;
}
} // namespace

PathIDScope::PathIDScope()
{
    // The copy keeps the other hooks working. A nested scope would overwrite `g_Previous` with
    // hooks already pointing at `ToFileIdentifier`, losing the earlier ones.
    g_Previous = GetPersistentManagerHooks();
    g_Hooks = g_Previous;
    g_Hooks.instanceIDToSerializedObjectIdentifier = &ToFileIdentifier;
    SetPersistentManagerHooks(&g_Hooks);
    g_PathIDs.clear();
}

PathIDScope::~PathIDScope()
{
    SetPersistentManagerHooks(&g_Previous);
    g_PathIDs.clear();
}

void PathIDScope::Set(int32_t instanceID, int64_t pathID)
{
    g_PathIDs[instanceID] = pathID;
}

int64_t PathIDScope::Get(int32_t instanceID) const
{
    const auto found = g_PathIDs.find(instanceID);
    return found != g_PathIDs.end() ? found->second : 0;
}

std::string ContainerName(std::string name)
{
    // `tolower` is undefined for negative values, hence the cast.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}
