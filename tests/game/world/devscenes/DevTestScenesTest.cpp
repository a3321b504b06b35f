// The asset, effect and scene-build test scenes: nothing drawn and no button before the loading
// prelude has finished, the GUI of each scene once ready, the scene builds cycling 1, 2, 1 through
// the scene manager, the preloads' counting of distinct names, the model paths and the effect
// handle's log line, the mesh callback's keys and the placing of preloaded meshes and materials.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/MeshFilter.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/devscenes/DevTestScene.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

namespace
{
class DevTestScenesTest : public SceneTest
{
protected:
    DevTestScenesTest()
    {
        RegisterGameEventHubClasses();
        RegisterSceneClasses();
        RegisterDevTestSceneClasses();
        RefreshClassTables();
    }
    ~DevTestScenesTest() override { DestroyTestObjects(); }
    template <class T>
    T* Make(const char* name)
    {
        return NewObject(name)->AddComponent<T>();
    }
};

TEST_F(DevTestScenesTest, NothingIsDrawnBeforeThePreludeAndEachSceneDrawsItsButtonsAfter)
{
    EXPECT_TRUE(DevTestScene::Controls(false, "label", {"A", "B", "C"}).empty());
    const std::vector<DevTestScene::Control> controls = DevTestScene::Controls(true, "label", {"A", "B", "C"});
    ASSERT_EQ(controls.size(), 4u);
    const int32_t expected[4][5] = {{0, 100, 50, 100, 50}, {1, 100, 100, 100, 50}, {2, 100, 200, 100, 50}, {3, 100, 300, 100, 50}};
    for (size_t i = 0; i < 4; ++i)
    {
        const DevTestScene::Control& c = controls[i];
        EXPECT_EQ((std::vector<int32_t>{c.button, c.x, c.y, c.width, c.height}),
                  (std::vector<int32_t>(expected[i], expected[i] + 5)))
            << i;
    }
    EXPECT_EQ(controls[0].text, "label");
    EXPECT_EQ(controls[3].text, "C");

    // A scene before its prelude: buttons cannot be pressed.
    auto* scene = Make<SceneLoadTestScene>("SceneLoad");
    EXPECT_FALSE(scene->IsReady());
    scene->Press(1);
    EXPECT_EQ(scene->GetLastSceneId(), 0);
}

TEST_F(DevTestScenesTest, TheSceneBuildButtonThreeTimesBuildsScenes121)
{
    auto* scene = Make<SceneLoadTestScene>("SceneLoad");
    scene->SetReady();
    std::vector<int32_t> built;
    for (int32_t button : {1, 2, 1})
    {
        scene->Press(button);
        built.push_back(scene->GetLastSceneId());
    }
    EXPECT_EQ(built, (std::vector<int32_t>{1, 2, 1}));
    scene->Press(3); // two buttons only
    EXPECT_EQ(scene->GetLastSceneId(), 1);
    // The builds end (scenes without a map row change nothing) and their timing shows.
    for (int i = 0; i < 100 && scene->GetLabel().empty(); ++i)
        Frame();
    EXPECT_EQ(scene->GetLabel().rfind("Elapsed: ", 0), 0u) << scene->GetLabel();
}

// (This host has no mesh filters: the mesh callback's clones and the placements are not run here.)
TEST_F(DevTestScenesTest, PreloadCallbacksCountDistinctNamesOnlyAndNothingLoadedLogsAnError)
{
    auto* scene = Make<SceneLoadTestScene>("SceneLoad");
    EXPECT_EQ(scene->GetMeshesPending(), 3);
    EXPECT_EQ(scene->GetTexturesPending(), 9);
    auto material = [](const char* name) {
        auto* made = Runtime::New<NuvraEngine::Material>(static_cast<NuvraEngine::Shader*>(nullptr));
        made->set_name(SceneText(name));
        return made;
    };
    NuvraEngine::Material* rock = material("rock");
    LogCapture log;
    scene->OnMaterial(rock);
    scene->OnMaterial(material("rock"));
    scene->OnMaterial(material("house"));
    scene->OnMaterial(nullptr);
    scene->OnMesh(nullptr);
    EXPECT_EQ(scene->GetMaterialsPending(), 2);
    EXPECT_EQ(scene->GetMaterials()->GetCount(), 2);
    EXPECT_EQ(scene->GetMaterials()->Get(SceneText("rock")), rock);
    EXPECT_EQ(scene->GetMeshesPending(), 3);
    ASSERT_EQ(log.Messages().size(), 2u);
    EXPECT_EQ(log.Messages()[0].text, SceneLoadTestScene::kMissingMaterialText);
    EXPECT_EQ(log.Messages()[1].text, SceneLoadTestScene::kMissingMeshText);
}

TEST_F(DevTestScenesTest, ModelPathsTakeTheIdAndTheEffectSceneLogsItsHandle)
{
    EXPECT_EQ(ModelLoadTestScene::Path(ModelLoadTestScene::kPrefabPattern, 12), "Models/Prefabs/model_12");
    EXPECT_EQ(ModelLoadTestScene::Path(ModelLoadTestScene::kMaterialPath, 3), ModelLoadTestScene::kMaterialPath);
    auto* model = Make<ModelLoadTestScene>("ModelLoad");
    EXPECT_EQ(model->GetPendingLoads(), 4);

    LogCapture log;
    auto* effect = Make<EffectTestScene>("Effect");
    effect->SetReady();
    effect->Press(3);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].text, std::string(EffectTestScene::kHandleNullText) + "true");
}
TEST_F(DevTestScenesTest, LoadedMeshesAreKeyedByTheirPartlessNameAndPlacedWithTheirMaterials)
{
    auto* scene = Make<SceneLoadTestScene>("SceneLoad");
    // A loaded mesh asset: an object with a mesh filter, named as the preload's part files.
    auto meshAsset = [&](const char* name) {
        NuvraEngine::GameObject* asset = NewObject(name);
        NuvraEngine::Mesh* mesh = NuvraEngine::Mesh::New();
        mesh->set_name(SceneText(name));
        asset->AddComponent<NuvraEngine::MeshFilter>()->set_sharedMesh(mesh);
        return std::make_pair(asset, mesh);
    };
    auto [rock1, rockMesh] = meshAsset("rock_part1");
    auto [rock2, rock2Mesh] = meshAsset("rock_part2");
    auto [house, houseMesh] = meshAsset("house_part1");
    (void)rock2Mesh;
    for (NuvraEngine::GameObject* asset : {rock1, rock2, house})
        scene->OnMesh(asset);
    EXPECT_EQ(scene->GetMeshesPending(), 1);
    EXPECT_EQ(scene->GetMeshes()->GetCount(), 2);
    EXPECT_EQ(scene->GetMeshes()->Get(SceneText("rock")), rockMesh) << "the first part of a name counts";
    EXPECT_EQ(scene->GetMeshes()->Get(SceneText("house")), houseMesh);
    // The clones are gone at the end of the frame.
    Frame();
    EXPECT_EQ(NuvraEngine::GameObject::Find(SceneText("rock_part1(Clone)")), nullptr);

    auto material = [&](const char* name) {
        auto* made = Runtime::New<NuvraEngine::Material>(static_cast<NuvraEngine::Shader*>(nullptr));
        made->set_name(SceneText(name));
        scene->OnMaterial(made);
        return made;
    };
    NuvraEngine::Material* rockMaterial = material("rock");
    NuvraEngine::Material* houseMaterial = material("house");

    // The two scene objects get the rock's and the house's; the new ones are made at the origin.
    NuvraEngine::GameObject* existing = NewObject(SceneLoadTestScene::kExistingObjects[0]);
    NewObject(SceneLoadTestScene::kExistingObjects[1]);
    scene->PlaceOnExisting();
    scene->PlaceFirstNew();
    scene->PlaceSecondNew();
    auto placed = [](const char* name) -> std::pair<NuvraEngine::Mesh*, NuvraEngine::Material*> {
        NuvraEngine::GameObject* object = NuvraEngine::GameObject::Find(SceneText(name));
        if (object == nullptr)
            return {nullptr, nullptr};
        return {object->GetComponent<NuvraEngine::MeshFilter>()->get_sharedMesh(),
                object->GetComponent<NuvraEngine::MeshRenderer>()->get_sharedMaterial()};
    };
    using Placed = std::pair<NuvraEngine::Mesh*, NuvraEngine::Material*>;
    EXPECT_EQ(placed(SceneLoadTestScene::kExistingObjects[0]), (Placed{rockMesh, rockMaterial}));
    EXPECT_EQ(placed(SceneLoadTestScene::kExistingObjects[1]), (Placed{houseMesh, houseMaterial}));
    EXPECT_EQ(placed(SceneLoadTestScene::kNewObjects[0]), (Placed{rockMesh, rockMaterial}));
    EXPECT_EQ(placed(SceneLoadTestScene::kNewObjects[1]), (Placed{houseMesh, houseMaterial}));
    EXPECT_EQ(NuvraEngine::GameObject::Find(SceneText("Rock")), existing) << "placed on, not replaced";
    for (const char* name : SceneLoadTestScene::kNewObjects)
        NuvraEngine::Object::DestroyImmediate(NuvraEngine::GameObject::Find(SceneText(name)));
}
} // namespace
