// WorldSetBundle: a scene asset set as the world's asset loads find it: one bundle ("CAB-<bundle
// name>") holding the scripts of the two data assets, every part's meshes, one TerrainAsset
// (no textures) under SceneAssetSet::TerrainPath (set, variant) and one SceneDataAsset per part
// under SceneAssetSet::CellPartPath (set, part key), each in the container under its lower-case
// path. A part is a height-grid mesh of grid x grid quads over one cell (cellSize units, from its
// corner), its vertices in the part's colour, with one collider prop at the cell's centre. Packed
// into a bundle stream (LZMA unless stored is asked). Needs the engine's classes and the world
// scene classes registered, a script manager, and no persistent manager while it writes. Main
// thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
};

std::vector<uint8_t> BuildWorldSetBundle(const std::string& bundleName, const WorldSetSpec& spec, std::string& error,
                                         bool compressed = true);
