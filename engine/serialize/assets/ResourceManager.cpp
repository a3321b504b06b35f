/*
 * Moves the path map and the dependency records through Transfer, answers path lookups, and walks
 * the records to load what an object needs. The walk finds a record by binary search, so the list
 * has to be in object-ID order: TransferFields sorts after a read and SetDependencies after an
 * insertion. PreloadDependencies runs the same walk twice over unchanged records, first loading
 * scripts and then everything reached.
 */
#include "engine/serialize/assets/ResourceManager.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/TransferSequence.h"
#include "engine/core/Utilities/StringUtilities.h"
#include "engine/serialize/PersistentManager.h"

#include <algorithm>
#include <set>

namespace Nuvra
{
namespace
{
constexpr int32_t kMonoScriptClassID = 115;

// A loaded object answers for itself; otherwise the persistent manager is asked. Without a manager
// the answer is -1, which never equals the script class, so the scripts-only pass skips that
// object.
int32_t ClassIDOf(int32_t instanceID)
{
    if (Object* object = Object::IDToPointer(instanceID))
        return object->GetClassID();
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager != nullptr ? manager->GetClassIDOfInstanceID(instanceID) : -1;
}

void Load(int32_t instanceID)
{
    if (Object::IDToPointer(instanceID) == nullptr)
        ReadObjectFromPersistentManager(instanceID);
}

// The map's keys are const and cannot be read into in place, so the entries travel through a
// vector of mutable pairs. The multimap is rebuilt only when the transfer may have changed them:
// on a read, or on a remap that writes its results back.
void TransferContainer(Transfer& transfer, ResourceManager::Container& container)
{
    std::vector<std::pair<EngineString, int32_t>> entries(container.begin(), container.end());
    TransferSequence(transfer, "m_Container", "map", "pair", entries,
                     [](Transfer& t, std::pair<EngineString, int32_t>& entry) {
                         TransferField(t, "first", entry.first);
                         TransferPPtr(t, "second", "PPtr<Object>", entry.second);
                     });
    if (transfer.IsReading() || (transfer.IsRemapping() && transfer.WritesRemapResults()))
    {
        container.clear();
        // The end hint makes insertion cheap when the entries arrive sorted and keeps entries with
        // equal paths in their stored order.
        for (auto& entry : entries)
            container.insert(container.end(), std::move(entry));
    }
}

void TransferDependencies(Transfer& transfer, std::vector<ResourceManager::Dependency>& list)
{
    TransferSequence(transfer, "m_DependentAssets", "vector", "ResourceManager_Dependency", list,
                     [](Transfer& t, ResourceManager::Dependency& entry) {
                         TransferPPtr(t, "m_Object", "PPtr<Object>", entry.object);
                         TransferPPtrArray(t, "m_Dependencies", "PPtr<Object>", entry.dependencies);
                     });
}
} // namespace

ResourceManager::ResourceManager(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

ResourceManager::~ResourceManager() = default;

// The call order is the order of the serialized data: base fields, container, then dependencies.
void ResourceManager::TransferFields(Transfer& transfer)
{
    GlobalGameManager::TransferFields(transfer);
    TransferContainer(transfer, m_Container);
    TransferDependencies(transfer, m_DependentAssets);
    if (transfer.IsReading())
        SortDependencies();
}

// CollectDependencies uses lower_bound on this order. The sort is stable, so if two records name
// the same object, the one stored first stays first and is the one the search finds.
void ResourceManager::SortDependencies()
{
    std::stable_sort(m_DependentAssets.begin(), m_DependentAssets.end(),
                     [](const Dependency& a, const Dependency& b) { return a.object < b.object; });
}

// Lowering is done on a copy, and for ASCII letters; the stored keys are compared as they are. A
// null path is looked up as the empty string, and a path that is not found gives an empty range.
ResourceManager::Range ResourceManager::FindPath(const char* path) const
{
    EngineString lower(path != nullptr ? path : "");
    ToLowerASCIIInPlace(lower.data(), lower.size());
    return m_Container.equal_range(lower);
}

void ResourceManager::AddResource(const char* path, int32_t instanceID)
{
    m_Container.insert(std::make_pair(EngineString(path != nullptr ? path : ""), instanceID));
}

void ResourceManager::SetDependencies(int32_t instanceID, const DynamicArray<int32_t>& dependencies)
{
    // An existing record is overwritten in place, which leaves the order intact; only a new record
    // needs the sort below.
    for (Dependency& entry : m_DependentAssets)
        if (entry.object == instanceID)
        {
            entry.dependencies = dependencies;
            return;
        }
    Dependency entry;
    entry.object = instanceID;
    entry.dependencies = dependencies;
    m_DependentAssets.push_back(entry);
    SortDependencies();
}

void ResourceManager::PreloadDependencies(int32_t instanceID)
{
    CollectDependencies(instanceID, true);
    CollectDependencies(instanceID, false);
}

// Depth first in stored order, each dependency loaded before its own dependencies are visited.
// An explicit stack stands in for the recursion so that a long chain cannot exhaust the stack.
void ResourceManager::CollectDependencies(int32_t instanceID, bool scriptsOnly)
{
    // Holds objects that have a record. A dependency without one is a leaf and can be met again,
    // where Load finds it already in memory. With records 5 -> {7, 9} and 7 -> {5}, a full pass
    // from 5 loads 7, then 5, then 9; the second arrival at 5 stops here.
    std::set<int32_t> visited;
    struct Frame
    {
        // Points into m_DependentAssets, so the list must not change while the walk runs.
        const Dependency* record;
        size_t next;
    };
    std::vector<Frame> stack;
    auto enter = [&](int32_t id) {
        if (visited.count(id) != 0)
            return;
        auto it = std::lower_bound(m_DependentAssets.begin(), m_DependentAssets.end(), id,
                                   [](const Dependency& d, int32_t value) { return d.object < value; });
        if (it == m_DependentAssets.end() || it->object != id)
            return;
        visited.insert(id);
        stack.push_back({&*it, 0});
    };
    enter(instanceID);
    while (!stack.empty())
    {
        Frame& frame = stack.back();
        if (frame.next >= frame.record->dependencies.size())
        {
            stack.pop_back();
            continue;
        }
        // The ID is copied out and the position advanced before enter, because its push_back may
        // move the frames and leave the reference dangling.
        const int32_t dependency = frame.record->dependencies[frame.next++];
        if (!scriptsOnly || ClassIDOf(dependency) == kMonoScriptClassID)
            Load(dependency);
        // Entered even when the scripts-only pass did not load it, since scripts can sit below
        // objects of other classes.
        enter(dependency);
    }
}

void ResourceManager::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord,
                          "ResourceManager", int32_t(sizeof(ResourceManager)), &ProduceObjectOfClass<ResourceManager>,
                          false);
}

ResourceManager* GetResourceManager()
{
    return static_cast<ResourceManager*>(GetManagerPtrFromContext(ManagerContext::kResourceManager));
}
} // namespace Nuvra
