/*
 * Keeps the hooks packed at the front of a fixed array, so they run in the order they were
 * registered.
 */
#include "engine/gfx/camera/CullingCallbacks.h"

#include <algorithm>
#include <array>

namespace
{
std::array<CullingDoneCallback, 8> gCallbacks = {};
size_t gCount = 0;
} // namespace

void RegisterCullingDoneCallback(CullingDoneCallback callback)
{
    // A null, repeated or ninth hook is dropped silently.
    if (callback == nullptr || gCount == gCallbacks.size() ||
        std::find(gCallbacks.begin(), gCallbacks.begin() + long(gCount), callback) != gCallbacks.begin() + long(gCount))
        return;
    gCallbacks[gCount++] = callback;
}

void UnregisterCullingDoneCallback(CullingDoneCallback callback)
{
    auto end = gCallbacks.begin() + long(gCount);
    auto at = std::find(gCallbacks.begin(), end, callback);
    if (at == end)
        return;
    // Shifting keeps the order: removing A from A, B, C leaves B, C.
    std::copy(at + 1, end, at);
    gCallbacks[--gCount] = nullptr;
}

void InvokeCullingDoneCallbacks(const SceneCullingInput& input, const IndexList* visible)
{
    // A hook may unregister itself: run over a copy.
    const std::array<CullingDoneCallback, 8> callbacks = gCallbacks;
    // The count is frozen with the copy, so a hook added during the run waits for the next cull.
    const size_t count = gCount;
    for (size_t i = 0; i < count; ++i)
        callbacks[i](input, visible);
}
