/*
 * Loads the navigation data named by a settings object into the navigation manager and remembers,
 * per scene handle, which surface that gave. OnAfterLoad and MergeScene both end in
 * LoadSceneNavMesh, which fills the map; UnloadScene and UnloadAll empty it. The live count tells
 * a lone settings object, which loads its own data, from one that arrives beside another, whose
 * data the scene-loaded hook merges into the current settings before destroying the newcomer.
 * Module start creates the manager before hooking the scene events, and module stop undoes this in
 * reverse.
 */
#include "engine/modules/navigation/NavMeshSettings.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/EngineCallbacks.h"
#include "engine/core/Objects/GlobalCallbacks.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/SceneManager.h"
#include "engine/core/Objects/SceneRecord.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/navigation/NavMeshData.h"
#include "engine/modules/navigation/NavigationManager.h"
#include "engine/serialize/PostLoadWakeQueue.h"

#include <vector>

namespace Nuvra
{
// Raised by the constructor and lowered once per object, by the clean-up or else by the
// destructor.
int32_t NavMeshSettings::s_LiveCount = 0;

namespace
{
NavMeshData* Resolve(int32_t instanceID)
{
    return PPtr<NavMeshData>(instanceID).Get();
}

void SceneUnloadedCallback(int32_t sceneHandle)
{
    NavMeshOnSceneUnloaded(sceneHandle);
}

CallbackArray::Function AsCallback(void (*function)(int32_t))
{
    // The array holds a single function type, so the real signature is lost here. Registering and
    // unregistering go through the same cast and therefore name the same entry.
    return reinterpret_cast<CallbackArray::Function>(function);
}

// The loader's scene-loaded event: the scene's objects, bucket by bucket, under the handle of the
// scene being integrated.
void SceneLoadedCallback(int32_t, PostLoadWakeQueue* queue, int32_t loadMode)
{
    if (queue == nullptr)
        return;
    std::vector<Object*> loaded;
    for (int bucket = 0; bucket < PostLoadWakeQueue::kBucketCount; ++bucket)
        for (const PostLoadWakeQueue::Entry& entry : queue->GetBucket(bucket))
            if (Object* object = Object::IDToPointer(entry.instanceID))
                loaded.push_back(object);
    const SceneRecord* scene = GetSceneManager().GetSceneBeingIntegrated();
    NavMeshOnSceneLoaded(scene != nullptr ? scene->handle : 0, loaded.data(), loaded.size(), loadMode);
}

CallbackArray::Function SceneLoadedHook()
{
    return reinterpret_cast<CallbackArray::Function>(&SceneLoadedCallback);
}
} // namespace

NavMeshSettings::NavMeshSettings(MemLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode)
{
    ++s_LiveCount;
}

NavMeshSettings::~NavMeshSettings()
{
    // An object deleted without its clean-up (a fixture, a read thrown away) still leaves the count.
    if (m_Counted)
        --s_LiveCount;
}

void NavMeshSettings::CleanupBeforeDestroy()
{
    UnloadAll();
    if (m_Counted)
        --s_LiveCount;
    // Cleared so that the destructor does not lower the count a second time.
    m_Counted = false;
    LevelGameManager::CleanupBeforeDestroy();
}

void NavMeshSettings::OnAfterLoad(int mode)
{
    LevelGameManager::OnAfterLoad(mode);
    // Beside another settings object the count is at least 2 and nothing loads here; that scene's
    // data comes in through MergeScene.
    if (s_LiveCount != 1)
        return;
    NavMeshData* data = Resolve(m_NavMeshData);
    if (data == nullptr)
    {
        if (NavigationManager* manager = GetNavigationManager())
            manager->CleanupMesh();
        return;
    }
    SceneManager& scenes = GetSceneManager();
    LoadSceneNavMesh(scenes.GetSceneCount() != 0 ? scenes.GetScene(0)->handle : 0, data);
}

void NavMeshSettings::LoadSceneNavMesh(int32_t sceneHandle, NavMeshData* data)
{
    NavigationManager* manager = GetNavigationManager();
    // A scene already in the map keeps its surface. Loading again would overwrite the stored
    // handle, and the earlier surface could no longer be unloaded through this map.
    if (manager == nullptr || data == nullptr || m_SceneSurfaces.count(sceneHandle) != 0)
        return;
    const int32_t surface = manager->LoadSurface(*data);
    // Zero is the manager's failure value and is not stored, so a later call for the same scene
    // can try again.
    if (surface != 0)
        m_SceneSurfaces[sceneHandle] = surface;
}

void NavMeshSettings::MergeScene(int32_t sceneHandle, NavMeshSettings& other)
{
    NavMeshData* data = Resolve(other.m_NavMeshData);
    if (data == nullptr)
        return;
    LoadSceneNavMesh(sceneHandle, data);
    // The surface now belongs to this object's map under the added scene's handle, and the other
    // object no longer names the data.
    other.m_NavMeshData = 0;
}

void NavMeshSettings::UnloadScene(int32_t sceneHandle)
{
    const auto found = m_SceneSurfaces.find(sceneHandle);
    if (found == m_SceneSurfaces.end())
        return;
    // The map entry goes even when there is no manager left to unload from.
    if (NavigationManager* manager = GetNavigationManager())
        manager->UnloadSurface(found->second);
    m_SceneSurfaces.erase(found);
}

void NavMeshSettings::UnloadAll()
{
    if (NavigationManager* manager = GetNavigationManager())
        for (const auto& [scene, surface] : m_SceneSurfaces)
            manager->UnloadSurface(surface);
    m_SceneSurfaces.clear();
    m_NavMeshData = 0;
}

void NavMeshSettings::TransferFields(Transfer& transfer)
{
    LevelGameManager::TransferFields(transfer);
    transfer.SetVersion(kTransferVersion);
    TransferPPtr(transfer, "m_NavMeshData", "PPtr<NavMeshData>", m_NavMeshData);
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
    {
        // Read only from data stored at version 1 or lower. The reference goes into a local that
        // serves the error report and is then dropped.
        int32_t obsolete = 0;
        TransferPPtr(transfer, "m_NavMesh", "PPtr<NavMeshObsolete>", obsolete);
        if (obsolete != 0)
            NUVRA_ERROR_MSG("NavMesh asset format has changed. Please rebake the NavMesh data.");
    }
}

void NavMeshSettings::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, LevelGameManager::kClassID, &LevelGameManager::RegisterClassRecord,
                          "NavMeshSettings", static_cast<int32_t>(sizeof(NavMeshSettings)),
                          &ProduceObjectOfClass<NavMeshSettings>, false);
}

void NavMeshObsolete::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "NavMeshObsolete",
                          static_cast<int32_t>(sizeof(NavMeshObsolete)), &ProduceObjectOfClass<NavMeshObsolete>,
                          false);
}

NavMeshSettings* GetNavMeshSettings()
{
    return static_cast<NavMeshSettings*>(GetManagerPtrFromContext(ManagerContext::kNavMeshSettings));
}

void InitializeNavigationModule()
{
    CreateNavigationManager();
    CallbackArray::RegisterOnce(GetGlobalCallbacks().sceneLoaded, SceneLoadedHook());
    CallbackArray::Register(GetEngineCallbacks().sceneUnloaded(), AsCallback(&SceneUnloadedCallback));
}

void CleanupNavigationModule()
{
    // The scene hooks come off before the manager is destroyed, the reverse of the order at start.
    CallbackArray::Unregister(GetEngineCallbacks().sceneUnloaded(), AsCallback(&SceneUnloadedCallback));
    CallbackArray::Unregister(GetGlobalCallbacks().sceneLoaded, SceneLoadedHook());
    DestroyNavigationManager();
}

void NavMeshOnSceneUnloaded(int32_t sceneHandle)
{
    if (NavMeshSettings* settings = GetNavMeshSettings())
        settings->UnloadScene(sceneHandle);
}

void NavMeshOnSceneLoaded(int32_t sceneHandle, Object* const* loaded, size_t count, int32_t loadMode)
{
    if (loadMode != 1 && loadMode != 5)
        return;
    for (size_t i = 0; i < count; ++i)
    {
        Object* object = loaded[i];
        if (object == nullptr || !IsDerivedFrom(object->GetCachedClassID(), NavMeshSettings::kClassID))
            continue;
        // The merge has to come before the destruction below, because it reads the data reference
        // out of the loaded object.
        if (NavMeshSettings* current = GetNavMeshSettings(); current != nullptr && current != object)
            current->MergeScene(sceneHandle, *static_cast<NavMeshSettings*>(object));
        DestroyObjectHighLevel(object);
        return;
    }
}
} // namespace Nuvra
