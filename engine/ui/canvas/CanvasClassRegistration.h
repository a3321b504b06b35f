// Registration of the canvas classes (CanvasRenderer 222, Canvas 223, CanvasGroup 225) with the
// class registry. The canvas class's initialisation hook registers the canvas messages, creates the
// `UI::CanvasManager` with the player-loop hooks 84 to 89 and the batching property names; its
// cleanup hook destroys the manager. Call before `InitializeClassRegistry`; main thread.
#pragma once

void RegisterCanvasClassCallbacks();
