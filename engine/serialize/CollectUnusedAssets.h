// The collection of unreferenced assets: a mark-and-sweep over every live engine object. Roots are
// the scene's components (non-persistent objects derived from Component), script behaviours on a
// game object, objects with hide flag 32 (must not be unloaded), the managers of the manager
// context and whatever the managed runtime reports reachable; references are followed through each
// object's persistent-pointer transfer (game objects and transforms by their links); every
// unmarked object is deleted. Non-persistent game objects and transforms and asset bundles are
// never collected.
//
// Runs on the main thread while nothing else creates objects (a scene load replacing the loaded
// scenes, or the scripts' request). The scripting layer installs its part (the managed scan and
// the release of a collected behaviour's script instance) with `SetUnusedAssetScriptHooks`.
#pragma once

#include <cstdint>

namespace Nuvra
{
class Object;
}

struct UnusedAssetScriptHooks
{
    // Reports, through `mark`, every engine object the managed side keeps alive.
    void (*scanManagedRoots)(void (*mark)(int32_t instanceID));
    // A script behaviour being followed: its script and the objects its managed instance and its
    // coroutines reference, through `mark`.
    void (*markBehaviourReferences)(Nuvra::Object& behaviour, void (*mark)(int32_t instanceID));
    // A collected script behaviour lets its script instance go before it is deleted.
    void (*releaseScriptInstance)(Nuvra::Object& behaviour);
};

// Null removes the hooks. The table is copied.
void SetUnusedAssetScriptHooks(const UnusedAssetScriptHooks* hooks);

// The whole collection; answers the number of objects deleted.
int CollectUnusedAssets();
