/*
 * Tears down the running level in a fixed order: scene records, game objects, level managers. Work
 * is kept as instance IDs instead of pointers, because destroying one object can destroy others
 * and a fresh lookup shows which are gone.
 */
#include "engine/serialize/assets/UnloadLevel.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/LevelGameManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/SceneManager.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/PlatformInfo.h"

namespace
{
// Game objects carrying this hide flag survive the unload.
constexpr uint32_t kKeptHideFlag = 4;

// A game object without a transform has no parent and counts as a root.
bool IsRoot(Nuvra::GameObject& gameObject)
{
    Nuvra::Transform* transform = gameObject.GetTransformPtr();
    return transform == nullptr || transform->GetParent() == nullptr;
}
} // namespace

void UnloadLevel()
{
    const uint64_t start = GetPlatformTicks();

    SceneManager& scenes = GetSceneManager();
    // The records are copied out first, so the unload does not walk the scene manager's list while
    // it changes it.
    DynamicArray<SceneRecord*> loaded;
    for (size_t i = 0; i < scenes.GetSceneCount(); ++i)
        loaded.PushBack(scenes.GetScene(i));
    scenes.UnloadLoadedScenes(loaded);

    DynamicArray<int32_t> candidates;
    FindInstanceIDsOfClass(Nuvra::GameObject::kClassID, candidates, false);
    DynamicArray<int32_t> doomed;
    for (int32_t instanceID : candidates)
    {
        Nuvra::Object* object = Nuvra::Object::IDToPointer(instanceID);
        if (object != nullptr && !object->IsPersistent() && (object->GetHideFlags() & kKeptHideFlag) == 0)
            doomed.PushBack(instanceID);
    }
    for (int32_t instanceID : doomed)
    {
        Nuvra::Object* object = Nuvra::Object::IDToPointer(instanceID);
        if (object != nullptr && IsRoot(*static_cast<Nuvra::GameObject*>(object)))
            DestroyObjectHighLevel(object);
    }
    // Picks up what the root pass left. IDs of objects that went with their roots now resolve to
    // null.
    for (int32_t instanceID : doomed)
        DestroyObjectHighLevel(Nuvra::Object::IDToPointer(instanceID));

    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        Nuvra::Object* manager = GetManagerPtrFromContext(slot);
        // Other managers in the context are left alone.
        if (manager != nullptr && IsObjectDerivedFrom(manager, Nuvra::LevelGameManager::kClassID))
            DestroyObjectWithInstanceID(manager->GetInstanceID());
    }

    // Nanoseconds to seconds here, to milliseconds in the log: 250000000 ns gives 0.25 s and
    // prints as 250.
    const float seconds = float(double(TicksToNanoseconds(GetPlatformTicks() - start)) * 1e-9);
    NUVRA_LOG_MSG(Format("UnloadTime: %f ms\n", double(seconds * 1000.0f)).c_str());
}
