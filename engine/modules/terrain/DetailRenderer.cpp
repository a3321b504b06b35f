/*
 * Draws a terrain's detail patches for one camera per Render call. Render refreshes the prototypes
 * and atlas, works out which patches lie within reach, and fetches a mesh per non-empty patch and
 * mode through GetPatch, which stamps the cache entry with the current frame number. Entries that
 * pass the distance and frustum tests are queued on the camera with their mode's shader values.
 * The stamp links the passes: drawing skips entries with an older one and the last pass destroys
 * them, so fetching must come first and eviction last.
 */
#include "engine/modules/terrain/DetailRenderer.h"

#include "engine/core/Geometry/AABBUtility.h"
#include "engine/core/Geometry/FrustumUtility.h"
#include "engine/core/Geometry/Intersection.h"
#include "engine/core/Geometry/Plane.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshIntermediateRenderer.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/modules/terrain/TerrainData.h"

#include <algorithm>
#include <cmath>

namespace Nuvra
{
namespace
{
// Indexed by render mode, so the order must follow DetailRenderMode: 0 billboard, 1 vertex-lit, 2
// waving grass.
const char* const kShaderNames[DetailRenderer::kModeCount] = {
    "Hidden/TerrainEngine/Details/BillboardWavingDoublePass", "Hidden/TerrainEngine/Details/Vertexlit",
    "Hidden/TerrainEngine/Details/WavingDoublePass"};

struct DetailPropertyIDs
{
    int32_t cutoff = -1, mainTex = -1, maxDistanceSqr = -1, cameraPosition = -1, waveAndDistance = -1,
            wavingTint = -1, cameraRight = -1, cameraUp = -1;
};
DetailPropertyIDs gIDs;
// The lambda runs once during static initialisation, so the ids are requested before a renderer
// created after start-up uses them.
[[maybe_unused]] const bool s_IDs = [] {
    ShaderPropertyName::Init(gIDs.cutoff, "_Cutoff");
    ShaderPropertyName::Init(gIDs.mainTex, "_MainTex");
    ShaderPropertyName::Init(gIDs.maxDistanceSqr, "_maxDistanceSqr");
    ShaderPropertyName::Init(gIDs.cameraPosition, "_CameraPosition");
    ShaderPropertyName::Init(gIDs.waveAndDistance, "_WaveAndDistance");
    ShaderPropertyName::Init(gIDs.wavingTint, "_WavingTint");
    ShaderPropertyName::Init(gIDs.cameraRight, "_CameraRight");
    ShaderPropertyName::Init(gIDs.cameraUp, "_CameraUp");
    return true;
}();

Shader* FindShader(const char* name)
{
    ScriptMapper* mapper = GetScriptMapper();
    return mapper != nullptr ? mapper->FindShader(name) : nullptr;
}

// A length of 1e-5 or less gives the zero vector instead of a division by almost nothing. Render
// meets this case when the camera looks straight up or down.
Vector3f NormalisedOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector3f(0, 0, 0);
}
} // namespace

// The instance ID is kept beside the pointer so that Render can check that the data object still
// exists before it uses the pointer.
DetailRenderer::DetailRenderer(TerrainData& data, const Vector3f& position)
    : m_Data(&data), m_DataID(data.GetInstanceID()), m_Position(position)
{
    bool fellBack = false;
    for (int mode = 0; mode < kModeCount; ++mode)
    {
        Shader* shader = FindShader(kShaderNames[mode]);
        if (shader == nullptr)
        {
            // The fallback is chosen per mode, but the error is logged once after the loop however
            // many modes needed it. If this shader is not found either, the mode's material stays
            // null, which the rest of the class has to allow for.
            shader = FindShader("Diffuse");
            fellBack = true;
        }
        if (shader == nullptr)
            continue;
        m_Materials[mode] = Material::CreateMaterial(shader, kTerrainHideFlags);
        if (m_Materials[mode] != nullptr)
            m_Materials[mode]->SetFloat(gIDs.cutoff, 0.375f);
    }
    if (fellBack)
        NUVRA_ERROR_MSG("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse "
                        "shader in Graphics settings.");
}

// The renderer owns its materials and each cached patch mesh, so both are destroyed here.
DetailRenderer::~DetailRenderer()
{
    for (Material*& material : m_Materials)
    {
        DestroySingleObject(material);
        material = nullptr;
    }
    for (PatchCache& cache : m_Caches)
    {
        for (auto& entry : cache)
            DestroySingleObject(entry.second.mesh);
        cache.clear();
    }
}

void DetailRenderer::ErasePatch(PatchCache& cache, PatchCache::iterator entry)
{
    DestroySingleObject(entry->second.mesh);
    cache.erase(entry);
}

// Returns the cached entry, building its mesh on first use with the terrain size that Render last
// stored. Density and size therefore count only at build time, not on a cache hit. The reference
// stays valid while other patches are added, because std::map does not move its nodes.
DetailPatchRenderData& DetailRenderer::GetPatch(int column, int row, int mode, float density)
{
    const uint32_t count = uint32_t(m_Data->GetDetailDatabase().m_PatchCount);
    // The key is the row-major cell number: with 16 patches a side, column 3 of row 2 has key 3 +
    // 2 * 16 = 35.
    DetailPatchRenderData& entry = m_Caches[mode][uint32_t(column) + uint32_t(row) * count];
    if (!entry.built)
    {
        entry.mesh = m_Data->GetDetailDatabase().BuildPatchMesh(column, row, mode, m_TerrainSize, density);
        // A null result is cached too. Testing built instead of mesh keeps a patch without objects
        // of this mode from being generated again each frame.
        entry.noMesh = entry.mesh == nullptr;
        entry.column = column;
        entry.row = row;
        entry.built = true;
    }
    entry.lastUsedFrame = m_Frame;
    return entry;
}

DetailRenderer::Range DetailRenderer::ComputeRange(const Vector3f& r, const Vector3f& size, int C, float distance)
{
    // Sizes of 0 or values out of int range give the border patches only.
    auto toInt = [](double v) {
        // NaN becomes 0, and the limit of 2^20 keeps the conversion defined and the sums cx + ex
        // and cz + ez within int.
        return v != v ? 0 : int(std::clamp(v, -1048576.0, 1048576.0));
    };
    // The offset is rounded to the nearest patch border, and the reach is rounded up plus one
    // patch to make up for that. With 16 patches over 1000 units, an offset of 500 and a distance
    // of 80, cx is 8 and ex is ceil(1.28) + 1 = 3, giving columns 5 to 11.
    const int cx = toInt(std::floor(double(C) * r.x / size.x + 0.5));
    const int cz = toInt(std::floor(double(C) * r.z / size.z + 0.5));
    const int ex = toInt(std::ceil(double(C) * distance / size.x) + 1.0);
    const int ez = toInt(std::ceil(double(C) * distance / size.z) + 1.0);
    Range range;
    range.firstColumn = std::min(C - 1, std::max(0, cx - ex));
    range.lastColumn = std::min(C - 1, std::max(0, cx + ex));
    range.firstRow = std::min(C - 1, std::max(0, cz - ez));
    range.lastRow = std::min(C - 1, std::max(0, cz + ez));
    return range;
}

void DetailRenderer::Render(Camera& camera, int32_t layer, bool, float distance, float density)
{
    m_DrawCount = 0;
    // Compares the object now registered under the ID with the stored pointer, which must not be
    // dereferenced before this test. The draw count is already 0 at this point.
    if (PPtr<TerrainData>(m_DataID).Get() != m_Data)
        return;
    // NaN fails the comparison with itself and becomes density 0.
    density = density == density ? std::clamp(density, 0.0f, 1.0f) : 0.0f;
    DetailDatabase& details = m_Data->GetDetailDatabase();
    // The waves advance only while the world is playing. With strength 0.5, a frame of 0.02 s adds
    // 0.02 * 0.5 * 0.05 = 0.0005.
    if (const TimeManager* time = GetTimeManagerPtr(); time != nullptr && IsWorldPlaying())
        m_WaveTime += time->GetDeltaTime() * details.m_WavingGrassStrength * 0.05f;
    ++m_Frame;
    m_TerrainSize = m_Data->GetHeightmap().GetTerrainSize();
    const int C = details.m_PatchCount;
    if (C <= 0)
        return;
    // Must come before GetAtlas and the patch builds, since the refresh can replace the atlas and
    // the prototype uvs that point into it.
    details.RefreshPrototypesIfDirty();
    for (Material* material : m_Materials)
        if (material != nullptr && material->HasProperty(gIDs.mainTex))
            material->SetTexture(gIDs.mainTex, details.GetAtlas());

    const Transform& transform = camera.GetTransform();
    const Vector3f r = transform.GetPosition() - m_Position;
    const Range range = ComputeRange(r, m_TerrainSize, C, distance);
    const float d2 = distance * distance;
    Plane planes[6];
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), planes);
    Shader* billboardShader = m_Materials[0] != nullptr ? m_Materials[0]->GetShader() : nullptr;
    // Without a supported billboard shader the visit starts at mode 1. Mode 0 entries then get no
    // new stamp and are evicted below.
    const int firstMode = billboardShader != nullptr && billboardShader->IsSupported() ? 0 : 1;

    for (int row = range.firstRow; row <= range.lastRow; ++row)
        for (int column = range.firstColumn; column <= range.lastColumn; ++column)
        {
            if (details.IsPatchEmpty(column, row))
                continue;
            for (int mode = firstMode; mode < kModeCount; ++mode)
            {
                DetailPatchRenderData& entry = GetPatch(column, row, mode, density);
                // Cleared before the tests, so a patch that is culled this frame does not keep an
                // earlier result. It keeps its mesh all the same, because GetPatch has stamped it.
                entry.visible = false;
                if (entry.mesh == nullptr)
                    continue;
                const AABB& bounds = entry.mesh->GetBounds();
                // Mesh bounds are relative to the terrain, and so is r. Only the frustum test
                // below needs the box moved to world space.
                if (CalculateSqrDistance(r, bounds) > d2)
                    continue;
                const AABB world(bounds.m_Center + m_Position, bounds.m_Extent);
                entry.visible = IntersectAABBFrustumFull(world, planes);
            }
        }

    // Projects world up onto the camera's view plane by dropping the depth part in camera space.
    // The cross product of back and up then gives right: an unrotated camera has back (0, 0, -1)
    // and up (0, 1, 0), hence right (1, 0, 0).
    Vector3f up = transform.InverseTransformDirection(Vector3f(0, 1, 0));
    up.z = 0;
    up = NormalisedOrZero(transform.TransformDirection(up));
    const Vector3f back = transform.TransformDirection(Vector3f(0, 0, -1));
    const Vector3f right = NormalisedOrZero(Vector3f(back.y * up.z - back.z * up.y, back.z * up.x - back.x * up.z,
                                                     back.x * up.y - back.y * up.x));
    m_LastUp = Vector4f(up.x, up.y, up.z, 0);
    m_LastRight = Vector4f(right.x, right.y, right.z, 0);
    Matrix4x4f matrix;
    matrix.SetTranslate(m_Position);

    for (int mode = 0; mode < kModeCount; ++mode)
    {
        // One block serves all patches of a mode. The modes differ in the wave amount, which is 0
        // for vertex-lit details so that they do not sway.
        PropertyBlock block;
        block.AddFloat(gIDs.maxDistanceSqr, d2);
        const float cameraPosition[4] = {r.x, r.y, r.z, 1.0f / d2};
        block.AddVector(gIDs.cameraPosition, cameraPosition);
        const float wave[4] = {m_WaveTime, details.m_WavingGrassSpeed * 0.4f,
                               mode == kDetailVertexLit ? 0.0f : details.m_WavingGrassAmount * 6.0f, d2};
        block.AddVector(gIDs.waveAndDistance, wave);
        block.AddColor(gIDs.wavingTint, details.m_WavingGrassTint);
        const float rightValue[4] = {right.x, right.y, right.z, 0};
        const float upValue[4] = {up.x, up.y, up.z, 0};
        block.AddVector(gIDs.cameraRight, rightValue);
        block.AddVector(gIDs.cameraUp, upValue);
        const int32_t materialID = m_Materials[mode] != nullptr ? m_Materials[mode]->GetInstanceID() : 0;
        for (auto& [key, entry] : m_Caches[mode])
        {
            // A patch not visited this frame has left the range: its flag is last frame's.
            if (!entry.visible || entry.lastUsedFrame != m_Frame)
                continue;
            MeshIntermediateRenderer* renderer = AddMeshIntermediateRenderer(
                matrix, entry.mesh, materialID, layer, 0, true, 0, &camera.GetIntermediateRenderers());
            if (renderer == nullptr)
                continue;
            PropertyBlock& properties = renderer->GetOrCreateProperties();
            properties = block;
            // Hashed after the copy, so that the hash covers the values just assigned.
            properties.ComputeHash();
            for (int k = 0; k < 2; ++k)
            {
                // The unsigned 16-bit 65535 stands for no lightmap and has to be turned into -1
                // explicitly, as a plain cast would keep 65535.
                renderer->SetLightmapIndex(m_LightmapIndex[k] == 65535 ? -1 : int32_t(m_LightmapIndex[k]), k);
                renderer->SetLightmapST(k, m_LightmapST[k]);
            }
            ++m_DrawCount;
        }
    }

    for (PatchCache& cache : m_Caches)
        for (auto it = cache.begin(); it != cache.end();)
        {
            // Erasing a map entry invalidates only its own iterator, so the next one is taken
            // first. Meshes queued above carry the current stamp and are not destroyed here.
            auto next = std::next(it);
            if (it->second.lastUsedFrame < m_Frame)
                ErasePatch(cache, it);
            it = next;
        }
}
} // namespace Nuvra
