// `AssetBundleManager`: the process-wide registry of loaded bundles: by build name (sorted
// byte-wise; a later registration under a name replaces the bundle of the entry) and by scene
// name (the first registration wins). Registering publishes a memory-backed bundle's files under
// their "archive:/" paths. `SortPreloadList` completes a load's object list with the preload
// slices its dependency bundles name and orders it as the files are best read: scripts first,
// then by serialized file, then by local identifier.
//
// One instance (`GetAssetBundleManager`, created on first use, freed with the runtime statics).
// Threads: register and unregister on the main thread (unregister also from a bundle's
// destruction, under the object table lock); the sort on the loading thread. The registry lock is
// held while the sort walks the dependency bundles' containers and by register and unregister,
// so a bundle the sort reaches cannot be unregistered (and so not destroyed) while it is read. The
// sort takes the persistent manager's lock only after letting the registry go: the registry lock
// is innermost.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/core/Threads/Mutex.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Nuvra
{
class AssetBundle;
}

class AssetBundleManager
{
public:
    void Register(Nuvra::AssetBundle& bundle);
    void Unregister(Nuvra::AssetBundle& bundle);
    // Exact byte-wise match; null when none.
    Nuvra::AssetBundle* FindByName(const char* name);
    Nuvra::AssetBundle* FindByScene(const char* sceneName);
    void SortPreloadList(const std::vector<EngineString>& dependencies, DynamicArray<int32_t>& list);

private:
    Nuvra::AssetBundle* FindByNameLocked(const char* name) const;
    void CollectDependencies(const std::vector<EngineString>& dependencies, const DynamicArray<int32_t>& list,
                             std::set<int32_t>& closure) const;

    mutable Mutex m_Lock;
    std::vector<std::pair<std::string, Nuvra::AssetBundle*>> m_ByName;
    std::map<std::string, Nuvra::AssetBundle*> m_ByScene;
};

AssetBundleManager& GetAssetBundleManager();
// Null before the first use.
AssetBundleManager* GetAssetBundleManagerPtr();
