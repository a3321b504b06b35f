/*
 * Keeps the table that maps a fixed slot number to a manager object and its class ID. The two
 * halves are filled separately: InitializeManagerContext resolves the IDs by name, while
 * SetManagerInContext stores the pointers. Slot numbers are range-checked on the way in and out.
 */
#include "engine/core/Objects/ManagerContext.h"

#include "engine/core/Objects/ClassRegistry.h"

namespace
{
// Initialised at compile time, so no static constructor can run before it. Until
// InitializeManagerContext runs, the class IDs read 0, not -1.
constinit ManagerContext gManagerContext{};

// Indexed by Slot, so the order must follow the enum: entry 21, "SceneSettings", belongs to
// kSceneSettings.
const char* const kSlotClassNames[ManagerContext::kManagerCount] = {
    "PlayerSettings",     "InputManager",          "TagManager",
    "AudioManager",       "ScriptMapper",          "MonoManager",
    "GraphicsSettings",   "TimeManager",           "DelayedCallManager",
    "PhysicsManager",     "BuildSettings",         "QualitySettings",
    "ResourceManager",    "NetworkManager",        "MasterServerInterface",
    "NavMeshAreas",       "Physics2DSettings",     "NuvraAdsSettings",
    "RuntimeInitializeOnLoadManager", "CloudWebServicesManager", "NuvraAnalyticsManager",
    "SceneSettings",      "RenderSettings",        "LightmapSettings",
    "NavMeshSettings",
};

bool IsValidSlot(int slot)
{
    return slot >= 0 && slot < ManagerContext::kManagerCount;
}
} // namespace

const char* ManagerContext::GetSlotClassName(int slot)
{
    return IsValidSlot(slot) ? kSlotClassNames[slot] : "";
}

ManagerContext& GetManagerContext()
{
    return gManagerContext;
}

void InitializeManagerContext()
{
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        gManagerContext.m_ManagerClassIDs[slot] = -1;
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        gManagerContext.m_ManagerClassIDs[slot] = ClassIDFromName(kSlotClassNames[slot]);
}

Nuvra::Object* GetManagerFromContext(int slot)
{
    return IsValidSlot(slot) ? gManagerContext.m_Managers[slot] : nullptr;
}

Nuvra::Object* GetManagerPtrFromContext(int slot)
{
    return IsValidSlot(slot) ? gManagerContext.m_Managers[slot] : nullptr;
}

bool IsManagerContextSlotSet(int slot)
{
    return GetManagerPtrFromContext(slot) != nullptr;
}

void SetManagerInContext(int slot, Nuvra::Object* manager)
{
    // Overwrites the pointer without destroying the previous manager; null empties the slot.
    if (IsValidSlot(slot))
        gManagerContext.m_Managers[slot] = manager;
}
