// `EnlightenRuntimeManager`: the engine side of realtime global illumination, one per process
// (installed by `InitializeEnlightenModule`, published as the `IEnlighten`). It owns the kit's
// update manager (made on the first content synchronisation, remade when the worker count
// changes) and the radiosity data store; keeps the kit's systems, probe sets, lights and
// environment in line with the loaded scenes (scene mapping and light probes) and the live scene
// (change detection by hashes); hands the kit's systems their rectangles of the shared atlas
// textures; uploads the atlases the kit wrote; and gives the light probes their realtime output.
//
// Per frame (`Update`, the player loop's GI hook): nothing with realtime lightmaps off or before
// the first GI scene; else the worker count check, the albedo re-renders, the environment, the
// lights, the worker properties, the albedo uploads, one kit update, then the atlas uploads and
// the release of atlases no system uses. Main thread; the kit's workers run inside its update,
// and the manager flushes the kit's commands before it frees or moves memory the kit reads.
#pragma once

#include "engine/core/Utilities/Hash128.h"
#include "engine/gfx/lighting/gi/GIActiveSet.h"
#include "engine/gfx/lighting/gi/GITextures.h"
#include "engine/gfx/lighting/gi/IEnlighten.h"
#include "engine/gfx/lighting/gi/RadiosityDataManager.h"
#include "engine/gfx/lighting/gi/SortedHashSet.h"
#include "platform/kits/gi/EnlightenUpdateManager.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class HLRTManager;
struct ProbeSetIndex;
namespace Nuvra
{
class Material;
class Texture2D;
} // namespace Nuvra

// One realtime lightmap atlas: its three textures (irradiance, directional, directionality),
// their dirty flags and the number of prepared system outputs pointing into it.
struct GIAtlasTextures
{
    int32_t textures[3] = {0, 0, 0};
    bool dirty[3] = {false, false, false};
    std::atomic<int32_t> useCount{0};
};

using GIProbeSetIndex = std::vector<std::pair<Hash128, ProbeSetIndex>>;

Hash128 GuidToHash128(const Geo::GeoGuid& guid);
Geo::GeoGuid Hash128ToGuid(const Hash128& hash);

class EnlightenRuntimeManager : public IEnlighten
{
public:
    static constexpr Geo::GeoGuid kEnvironmentGuid{0, 8};

    explicit EnlightenRuntimeManager(int32_t processorCount);
    ~EnlightenRuntimeManager() override;

    // IEnlighten.
    bool UpdateRendererEmission(Renderer& renderer, const ColorRGBAf& colour) override;
    bool MarkRendererAlbedoDirty(int32_t rendererInstanceID) override;
    void LoadSceneGI(int32_t sceneHandle) override;
    void UpdateSceneGI(const std::string& folder) override;
    void MarkAllAlbedoDirty() override;

    void Update();

    // The update manager and its workers.
    int32_t ComputeWorkerThreadCount() const;
    void RecreateUpdateManager();
    void UpdateWorkerProperties(bool force);
    void Shutdown();

    // Systems and probe sets.
    void SyncContent(const GIProbeSetIndex& index);
    void SyncSystems(const SortedHashSet& wanted, bool release);
    void SyncProbeSets(const SortedHashSet& wanted, bool release, const GIProbeSetIndex& index);
    void RemoveAllContent(bool release);
    void ApplySystemChanges(const GISetDifference& difference);
    void ApplyProbeSetChanges(const GISetDifference& difference, const GIProbeSetIndex& index);
    bool AddProbeSet(const Hash128& key, RadiosityProbeSetData& record, const GIProbeSetIndex& index);
    void LoadMissingSystemData(const std::string& folder, const SortedHashSet& wanted);
    void LoadMissingProbeSetData(const std::string& folder, const SortedHashSet& wanted);
    void ResizeProbeOutput(int32_t count);

    // Output atlases.
    void* GetSystemOutputPointer(const Geo::GeoGuid& guid, GIAtlasTextures*& atlas, int output);
    int32_t GetSystemOutputPitch(const Geo::GeoGuid& guid) const;
    Nuvra::Texture2D* GetSystemOutputTexture(const Hash128& key, int index);
    void UpdateLightmapOutputList();

    // Inputs.
    void UpdateLights();
    void UpdateEnvironment();
    void ProcessAlbedoRerenders();
    // Before a first frame (the scene warm-up's part): the draws of the albedo re-renders the next
    // update makes, with nothing stored or cleared. Answers the pass draws made.
    int WarmUpAlbedoRerenders();
    bool RerenderSystemAlbedo(const Geo::GeoGuid& guid);
    bool IssueAlbedoUpdate(const Geo::GeoGuid& guid);
    const Enlighten::EnlightenLightFalloffTable& GetLightFalloffTable();

    // State, for the debug view and tests.
    HLRTManager* GetUpdateManager() const { return m_UpdateManager; }
    int32_t GetWorkerThreadCount() const { return m_WorkerThreadCount; }
    uint64_t GetUpdateCount() const { return m_UpdateCount; }
    RadiosityDataManager& GetDataStore() { return m_DataStore; }
    const GIActiveSet& GetActiveSystems() const { return m_ActiveSystems; }
    const GIActiveSet& GetActiveProbeSets() const { return m_ActiveProbeSets; }
    const GILightSet& GetLights() const { return m_Lights; }
    const std::vector<float>& GetProbeOutput() const { return m_ProbeOutput; }
    // The probes of the probe sets in the kit.
    int32_t GetUpdatedProbeCount() const;
    const std::map<Hash128, GIAtlasTextures*>& GetAtlases() const { return m_Atlases; }
    const Hash128& GetEnvironmentHash() const { return m_EnvironmentHash; }
    void SetEnvironmentHash(const Hash128& hash) { m_EnvironmentHash = hash; }
    const SortedHashSet& GetRerenderList() const { return m_RerenderList; }
    const SortedHashSet& GetAlbedoUploadList() const { return m_AlbedoUploadList; }
    const Enlighten::UpdateManagerWorkerProperties& GetWorkerProperties() const { return m_WorkerProperties; }

private:
    void UploadAtlases();
    void ReleaseUnusedAtlases();
    void ReleaseAllAtlases();

    SortedHashSet m_RerenderList;
    SortedHashSet m_AlbedoUploadList;
    RadiosityDataManager m_DataStore;
    int32_t m_WorkerThreadCount = 1;
    HLRTManager* m_UpdateManager = nullptr;
    Enlighten::UpdateManagerWorkerProperties m_WorkerProperties;
    NuvraGPUTextureAllocator m_TextureAllocator;
    std::map<Geo::GeoGuid, Hash128> m_GuidToKey;
    std::map<Geo::GeoGuid, Enlighten::CpuSystem*> m_Systems;
    std::map<Hash128, GIAtlasTextures*> m_Atlases;
    GILightSet m_Lights;
    std::map<Geo::GeoGuid, Enlighten::ProbeSet*> m_ProbeSets;
    std::vector<float> m_ProbeOutput; // 12 floats (48 bytes) per probe
    GIActiveSet m_ActiveSystems;
    GIActiveSet m_ActiveProbeSets;
    Hash128 m_EnvironmentHash;
    int32_t m_EnvironmentResolution = 8;
    float* m_EnvironmentBuffer = nullptr;
    size_t m_EnvironmentBufferSize = 0;
    uint64_t m_UpdateCount = 0;
    int32_t m_ProcessorCount;
    std::unique_ptr<Enlighten::EnlightenLightFalloffTable> m_FalloffTable;
};

// The module: creates the manager, installs the kit's allocator, publishes the interface and
// sets the GI player-loop hook; the clean-up undoes it (also registered for engine shutdown).
void InitializeEnlightenModule();
void CleanupEnlightenModule();
EnlightenRuntimeManager* GetEnlightenRuntimeManager();
bool HasEnlightenRuntimeManager();

// The GI light mask of the current settings (1 mixed, 2 baked, 4 realtime).
int32_t GetGILightMask();
Hash128 ComputeEnvironmentHash();
// Fills `buffer` (6 x res x res linear RGBA floats) from the render settings' ambient.
bool RenderGIEnvironment(int32_t res, float* buffer);
// The sky material drawn into the six faces (+X, -X, +Y, -Y, +Z, -Z) of a res x res target and
// read back; false when render textures, the device's frame or the target cannot be had.
bool RenderGIEnvironmentSkybox(int32_t res, float* buffer, Nuvra::Material& sky, float intensity);
// A read-back image of an environment face: format 5 (bytes A, R, G, B) or 6 (floats, alpha
// first).
struct GIEnvironmentImage
{
    const uint8_t* pixels = nullptr;
    int32_t res = 0;
    int32_t rowBytes = 0;
    int32_t format = 0;
};
// Face `face` of the buffer from the image, times the linearised intensity, alpha 1.
void CopyEnvironmentFace(float* buffer, float intensity, const GIEnvironmentImage& image, int face);
// Writes the linear colour into the instance's texels of the system's emission buffer.
bool WriteInstanceEmission(const Hash128& instanceHash, RadiositySystemData* record, const ColorRGBAf& colour);
