/*
 * Fills the slots of the manager context, from a serialized file or from the live objects, and
 * destroys the level managers. ReadGlobalManagerList builds a list sorted by class, which
 * FindGlobalManager searches for the two loading functions. PlayerLoadGlobalManagers makes missing
 * managers from code, then has ValidateManagerContext rebuild the slots from the live objects and
 * report what does not fit; RefreshManagerContext also rebuilds them but fills gaps itself. Each
 * slot's class comes from the context's own table, where -1 marks a slot without one. The loading
 * functions return an empty string on success and a message on failure.
 */
#include "engine/serialize/assets/GlobalManagers.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameManager.h"
#include "engine/core/Objects/GlobalGameManager.h"
#include "engine/core/Objects/LevelGameManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/serialize/LocalObjectIdentifier.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/PostLoadWakeQueue.h"

#include <algorithm>
#include <map>

using Nuvra::Object;

namespace
{
// The slots start-up needs before graphics exist, in the order they are preloaded.
constexpr int kPreloadSlots[] = {
    ManagerContext::kPlayerSettings,  ManagerContext::kInputManager,    ManagerContext::kBuildSettings,
    ManagerContext::kGraphicsSettings, ManagerContext::kQualitySettings,
    ManagerContext::kRuntimeInitializeOnLoadManager,
};

int32_t SlotClassID(int slot)
{
    return GetManagerContext().m_ManagerClassIDs[slot];
}

// A default manager of the class: reset, woken with mode 0 and named after its class. Null when
// the class cannot be produced.
Object* CreateManagerFromCode(int32_t classID)
{
    Object* manager = Object::Produce(classID, 0, kMemDefault, kCreateObjectDefault);
    if (manager == nullptr)
        return nullptr;
    manager->Reset();
    manager->OnAfterLoad(kLoadModeDefault);
    manager->SetName(GetClassName(classID));
    return manager;
}

void CollectLiveManagers(DynamicArray<Object*>& managers)
{
    FindObjectsOfClass(Nuvra::GameManager::kClassID, managers, false);
}
} // namespace

void ReadGlobalManagerList(const char* fileName, GlobalManagerList& list)
{
    // Cleared first, so without a persistent manager the caller gets an empty list rather than old
    // entries.
    list.clear();
    PersistentManager* persistentManager = GetPersistentManagerPtr();
    if (persistentManager == nullptr)
        return;

    // Held over both the listing and the ID lookups, so the two steps see the same state of the
    // file.
    persistentManager->Lock();
    std::vector<LocalObjectIdentifier> objects;
    std::vector<int32_t> classIDs;
    persistentManager->ListFileObjects(fileName, objects, classIDs);
    // The two arrays run in parallel; the smaller size keeps the index valid in both.
    const size_t count = std::min(objects.size(), classIDs.size());
    for (size_t i = 0; i < count; ++i)
    {
        if (!IsDerivedFrom(classIDs[i], Nuvra::GlobalGameManager::kClassID))
            continue;
        const int32_t instanceID = persistentManager->LocalIdentifierToInstanceID(fileName, objects[i]);
        list.push_back(GlobalManagerEntry{classIDs[i], instanceID});
    }
    // FindGlobalManager's binary search depends on this order. Being stable, the sort keeps
    // managers of one class in file order: classes 30, 5, 30 become 5, 30, 30 and a search for 30
    // finds the one listed first.
    std::stable_sort(list.begin(), list.end(), [](const GlobalManagerEntry& a, const GlobalManagerEntry& b) {
        return a.classID < b.classID;
    });
    persistentManager->Unlock();
}

// Matches the exact class ID; an entry of a derived class is not found under its base class. The
// list holds IDs only, so the object is first asked for here, and the result can be null.
Object* FindGlobalManager(const GlobalManagerList& list, int32_t classID)
{
    const auto found = std::lower_bound(list.begin(), list.end(), classID,
                                        [](const GlobalManagerEntry& entry, int32_t id) { return entry.classID < id; });
    if (found == list.end() || found->classID != classID)
        return nullptr;
    return PPtrBase::Dereference(found->instanceID);
}

// Stops at the first slot it cannot fill: that slot is cleared, the ones filled before it stay
// set, and later ones are not touched. Nothing is made from code here, unlike in
// PlayerLoadGlobalManagers.
std::string PreloadGlobalManagers(const char* fileName)
{
    GlobalManagerList list;
    ReadGlobalManagerList(fileName, list);
    for (int k = 0; k < int(std::size(kPreloadSlots)); ++k)
    {
        const int slot = kPreloadSlots[k];
        const int32_t classID = SlotClassID(slot);
        Object* manager = FindGlobalManager(list, classID);
        // A manager of another class would be cast to the slot's class by its typed accessor.
        if (manager == nullptr || !IsObjectDerivedFrom(manager, classID))
        {
            SetManagerInContext(slot, nullptr);
            // The first number is the context slot, i the position in kPreloadSlots.
            return Format("Could..... not preload global game manager #%i   i=%i", slot, k);
        }
        SetManagerInContext(slot, manager);
    }
    return std::string();
}

std::string PlayerLoadGlobalManagers(const char* fileName)
{
    GlobalManagerList list;
    ReadGlobalManagerList(fileName, list);
    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
    {
        const int32_t classID = SlotClassID(slot);
        if (classID == -1)
        {
            SetManagerInContext(slot, nullptr);
            continue;
        }
        Object* manager = FindGlobalManager(list, classID);
        if (manager == nullptr)
        {
            // One made from code by an earlier load stays: a second would be one too many.
            Object* current = GetManagerPtrFromContext(slot);
            if (current != nullptr && IsObjectDerivedFrom(current, classID))
                manager = current;
            else
            {
                printf_console("Loading manager failed, creating from code %d\n", classID);
                // May give null; the slot then stays empty and ValidateManagerContext reports the
                // class as missing, unless another live manager fits it.
                manager = CreateManagerFromCode(classID);
            }
        }
        SetManagerInContext(slot, manager);
    }

    // Runs after the loop so that managers just loaded or made from code are among the live
    // objects it counts. On errors the persistent manager is not notified.
    const std::string errors = ValidateManagerContext();
    if (!errors.empty())
        return Format("PlayerLoadGlobalManagers: %s\n", errors.c_str());
    if (PersistentManager* persistentManager = GetPersistentManagerPtr())
        persistentManager->NotifyGlobalManagersLoaded();
    return std::string();
}

// Assigns slots as well as checking them: a slot gets a manager only if exactly one live object is
// of its class or derived from it. With none or two the slot becomes null, and for a global slot
// the text gains " Missing X" or " Too many instances of X".
std::string ValidateManagerContext()
{
    std::string errors;
    DynamicArray<Object*> managers;
    CollectLiveManagers(managers);
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        const int32_t classID = SlotClassID(slot);
        if (classID == -1)
        {
            SetManagerInContext(slot, nullptr);
            continue;
        }
        Object* only = nullptr;
        int count = 0;
        for (Object* manager : managers)
        {
            if (!IsObjectDerivedFrom(manager, classID))
                continue;
            only = manager;
            ++count;
        }
        SetManagerInContext(slot, count == 1 ? only : nullptr);
        // Slots from kGlobalManagerCount up may be empty or ambiguous without an error.
        if (slot >= ManagerContext::kGlobalManagerCount || count == 1)
            continue;
        errors += count == 0 ? " Missing " : " Too many instances of ";
        errors += GetClassName(classID);
    }
    return errors;
}

void RefreshManagerContext(PostLoadWakeQueue& queue)
{
    // Loaded managers are woken before they go into slots; clearing the bucket afterwards keeps a
    // later pass over the queue from waking them again.
    queue.AwakeBucket(PostLoadWakeQueue::kGameManagerBucket, kLoadModeFromFile);
    queue.ClearBucket(PostLoadWakeQueue::kGameManagerBucket);

    DynamicArray<Object*> managers;
    CollectLiveManagers(managers);
    // Grouped by exact class ID, so here an object of a derived class does not fill its base
    // class's slot, whereas ValidateManagerContext would count it.
    std::map<int32_t, std::vector<Object*>> byClass;
    for (Object* manager : managers)
        byClass[manager->GetCachedClassID()].push_back(manager);

    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        const int32_t classID = SlotClassID(slot);
        if (classID == -1)
        {
            SetManagerInContext(slot, nullptr);
            continue;
        }
        const auto found = byClass.find(classID);
        if (found == byClass.end() || found->second.empty())
        {
            // Covers level slots too, not just the global ones.
            SetManagerInContext(slot, CreateManagerFromCode(classID));
            continue;
        }
        const std::vector<Object*>& ofClass = found->second;
        if (ofClass.size() > 1)
        {
            const std::string message = Format("Multiple managers are loaded of type: %s", GetClassName(classID));
            ReportEngineMessage(message.c_str(), 0, "", __LINE__, kLogError);
        }
        // Duplicates are reported but left alive, and the one at the lowest address is taken.
        // std::less is used because plain < on pointers to unrelated objects has no guaranteed
        // order.
        SetManagerInContext(slot, *std::min_element(ofClass.begin(), ofClass.end(), std::less<Object*>()));
    }
}

// Appends to the vector without clearing it. Only managers that sit in a slot are found.
void CollectLevelManagerIDs(std::vector<int32_t>& instanceIDs)
{
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        Object* manager = GetManagerPtrFromContext(slot);
        if (IsObjectDerivedFrom(manager, Nuvra::LevelGameManager::kClassID))
            instanceIDs.push_back(manager->GetInstanceID());
    }
}

void DestroyLevelManagers()
{
    // IDs are collected rather than pointers because destroying one manager may take another
    // along; looking each ID up again just before use skips those already gone.
    std::vector<int32_t> instanceIDs;
    CollectLevelManagerIDs(instanceIDs);
    for (int32_t instanceID : instanceIDs)
    {
        if (Object* manager = Object::IDToPointer(instanceID))
            DestroyObjectHighLevel(manager);
    }
}
