/*
 * Tests batched object deletion: how large a batch may get, how a destroyed hierarchy reaches a
 * separate thread in batches, and how deletion by instance ID treats IDs that have no object. The
 * hierarchy test starts the worker thread, destroys the root on the main thread, polls the batch
 * counter until the worker has caught up, and then reads what the recorder logged. The recorder's
 * static records outlive a test, so the tests clear them or compare against a value taken
 * beforehand.
 */
#include "engine/core/Objects/BatchDelete.h"

#include "engine/core/Objects/DestroyObject.h"
#include "tests/engine/core/Objects/GameObjectTestClasses.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using Nuvra::GameObject;
using Nuvra::Object;

namespace
{
// Polls done about once a millisecond and gives up with false after 10 seconds. The condition is
// tested before the clock, so one that already holds returns true without a sleep.
bool WaitFor(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
} // namespace

TEST(BatchDeleteTest, BatchesHoldAtMost256Objects)
{
    RegisterGameObjectTestClasses();
    struct Case
    {
        size_t requested;
        uint32_t capacity;
    } cases[] = {{0, 0}, {1, 1}, {256, 256}, {257, 256}};
    for (const Case& c : cases)
    {
        DeleteBatch batch = BeginDeleteBatch(c.requested);
        EXPECT_EQ(batch.capacity, c.capacity) << c.requested;
        EXPECT_EQ(batch.count, 0u);
        // The batch for 0 objects is committed as well, so each begin has its commit even when
        // nothing was put in.
        CommitDeleteBatch(batch);
    }
}

TEST(BatchDeleteTest, DestroyedHierarchyIsDeletedOnTheBatchThreadIn256AndOne)
{
    RegisterGameObjectTestClasses();
    StartBatchDeleteThread();
    ASSERT_TRUE(IsBatchDeleteThreadRunning());

    // 257 objects: the root (game object + Transform + recorder = 3) and 127 children with a
    // Transform each (254).
    GameObject* root = MakeGameObject("root");
    AddRecorder(*root);
    std::vector<int32_t> ids{root->GetInstanceID()};
    for (int i = 0; i < 127; ++i)
    {
        GameObject* child = MakeGameObject("leaf");
        SetParent(*child, *root);
        ids.push_back(child->GetInstanceID());
    }
    // The counter keeps running across tests, so the checks below use the difference from this
    // value.
    const uint64_t batchesBefore = GetDeletedBatchCount();
    RecordingComponent::s_DestroyThreads.clear();

    DestroyObjectHighLevel(root);
    // Unreachable at once, on the main thread.
    for (int32_t id : ids)
        EXPECT_EQ(Object::IDToPointer(id), nullptr);
    // 257 objects at 256 per batch make two batches, 256 + 1. The wait has to come before the
    // recorder's list is read, because the worker fills that list while it runs the destructors.
    EXPECT_TRUE(WaitFor([&] { return GetDeletedBatchCount() - batchesBefore == 2; }));
    ASSERT_EQ(RecordingComponent::s_DestroyThreads.size(), 1u);
    // The platform keeps at most 15 characters of a thread name.
    EXPECT_EQ(RecordingComponent::s_DestroyThreads[0], std::string("BatchDeleteObjects").substr(0, 15));

    StopBatchDeleteThread();
    EXPECT_FALSE(IsBatchDeleteThreadRunning());
    // Stopping the thread must not count a further, empty batch.
    EXPECT_EQ(GetDeletedBatchCount() - batchesBefore, 2u);
}

TEST(BatchDeleteTest, DeleteByInstanceIDSkipsAbsentIDs)
{
    RegisterGameObjectTestClasses();
    Object* a = Object::Produce(RecordingComponent::kClassID, 0, kMemDefault, kCreateObjectDefault);
    Object* b = Object::Produce(RecordingComponent::kClassID, 0, kMemDefault, kCreateObjectDefault);
    // One absent ID lies between the live ones, so a loop that stopped at the first miss would
    // leave b alive and destroy one object instead of two.
    const int32_t ids[] = {a->GetInstanceID(), 0, b->GetInstanceID(), -999999};
    const int destroyedBefore = RecordingComponent::s_Destroyed;
    DeleteObjectsByInstanceID(ids, 4);
    EXPECT_EQ(Object::IDToPointer(ids[0]), nullptr);
    EXPECT_EQ(Object::IDToPointer(ids[2]), nullptr);
    EXPECT_EQ(RecordingComponent::s_Destroyed - destroyedBefore, 2);
}
