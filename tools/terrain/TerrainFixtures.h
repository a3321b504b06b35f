// The terrain writer: heightmaps of a given level count from a height function (the patch errors
// and height ranges computed as an asset build would), generated hills and a step, terrain data
// assets with splat layers and alpha maps, terrain components, and serialized files holding
// them for fuzz seeds and the demo. Test and tool use, main thread.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector3f.h"

#include <cstdint>
#include <functional>
#include <vector>

class Mesh;

namespace Nuvra
{
class GameObject;
class Heightmap;
class Terrain;
class TerrainData;
class Texture2D;
} // namespace Nuvra

namespace Nuvra::Tools
{
// A height as a fraction of the height range (0 to 1) at a fraction (u along x, v along z).
using HeightFunction = std::function<float(float u, float v)>;

float FlatHeight(float u, float v);
// Two round hills and a ripple, between 0.05 and 0.9.
float HillsHeight(float u, float v);
// 0.2 where u < 0.5, else 0.6.
float StepHeight(float u, float v);

// Samples of (16 * 2^levels + 1)^2 with their patch errors (the largest height difference, in
// world units, between the patch's 17 x 17 grid and the samples it covers, never below any
// child's) and normalised height ranges.
void FillHeightmap(Heightmap& heightmap, int levels, const Vector3f& scale, const HeightFunction& height);
// The same from raw 16-bit samples (row-major along x: sample (x, z) at x * resolution + z).
void FillHeightmapFromSamples(Heightmap& heightmap, int levels, const Vector3f& scale,
                              const std::vector<int16_t>& samples);

// A run-time terrain data asset (with an instance ID) named `name`.
TerrainData* CreateTerrainData(const char* name, int levels, const Vector3f& scale, const HeightFunction& height);
// A readable RGBA32 texture of one colour, or of `pixel(x, y)` when given.
Texture2D* CreateTestTexture(int width, int height, const ColorRGBA32& color,
                             const std::function<ColorRGBA32(int, int)>& pixel = nullptr, int format = 4);
// Appends a splat layer (the texture's instance ID, tiling) to the data.
void AddSplatLayer(TerrainData& data, Texture2D* texture, float tileSize, Texture2D* normalMap = nullptr);
// Appends an alpha map of `size` texels whose texel (x, y) has the weights `weights(x, y)`.
Texture2D* AddAlphaMap(TerrainData& data, int size, const std::function<ColorRGBA32(int, int)>& weights);

// A game object named `name` with a transform and a terrain component drawing `data`, at
// `position`, on `layer`, active and enabled.
Terrain* CreateTerrainObject(const char* name, TerrainData* data, const Vector3f& position, int layer = 0);

// The terrain shaders ("Nature/Terrain/Diffuse" and "Nature/Terrain/Standard" with their add
// passes, "Diffuse" for the base map) made from their texts once and registered with the script
// mapper (one is made in its manager slot when there is none).
void RegisterTerrainShaders();

// ---- Details ----
// Appends a texture detail prototype (a quad of `texture`) of a render mode (0 billboard grass,
// 1 vertex-lit, 2 waving grass) and sizes; answers its index.
int AddDetailTexturePrototype(TerrainData& data, Texture2D* texture, int renderMode, float minWidth = 1,
                              float maxWidth = 2, float minHeight = 1, float maxHeight = 2);
// Appends a mesh detail prototype drawn from `prefab` (a game object with a mesh filter and a
// renderer); answers its index.
int AddDetailMeshPrototype(TerrainData& data, GameObject* prefab, int renderMode);
// A game object (not in any scene list) with a mesh filter holding `mesh` and a mesh renderer
// with `materialCount` copies of a "Diffuse" material whose "_MainTex" is `texture`.
GameObject* CreateDetailPrefab(const char* name, ::Mesh* mesh, Texture2D* texture, int materialCount = 1);
// ---- Trees ----
// A legacy tree prefab is `CreateDetailPrefab`'s mesh filter and mesh renderer. An LOD-group tree
// prefab: a root with an LOD group of `meshLODs` levels, each a child with a mesh filter of `mesh`
// and a mesh renderer of one "Diffuse" material, then, with `billboard`, a last level of a child
// with a billboard renderer; `billboardAt` >= 0 puts the billboard in that level instead.
GameObject* CreateLODTreePrefab(const char* name, ::Mesh* mesh, int meshLODs, bool billboard, int billboardAt = -1);
// Appends a tree prototype of `prefab`; answers its index. Then instances of it (white, normalised
// position).
int AddTreePrototype(TerrainData& data, GameObject* prefab, float bendFactor = 1);
void AddTreeInstance(TerrainData& data, int prototype, const Vector3f& position, float widthScale = 1,
                     float heightScale = 1, float rotation = 0);

// A flat-shaded tree of `height` (its foot at the origin): a square trunk a fifth of the height
// and 0.1 of it wide, under an eight-faced crown of `crownRadius` from 0.2 of the height to the
// top; uvs (0.5, 0.5) on every vertex, so a material's texture colours it evenly.
::Mesh* CreateTreeMesh(float height, float crownRadius);
void FillTreeMesh(::Mesh& mesh, float height, float crownRadius);
// A legacy tree prefab of `mesh` whose one material is "Nature/Tree Soft Occlusion Leaves" with
// "_MainTex" `texture` (what the terrain's trees and their imposter draw with).
GameObject* CreateLegacyTreePrefab(const char* name, ::Mesh* mesh, Texture2D* texture);
// A run-time mesh of the given positions and triangles (normals, colours and uvs when given).
::Mesh* CreateDetailMesh(const std::vector<Vector3f>& positions, const std::vector<int32_t>& triangles,
                         bool normals, bool colors, bool uvs);
// The detail grid of `patchCount` x `patchCount` patches of `patchSamples` x `patchSamples`
// cells; every patch gets one layer entry of `prototype` with cell (x, z) of the whole terrain
// (x along the terrain's x) holding `count(x, z)` objects; patches whose cells are all 0 stay
// empty. Earlier layers of other prototypes are kept.
void SetDetailLayer(TerrainData& data, int patchCount, int patchSamples, int prototype,
                    const std::function<int(int x, int z)>& count);

// A serialized file holding the terrain data (path ID 1) and a game object with a transform and
// a terrain component drawing it (path IDs 2 to 4).
std::vector<uint8_t> WriteTerrainFile(TerrainData& data);
} // namespace Nuvra::Tools
