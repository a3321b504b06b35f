#include "engine/scripting/StaticModules.h"

#include "engine/core/Objects/CallbackArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GlobalCallbacks.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/serialize/SerializeClassRegistration.h"

#include <iterator>

namespace
{
StaticModuleObserver gObserver = nullptr;

void Observe(const char* moduleName, StaticModuleEvent event)
{
    if (gObserver != nullptr)
        gObserver(moduleName, event);
}

// The hook every module adds to the unused list.
void NoModuleHook() {}

// Navigation: the navigation-mesh classes; its start hook registers the navigation-mesh
// settings handler with the engine callbacks.
void RegisterNavigationClasses() { Observe("Navigation", kStaticModuleRegisterClasses); }
void StartNavigationModule() { Observe("Navigation", kStaticModuleStart); }
void StopNavigationModule() { Observe("Navigation", kStaticModuleStop); }

// Animation: installs the animation module object and its hook; the stop hook cleans it up.
void RegisterAnimationClasses() { Observe("Animation", kStaticModuleRegisterClasses); }
void StartAnimationModule() { Observe("Animation", kStaticModuleStart); }
void StopAnimationModule() { Observe("Animation", kStaticModuleStop); }

// Audio: installs and later frees the audio module object.
void RegisterAudioClasses() { Observe("Audio", kStaticModuleRegisterClasses); }
void StartAudioModule() { Observe("Audio", kStaticModuleStart); }
void StopAudioModule() { Observe("Audio", kStaticModuleStop); }

// Cloud web services: its manager class; both hooks stay empty.
void RegisterCloudWebServicesClasses() { Observe("CloudWebServices", kStaticModuleRegisterClasses); }
void StartCloudWebServicesModule() { Observe("CloudWebServices", kStaticModuleStart); }
void StopCloudWebServicesModule() { Observe("CloudWebServices", kStaticModuleStop); }

// Immediate-mode GUI: no classes; installs the GUI module object and its player-loop hooks.
void RegisterIMGUIClasses() { Observe("IMGUI", kStaticModuleRegisterClasses); }
void StartIMGUIModule() { Observe("IMGUI", kStaticModuleStart); }
void StopIMGUIModule() { Observe("IMGUI", kStaticModuleStop); }

// Particle system: installs the particles module object, its player-loop hooks and handler.
void RegisterParticleSystemClasses() { Observe("ParticleSystem", kStaticModuleRegisterClasses); }
void StartParticleSystemModule() { Observe("ParticleSystem", kStaticModuleStart); }
void StopParticleSystemModule() { Observe("ParticleSystem", kStaticModuleStop); }

// Legacy particles: sets its player-loop hook and level-load handler.
void RegisterLegacyParticlesClasses() { Observe("LegacyParticles", kStaticModuleRegisterClasses); }
void StartLegacyParticlesModule() { Observe("LegacyParticles", kStaticModuleStart); }
void StopLegacyParticlesModule() { Observe("LegacyParticles", kStaticModuleStop); }

// Physics: installs and later frees the physics module object.
void RegisterPhysicsClasses() { Observe("Physics", kStaticModuleRegisterClasses); }
void StartPhysicsModule() { Observe("Physics", kStaticModuleStart); }
void StopPhysicsModule() { Observe("Physics", kStaticModuleStop); }

// 2D physics: constructs and later destroys the 2D physics manager.
void RegisterPhysics2DClasses() { Observe("Physics2D", kStaticModuleRegisterClasses); }
void StartPhysics2DModule() { Observe("Physics2D", kStaticModuleStart); }
void StopPhysics2DModule() { Observe("Physics2D", kStaticModuleStop); }

// Terrain: constructs and later destroys the terrain manager.
void RegisterTerrainClasses() { Observe("Terrain", kStaticModuleRegisterClasses); }
void StartTerrainModule() { Observe("Terrain", kStaticModuleStart); }
void StopTerrainModule() { Observe("Terrain", kStaticModuleStop); }

// Terrain physics: installs and later frees the terrain physics module object.
void RegisterTerrainPhysicsClasses() { Observe("TerrainPhysics", kStaticModuleRegisterClasses); }
void StartTerrainPhysicsModule() { Observe("TerrainPhysics", kStaticModuleStart); }
void StopTerrainPhysicsModule() { Observe("TerrainPhysics", kStaticModuleStop); }

// Text rendering: installs the text module object, its player-loop hook and handlers; the stop
// hook also runs the text cleanup.
void RegisterTextRenderingClasses() { Observe("TextRendering", kStaticModuleRegisterClasses); }
void StartTextRenderingModule() { Observe("TextRendering", kStaticModuleStart); }
void StopTextRenderingModule() { Observe("TextRendering", kStaticModuleStop); }

// UI canvas: the canvas classes; both hooks stay empty.
void RegisterUICanvasClasses() { Observe("UICanvas", kStaticModuleRegisterClasses); }
void StartUICanvasModule() { Observe("UICanvas", kStaticModuleStart); }
void StopUICanvasModule() { Observe("UICanvas", kStaticModuleStop); }

// Occlusion: installs and later frees the occlusion module object.
void RegisterOcclusionClasses() { Observe("Occlusion", kStaticModuleRegisterClasses); }
void StartOcclusionModule() { Observe("Occlusion", kStaticModuleStart); }
void StopOcclusionModule() { Observe("Occlusion", kStaticModuleStop); }

// Ads settings: its settings class; both hooks stay empty.
void RegisterAdsSettingsClasses() { Observe("AdsSettings", kStaticModuleRegisterClasses); }
void StartAdsSettingsModule() { Observe("AdsSettings", kStaticModuleStart); }
void StopAdsSettingsModule() { Observe("AdsSettings", kStaticModuleStop); }

// Analytics: its manager class; both hooks stay empty.
void RegisterAnalyticsClasses() { Observe("Analytics", kStaticModuleRegisterClasses); }
void StartAnalyticsModule() { Observe("Analytics", kStaticModuleStart); }
void StopAnalyticsModule() { Observe("Analytics", kStaticModuleStop); }

// VR: no classes; installs its engine-callback handlers, player-loop hook and device hook; the
// stop hook tears down a VR device when one exists.
void RegisterVRClasses() { Observe("VR", kStaticModuleRegisterClasses); }
void StartVRModule() { Observe("VR", kStaticModuleStart); }
void StopVRModule() { Observe("VR", kStaticModuleStop); }

// The class registration that registers nothing, between UI canvas and animation.
void RegisterEmptyModuleClasses() { Observe("Empty", kStaticModuleRegisterClasses); }

struct StaticModule
{
    const char* name;
    CallbackArray::Function start;
    CallbackArray::Function stop;
};

const StaticModule kModules[] = {
    {"Navigation", &StartNavigationModule, &StopNavigationModule},
    {"Animation", &StartAnimationModule, &StopAnimationModule},
    {"Audio", &StartAudioModule, &StopAudioModule},
    {"CloudWebServices", &StartCloudWebServicesModule, &StopCloudWebServicesModule},
    {"IMGUI", &StartIMGUIModule, &StopIMGUIModule},
    {"ParticleSystem", &StartParticleSystemModule, &StopParticleSystemModule},
    {"LegacyParticles", &StartLegacyParticlesModule, &StopLegacyParticlesModule},
    {"Physics", &StartPhysicsModule, &StopPhysicsModule},
    {"Physics2D", &StartPhysics2DModule, &StopPhysics2DModule},
    {"Terrain", &StartTerrainModule, &StopTerrainModule},
    {"TerrainPhysics", &StartTerrainPhysicsModule, &StopTerrainPhysicsModule},
    {"TextRendering", &StartTextRenderingModule, &StopTextRenderingModule},
    {"UICanvas", &StartUICanvasModule, &StopUICanvasModule},
    {"Occlusion", &StartOcclusionModule, &StopOcclusionModule},
    {"AdsSettings", &StartAdsSettingsModule, &StopAdsSettingsModule},
    {"Analytics", &StartAnalyticsModule, &StopAnalyticsModule},
    {"VR", &StartVRModule, &StopVRModule},
};

const CallbackArray::Function kClassRegistrations[] = {
    &RegisterUICanvasClasses,       &RegisterEmptyModuleClasses,      &RegisterAnimationClasses,
    &RegisterParticleSystemClasses, &RegisterLegacyParticlesClasses,  &RegisterTerrainClasses,
    &RegisterNavigationClasses,     &RegisterTerrainPhysicsClasses,   &RegisterPhysicsClasses,
    &RegisterPhysics2DClasses,      &RegisterAdsSettingsClasses,      &RegisterCloudWebServicesClasses,
    &RegisterAnalyticsClasses,      &RegisterAudioClasses,            &RegisterTextRenderingClasses,
    &RegisterOcclusionClasses,      &RegisterVRClasses,               &RegisterIMGUIClasses,
};

// One module's registration: the unused list, the start list, the stop list, in that order.
void RegisterModule(const StaticModule& module)
{
    GlobalCallbacks& callbacks = GetGlobalCallbacks();
    CallbackArray::Register(callbacks.moduleUnused, &NoModuleHook);
    CallbackArray::Register(callbacks.moduleStart, module.start);
    CallbackArray::Register(callbacks.moduleStop, module.stop);
}
} // namespace

void RegisterAllClasses()
{
    RegisterCoreClassCallbacks();
    RegisterSerializeClassCallbacks();
    RegisterScriptingClassCallbacks();
    RegisterModuleClasses();
}

void RegisterModuleClasses()
{
    for (CallbackArray::Function registration : kClassRegistrations)
        registration();
}

void RegisterStaticModules()
{
    for (const StaticModule& module : kModules)
        RegisterModule(module);
}

void EnsureStaticModulesRegistered()
{
    GlobalCallbacks& callbacks = GetGlobalCallbacks();
    if (callbacks.staticModulesRegistered)
        return;
    RegisterStaticModules();
    InitializeRuntimeStatics();
    callbacks.afterModulesRegistered.Invoke();
    callbacks.staticModulesRegistered = true;
}

void RunModuleStartHooks()
{
    EnsureStaticModulesRegistered();
    GetGlobalCallbacks().moduleStart.Invoke();
}

void RunModuleStopHooks()
{
    EnsureStaticModulesRegistered();
    GetGlobalCallbacks().moduleStop.Invoke();
}

void SetStaticModuleObserver(StaticModuleObserver observer)
{
    gObserver = observer;
}

int32_t GetStaticModuleCount()
{
    return int32_t(std::size(kModules));
}

const char* GetStaticModuleName(int32_t index)
{
    return index >= 0 && index < GetStaticModuleCount() ? kModules[index].name : nullptr;
}
