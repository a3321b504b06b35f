/*
 * Builds terrain test content in memory: height samples with their patch data, splat and detail
 * layers, trees, and the meshes, materials and objects they draw with. Heights flow from a height
 * function through FillHeightmap into 16-bit samples, and FillHeightmapFromSamples derives the
 * errors and ranges of the patches from them. The Add functions append to the databases inside a
 * TerrainData; those for prototypes answer an index that SetDetailLayer or AddTreeInstance then
 * takes. Objects refer to each other by instance ID, with 0 standing for a null argument. The
 * prefab functions look shaders up in the script mapper, so shaders have to be registered before
 * materials are made from them.
 */
#include "tools/terrain/TerrainFixtures.h"

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/BillboardRenderer.h"
#include "engine/gfx/renderers/LODGroup.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/modules/terrain/Terrain.h"
#include "engine/modules/terrain/TerrainData.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <algorithm>
#include <cmath>

namespace Nuvra::Tools
{
extern const char* const kTerrainShaderTexts[];
extern const int kTerrainShaderTextCount;

void RegisterTerrainShaders()
{
    // Instance IDs rather than pointers, kept between calls: a shader destroyed in the meantime is
    // found out because its ID no longer resolves.
    static std::vector<int32_t> made;
    ScriptMapper* mapper = GetScriptMapper();
    if (mapper == nullptr)
    {
        mapper = static_cast<ScriptMapper*>(Object::Produce(ScriptMapper::kClassID, 0, kMemShader, kCreateObjectDefault));
        SetManagerInContext(ManagerContext::kScriptMapper, mapper);
    }
    // An empty list counts as not present; without this the loop below would pass on the first
    // call and nothing would be made.
    bool present = !made.empty();
    for (int32_t id : made)
        present = present && Object::IDToPointer(id) != nullptr;
    if (present)
        return;
    // One missing shader is enough to get here, and then the whole set is made and registered anew
    // under new IDs.
    made.clear();
    for (int i = 0; i < kTerrainShaderTextCount; ++i)
    {
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        const std::string text = kTerrainShaderTexts[i];
        shader->SetScript(EngineString(text.data(), text.size()));
        made.push_back(shader->GetInstanceID());
        // The name is read after SetScript and is not set here, so the mapper gets the name the
        // shader holds once it has its text.
        mapper->AddShader(shader->GetInstanceID(), shader->GetName());
    }
}

float FlatHeight(float, float)
{
    return 0.25f;
}

float HillsHeight(float u, float v)
{
    // A bell-shaped bump: 1 at its centre, about 0.37 (1/e) at a distance of `radius`, and close
    // to 0 at twice that.
    auto hill = [](float du, float dv, float radius) {
        const float d2 = (du * du + dv * dv) / (radius * radius);
        return std::exp(-d2);
    };
    // The terms can add up to nearly 0.99 (0.05 + 0.55 + 0.35 + 0.04), but the hills stand apart:
    // near (0.3, 0.35) the second adds almost nothing and the height is about 0.6, give or take
    // the ripple.
    const float h = 0.05f + 0.55f * hill(u - 0.3f, v - 0.35f, 0.22f) + 0.35f * hill(u - 0.72f, v - 0.68f, 0.18f) +
                    0.04f * std::sin(u * 25.0f) * std::cos(v * 19.0f);
    return std::clamp(h, 0.0f, 0.9f);
}

float StepHeight(float u, float)
{
    return u < 0.5f ? 0.2f : 0.6f;
}

void FillHeightmapFromSamples(Heightmap& heightmap, int levels, const Vector3f& scale,
                              const std::vector<int16_t>& samples)
{
    // A patch is 16 cells wide and shares its edge samples with its neighbours, hence the single
    // extra sample: levels 2 gives 16 * 4 + 1 = 65. `samples` must hold the square of this, as
    // raw() does not check its index.
    const int resolution = 16 * (1 << levels) + 1;
    // The coarsest level is one patch and its index is taken as the last, so one more is the
    // count: levels 2 has 16 + 4 + 1 = 21 patches.
    const int patchCount = Heightmap::PatchIndex(0, 0, levels, levels) + 1;
    std::vector<float> errors(size_t(patchCount), 0.0f);
    std::vector<float> minMax(size_t(patchCount) * 2, 0.0f);
    auto raw = [&](int x, int z) { return float(samples[size_t(x) * size_t(resolution) + size_t(z)]); };
    // Raw 32766 stands for the full height scale.y, so this turns a raw difference into world
    // units.
    const float toWorld = scale.y / 32766.0f;
    // Finest level first: a patch reads the finished errors of its four children one level below.
    for (int level = 0; level <= levels; ++level)
    {
        // With levels 2, level 0 has 4 x 4 patches sampled at every point, and level 2 has one
        // patch that takes every fourth point.
        const int side = 1 << (levels - level);
        const int step = 1 << level;
        for (int pz = 0; pz < side; ++pz)
            for (int px = 0; px < side; ++px)
            {
                const int index = Heightmap::PatchIndex(px, pz, level, levels);
                const int x0 = px * 16 * step, z0 = pz * 16 * step;
                float lo = raw(x0, z0), hi = lo, error = 0.0f;
                // The upper bound is included, so the far edge counts for this patch and for its
                // neighbour alike. For the last patch it is resolution - 1, the last valid index.
                for (int x = x0; x <= x0 + 16 * step; ++x)
                    for (int z = z0; z <= z0 + 16 * step; ++z)
                    {
                        const float h = raw(x, z);
                        lo = std::min(lo, h);
                        hi = std::max(hi, h);
                        // The patch surface over this sample: the cell's triangle of the coarse grid.
                        const int cx = std::min((x - x0) / step, 15), cz = std::min((z - z0) / step, 15);
                        // The limit of 15 on the cell index puts the far edge into the last cell
                        // instead of starting a new one past the patch. At step 4 and x - x0 = 64
                        // the cell is 15, ax is x0 + 60 and tx is 1, so ax + step stays inside the
                        // samples.
                        const int ax = x0 + cx * step, az = z0 + cz * step;
                        const float tx = float(x - ax) / float(step), tz = float(z - az) / float(step);
                        const float h00 = raw(ax, az), h11 = raw(ax + step, az + step);
                        float surface;
                        // Each cell is split along the diagonal from h00 to h11, and both formulas
                        // give the same height on it. With h00 = 0, h10 = 100, h11 = 200, tx =
                        // 0.75 and tz = 0.25 the surface is 75 + 25 = 100. Splitting along the
                        // other diagonal would measure the error against a different surface.
                        if (tx > tz)
                        {
                            const float h10 = raw(ax + step, az);
                            surface = h00 + tx * (h10 - h00) + tz * (h11 - h10);
                        }
                        else
                        {
                            const float h01 = raw(ax, az + step);
                            surface = h00 + tx * (h11 - h01) + tz * (h01 - h00);
                        }
                        // At level 0 the step is 1, every sample is a grid corner and the
                        // difference is 0; errors arise from level 1 up.
                        error = std::max(error, std::fabs(surface - h) * toWorld);
                    }
                // The low bit of c picks the child along x and the high bit along z, so c = 3 is
                // (2 * px + 1, 2 * pz + 1). Taking their maximum keeps the error from shrinking
                // towards coarser levels.
                if (level > 0)
                    for (int c = 0; c < 4; ++c)
                        error = std::max(error, errors[size_t(Heightmap::PatchIndex(2 * px + (c & 1), 2 * pz + (c >> 1),
                                                                                 level - 1, levels))]);
                errors[size_t(index)] = error;
                // Lowest and highest are stored as a pair at 2 * index and 2 * index + 1, as
                // fractions of the height range rather than in world units.
                minMax[2 * size_t(index)] = lo / 32766.0f;
                minMax[2 * size_t(index) + 1] = hi / 32766.0f;
            }
    }
    heightmap.Assign(resolution, resolution, levels, samples, std::move(errors), std::move(minMax), scale, 1.0f);
}

void FillHeightmap(Heightmap& heightmap, int levels, const Vector3f& scale, const HeightFunction& height)
{
    const int resolution = 16 * (1 << levels) + 1;
    std::vector<int16_t> samples(size_t(resolution) * size_t(resolution));
    for (int x = 0; x < resolution; ++x)
        for (int z = 0; z < resolution; ++z)
        {
            // Dividing by resolution - 1 makes the first sample fall on exactly 0 and the last on
            // exactly 1. The clamp keeps the product within 0 to 32766, which fits an int16_t
            // whatever the function answers.
            const float h = std::clamp(height(float(x) / float(resolution - 1), float(z) / float(resolution - 1)), 0.0f, 1.0f);
            // Rounded to nearest: a height of 0.25 is 8191.5 and is stored as 8192.
            samples[size_t(x) * size_t(resolution) + size_t(z)] = int16_t(std::lround(h * 32766.0f));
        }
    FillHeightmapFromSamples(heightmap, levels, scale, samples);
}

TerrainData* CreateTerrainData(const char* name, int levels, const Vector3f& scale, const HeightFunction& height)
{
    auto* data = static_cast<TerrainData*>(Object::Produce(TerrainData::kClassID, 0, kMemTerrain, kCreateObjectDefault));
    if (data == nullptr)
        return nullptr;
    // Reset comes before the name and the heightmap are written, so that these are what the asset
    // keeps.
    data->Reset();
    data->SetName(name);
    FillHeightmap(data->GetHeightmap(), levels, scale, height);
    return data;
}

Texture2D* CreateTestTexture(int width, int height, const ColorRGBA32& color,
                             const std::function<ColorRGBA32(int, int)>& pixel, int format)
{
    Texture2D* texture = CreateTexture2DObject();
    // A texture that could not be initialised is still returned, without pixels; null means only
    // that no texture object was made.
    if (texture == nullptr || !texture->InitTexture(width, height, format, true))
        return texture;
    // Filled with the one colour first, so `color` counts only when no pixel function is given.
    // Rows run along x: texel (x, y) is at y * width + x.
    std::vector<ColorRGBA32> colors(size_t(width) * size_t(height), color);
    if (pixel)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                colors[size_t(y) * size_t(width) + size_t(x)] = pixel(x, y);
    texture->SetPixels32(0, colors.data(), int(colors.size()));
    texture->Apply(true, false);
    return texture;
}

void AddSplatLayer(TerrainData& data, Texture2D* texture, float tileSize, Texture2D* normalMap)
{
    SplatPrototype splat;
    // The splat holds instance IDs and not pointers, so the textures must stay alive for as long
    // as the terrain data is drawn.
    splat.texture = texture != nullptr ? texture->GetInstanceID() : 0;
    splat.normalMap = normalMap != nullptr ? normalMap->GetInstanceID() : 0;
    splat.tileSize = Vector2f(tileSize, tileSize);
    data.GetSplatDatabase().m_Splats.push_back(splat);
}

Texture2D* AddAlphaMap(TerrainData& data, int size, const std::function<ColorRGBA32(int, int)>& weights)
{
    Texture2D* map = CreateTestTexture(size, size, ColorRGBA32(0, 0, 0, 0), weights);
    if (map != nullptr)
        data.GetSplatDatabase().m_AlphaTextures.push_back(map->GetInstanceID());
    // There is one resolution for the whole splat database and the latest call sets it, so the
    // alpha maps of one terrain should all be added with the same size.
    data.GetSplatDatabase().m_AlphamapResolution = size;
    return map;
}

Terrain* CreateTerrainObject(const char* name, TerrainData* data, const Vector3f& position, int layer)
{
    // The list of component names ends with a null pointer.
    const char* const components[] = {"Transform", nullptr};
    GameObject* gameObject = CreateGameObject(name, components);
    if (gameObject == nullptr)
        return nullptr;
    // Layer and position are set before the terrain component is added, and the data is assigned
    // last, so the terrain gets its data on an object that is already placed.
    gameObject->SetLayer(uint32_t(layer));
    gameObject->GetTransform().SetPosition(position);
    auto* terrain = static_cast<Terrain*>(AddComponentWithClassID(*gameObject, Terrain::kClassID, nullptr, nullptr, nullptr));
    if (terrain != nullptr)
        terrain->SetTerrainData(data != nullptr ? data->GetInstanceID() : 0);
    return terrain;
}

std::vector<uint8_t> WriteTerrainFile(TerrainData& data)
{
    SerializedFileBuilder builder;
    builder.AddObject(1, data);
    return builder.Build();
}
} // namespace Nuvra::Tools

namespace Nuvra::Tools
{
// The index answered is the place in the prototype list. SetDetailLayer stores it in one byte, so
// only indices up to 255 can be used there.
int AddDetailTexturePrototype(TerrainData& data, Texture2D* texture, int renderMode, float minWidth, float maxWidth,
                              float minHeight, float maxHeight)
{
    DetailDatabase& details = data.GetDetailDatabase();
    DetailPrototype p;
    p.prototypeTexture = texture != nullptr ? texture->GetInstanceID() : 0;
    p.renderMode = renderMode;
    p.usePrototypeMesh = 0;
    p.minWidth = minWidth;
    p.maxWidth = maxWidth;
    p.minHeight = minHeight;
    p.maxHeight = maxHeight;
    details.m_DetailPrototypes.push_back(p);
    // The entry goes straight into the vector, which tells the database nothing, so the change has
    // to be flagged here.
    details.SetPrototypesDirty();
    return int(details.m_DetailPrototypes.size()) - 1;
}

int AddDetailMeshPrototype(TerrainData& data, GameObject* prefab, int renderMode)
{
    DetailDatabase& details = data.GetDetailDatabase();
    DetailPrototype p;
    p.prototype = prefab != nullptr ? prefab->GetInstanceID() : 0;
    p.renderMode = renderMode;
    // This flag separates the two kinds: 1 goes with the prefab in `prototype`, 0 with
    // `prototypeTexture`. The width and height limits keep the defaults of DetailPrototype.
    p.usePrototypeMesh = 1;
    details.m_DetailPrototypes.push_back(p);
    details.SetPrototypesDirty();
    return int(details.m_DetailPrototypes.size()) - 1;
}

::Mesh* CreateDetailMesh(const std::vector<Vector3f>& positions, const std::vector<int32_t>& triangles, bool normals,
                         bool colors, bool uvs)
{
    auto* mesh = static_cast<::Mesh*>(Object::Produce(::Mesh::kClassID, 0, kMemTerrain, kCreateObjectDefault));
    const uint32_t n = uint32_t(positions.size());
    mesh->SetVertices(positions.data(), n);
    if (normals)
    {
        // Every vertex gets the same normal along +z, whatever way its triangles face.
        const std::vector<Vector3f> up(n, Vector3f(0, 0, 1));
        mesh->SetNormals(up.data(), n);
    }
    if (colors)
    {
        // The four channels all differ, so a mix-up in channel order shows in the result.
        const std::vector<ColorRGBA32> grey(n, ColorRGBA32(100, 150, 200, 250));
        mesh->SetColors32(grey.data(), n);
    }
    if (uvs)
    {
        std::vector<Vector2f> uv(n);
        // Suits a quad centred on x = 0: x from -0.5 to 0.5 becomes u from 0 to 1, and y is used
        // as v unchanged.
        for (uint32_t i = 0; i < n; ++i)
            uv[i] = Vector2f(positions[i].x + 0.5f, positions[i].y);
        mesh->SetUv(0, uv.data(), n);
    }
    mesh->SetSubMeshIndices(triangles.data(), uint32_t(triangles.size()), 0, 0);
    return mesh;
}

::Mesh* CreateTreeMesh(float height, float crownRadius)
{
    auto* mesh = static_cast<::Mesh*>(Object::Produce(::Mesh::kClassID, 0, kMemTerrain, kCreateObjectDefault));
    FillTreeMesh(*mesh, height, crownRadius);
    return mesh;
}

void FillTreeMesh(::Mesh& mesh, float height, float crownRadius)
{
    std::vector<Vector3f> positions, normals;
    std::vector<int32_t> triangles;
    // Adds a triangle with three vertices of its own, which is what makes the shading flat: shared
    // vertices could hold only one normal for several faces. The corner order decides the side the
    // normal points to, and the calls below are ordered so that it points outwards. A triangle
    // without area gets an upward normal instead of a division by zero.
    const auto face = [&](const Vector3f& a, const Vector3f& b, const Vector3f& c) {
        Vector3f n = Cross(b - a, c - a);
        const float length = Magnitude(n);
        n = length > 0 ? n / length : Vector3f(0, 1, 0);
        for (const Vector3f& p : {a, b, c})
        {
            // Taken before the position is pushed, so it is the index that this vertex is about to
            // get.
            triangles.push_back(int32_t(positions.size()));
            positions.push_back(p);
            normals.push_back(n);
        }
    };
    // w is half the trunk's width: a height of 10 gives w = 0.5, a trunk 1 wide and 2 high.
    const float w = height * 0.05f, trunkTop = height * 0.2f;
    const Vector3f corners[4] = {Vector3f(-w, 0, -w), Vector3f(w, 0, -w), Vector3f(w, 0, w), Vector3f(-w, 0, w)};
    // Two triangles for each of the four sides; the ends of the trunk get no faces.
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f a = corners[i], b = corners[(i + 1) % 4];
        const Vector3f up(0, trunkTop, 0);
        face(a, a + up, b + up);
        face(a, b + up, b);
    }
    const Vector3f top(0, height, 0), bottom(0, trunkTop, 0);
    // The crown is widest 35 percent of the way up from its lower tip: at a height of 10 that is 2
    // + 8 * 0.35 = 4.8.
    const float middle = trunkTop + (height - trunkTop) * 0.35f;
    const Vector3f rim[4] = {Vector3f(-crownRadius, middle, 0), Vector3f(0, middle, crownRadius),
                             Vector3f(crownRadius, middle, 0), Vector3f(0, middle, -crownRadius)};
    // Each rim edge carries one face up to the top and one down to the bottom, the latter with its
    // corners in reverse turn so that it also faces outwards. With the trunk this makes 16
    // triangles and 48 vertices.
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f a = rim[i], b = rim[(i + 1) % 4];
        face(a, b, top);
        face(a, bottom, b);
    }
    const uint32_t n = uint32_t(positions.size());
    mesh.SetVertices(positions.data(), n);
    mesh.SetNormals(normals.data(), n);
    const std::vector<Vector2f> uv(n, Vector2f(0.5f, 0.5f));
    mesh.SetUv(0, uv.data(), n);
    mesh.SetSubMeshIndices(triangles.data(), uint32_t(triangles.size()), 0, 0);
    // Done last, as the bounds depend on the vertices set above.
    mesh.RecalculateBounds();
}

GameObject* CreateDetailPrefab(const char* name, ::Mesh* mesh, Texture2D* texture, int materialCount)
{
    GameObject* go = CreateGameObjectWithHideFlags(name, false, 0, nullptr);
    AddComponentWithClassID(*go, Transform::kClassID, nullptr, nullptr, nullptr);
    auto* filter = static_cast<MeshFilter*>(AddComponentWithClassID(*go, MeshFilter::kClassID, nullptr, nullptr, nullptr));
    filter->SetSharedMesh(mesh);
    auto* renderer =
        static_cast<MeshRenderer*>(AddComponentWithClassID(*go, MeshRenderer::kClassID, nullptr, nullptr, nullptr));
    ScriptMapper* mapper = GetScriptMapper();
    // Null when there is no mapper or no such shader is registered; the null is then passed on to
    // CreateMaterial.
    Shader* shader = mapper != nullptr ? mapper->FindShader("Diffuse") : nullptr;
    renderer->SetMaterialCount(materialCount);
    for (int i = 0; i < materialCount; ++i)
    {
        // Each slot gets a material of its own, so changing one leaves the others alone. A slot
        // whose material could not be made stays as SetMaterialCount left it.
        Material* material = Material::CreateMaterial(shader, 0);
        if (material != nullptr)
        {
            material->SetTexture(ShaderPropertyName::NameToID("_MainTex"), texture);
            renderer->SetMaterial(material->GetInstanceID(), i);
        }
    }
    return go;
}

GameObject* CreateLegacyTreePrefab(const char* name, ::Mesh* mesh, Texture2D* texture)
{
    GameObject* go = CreateDetailPrefab(name, mesh, texture, 1);
    ScriptMapper* mapper = GetScriptMapper();
    Shader* leaves = mapper != nullptr ? mapper->FindShader("Nature/Tree Soft Occlusion Leaves") : nullptr;
    auto* renderer = go->QueryComponent<MeshRenderer>();
    Material* material = renderer->GetMaterialCount() > 0 ? PPtr<Material>(renderer->GetMaterial(0)).Get() : nullptr;
    // Only the shader is exchanged, on the material that already carries the texture. Without the
    // leaves shader the prefab keeps \"Diffuse\".
    if (material != nullptr && leaves != nullptr)
        material->SetShader(leaves);
    return go;
}

void SetDetailLayer(TerrainData& data, int patchCount, int patchSamples, int prototype,
                    const std::function<int(int x, int z)>& count)
{
    DetailDatabase& details = data.GetDetailDatabase();
    const size_t patches = size_t(patchCount) * size_t(patchCount);
    // A different grid throws away all patches, including the layers of other prototypes. To build
    // up several layers, give each call the same patchCount and patchSamples.
    if (details.m_PatchCount != patchCount || details.m_PatchSamples != patchSamples || details.m_Patches.size() != patches)
    {
        details.m_PatchCount = patchCount;
        details.m_PatchSamples = patchSamples;
        details.m_Patches.assign(patches, DetailPatch());
    }
    const Vector3f size = data.GetHeightmap().GetTerrainSize();
    const int S = patchSamples;
    for (int row = 0; row < patchCount; ++row)
        for (int column = 0; column < patchCount; ++column)
        {
            std::vector<uint8_t> cells(size_t(S) * size_t(S));
            bool any = false;
            for (int j = 0; j < S; ++j)
                for (int k = 0; k < S; ++k)
                {
                    // Patch and cell are joined into a cell of the whole terrain: with 8 samples,
                    // column 1 and k = 3 give x = 11. Counts are stored as bytes, so 300 becomes
                    // 255 and -1 becomes 0.
                    const int n = std::clamp(count(column * S + k, row * S + j), 0, 255);
                    cells[size_t(j) * size_t(S) + size_t(k)] = uint8_t(n);
                    any = any || n > 0;
                }
            if (!any)
                continue;
            // Patches lie row by row with the column running fastest: in a grid of 4, column 1 of
            // row 2 is patch 9.
            DetailPatch& patch = details.m_Patches[size_t(column) + size_t(row) * size_t(patchCount)];
            // The two lists grow together: one prototype index here, S * S counts below. The
            // counts of a patch's layer n therefore start at n * S * S, and adding to one list
            // alone would shift the later layers. A second call for the same prototype adds
            // another layer and does not replace the first.
            patch.layerIndices.push_back(uint8_t(prototype));
            patch.numberOfObjects.insert(patch.numberOfObjects.end(), cells.begin(), cells.end());
            const float w = size.x / float(patchCount), d = size.z / float(patchCount);
            // Centre and half size of the patch, over the terrain's full height. On a terrain 100
            // wide with 4 patches, column 1 is centred at 37.5 and reaches 12.5 to each side.
            patch.bounds = AABB(Vector3f((float(column) + 0.5f) * w, size.y * 0.5f, (float(row) + 0.5f) * d),
                                Vector3f(w * 0.5f, size.y * 0.5f, d * 0.5f));
        }
}
} // namespace Nuvra::Tools

namespace Nuvra::Tools
{
GameObject* CreateLODTreePrefab(const char* name, ::Mesh* mesh, int meshLODs, bool billboard, int billboardAt)
{
    GameObject* root = CreateGameObjectWithHideFlags(name, false, 0, nullptr);
    AddComponentWithClassID(*root, Transform::kClassID, nullptr, nullptr, nullptr);
    // A billboard without a given level adds one; with a given level it takes the place of a mesh.
    // So meshLODs 3 makes four levels with the billboard last, while billboardAt 1 keeps three,
    // with meshes in 0 and 2. A billboardAt past the last level yields no billboard.
    const int levels = meshLODs + (billboard && billboardAt < 0 ? 1 : 0);
    std::vector<LOD> lods(size_t(std::max(levels, 0)));
    for (int level = 0; level < levels; ++level)
    {
        const bool isBillboard = billboard && (billboardAt >= 0 ? level == billboardAt : level == levels - 1);
        GameObject* child = isBillboard ? CreateGameObjectWithHideFlags("Billboard", false, 0, nullptr)
                                        : CreateDetailPrefab("LOD", mesh, nullptr, 1);
        if (isBillboard)
        {
            // CreateDetailPrefab has already given the mesh children a transform; the billboard
            // child needs its own before it can be parented below.
            AddComponentWithClassID(*child, Transform::kClassID, nullptr, nullptr, nullptr);
            AddComponentWithClassID(*child, ::BillboardRenderer::kClassID, nullptr, nullptr, nullptr);
        }
        child->GetTransform().SetParent(&root->GetTransform());
        // Asked for by base class, so the same line finds a mesh renderer or a billboard renderer.
        auto* renderer = static_cast<Renderer*>(child->QueryComponentDerivedFrom(Renderer::kClassID));
        // The heights fall with each level: 0.5, 0.25, then about 0.167.
        lods[size_t(level)].screenRelativeHeight = 0.5f / float(level + 1);
        lods[size_t(level)].renderers.push_back(renderer != nullptr ? renderer->GetInstanceID() : 0);
    }
    auto* group = static_cast<::LODGroup*>(AddComponentWithClassID(*root, ::LODGroup::kClassID, nullptr, nullptr, nullptr));
    // Set once all children exist, since the levels refer to their renderers by instance ID.
    group->SetLODs(lods.data(), int(lods.size()));
    return root;
}

int AddTreePrototype(TerrainData& data, GameObject* prefab, float bendFactor)
{
    auto& prototypes = data.GetTreeDatabase().GetPrototypes();
    prototypes.push_back(TreePrototype{prefab != nullptr ? prefab->GetInstanceID() : 0, bendFactor});
    return int(prototypes.size()) - 1;
}

void AddTreeInstance(TerrainData& data, int prototype, const Vector3f& position, float widthScale, float heightScale,
                     float rotation)
{
    TreeInstance tree;
    tree.position = position;
    tree.widthScale = widthScale;
    tree.heightScale = heightScale;
    tree.rotation = rotation;
    tree.color = ColorRGBA32(255, 255, 255, 255);
    tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
    // Stored unchecked: it should be an index answered by AddTreePrototype for the same data.
    tree.index = prototype;
    data.GetTreeDatabase().GetInstances().push_back(tree);
}
} // namespace Nuvra::Tools
