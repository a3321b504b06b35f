// Small pieces the render loops share: the draw-state key of an object, the object-state step
// of a draw, and the sort keys of the render-object order (RenderObjectOrder.h). Main thread only.
#pragma once

#include "engine/gfx/renderloops/DrawBatcher.h"

#include <cstdint>
#include <cstring>

struct RenderObjectData;

// The key of the object's draw: material, shader, subshader field, own property block, lightmap
// indices and LOD fade.
DrawStateKey MakeDrawStateKey(const RenderObjectData& object);
// On a key other than `previous` (or the first draw): flushes, remembers the key, sets the LOD
// fade and the mirroring and answers true. On the same key flushes only when the shader disables
// batching, and answers false.
bool ChangeObjectState(DrawBatcher& batcher, const RenderObjectData& object, DrawStateKey& previous,
                       bool& havePrevious);
// The material's instance ID (0 without one), as the comparators order it.
uint32_t MaterialInstanceID(const RenderObjectData& object);

// -1, 0 or 1 for a before b, equal, after.
template <class T>
int CompareSortKeys(T a, T b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

// The top 8 bits of a distance key's bit pattern.
inline uint32_t DistanceKeyTop(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits >> 24;
}
