// `ITerrainManager`: the interface through which navigation asks the terrain module for terrain
// heights. The terrain module installs its one implementation at start-up (`SetITerrainManager`)
// and clears it at shutdown; null means no terrain module, and then no terrain height is found.
// Main thread and navigation jobs (the answer only reads terrain data).
#pragma once

namespace Nuvra
{
class Object;
}
struct Vector3f;

class ITerrainManager
{
public:
    virtual ~ITerrainManager() = default;
    // False when `terrainData` is null or not terrain data, or `point` lies outside its
    // horizontal extent; else the height of the surface of that terrain placed at `position`.
    virtual bool TerrainHeightAt(const Nuvra::Object* terrainData, const Vector3f& position, const Vector3f& point,
                                 float& outHeight) = 0;
};

ITerrainManager* GetITerrainManager();
void SetITerrainManager(ITerrainManager* manager);
