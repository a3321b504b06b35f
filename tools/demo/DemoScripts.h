// The demo's game scripts: `Demo::UpdateCounter` ("Assembly-CSharp.dll", namespace "Demo", base
// NuvraEngine.MonoBehaviour) counts its "Awake", "Start" and "Update" calls into process-wide
// counters, so a player run on the demo data can show that its script behaviours lived.
//
// `RegisterDemoScripts` registers the engine's behaviour bases (through
// `RegisterNuvraEngineCoreClasses`) and the demo classes; call it on the main thread after
// the managed runtime started (`InitializeScriptingRuntime`) and before the script manager loads.
// It is idempotent. The counters are atomics; any thread may read them.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>

// The demo assembly and the demo script's names, as stored in the demo data.
extern const char* const kDemoAssemblyName;
extern const char* const kDemoNamespace;
extern const char* const kUpdateCounterClassName;

namespace Demo
{
class UpdateCounter : public NuvraEngine::MonoBehaviour
{
public:
    void Awake();
    void Start();
    void Update();
    static void RegisterClass(Runtime::ClassBuilder<UpdateCounter>& builder);
};
} // namespace Demo

struct DemoScriptCounts
{
    int64_t awake;
    int64_t start;
    int64_t update;
};

void RegisterDemoScripts();
// The calls counted since the process started, over every UpdateCounter instance.
DemoScriptCounts GetDemoScriptCounts();
