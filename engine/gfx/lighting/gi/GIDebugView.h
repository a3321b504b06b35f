// The GI debug view: a development overlay that would show, over a camera's image, a GI texture
// of the system a selected renderer belongs to. Nothing in the system selects an object or turns
// cycling on, so the hook checks its conditions and returns without drawing, creating or
// changing anything. Main thread.
#pragma once

#include "engine/core/Utilities/Hash128.h"

#include <cstdint>

struct GIDebugViewState
{
    int32_t selectedInstanceID = 0;
    int32_t textureType = 3;
    Hash128 systemGuid;
    Hash128 cachedTextureKey;
    int32_t debugTexture = 0;
    int32_t filterMode = 0;
    bool cycling = false;
    bool paused = false;
    int32_t listIndex = 0;
    float cycleInterval = 2.0f;
    double nextSwitchTime = 0.0;
};

namespace GIDebugView
{
// The process-wide state (made on first use).
GIDebugViewState& GetState();
// After a camera has drawn.
void OnCameraRendered();
} // namespace GIDebugView
