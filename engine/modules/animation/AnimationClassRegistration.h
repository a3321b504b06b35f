// The animation module's class callbacks (main thread, once at start, before the class registry
// is initialised).
#pragma once

void RegisterAnimationModuleClasses();
