/*
 * Keeps one record per data key, filled kind by kind from files, and tracks in separate sets which
 * keys are newly loaded and which are committed. A system key enters the loaded set only once its
 * core, normal texture and texel map are all read; `CommitLoaded` then moves it on. Unloading
 * works in two stages: the key leaves the committed set and is queued, and its record is freed by
 * a later `RemoveSystem` or `ReleasePending`. Records hold raw pointers and have no destructor, so
 * they must be freed before they are erased.
 */
#include "engine/gfx/lighting/gi/RadiosityDataManager.h"

#include <cstring>

namespace
{
const char kRadiosityTag[] = "RadiosityDataManager";

template <class T>
void FreeField(T*& field)
{
    FreeGIData(field);
    field = nullptr;
}

// Reads one kind into a field of the key's record (made when missing), replacing an earlier one.
template <class T, class Record>
bool LoadIntoRecord(std::map<Hash128, Record>& records, T* Record::*field, const std::string& folder, const Hash128& key)
{
    // The file is read before the map is touched, so a failed read neither creates an empty record
    // nor loses the object already held.
    T* object = nullptr;
    if (!ReadGIDataFile(object, folder, key, -1, false))
        return false;
    T*& slot = records[key].*field;
    FreeGIData(slot);
    slot = object;
    return true;
}
} // namespace

bool RadiositySystemData::GetOutputSize(int32_t& width, int32_t& height) const
{
    return Enlighten::GetTextureAlbedoSize(systemCore, width, height);
}

// Gives both buffers or neither, which is why the getters allocate again when either one is
// missing.
bool RadiositySystemData::AllocateBuffers()
{
    int32_t w = 0, h = 0;
    if (!GetOutputSize(w, h))
        return false;
    Geo::GeoFree(albedoBuffer);
    Geo::GeoFree(emissionBuffer);
    // Four bytes per texel, so a 64 x 32 output needs 8192 bytes for each buffer. Widening to
    // `size_t` before multiplying keeps large sizes from overflowing 32 bits.
    const size_t bytes = size_t(w) * size_t(h) * 4;
    albedoBuffer = static_cast<uint8_t*>(Geo::GeoAlloc(bytes, 16, kRadiosityTag));
    emissionBuffer = static_cast<uint8_t*>(Geo::GeoAlloc(bytes, 16, kRadiosityTag));
    if (albedoBuffer == nullptr || emissionBuffer == nullptr)
    {
        // One allocation may have succeeded, so both are freed and set to null to leave no
        // half-filled pair.
        Geo::GeoFree(albedoBuffer);
        Geo::GeoFree(emissionBuffer);
        albedoBuffer = emissionBuffer = nullptr;
        return false;
    }
    std::memset(albedoBuffer, 0, bytes);
    std::memset(emissionBuffer, 0, bytes);
    return true;
}

uint8_t* RadiositySystemData::GetAlbedoBuffer()
{
    if ((albedoBuffer == nullptr || emissionBuffer == nullptr) && !AllocateBuffers())
        return nullptr;
    return albedoBuffer;
}

uint8_t* RadiositySystemData::GetEmissionBuffer()
{
    if ((albedoBuffer == nullptr || emissionBuffer == nullptr) && !AllocateBuffers())
        return nullptr;
    return emissionBuffer;
}

// Every pointer ends up null, so the record can be filled again. `folder` keeps its value.
void RadiositySystemData::Free()
{
    FreeField(inputWorkspace);
    FreeField(visibility);
    FreeField(systemCore);
    FreeField(albedoWorkspace);
    FreeField(normalTexture);
    FreeField(texelIdMap);
    Geo::GeoFree(albedoBuffer);
    Geo::GeoFree(emissionBuffer);
    albedoBuffer = emissionBuffer = nullptr;
}

// Like the visibility and albedo workspace loads, this adds the key to no set. If the core never
// follows, `ReleasePending` finds the record by that absence.
bool RadiosityDataManager::LoadInputWorkspace(const std::string& folder, const Hash128& key)
{
    return LoadIntoRecord(m_Systems, &RadiositySystemData::inputWorkspace, folder, key);
}

bool RadiosityDataManager::LoadVisibilityData(const std::string& folder, const Hash128& key)
{
    return LoadIntoRecord(m_Systems, &RadiositySystemData::visibility, folder, key);
}

bool RadiosityDataManager::LoadAlbedoWorkspace(const std::string& folder, const Hash128& key)
{
    return LoadIntoRecord(m_Systems, &RadiositySystemData::albedoWorkspace, folder, key);
}

bool RadiosityDataManager::LoadSystemCore(const std::string& folder, const Hash128& key)
{
    if (!LoadIntoRecord(m_Systems, &RadiositySystemData::systemCore, folder, key))
        return false;
    m_Systems[key].folder = folder;
    if (LoadIntoRecord(m_Systems, &RadiositySystemData::normalTexture, folder, key) &&
        LoadIntoRecord(m_Systems, &RadiositySystemData::texelIdMap, folder, key))
    {
        m_LoadedSystems.Add(key);
        return true;
    }
    // Drops the whole record, including workspaces read earlier under this key, and takes the key
    // out of both sets. A failure of the core itself returns earlier and leaves the record as it
    // was.
    RemoveSystem(key);
    return false;
}

bool RadiosityDataManager::LoadProbeSetCore(const std::string& folder, const Hash128& key)
{
    if (!LoadIntoRecord(m_ProbeSets, &RadiosityProbeSetData::probeSetCore, folder, key))
        return false;
    m_LoadedProbeSets.Add(key);
    return true;
}

// An absent key is harmless here, so the same key may be removed twice.
void RadiosityDataManager::RemoveSystem(const Hash128& key)
{
    auto it = m_Systems.find(key);
    if (it != m_Systems.end())
    {
        it->second.Free();
        m_Systems.erase(it);
    }
    m_CommittedSystems.Remove(key);
    m_LoadedSystems.Remove(key);
}

void RadiosityDataManager::RemoveProbeSet(const Hash128& key)
{
    auto it = m_ProbeSets.find(key);
    if (it != m_ProbeSets.end())
    {
        FreeField(it->second.probeSetCore);
        m_ProbeSets.erase(it);
    }
    m_CommittedProbeSets.Remove(key);
    m_LoadedProbeSets.Remove(key);
}

void RadiosityDataManager::CommitLoaded()
{
    // Systems and probe sets go through the same steps. A key that is already committed may be
    // added again, because the set drops duplicates when it sorts.
    for (auto [loaded, committed] : {std::pair{&m_LoadedSystems, &m_CommittedSystems},
                                     std::pair{&m_LoadedProbeSets, &m_CommittedProbeSets}})
    {
        for (const Hash128& key : loaded->Keys())
            committed->Add(key);
        loaded->Release();
    }
}

void RadiosityDataManager::UnloadUnusedSystems(const SortedHashSet& requested)
{
    std::vector<Hash128> onlyRequested, unused;
    // With {A, B} committed and {B, C} requested, `unused` becomes {A}; C is not loaded here.
    // `unused` is a separate list, so removing from the committed set does not disturb the loop.
    DiffHashSets(m_CommittedSystems, requested, onlyRequested, unused);
    // Out of the committed set now; the records go once the kit let go (`RemoveSystem`).
    for (const Hash128& key : unused)
    {
        m_CommittedSystems.Remove(key);
        m_PendingSystems.push_back(key);
    }
}

void RadiosityDataManager::UnloadUnusedProbeSets(const SortedHashSet& requested)
{
    std::vector<Hash128> onlyRequested, unused;
    DiffHashSets(m_CommittedProbeSets, requested, onlyRequested, unused);
    for (const Hash128& key : unused)
    {
        m_CommittedProbeSets.Remove(key);
        m_PendingProbeSets.push_back(key);
    }
}

void RadiosityDataManager::ReleasePending()
{
    std::vector<Hash128> systems, probeSets;
    // Swapping takes the queued keys and leaves the member lists empty for the next round.
    systems.swap(m_PendingSystems);
    probeSets.swap(m_PendingProbeSets);
    // Keys are collected first and removed afterwards, because `RemoveSystem` erases from the map
    // being walked. A queued key whose record still exists can be listed twice; the second removal
    // finds nothing.
    for (const auto& [key, record] : m_Systems)
        if (!m_CommittedSystems.Contains(key) && !m_LoadedSystems.Contains(key))
            systems.push_back(key);
    for (const auto& [key, record] : m_ProbeSets)
        if (!m_CommittedProbeSets.Contains(key) && !m_LoadedProbeSets.Contains(key))
            probeSets.push_back(key);
    for (const Hash128& key : systems)
        if (!m_CommittedSystems.Contains(key))
            RemoveSystem(key);
    for (const Hash128& key : probeSets)
        if (!m_CommittedProbeSets.Contains(key))
            RemoveProbeSet(key);
}

RadiosityDataManager::~RadiosityDataManager()
{
    for (auto& [key, record] : m_Systems)
        record.Free();
    for (auto& [key, record] : m_ProbeSets)
        FreeField(record.probeSetCore);
}

// Looks up without creating a record. The pointer stays valid while other keys come and go, until
// this key is removed.
RadiositySystemData* RadiosityDataManager::FindSystemData(const Hash128& key)
{
    auto it = m_Systems.find(key);
    return it != m_Systems.end() ? &it->second : nullptr;
}

RadiosityProbeSetData* RadiosityDataManager::FindProbeSetData(const Hash128& key)
{
    auto it = m_ProbeSets.find(key);
    return it != m_ProbeSets.end() ? &it->second : nullptr;
}
