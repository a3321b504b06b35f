// WorldSceneAssets: a world scene's look as stored assets of a UI prefab bundle
// (BuildUIAssetBundle): the asset set of a WorldSetSpec (WorldSetBundle.h: the terrain, the cell
// parts and their meshes, the splats), the material templates (a MaterialTemplateAsset under
// SceneAssetSet::TemplatesPath, every kind the world's lit vertex-colour material "WorldCell")
// and the scene entry's ground prefab (SceneMgr::kGroundName): one plane under the whole grid of
// cells (kGroundSide units a side from the origin, kGroundDepth under the cells' height 0), white,
// in its own lit material (drawn after the cells, kGroundRenderQueue), whose main texture the
// scene entry replaces with the terrain's first splat. The prefab lists every engine asset the stored assets refer to, so the bundle holds them,
// and carries the text assets given (AddTextAsset: a map's cell table, say), named in the bundle.
// DemoWorld is the session demo's set. Needs the engine's and the world scene classes
// registered; the objects live as long as the holder. Main thread.
#pragma once

#include "tools/ui/MeshPrefabAssets.h"
#include "tools/ui/UIPrefab.h"
#include "tools/world/WorldSetBundle.h"

#include <string>
#include <vector>

namespace NuvraEngine
{
class ScriptableObject;
}
class MaterialTemplateAsset;

// The session demo's world: map 1's asset set (kSetId, kVariant) over the cells kFirstCell to
// kLastCell in both indexes, chequered in the two flat parts' greens, on a sand-coloured splat.
struct DemoWorldLayout
{
    // The map (the harbour the loopback world enters) and its asset set.
    static constexpr uint16_t kMapId = 1;
    static constexpr uint8_t kSetId = 1;
    static constexpr uint8_t kVariant = 0;
    static constexpr uint8_t kPartA = 1;
    static constexpr uint8_t kPartB = 2;
    static constexpr uint8_t kPartAColour[3] = {30, 62, 24};
    static constexpr uint8_t kPartBColour[3] = {48, 76, 28};
    static constexpr uint8_t kSplat[3] = {60, 54, 42};
    static constexpr int32_t kFirstCell = 1;
    static constexpr int32_t kLastCell = 5;
    // The map's cell table ("DataTable02_<map id>", the map's own tables' name of it): its rows
    // are key, a byte, the part key, then the rest 0.
    static std::string CellTableName();
    static std::vector<std::vector<uint32_t>> CellRows();
    static WorldSetSpec Spec();
};

class WorldSceneAssets
{
public:
    static constexpr float kGroundSide = 810.0f;
    static constexpr float kGroundDepth = 0.2f;
    static constexpr int32_t kGroundRenderQueue = 2460;
    static constexpr const char* kTemplateName = "WorldCell";

    WorldSceneAssets() = default;
    ~WorldSceneAssets();
    WorldSceneAssets(const WorldSceneAssets&) = delete;
    WorldSceneAssets& operator=(const WorldSceneAssets&) = delete;

    // False with error when the set or a material cannot be made.
    bool Make(const WorldSetSpec& spec, std::string& error);
    // A text asset of that name and bytes, in the bundle with the ground (after Make).
    bool AddTextAsset(const std::string& name, const std::vector<uint8_t>& bytes, std::string& error);
    // The ground prefab (after Make).
    const UIPrefabSpec& GroundPrefab() const { return m_Ground; }
    // The stored assets: the terrain, the parts, then the templates.
    std::vector<NuvraEngine::ScriptableObject*> StoredAssets() const;

private:
    MeshPrefabAssets m_Meshes;
    WorldSetObjects m_Set;
    MaterialTemplateAsset* m_Templates = nullptr;
    UIPrefabSpec m_Ground;
    std::vector<int32_t> m_Texts;
};
