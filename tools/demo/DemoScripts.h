// The demo's game scripts: `Demo::UpdateCounter` ("NuvraGameScript.dll", namespace "Demo", base
// NuvraEngine.MonoBehaviour) counts its "Awake", "Start" and "Update" calls into process-wide
// counters, so a player run on the demo data can show that its script behaviours lived. It works
// through the scripting API as game scripts do: in Start each counter finds
// GameObject.Find("Demo/Counter B"); the counter on that object moves it with Transform.Translate
// by (0, 0, 0.01) in every Update and runs a coroutine that yields null every frame, counting its
// steps. The frame itself is drawn by the scene's camera.
//
// `RegisterDemoScripts` registers the demo classes (the physics demo's watcher among them); call it on the main thread after the managed
// runtime started (`InitializeScriptingRuntime`, which registers the scripting API) and before
// the script manager loads. It is idempotent. The
// counters are atomics; any thread may read them. The mover's position is written on the main
// thread.
#pragma once

#include "engine/scripting/ScriptAssemblyModules.h"
#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>

// The demo assembly and the demo script's names, as stored in the demo data.
extern const char* const kDemoAssemblyName;
extern const char* const kDemoNamespace;
extern const char* const kUpdateCounterClassName;
// The tag the demo data gives the engine demo's showcase objects of its scene (the cubes, the
// label, the lamp, the particles, the second humanoid, the wind): a run of the game's session
// switches them off at scene start, so that only the game's own stages show.
extern const char* const kDemoShowcaseTag;
// The tag the game gives the scene objects a tap can use (its scene units among them): the demo
// data's tag manager knows it as the second user tag, so that the game's scene can set it.
inline constexpr const char* kDemoInteractableTag = "Interactable";

namespace NuvraEngine
{
class GameObject;
}

namespace Demo
{
class UpdateCounter : public NuvraEngine::MonoBehaviour
{
public:
    void Awake();
    void Start();
    void Update();
    static void RegisterClass(Runtime::ClassBuilder<UpdateCounter>& builder);

private:
    NuvraEngine::GameObject* m_Mover = nullptr;
};
} // namespace Demo

// The counts the demo's script assembly reports for the player's summary: the calls of the
// counters' Awake, Start and Update, the steps of the mover's coroutine (its first step runs in
// Start) and the mover's world position after the last Update.
using DemoScriptCounts = ScriptRunCounts;

void RegisterDemoScripts();
// The calls counted since the process started, over every UpdateCounter instance.
DemoScriptCounts GetDemoScriptCounts();
