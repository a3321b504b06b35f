// The asset, effect and scene-build test scenes: nothing drawn and no button before the loading
// prelude has finished, the GUI of each scene once ready, the scene builds cycling 1, 2, 1 through
// the scene manager, the preloads' counting of distinct names, the model paths and the effect
// handle's log line.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "game/windows/events/GameEventHub.h"
#include "game/windows/scene/SceneMgr.h"
#include "game/world/tools/DevTestScene.h"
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
} // namespace
