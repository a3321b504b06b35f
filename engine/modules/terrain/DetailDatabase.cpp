/*
 * Keeps a terrain's detail layers, such as grass and small meshes, and turns one patch of them
 * into a drawable mesh. Loading brings in per-cell object counts and prototypes and may pack a
 * texture atlas on the loading thread; a later refresh extracts each prototype's geometry and
 * moves its uvs into that atlas. Building a patch walks the counts twice, first to size the arrays
 * and then to scatter the objects. Both walks read the geometry left by the refresh, so that has
 * to come first, and a prototype without vertices is skipped. Random placement is seeded per cell,
 * so an unchanged patch rebuilds to the same layout.
 */
#include "engine/modules/terrain/DetailDatabase.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/ColorTransfer.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/VertexChannels.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/gfx/textures/TexturePacking.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/TerrainTransfer.h"
#include "engine/modules/terrain/TreeDatabase.h"
#include "engine/modules/terrain/wind/PerlinNoise.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace Nuvra
{
namespace
{
// Handles one prototype record for reading, writing and remapping alike. The order of the calls is
// the order of the stored fields.
void TransferPrototype(Transfer& transfer, DetailPrototype& p)
{
    TerrainTransfer::Struct(transfer, kTransferElementName, "DetailPrototype", 0, [&] {
        transfer.SetVersion(2);
        TransferPPtr(transfer, "prototype", "PPtr<GameObject>", p.prototype);
        TransferPPtr(transfer, "prototypeTexture", "PPtr<Texture2D>", p.prototypeTexture);
        // Only the two references above matter to a remapping pass; the plain values below hold no
        // object ids.
        if (transfer.IsRemapping())
            return;
        TransferField(transfer, "minWidth", p.minWidth);
        TransferField(transfer, "maxWidth", p.maxWidth);
        TransferField(transfer, "minHeight", p.minHeight);
        TransferField(transfer, "maxHeight", p.maxHeight);
        TransferField(transfer, "noiseSpread", p.noiseSpread);
        TransferField(transfer, "bendFactor", p.bendFactor);
        TransferColorRGBAf(transfer, "healthyColor", p.healthyColor, kTransferMetaCompactValue);
        TransferColorRGBAf(transfer, "dryColor", p.dryColor, kTransferMetaCompactValue);
        TransferField(transfer, "lightmapFactor", p.lightmapFactor);
        TransferField(transfer, "renderMode", p.renderMode);
        TransferField(transfer, "usePrototypeMesh", p.usePrototypeMesh);
        // A prototype stored before the mesh switch existed uses its mesh when it has one.
        if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
            p.usePrototypeMesh = IsObjectAvailable(p.prototype) ? 1 : 0;
    });
}
} // namespace

// Runs in two shapes: a remapping pass that visits just the object references, and a full pass
// over all stored fields. A new field that holds a reference has to be added to both.
void DetailDatabase::Transfer(::Transfer& transfer)
{
    transfer.SetVersion(2);
    if (transfer.IsRemapping())
    {
        TerrainTransfer::StructArray(transfer, "m_DetailPrototypes", m_DetailPrototypes, 0,
                                     [&](DetailPrototype& p) { TransferPrototype(transfer, p); });
        m_Trees->Transfer(transfer);
        TerrainTransfer::StructArray(transfer, "m_PreloadTextureAtlasData", m_PreloadTextureAtlasData, 0,
                                     [&](int32_t& t) { TransferPPtr(transfer, kTransferElementName, "PPtr<Texture2D>", t); });
        return;
    }
    // Counts lie layer after layer: layerIndices[i] names the prototype, and its m_PatchSamples by
    // m_PatchSamples counts start at i times the cells per layer. ValidatePatches checks this
    // shape, as reading alone does not.
    TerrainTransfer::StructArray(transfer, "m_Patches", m_Patches, 0, [&](DetailPatch& patch) {
        TerrainTransfer::Struct(transfer, kTransferElementName, "DetailPatch", 0, [&] {
            TerrainTransfer::Struct(transfer, "bounds", "AABB", 0, [&] {
                TransferVector3f(transfer, "m_Center", patch.bounds.m_Center);
                TransferVector3f(transfer, "m_Extent", patch.bounds.m_Extent);
            });
            TransferArrayField(transfer, "layerIndices", patch.layerIndices);
            transfer.Align();
            TransferArrayField(transfer, "numberOfObjects", patch.numberOfObjects);
            transfer.Align();
        });
    });
    TerrainTransfer::StructArray(transfer, "m_DetailPrototypes", m_DetailPrototypes, 0,
                                 [&](DetailPrototype& p) { TransferPrototype(transfer, p); });
    TransferField(transfer, "m_PatchCount", m_PatchCount);
    TransferField(transfer, "m_PatchSamples", m_PatchSamples);
    TerrainTransfer::StructArray(transfer, "m_RandomRotations", m_RandomRotations, 0,
                                 [&](Vector3f& v) { TransferVector3f(transfer, kTransferElementName, v); });
    TransferColorRGBAf(transfer, "WavingGrassTint", m_WavingGrassTint, kTransferMetaCompactValue);
    TransferField(transfer, "m_WavingGrassStrength", m_WavingGrassStrength);
    TransferField(transfer, "m_WavingGrassAmount", m_WavingGrassAmount);
    TransferField(transfer, "m_WavingGrassSpeed", m_WavingGrassSpeed);
    m_Trees->Transfer(transfer);
    // Data stored as version 1 switches the tree database to ignoring prefab scale, after the
    // trees' own fields have been read.
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
        m_Trees->SetIgnorePrefabScale();
    TerrainTransfer::StructArray(transfer, "m_PreloadTextureAtlasData", m_PreloadTextureAtlasData, 0,
                                 [&](int32_t& t) { TransferPPtr(transfer, kTransferElementName, "PPtr<Texture2D>", t); });
}
} // namespace Nuvra

// ---- Run time ----

namespace Nuvra
{
namespace
{
// Ordered dither thresholds: each number from 1 to 64 occurs once, so a fractional object count
// rounds up in a matching share of every 8 by 8 block of cells.
constexpr int kDitherMatrix[8][8] = {
    {1, 49, 13, 61, 4, 52, 16, 64},  {33, 17, 45, 29, 36, 20, 48, 32}, {9, 57, 5, 53, 12, 60, 8, 56},
    {41, 25, 37, 21, 44, 28, 40, 24}, {3, 51, 15, 63, 2, 50, 14, 62},  {35, 19, 47, 31, 34, 18, 46, 30},
    {11, 59, 7, 55, 10, 58, 6, 54},  {43, 27, 39, 23, 42, 26, 38, 22}};

// The largest mesh a prototype may bring: its indices must fit 16 bits unchanged.
constexpr size_t kMaxPrototypeVertices = 65536;

const Vector3f kUp(0, 1, 0);

// Looks an object up by instance id; id 0 means no reference and gives null without a lookup.
template <class T>
T* Resolve(int32_t id)
{
    return id != 0 ? PPtr<T>(id).Get() : nullptr;
}

// Every cell of every layer present, with sizes that agree with the layers.
bool PatchIsConsistent(const DetailPatch& patch, int samples)
{
    // No counts at all is the valid form of an empty patch, whatever layerIndices holds.
    if (patch.numberOfObjects.empty())
        return true;
    // Computed in 64 bits because 65536 samples a side would already give 2^32 cells and wrap a
    // 32-bit product to 0. A negative sample count is treated as 0 and then rejected below.
    const uint64_t cells = uint64_t(uint32_t(std::max(samples, 0))) * uint64_t(uint32_t(std::max(samples, 0)));
    return samples > 0 && uint64_t(patch.layerIndices.size()) * cells == uint64_t(patch.numberOfObjects.size());
}

// Packs a billboard corner's sideways and upward offset into a tangent, leaving z and w at 0.
Vector4f Tangent(float x, float y)
{
    return Vector4f(x, y, 0, 0);
}
} // namespace

// Spreads one seed over the four state words. The added 1 keeps the state from being all zero,
// which the shifts and xors in Get could never leave: seed 0 gives x = 0 but y = 1.
void DetailRand::SetSeed(uint32_t seed)
{
    x = seed;
    y = x * 1812433253u + 1u;
    z = y * 1812433253u + 1u;
    w = z * 1812433253u + 1u;
}

// One xorshift step: the words move down by one and the new w mixes the old x with the old w. The
// result is the new w, so every call advances the sequence and the order of calls decides what
// each caller gets.
uint32_t DetailRand::Get()
{
    const uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}

// Takes the low 23 bits, which a float holds exactly, and divides by 2^23 - 1. The result runs
// from 0 to 1 with both ends included.
float DetailRand::GetFloat()
{
    return float(Get() & 0x7FFFFFu) / 8388607.0f;
}

// Scales a cell's count by the density and rounds by dithering instead of to the nearest. With n =
// 1 and density 0.5, cells whose matrix value is 33 or more reach 1 and keep their object, while
// the others drop it, so half the cells stay filled. The sizing and the filling pass both use this
// function so that their counts agree.
int DetailObjectCount(int n, float density, int row, int column)
{
    if (n < 1)
        return 0;
    // Lies strictly between 0 and 1 (0.5/64 to 63.5/64), so at density 1 the count comes back
    // unchanged. The mask by 7 repeats the matrix every 8 cells.
    const float threshold = (float(kDitherMatrix[column & 7][row & 7]) - 0.5f) / 64.0f;
    return int(float(n) * density + threshold);
}

// Emptying the vertices is what marks a prototype as unusable: the sizing and the filling pass
// both skip it then.
void DetailPrototype::ClearMeshData()
{
    vertices.clear();
    uvs.clear();
    colors.clear();
    triangles.clear();
}

// Does not call Cleanup, which is where the atlas is destroyed.
DetailDatabase::~DetailDatabase() = default;

// Loading-thread half of the load. It packs the preloaded textures without uploading them and
// leaves prototypes marked dirty for RefreshPrototypes, which does the rest.
void DetailDatabase::AwakeFromLoadThreaded()
{
    m_PrototypesDirty = true;
    CreateAtlasFromPreload();
}

void DetailDatabase::AwakeFromLoad()
{
    RefreshPrototypes();
}

void DetailDatabase::RefreshPrototypesIfDirty()
{
    if (m_PrototypesDirty)
        RefreshPrototypes();
}

// Releases the atlas and forgets the preload rectangles, so the next refresh creates a new atlas.
void DetailDatabase::Cleanup()
{
    if (m_Atlas != nullptr)
    {
        // An atlas made on the loading thread has no instance id until RefreshPrototypes assigns
        // one. Cleaned up before that, it is deleted directly instead of through the regular
        // destroy call.
        if (m_Atlas->GetInstanceID() != 0)
            DestroySingleObject(m_Atlas);
        else
            Object::DeleteObject(m_Atlas);
    }
    m_Atlas = nullptr;
    m_PreloadRects.clear();
}

// Brings loaded patches into a shape the mesh passes can index. A patch whose counts do not fit
// its layers is emptied whole; otherwise just the layers naming a missing prototype are removed.
void DetailDatabase::ValidatePatches()
{
    const size_t prototypes = m_DetailPrototypes.size();
    const int samples = m_PatchSamples;
    // Collects bad indices over all patches, so that an index used by many patches is reported
    // once.
    std::set<int> removed;
    for (DetailPatch& patch : m_Patches)
    {
        // Stored counts that do not cover every layer's cells exactly cannot be read safely.
        if (!PatchIsConsistent(patch, samples))
        {
            patch.layerIndices.clear();
            patch.numberOfObjects.clear();
            continue;
        }
        if (patch.numberOfObjects.empty())
            continue;
        const size_t cells = size_t(samples) * size_t(samples);
        for (size_t i = 0; i < patch.layerIndices.size();)
        {
            // The index stays put after a removal, because the next layer has moved into this
            // slot.
            if (patch.layerIndices[i] < prototypes)
            {
                ++i;
                continue;
            }
            removed.insert(patch.layerIndices[i]);
            patch.layerIndices.erase(patch.layerIndices.begin() + std::ptrdiff_t(i));
            // The layer's block of counts has to go together with its index, or later layers would
            // read their neighbour's counts. With 16 samples a side, removing layer 1 erases
            // counts 256 to 511.
            patch.numberOfObjects.erase(patch.numberOfObjects.begin() + std::ptrdiff_t(i * cells),
                                        patch.numberOfObjects.begin() + std::ptrdiff_t((i + 1) * cells));
        }
    }
    for (int index : removed)
        NUVRA_ERROR_OBJ(Format("Detail removed: invalid detail layer %d", index).c_str(),
                        m_Owner != nullptr ? m_Owner->GetInstanceID() : 0);
}

// Rebuilds each prototype's geometry from its mesh or as a textured quad, with uvs still relative
// to its own texture. The output has one entry per prototype, null where there is no texture to
// pack, so that atlas rectangle i always belongs to prototype i.
void DetailDatabase::SetupPrototypes(std::vector<Texture2D*>& textures)
{
    textures.assign(m_DetailPrototypes.size(), nullptr);
    for (size_t i = 0; i < m_DetailPrototypes.size(); ++i)
    {
        DetailPrototype& p = m_DetailPrototypes[i];
        GameObject* go = Resolve<GameObject>(p.prototype);
        // Stays null while the prototype is usable; otherwise it holds the text of the warning.
        // nameFirst puts the object's name before that text.
        const char* failure = nullptr;
        bool nameFirst = false;
        if (p.usePrototypeMesh != 0 && go != nullptr)
        {
            // The chain below stops at the first thing missing, and each test relies on the
            // pointer assigned by the ones before it.
            auto* renderer = static_cast<Renderer*>(go->QueryComponentDerivedFrom(25));
            Material* material = nullptr;
            MeshFilter* filter = nullptr;
            Mesh* mesh = nullptr;
            if (renderer == nullptr)
                failure = "Missing renderer ";
            else if (renderer->GetMaterialCount() != 1)
            {
                failure = " must have exactly one material.";
                nameFirst = true;
            }
            else if ((material = Resolve<Material>(renderer->GetMaterial(0))) == nullptr)
                failure = "Missing material ";
            else if ((filter = static_cast<MeshFilter*>(go->QueryComponentByClassID(MeshFilter::kClassID))) == nullptr)
                failure = "Missing mesh filter ";
            else if ((mesh = Resolve<Mesh>(filter->GetSharedMeshID())) == nullptr)
                failure = "Missing mesh ";
            else if (mesh->GetVertexCount() == 0 ||
                     mesh->GetChannelBegin(kShaderChannelVertex, kChannelFormatFloat, 3).data == nullptr)
                failure = "No vertices available ";
            else if (mesh->GetVertexCount() > kMaxPrototypeVertices)
                failure = "Too many vertices for a detail mesh (more than 65536) ";
            else if (mesh->GetChannelBegin(kShaderChannelTexCoord0, kChannelFormatFloat, 2).data == nullptr)
                failure = "No uvs available ";
            if (failure == nullptr)
            {
                const uint32_t count = mesh->GetVertexCount();
                p.vertices.resize(count);
                mesh->CopyPositionsOut(p.vertices.data());
                // White is the neutral default: modulating it by the tint in GeneratePatchMesh
                // gives the tint itself. Colours of the mesh replace it when there are any.
                p.colors.assign(count, ColorRGBA32(255, 255, 255, 255));
                if ((mesh->GetAvailableChannels() & (1u << kShaderChannelColor)) != 0)
                    mesh->CopyColors32Out(p.colors.data());
                // Points up by default, so a mesh without normals still has one for each vertex.
                // The copy goes element by element because the stride may be larger than a
                // Vector3f.
                p.normals.assign(count, kUp);
                const StrideIterator normal = mesh->GetChannelBegin(kShaderChannelNormal, kChannelFormatFloat, 3);
                if (normal.data != nullptr)
                    for (uint32_t v = 0; v < count; ++v)
                        std::memcpy(&p.normals[v], normal.data + size_t(v) * size_t(normal.stride), sizeof(Vector3f));
                // The uvs arrive as a flat run of floats, u and v in turn, and are paired up
                // below.
                std::vector<float> uv(size_t(count) * 2);
                mesh->CopyUvOut(0, 2, uv.data());
                p.uvs.resize(count);
                for (uint32_t v = 0; v < count; ++v)
                    p.uvs[v] = Vector2f(uv[2 * v], uv[2 * v + 1]);
                std::vector<int32_t> indices;
                mesh->GetAllTriangles(indices);
                p.triangles.clear();
                p.triangles.reserve(indices.size());
                bool inside = true;
                for (int32_t index : indices)
                {
                    // Tested before the narrowing to 16 bits could hide a bad value. As count is
                    // at most 65536, an index that passes is at most 65535 and survives the cast;
                    // a single failing one rejects the whole prototype.
                    inside = inside && index >= 0 && uint32_t(index) < count;
                    p.triangles.push_back(uint16_t(index));
                }
                // An index past the vertices would reach into another object's vertices.
                if (p.triangles.empty() || !inside)
                    failure = "No triangles available ";
                else if (Texture* texture = material->GetTexture(ShaderPropertyName::NameToID("_MainTex"));
                         texture != nullptr && IsObjectDerivedFrom(texture, Texture2D::kClassID))
                    textures[i] = static_cast<Texture2D*>(texture);
            }
        }
        else if (p.usePrototypeMesh == 0 && Resolve<Texture2D>(p.prototypeTexture) != nullptr)
        {
            // A unit quad standing on y = 0 and centred on x, so scaling it gives width and height
            // directly while its foot stays on the ground. The foot vertices are darker and have
            // alpha 0, the top ones are white and opaque.
            const ColorRGBA32 foot(160, 160, 160, 0), top(255, 255, 255, 255);
            p.vertices = {Vector3f(-0.5f, 0, 0), Vector3f(-0.5f, 1, 0), Vector3f(0.5f, 1, 0), Vector3f(0.5f, 0, 0)};
            p.colors = {foot, top, top, foot};
            p.uvs = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
            p.triangles = {0, 1, 2, 2, 3, 0};
            textures[i] = Resolve<Texture2D>(p.prototypeTexture);
        }
        else
            failure = "Missing prototype ";
        if (failure == nullptr)
            continue;
        // Also drops geometry from an earlier refresh, so a prototype that has become invalid
        // stops being drawn.
        p.ClearMeshData();
        textures[i] = nullptr;
        if (go == nullptr)
            ReportEngineMessage("Missing prototype", 0, "", __LINE__, kLogWarningWithFileLine, 0);
        else
        {
            const std::string text = nameFirst ? std::string(go->GetName()) + failure : failure + std::string(go->GetName());
            ReportEngineMessage(text.c_str(), 0, "", __LINE__, kLogWarningWithFileLine, go->GetInstanceID());
        }
    }
}

// Rebuilds the geometry and then maps it into the atlas, in one of three ways: a new atlas, one
// packed on the loading thread that still needs an id and an upload, or an existing one that is
// packed again. SetupPrototypes has to run first each time, as it resets the uvs; remapping uvs
// that were already mapped would shrink them a second time.
void DetailDatabase::RefreshPrototypes()
{
    std::vector<Texture2D*> textures;
    SetupPrototypes(textures);
    if (m_Atlas == nullptr)
    {
        m_Atlas = CreateTexture2DObject();
        // Without an atlas the prototypes stay dirty, so RefreshPrototypesIfDirty tries again.
        if (m_Atlas == nullptr)
            return;
        m_Atlas->OnAfterLoad(4);
        m_Atlas->InitTexture(2, 2, Texture2D::kFormatARGB32, true);
        m_Atlas->SetHideFlags(kTerrainHideFlags);
        m_Atlas->SetWrapMode(1);
    }
    else if (m_Atlas->GetInstanceID() == 0)
    {
        // No id yet means the atlas came from CreateAtlasFromPreload. Its pixels and rectangles
        // are ready, so this only registers it, applies the rectangles and uploads, without
        // packing again.
        Object::AllocateAndAssignInstanceID(m_Atlas);
        m_Atlas->SetWrapMode(1);
        RemapPrototypeUVs(m_PreloadRects.data(), m_PreloadRects.size());
        m_PreloadRects.clear();
        ApplyPackedTexture(*m_Atlas, false);
        m_PrototypesDirty = false;
        return;
    }
    std::vector<Rectf> rects(textures.size());
    PackAtlas(textures.data(), rects.data(), int(textures.size()), true);
    RemapPrototypeUVs(rects.data(), rects.size());
    m_PrototypesDirty = false;
}

// Packs the stored texture list ahead of time. It is all or nothing: one id that is 0, not loaded
// or not a 2D texture leaves m_Atlas null, and RefreshPrototypes then packs from the prototypes
// themselves.
void DetailDatabase::CreateAtlasFromPreload()
{
    if (m_PreloadTextureAtlasData.empty() || m_Atlas != nullptr)
        return;
    std::vector<Texture2D*> textures;
    for (int32_t id : m_PreloadTextureAtlasData)
    {
        Object* object = id != 0 ? Object::IDToPointerThreadSafe(id, true) : nullptr;
        if (object == nullptr || !IsDerivedFrom(object->GetCachedClassID(), Texture2D::kClassID))
            return;
        textures.push_back(static_cast<Texture2D*>(object));
    }
    auto* atlas = static_cast<Texture2D*>(ProduceObjectOfClass<Texture2D>(kMemTerrain, kCreateObjectFromLoadingThread));
    if (atlas == nullptr)
        return;
    atlas->Reset();
    atlas->OnAfterLoadThreaded();
    atlas->SetHideFlags(kTerrainHideFlags);
    m_Atlas = atlas;
    // Kept until RefreshPrototypes, since the uvs they apply to are built there.
    m_PreloadRects.assign(textures.size(), Rectf());
    PackAtlas(textures.data(), m_PreloadRects.data(), int(textures.size()), false);
}

// Packs the textures into the atlas and fills one rectangle per entry. Null entries are allowed in
// the list and ignored when choosing the colour space.
void DetailDatabase::PackAtlas(Texture2D* const* textures, Rectf* rects, int count, bool upload)
{
    if (m_Atlas == nullptr)
        return;
    // One texture with a nonzero colour space is enough to switch the whole atlas, because all of
    // them share it.
    bool linear = false;
    for (int i = 0; i < count; ++i)
        linear = linear || (textures[i] != nullptr && textures[i]->GetColorSpace() != 0);
    m_Atlas->SetColorSpaceNoApply(linear ? 1 : 0);
    PackTextures(*m_Atlas, 2048, count, textures, rects, 0, upload, false);
}

// Moves uvs from a texture's own 0 to 1 range into its atlas rectangle, in place. With x = 0.5 and
// width = 0.25, u = 1 becomes 0.75.
void DetailDatabase::RemapPrototypeUVs(const Rectf* rects, size_t count)
{
    // A preload list shorter than the prototypes leaves the rest unmapped.
    const size_t n = std::min(count, m_DetailPrototypes.size());
    for (size_t i = 0; i < n; ++i)
    {
        const Rectf& r = rects[i];
        for (Vector2f& uv : m_DetailPrototypes[i].uvs)
            uv = Vector2f(r.x + r.width * uv.x, r.y + r.height * uv.y);
    }
}

// Patches are stored row by row: with 4 patches a side, column 1 of row 2 is entry 9. Null is
// returned for coordinates outside the grid and also when the stored array is shorter than the
// grid.
const DetailPatch* DetailDatabase::GetPatch(int column, int row) const
{
    const int64_t c = m_PatchCount;
    if (column < 0 || row < 0 || column >= c || row >= c)
        return nullptr;
    const uint64_t index = uint64_t(column) + uint64_t(row) * uint64_t(c);
    return index < m_Patches.size() ? &m_Patches[size_t(index)] : nullptr;
}

// A missing patch and one with inconsistent counts both count as empty, so callers need no
// separate check.
bool DetailDatabase::IsPatchEmpty(int column, int row) const
{
    const DetailPatch* patch = GetPatch(column, row);
    return patch == nullptr || patch->numberOfObjects.empty() || !PatchIsConsistent(*patch, m_PatchSamples);
}

// First pass: adds up the vertices and indices that the patch needs for one render mode. An empty
// or inconsistent patch gives 0 for both, which stops BuildPatchMesh before anything is indexed.
void DetailDatabase::ComputePatchMeshSize(const DetailPatch& patch, int mode, float density, int& vertexCount,
                                          int& indexCount)
{
    vertexCount = 0;
    indexCount = 0;
    if (!PatchIsConsistent(patch, m_PatchSamples) || patch.numberOfObjects.empty())
        return;
    const int S = m_PatchSamples;
    const size_t cells = size_t(S) * size_t(S);
    for (size_t i = 0; i < patch.layerIndices.size(); ++i)
    {
        if (patch.layerIndices[i] >= m_DetailPrototypes.size())
            continue;
        const DetailPrototype& p = m_DetailPrototypes[patch.layerIndices[i]];
        if (p.renderMode != mode || p.vertices.empty())
            continue;
        const int pv = int(p.vertices.size()), pi = int(p.triangles.size());
        // Summed in 64 bits, since the counts come from stored data and are capped only
        // afterwards.
        int64_t objects = 0;
        for (int j = 0; j < S; ++j)
            for (int k = 0; k < S; ++k)
                objects += DetailObjectCount(patch.numberOfObjects[i * cells + size_t(j) * size_t(S) + size_t(k)],
                                             density, j, k);
        // Whole objects that still fit after the earlier layers: with room for 10 vertices and a
        // quad of 4, the cap is 2. Earlier layers therefore take the room first.
        const int cap = (kDetailMaxVertices - vertexCount) / pv;
        if (objects > cap)
        {
            ReportEngineMessage("The combined number of detail object vertices in one single patch is exceeding the "
                                "limit (65k). Try decreasing detail density or detail resolution per patch.",
                                0, "", __LINE__, kLogWarningWithFileLine, 0);
            objects = cap;
        }
        vertexCount += int(objects) * pv;
        indexCount += int(objects) * pi;
    }
}

// Returns null when the patch is absent or has nothing to draw in this mode, so no empty mesh is
// created for it. Prototypes are not refreshed here; that has to be done beforehand.
Mesh* DetailDatabase::BuildPatchMesh(int column, int row, int mode, const Vector3f& terrainSize, float density)
{
    const DetailPatch* patch = GetPatch(column, row);
    if (patch == nullptr)
        return nullptr;
    int vertices = 0, indices = 0;
    ComputePatchMeshSize(*patch, mode, density, vertices, indices);
    if (vertices == 0 || indices == 0)
        return nullptr;
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemTerrain, kCreateObjectDefault));
    if (mesh == nullptr)
        return nullptr;
    mesh->OnAfterLoad(4);
    mesh->SetHideFlags(kTerrainHideFlags);
    GeneratePatchMesh(*mesh, column, row, mode, vertices, indices, terrainSize, density);
    return mesh;
}

// Second pass: places the objects and fills the mesh. The sizes must come from
// ComputePatchMeshSize for the same patch, mode and density. That call also rejects inconsistent
// counts, which are indexed here without another check.
void DetailDatabase::GeneratePatchMesh(Mesh& mesh, int column, int row, int mode, int vertexCount, int indexCount,
                                       const Vector3f& size, float density)
{
    const DetailPatch* patch = GetPatch(column, row);
    if (patch == nullptr || m_Owner == nullptr)
        return;
    const Heightmap& heightmap = m_Owner->GetHeightmap();
    const size_t V = size_t(std::max(vertexCount, 0)), I = size_t(std::max(indexCount, 0));
    std::vector<Vector3f> positions(V), normals(V);
    std::vector<ColorRGBA32> colors(V);
    std::vector<Vector2f> uv0(V), uv1(V);
    std::vector<Vector4f> tangents(mode == kDetailBillboard ? V : 0);
    std::vector<uint16_t> indices(I);
    const int C = m_PatchCount, S = m_PatchSamples;
    const size_t cells = size_t(S) * size_t(S);
    const float CS = float(C) * float(S);
    int v = 0, n = 0;
    float maxHalfWidth = 0, maxHeight = 0;
    for (size_t i = 0; i < patch->layerIndices.size() && S >= 1; ++i)
    {
        if (patch->layerIndices[i] >= m_DetailPrototypes.size())
            continue;
        const DetailPrototype& p = m_DetailPrototypes[patch->layerIndices[i]];
        if (p.renderMode != mode || p.vertices.empty())
            continue;
        const int pv = int(p.vertices.size()), pi = int(p.triangles.size());
        for (int j = 0; j < S; ++j)
            for (int k = 0; k < S; ++k)
            {
                const int c = patch->numberOfObjects[i * cells + size_t(j) * size_t(S) + size_t(k)];
                if (c < 1)
                    continue;
                // Seeding from patch, layer and cell makes each cell independent of the others. A
                // lower density therefore removes the last objects of a cell while the remaining
                // ones keep their places.
                m_Random.SetSeed(uint32_t((uint32_t(column) * uint32_t(C) + uint32_t(row)) * 1013u + uint32_t(i * cells) +
                                          uint32_t(j) * uint32_t(S) + uint32_t(k)));
                // Limits the count to what still fits under the vertex limit before density is
                // applied, so v can end below the size computed by the first pass.
                const int fitting = std::min(c, (kDetailMaxVertices - v) / pv);
                const int count = DetailObjectCount(fitting, density, j, k);
                for (int object = 0; object < count; ++object)
                {
                    // The counting pass sized the arrays; nothing is written past them.
                    if (v + pv > vertexCount || n + pi > indexCount)
                        break;
                    // Position across the terrain from 0 to 1: patch, then cell, then a random
                    // spot within the cell. With 4 patches of 8 samples, column 1 and k = 2 start
                    // at 0.3125 and reach 0.34375 at most. Here k runs along x and j along z. The
                    // order of the random draws is part of the layout.
                    const float u = float(column) / float(C) + float(k) / CS + m_Random.GetFloat() / CS;
                    const float w = float(row) / float(C) + float(j) / CS + m_Random.GetFloat() / CS;
                    const Vector3f anchor(size.x * u, heightmap.SampleHeightInterpolated(u, w), size.z * w);
                    // Noise at the object's position drives both colour and size, so neighbours
                    // look alike. A noise value of -0.69 gives t = 0, the dry colour and the
                    // minimum size; 0.793 gives t = 1, the healthy colour and the maximum size.
                    const float t = (PerlinNoise2D(p.noiseSpread * anchor.x, p.noiseSpread * anchor.z) + 0.69f) / 1.483f;
                    const ColorRGBA32 tint(p.healthyColor * t + p.dryColor * (1.0f - t));
                    // Multiplies two 8-bit channels without a division. The added 1 makes a tint
                    // of 255 leave q unchanged, and a tint of 127 turns 160 into 80.
                    auto modulate = [&](const ColorRGBA32& q) {
                        return ColorRGBA32(uint8_t(((tint.r + 1) * q.r) >> 8), uint8_t(((tint.g + 1) * q.g) >> 8),
                                           uint8_t(((tint.b + 1) * q.b) >> 8), uint8_t(((tint.a + 1) * q.a) >> 8));
                    };
                    const ColorRGBA32 white(255, 255, 255, 255);
                    auto vertexColor = [&](int a) { return modulate(size_t(a) < p.colors.size() ? p.colors[size_t(a)] : white); };
                    auto vertexUV = [&](int a) { return size_t(a) < p.uvs.size() ? p.uvs[size_t(a)] : Vector2f(0, 0); };
                    const Vector3f terrainNormal = heightmap.SampleNormalInterpolated(u, w);
                    for (int a = 0; a < pv; ++a)
                    {
                        // The second uv set carries the object's terrain position, the same for
                        // all its vertices, while the first addresses the atlas.
                        uv1[size_t(v + a)] = Vector2f(u, w);
                        uv0[size_t(v + a)] = vertexUV(a);
                        colors[size_t(v + a)] = vertexColor(a);
                    }
                    if (mode == kDetailBillboard)
                    {
                        // Half the interpolated width: a range of 1 to 2 at t = 0.5 gives 0.75 to
                        // each side.
                        const float hw = p.minWidth * 0.5f + (p.maxWidth - p.minWidth) * 0.5f * t;
                        const float h = p.minHeight + (p.maxHeight - p.minHeight) * t;
                        maxHalfWidth = std::max(maxHalfWidth, hw);
                        maxHeight = std::max(maxHeight, h);
                        // In the order of the quad's vertices: foot left, top left, top right,
                        // foot right. The positions all stay at the anchor, so the billboard's
                        // extent exists only in these tangents.
                        const Vector4f corners[4] = {Tangent(-hw, 0), Tangent(-hw, h), Tangent(hw, h), Tangent(hw, 0)};
                        for (int a = 0; a < pv; ++a)
                        {
                            positions[size_t(v + a)] = anchor;
                            normals[size_t(v + a)] = terrainNormal;
                            // Only a quad's four corners have offsets.
                            tangents[size_t(v + a)] = a < 4 ? corners[a] : Vector4f(0, 0, 0, 0);
                        }
                    }
                    else
                    {
                        // A random turn about the vertical axis, built as a quaternion from half
                        // the angle. This third draw per object happens only for modes other than
                        // billboards.
                        const float angle = m_Random.GetFloat() * 6.283185f;
                        const Quaternionf rotation(0, std::sin(angle / 2), 0, std::cos(angle / 2));
                        const float width = (1.0f - t) * p.minWidth + t * p.maxWidth;
                        const float height = (1.0f - t) * p.minHeight + t * p.maxHeight;
                        Matrix4x4f placement, turn;
                        placement.SetTRS(anchor, rotation, Vector3f(width, height, width));
                        // Lit normals get the rotation alone; with the placement matrix they would
                        // also be scaled and moved.
                        if (mode == kDetailVertexLit)
                            turn.SetTRS(Vector3f(0, 0, 0), rotation, Vector3f(1, 1, 1));
                        const bool ownNormals = p.normals.size() == p.vertices.size();
                        for (int a = 0; a < pv; ++a)
                        {
                            positions[size_t(v + a)] = placement.MultiplyPoint3(p.vertices[size_t(a)]);
                            if (mode == kDetailGrass)
                                normals[size_t(v + a)] = terrainNormal;
                            else
                                // A prototype without normals of its own (a texture quad) stands up.
                                normals[size_t(v + a)] = ownNormals ? turn.MultiplyVector3(p.normals[size_t(a)]) : kUp;
                        }
                    }
                    // Shifts the prototype's indices to where its copy starts: the second quad
                    // turns 0, 1, 2, 2, 3, 0 into 4, 5, 6, 6, 7, 4.
                    for (int a = 0; a < pi; ++a)
                        indices[size_t(n + a)] = uint16_t(p.triangles[size_t(a)] + v);
                    v += pv;
                    n += pi;
                }
            }
    }
    mesh.Clear(false);
    // The whole layout at once (positions, normals, colours, two uv sets, tangents for
    // billboards), so that filling the channels below moves no vertex data around.
    const uint32_t channels = mode == kDetailBillboard ? 159u : 31u;
    uint32_t streams[kMaxVertexStreams];
    mesh.ChooseStreamMasks(streams);
    // Uses v, the number of vertices written, instead of vertexCount, so unused entries at the end
    // of the arrays never reach the mesh. The two channel masks differ only in bit 7, the
    // tangents.
    mesh.SetVertexCountAndChannels(uint32_t(v), channels, channels, kDefaultChannelFormats, streams);
    mesh.SetVertices(positions.data(), uint32_t(v));
    mesh.SetNormals(normals.data(), uint32_t(v));
    mesh.SetColors32(colors.data(), uint32_t(v));
    mesh.SetUv(0, uv0.data(), uint32_t(v));
    mesh.SetUv(1, uv1.data(), uint32_t(v));
    if (mode == kDetailBillboard)
        mesh.SetTangents(tangents.data(), uint32_t(v));
    mesh.SetSubMeshIndices16(indices.data(), uint32_t(n), 0, 0);
    mesh.RecalculateBounds();
    if (mode == kDetailBillboard)
    {
        // The computed bounds cover only the anchors, as billboard positions have no extent of
        // their own. Raising the centre and the extent by half the height keeps the bottom and
        // lifts the top: anchors from 10 to 12 with a height of 2 give 10 to 14. Sideways the
        // larger of half width and height is added.
        AABB bounds = mesh.GetBounds();
        const float reach = std::max(maxHalfWidth, maxHeight);
        bounds.m_Center.y += maxHeight * 0.5f;
        bounds.m_Extent.x += reach;
        bounds.m_Extent.y += maxHeight * 0.5f;
        bounds.m_Extent.z += reach;
        mesh.SetBounds(bounds);
    }
}
} // namespace Nuvra
