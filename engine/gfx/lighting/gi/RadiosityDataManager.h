// `RadiosityDataManager`: the precomputed GI data of every system and probe set the loaded
// scenes need, read from the scene's GI data files and keyed by data key, plus each system's
// albedo and emission buffers. New loads wait in the newly loaded sets until `CommitLoaded`;
// what is no longer requested leaves the committed sets (`UnloadUnused...`) and is freed with
// `RemoveSystem` / `RemoveProbeSet` once the kit no longer uses it. Main thread.
#pragma once

#include "engine/gfx/lighting/gi/GIDataFiles.h"
#include "engine/gfx/lighting/gi/SortedHashSet.h"

#include <map>
#include <string>

struct RadiositySystemData
{
    Enlighten::InputWorkspace* inputWorkspace = nullptr;
    Enlighten::VisibilityData* visibility = nullptr;
    Enlighten::RadSystemCore* systemCore = nullptr;
    Enlighten::TextureAlbedoWorkspaceMaterialData* albedoWorkspace = nullptr;
    RadiosityNormalTexture* normalTexture = nullptr;
    TexelIdMap* texelIdMap = nullptr;
    uint8_t* albedoBuffer = nullptr;
    uint8_t* emissionBuffer = nullptr;
    // The folder its core was read from (empty for a record not read from files).
    std::string folder;

    // Both buffers (re)allocated, cleared, on first use; none without a core.
    uint8_t* GetAlbedoBuffer();
    uint8_t* GetEmissionBuffer();
    bool GetOutputSize(int32_t& width, int32_t& height) const;
    void Free();

private:
    bool AllocateBuffers();
};

struct RadiosityProbeSetData
{
    Enlighten::RadProbeSetCore* probeSetCore = nullptr;
};

class RadiosityDataManager
{
public:
    RadiosityDataManager() = default;
    // Frees every record still held.
    ~RadiosityDataManager();
    RadiosityDataManager(const RadiosityDataManager&) = delete;
    RadiosityDataManager& operator=(const RadiosityDataManager&) = delete;

    bool LoadInputWorkspace(const std::string& folder, const Hash128& key);
    bool LoadVisibilityData(const std::string& folder, const Hash128& key);
    bool LoadAlbedoWorkspace(const std::string& folder, const Hash128& key);
    // The core, then the normal texture and texel identifier map; a failure drops the record.
    bool LoadSystemCore(const std::string& folder, const Hash128& key);
    bool LoadProbeSetCore(const std::string& folder, const Hash128& key);

    void RemoveSystem(const Hash128& key);
    void RemoveProbeSet(const Hash128& key);
    void CommitLoaded();
    // Takes the keys not requested out of the committed set; their records wait for
    // `RemoveSystem` (after the kit removed them) or `ReleasePending`.
    void UnloadUnusedSystems(const SortedHashSet& requested);
    void UnloadUnusedProbeSets(const SortedHashSet& requested);
    // Frees the records of unloaded keys that were not removed since, and of keys whose loads
    // failed part-way (in no set at all).
    void ReleasePending();

    RadiositySystemData* FindSystemData(const Hash128& key);
    RadiosityProbeSetData* FindProbeSetData(const Hash128& key);

    const SortedHashSet& GetCommittedSystems() const { return m_CommittedSystems; }
    const SortedHashSet& GetCommittedProbeSets() const { return m_CommittedProbeSets; }
    const SortedHashSet& GetLoadedSystems() const { return m_LoadedSystems; }
    const SortedHashSet& GetLoadedProbeSets() const { return m_LoadedProbeSets; }
    size_t GetSystemRecordCount() const { return m_Systems.size(); }
    size_t GetProbeSetRecordCount() const { return m_ProbeSets.size(); }

private:
    RadiositySystemData& SystemRecord(const Hash128& key) { return m_Systems[key]; }

    std::vector<Hash128> m_PendingSystems;
    std::vector<Hash128> m_PendingProbeSets;
    SortedHashSet m_CommittedSystems;
    SortedHashSet m_LoadedSystems;
    std::map<Hash128, RadiositySystemData> m_Systems;
    SortedHashSet m_CommittedProbeSets;
    SortedHashSet m_LoadedProbeSets;
    std::map<Hash128, RadiosityProbeSetData> m_ProbeSets;
};
