// Writes the demo bundle the player starts on, from live engine objects and their own transfers:
// `bundleFolder`/Data/ with "mainData" (one instance of every global manager the engine
// registers, then the first scene: a root game object "Demo" whose children "Counter A" and
// "Counter B" each carry an `UpdateCounter` script behaviour; a "Main Camera" clearing to the sky,
// a directional light "Sun" and a red point light "Lamp", the render settings with our six-pass
// sky material, and a "Cube" over a "Ground" plane in our "Standard", with their meshes and
// materials), "sharedassets0.assets" (the scene's MonoScript, our six-pass sky shader and the
// shader variant collection "Preloaded" of the "Standard" shader that
// the graphics settings preload; external file 1 of "mainData"), "nuvra default resources" (our
// built-in shaders, `BuiltinResourcesWriter`, named in the shader name map of "mainData", which
// points at them as its external file 2) and the empty "Managed/" folder; the build settings list
// the graphics APIs 16 and 11. Beside Data/ the bundle's "Info.plist". The tag manager of
// "mainData" names the first user tag kDemoShowcaseTag (DemoScripts.h), which the engine demo's
// showcase objects of the scene carry (the animated cube's root, the falling cube, Counter B's
// marker, the label, the lamp, the particles and the smoke, the second humanoid, the wind), and
// the second kDemoInteractableTag, the game's tag of usable scene objects, and after it the other
// tags the game's scene gives its objects (kDemoGameTags).
//
// Runs once per process, on the main thread, in a process with the engine's classes registered:
// `PlayerProcessSetup`, `InitializeScriptingRuntime`, `RegisterDemoScripts`, `InitializeEngine`
// (host/EngineInitialization.h), and no persistent manager. The objects it makes are
// destroyed before it returns.
#pragma once

#include <string>

// The game's scene tags after the interactable one, in the tag manager's order: the ground the
// probes and the taps look for, the other actors' bodies, the objects' colliders the taps pick,
// the cells' and the spawned objects' meshes, the units' colliders, the script characters and the
// trigger zones (DemoDataMain checks them against the game's).
inline constexpr const char* kDemoGameTags[] = {"Ground",    "SceneCharacter", "ObjectCollider", "CellMesh",
                                                "MeshObject", "UnitCollider",  "Npc",            "TriggerZone"};

// False with `error` set when a folder cannot be made or a file cannot be written whole.
bool WriteDemoData(const std::string& bundleFolder, std::string& error);
// The bundle's "Info.plist" (status bar hidden; portrait and both landscape orientations), written
// with the property-list writer; part of `WriteDemoData`.
bool WriteDemoInfoPlist(const std::string& bundleFolder, std::string& error);
