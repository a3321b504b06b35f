/*
 * Draws the renderers of one GI system into an image twice the output size and turns it into the
 * albedo and emission bytes the system keeps. CollectGIRendererRecords lists what to draw,
 * RenderPass draws it through RenderMetaPassToImage, and DilateAndDownsample fills empty texels
 * before halving, so that averages at chart borders take in less black.
 * RenderSystemAlbedoAndEmission runs albedo first and emission second over one scratch buffer, and
 * copies each into the record only after its pass succeeded. WarmUpSystemAlbedoAndEmission makes
 * the same draws and keeps no pixels.
 */
#include "engine/gfx/lighting/gi/GIAlbedoRendering.h"

#include "engine/core/Interfaces/ITerrainManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/lighting/LightmapSettings.h"
#include "engine/gfx/lighting/gi/EnlightenRuntimeManager.h"
#include "engine/gfx/lighting/gi/GIInputHashes.h"
#include "engine/gfx/lighting/gi/GIMetaPass.h"
#include "engine/gfx/renderers/MeshRenderer.h"

#include <cstring>

bool GIEmissionDrawsMaterial(uint32_t metaFlags, uint32_t lightmapFlags)
{
    // The value 4 in lightmapFlags vetoes the draw whatever the pass asks for. Otherwise one
    // matching pair is enough: a pass with flags 6 draws a material with flags 2 through the baked
    // pair, a pass with flags 2 does not.
    if ((lightmapFlags & 4) != 0)
        return false;
    return ((metaFlags & kGIMetaEmissionRealtime) != 0 && (lightmapFlags & 1) != 0) ||
           ((metaFlags & kGIMetaEmissionBaked) != 0 && (lightmapFlags & 2) != 0);
}

// The two buffers must be separate: neighbours are read from source alone, so colour spreads by
// one texel per pass whatever the scan order.
void DilatePass(const uint8_t* source, uint8_t* destination, int width, int height, const uint32_t* ids)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const size_t t = size_t(y) * size_t(width) + size_t(x);
            if (source[t * 4 + 3] != 0)
            {
                std::memcpy(destination + t * 4, source + t * 4, 4);
                continue;
            }
            int n = 0;
            float weight = 0.0f, sum[3] = {0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                        continue;
                    const size_t u = size_t(ny) * size_t(width) + size_t(nx);
                    if ((ids != nullptr && ids[u] != ids[t]) || source[u * 4 + 3] == 0)
                        continue;
                    // Alpha is the weight: red 200 at alpha 255 and red 80 at alpha 51 give a sum
                    // of 216/255 and a weight of 1.2, so red comes out near 180.
                    const float w = source[u * 4 + 3] / 255.0f;
                    ++n;
                    weight += w;
                    for (int k = 0; k < 3; ++k)
                        sum[k] += source[u * 4 + size_t(k)] / 255.0f * w;
                }
            // Leaving here also keeps the division below away from a weight of 0.
            if (n == 0)
                continue;
            for (int k = 0; k < 3; ++k)
                destination[t * 4 + size_t(k)] = uint8_t(int(sum[k] / weight * 255.0f));
            // The mean is over the n neighbours used, not over nine: 1.2 / 2 gives an alpha of
            // about 153 in the example above.
            destination[t * 4 + 3] = uint8_t(int(weight / float(n) * 255.0f));
        }
}

void DilateAndDownsample(const uint8_t* image, int width, int height, int steps, int passes, uint8_t* destination,
                         const TexelIdMap* ids, bool dilate)
{
    const size_t bytes = size_t(width) * size_t(height) * 4;
    if (!dilate)
    {
        // steps is not applied on this path, so destination needs room for the full width x height
        // image.
        std::memcpy(destination, image, bytes);
        return;
    }
    // b starts at zero because DilatePass does not write a texel without filled neighbours; such a
    // texel then reads as empty in the next pass.
    std::vector<uint8_t> a(image, image + bytes), b(bytes, 0);
    // A map of another size cannot be indexed by texel, so the dilation then runs without ids and
    // may cross charts.
    const uint32_t* idValues = ids != nullptr && ids->values != nullptr && int(ids->width) == width &&
                                       int(ids->height) == height
                                   ? ids->values
                                   : nullptr;
    for (int p = 0; p < passes; ++p)
    {
        DilatePass(a.data(), b.data(), width, height, idValues);
        a.swap(b);
    }
    int w = width, h = height;
    // Halving ends early once a side is below 2: 6 x 4 goes to 3 x 2, then to 1 x 1, and further
    // steps change nothing. An odd last row or column is dropped.
    for (int s = 0; s < steps && w >= 2 && h >= 2; ++s)
    {
        const int hw = w / 2, hh = h / 2;
        for (int y = 0; y < hh; ++y)
            for (int x = 0; x < hw; ++x)
                for (int k = 0; k < 4; ++k)
                {
                    auto at = [&](int xx, int yy) { return int(a[(size_t(yy) * size_t(w) + size_t(xx)) * 4 + size_t(k)]); };
                    const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
                    // Writing into the buffer being read works because the target index never lies
                    // beyond the four texels just read, and later texels read further on. The
                    // shift rounds down: 255, 255, 0 and 0 sum to 510 and give 127.
                    a[(size_t(y) * size_t(hw) + size_t(x)) * 4 + size_t(k)] = uint8_t(sum >> 2);
                }
        w = hw;
        h = hh;
    }
    std::memcpy(destination, a.data(), size_t(w) * size_t(h) * 4);
}

namespace
{
// destination is written only after the draw and the read-back have succeeded, so a false result
// leaves it as it was.
bool RenderPass(bool albedo, int width, int height, const std::vector<GIRendererRecord>& records, uint8_t* destination,
                int steps, int passes, uint32_t metaFlags, bool dilate, const TexelIdMap* ids)
{
    if (width <= 0 || height <= 0 || destination == nullptr)
        return false;
    std::vector<uint8_t> image;
    if (!RenderMetaPassToImage(albedo, width, height, records, metaFlags, image))
        return false;
    DilateAndDownsample(image.data(), width, height, steps, passes, destination, ids, dilate);
    return true;
}
} // namespace

bool RenderGIAlbedo(int width, int height, const std::vector<GIRendererRecord>& records, uint8_t* destination,
                    int steps, int passes, uint32_t metaFlags, bool dilate, const TexelIdMap* ids)
{
    if (!CanRenderGIMetaPasses())
    {
        NUVRA_ERROR_MSG("Error: Global Illumination requires a graphics device to render albedo.");
        return false;
    }
    return RenderPass(true, width, height, records, destination, steps, passes, metaFlags, dilate, ids);
}

bool RenderGIEmission(int width, int height, const std::vector<GIRendererRecord>& records, uint8_t* destination,
                      int steps, int passes, uint32_t metaFlags, bool dilate, const TexelIdMap* ids)
{
    return RenderPass(false, width, height, records, destination, steps, passes, metaFlags, dilate, ids);
}

void CollectGIRendererRecords(const Hash128& hash, std::vector<GIRendererRecord>& renderers)
{
    // Cleared first, so that missing settings or an unknown system give an empty list and not the
    // records of an earlier call.
    renderers.clear();
    const LightmapSettings* ls = GetLightmapSettingsPtr();
    if (ls == nullptr)
        return;
    const EnlightenSceneMapping& mapping = ls->m_EnlightenSceneMapping;
    const int32_t system = mapping.FindSystemIndex(hash);
    if (system < 0)
        return;
    const EnlightenSystemInformation& info = mapping.m_Systems[size_t(system)];
    for (uint32_t i = 0; i < info.rendererSize; ++i)
    {
        // Added in 64 bits, so a large rendererIndex cannot wrap round to a small one; a range
        // running past m_Renderers ends the list early.
        const uint64_t at = uint64_t(info.rendererIndex) + i;
        if (at >= mapping.m_Renderers.size())
            break;
        const EnlightenRendererInformation& entry = mapping.m_Renderers[size_t(at)];
        GIRendererRecord r;
        r.instanceID = entry.renderer;
        r.lightmapST = GetDynamicLightmapSTInSystem(FindGIMeshRenderer(entry.renderer), entry);
        Vector4f chunk;
        Nuvra::Object* terrain = FindGITerrain(entry.renderer);
        if (terrain != nullptr && mapping.GetTerrainChunkUVST(entry.renderer, hash, chunk))
        {
            r.terrainScale[0] = chunk.x;
            r.terrainScale[1] = chunk.y;
            r.terrainOffset[0] = chunk.z;
            r.terrainOffset[1] = chunk.w;
            // The identity transform, which stays in effect when there is no terrain manager.
            Vector4f t(1, 1, 0, 0);
            if (ITerrainManager* terrains = GetITerrainManager())
                terrains->GetTerrainChunkDynamicUVST(*terrain, t);
            const Vector4f l = r.lightmapST;
            // The chunk's transform applies first and the system's second: l.x * (u * t.x + t.z) +
            // l.z. With l = (0.5, 0.5, 0.25, 0) and t = (0.5, 0.5, 0.5, 0) the x scale is 0.25 and
            // the x offset 0.5.
            r.lightmapST = Vector4f(l.x * t.x, l.y * t.y, l.z + l.x * t.z, l.w + l.y * t.w);
        }
        renderers.push_back(r);
    }
}

int WarmUpSystemAlbedoAndEmission(const Geo::GeoGuid& guid, RadiositySystemData* record, bool renderEmission,
                                  bool emissionIncludesBaked)
{
    int32_t w = 0, h = 0;
    if (!CanRenderGIMetaPasses() || !HasEnlightenRuntimeManager() || record == nullptr ||
        record->GetAlbedoBuffer() == nullptr || record->GetEmissionBuffer() == nullptr || !record->GetOutputSize(w, h))
        return 0;
    std::vector<GIRendererRecord> renderers;
    CollectGIRendererRecords(GuidToHash128(guid), renderers);
    std::vector<uint8_t> image;
    int draws = 0;
    // Sizes and flags mirror RenderSystemAlbedoAndEmission and must change together with it, or
    // the warm-up prepares other draws than the render makes. A failed albedo pass skips emission
    // too.
    if (!RenderMetaPassToImage(true, 2 * w, 2 * h, renderers, kGIMetaAlbedo, image, &draws) || !renderEmission)
        return draws;
    // 6 is kGIMetaEmissionRealtime | kGIMetaEmissionBaked, 2 the realtime flag alone.
    RenderMetaPassToImage(false, 2 * w, 2 * h, renderers, emissionIncludesBaked ? 6u : 2u, image, &draws);
    return draws;
}

bool RenderSystemAlbedoAndEmission(const Geo::GeoGuid& guid, RadiositySystemData* record, bool renderEmission,
                                   bool emissionIncludesBaked)
{
    if (!HasEnlightenRuntimeManager() || record == nullptr || record->GetAlbedoBuffer() == nullptr ||
        record->GetEmissionBuffer() == nullptr)
        return false;
    int32_t w = 0, h = 0;
    if (!record->GetOutputSize(w, h))
        return false;
    // One halving takes the 2w x 2h image back to w x h, so a 64 x 32 system is drawn at 128 x 64
    // and needs 8192 bytes here.
    const size_t bytes = size_t(w) * size_t(h) * 4;
    std::vector<uint8_t> scratch(bytes);
    std::vector<GIRendererRecord> renderers;
    CollectGIRendererRecords(GuidToHash128(guid), renderers);
    // The id map limits the dilation only when it has the size of the drawn image, 2w x 2h.
    if (!RenderGIAlbedo(2 * w, 2 * h, renderers, scratch.data(), 1, 1, kGIMetaAlbedo, true, record->texelIdMap))
        return false;
    std::memcpy(record->GetAlbedoBuffer(), scratch.data(), bytes);
    if (!renderEmission)
    {
        // Zeros replace the emission of an earlier render, which would otherwise stay in the
        // buffer.
        std::memset(record->GetEmissionBuffer(), 0, bytes);
        return true;
    }
    const uint32_t flags = emissionIncludesBaked ? 6u : 2u;
    // When this pass fails, the new albedo is already stored and the emission buffer keeps its old
    // content.
    if (!RenderGIEmission(2 * w, 2 * h, renderers, scratch.data(), 1, 1, flags, true, record->texelIdMap))
        return false;
    std::memcpy(record->GetEmissionBuffer(), scratch.data(), bytes);
    return true;
}
