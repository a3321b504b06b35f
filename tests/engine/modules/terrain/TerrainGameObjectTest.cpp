// A new terrain game object: its name, transform and terrain of the data, and the terrain physics
// asked for a collider only when data is given.
#include "tests/engine/modules/terrain/TerrainTestSupport.h"

#include "engine/core/Interfaces/ITerrainPhysics.h"
#include "engine/modules/terrain/Terrain.h"
#include "engine/modules/terrain/TerrainManager.h"

#include <gtest/gtest.h>

namespace
{
// Records each collider request as the pair of game object ID and terrain data ID, in call order,
// and builds no collider. The test can then count the requests and tell which object made them.
struct RecordingTerrainPhysics : ITerrainPhysics
{
    void AddTerrainCollider(Nuvra::GameObject& gameObject, int32_t terrainDataID) override
    {
        calls.push_back({gameObject.GetInstanceID(), terrainDataID});
    }
    std::vector<std::pair<int32_t, int32_t>> calls;
};
} // namespace

TEST(TerrainGameObjectTest, ANewTerrainObjectDrawsItsDataAndAsksForACollider)
{
    TerrainTestScene scene;
    Nuvra::TerrainData* data =
        scene.Keep(Nuvra::Tools::CreateTerrainData("Hills", 1, Vector3f(2, 40, 3), Nuvra::Tools::HillsHeight));
    RecordingTerrainPhysics physics;
    SetITerrainPhysics(&physics);
    Nuvra::GameObject* withData = Nuvra::TerrainManager::CreateTerrainGameObject(data->GetInstanceID());
    Nuvra::GameObject* empty = Nuvra::TerrainManager::CreateTerrainGameObject(0);
    // Clearing the interface before the third creation covers a game without terrain physics. It
    // also comes ahead of the ASSERT lines, so an early return cannot leave the global pointing at
    // the local recorder.
    SetITerrainPhysics(nullptr);
    Nuvra::GameObject* withoutPhysics = Nuvra::TerrainManager::CreateTerrainGameObject(data->GetInstanceID());
    for (Nuvra::GameObject* go : {withData, empty, withoutPhysics})
    {
        ASSERT_NE(go, nullptr);
        scene.Keep(go);
        EXPECT_STREQ(go->GetName(), "Terrain");
        EXPECT_NE(go->GetTransformPtr(), nullptr);
        ASSERT_NE(go->QueryComponentByClassID(Nuvra::Terrain::kClassID), nullptr);
    }
    auto* terrain = static_cast<Nuvra::Terrain*>(withData->QueryComponentByClassID(Nuvra::Terrain::kClassID));
    EXPECT_EQ(terrain->GetTerrainData(), data);
    // Three objects were made but one request is expected: data ID 0 gives nothing to collide
    // with, and the last object was created with no interface installed.
    ASSERT_EQ(physics.calls.size(), 1u) << "no collider without data";
    EXPECT_EQ(physics.calls[0].first, withData->GetInstanceID());
    EXPECT_EQ(physics.calls[0].second, data->GetInstanceID());
}
