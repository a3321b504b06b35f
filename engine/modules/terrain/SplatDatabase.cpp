/*
 * Blends the tiled layer textures of a terrain, weighted by its alpha maps, into one base map, and
 * the layers' specular or metallic values into a smaller second map. `GetSplatMaps` unpacks the
 * alpha maps into a weight table, `RecalculateBasemap` fills both maps from it and `UploadBasemap`
 * finishes them on the main thread. Loading may fill the maps on another thread first; a base map
 * with instance ID 0 is one that still waits for `UploadBasemap`. Later changes only set
 * `m_Dirty`, and `UpdateBasemapIfDirty` does the rebuild.
 */
#include "engine/modules/terrain/SplatDatabase.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/TerrainTransfer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace Nuvra
{
namespace
{
// Base maps larger than this are refused ("Unable to create base map"), and alpha maps are read
// at most this wide: the sizes come from asset data.
constexpr int kMaxBasemapResolution = 4096;
constexpr int kMaxAlphamapResolution = 4096;

// Null for ID 0, for an object that is not found and for one of another class; the class test is
// what makes the cast below valid. `threaded` selects the lookup that may run off the main thread.
Texture2D* ToTexture2D(int32_t instanceID, bool threaded)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = threaded ? Object::IDToPointerThreadSafe(instanceID, true) : PPtr<Texture2D>(instanceID).Get();
    if (object == nullptr || !IsDerivedFrom(object->GetCachedClassID(), Texture2D::kClassID))
        return nullptr;
    return static_cast<Texture2D*>(object);
}

// trunc(v), with values outside the int range (and NaN) kept in range.
int32_t Trunc(double v)
{
    // Only NaN differs from itself. It can arise from 0 / 0, as with a terrain size and a tile
    // size that are both 0.
    if (!(v == v))
        return 0;
    // Converting a double outside the int range is undefined, so it is limited first.
    return int32_t(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}
// 16.16 fixed point: 1.5 becomes 98304.
int32_t Fix(double v)
{
    return Trunc(v * 65536.0);
}

// Scales four packed bytes by a / 256, two at a time so that each product has 16 bits of room. A
// byte of 255 at weight 255 gives 65025 >> 8 = 254. While the weights of a pixel add up to 255 or
// less, summed results cannot carry from one byte into the next.
uint32_t BlendInteger(uint32_t t, uint32_t a)
{
    return ((((t & 0x00FF00FFu) * a) >> 8) & 0x00FF00FFu) | ((((t >> 8) & 0x00FF00FFu) * a) & 0xFF00FF00u);
}

// Red goes in the lowest byte; the loops that unpack a sum into `out` rely on this order.
uint32_t Word(const ColorRGBA32& c)
{
    return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}

struct LayerSampler
{
    std::vector<ColorRGBA32> texels;
    std::vector<float> linear;
    int32_t width = 1;
    int32_t xMask = 0, yMask = 0, xStep = 0, yStep = 0, xStart = 0, y = 0;
    int32_t x = 0, rowOffset = 0;
    bool nonZeroColorSpace = false;
};

// The texture of the base map: kept when it already fits, else resized or created.
bool PrepareBasemapTexture(Texture2D*& texture, int size)
{
    // The second map's size is a quarter of the base map resolution at most, so a resolution below
    // 4 gives 0 there and is refused.
    if (size <= 0 || size > kMaxBasemapResolution)
        return false;
    if (texture != nullptr)
    {
        if (texture->GetDataWidth() == size && texture->GetDataHeight() == size &&
            texture->GetTextureFormat() == kTexFormatRGBA32 && texture->HasMipMaps())
            return true;
        return texture->Resize(size, size, kTexFormatRGBA32, true);
    }
    auto* created = static_cast<Texture2D*>(ProduceObjectOfClass<Texture2D>(kMemTerrain, kCreateObjectFromLoadingThread));
    if (created == nullptr)
        return false;
    if (!created->InitTexture(size, size, kTexFormatRGBA32, true))
    {
        // `texture` is still null here, so a failed start leaves nothing behind.
        Object::DeleteObject(created);
        return false;
    }
    texture = created;
    return true;
}

void DestroyTexture(Texture2D*& texture)
{
    if (texture == nullptr)
        return;
    // A texture that was never given an instance ID is deleted directly; one that has an ID goes
    // through the regular destruction.
    if (texture->GetInstanceID() != 0)
        DestroySingleObject(texture);
    else
        Object::DeleteObject(texture);
    texture = nullptr;
}
} // namespace

int32_t SplatDatabase::OwnerID() const
{
    return m_Owner != nullptr ? m_Owner->GetInstanceID() : 0;
}

// Names, types and order are the stored format. The two base maps are not part of it, which is why
// they are computed again after loading.
void SplatDatabase::Transfer(::Transfer& transfer)
{
    TerrainTransfer::StructArray(transfer, "m_Splats", m_Splats, 0, [&](SplatPrototype& splat) {
        TerrainTransfer::Struct(transfer, kTransferElementName, "SplatPrototype", 0, [&] {
            TransferPPtr(transfer, "texture", "PPtr<Texture2D>", splat.texture);
            TransferPPtr(transfer, "normalMap", "PPtr<Texture2D>", splat.normalMap);
            TransferVector2f(transfer, "tileSize", splat.tileSize);
            TransferVector2f(transfer, "tileOffset", splat.tileOffset);
            TransferVector4f(transfer, "specularMetallic", splat.specularMetallic);
            TransferField(transfer, "smoothness", splat.smoothness);
        });
    });
    TerrainTransfer::StructArray(transfer, "m_AlphaTextures", m_AlphaTextures, 0, [&](int32_t& texture) {
        TransferPPtr(transfer, kTransferElementName, "PPtr<Texture2D>", texture);
    });
    TransferField(transfer, "m_AlphamapResolution", m_AlphamapResolution);
    TransferField(transfer, "m_BaseMapResolution", m_BaseMapResolution);
    TransferField(transfer, "m_ColorSpace", m_ColorSpace);
    TransferField(transfer, "m_MaterialRequiresMetallic", m_MaterialRequiresMetallic);
    TransferField(transfer, "m_MaterialRequiresSmoothness", m_MaterialRequiresSmoothness);
    transfer.Align();
}

// Does nothing if a texture is not available yet; `AwakeFromLoad` then finds no fresh base map and
// computes it.
void SplatDatabase::AwakeFromLoadThreaded()
{
    RecalculateBasemap(true);
}

void SplatDatabase::AwakeFromLoad()
{
    // Comes first because the weights are read from these maps.
    CreateMissingAlphamaps();
    // A base map with instance ID 0 was filled by the loading thread and only needs finishing.
    // None at all, or one already in use from before, means computing it here.
    if (m_Basemap == nullptr || m_Basemap->GetInstanceID() != 0)
        RecalculateBasemap(false);
    else
        UploadBasemap();
}

void SplatDatabase::Cleanup()
{
    DestroyTexture(m_Basemap);
    DestroyTexture(m_SpecularMetallicBasemap);
}

void SplatDatabase::CreateMissingAlphamaps()
{
    // One map holds the weights of four layers, so 5 layers need (5 + 3) / 4 = 2 maps.
    const size_t needed = (m_Splats.size() + 3) / 4;
    // A stored list shorter than the layers need grows to it.
    if (m_AlphaTextures.size() < needed)
        m_AlphaTextures.resize(needed, 0);
    for (size_t i = 0; i < needed; ++i)
    {
        if (ToTexture2D(m_AlphaTextures[i], false) != nullptr)
            continue;
        // The first map starts with red at 1, giving layer 0 the full weight everywhere; further
        // maps start at zero, so their layers do not show.
        Texture2D* map = CreateAlphamap(i == 0 ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f);
        m_AlphaTextures[i] = map != nullptr ? map->GetInstanceID() : 0;
        // The base map may have been blended without this map, so it has to be made again.
        m_Dirty = true;
    }
}

Texture2D* SplatDatabase::CreateAlphamap(float r, float g, float b, float a)
{
    const int resolution = m_AlphamapResolution;
    if (resolution <= 0 || resolution > kMaxAlphamapResolution)
        return nullptr;
    Texture2D* map = CreateTexture2DObject();
    if (map == nullptr)
        return nullptr;
    if (!map->Resize(resolution, resolution, kTexFormatARGB32, true))
    {
        DestroySingleObject(map);
        return nullptr;
    }
    map->SetWrapMode(1);
    const ColorRGBA32 c(ColorRGBAf(r, g, b, a));
    ImageReference image;
    if (!map->GetWriteImageReference(image, 0, 0))
        NUVRA_ERROR_MSG("Unable to retrieve image reference");
    else
    {
        for (int row = 0; row < image.GetHeight(); ++row)
        {
            uint8_t* p = image.GetRowPtr(row);
            for (int column = 0; column < image.GetWidth(); ++column, p += 4)
            {
                // The format stores alpha first, unlike the r, g, b, a order of `ColorRGBA32`.
                p[0] = c.a;
                p[1] = c.r;
                p[2] = c.g;
                p[3] = c.b;
            }
        }
        map->Apply(true, false);
    }
    map->SetName(Format("SplatAlpha %u", unsigned(m_AlphaTextures.size())).c_str());
    return map;
}

// Fills `out` with one byte per layer and texel, the n weights of a texel side by side: layer l of
// texel t is at t * n + l. May change `m_AlphamapResolution`, so callers must read that field
// after the call.
void SplatDatabase::GetSplatMaps(std::vector<uint8_t>& out, bool threaded)
{
    const size_t n = m_Splats.size();
    for (size_t i = 0; i < m_AlphaTextures.size(); ++i)
    {
        Texture2D* map = ToTexture2D(m_AlphaTextures[i], threaded);
        if (map == nullptr)
            NUVRA_ERROR_OBJ(Format("splatdatabase alphamap %d is null", int(i)).c_str(), OwnerID());
        else if (map->GetDataWidth() != m_AlphamapResolution)
        {
            if (i > 0)
                NUVRA_ERROR_OBJ(
                    Format("splatdatabase alphamap %d texture size doesn't match to other alphamap textures.", int(i))
                        .c_str(),
                    OwnerID());
            else
            {
                ReportEngineMessage(Format("splatdatabase alphamap %d texture size doesn't match alphamap resolution "
                                           "setting: please resave the terrain asset.",
                                           int(i))
                                        .c_str(),
                                    0, "", __LINE__, kLogWarningWithFileLine, OwnerID());
                // The first map decides the resolution. If the setting says 512 and map 0 is 256
                // wide, 256 is used from here on, and later maps are compared with that.
                m_AlphamapResolution = map->GetDataWidth();
            }
        }
    }
    // A resolution from the data outside what any map can have weighs nothing.
    if (m_AlphamapResolution <= 0 || m_AlphamapResolution > kMaxAlphamapResolution)
        m_AlphamapResolution = 1;
    const size_t r = size_t(m_AlphamapResolution);
    out.assign(n * r * r, 0);
    std::vector<ColorRGBA32> scratch(r * r);
    for (size_t i = 0; i < m_AlphaTextures.size(); ++i)
    {
        Texture2D* map = ToTexture2D(m_AlphaTextures[i], threaded);
        // The size is tested before the pixels are read, since `scratch` holds exactly r * r
        // texels.
        const bool fits = map != nullptr && size_t(map->GetDataWidth()) == r && size_t(map->GetDataHeight()) == r &&
                          map->GetPixels32(0, scratch.data(), int(scratch.size()));
        if (!fits)
        {
            NUVRA_ERROR_OBJ(Format("splatdatabase alphamap %d is invalid", int(i)).c_str(), OwnerID());
            // An unusable map counts as weight 0 for its layers, rather than leaving the previous
            // map's texels in `scratch`.
            std::fill(scratch.begin(), scratch.end(), ColorRGBA32(0, 0, 0, 0));
        }
        // Signed, because there may be more maps than the layers need. With 5 layers, map 1 has 1
        // channel in use, and map 2 gets 5 - 8 = -3 and so none.
        const int64_t left = int64_t(n) - int64_t(4 * i);
        const size_t channels = left <= 0 ? 0 : size_t(std::min<int64_t>(4, left));
        for (size_t k = 0; k < channels; ++k)
            for (size_t t = 0; t < r * r; ++t)
            {
                const ColorRGBA32& c = scratch[t];
                const uint8_t value = k == 0 ? c.r : k == 1 ? c.g : k == 2 ? c.b : c.a;
                out[t * n + 4 * i + k] = value;
            }
    }
}

// Computes both maps from scratch. An early return leaves `m_Dirty` and `m_ColorSpace` as they
// were, so a rebuild that was due stays due.
void SplatDatabase::RecalculateBasemap(bool threaded)
{
    // Off the main thread a missing texture is no error, as it may just not be loaded yet.
    if (threaded && !AreSplatTexturesAvailable())
        return;
    const int E = m_BaseMapResolution;
    if (!PrepareBasemapTexture(m_Basemap, E))
    {
        NUVRA_ERROR_OBJ("Unable to create base map", OwnerID());
        return;
    }
    const int alphaForSize = m_AlphamapResolution > 0 ? m_AlphamapResolution : 1;
    // With a base map of 1024 and alpha maps of 512 this is min(512, 256) = 256.
    const int M = std::min(alphaForSize, E / 4);
    if (!PrepareBasemapTexture(m_SpecularMetallicBasemap, M))
    {
        NUVRA_ERROR_OBJ("Unable to create base map", OwnerID());
        return;
    }
    const Vector3f size = m_Owner != nullptr ? m_Owner->GetHeightmap().GetTerrainSize() : Vector3f(1, 1, 1);
    const size_t n = m_Splats.size();

    std::vector<LayerSampler> samplers(n);
    for (size_t i = 0; i < n; ++i)
    {
        const SplatPrototype& splat = m_Splats[i];
        LayerSampler& s = samplers[i];
        Texture2D* texture = ToTexture2D(splat.texture, threaded);
        if (texture == nullptr)
        {
            NUVRA_ERROR_OBJ(Format("TerrainData is missing splat texture %d.", int(i)).c_str(), OwnerID());
            // The layer becomes plain white and keeps its weight.
            s.texels.assign(1, ColorRGBA32(255, 255, 255, 255));
            continue;
        }
        // How often the texture repeats across the terrain: 1000 units with tiles of 10 give 100.
        const double tilesX = double(size.x) / double(splat.tileSize.x);
        const double tilesZ = double(size.z) / double(splat.tileSize.y);
        // Base map pixels per repeat, at least 1 so that the division below is valid: 1024 / 100
        // gives 10.
        const int64_t cellsX = std::max(1, Trunc(double(E) / tilesX));
        const int64_t cellsZ = std::max(1, Trunc(double(E) / tilesZ));
        const int64_t ratio = int64_t(texture->GetDataWidth()) * texture->GetDataHeight() / (cellsX * cellsZ);
        // Picks the mip with about one texel per pixel, rounding towards the finer one, because
        // the sampling below takes single texels without filtering. A 512 x 512 texture over 10 x
        // 10 pixels has a ratio of 2621, half its log2 is 5.68, so mip 5 with 16 x 16 texels is
        // read.
        int mip = ratio > 0 ? Trunc(0.5 * std::log2(double(ratio))) : 0;
        mip = std::clamp(mip, 0, std::max(0, texture->CountMipmaps() - 1));
        const int minimum = GetMinimumTextureMipSize(texture->GetTextureFormat());
        const int w = std::max(texture->GetDataWidth() >> mip, minimum);
        const int h = std::max(texture->GetDataHeight() >> mip, minimum);
        s.texels.assign(size_t(w) * size_t(h), ColorRGBA32(0, 0, 0, 0));
        if (!texture->GetPixels32(mip, s.texels.data(), int(s.texels.size())))
        {
            std::fill(s.texels.begin(), s.texels.end(), ColorRGBA32(0, 0, 0, 0));
            NUVRA_ERROR_OBJ("Failed to get pixels of splat texture", OwnerID());
        }
        // The base map's alpha carries smoothness. A texture with an alpha channel supplies its
        // own; otherwise the layer's value is written in, 0.5 becoming 127.
        if (m_MaterialRequiresSmoothness && !HasAlphaTextureFormat(texture->GetTextureFormat()))
        {
            const uint8_t alpha = uint8_t(std::clamp(Trunc(double(splat.smoothness) * 255.0), 0, 255));
            for (ColorRGBA32& t : s.texels)
                t.a = alpha;
        }
        s.width = w;
        // Wraps a position by masking: for 256 texels the mask is 0x00FFFFFF, and texel 256
        // becomes 0 again. The result of the & is never above the mask, which keeps the texel
        // index inside the row.
        s.xMask = w * 65536 - 1;
        s.yMask = h * 65536 - 1;
        // Texels per base map pixel. In the example above this is 100 * 16 / 1024 = 1.5625, stored
        // as 102400.
        s.xStep = Fix(tilesX * w / E);
        s.yStep = Fix(tilesZ * h / E);
        // The tile offset in texels: 5 units with tiles of 10 is half a repeat, 8 of 16 texels.
        s.xStart = Fix(tilesX * (double(splat.tileOffset.x) / size.x) * w);
        // Half a step is added to sample at pixel centres. y runs on from row to row, while x is
        // set again at the start of each row.
        s.y = (Fix(tilesZ * (double(splat.tileOffset.y) / size.z) * h) + s.yStep / 2) & s.yMask;
        s.nonZeroColorSpace = texture->GetColorSpace() != 0;
    }

    bool anyColorSpace = false;
    for (const LayerSampler& s : samplers)
        anyColorSpace = anyColorSpace || s.nonZeroColorSpace;
    bool linear = false;
    if (n >= 1 && anyColorSpace)
    {
        m_Basemap->SetColorSpaceNoApply(1);
        // Blending in linear light needs both a layer texture with a colour space other than 0 and
        // an active colour space of 1.
        linear = GetActiveColorSpace() == 1;
    }
    else
        m_Basemap->SetColorSpaceNoApply(0);
    if (linear)
        for (LayerSampler& s : samplers)
        {
            // Only scaled to 0..1 here; the squaring in the pixel loop does the conversion to
            // linear.
            s.linear.resize(s.texels.size() * 4);
            for (size_t t = 0; t < s.texels.size(); ++t)
            {
                s.linear[4 * t + 0] = s.texels[t].r / 255.0f;
                s.linear[4 * t + 1] = s.texels[t].g / 255.0f;
                s.linear[4 * t + 2] = s.texels[t].b / 255.0f;
                s.linear[4 * t + 3] = s.texels[t].a / 255.0f;
            }
        }

    std::vector<uint8_t> weights;
    GetSplatMaps(weights, threaded);
    // Read after `GetSplatMaps`, which may have corrected it. The steps below are derived from
    // this value, so they match the weight table.
    const int64_t R = m_AlphamapResolution;

    m_Basemap->UnshareTextureData();
    ImageReference image;
    if (m_Basemap->GetWriteImageReference(image, 0, 0))
    {
        if (n == 0)
        {
            // Without layers the weight table is empty and must not be indexed; the base map is
            // plain white.
            for (int row = 0; row < image.GetHeight(); ++row)
                std::memset(image.GetRowPtr(row), 255, size_t(image.GetWidth()) * 4);
        }
        else
        {
            // Alpha map texels per pixel in 16.16: 512 / 1024 is 32768, so column 3 reads weight
            // column 98304 >> 16 = 1.
            const int64_t step = (R * 65536) / E;
            for (int row = 0; row < E && row < image.GetHeight(); ++row)
            {
                for (LayerSampler& s : samplers)
                {
                    s.x = (s.xStart + s.xStep / 2) & s.xMask;
                    s.rowOffset = (s.y >> 16) * s.width;
                }
                const int64_t weightRow = std::min<int64_t>((row * step) >> 16, R - 1);
                uint8_t* out = image.GetRowPtr(row);
                for (int column = 0; column < E && column < image.GetWidth(); ++column, out += 4)
                {
                    const int64_t weightColumn = std::min<int64_t>((column * step) >> 16, R - 1);
                    const uint8_t* a = &weights[size_t((weightRow * R + weightColumn) * int64_t(n))];
                    uint32_t sum = 0;
                    float total[4] = {0, 0, 0, 0};
                    for (size_t i = 0; i < n; ++i)
                    {
                        LayerSampler& s = samplers[i];
                        const size_t texel = size_t(s.rowOffset) + size_t(s.x >> 16);
                        s.x = (s.x + s.xStep) & s.xMask;
                        if (linear)
                        {
                            const float weight = a[i] / 255.0f;
                            for (int c = 0; c < 4; ++c)
                            {
                                const float t = s.linear[4 * texel + size_t(c)];
                                // Squaring stands in for the gamma curve, and the square root
                                // below undoes it. White at weight 128 over black gives 180 this
                                // way, but 127 in the integer blend.
                                total[c] += t * t * weight;
                            }
                        }
                        else
                            sum += BlendInteger(Word(s.texels[texel]), a[i]);
                    }
                    if (linear)
                        for (int c = 0; c < 4; ++c)
                            out[c] = total[c] > 0 ? uint8_t(std::min(255.0f, std::sqrt(total[c]) * 255.0f)) : 0;
                    else
                    {
                        out[0] = uint8_t(sum);
                        out[1] = uint8_t(sum >> 8);
                        out[2] = uint8_t(sum >> 16);
                        out[3] = uint8_t(sum >> 24);
                    }
                }
                // Advances once per row, after every column has used the old row offset.
                for (LayerSampler& s : samplers)
                    s.y = (s.y + s.yStep) & s.yMask;
            }
        }
    }

    std::vector<uint32_t> colors(n);
    for (size_t i = 0; i < n; ++i)
    {
        const Vector4f& sm = m_Splats[i].specularMetallic;
        // Where metallic is required, w is copied to all three colour channels; otherwise x, y and
        // z are taken as the colour.
        const ColorRGBAf f = m_MaterialRequiresMetallic ? ColorRGBAf(sm.w, sm.w, sm.w, 1) : ColorRGBAf(sm.x, sm.y, sm.z, sm.w);
        ColorRGBA32 c(f);
        // With alpha fixed at 255, the blended alpha follows the total weight of the layers: 254
        // for one layer at 255.
        c.a = 255;
        colors[i] = Word(c);
    }
    m_SpecularMetallicBasemap->UnshareTextureData();
    ImageReference metallic;
    if (m_SpecularMetallicBasemap->GetWriteImageReference(metallic, 0, 0))
    {
        const int64_t step = (R * 65536) / M;
        for (int row = 0; row < M && row < metallic.GetHeight(); ++row)
        {
            const int64_t weightRow = std::min<int64_t>((row * step) >> 16, R - 1);
            uint8_t* out = metallic.GetRowPtr(row);
            for (int column = 0; column < M && column < metallic.GetWidth(); ++column, out += 4)
            {
                const int64_t weightColumn = std::min<int64_t>((column * step) >> 16, R - 1);
                uint32_t sum = 0;
                // Without layers this map is all zeros, unlike the white base map.
                if (n > 0)
                {
                    const uint8_t* a = &weights[size_t((weightRow * R + weightColumn) * int64_t(n))];
                    for (size_t i = 0; i < n; ++i)
                        sum += BlendInteger(colors[i], a[i]);
                }
                out[0] = uint8_t(sum);
                out[1] = uint8_t(sum >> 8);
                out[2] = uint8_t(sum >> 16);
                out[3] = uint8_t(sum >> 24);
            }
        }
    }
    // Only level 0 was written, so the smaller levels have to be derived from it again.
    m_Basemap->GenerateMipmaps();
    m_SpecularMetallicBasemap->GenerateMipmaps();
    // On the loading thread this is left to `AwakeFromLoad`.
    if (!threaded)
        UploadBasemap();
    // `GetBasemap` compares this with the active colour space to see whether the blend still
    // applies.
    m_ColorSpace = GetActiveColorSpace();
    m_Dirty = false;
}

// Gives new textures their instance IDs, which is what makes the getters return them. Needs both
// maps and does nothing if either is missing.
void SplatDatabase::UploadBasemap()
{
    if (m_Basemap == nullptr || m_SpecularMetallicBasemap == nullptr)
        return;
    if (m_Basemap->GetInstanceID() == 0)
    {
        for (Texture2D* texture : {m_Basemap, m_SpecularMetallicBasemap})
        {
            if (texture->GetInstanceID() == 0)
                Object::AllocateAndAssignInstanceID(texture);
            texture->SetHideFlags(kTerrainHideFlags);
            texture->SetWrapMode(1);
        }
    }
    // Runs for maps that already had an ID too, since their pixels have just been rewritten.
    m_Basemap->OnAfterLoad(0);
    m_SpecularMetallicBasemap->OnAfterLoad(0);
}

void SplatDatabase::UpdateBasemapIfDirty()
{
    if (m_Dirty)
        RecalculateBasemap(false);
}

// Rebuilds when the active colour space has changed, but does not look at `m_Dirty`; pending edits
// need `UpdateBasemapIfDirty` first.
Texture2D* SplatDatabase::GetBasemap()
{
    if (m_ColorSpace != GetActiveColorSpace())
        RecalculateBasemap(false);
    return m_Basemap != nullptr && m_Basemap->GetInstanceID() != 0 ? m_Basemap : nullptr;
}

// Has no colour space check of its own; the rebuild in `GetBasemap` renews this map as well.
Texture2D* SplatDatabase::GetSpecularMetallicBasemap()
{
    return m_SpecularMetallicBasemap != nullptr && m_SpecularMetallicBasemap->GetInstanceID() != 0
               ? m_SpecularMetallicBasemap
               : nullptr;
}

Texture2D* SplatDatabase::GetAlphaTexture(int index) const
{
    if (index < 0 || size_t(index) >= m_AlphaTextures.size())
        return nullptr;
    return ToTexture2D(m_AlphaTextures[size_t(index)], false);
}

// Only a real change marks the maps for a rebuild, so setting the same value repeatedly costs
// nothing.
void SplatDatabase::SetMaterialRequiresMetallic(bool value)
{
    if (value != m_MaterialRequiresMetallic)
        m_Dirty = true;
    m_MaterialRequiresMetallic = value;
}

void SplatDatabase::SetMaterialRequiresSmoothness(bool value)
{
    if (value != m_MaterialRequiresSmoothness)
        m_Dirty = true;
    m_MaterialRequiresSmoothness = value;
}

// Uses the thread-safe lookup, as the loading thread calls it. ID 0 counts as unavailable, so one
// layer without a texture leaves the whole computation to the main thread. Normal maps are not
// checked because the base maps do not use them.
bool SplatDatabase::AreSplatTexturesAvailable() const
{
    for (const SplatPrototype& splat : m_Splats)
        if (ToTexture2D(splat.texture, true) == nullptr)
            return false;
    for (int32_t map : m_AlphaTextures)
        if (ToTexture2D(map, true) == nullptr)
            return false;
    return true;
}
} // namespace Nuvra
