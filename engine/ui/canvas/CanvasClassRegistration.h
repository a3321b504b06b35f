// Registration of the canvas classes (CanvasRenderer 222, Canvas 223, CanvasGroup 225) with the
// class registry. The canvas class's initialisation hook registers the canvas messages, creates the
// `UI::CanvasManager` with the player-loop hooks 84 to 89 and the batching property names; its
// cleanup hook destroys the manager. Call before `InitializeClassRegistry`; main thread.
// `RegisterCanvasInternalCalls` registers the internal calls of the canvas script classes
// (CanvasBindings.cpp) under their script names: once at start-up on the main thread, after the
// scripting runtime started and before scripts run. This header declares nothing else, so that
// hosts can include it beside system headers.
#pragma once

void RegisterCanvasClassCallbacks();
void RegisterCanvasInternalCalls();
