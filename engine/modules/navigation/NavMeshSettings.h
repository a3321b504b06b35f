// The scene side of navigation. `Nuvra::NavMeshSettings` (class 196 "NavMeshSettings", base
// LevelGameManager, manager-context slot 24) names the scene's `NavMeshData` and loads it into
// the navigation manager when the scene loads; a scene added to loaded ones merges its data into
// the current settings under its own scene handle, so unloading that scene removes only its
// tiles. `Nuvra::NavMeshObsolete` (class 194, base NamedObject) is the placeholder of an older
// data format: files that hold one load, and nothing reads it.
//
// Also the module's start and stop: the class initialisation hook creates the navigation manager
// and hooks scene loading and unloading; the clean-up hook undoes all three. Main thread only.
#pragma once

#include "engine/core/Objects/LevelGameManager.h"
#include "engine/core/Objects/NamedObject.h"

#include <cstdint>
#include <map>

namespace Nuvra
{
class NavMeshData;

class NavMeshSettings : public LevelGameManager
{
public:
    static constexpr int32_t kClassID = 196;
    static constexpr int32_t kTransferVersion = 2;

    NavMeshSettings(MemLabel label, ObjectCreationMode mode);
    ~NavMeshSettings() override;

    // Unloads every surface this settings object loaded.
    void CleanupBeforeDestroy() override;
    // Only while it is the one settings object alive: loads the data under the first loaded
    // scene's handle, or cleans the navigation mesh up when the scene names none.
    void OnAfterLoad(int mode) override;
    void Reset() override {}
    int32_t GetClassID() const override { return kClassID; }
    // "m_NavMeshData" ("PPtr<NavMeshData>"). Older data stored "m_NavMesh" of the obsolete format:
    // a reference there reports "NavMesh asset format has changed. Please rebake the NavMesh
    // data." and the scene has no navigation.
    void TransferFields(Transfer& transfer) override;

    void LoadSceneNavMesh(int32_t sceneHandle, NavMeshData* data);
    // Loads the other settings' data under the scene's handle and clears the other's reference.
    void MergeScene(int32_t sceneHandle, NavMeshSettings& other);
    void UnloadScene(int32_t sceneHandle);
    void UnloadAll();

    int32_t GetNavMeshDataID() const { return m_NavMeshData; }
    void SetNavMeshDataID(int32_t instanceID) { m_NavMeshData = instanceID; }
    const std::map<int32_t, int32_t>& GetSceneSurfaces() const { return m_SceneSurfaces; }
    static int32_t GetLiveCount() { return s_LiveCount; }

    static void RegisterClassRecord();

private:
    int32_t m_NavMeshData = 0;
    std::map<int32_t, int32_t> m_SceneSurfaces; // scene handle -> surface handle
    bool m_Counted = true;                      // still in the live count
    static int32_t s_LiveCount;
};

class NavMeshObsolete : public NamedObject
{
public:
    static constexpr int32_t kClassID = 194;
    NavMeshObsolete(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    static void RegisterClassRecord();
};

// The settings of manager-context slot 24, or null.
NavMeshSettings* GetNavMeshSettings();

// The class hooks of `NavMeshSettings`: the module's start and stop.
void InitializeNavigationModule();
void CleanupNavigationModule();
// The engine's scene-unloaded event.
void NavMeshOnSceneUnloaded(int32_t sceneHandle);
// A scene added to loaded ones (load modes 1 and 5): the first settings object among its loaded
// objects is merged into the current settings, then destroyed.
void NavMeshOnSceneLoaded(int32_t sceneHandle, Object* const* loaded, size_t count, int32_t loadMode);
} // namespace Nuvra
