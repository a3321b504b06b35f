/*
 * Loads one asset from a file, queues an unload operation and compares the state before and after
 * the preload manager has worked it off. Creating the operation must leave the asset in memory;
 * waiting for the manager must remove it and close its file.
 */
#include "engine/serialize/assets/UnloadUnusedAssetsOperation.h"

#include "engine/serialize/assets/PreloadManager.h"
#include "tests/engine/serialize/assets/AssetLoadingTestSupport.h"

class UnloadUnusedAssetsOperationTest : public AssetLoadingTest
{
protected:
    void TearDown() override
    {
        // The preload manager goes first, while what the base fixture tears down still exists.
        DeletePreloadManager();
        AssetLoadingTest::TearDown();
    }
};

TEST_F(UnloadUnusedAssetsOperationTest, TheCollectionRunsOnTheMainThreadWhenTheManagerReachesIt)
{
    SerializedFileBuilder builder;
    AddAssetThing(builder, 1, 10);
    const std::string path = Write(builder, "assets");
    PersistentManager& manager = StartManager();
    const int32_t id = manager.GetInstanceIDOfObject(path.c_str(), 1);
    // The asset has to be in memory and its file open, or the later count of one unloaded file
    // would have nothing to count.
    ASSERT_NE(manager.ReadObject(id), nullptr);
    ASSERT_TRUE(manager.IsStreamLoaded(path.c_str()));

    ConsoleCapture console;
    UnloadUnusedAssetsOperation* operation = CreateUnloadUnusedAssetsOperation(1);
    EXPECT_EQ(operation->GetMode(), 1);
    EXPECT_FALSE(operation->CanLoadingThreadContinue());
    // Queued, not run.
    EXPECT_NE(Nuvra::Object::IDToPointer(id), nullptr);
    EXPECT_TRUE(GetPreloadManager().HasWork());

    GetPreloadManager().WaitForAll();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_EQ(Nuvra::Object::IDToPointer(id), nullptr);
    EXPECT_GE(operation->GetCollectedCount(), 1);
    EXPECT_EQ(AssetThing::s_DestroyedOffMainThread.load(), 0);
    // The file was closed on the loading thread before the collection.
    EXPECT_TRUE(console.Contains("Unloading 1 Unused Serialized files (Serialized files now loaded: 0)"))
        << console.Text();
    operation->Release();
}
