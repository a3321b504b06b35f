// The destruction of every engine object when the player ends. Five passes over the objects
// alive at each pass's start: (1) high-level destruction of what is neither persistent nor
// hide-flagged 4, (2) of what is not persistent, (3) deletion of what is not a game manager
// (class 9) and not hide-flagged 4, (4) of what is not a game manager, then the managers of
// context slots 24 down to 1 (made unpersistent, deleted, slot cleared), and (5) deletion of what
// is left. The high-level passes leave components on a game object to their game object's
// destruction (on their own a transform, or a component another depends on, is refused with an
// error). "Deletion" removes an object from the instance-ID table and frees it without the
// high-level rules. Passes 3 to 5 run under the object table lock.
//
// The steps that belong to layers above this one (module data, render textures, materials, the
// screenshot writer) are reached through `DestroyAllObjectsHooks`; an unset hook is skipped.
// Main thread only, once, after the loading thread has stopped.
#pragma once

struct DestroyAllObjectsHooks
{
    // Before the first pass (the object-shutdown hooks).
    void (*objectShutdown)();
    // Under the object lock after pass 2: the text-rendering module releases its data and the
    // temporary render textures are released.
    void (*releaseModuleData)();
    // After pass 5: every material releases its cached data.
    void (*releaseMaterialData)();
    // Last, still under the object lock: waits for the screenshot writer.
    void (*waitForScreenshotWriter)();
};

// Installs the hooks (copied; null clears them all).
void SetDestroyAllObjectsHooks(const DestroyAllObjectsHooks* hooks);

void DestroyAllObjects();
