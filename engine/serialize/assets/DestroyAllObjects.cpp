#include "engine/serialize/assets/DestroyAllObjects.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Component.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/Object.h"
#include "engine/serialize/PersistentManager.h"

#include <cstdint>

using Nuvra::Object;

namespace
{
DestroyAllObjectsHooks gHooks{};

constexpr uint32_t kHideFlag4 = 4;

void RunHook(void (*hook)())
{
    if (hook != nullptr)
        hook();
}

bool HasHideFlag4(const Object& object)
{
    return (object.GetHideFlags() & kHideFlag4) != 0;
}

bool IsGameManager(const Object& object)
{
    return IsObjectDerivedFrom(&object, Nuvra::GameManager::kClassID);
}

// Runs `visit` on every object alive at the start of the pass that is still alive when its turn
// comes (an earlier destruction of the pass may have taken it along).
template <class Visit>
void ForEachLiveObject(Visit visit)
{
    DynamicArray<int32_t> instanceIDs;
    FindInstanceIDsOfClass(Object::kClassID, instanceIDs, false);
    for (int32_t instanceID : instanceIDs)
    {
        if (Object* object = Object::IDToPointer(instanceID))
            visit(*object);
    }
}

// A component on a game object goes with its game object: destroyed on its own first, a
// transform, or a component another one depends on, would be refused with an error at every
// shutdown.
bool IsAttachedComponent(const Object& object)
{
    return IsObjectDerivedFrom(&object, Nuvra::Component::kClassID) &&
           static_cast<const Nuvra::Component&>(object).GetGameObjectPtr() != nullptr;
}

template <class Condition>
void DestroyPass(Condition condition)
{
    ForEachLiveObject([&](Object& object) {
        if (condition(object) && !IsAttachedComponent(object))
            DestroyObjectHighLevel(&object);
    });
}

// The caller holds the object table lock.
template <class Condition>
void DeletePass(Condition condition)
{
    ForEachLiveObject([&](Object& object) {
        if (condition(object))
            Object::DeleteObject(&object);
    });
}
} // namespace

void SetDestroyAllObjectsHooks(const DestroyAllObjectsHooks* hooks)
{
    gHooks = hooks != nullptr ? *hooks : DestroyAllObjectsHooks{};
}

void DestroyAllObjects()
{
    RunHook(gHooks.objectShutdown);

    DestroyPass([](const Object& object) { return !object.IsPersistent() && !HasHideFlag4(object); });
    DestroyPass([](const Object& object) { return !object.IsPersistent(); });

    // The persistent manager's locks come before the object table's (the order its integration
    // takes them in); deleting persistent objects below takes them again.
    PersistentManager* persistentManager = GetPersistentManagerPtr();
    if (persistentManager != nullptr)
    {
        persistentManager->Lock();
        persistentManager->GetIntegrationMutex().Lock();
    }
    Object::LockObjectTable();
    RunHook(gHooks.releaseModuleData);

    DeletePass([](const Object& object) { return !IsGameManager(object) && !HasHideFlag4(object); });
    DeletePass([](const Object& object) { return !IsGameManager(object); });

    for (int slot = ManagerContext::kManagerCount - 1; slot >= 1; --slot)
    {
        Object* manager = GetManagerPtrFromContext(slot);
        if (manager == nullptr)
            continue;
        if (persistentManager != nullptr)
            persistentManager->MakeObjectUnpersistent(manager->GetInstanceID(), 0);
        Object::DeleteObject(manager);
        SetManagerInContext(slot, nullptr);
    }

    DeletePass([](const Object&) { return true; });

    RunHook(gHooks.releaseMaterialData);
    RunHook(gHooks.waitForScreenshotWriter);
    Object::UnlockObjectTable();
    if (persistentManager != nullptr)
    {
        persistentManager->GetIntegrationMutex().Unlock();
        persistentManager->Unlock();
    }
}
