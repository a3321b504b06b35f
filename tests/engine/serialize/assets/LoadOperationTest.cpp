/*
 * Drives a load operation by hand, without the preload manager: Perform does the loading, then
 * IntegrateMainThread is called until it reports true, then CompleteMainThread and Release end the
 * operation. The tests cover what keeps integration unfinished: no time budget, a lock held by
 * another thread, and a busy procedural system.
 */
#include "engine/serialize/assets/LoadOperation.h"

#include "tests/engine/serialize/assets/AssetLoadingTestSupport.h"

#include <thread>

class LoadOperationTest : public AssetLoadingTest
{
};

TEST_F(LoadOperationTest, LoadedObjectsAreWokenOnTheMainThreadOnlyWithinABudget)
{
    SerializedFileBuilder builder;
    AddAssetThing(builder, 1, 10);
    AddAssetThing(builder, 2, 20);
    const std::string path = Write(builder, "assets");
    PersistentManager& manager = StartManager();

    LoadOperation* operation = new LoadOperation();
    operation->GetObjectList().PushBack(manager.GetInstanceIDOfObject(path.c_str(), 1));
    operation->GetObjectList().PushBack(manager.GetInstanceIDOfObject(path.c_str(), 2));
    // Perform runs on its own thread so that a wake done there would show in s_WokenOffMainThread.
    // The join comes first, so the checks below read settled values.
    std::thread loading([&] { operation->Perform(); });
    loading.join();
    EXPECT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_EQ(operation->GetQueuedWakeCount(), 2u);
    EXPECT_EQ(manager.GetThreadedObjectCount(), 2u);

    // No budget: nothing is woken, and the operation is not finished.
    EXPECT_FALSE(operation->IntegrateMainThread(0));
    EXPECT_FALSE(operation->IntegrateMainThread(-5));
    EXPECT_TRUE(LiveAssetThings().empty());

    // The integration lock held elsewhere ends the slice unfinished.
    std::atomic<bool> held{false}, done{false};
    // The holder must own the mutex before integration tries it, hence the wait on `held`. It
    // keeps the lock until `done`, so the 1000 ms slice cannot get it.
    std::thread holder([&] {
        manager.GetIntegrationMutex().Lock();
        held = true;
        while (!done)
            std::this_thread::yield();
        manager.GetIntegrationMutex().Unlock();
    });
    while (!held)
        std::this_thread::yield();
    EXPECT_FALSE(operation->IntegrateMainThread(1000));
    done = true;
    holder.join();
    // The refused slice took nothing off the queue, so the next call can still wake both objects.
    EXPECT_EQ(operation->GetQueuedWakeCount(), 2u);

    EXPECT_TRUE(operation->IntegrateMainThread(1000));
    const std::map<int32_t, AssetThing*> things = LiveAssetThings();
    ASSERT_EQ(things.size(), 2u);
    EXPECT_EQ(things.at(10)->m_Woken.load(), 1);
    EXPECT_EQ(things.at(20)->m_Woken.load(), 1);
    EXPECT_EQ(AssetThing::s_WokenOffMainThread.load(), 0);
    EXPECT_EQ(manager.GetThreadedObjectCount(), 0u);
    operation->CompleteMainThread();
    operation->Release();
}

namespace
{
bool gProceduralBusy = false;
bool ProceduralBusy()
{
    return gProceduralBusy;
}
void ProceduralUpdate(bool) {}
} // namespace

// A load is not finished on the main thread while the procedural system still works on what it
// brought in.
TEST_F(LoadOperationTest, IntegrationIsNotFinishedWhileTheProceduralSystemIsBusy)
{
    StartManager();
    const PreloadManager::ProceduralSteps steps{&ProceduralBusy, &ProceduralUpdate};
    PreloadManager::SetProceduralSteps(&steps);
    LoadOperation* operation = new LoadOperation();
    // The object list is empty, so the busy answer is the one thing that can keep integration from
    // finishing.
    operation->Perform();
    gProceduralBusy = true;
    EXPECT_FALSE(operation->IntegrateMainThread(1000));
    gProceduralBusy = false;
    EXPECT_TRUE(operation->IntegrateMainThread(1000));
    // The steps are static state and point to a local, so they are removed before the test
    // returns.
    PreloadManager::SetProceduralSteps(nullptr);
    operation->CompleteMainThread();
    operation->Release();
}
