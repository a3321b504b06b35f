/*
 * Sorts loaded objects into buckets by class and runs their post-load hooks bucket by bucket,
 * lower indices first. Add records each object with its instance ID; RegisterAllInObjectTable
 * works through the stored pointers, while waking looks objects up by ID. New objects therefore
 * have to be in the instance-ID table before waking can reach them. Entries stay queued after
 * waking until they are cleared.
 */
#include "engine/serialize/PostLoadWakeQueue.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/Transform.h"
#include "engine/serialize/internal/ClassIDs.h"

#include <algorithm>
#include <atomic>

namespace
{
// Class IDs the buckets are chosen by.
constexpr int32_t kComponentClassID = 2;
constexpr int32_t kTransformClassID = 4;
constexpr int32_t kGameManagerClassID = 9;
constexpr int32_t kRigidbody2DClassID = 50;
constexpr int32_t kCollider2DClassID = 53;
constexpr int32_t kRigidbodyClassID = 54;
constexpr int32_t kAnimatorClassID = 95;
constexpr int32_t kTerrainDataClassID = 156;
constexpr int32_t kCanvasClassID = 223;
constexpr int32_t kRectTransformClassID = 224;

std::atomic<PostLoadWakeQueue::ExecutionOrderQuery> gExecutionOrderQuery{nullptr};

// The post-load hook of one entry: the object is reached through its ID only.
void WakeEntry(const PostLoadWakeQueue::Entry& entry, int mode)
{
    Nuvra::Object* object = Nuvra::Object::IDToPointer(entry.instanceID);
    if (object != nullptr)
        object->OnAfterLoad(mode);
}

int32_t ExecutionOrderOf(int32_t instanceID)
{
    // The acquire load pairs with the release store in SetExecutionOrderQuery, so a thread that
    // sees the query also sees what was written before it was installed.
    const PostLoadWakeQueue::ExecutionOrderQuery query = gExecutionOrderQuery.load(std::memory_order_acquire);
    if (query == nullptr)
        return 0;
    Nuvra::Object* object = Nuvra::Object::IDToPointer(instanceID);
    if (object == nullptr || !object->IsMonoBehaviour())
        return 0;
    return query(*object);
}
} // namespace

PostLoadWakeQueue::PostLoadWakeQueue(MemLabel label)
    : m_Buckets{DynamicArray<Entry>(label), DynamicArray<Entry>(label), DynamicArray<Entry>(label),
                DynamicArray<Entry>(label), DynamicArray<Entry>(label), DynamicArray<Entry>(label),
                DynamicArray<Entry>(label), DynamicArray<Entry>(label), DynamicArray<Entry>(label),
                DynamicArray<Entry>(label), DynamicArray<Entry>(label)}
{
}

PostLoadWakeQueue::~PostLoadWakeQueue() = default;

void PostLoadWakeQueue::Reserve(size_t count)
{
    // Each bucket gets the full count because the split over classes is not known here:
    // Reserve(100) makes room for 1100 entries in total.
    for (DynamicArray<Entry>& bucket : m_Buckets)
        bucket.Reserve(count);
}

// The order of the tests is part of the result. A RectTransform without a parent lands in 3, since
// its test comes before the one for root transforms, and a plain Transform with a parent fails
// that later test and goes on to the component test.
int PostLoadWakeQueue::BucketOf(Nuvra::Object& object)
{
    const int32_t classID = object.GetClassID();
    if (classID == kAnimatorClassID)
        return 8;
    if (classID == kMonoBehaviourClassID)
        return 10;
    if (classID == kTerrainDataClassID)
        return 9;
    if (classID == kRigidbody2DClassID || classID == kRigidbodyClassID)
        return 4;
    if (IsDerivedFrom(classID, kCollider2DClassID))
        return 5;
    if (classID == kCanvasClassID)
        return 2;
    if (classID == kRectTransformClassID)
        return 3;
    // The class test on the left guards the cast. The parent is read at this moment, so a parent
    // set after Add does not move the entry out of the root bucket.
    if (IsDerivedFrom(classID, kTransformClassID) && static_cast<Nuvra::Transform&>(object).GetParent() == nullptr)
        return kRootTransformBucket;
    if (classID == Nuvra::GameObject::kClassID || IsDerivedFrom(classID, kComponentClassID))
        return 6;
    if (!IsDerivedFrom(classID, kGameManagerClassID))
        return 1;
    return kGameManagerBucket;
}

void PostLoadWakeQueue::Add(Nuvra::Object& object)
{
    m_Buckets[BucketOf(object)].PushBack(Entry{&object, object.GetInstanceID(), object.GetClassID()});
}

void PostLoadWakeQueue::RegisterAllInObjectTable()
{
    Nuvra::Object::TableAutoLock lock;
    for (DynamicArray<Entry>& bucket : m_Buckets)
    {
        for (Entry& entry : bucket)
        {
            // This goes through the stored pointer, not the ID, so every queued object must still
            // be alive here.
            entry.classID = entry.object->GetClassID();
            Nuvra::Object::RegisterInstanceIDNoLock(entry.object);
        }
    }
}

void PostLoadWakeQueue::SortBucketByInstanceID(int index)
{
    DynamicArray<Entry>& bucket = m_Buckets[index];
    std::sort(bucket.begin(), bucket.end(),
              [](const Entry& a, const Entry& b) { return a.instanceID < b.instanceID; });
}

// Entries with (order, ID) of (0, 10), (0, 12) and (-5, 4) come out as IDs 4, 12, 10. The
// tie-break on the ID matters because std::sort does not keep the order of equal keys.
void PostLoadWakeQueue::SortBucketByExecutionOrder(int index)
{
    DynamicArray<Entry>& bucket = m_Buckets[index];
    if (bucket.size() < 2)
        return;
    // The orders are looked up once per entry, not once per comparison.
    struct Keyed
    {
        int32_t order;
        Entry entry;
    };
    DynamicArray<Keyed> keyed(bucket.GetLabel());
    keyed.Reserve(bucket.size());
    for (const Entry& entry : bucket)
        keyed.PushBack(Keyed{ExecutionOrderOf(entry.instanceID), entry});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.order != b.order)
            return a.order < b.order;
        return a.entry.instanceID > b.entry.instanceID;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        bucket[i] = keyed[i].entry;
}

void PostLoadWakeQueue::AwakeAllSortedByInstanceID()
{
    for (int index = 0; index < kBucketCount; ++index)
    {
        // Bucket 10 is sorted by ID here too, so script execution order plays no part on this
        // path.
        SortBucketByInstanceID(index);
        CheckBucketConsistency(index);
        for (const Entry& entry : m_Buckets[index])
            WakeEntry(entry, kLoadModeFromFile);
    }
}

void PostLoadWakeQueue::CheckBucketConsistency(int index)
{
    for (const Entry& entry : m_Buckets[index])
    {
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(entry.instanceID))
            object->CheckConsistency();
    }
}

void PostLoadWakeQueue::AwakeAll(int mode, bool checkConsistency)
{
    for (int index = 0; index < kBucketCount; ++index)
    {
        if (index == kScriptBehaviourBucket)
            SortBucketByExecutionOrder(index);
        // The check covers the whole bucket before its first hook, so a hook can count on checked
        // neighbours in its own bucket but not in later ones.
        if (checkConsistency)
            CheckBucketConsistency(index);
        for (const Entry& entry : m_Buckets[index])
            WakeEntry(entry, mode);
    }
}

// The entries remain, so a later AwakeAll wakes this bucket again unless ClearBucket runs in
// between. An index outside 0 to 10 is ignored.
void PostLoadWakeQueue::AwakeBucket(int index, int mode)
{
    if (index < 0 || index >= kBucketCount)
        return;
    for (const Entry& entry : m_Buckets[index])
        WakeEntry(entry, mode);
}

void PostLoadWakeQueue::ClearBucket(int index)
{
    if (index < 0 || index >= kBucketCount)
        return;
    m_Buckets[index].ClearDealloc();
}

void PostLoadWakeQueue::ClearAll()
{
    for (DynamicArray<Entry>& bucket : m_Buckets)
        bucket.ClearDealloc();
}

size_t PostLoadWakeQueue::GetEntryCount() const
{
    size_t count = 0;
    for (const DynamicArray<Entry>& bucket : m_Buckets)
        count += bucket.size();
    return count;
}

void PostLoadWakeQueue::SetExecutionOrderQuery(ExecutionOrderQuery query)
{
    gExecutionOrderQuery.store(query, std::memory_order_release);
}
