// The realtime GI code's lookups in the scene mapping (declared with the mapping in
// LightmapSettings.h): by system index, by renderer through the sorted renderer lookup, by
// system hash by linear search (the first match), and the terrain chunk grids.
#include "engine/gfx/lighting/LightmapSettings.h"

#include "engine/gfx/renderers/BaseRenderer.h"

#include <algorithm>

// The pointer refers to an element of m_Renderers itself, so it must not be kept across a change
// to that array. An index outside either array gives null.
const EnlightenRendererInformation* EnlightenSceneMapping::GetSystemRenderer(int32_t systemIndex) const
{
    if (systemIndex < 0 || size_t(systemIndex) >= m_Systems.size())
        return nullptr;
    // Held as unsigned, so the single upper bound check below also rejects a negative index, which
    // would wrap to a huge value.
    const uint32_t index = m_Systems[size_t(systemIndex)].rendererIndex;
    return index < m_Renderers.size() ? &m_Renderers[index] : nullptr;
}

// Gives rendererSize as stored: it is not clipped to m_Renderers, whereas GetSystemRenderer checks
// the one index it uses.
uint32_t EnlightenSceneMapping::GetSystemRendererCount(int32_t systemIndex) const
{
    if (systemIndex < 0 || size_t(systemIndex) >= m_Systems.size())
        return 0;
    return m_Systems[size_t(systemIndex)].rendererSize;
}

const EnlightenRendererInformation* EnlightenSceneMapping::GetRendererInformation(int32_t rendererInstanceID) const
{
    // The binary search needs m_RendererIndex in ascending order of instance ID, its first member.
    // The second member is a position in m_Renderers and is range-checked before use.
    auto it = std::lower_bound(m_RendererIndex.begin(), m_RendererIndex.end(), rendererInstanceID,
                               [](const std::pair<int32_t, int32_t>& p, int32_t id) { return p.first < id; });
    if (it == m_RendererIndex.end() || it->first != rendererInstanceID || it->second < 0 ||
        size_t(it->second) >= m_Renderers.size())
        return nullptr;
    return &m_Renderers[size_t(it->second)];
}

// A default Hash128 stands for "not found": an unknown renderer, or one whose systemId is outside
// m_Systems.
Hash128 EnlightenSceneMapping::GetInputSystemHash(int32_t rendererInstanceID) const
{
    const EnlightenRendererInformation* r = GetRendererInformation(rendererInstanceID);
    if (r == nullptr || r->systemId < 0 || size_t(r->systemId) >= m_Systems.size())
        return Hash128();
    return m_Systems[size_t(r->systemId)].inputSystemHash;
}

Hash128 EnlightenSceneMapping::GetInstanceHash(int32_t rendererInstanceID) const
{
    int32_t first = 0;
    // Terrain is tried first because its chunks are separate systems. The answer for a terrain is
    // the instance hash of its first chunk's renderer, whichever chunk the caller has in mind.
    if (GetTerrainChunks(rendererInstanceID, first))
    {
        const EnlightenRendererInformation* r = GetSystemRenderer(first);
        return r != nullptr ? r->instanceHash : Hash128();
    }
    const EnlightenRendererInformation* r = GetRendererInformation(rendererInstanceID);
    return r != nullptr ? r->instanceHash : Hash128();
}

// Entry i belongs to system i, so duplicates stay in place, and earlier contents of `out` are
// replaced. These are radiosity hashes, not the input hashes that FindSystemIndex searches for.
void EnlightenSceneMapping::GetRadiositySystemHashes(std::vector<Hash128>& out) const
{
    out.resize(m_Systems.size());
    for (size_t i = 0; i < m_Systems.size(); ++i)
        out[i] = m_Systems[i].radiositySystemHash;
}

int32_t EnlightenSceneMapping::FindSystemIndex(const Hash128& inputSystemHash) const
{
    for (size_t i = 0; i < m_Systems.size(); ++i)
        if (m_Systems[i].inputSystemHash == inputSystemHash)
            return int32_t(i);
    return -1;
}

const EnlightenSystemInformation* EnlightenSceneMapping::GetSystemInformation(const Hash128& inputSystemHash) const
{
    const int32_t i = FindSystemIndex(inputSystemHash);
    return i >= 0 ? &m_Systems[size_t(i)] : nullptr;
}

// Accepts null so that GetSystemAtlasByHash can pass on a failed lookup unchecked.
const EnlightenSystemAtlasInformation* EnlightenSceneMapping::GetSystemAtlas(const EnlightenSystemInformation* system) const
{
    if (system == nullptr || system->atlasIndex < 0 || size_t(system->atlasIndex) >= m_SystemAtlases.size())
        return nullptr;
    return &m_SystemAtlases[size_t(system->atlasIndex)];
}

const EnlightenSystemAtlasInformation* EnlightenSceneMapping::GetSystemAtlasByHash(const Hash128& inputSystemHash) const
{
    return GetSystemAtlas(GetSystemInformation(inputSystemHash));
}

// A terrain is recognised by the renderer of its first chunk's system. The outputs are written
// only on success, and either chunk count may be passed as null.
bool EnlightenSceneMapping::GetTerrainChunks(int32_t terrainInstanceID, int32_t& firstSystem, int32_t* chunksX,
                                             int32_t* chunksY) const
{
    for (const EnlightenTerrainChunksInformation& c : m_TerrainChunks)
    {
        const EnlightenRendererInformation* r = GetSystemRenderer(c.firstSystemId);
        if (r == nullptr || r->renderer != terrainInstanceID)
            continue;
        firstSystem = c.firstSystemId;
        if (chunksX != nullptr)
            *chunksX = c.numChunksInX;
        if (chunksY != nullptr)
            *chunksY = c.numChunksInY;
        return true;
    }
    return false;
}

// Only the hash of a grid's first system matches; the hash of a later chunk gives false.
bool EnlightenSceneMapping::GetTerrainChunkGridByHash(const Hash128& inputSystemHash, int32_t& chunksX,
                                                      int32_t& chunksY) const
{
    for (const EnlightenTerrainChunksInformation& c : m_TerrainChunks)
        if (c.firstSystemId >= 0 && size_t(c.firstSystemId) < m_Systems.size() &&
            m_Systems[size_t(c.firstSystemId)].inputSystemHash == inputSystemHash)
        {
            chunksX = c.numChunksInX;
            chunksY = c.numChunksInY;
            return true;
        }
    return false;
}

bool EnlightenSceneMapping::GetTerrainChunkUVST(int32_t terrainInstanceID, const Hash128& inputSystemHash, Vector4f& out) const
{
    for (const EnlightenTerrainChunksInformation& c : m_TerrainChunks)
    {
        const EnlightenRendererInformation* r = GetSystemRenderer(c.firstSystemId);
        if (r == nullptr || r->renderer != terrainInstanceID || c.numChunksInX <= 0 || c.numChunksInY <= 0)
            continue;
        // Widened to 64 bits before multiplying, so the product of two large counts cannot
        // overflow.
        const int64_t count = int64_t(c.numChunksInX) * c.numChunksInY;
        for (int64_t j = 0; j < count; ++j)
        {
            const int64_t s = c.firstSystemId + j;
            // Leaves only the chunk loop; a later grid entry for the same terrain can still match.
            if (s >= int64_t(m_Systems.size()))
                break;
            if (m_Systems[size_t(s)].inputSystemHash != inputSystemHash)
                continue;
            const float sx = 1.0f / float(c.numChunksInX), sy = 1.0f / float(c.numChunksInY);
            // Chunks are numbered along X first. In a 4 by 2 grid, chunk 6 is column 2, row 1,
            // which gives scale (0.25, 0.5) and offset (0.5, 0.5).
            out = Vector4f(sx, sy, float(j % c.numChunksInX) * sx, float(j / c.numChunksInX) * sy);
            return true;
        }
    }
    return false;
}

// For a renderer with a non-zero static batch index, the result first undoes the scale and offset
// t, then applies the entry's own transform. Without a renderer, or with batch index 0, the
// entry's transform is returned unchanged.
Vector4f GetDynamicLightmapSTInSystem(const BaseRenderer* renderer, const EnlightenRendererInformation& entry)
{
    const Vector4f& st = entry.dynamicLightmapSTInSystem;
    if (renderer == nullptr || renderer->GetStaticBatchIndex() == 0)
        return st;
    const Vector4f& t = renderer->GetLightmapST(1);
    const float rx = 1.0f / t.x, ry = 1.0f / t.y;
    // With st scale 0.5 and offset 0.25, and t scale 0.25 and offset 0.5, the result is scale 2
    // and offset -0.75. Coordinate 1 becomes 0.75 under t, and 0.75 * 2 - 0.75 = 0.75, the same as
    // 1 * 0.5 + 0.25.
    return Vector4f(st.x * rx, st.y * ry, st.z - st.x * (t.z / t.x), st.w - st.y * (t.w / t.y));
}
