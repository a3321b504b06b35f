// The trees of a terrain in a camera's culling: their nodes form the terrain node list, the LOD
// trees' groups are chosen through their own LOD table (only the right level is visible), and the
// after-culling hook prepares each visible tree renderer once.
#include "tests/engine/modules/terrain/TerrainTestSupport.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/camera/CullingCallbacks.h"
#include "engine/gfx/renderers/LODGroup.h"
#include "engine/gfx/renderers/LODGroupManager.h"
#include "engine/modules/terrain/TreeDatabase.h"
#include "engine/modules/terrain/TreeInstanceRenderers.h"
#include "engine/modules/terrain/TreeRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct TreeCullingScene : TerrainTestScene
{
    TreeCullingScene() : ownsScheduler(GetJobScheduler() == nullptr)
    {
        if (ownsScheduler)
            CreateJobScheduler(2);
    }
    ~TreeCullingScene()
    {
        if (ownsScheduler)
            DestroyJobScheduler();
    }
    // A 64 x 64 terrain with one tree of a three-level LOD prefab (group size 10) at (32, 0, 32).
    Nuvra::Terrain* LODTreeTerrain()
    {
        Nuvra::TerrainData* data = Data(2, Vector3f(1, 10, 1), [](float, float) { return 0.0f; });
        const std::vector<Vector3f> corners = {Vector3f(-0.5f, 0, -0.5f), Vector3f(0.5f, 4, 0.5f), Vector3f(0, 4, 0)};
        Mesh* mesh = Keep(Nuvra::Tools::CreateDetailMesh(corners, {0, 1, 2}, true, false, true));
        Nuvra::GameObject* prefab = Keep(Nuvra::Tools::CreateLODTreePrefab("LOD Tree", mesh, 3, false));
        prefab->QueryComponent<LODGroup>()->SetSize(10);
        const int prototype = Nuvra::Tools::AddTreePrototype(*data, prefab);
        Nuvra::Tools::AddTreeInstance(*data, prototype, Vector3f(0.5f, 0, 0.5f), 1.0f);
        data->GetTreeDatabase().RefreshPrototypes();
        return TerrainOf(data);
    }
    bool ownsScheduler;
};

// The LOD masks of the visible terrain nodes.
std::vector<uint32_t> VisibleTreeMasks(const CullResults& results)
{
    std::vector<uint32_t> masks;
    const IndexList& visible = results.sceneCullingOutput.visible[kCullingListTerrain];
    for (int i = 0; i < visible.size; ++i)
        masks.push_back(results.sceneCullingInput.lists[kCullingListTerrain].nodes[visible.indices[i]].lodMask);
    return masks;
}
} // namespace

TEST(TreeCameraCullingTest, OnlyTheLODLevelOfTheCameraDistanceIsVisible)
{
    TreeCullingScene scene;
    Nuvra::Terrain* terrain = scene.LODTreeTerrain();
    ASSERT_NE(terrain, nullptr);
    // Group size 10, field of view 60: level 0 ends at 17.3, level 1 at 34.6, level 2 at 52.
    const struct
    {
        float distance;
        std::vector<uint32_t> masks;
    } cases[] = {{10, {1}}, {25, {2}}, {45, {4}}, {60, {}}};
    for (const auto& c : cases)
    {
        // A camera of its own per distance: its LOD state is computed on its first cull.
        Nuvra::Camera& camera = scene.MakeCamera("Camera", Vector3f(32, 2, 32 - c.distance));
        CullResults results;
        camera.Cull(results);
        results.SyncJobs();
        const CullingNodeList& trees = results.sceneCullingInput.lists[kCullingListTerrain];
        ASSERT_EQ(trees.count, 3) << c.distance;
        EXPECT_EQ(trees.nodes, results.treeNodes.data());
        EXPECT_EQ(VisibleTreeMasks(results), c.masks) << c.distance;

        // The set's tree renderer owns the table the nodes name.
        Nuvra::TerrainRendererSet* set = terrain->GetRendererSet(camera, false);
        ASSERT_NE(set, nullptr);
        ASSERT_NE(set->treeRenderer->GetLODGroups(), nullptr);
        EXPECT_EQ(trees.nodes[0].lodTableIndex, set->treeRenderer->GetLODGroups()->GetArrayIndex());
        EXPECT_NE(trees.nodes[0].lodTableIndex, 0) << "the scene's table is not the trees'";

        // Prepared flags: exactly the visible nodes.
        const std::vector<uint8_t>& prepared = Nuvra::GetTerrainManager()->GetTreePreparedFlags();
        ASSERT_EQ(prepared.size(), 3u);
        for (int i = 0; i < 3; ++i)
        {
            const bool shown = (trees.nodes[i].lodMask & (c.masks.empty() ? 0u : c.masks[0])) != 0;
            EXPECT_EQ(prepared[size_t(i)], shown ? 1 : 0) << c.distance << " node " << i;
        }
    }
}

TEST(TreeCameraCullingTest, TreesStayOutOfTheCullingWhenTheTerrainDrawsNoTrees)
{
    TreeCullingScene scene;
    Nuvra::Terrain* terrain = scene.LODTreeTerrain();
    ASSERT_NE(terrain, nullptr);
    for (const bool draw : {false, true})
    {
        terrain->m_DrawTreesAndFoliage = draw;
        Nuvra::Camera& camera = scene.MakeCamera("Camera", Vector3f(32, 2, 22));
        CullResults results;
        camera.Cull(results);
        results.SyncJobs();
        EXPECT_EQ(results.sceneCullingInput.lists[kCullingListTerrain].count, draw ? 3 : 0);
    }
}

TEST(TreeCameraCullingTest, VisibleTreeRenderersArePreparedOnceAndBadIndicesAreSkipped)
{
    TreeCullingScene scene;
    Nuvra::Terrain* terrain = scene.LODTreeTerrain();
    Nuvra::Camera& camera = scene.MakeCamera("Camera", Vector3f(32, 2, 22));
    Nuvra::TerrainRendererSet* set = terrain->GetRendererSet(camera, true);
    ASSERT_NE(set, nullptr);
    const std::vector<SceneNode>& nodes = set->treeRenderer->GetLODRenderNodes();
    ASSERT_EQ(nodes.size(), 3u);
    std::vector<uint8_t> done(3, 0);
    done[2] = 1;
    const int32_t visible[] = {0, -1, 7, 2, 0};
    Nuvra::UpdateVisibleTreeInstanceRenderers(visible, 5, nodes.data(), 3, done);
    EXPECT_EQ(done, (std::vector<uint8_t>{1, 0, 1}));
    // Flags shorter than the nodes: the node past them is left.
    std::vector<uint8_t> shorter(1, 0);
    const int32_t second[] = {1};
    Nuvra::UpdateVisibleTreeInstanceRenderers(second, 1, nodes.data(), 3, shorter);
    EXPECT_EQ(shorter, (std::vector<uint8_t>{0}));
}

namespace
{
std::vector<int>& CallbackLog()
{
    static std::vector<int> log;
    return log;
}
void FirstHook(const SceneCullingInput&, const IndexList*)
{
    CallbackLog().push_back(1);
}
void SecondHook(const SceneCullingInput&, const IndexList*)
{
    CallbackLog().push_back(2);
    UnregisterCullingDoneCallback(&SecondHook);
}
} // namespace

TEST(TreeCameraCullingTest, AfterCullingHooksRunInOrderOnceEachAndMayLeave)
{
    CallbackLog().clear();
    RegisterCullingDoneCallback(&FirstHook);
    RegisterCullingDoneCallback(&SecondHook);
    RegisterCullingDoneCallback(&FirstHook);
    SceneCullingInput input;
    IndexList visible[kCullingListCount];
    InvokeCullingDoneCallbacks(input, visible);
    InvokeCullingDoneCallbacks(input, visible);
    UnregisterCullingDoneCallback(&FirstHook);
    InvokeCullingDoneCallbacks(input, visible);
    EXPECT_EQ(CallbackLog(), (std::vector<int>{1, 2, 1}));
}
