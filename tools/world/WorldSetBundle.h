// WorldSetBundle: a scene asset set as the world's asset loads find it: one bundle ("CAB-<bundle
// name>") holding the scripts of the two data assets, every part's meshes, the terrain's textures,
// one TerrainAsset under SceneAssetSet::TerrainPath (set, variant) and one SceneDataAsset per part
// under SceneAssetSet::CellPartPath (set, part key), each in the container under its lower-case
// path. A part is a height-grid mesh of grid x grid quads over one cell (cellSize units a side,
// centred on the cell's origin, where the cell streamer places it, with its normals and UVs over
// the cell; drawn in the terrain's material), one sub-mesh, its field (a square of 0.8 of the cell
// a little above it, named "cell_field_<key>_<n>": material key n, the part's place in the set's list
// from 1, whose texture in the terrain's part textures is the part's colour), and one ground prop:
// a collider slab as wide as the cell whose top lies at height 0. The splats and the part textures
// are 4 x 4 textures of one colour. Packed into a bundle stream (LZMA unless stored is asked). Needs the
// engine's classes and the world scene classes registered, a script manager, and no persistent
// manager while it writes. Main thread.
//
// WorldSetObjects makes the same live assets for another writer (the UI prefab bundle's stored
// assets, WorldSceneAssets.h) and destroys them when it goes.
#pragma once

#include "engine/scripting/api/math/Vector3.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace NuvraEngine
{
class Mesh;
class Object;
class ScriptableObject;
class Texture2D;
} // namespace NuvraEngine

struct WorldPartSpec
{
    uint8_t key = 0;
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    // The grid's height: amplitude x sin over the cell, 0 for a flat part.
    float amplitude = 0.0f;
};

struct WorldSetSpec
{
    uint8_t setId = 0;
    uint8_t variant = 0;
    float cellSize = 45.0f;
    int32_t grid = 4;
    std::vector<WorldPartSpec> parts;
    // The terrain's splat textures' colours (RGB), at most four.
    std::vector<std::array<uint8_t, 3>> splats;
};

// The live assets of a set: the terrain (its path and asset), then each part (path, asset, its
// mesh), and the splat textures. Destroyed with the holder.
class WorldSetObjects
{
public:
    struct Stored
    {
        std::string path;
        NuvraEngine::ScriptableObject* asset = nullptr;
        // A part's ground mesh, then its field.
        std::vector<NuvraEngine::Mesh*> meshes;
    };

    WorldSetObjects() = default;
    ~WorldSetObjects();
    WorldSetObjects(const WorldSetObjects&) = delete;
    WorldSetObjects& operator=(const WorldSetObjects&) = delete;

    // False with error for a spec out of range (1 to 64 quads a side over a positive cell size,
    // at most four splats) or when the world scene classes are not registered.
    bool Make(const WorldSetSpec& spec, std::string& error);
    const std::vector<Stored>& Entries() const { return m_Stored; }
    // The splats, then the parts' textures.
    const std::vector<NuvraEngine::Texture2D*>& Textures() const { return m_Textures; }
    // A mesh of the same kind the parts have (centred on `centre`), kept with the set's objects.
    NuvraEngine::Mesh* GridMesh(const std::string& name, const WorldPartSpec& look, float size, int32_t grid,
                                NuvraEngine::Vector3 centre = {0.0f, 0.0f, 0.0f});

private:
    NuvraEngine::Texture2D* ColourTexture(const std::string& name, const std::array<uint8_t, 3>& rgb);

    std::vector<Stored> m_Stored;
    std::vector<NuvraEngine::Texture2D*> m_Textures;
    std::vector<NuvraEngine::Object*> m_Made;
};

std::vector<uint8_t> BuildWorldSetBundle(const std::string& bundleName, const WorldSetSpec& spec, std::string& error,
                                         bool compressed = true);
