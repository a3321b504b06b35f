// `TreeDatabase`: the tree part of a terrain data asset: the tree prototypes (a prefab and a bend
// factor) and the placed tree instances, stored inside the detail database's record. This module
// keeps the two lists, their transfer and the consistency check; the per-prototype records that
// the tree renderers draw from come with the tree renderers. Main thread only.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector3f.h"

#include <cstdint>
#include <vector>

class Transfer;

namespace Nuvra
{
class TerrainData;

struct TreePrototype
{
    int32_t prefab = 0;
    float bendFactor = 1.0f;
};

// 40 bytes, the script-side layout as well.
struct TreeInstance
{
    Vector3f position{0, 0, 0};
    float widthScale = 0;
    float heightScale = 0;
    float rotation = 0;
    ColorRGBA32 color{0, 0, 0, 0};
    ColorRGBA32 lightmapColor{0, 0, 0, 0};
    int32_t index = 0;
    float cameraDistanceSq = 0;
};
static_assert(sizeof(TreeInstance) == 40, "the script side copies tree instances byte for byte");

class TreeDatabase
{
public:
    explicit TreeDatabase(TerrainData* owner) : m_Owner(owner) {}

    // "m_TreeInstances" then "m_TreePrototypes", inside the detail database record; the safe
    // read of a record of version 1 or lower sets `ignorePrefabScale`.
    void Transfer(::Transfer& transfer);
    // Clamps every position into [0, 1] and removes the trees whose prototype index is out of
    // range ("Tree removed: invalid prototype %d").
    void ValidateTrees();

    std::vector<TreePrototype>& GetPrototypes() { return m_Prototypes; }
    const std::vector<TreePrototype>& GetPrototypes() const { return m_Prototypes; }
    std::vector<TreeInstance>& GetInstances() { return m_Instances; }
    const std::vector<TreeInstance>& GetInstances() const { return m_Instances; }
    bool GetIgnorePrefabScale() const { return m_IgnorePrefabScale; }
    void SetIgnorePrefabScale() { m_IgnorePrefabScale = true; }

private:
    TerrainData* m_Owner;
    std::vector<TreePrototype> m_Prototypes;
    std::vector<TreeInstance> m_Instances;
    bool m_IgnorePrefabScale = false;
};
} // namespace Nuvra
