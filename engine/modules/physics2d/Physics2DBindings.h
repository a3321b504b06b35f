// Registration of the 2D physics internal calls of the scripting API (main thread, at start).
#pragma once

void RegisterPhysics2DInternalCalls();
