// The manager context: one global table of 25 slots, each holding the current manager object of
// one class (slots 0-20 the global managers loaded once at start-up, 21-24 the per-scene managers)
// and that class's ID (-1 while it is not registered). Every subsystem reaches its manager through
// its fixed slot. The pointer table starts zeroed; `InitializeManagerContext` fills the class IDs
// by class name once the classes are registered. The managers are owned by the object registry,
// not by the table: destroying a manager clears its slots (`GameManager::CleanupBeforeDestroy`).
//
// Main thread only; the table is not locked.
#pragma once

#include <cstdint>

namespace Nuvra
{
class Object;
}

class ManagerContext
{
public:
    enum Slot : int
    {
        kPlayerSettings = 0,
        kInputManager = 1,
        kTagManager = 2,
        kAudioManager = 3,
        kScriptMapper = 4,
        kMonoManager = 5,
        kGraphicsSettings = 6,
        kTimeManager = 7,
        kDelayedCallManager = 8,
        kPhysicsManager = 9,
        kBuildSettings = 10,
        kQualitySettings = 11,
        kResourceManager = 12,
        kNetworkManager = 13,
        kMasterServerInterface = 14,
        kNavMeshAreas = 15,
        kPhysics2DSettings = 16,
        kNuvraAdsSettings = 17,
        kRuntimeInitializeOnLoadManager = 18,
        kCloudWebServicesManager = 19,
        kNuvraAnalyticsManager = 20,
        kGlobalManagerCount = 21,
        kSceneSettings = 21,
        kRenderSettings = 22,
        kLightmapSettings = 23,
        kNavMeshSettings = 24,
        kManagerCount = 25,
    };

    // The class name each slot's class ID is looked up by.
    static const char* GetSlotClassName(int slot);

    Nuvra::Object* m_Managers[kManagerCount];
    int32_t m_ManagerClassIDs[kManagerCount];
};

ManagerContext& GetManagerContext();
// All class IDs to -1, then each slot's from its class name (`ClassIDFromName`).
void InitializeManagerContext();
// The manager of a slot (null when unset or for a slot outside 0..24).
Nuvra::Object* GetManagerFromContext(int slot);
// The same, for callers to whom null is an expected answer.
Nuvra::Object* GetManagerPtrFromContext(int slot);
bool IsManagerContextSlotSet(int slot);
// A slot outside 0..24 is ignored.
void SetManagerInContext(int slot, Nuvra::Object* manager);
