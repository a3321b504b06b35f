// The engine's view of the main display's render surfaces: the back buffer the frame renders into
// and the notice that the main surfaces were rebuilt. Main thread only.
#pragma once

// The frame's back buffer becomes these surfaces, and the display manager starts frame rendering.
void SetBackBufferSurfaces(void* colorSurface, void* depthSurface);
// The main surfaces were rebuilt: the back buffer follows them.
void OnMainSurfaceRecreated(void* colorSurface, void* depthSurface);
// The interface orientation is about to change: the graphics device hears of it.
void NotifyScreenOrientationChange();
void* GetBackBufferColorSurface();
void* GetBackBufferDepthSurface();
