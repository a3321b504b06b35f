/*
 * Builds a parent and child next to two objects meant to survive, unloads the level and looks each
 * one up by instance ID. The IDs are taken beforehand because pointers to destroyed objects can't
 * be used afterwards. The survivors and the scene manager are removed by the test at the end, so
 * they do not leak into later tests of the same process.
 */
#include "engine/serialize/assets/UnloadLevel.h"

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/SceneManager.h"
#include "engine/core/Objects/SceneRecord.h"
#include "engine/core/Objects/Transform.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"

#include <gtest/gtest.h>

TEST(UnloadLevelTest, TheSceneGoesAndKeptObjectsStay)
{
    RegisterObjectTestClasses();
    Nuvra::GameObject* root = NewGameObjectWithTransform("root");
    Nuvra::GameObject* child = NewGameObjectWithTransform("child");
    ASSERT_TRUE(child->GetTransform().SetParent(root->GetTransformPtr()));
    Nuvra::GameObject* persistent = NewGameObjectWithTransform("persistent");
    persistent->SetIsPersistent(true);
    // The null entry ends the list of component names.
    const char* const transformOnly[] = {"Transform", nullptr};
    Nuvra::GameObject* kept = CreateGameObjectWithHideFlags("kept", true, 4, transformOnly);
    const int32_t rootID = root->GetInstanceID(), childID = child->GetInstanceID();
    const int32_t persistentID = persistent->GetInstanceID(), keptID = kept->GetInstanceID();

    Nuvra::Object* levelManager = CreateTestObject<TestLevelManager>();
    // Fills a manager slot so that finding it null afterwards shows that the unload emptied it.
    SetManagerInContext(ManagerContext::kRenderSettings, levelManager);
    SceneRecord* scene = nullptr;
    GetSceneManager().RequestSceneLoad("mainData", "sharedassets0.assets", 0, 2, false, &scene);
    ASSERT_NE(scene, nullptr);
    // Set by hand, since the test requests the scene but runs nothing that would finish loading
    // it.
    scene->isLoaded = true;

    ConsoleCapture console;
    UnloadLevel();
    EXPECT_EQ(Nuvra::Object::IDToPointer(rootID), nullptr);
    EXPECT_EQ(Nuvra::Object::IDToPointer(childID), nullptr);
    EXPECT_NE(Nuvra::Object::IDToPointer(persistentID), nullptr);
    EXPECT_NE(Nuvra::Object::IDToPointer(keptID), nullptr);
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kRenderSettings), nullptr);
    EXPECT_EQ(GetSceneManager().GetSceneCount(), 0u);
    EXPECT_TRUE(console.Contains("UnloadTime: ")) << console.Text();

    persistent->SetIsPersistent(false);
    DestroyObjectHighLevel(persistent);
    DestroyObjectHighLevel(kept);
    DestroySceneManager();
}
