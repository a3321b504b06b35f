// The 2D physics module's class callbacks and internal calls (main thread, once at start).
#pragma once

void RegisterPhysics2DClasses();
