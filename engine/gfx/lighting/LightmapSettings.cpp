/*
 * Holds the lightmaps, light probe reference and realtime GI mapping shared by the loaded scenes.
 * Two scene callbacks drive it: DidLoadScene either assigns the held data to one scene or merges
 * an additive scene's data in, and DidUnloadScene takes a scene's share out again. Both work
 * through range lists that record which stretch of the shared arrays belongs to which scene
 * handle. Renderers and terrains refer to lightmaps by array position, so a merge or removal also
 * has to move their indices, and the flat list of texture IDs is rebuilt whenever the lightmaps
 * change.
 */
#include "engine/gfx/lighting/LightmapSettings.h"

#include "engine/core/Interfaces/ITerrainManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/CallbackArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/SceneManager.h"
#include "engine/core/Objects/SceneRecord.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/EngineCallbacks.h"
#include "engine/core/Objects/GlobalCallbacks.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/TransferSequence.h"
#include "engine/gfx/image/TextureDecodeValues.h"
#include "engine/gfx/lighting/LightProbes.h"
#include "engine/gfx/lighting/gi/IEnlighten.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/gfx/renderers/RendererScene.h"
#include "engine/gfx/textures/BuiltinTextures.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/serialize/PostLoadWakeQueue.h"

#include <algorithm>

namespace
{
// Values from here up are markers and not array positions, so no offset or shift may touch them.
constexpr uint16_t kNoIndex = 0xFFFE;
// The two load modes in which a scene joins those already loaded; DidLoadScene treats other modes
// as a full replacement.
constexpr int32_t kAdditiveLoadMode = 1;
constexpr int32_t kAdditiveAsyncLoadMode = 5;

uint32_t TextureIDOrBlack(int32_t instanceID)
{
    if (Nuvra::Texture2D* texture = PPtr<Nuvra::Texture2D>(instanceID).Get())
        return texture->GetTextureID();
    // A missing texture still yields an ID, so the flat ID list keeps two entries per lightmap and
    // later lightmaps keep their positions.
    return Nuvra::GetBlackTextureID();
}

// Removes the first range of a scene from a range list, moving the later ranges down by its
// count; false when the scene has none.
bool RemoveSceneRange(std::vector<SceneRange>& ranges, int32_t sceneHandle, SceneRange& removed, bool& wasLast)
{
    auto it = std::find_if(ranges.begin(), ranges.end(), [&](const SceneRange& r) { return r.sceneHandle == sceneHandle; });
    if (it == ranges.end())
        return false;
    // The copy and the wasLast test must come before the erase, which invalidates the iterator.
    removed = *it;
    wasLast = it + 1 == ranges.end();
    it = ranges.erase(it);
    // Relies on ranges being stored in ascending order of first. Removing the middle of (0, 2),
    // (2, 3), (5, 1), given as first and count, turns the last one into (2, 1).
    for (; it != ranges.end(); ++it)
        it->first -= removed.count;
    return true;
}

// Adds the shift to every index of one half at or above the threshold (never to 0xFFFE, 0xFFFF).
uint16_t ShiftIndex(uint16_t index, int64_t shift)
{
    // A shift packs a threshold and an amount. With threshold 5 and amount -3, index 6 becomes 3
    // and index 1 is returned unchanged; an amount of 0 means nothing moved.
    const int32_t amount = IndexShiftAmount(shift);
    if (amount == 0 || index >= kNoIndex || uint32_t(index) < uint32_t(IndexShiftThreshold(shift)))
        return index;
    return uint16_t(int32_t(index) + amount);
}

// Under the handle of the scene being integrated, the key its unload passes (the event's first
// argument is the scene's index).
void SceneLoadedCallback(int32_t sceneIndex, PostLoadWakeQueue* queue, int32_t loadMode)
{
    // The IDs of the objects just loaded are gathered from all buckets, because the settings
    // object and the renderers to adjust may sit in different ones. Without a queue the list is
    // empty and an additive merge finds nothing to do.
    std::vector<int32_t> ids;
    if (queue != nullptr)
        for (int b = 0; b < PostLoadWakeQueue::kBucketCount; ++b)
            for (const PostLoadWakeQueue::Entry& entry : queue->GetBucket(b))
                ids.push_back(entry.instanceID);
    const SceneRecord* scene = GetSceneManager().GetSceneBeingIntegrated();
    LightmapSettings::DidLoadScene(scene != nullptr ? scene->handle : sceneIndex, ids.data(), ids.size(), loadMode);
}

void SceneUnloadedCallback(int32_t sceneHandle)
{
    LightmapSettings::DidUnloadScene(sceneHandle);
}
} // namespace

// ---- Scene mapping ----

void EnlightenSceneMapping::Transfer(::Transfer& transfer)
{
    // Neither m_RendererIndex nor m_SystemSceneRanges is stored: the first is rebuilt after
    // reading and the second is filled as scenes load.
    TransferSequence(transfer, "m_Renderers", "vector", "EnlightenRendererInformation", m_Renderers,
                     [](::Transfer& t, EnlightenRendererInformation& r) {
                         TransferPPtr(t, "renderer", "PPtr<Object>", r.renderer);
                         TransferVector4f(t, "dynamicLightmapSTInSystem", r.dynamicLightmapSTInSystem);
                         TransferField(t, "systemId", r.systemId);
                         TransferHash128(t, "instanceHash", r.instanceHash);
                     });
    TransferSequence(transfer, "m_Systems", "vector", "EnlightenSystemInformation", m_Systems,
                     [](::Transfer& t, EnlightenSystemInformation& s) {
                         TransferField(t, "rendererIndex", s.rendererIndex);
                         TransferField(t, "rendererSize", s.rendererSize);
                         TransferField(t, "atlasIndex", s.atlasIndex);
                         TransferField(t, "atlasOffsetX", s.atlasOffsetX);
                         TransferField(t, "atlasOffsetY", s.atlasOffsetY);
                         TransferHash128(t, "inputSystemHash", s.inputSystemHash);
                         TransferHash128(t, "radiositySystemHash", s.radiositySystemHash);
                     });
    TransferSequence(transfer, "m_SystemAtlases", "vector", "EnlightenSystemAtlasInformation", m_SystemAtlases,
                     [](::Transfer& t, EnlightenSystemAtlasInformation& a) {
                         TransferField(t, "atlasSize", a.atlasSize);
                         TransferHash128(t, "atlasHash", a.atlasHash);
                         TransferField(t, "firstSystemId", a.firstSystemId);
                     });
    TransferSequence(transfer, "m_TerrainChunks", "vector", "EnlightenTerrainChunksInformation", m_TerrainChunks,
                     [](::Transfer& t, EnlightenTerrainChunksInformation& c) {
                         TransferField(t, "firstSystemId", c.firstSystemId);
                         TransferField(t, "numChunksInX", c.numChunksInX);
                         TransferField(t, "numChunksInY", c.numChunksInY);
                     });
}

void EnlightenSceneMapping::RebuildRendererIndex()
{
    m_RendererIndex.clear();
    for (size_t i = 0; i < m_Renderers.size(); ++i)
        m_RendererIndex.emplace_back(m_Renderers[i].renderer, int32_t(i));
    // Pairs sort by renderer and then by position, so the entry kept by unique is the lowest one.
    // Renderers 7, 4, 7 give (4, 1), (7, 0), (7, 2), and (7, 2) is dropped.
    std::sort(m_RendererIndex.begin(), m_RendererIndex.end());
    // One pair per renderer: the one of its lowest entry.
    m_RendererIndex.erase(std::unique(m_RendererIndex.begin(), m_RendererIndex.end(),
                                      [](const auto& a, const auto& b) { return a.first == b.first; }),
                          m_RendererIndex.end());
}

void EnlightenSceneMapping::Append(int32_t sceneHandle, const EnlightenSceneMapping& other)
{
    // The sizes must be taken before anything is appended, as they are the offsets that turn the
    // other mapping's local indices into indices of the merged arrays.
    const int32_t renderers = int32_t(m_Renderers.size());
    const int32_t systems = int32_t(m_Systems.size());
    const int32_t atlases = int32_t(m_SystemAtlases.size());
    for (EnlightenRendererInformation r : other.m_Renderers)
    {
        // The loop variable is a copy, so the source mapping stays as it was. With 4 systems
        // already present, the incoming system 1 becomes 5.
        r.systemId += systems;
        m_Renderers.push_back(r);
    }
    for (EnlightenSystemInformation s : other.m_Systems)
    {
        s.rendererIndex += uint32_t(renderers);
        s.atlasIndex += atlases;
        m_Systems.push_back(s);
    }
    for (EnlightenSystemAtlasInformation a : other.m_SystemAtlases)
    {
        a.firstSystemId += systems;
        m_SystemAtlases.push_back(a);
    }
    for (EnlightenTerrainChunksInformation c : other.m_TerrainChunks)
    {
        c.firstSystemId += systems;
        m_TerrainChunks.push_back(c);
    }
    // The range covers systems only. RemoveScene derives the scene's atlases and renderers from
    // those systems.
    m_SystemSceneRanges.push_back(SceneRange{sceneHandle, systems, int32_t(other.m_Systems.size())});
    RebuildRendererIndex();
}

// Undoes Append for one scene and returns how the atlas positions of later scenes moved, for use
// on realtime lightmap indices. A scene without a range changes nothing and reports a zero shift.
int64_t EnlightenSceneMapping::RemoveScene(int32_t sceneHandle)
{
    SceneRange range;
    bool wasLast = false;
    if (!RemoveSceneRange(m_SystemSceneRanges, sceneHandle, range, wasLast))
        return MakeIndexShift(-1, 0);
    const int32_t f = range.first, k = range.count;
    auto inSystems = [&](int32_t id) { return id >= f && id < f + k; };
    // The scene's atlases and renderers are the ones its systems name.
    int32_t atlasFirst = INT32_MAX, atlasEnd = -1;
    // The spans run from the lowest to the highest entry named, which fits because Append adds
    // each scene's atlases and renderers as one block. If the range holds no systems, both counts
    // stay 0 and the subtractions further down have no effect.
    uint32_t rendererFirst = UINT32_MAX, rendererEnd = 0;
    for (int32_t s = f; s < f + k && size_t(s) < m_Systems.size(); ++s)
    {
        const EnlightenSystemInformation& system = m_Systems[size_t(s)];
        atlasFirst = std::min(atlasFirst, system.atlasIndex);
        atlasEnd = std::max(atlasEnd, system.atlasIndex + 1);
        rendererFirst = std::min(rendererFirst, system.rendererIndex);
        rendererEnd = std::max(rendererEnd, system.rendererIndex + system.rendererSize);
    }
    const int32_t atlasCount = atlasEnd > atlasFirst ? atlasEnd - atlasFirst : 0;
    const uint32_t rendererCount = rendererEnd > rendererFirst ? rendererEnd - rendererFirst : 0;

    const size_t systemEnd = std::min(m_Systems.size(), size_t(f + k));
    if (size_t(f) < systemEnd)
        m_Systems.erase(m_Systems.begin() + f, m_Systems.begin() + ptrdiff_t(systemEnd));
    // The removed systems are already gone, so what is left at or above the old end belongs to
    // later scenes. With atlases 1 and 2 removed, atlasEnd is 3 and atlasCount 2, and a system on
    // atlas 3 moves to atlas 1.
    for (EnlightenSystemInformation& s : m_Systems)
    {
        if (s.atlasIndex >= atlasEnd)
            s.atlasIndex -= atlasCount;
        if (s.rendererIndex >= rendererEnd)
            s.rendererIndex -= rendererCount;
    }
    if (rendererCount > 0 && rendererFirst < m_Renderers.size())
        m_Renderers.erase(m_Renderers.begin() + ptrdiff_t(rendererFirst),
                          m_Renderers.begin() + ptrdiff_t(std::min<size_t>(m_Renderers.size(), rendererEnd)));
    // System IDs are compared with the old end f + k, so each list must be adjusted exactly once.
    for (EnlightenRendererInformation& r : m_Renderers)
        if (r.systemId >= f + k)
            r.systemId -= k;
    if (atlasCount > 0 && atlasFirst >= 0 && size_t(atlasFirst) < m_SystemAtlases.size())
        m_SystemAtlases.erase(m_SystemAtlases.begin() + atlasFirst,
                              m_SystemAtlases.begin() + std::min<ptrdiff_t>(ptrdiff_t(m_SystemAtlases.size()), atlasEnd));
    for (EnlightenSystemAtlasInformation& a : m_SystemAtlases)
        if (a.firstSystemId >= f + k)
            a.firstSystemId -= k;
    // Chunks are removed before the others are shifted. With f = 2 and k = 3, a later scene's
    // chunk at system 5 shifts to 2, and testing after the shift would take it for one of the
    // removed scene's.
    m_TerrainChunks.erase(std::remove_if(m_TerrainChunks.begin(), m_TerrainChunks.end(),
                                         [&](const EnlightenTerrainChunksInformation& c) { return inSystems(c.firstSystemId); }),
                          m_TerrainChunks.end());
    for (EnlightenTerrainChunksInformation& c : m_TerrainChunks)
        if (c.firstSystemId >= f + k)
            c.firstSystemId -= k;
    // Erasing renderers moved the positions that the lookup pairs point to.
    RebuildRendererIndex();
    // If the scene was last, no atlas lies above it, so there is no index to move.
    if (wasLast || atlasCount == 0)
        return MakeIndexShift(-1, 0);
    // Realtime indices at or above the old atlas end drop by the number of atlases removed.
    return MakeIndexShift(atlasEnd, -atlasCount);
}

// ---- LightmapSettings ----

LightmapSettings::LightmapSettings(MemLabel label, ObjectCreationMode mode)
    : LevelGameManager(label, mode), m_LightProbes(0), m_LightmapsMode(1), m_RuntimeCPUUsage(25)
{
}

LightmapSettings::~LightmapSettings() = default;

// Restores the mode, CPU usage and GI settings only; the lightmaps, the probe reference and the
// scene mapping are kept.
void LightmapSettings::Reset()
{
    LevelGameManager::Reset();
    m_LightmapsMode = 1;
    m_RuntimeCPUUsage = 25;
    m_GISettings = GISettings();
}

void LightmapSettings::OnAfterLoad(int mode)
{
    LevelGameManager::OnAfterLoad(mode);
    // Texture IDs are not stored with the asset, so they are derived here from the lightmap
    // references just read.
    RebuildLightmapTextureIDs();
}

void LightmapSettings::TransferFields(Transfer& transfer)
{
    LevelGameManager::TransferFields(transfer);
    transfer.SetVersion(kClassVersion);
    if (transfer.BeginField("m_EnlightenSceneMapping", "EnlightenSceneMapping", 0))
    {
        m_EnlightenSceneMapping.Transfer(transfer);
        transfer.EndField();
    }
    TransferPPtr(transfer, "m_LightProbes", "PPtr<LightProbes>", m_LightProbes);
    TransferSequence(transfer, "m_Lightmaps", "vector", "LightmapData", m_Lightmaps,
                     [](Transfer& t, LightmapData& d) {
                         TransferPPtr(t, "m_Lightmap", "PPtr<Texture2D>", d.m_Lightmap);
                         TransferPPtr(t, "m_IndirectLightmap", "PPtr<Texture2D>", d.m_IndirectLightmap);
                     });
    TransferField(transfer, "m_LightmapsMode", m_LightmapsMode);
    transfer.Align();
    bool dynamicEnvironment = true;
    bool sawDynamicEnvironment = false;
    bool oldSettings = false;
    if (transfer.BeginField("m_GISettings", "GISettings", 0))
    {
        transfer.SetVersion(2);
        // Asked while the m_GISettings field is open, since that field carries a version of its
        // own. The result is kept for the conversion below; the version tests after EndField
        // concern the class as a whole.
        oldSettings = transfer.IsReading() && transfer.IsStoredVersionAtMost(1);
        TransferField(transfer, "m_BounceScale", m_GISettings.m_BounceScale);
        TransferField(transfer, "m_IndirectOutputScale", m_GISettings.m_IndirectOutputScale);
        TransferField(transfer, "m_AlbedoBoost", m_GISettings.m_AlbedoBoost);
        TransferField(transfer, "m_TemporalCoherenceThreshold", m_GISettings.m_TemporalCoherenceThreshold);
        TransferField(transfer, "m_EnvironmentLightingMode", m_GISettings.m_EnvironmentLightingMode);
        TransferField(transfer, "m_EnableBakedLightmaps", m_GISettings.m_EnableBakedLightmaps);
        TransferField(transfer, "m_EnableRealtimeLightmaps", m_GISettings.m_EnableRealtimeLightmaps);
        // m_DynamicEnv exists only in old data, so it is looked for only when reading that version
        // and is not written back.
        if (oldSettings && transfer.BeginField("m_DynamicEnv", "bool", 0))
        {
            transfer.ValueBool(dynamicEnvironment);
            transfer.EndField();
            sawDynamicEnvironment = true;
        }
        transfer.Align();
        transfer.EndField();
    }
    TransferField(transfer, "m_RuntimeCPUUsage", m_RuntimeCPUUsage);

    // The conversions below apply to data just read. Skipping them when writing keeps a save from
    // altering the live settings.
    if (!transfer.IsReading())
        return;
    // The old flag maps to the newer mode value: true, or no flag at all, becomes 0 and false
    // becomes 1.
    if (oldSettings)
        m_GISettings.m_EnvironmentLightingMode = (!sawDynamicEnvironment || dynamicEnvironment) ? 0u : 1u;
    // The version tests are cumulative: data of version 1 gets this default and the baked and
    // realtime switches below, while version 3 gets only this one.
    if (transfer.IsStoredVersionAtMost(3))
        m_LightmapsMode = 1;
    if (transfer.IsStoredVersionAtMost(1))
    {
        m_GISettings.m_EnableBakedLightmaps = true;
        m_GISettings.m_EnableRealtimeLightmaps = false;
    }
    m_EnlightenSceneMapping.RebuildRendererIndex();
}

void LightmapSettings::RebuildLightmapTextureIDs()
{
    m_LightmapTextureIDs.clear();
    // The list is flat with two IDs per lightmap, so lightmap i owns entries 2i and 2i + 1.
    // GetLightmapTextures depends on this layout.
    for (const LightmapData& d : m_Lightmaps)
        m_LightmapTextureIDs.insert(m_LightmapTextureIDs.end(),
                                    {TextureIDOrBlack(d.m_Lightmap), TextureIDOrBlack(d.m_IndirectLightmap)});
}

void LightmapSettings::SetDynamicLightmapTextureIDs(const uint32_t (*ids)[3], int count)
{
    m_DynamicLightmapTextureIDs.clear();
    // Three IDs are copied per entry. A null array or a count of 0 simply leaves the list empty.
    for (int i = 0; ids != nullptr && i < count; ++i)
        m_DynamicLightmapTextureIDs.insert(m_DynamicLightmapTextureIDs.end(), ids[i], ids[i] + 3);
}

// The result points into this object's vectors, viewed as rows of two and three IDs, so six baked
// IDs report a count of 3. Use it before the next rebuild or call to SetDynamicLightmapTextureIDs,
// either of which can move or change the storage.
LightmapTextures LightmapSettings::GetLightmapTextures() const
{
    LightmapTextures out;
    out.baked = reinterpret_cast<const uint32_t(*)[2]>(m_LightmapTextureIDs.data());
    out.bakedCount = int(m_LightmapTextureIDs.size() / 2);
    out.realtime = reinterpret_cast<const uint32_t(*)[3]>(m_DynamicLightmapTextureIDs.data());
    out.realtimeCount = int(m_DynamicLightmapTextureIDs.size() / 3);
    out.directionalityMode = m_LightmapsMode;
    out.bakedDecodeValues = GetLightmapDecodeValues();
    out.realtimeDecodeValues = GetDynamicLightmapDecodeValues();
    return out;
}

LightProbes* LightmapSettings::GetLightProbes() const
{
    return PPtr<LightProbes>(m_LightProbes).Get();
}

bool LightmapSettings::HasLightProbes() const
{
    const LightProbes* probes = GetLightProbes();
    return probes != nullptr && probes->GetProbeCount() > 0;
}

bool LightmapSettings::HasLightProbeTetrahedra() const
{
    const LightProbes* probes = GetLightProbes();
    return probes != nullptr && probes->GetTetrahedraCount() > 0;
}

// Requires an assigned probe asset, so callers check HasLightProbes first. The weights and the
// outer parameter are discarded; the tetrahedron index goes back to the caller as the start for
// its next lookup.
void LightmapSettings::InterpolateLightProbe(const Vector3f& position, int32_t& tetrahedron,
                                             SphericalHarmonicsL2& out) const
{
    float weights[4];
    float parameter;
    GetLightProbes()->GetInterpolatedLightProbe(position, tetrahedron, weights, parameter, out,
                                                m_GISettings.m_IndirectOutputScale);
}

void LightmapSettings::GetLightProbeCoefficients(int32_t probe, SphericalHarmonicsL2& out) const
{
    // Has the same precondition as InterpolateLightProbe, and passes the same scale for the
    // realtime part.
    GetLightProbes()->GetProbeCoefficientsForColorSpace(probe, out, m_GISettings.m_IndirectOutputScale);
}

Vector4f LightmapSettings::GetLightmapDecodeValues() const
{
    // The first lightmap speaks for the whole set, so the lightmaps are expected to share one
    // format. With no lightmap, or one that does not resolve, the fallback values are returned.
    if (!m_Lightmaps.empty())
        if (const Nuvra::Texture2D* texture = PPtr<Nuvra::Texture2D>(m_Lightmaps[0].m_Lightmap).Get())
            return GetTextureDecodeValues(texture->GetLightmapFormat(),
                                          GetActiveColorSpace() == kLinearColorSpace && texture->GetColorSpace() != 0);
    return GetTextureDecodeValues(0, false);
}

Vector4f LightmapSettings::GetDynamicLightmapDecodeValues() const
{
    // The second component is 1/2.2 when rendering in gamma and 1 otherwise.
    return Vector4f(5.0f, GetActiveColorSpace() == kGammaColorSpace ? 0.45454547f : 1.0f, 0.0f, 0.0f);
}

void LightmapSettings::AppendLightmaps(int32_t sceneHandle, const std::vector<LightmapData>& lightmaps)
{
    const int32_t n = int32_t(lightmaps.size());
    if (n < 1)
        return;
    const int32_t c = int32_t(m_Lightmaps.size());
    // Rejects a total above kMaxLightmaps; reaching it exactly is allowed. The set is refused
    // whole, with no range recorded, so a later unload of that scene finds no lightmaps to remove.
    // The sum is 64-bit to rule out overflow.
    if (int64_t(c) + n >= int64_t(kMaxLightmaps) + 1)
    {
        ReportEngineMessage(Format("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. ", n,
                                   kMaxLightmaps)
                                .c_str(),
                            0, "", __LINE__, kLogError);
        return;
    }
    m_Lightmaps.insert(m_Lightmaps.end(), lightmaps.begin(), lightmaps.end());
    // c was read before the insertion, so it is the position of the scene's first lightmap.
    m_LightmapSceneRanges.push_back(SceneRange{sceneHandle, c, n});
    RebuildLightmapTextureIDs();
}

int64_t LightmapSettings::RemoveLightmaps(int32_t sceneHandle)
{
    SceneRange range;
    bool wasLast = false;
    if (!RemoveSceneRange(m_LightmapSceneRanges, sceneHandle, range, wasLast))
        return MakeIndexShift(-1, 0);
    // The end is limited to the current size so that the erase cannot run past the array.
    const size_t end = std::min(m_Lightmaps.size(), size_t(range.first) + size_t(range.count));
    if (size_t(range.first) < end)
        m_Lightmaps.erase(m_Lightmaps.begin() + range.first, m_Lightmaps.begin() + ptrdiff_t(end));
    RebuildLightmapTextureIDs();
    if (wasLast)
        return MakeIndexShift(-1, 0);
    // Removing lightmaps 2 to 4 returns threshold 5 and amount -3, which moves index 5 to 2.
    // Indices below the threshold keep their value.
    return MakeIndexShift(range.first + range.count, -range.count);
}

// Used after a load that is not additive, when the held data belongs to the one new scene. Three
// lightmaps give the range (0, 3) under its handle, which lets DidUnloadScene find them later.
void LightmapSettings::ResetSceneRanges(int32_t sceneHandle)
{
    m_EnlightenSceneMapping.m_SystemSceneRanges.clear();
    if (!m_EnlightenSceneMapping.m_Systems.empty())
        m_EnlightenSceneMapping.m_SystemSceneRanges.push_back(
            SceneRange{sceneHandle, 0, int32_t(m_EnlightenSceneMapping.m_Systems.size())});
    if (!m_Lightmaps.empty())
        m_LightmapSceneRanges.assign(1, SceneRange{sceneHandle, 0, int32_t(m_Lightmaps.size())});
}

void LightmapSettings::MergeAdditiveScene(int32_t sceneHandle, const int32_t* loadedObjects, size_t count)
{
    // A scene without settings of its own, or one whose settings are this very object, has nothing
    // to merge. The second test also keeps the object from being destroyed below.
    LightmapSettings* p = FindLightmapSettingsInObjects(loadedObjects, count);
    if (p == nullptr || p == this)
        return;
    if (!p->m_Lightmaps.empty() || !p->m_EnlightenSceneMapping.m_Systems.empty())
    {
        // A difference in mode is only reported. The current mode stays in force for the added
        // lightmaps too.
        if (p->m_LightmapsMode != m_LightmapsMode)
            ReportEngineMessage(Format("The loaded level has a different lightmaps mode than the current one. Current: "
                                       "%d. Loaded: %d. Will use: %d.",
                                       m_LightmapsMode, p->m_LightmapsMode, m_LightmapsMode)
                                    .c_str(),
                                0, "", __LINE__, kLogWarningWithFileLine);
        // The offsets are the sizes before the merge, so they must be read before AppendLightmaps
        // and Append run. With 4 lightmaps present, a loaded renderer using lightmap 0 moves to 4.
        const uint32_t d = uint32_t(m_Lightmaps.size());
        const uint32_t a = uint32_t(m_EnlightenSceneMapping.m_SystemAtlases.size());
        if (d != 0 || a != 0)
            for (size_t i = 0; i < count; ++i)
            {
                Nuvra::Object* object = Nuvra::Object::IDToPointer(loadedObjects[i]);
                // The list holds objects of many classes, some perhaps already gone; only
                // renderers of the loaded scene are offset, so those of earlier scenes keep their
                // indices.
                if (object == nullptr || !IsObjectDerivedFrom(object, Renderer::kClassID))
                    continue;
                Renderer& renderer = *static_cast<Renderer*>(static_cast<Nuvra::Component*>(object));
                const uint16_t baked = renderer.GetLightmapIndex(0);
                const uint16_t realtime = renderer.GetLightmapIndex(1);
                // Baked and realtime indices are tested separately, because a renderer may have
                // one and carry a marker in the other.
                if (baked <= 0xFFFD)
                    renderer.SetLightmapIndex(int32_t(uint16_t(baked + d)), 0);
                if (realtime < kNoIndex)
                    renderer.SetLightmapIndex(int32_t(uint16_t(realtime + a)), 1);
            }
        if (ITerrainManager* terrains = GetITerrainManager(); terrains != nullptr && (d != 0 || a != 0))
            terrains->OffsetLightmapIndices(loadedObjects, count, int32_t(d), int32_t(a));
        AppendLightmaps(sceneHandle, p->m_Lightmaps);
        if (!p->m_EnlightenSceneMapping.m_Systems.empty())
            m_EnlightenSceneMapping.Append(sceneHandle, p->m_EnlightenSceneMapping);
    }
    // The probe asset is replaced, not combined: the last merged scene that names one wins, and a
    // scene without probes leaves the current asset alone.
    if (p->m_LightProbes != 0)
        m_LightProbes = p->m_LightProbes;
    // The loaded settings object is destroyed only after its lists and probe reference have been
    // copied, leaving this one to serve all scenes.
    DestroyObjectHighLevel(p);
}

void LightmapSettings::DidLoadScene(int32_t sceneHandle, const int32_t* loadedObjects, size_t count, int loadMode)
{
    LightmapSettings* current = GetLightmapSettingsPtr();
    if (current == nullptr)
        return;
    if (loadMode == kAdditiveLoadMode || loadMode == kAdditiveAsyncLoadMode)
        current->MergeAdditiveScene(sceneHandle, loadedObjects, count);
    else
        current->ResetSceneRanges(sceneHandle);
    // Runs after the merge or reset, so the scene's systems and range are already in the mapping.
    if (IEnlighten* gi = GetIEnlighten())
        gi->LoadSceneGI(sceneHandle);
}

void LightmapSettings::DidUnloadScene(int32_t sceneHandle)
{
    LightmapSettings* current = GetLightmapSettingsPtr();
    if (current == nullptr)
        return;
    // The two shifts are independent: realtime indices follow atlas positions and baked ones
    // follow lightmap positions, so one can be zero while the other is not.
    const int64_t realtime = current->m_EnlightenSceneMapping.RemoveScene(sceneHandle);
    const int64_t baked = current->RemoveLightmaps(sceneHandle);
    const bool shifted = IndexShiftAmount(realtime) != 0 || IndexShiftAmount(baked) != 0;
    if (ITerrainManager* terrains = GetITerrainManager(); terrains != nullptr && shifted)
        terrains->ShiftLightmapIndices(baked, realtime);
    RendererScene* scene = GetRendererScenePtr();
    if (shifted && scene != nullptr)
    {
        SceneNode* nodes = scene->GetNodes();
        for (int i = 0; i < scene->GetNodeCount(); ++i)
        {
            BaseRenderer* renderer = nodes[i].renderer;
            if (renderer == nullptr)
                continue;
            // Slot 0 holds the baked index and slot 1 the realtime one, each moved by its own
            // shift. Markers pass through ShiftIndex unchanged, so renderers without a lightmap
            // need no test here.
            renderer->SetLightmapIndex(ShiftIndex(renderer->GetLightmapIndex(0), baked), 0);
            renderer->SetLightmapIndex(ShiftIndex(renderer->GetLightmapIndex(1), realtime), 1);
        }
    }
    // The unloaded scene's systems and probe sets leave the GI kit.
    if (IEnlighten* gi = GetIEnlighten())
        gi->UpdateSceneGI(std::string());
}

void LightmapSettings::RegisterSceneCallbacks()
{
    // RegisterOnce keeps a repeated call from adding the callback twice, which would merge or
    // remove a scene's data twice. Because of the cast, the compiler no longer checks the
    // signature, so it has to match what the event passes.
    CallbackArray::RegisterOnce(GetGlobalCallbacks().sceneLoaded, reinterpret_cast<CallbackArray::Function>(&SceneLoadedCallback));
    CallbackArray::RegisterOnce(GetEngineCallbacks().sceneUnloaded(),
                                reinterpret_cast<CallbackArray::Function>(&SceneUnloadedCallback));
}

void LightmapSettings::UnregisterSceneCallbacks()
{
    // Removal is by function pointer, so it has to name the same functions as the registration.
    CallbackArray::Unregister(GetGlobalCallbacks().sceneLoaded, reinterpret_cast<CallbackArray::Function>(&SceneLoadedCallback));
    CallbackArray::Unregister(GetEngineCallbacks().sceneUnloaded(),
                              reinterpret_cast<CallbackArray::Function>(&SceneUnloadedCallback));
}

void LightmapSettings::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::LevelGameManager::kClassID, &Nuvra::LevelGameManager::RegisterClassRecord,
                          "LightmapSettings", int32_t(sizeof(LightmapSettings)),
                          &ProduceObjectOfClass<LightmapSettings>, false);
}

void LightmapSettings::InitializeClass()
{
    RegisterSceneCallbacks();
}

void LightmapSettings::CleanupClass()
{
    UnregisterSceneCallbacks();
}

// Usable only while the manager slot holds lightmap settings; where they may be absent, call
// GetLightmapSettingsPtr and test for null.
LightmapSettings& GetLightmapSettings()
{
    return *GetLightmapSettingsPtr();
}

LightmapSettings* GetLightmapSettingsPtr()
{
    Nuvra::Object* object = GetManagerPtrFromContext(ManagerContext::kLightmapSettings);
    // The slot stores a plain Object, so the class ID is compared before the downcast. The match
    // is exact: an object of a derived class would give null.
    return object != nullptr && object->GetClassID() == LightmapSettings::kClassID
               ? static_cast<LightmapSettings*>(object)
               : nullptr;
}

LightmapSettings* FindLightmapSettingsInObjects(const int32_t* instanceIDs, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        // IDs that no longer resolve are skipped, and the first match in list order is returned.
        // Unlike the slot lookup above, this accepts derived classes.
        Nuvra::Object* object = PPtr<Nuvra::Object>(instanceIDs[i]).Get();
        if (object != nullptr && IsObjectDerivedFrom(object, LightmapSettings::kClassID))
            return static_cast<LightmapSettings*>(object);
    }
    return nullptr;
}
