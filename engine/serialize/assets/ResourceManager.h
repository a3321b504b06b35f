// `Nuvra::ResourceManager` (class 147 "ResourceManager", base GlobalGameManager): the map from
// resource paths (the names scripts load assets by at run time) to objects of the player data,
// and for each such object the objects it depends on, which `PreloadDependencies` loads first
// (every script of the closure before anything else).
//
// Owned by the object registry; current in manager-context slot 12 (`GetResourceManager`). Filled
// when the global managers load and read-only afterwards. Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/GlobalGameManager.h"
#include "engine/core/Strings/EngineString.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class Transfer;

namespace Nuvra
{
class ResourceManager : public GlobalGameManager
{
public:
    static constexpr int32_t kClassID = 147;
    // Path (stored lower-cased) to object instance ID; several objects may share one path.
    using Container = std::multimap<EngineString, int32_t>;
    using Range = std::pair<Container::const_iterator, Container::const_iterator>;
    struct Dependency
    {
        int32_t object = 0;
        DynamicArray<int32_t> dependencies;
    };

    ResourceManager(MemLabel label, ObjectCreationMode mode);
    ~ResourceManager() override;

    bool QueryClassFlag() const override { return true; }
    int32_t GetClassID() const override { return kClassID; }
    // "m_Container" then "m_DependentAssets"; after every read the dependency list is sorted by
    // object instance ID.
    void TransferFields(Transfer& transfer) override;

    // The entries whose key equals the path, lower-cased, in container order.
    Range FindPath(const char* path) const;
    Range GetAll() const { return Range(m_Container.begin(), m_Container.end()); }
    // Loads the dependency closure of the object: every script (class 115) in it first, then the
    // rest; each object is visited once per pass, cycles included.
    void PreloadDependencies(int32_t instanceID);

    // Filling from code (tools and tests); the dependency list is kept sorted.
    void AddResource(const char* path, int32_t instanceID);
    void SetDependencies(int32_t instanceID, const DynamicArray<int32_t>& dependencies);

    static void RegisterClassRecord();

private:
    void SortDependencies();
    void CollectDependencies(int32_t instanceID, bool scriptsOnly);

    Container m_Container;
    std::vector<Dependency> m_DependentAssets;
};

// The manager of manager-context slot 12 (null when not loaded).
ResourceManager* GetResourceManager();
} // namespace Nuvra
