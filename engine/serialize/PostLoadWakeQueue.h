// `PostLoadWakeQueue`: the objects of one loading or integration step (a scene, the objects a
// loading thread produced, the objects of a copy), sorted into eleven buckets by class, then
// entered into the instance-ID table and given their post-load hook bucket by bucket:
//
//   0 game managers (derived from GameManager, 9)      6 game objects (1) and components (2)
//   1 every other class                                7 transforms (4) without a parent
//   2 Canvas (223)                                     8 Animator (95)
//   3 RectTransform (224)                              9 TerrainData (156)
//   4 Rigidbody2D (50), Rigidbody (54)                10 script behaviours (MonoBehaviour, 114)
//   5 classes derived from Collider2D (53)
//
// The first matching rule of 8, 10, 9, 4, 5, 2, 3, 7, 6, 1/0 decides; derivation is the class
// registry's test, so a class that is not registered falls into bucket 1.
//
// Ownership: the queue holds plain object pointers and owns none of the objects. Each entry also
// keeps the object's instance ID, and waking reaches the object only through that ID in the
// instance-ID table (never loading), so an object destroyed between `Add` and waking is skipped
// without a message.
//
// Threads: the queue has no lock and belongs to the thread that integrates the objects (the main
// thread). `RegisterAllInObjectTable` holds the global object table lock for its whole run.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Utilities/NonCopyable.h"

#include <cstddef>
#include <cstdint>

namespace Nuvra
{
class Object;
}

class PostLoadWakeQueue : public NonCopyable
{
public:
    static constexpr int kBucketCount = 11;
    static constexpr int kGameManagerBucket = 0;
    static constexpr int kRootTransformBucket = 7;
    static constexpr int kScriptBehaviourBucket = 10;

    struct Entry
    {
        // The object as it was added; not dereferenced when waking.
        Nuvra::Object* object;
        int32_t instanceID;
        // The class ID when added; refreshed by `RegisterAllInObjectTable`.
        int32_t classID;
    };

    // The execution order of a script behaviour's script (smaller wakes first), 0 when its script
    // is not loaded. Installed by the scripting layer; without it every behaviour has order 0.
    using ExecutionOrderQuery = int32_t (*)(Nuvra::Object& behaviour);

    // Every bucket allocates under `label`.
    explicit PostLoadWakeQueue(MemLabel label);
    ~PostLoadWakeQueue();

    // Room for `count` entries in every bucket.
    void Reserve(size_t count);
    // Appends {object, instance ID, class ID} to the object's bucket.
    void Add(Nuvra::Object& object);
    // The bucket `Add` would choose for the object now.
    static int BucketOf(Nuvra::Object& object);

    // Under the object table lock, bucket by bucket in entry order: refreshes each entry's class
    // ID from its object and enters the object into the instance-ID table (an ID already present
    // keeps its first object).
    void RegisterAllInObjectTable();

    // Every bucket in order, each sorted by ascending instance ID first; each entry gets
    // `CheckConsistency` (loaded data repaired before anything relies on it), then the post-load
    // hook runs with mode 3 (loaded from a file).
    void AwakeAllSortedByInstanceID();
    // Every bucket in order; only bucket 10 is sorted (ascending script execution order, larger
    // instance ID first between equal orders), the others keep the order of `Add`. With
    // `checkConsistency` each entry of a bucket gets `CheckConsistency` before the bucket's hooks
    // run. `mode` is passed to every post-load hook.
    void AwakeAll(int mode, bool checkConsistency);
    // One bucket, unsorted, with the given mode (the managers of a scene are woken first).
    void AwakeBucket(int index, int mode);

    // Free a bucket's entries / every bucket's.
    void ClearBucket(int index);
    void ClearAll();

    // Entries of one bucket in their current order (bucket 7 lists a scene's root transforms).
    const DynamicArray<Entry>& GetBucket(int index) const { return m_Buckets[index]; }
    // Entries over all buckets.
    size_t GetEntryCount() const;

    // Main thread, during start-up; null removes the query.
    static void SetExecutionOrderQuery(ExecutionOrderQuery query);

private:
    void SortBucketByInstanceID(int index);
    void CheckBucketConsistency(int index);
    void SortBucketByExecutionOrder(int index);

    DynamicArray<Entry> m_Buckets[kBucketCount];
};
