/*
 * Deletes objects in batches, sharing the work between the calling thread and a background loop.
 * Beginning a batch reserves pointer slots inside the stream buffer, adding fills them, and
 * committing prepares the objects under the table lock and submits them; the loop then reads the
 * count and the pointers and runs the destructors. While gBatchDelete is null, the slots come from
 * a temporary block and the commit destroys the objects itself. Begin and commit each test that
 * pointer, so the thread must not be started or stopped while a batch is open.
 */
#include "engine/core/Objects/BatchDelete.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Threads/ThreadedStreamBuffer.h"

#include <algorithm>
#include <atomic>
#include <new>

using Nuvra::Object;

namespace
{
struct BatchDeleteState
{
    Thread thread;
    ThreadedStreamBuffer buffer;
};

BatchDeleteState* gBatchDelete = nullptr;
std::atomic<uint64_t> gDeletedBatchCount{0};

void* BatchDeleteLoop(void* userData)
{
    ThreadedStreamBuffer& buffer = static_cast<BatchDeleteState*>(userData)->buffer;
    for (;;)
    {
        const int32_t count = buffer.ReadValueType<int32_t>();
        if (count <= 0)
        {
            buffer.ReadReleaseData();
            break;
        }
        Object* const* objects = static_cast<Object* const*>(
            buffer.GetReadDataPointer(uint32_t(count) * sizeof(Object*), alignof(Object*)));
        for (int32_t i = 0; objects != nullptr && i < count; ++i)
            if (objects[i] != nullptr)
                Object::DestroyPreparedObject(objects[i]);
        // The pointers are read in place, so their space goes back to the writer only after the
        // last destructor of the batch.
        buffer.ReadReleaseData();
        // Release order pairs with the acquire load in GetDeletedBatchCount: a caller that sees
        // this count also sees the effects of those destructors.
        gDeletedBatchCount.fetch_add(1, std::memory_order_release);
    }
    return nullptr;
}

void MakeUnpersistent(Object& object)
{
    if (!object.IsPersistent())
        return;
    const PersistentManagerHooks& hooks = GetPersistentManagerHooks();
    if (hooks.makeObjectUnpersistent != nullptr)
        hooks.makeObjectUnpersistent(object.GetInstanceID(), 1);
    // Cleared after the hook has run, and also when no hook is set, so a second call returns
    // early.
    object.SetIsPersistent(false);
}
} // namespace

void StartBatchDeleteThread()
{
    if (gBatchDelete != nullptr)
        return;
    void* memory = AllocateMemory(sizeof(BatchDeleteState), alignof(BatchDeleteState), kMemManager);
    if (memory == nullptr)
        return;
    gBatchDelete = new (memory) BatchDeleteState();
    gBatchDelete->buffer.Create(ThreadedStreamBuffer::kModeThreaded, kBatchDeleteBufferSize);
    gBatchDelete->thread.SetName("BatchDeleteObjects");
    gBatchDelete->thread.SetPriority(kBelowNormalPriority);
    // Started last, because the loop reads from the buffer at once.
    gBatchDelete->thread.Run(&BatchDeleteLoop, gBatchDelete);
}

void StopBatchDeleteThread()
{
    if (gBatchDelete == nullptr)
        return;
    // The zero queues behind batches already submitted, so the loop finishes those before it ends;
    // the join must come before the buffer is destroyed.
    gBatchDelete->buffer.WriteValueType<int32_t>(0);
    gBatchDelete->buffer.WriteSubmitData();
    gBatchDelete->thread.WaitForExit(true);
    gBatchDelete->buffer.Destroy();
    gBatchDelete->~BatchDeleteState();
    FreeMemory(gBatchDelete, kMemManager);
    gBatchDelete = nullptr;
}

bool IsBatchDeleteThreadRunning()
{
    return gBatchDelete != nullptr;
}

uint64_t GetDeletedBatchCount()
{
    return gDeletedBatchCount.load(std::memory_order_acquire);
}

DeleteBatch BeginDeleteBatch(size_t count)
{
    DeleteBatch batch = {uint32_t(std::min<size_t>(count, kDeleteBatchCapacity)), 0, nullptr};
    if (batch.capacity == 0)
        return batch;
    const uint32_t bytes = batch.capacity * uint32_t(sizeof(Object*));
    if (gBatchDelete != nullptr)
    {
        // The count goes into the stream before the number of objects is known, so a begun batch
        // must be committed before anything else is written.
        gBatchDelete->buffer.WriteValueType<int32_t>(int32_t(batch.capacity));
        batch.objects = static_cast<Object**>(gBatchDelete->buffer.GetWriteDataPointer(bytes, alignof(Object*)));
    }
    else
    {
        batch.objects = static_cast<Object**>(AllocateMemory(bytes, alignof(Object*), kMemTempAlloc));
    }
    if (batch.objects == nullptr)
        batch.capacity = 0;
    return batch;
}

void AddToDeleteBatch(Object* object, DeleteBatch& batch)
{
    if (object == nullptr)
        return;
    // Done before a slot is sought, so the direct deletion below also gets an unpersistent object.
    MakeUnpersistent(*object);
    if (batch.count == batch.capacity)
    {
        CommitDeleteBatch(batch);
        batch = BeginDeleteBatch(kDeleteBatchCapacity);
        if (batch.capacity == 0)
        {
            // No slot could be had: delete at once rather than leak.
            Object::TableAutoLock lock;
            Object::DeleteObject(object);
            return;
        }
    }
    batch.objects[batch.count++] = object;
}

void CommitDeleteBatch(DeleteBatch& batch)
{
    if (batch.objects == nullptr)
    {
        batch = DeleteBatch{0, 0, nullptr};
        return;
    }
    {
        Object::TableAutoLock lock;
        for (uint32_t i = 0; i < batch.count; ++i)
            if (batch.objects[i] != nullptr)
                Object::PrepareDelete(batch.objects[i]);
    }
    // The reader was promised capacity entries, not count: with 256 reserved and 3 added, slots 3
    // to 255 become null and the loop skips them.
    for (uint32_t i = batch.count; i < batch.capacity; ++i)
        batch.objects[i] = nullptr;
    if (gBatchDelete != nullptr)
    {
        gBatchDelete->buffer.WriteSubmitData();
    }
    else
    {
        for (uint32_t i = 0; i < batch.count; ++i)
            if (batch.objects[i] != nullptr)
                Object::DestroyPreparedObject(batch.objects[i]);
        FreeMemory(batch.objects, kMemTempAlloc);
    }
    batch = DeleteBatch{0, 0, nullptr};
}

void DeleteObjectsByInstanceID(const int32_t* instanceIDs, size_t count)
{
    // 600 IDs make chunks of 256, 256 and 88.
    for (size_t start = 0; start < count; start += kDeleteBatchCapacity)
    {
        const size_t chunk = std::min<size_t>(count - start, kDeleteBatchCapacity);
        DeleteBatch batch = BeginDeleteBatch(chunk);
        for (size_t i = 0; i < chunk; ++i)
            AddToDeleteBatch(Object::IDToPointer(instanceIDs[start + i]), batch);
        CommitDeleteBatch(batch);
    }
}
