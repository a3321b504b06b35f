// The navigation module's class registration: the registry callbacks of its engine classes, one
// line each, in the module's order (the area table first). Called once at engine start, before
// the class registry is initialised; main thread.
#pragma once

void RegisterNavigationClassCallbacks();
