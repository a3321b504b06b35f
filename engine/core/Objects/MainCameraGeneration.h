// A counter that moves whenever something the scripts' main-camera lookup reads may have
// changed: a game object's tag, its place in the tagged list (filed, unlinked, destroyed), a
// camera's enabled state (every enable and disable adds it to or removes it from the render
// manager's lists, which move the counter) or a camera's destruction. The lookup (main
// thread) keeps its last answer while the counter stands still. A tag is also set while the
// loading thread reads a game object, so the counter is atomic; such an object reaches the
// lookup only through the main thread's activation, which moves it again.
#pragma once

#include <atomic>
#include <cstdint>

namespace Nuvra
{
inline std::atomic<uint32_t> g_MainCameraGeneration{0};

inline uint32_t GetMainCameraGeneration()
{
    return g_MainCameraGeneration.load(std::memory_order_relaxed);
}
inline void InvalidateMainCamera()
{
    g_MainCameraGeneration.fetch_add(1, std::memory_order_relaxed);
}
} // namespace Nuvra
