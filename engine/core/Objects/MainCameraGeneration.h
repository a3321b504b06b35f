// A counter that moves whenever something the scripts' main-camera lookup reads may have
// changed: a game object's tag, the render manager's camera lists (a camera added, removed or
// re-sorted, enabled or disabled, destroyed) or the render manager itself. The lookup keeps its
// last answer while the counter stands still. Main thread only.
#pragma once

#include <cstdint>

namespace Nuvra
{
inline uint32_t g_MainCameraGeneration = 0;

inline uint32_t GetMainCameraGeneration()
{
    return g_MainCameraGeneration;
}
inline void InvalidateMainCamera()
{
    ++g_MainCameraGeneration;
}
} // namespace Nuvra
