/*
 * Finds loaded objects that no root reaches and deletes them, by mark and sweep over a snapshot of
 * the instance ID table. `FindLiveObjects` takes the snapshot, `SelectCandidatesAndRoots` drops
 * entries that are never candidates and marks the roots, `CreateObjectMapping` indexes what is
 * still unmarked, `MarkObjects` follows references, and `DeleteUnmarked` removes the rest. The
 * order is fixed, because the mapping and both work lists hold indices into `m_Entries`. Script
 * code takes part through `g_ScriptHooks`, each hook being optional.
 */
#include "engine/serialize/CollectUnusedAssets.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/BatchDelete.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Component.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/PlatformInfo.h"
#include "engine/serialize/GenerateIDFunctor.h"
#include "engine/serialize/ReferenceRemapTransfer.h"

#include <atomic>
#include <functional>

#include <sparsehash/dense_hash_map>

using Nuvra::Object;

namespace
{
constexpr uint32_t kClassIDMask = (1u << 29) - 1;
constexpr uint32_t kMarkedBit = 1u << 29;
constexpr uint32_t kPersistentBit = 1u << 30;
constexpr uint32_t kDontUnloadBit = 1u << 31;
constexpr uint32_t kHideFlagDontUnload = 32;
constexpr uint32_t kMarkingTransferFlags = 0x2002000;

constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kComponentClass = 2;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kMonoBehaviourClass = 114;
constexpr int32_t kAssetBundleClass = 142;

UnusedAssetScriptHooks g_ScriptHooks = {};

// Classes whose objects reference no other loadable object: marked, never followed.
bool IsNotFollowed(int32_t classID)
{
    switch (classID)
    {
    case 27: case 28: case 43: case 78: case 84: case 89: case 115: case 117: case 142: case 147:
    case 149: case 150: case 158: case 171:
        return true;
    default:
        return false;
    }
}

// One snapshot slot. The low 29 bits of `flags` hold the class ID and the top three hold the
// marks: a persistent object of class 114 starts as 0x40000072.
struct Entry
{
    Object* object;
    uint32_t flags;
    int32_t ClassID() const { return int32_t(flags & kClassIDMask); }
    bool IsPersistent() const { return (flags & kPersistentBit) != 0; }
};

struct IDHash
{
    size_t operator()(int32_t id) const { return HashInstanceID(uint32_t(id)); }
};
using Mapping = google::dense_hash_map<int32_t, int32_t, IDHash>;

// One collection's state; lives on the stack of `CollectUnusedAssets`.
class Collector
{
public:
    Collector() : m_Entries(kMemTempAlloc), m_Stack(kMemTempAlloc) {}

    void FindLiveObjects()
    {
        const InstanceIDTable& table = Object::GetInstanceIDTable();
        m_Entries.Reserve(table.size());
        for (const auto& slot : table)
        {
            Object* object = slot.second;
            if (object == nullptr)
                continue;
            uint32_t flags = uint32_t(object->GetClassID()) & kClassIDMask;
            if (object->IsPersistent())
                flags |= kPersistentBit;
            if ((object->GetHideFlags() & kHideFlagDontUnload) != 0)
                flags |= kDontUnloadBit;
            m_Entries.PushBack({object, flags});
        }
    }

    // Runtime game objects and plain transforms, and all asset bundles, leave the snapshot here,
    // so this pass can neither mark nor delete them. Runtime components attached to game objects
    // become roots in their place.
    void SelectCandidatesAndRoots()
    {
        for (size_t at = 0; at < m_Entries.size();)
        {
            Entry& entry = m_Entries[at];
            const int32_t classID = entry.ClassID();
            if ((!entry.IsPersistent() && (classID == kGameObjectClass || classID == kTransformClass)) ||
                classID == kAssetBundleClass)
            {
                // Swap removal: the last entry moves into this slot and `at` stays put so that it
                // is examined next. Indices already in `m_Roots` are below `at` and are not
                // disturbed.
                m_Entries[at] = m_Entries[m_Entries.size() - 1];
                m_Entries.PopBack();
                continue;
            }
            // Tested before the general component rule, so that a behaviour without a game object
            // stays a candidate instead of becoming a root as a component.
            if (!entry.IsPersistent() && IsDerivedFrom(classID, kMonoBehaviourClass))
            {
                if (static_cast<Nuvra::Component*>(entry.object)->GetGameObjectPtr() != nullptr)
                    MarkRoot(at);
            }
            else if (!entry.IsPersistent() && IsDerivedFrom(classID, kComponentClass))
                MarkRoot(at);
            // The equality also requires the marked bit to be clear, so an entry already made a
            // root above is not pushed twice.
            if ((entry.flags & (kDontUnloadBit | kMarkedBit)) == kDontUnloadBit)
                MarkRoot(at);
            ++at;
        }
        m_RootCount.store(int32_t(m_Roots.size()));
    }

    void CreateObjectMapping()
    {
        // The hash map needs its empty key before the first insertion. The two reserved values, -1
        // and -2, cannot be used as instance IDs here.
        m_Mapping.set_empty_key(-1);
        m_Mapping.set_deleted_key(-2);
        m_Mapping.resize(m_Entries.size() * 2);
        // Roots are left out, so a later reference to one finds no entry and ends there. From here
        // on `m_Entries` must not be reordered.
        for (size_t k = 0; k < m_Entries.size(); ++k)
            if ((m_Entries[k].flags & kMarkedBit) == 0)
                m_Mapping[m_Entries[k].object->GetInstanceID()] = int32_t(k);
    }

    void MarkObjects()
    {
        for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
            if (Object* manager = GetManagerPtrFromContext(slot))
                MarkInstanceID(manager->GetInstanceID());
        // The script hooks take a plain function pointer with no context argument, so
        // `MarkCurrent` finds the collector through this static. Only one collection can run at a
        // time.
        s_Current = this;
        if (g_ScriptHooks.scanManagedRoots != nullptr)
            g_ScriptHooks.scanManagedRoots(&MarkCurrent);
        MemoryManager::BeforeMarking();
        for (;;)
        {
            // Takes roots from the end: with 3 roots it yields indices 2, 1, 0, and then -1 ends
            // the loop.
            const int32_t remaining = m_RootCount.fetch_sub(1) - 1;
            if (remaining < 0)
                break;
            MarkObjectReferences(m_Roots[size_t(remaining)]);
            // Drains everything reached from this root before taking the next. The explicit stack
            // keeps long reference chains from deepening the call stack.
            while (!m_Stack.empty())
            {
                const int32_t index = m_Stack[m_Stack.size() - 1];
                m_Stack.PopBack();
                MarkObjectReferences(index);
            }
        }
        MemoryManager::AfterMarking();
        s_Current = nullptr;
    }

    // Answers the number of objects given to deletion.
    size_t DeleteUnmarked()
    {
        DynamicArray<int32_t> doomed(kMemTempAlloc);
        for (const Entry& entry : m_Entries)
            if ((entry.flags & kMarkedBit) == 0)
                doomed.PushBack(entry.object->GetInstanceID());
        // Script instances are released before the batch deletion, while their objects still
        // exist. Each ID is resolved again, so an object that has gone in the meantime is skipped.
        for (int32_t id : doomed)
        {
            Object* object = Object::IDToPointer(id);
            if (object != nullptr && IsDerivedFrom(object->GetClassID(), kMonoBehaviourClass) &&
                g_ScriptHooks.releaseScriptInstance != nullptr)
                g_ScriptHooks.releaseScriptInstance(*object);
        }
        DeleteObjectsByInstanceID(doomed.data(), doomed.size());
        return doomed.size();
    }

    // Zero, unmapped and already marked IDs end here. The bit is set before the push, so a cycle
    // terminates: when A refers to B and B back to A, the second visit to A finds it marked and
    // pushes nothing.
    void MarkInstanceID(int32_t instanceID)
    {
        if (instanceID == 0)
            return;
        auto it = m_Mapping.find(instanceID);
        if (it == m_Mapping.end())
            return;
        Entry& entry = m_Entries[size_t(it->second)];
        if ((entry.flags & kMarkedBit) != 0)
            return;
        entry.flags |= kMarkedBit;
        if (!IsNotFollowed(entry.ClassID()))
            m_Stack.PushBack(it->second);
    }

    void MarkObjectReferences(int32_t index);

    static void MarkCurrent(int32_t instanceID)
    {
        if (s_Current != nullptr)
            s_Current->MarkInstanceID(instanceID);
    }

private:
    // Classes that are not followed are marked but stay out of `m_Roots`, so that list can be
    // shorter than the set of marked entries.
    void MarkRoot(size_t index)
    {
        Entry& entry = m_Entries[index];
        entry.flags |= kMarkedBit;
        if (!IsNotFollowed(entry.ClassID()))
            m_Roots.push_back(int32_t(index));
    }

    DynamicArray<Entry> m_Entries;
    DynamicArray<int32_t> m_Stack;
    std::vector<int32_t> m_Roots;
    std::atomic<int32_t> m_RootCount{0};
    Mapping m_Mapping;
    static inline Collector* s_Current = nullptr;
};

// Marks every instance ID an object serializes.
class GenericSlowGarbageCollector : public GenerateIDFunctor
{
public:
    explicit GenericSlowGarbageCollector(Collector& collector) : m_Collector(collector) {}
    // Answers the ID unchanged: the transfer serves only to enumerate references.
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t /*metaFlags*/) override
    {
        m_Collector.MarkInstanceID(instanceID);
        return instanceID;
    }

private:
    Collector& m_Collector;
};

// Picks the cheapest way to list an object's references: direct links for game objects and
// transforms, the script hook for behaviours, and a walk over the serialized fields for other
// classes.
void Collector::MarkObjectReferences(int32_t index)
{
    const Entry entry = m_Entries[size_t(index)];
    Object& object = *entry.object;
    const int32_t classID = entry.ClassID();
    if (classID == kGameObjectClass)
    {
        if (entry.IsPersistent())
            for (const auto& pair : static_cast<Nuvra::GameObject&>(object).GetComponentContainer())
                MarkInstanceID(pair.component->GetInstanceID());
        return;
    }
    if (IsDerivedFrom(classID, kTransformClass))
    {
        Nuvra::Transform& transform = static_cast<Nuvra::Transform&>(object);
        if (entry.IsPersistent() && transform.GetGameObjectPtr() != nullptr)
            MarkInstanceID(transform.GetGameObjectPtr()->GetInstanceID());
        // Following both children and parent means one reached transform keeps its whole
        // hierarchy: a reference to a leaf climbs to the top and comes down through the siblings.
        for (Nuvra::Transform* child : transform.GetChildren())
            MarkInstanceID(child->GetInstanceID());
        if (transform.GetParent() != nullptr)
            MarkInstanceID(transform.GetParent()->GetInstanceID());
        // A plain transform has nothing more to follow. A derived one continues to the field walk
        // below, which finds its other references.
        if (classID == kTransformClass)
            return;
    }
    if (IsDerivedFrom(classID, kMonoBehaviourClass))
    {
        Nuvra::Component& behaviour = static_cast<Nuvra::Component&>(object);
        if (entry.IsPersistent() && behaviour.GetGameObjectPtr() != nullptr)
            MarkInstanceID(behaviour.GetGameObjectPtr()->GetInstanceID());
        if (g_ScriptHooks.markBehaviourReferences != nullptr)
        {
            s_Current = this;
            g_ScriptHooks.markBehaviourReferences(object, &MarkCurrent);
        }
        return;
    }
    GenericSlowGarbageCollector functor(*this);
    ReferenceRemapTransfer transfer(kMarkingTransferFlags, false);
    transfer.SetFunctor(&functor);
    object.TransferFields(transfer);
}

// Goes through seconds: 2,500,000 ns becomes 0.0025 s and then 2.5 ms.
float Milliseconds(uint64_t ticks)
{
    return float(TicksToNanoseconds(ticks)) * 1e-9f * 1000.0f;
}
} // namespace

// The hooks are copied, so the caller's structure need not outlive the call. Null clears them all.
void SetUnusedAssetScriptHooks(const UnusedAssetScriptHooks* hooks)
{
    g_ScriptHooks = hooks != nullptr ? *hooks : UnusedAssetScriptHooks{};
}

int CollectUnusedAssets()
{
    const size_t countBefore = Object::GetLoadedObjectCount();
    const uint64_t start = GetPlatformTicks();
    Collector collector;
    collector.FindLiveObjects();
    collector.SelectCandidatesAndRoots();
    const uint64_t found = GetPlatformTicks();
    collector.CreateObjectMapping();
    const uint64_t mapped = GetPlatformTicks();
    collector.MarkObjects();
    const uint64_t marked = GetPlatformTicks();
    // Marking is expected to load nothing, so a changed count is reported. Deletion still goes
    // ahead, and objects loaded meanwhile have no entry and are not deleted by this pass.
    if (Object::GetLoadedObjectCount() != countBefore)
        NUVRA_ERROR_MSG("UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks or "
                        "crashes.");
    const size_t deleted = collector.DeleteUnmarked();
    const uint64_t end = GetPlatformTicks();
    const size_t countNow = Object::GetLoadedObjectCount();
    // The printed number is the drop in loaded objects, 60 when 1000 become 940, while the return
    // value counts the objects handed to deletion. The two can differ.
    printf_console("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n",
                   int(countBefore) - int(countNow), int(countNow));
    printf_console("Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  "
                   "DeleteObjects: %f ms)\n\n",
                   Milliseconds(end - start), Milliseconds(found - start), Milliseconds(mapped - found),
                   Milliseconds(marked - mapped), Milliseconds(end - marked));
    return int(deleted);
}
