// `TreeDatabase`: the tree part of a terrain data asset: the tree prototypes (a prefab and a bend
// factor) and the placed tree instances, stored inside the detail database's record, and once the
// asset has loaded one `TreePrototypeRecord` per prototype: what kind of tree its prefab is (a
// legacy mesh tree or an LOD-group tree), its mesh or LOD group, bounds and scale, copies of its
// materials and the size of its billboard image. A prefab that fails the checks keeps an invalid
// record (with one warning) and its trees are not drawn. Main thread only.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Matrix4x4f.h"

#include <cstdint>
#include <vector>

class Transfer;

namespace Nuvra
{
class GameObject;
class Material;
class TerrainData;

enum TreeKind : int32_t
{
    kTreeKindInvalid = 0,
    kTreeKindLegacy = 1,
    kTreeKindLOD = 2,
};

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

struct TreePrototypeRecord
{
    TreePrototypeRecord() = default;
    ~TreePrototypeRecord();
    TreePrototypeRecord(TreePrototypeRecord&& other) noexcept;
    TreePrototypeRecord& operator=(TreePrototypeRecord&& other) noexcept;
    TreePrototypeRecord(const TreePrototypeRecord&) = delete;
    TreePrototypeRecord& operator=(const TreePrototypeRecord&) = delete;

    // Classifies and checks the prefab (warnings name it); a failed check leaves the defaults.
    void Set(GameObject& prefab, bool ignorePrefabScale, float bendFactor);
    // False when a material list is empty or holds a missing material (one warning).
    bool CheckMaterials(const std::vector<int32_t>& materials, const GameObject& prefab) const;
    // Fills slot k from `material`; false when its shader has no "BillboardShader" dependency.
    bool SetupMaterial(int k, Material* material);
    void DestroyMaterials();
    // The local-to-world matrix of one instance at world position `position` (LOD trees turn).
    Matrix4x4f GetInstanceMatrix(const Vector3f& position, const TreeInstance& instance) const;

    int32_t prefab = 0;
    TreeKind kind = kTreeKindInvalid;
    int32_t lodGroup = 0;
    int32_t billboardRenderer = 0;
    int32_t mesh = 0;
    Vector3f boundsCenter{0, 0, 0};
    Vector3f boundsExtents{0, 0, 0};
    Vector3f scale{1, 1, 1};
    std::vector<float> halfOverCutoff;
    std::vector<Material*> materials;
    std::vector<ColorRGBAf> materialColors;
    std::vector<Material*> imposterMaterials;
    float height = 1;
    float top = 1;
    float billboardWidth = 1;
    float aspect = 1;
    float bendFactor = 0;
};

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
    // One record per prototype from its prefab, then the users told `kTerrainFlushNow`.
    void RefreshPrototypes();
    void Cleanup();
    const std::vector<TreePrototypeRecord>& GetRecords() const { return m_Records; }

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
    std::vector<TreePrototypeRecord> m_Records;
    bool m_IgnorePrefabScale = false;
};
} // namespace Nuvra
