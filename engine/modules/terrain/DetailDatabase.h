// `DetailDatabase`: the grass and detail-object part of a terrain data asset, as stored: the
// detail patches (bounds, the layers present and their object counts), the detail prototypes,
// the patch grid, the random rotations, the waving-grass settings, the tree database's lists
// (transferred in the middle of this record) and the preloaded atlas textures. This module keeps
// the stored form; building and drawing the detail meshes comes with the detail renderer. Main
// thread only.
#pragma once

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector3f.h"

#include <cstdint>
#include <vector>

class Transfer;

namespace Nuvra
{
class TerrainData;
class TreeDatabase;

struct DetailPatch
{
    AABB bounds;
    bool dirty = false;
    std::vector<uint8_t> layerIndices;
    std::vector<uint8_t> numberOfObjects;
};

struct DetailPrototype
{
    int32_t prototype = 0;
    int32_t prototypeTexture = 0;
    float minWidth = 1;
    float maxWidth = 2;
    float minHeight = 1;
    float maxHeight = 2;
    float noiseSpread = 10;
    float bendFactor = 1;
    ColorRGBAf healthyColor{67 / 255.0f, 249 / 255.0f, 42 / 255.0f, 1.0f};
    ColorRGBAf dryColor{205 / 255.0f, 188 / 255.0f, 26 / 255.0f, 1.0f};
    float lightmapFactor = 1;
    int32_t renderMode = 2;
    int32_t usePrototypeMesh = 0;
};

class DetailDatabase
{
public:
    DetailDatabase(TerrainData* owner, TreeDatabase* trees) : m_Owner(owner), m_Trees(trees) {}

    // The record of version 2, the tree lists after "m_WavingGrassSpeed".
    void Transfer(::Transfer& transfer);

    std::vector<DetailPatch> m_Patches;
    std::vector<DetailPrototype> m_DetailPrototypes;
    int32_t m_PatchCount = 0;
    int32_t m_PatchSamples = 8;
    std::vector<Vector3f> m_RandomRotations;
    ColorRGBAf m_WavingGrassTint{0.7f, 0.6f, 0.5f, 0.0f};
    float m_WavingGrassStrength = 0.5f;
    float m_WavingGrassAmount = 0.5f;
    float m_WavingGrassSpeed = 0.5f;
    std::vector<int32_t> m_PreloadTextureAtlasData;

private:
    TerrainData* m_Owner;
    TreeDatabase* m_Trees;
};
} // namespace Nuvra
