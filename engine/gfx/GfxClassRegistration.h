// The class registration list of the graphics layer's engine classes (engine/gfx). Called at
// start-up right after `RegisterAllClasses` and before `InitializeClassRegistry`; main thread,
// once per process.
#pragma once

void RegisterGfxClassCallbacks();
