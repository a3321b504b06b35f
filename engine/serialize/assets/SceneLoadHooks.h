// Connects the scene manager to the preload manager: `InstallSceneLoadHooks` sets the scene
// manager's load hooks so that scene requests become `LoadSceneOperation`s queued with the
// preload manager, collections of unreferenced assets become `UnloadUnusedAssetsOperation`s, and
// synchronous loads wait for the preload manager; it also gives the player loop its integration
// step, the web-stream level update before it and the build settings' mouse-event query.
// `RemoveSceneLoadHooks` clears them. Main thread, at start-up (and in tests).
#pragma once

void InstallSceneLoadHooks();
void RemoveSceneLoadHooks();
