// Batch deletion: the objects of a destroyed hierarchy are made unreachable on the main thread
// and their destructors run on the background thread "BatchDeleteObjects" (below-normal
// priority), fed through a 1 MiB threaded stream buffer. A batch holds at most 256 objects.
//
// Stream protocol (writer: main thread, reader: the delete thread): an int32 count followed, at
// the next 8-byte boundary, by count object pointers (null entries allowed); a count of 0 ends the
// thread.
//
// Ownership: a committed object belongs to the delete thread, which runs its destructor and frees
// it under the label of its flag word; it takes no engine lock and never touches the instance-ID
// table (`Object::PrepareDelete` ran under the object table lock at the commit). While the thread
// is not running, a commit runs the destructors at once on the calling thread.
//
// Threads: everything here is for the main thread; start and stop the thread at start-up and
// shutdown.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Nuvra
{
class Object;
}

constexpr uint32_t kDeleteBatchCapacity = 256;
constexpr uint32_t kBatchDeleteBufferSize = 0x100000;

struct DeleteBatch
{
    uint32_t capacity;
    uint32_t count;
    // Slots inside the stream buffer (or a temporary block while the thread is not running).
    Nuvra::Object** objects;
};

// Creates the buffer and starts "BatchDeleteObjects"; nothing when it runs already.
void StartBatchDeleteThread();
// Writes a count of 0, joins the thread, destroys the buffer and the thread record.
void StopBatchDeleteThread();
bool IsBatchDeleteThreadRunning();
// Batches the delete thread has finished, since start-up (for diagnostics and tests).
uint64_t GetDeletedBatchCount();

// Reserves min(count, 256) slots; a count of 0 gives an empty batch that reserves nothing.
DeleteBatch BeginDeleteBatch(size_t count);
// A persistent object is first made unpersistent (mode 1); a full batch is committed and a new one
// of 256 begun; then the object is appended. Null is ignored.
void AddToDeleteBatch(Nuvra::Object* object, DeleteBatch& batch);
// Under the object table lock: `Object::PrepareDelete` for every entry; the slots past the count
// become null; then the batch goes to the delete thread. The batch is empty afterwards.
void CommitDeleteBatch(DeleteBatch& batch);
// In chunks of at most 256: the live objects of the IDs (absent ones are skipped; nothing is
// loaded) are deleted through batches.
void DeleteObjectsByInstanceID(const int32_t* instanceIDs, size_t count);
