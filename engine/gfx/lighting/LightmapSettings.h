// `LightmapSettings` (class 157 "LightmapSettings", base LevelGameManager): the per-scene manager
// of baked and realtime lightmaps. The main scene's instance sits in manager-context slot 23 and
// is the only one the rest of the engine reads. It holds the baked lightmaps that renderers index
// (with a table of their texture IDs for binding), the scene's light-probe asset, the directional
// mode, the realtime GI settings and CPU share, and the realtime GI scene mapping (which renderers
// belong to which realtime system, which systems share which atlas), kept here as data.
//
// Additive scenes: each loaded scene's lightmaps and GI systems are appended behind those
// present, recorded as a scene range, and the loaded renderers' indices shifted to match; an
// unload removes the scene's slice and shifts the indices behind it back. Baked and realtime
// indices 0xFFFE and 0xFFFF mean none and are never shifted; at most 65533 lightmaps are held.
//
// Main thread only.
#pragma once

#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/LevelGameManager.h"
#include "engine/core/Utilities/Hash128.h"
#include "engine/gfx/lighting/PerObjectLightingConstants.h"

#include <cstdint>
#include <utility>
#include <vector>

class LightProbes;
class SphericalHarmonicsL2;
class Transfer;
struct Vector3f;

struct LightmapData
{
    int32_t m_Lightmap = 0;
    int32_t m_IndirectLightmap = 0;
};

struct SceneRange
{
    int32_t sceneHandle = 0;
    int32_t first = 0;
    int32_t count = 0;
};

struct GISettings
{
    float m_BounceScale = 1.0f;
    float m_IndirectOutputScale = 1.0f;
    float m_AlbedoBoost = 1.0f;
    float m_TemporalCoherenceThreshold = 1.0f;
    uint32_t m_EnvironmentLightingMode = 0;
    bool m_EnableBakedLightmaps = true;
    bool m_EnableRealtimeLightmaps = true;
};

struct EnlightenRendererInformation
{
    int32_t renderer = 0;
    Vector4f dynamicLightmapSTInSystem = Vector4f(0, 0, 0, 0);
    int32_t systemId = 0;
    Hash128 instanceHash;
};

struct EnlightenSystemInformation
{
    uint32_t rendererIndex = 0;
    uint32_t rendererSize = 0;
    int32_t atlasIndex = 0;
    int32_t atlasOffsetX = 0;
    int32_t atlasOffsetY = 0;
    Hash128 inputSystemHash;
    Hash128 radiositySystemHash;
};

struct EnlightenSystemAtlasInformation
{
    int32_t atlasSize = 0;
    Hash128 atlasHash;
    int32_t firstSystemId = 0;
};

struct EnlightenTerrainChunksInformation
{
    int32_t firstSystemId = 0;
    int32_t numChunksInX = 0;
    int32_t numChunksInY = 0;
};

// The realtime GI scene mapping, as data.
struct EnlightenSceneMapping
{
    std::vector<EnlightenRendererInformation> m_Renderers;
    std::vector<EnlightenSystemInformation> m_Systems;
    std::vector<SceneRange> m_SystemSceneRanges;
    std::vector<EnlightenSystemAtlasInformation> m_SystemAtlases;
    std::vector<EnlightenTerrainChunksInformation> m_TerrainChunks;
    // (renderer instance ID, index into m_Renderers) sorted by instance ID.
    std::vector<std::pair<int32_t, int32_t>> m_RendererIndex;

    void Transfer(::Transfer& transfer);
    void RebuildRendererIndex();
    // Appends another scene's mapping under a scene handle, its indices offset by the counts.
    void Append(int32_t sceneHandle, const EnlightenSceneMapping& other);
    // Removes a scene's systems, their renderers, atlases and terrain chunks; low half the
    // realtime-index threshold, high half the shift (-1 and 0 when nothing moves).
    int64_t RemoveScene(int32_t sceneHandle);

    // Lookups of the realtime GI code (engine/gfx/lighting/gi/EnlightenSceneMapping.cpp). Not
    // found: null, 0, -1, a zero hash or false.
    const EnlightenRendererInformation* GetSystemRenderer(int32_t systemIndex) const;
    uint32_t GetSystemRendererCount(int32_t systemIndex) const;
    const EnlightenRendererInformation* GetRendererInformation(int32_t rendererInstanceID) const;
    Hash128 GetInputSystemHash(int32_t rendererInstanceID) const;
    Hash128 GetInstanceHash(int32_t rendererInstanceID) const;
    void GetRadiositySystemHashes(std::vector<Hash128>& out) const;
    int32_t FindSystemIndex(const Hash128& inputSystemHash) const;
    const EnlightenSystemInformation* GetSystemInformation(const Hash128& inputSystemHash) const;
    const EnlightenSystemAtlasInformation* GetSystemAtlas(const EnlightenSystemInformation* system) const;
    const EnlightenSystemAtlasInformation* GetSystemAtlasByHash(const Hash128& inputSystemHash) const;
    bool GetTerrainChunks(int32_t terrainInstanceID, int32_t& firstSystem, int32_t* chunksX = nullptr,
                          int32_t* chunksY = nullptr) const;
    bool GetTerrainChunkGridByHash(const Hash128& inputSystemHash, int32_t& chunksX, int32_t& chunksY) const;
    // Scale (x, y) and offset (z, w) of the chunk of the terrain whose system has the hash.
    bool GetTerrainChunkUVST(int32_t terrainInstanceID, const Hash128& inputSystemHash, Vector4f& out) const;
};

class BaseRenderer;
// The entry's scale-offset in its system, converted for a renderer drawn from a static batch.
Vector4f GetDynamicLightmapSTInSystem(const BaseRenderer* renderer, const EnlightenRendererInformation& entry);

// The low half a threshold index, the high half a signed shift.
inline int64_t MakeIndexShift(int32_t threshold, int32_t shift)
{
    return int64_t(uint64_t(uint32_t(threshold)) | uint64_t(uint32_t(shift)) << 32);
}
inline int32_t IndexShiftThreshold(int64_t value) { return int32_t(uint32_t(uint64_t(value))); }
inline int32_t IndexShiftAmount(int64_t value) { return int32_t(uint32_t(uint64_t(value) >> 32)); }

class LightmapSettings : public Nuvra::LevelGameManager
{
public:
    static constexpr int32_t kClassID = 157;
    static constexpr int32_t kClassVersion = 5;
    static constexpr int32_t kMaxLightmaps = 65533;

    LightmapSettings(MemLabel label, ObjectCreationMode mode);
    ~LightmapSettings() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnAfterLoad(int mode) override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;

    void RebuildLightmapTextureIDs();
    void SetDynamicLightmapTextureIDs(const uint32_t (*ids)[3], int count);
    // Two IDs per baked lightmap (colour, directional), three per realtime one.
    const std::vector<uint32_t>& GetLightmapTextureIDs() const { return m_LightmapTextureIDs; }
    const std::vector<uint32_t>& GetDynamicLightmapTextureIDs() const { return m_DynamicLightmapTextureIDs; }
    // The tables, mode and decode values the render loops bind a renderer's lightmaps from (valid
    // until the next rebuild).
    LightmapTextures GetLightmapTextures() const;

    LightProbes* GetLightProbes() const;
    bool HasLightProbes() const;
    bool HasLightProbeTetrahedra() const;
    // Preconditions: the current probes resolve.
    void InterpolateLightProbe(const Vector3f& position, int32_t& tetrahedron, SphericalHarmonicsL2& out) const;
    void GetLightProbeCoefficients(int32_t probe, SphericalHarmonicsL2& out) const;

    Vector4f GetLightmapDecodeValues() const;
    Vector4f GetDynamicLightmapDecodeValues() const;

    void AppendLightmaps(int32_t sceneHandle, const std::vector<LightmapData>& lightmaps);
    int64_t RemoveLightmaps(int32_t sceneHandle);
    void ResetSceneRanges(int32_t sceneHandle);
    // Folds the first LightmapSettings among the loaded objects into this one and destroys it.
    void MergeAdditiveScene(int32_t sceneHandle, const int32_t* loadedObjects, size_t count);

    // Scene-loaded and scene-unloaded handling on the current settings (nothing without one).
    static void DidLoadScene(int32_t sceneHandle, const int32_t* loadedObjects, size_t count, int loadMode);
    static void DidUnloadScene(int32_t sceneHandle);
    static void RegisterSceneCallbacks();
    static void UnregisterSceneCallbacks();

    int32_t m_LightProbes;
    std::vector<LightmapData> m_Lightmaps;
    std::vector<SceneRange> m_LightmapSceneRanges;
    int32_t m_LightmapsMode;
    GISettings m_GISettings;
    EnlightenSceneMapping m_EnlightenSceneMapping;
    int32_t m_RuntimeCPUUsage;

    static void RegisterClassRecord();
    static void InitializeClass();
    static void CleanupClass();

private:
    std::vector<uint32_t> m_LightmapTextureIDs;
    std::vector<uint32_t> m_DynamicLightmapTextureIDs;
};

// Slot 23 (must be set) and the raw slot (null while no scene brought one).
LightmapSettings& GetLightmapSettings();
LightmapSettings* GetLightmapSettingsPtr();
// The first of the objects that resolves to a LightmapSettings, or null.
LightmapSettings* FindLightmapSettingsInObjects(const int32_t* instanceIDs, size_t count);
