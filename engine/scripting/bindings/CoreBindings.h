// The internal calls behind the scripting API's core classes (Object, ScriptableObject,
// Component, GameObject, Behaviour, MonoBehaviour, Coroutine, AsyncOperation, Transform,
// RectTransform, Debug, Application's logging, UnhandledExceptionHandler), registered under their
// script-visible names "NuvraEngine.Class::Method". `RegisterCoreInternalCalls` registers them
// all (replacing the kept names' stand-ins); call it once at start-up on the main thread, after
// the runtime started and before scripts run.
#pragma once

void RegisterCoreInternalCalls();
// The scripting API as scripts see it: the core classes of "NuvraEngine.dll" (with the class
// library they need) and their internal calls. Idempotent; main thread, registry open.
void RegisterScriptingAPI();
