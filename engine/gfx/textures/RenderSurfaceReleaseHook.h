// What a render texture tells the layers above it when it releases a surface: the render manager
// installs its callback while static initialisers run (cameras that target the surface leave
// it); unset, nothing is told. Main thread only.
#pragma once

struct RenderSurfaceBase;

using RenderSurfaceReleasedCallback = void (*)(const RenderSurfaceBase* surface);

void SetRenderSurfaceReleasedCallback(RenderSurfaceReleasedCallback callback);
