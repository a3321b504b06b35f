// Start-up of the scripting bridge: registers the engine assembly "NuvraEngine.dll" with the
// bridge's own managed classes (NuvraEngine.Object, the base of engine-object wrappers, and
// NuvraEngine.NuvraException) unless another library registered them, and enters the kept
// internal calls. Call once on the main thread after the runtime is initialised and before the
// metadata registry is frozen.
#pragma once

void RegisterScriptingBridgeClasses();
