/*
 * Implements one comparison chain for the render loops: each key is consulted only when all
 * earlier ones tie. Sorting key and queue lead in both modes. Transparent objects then put
 * distance first to blend correctly, while opaque objects put state keys ahead of the exact
 * distance.
 */
#include "engine/gfx/renderloops/RenderObjectOrder.h"

#include "engine/gfx/renderloops/RenderLoopContext.h"
#include "engine/gfx/renderloops/RenderLoopHelpers.h"
#include "engine/gfx/shaders/Shader.h"

namespace
{
uint32_t ShaderInstanceID(const RenderObjectData& object)
{
    return object.shader != nullptr ? uint32_t(object.shader->GetInstanceID()) : 0u;
}

int CompareStaticBatches(const RenderObjectData& a, const RenderObjectData& b, RenderObjectOrderKeys::StaticBatchOrder order)
{
    switch (order)
    {
    case RenderObjectOrderKeys::kStaticBatchAscending:
        return CompareSortKeys(a.staticBatchKey, b.staticBatchKey);
    // Read as unsigned, a key of -1 becomes the largest value and goes last instead of first.
    case RenderObjectOrderKeys::kStaticBatchAscendingUnsigned:
        return CompareSortKeys(uint32_t(a.staticBatchKey), uint32_t(b.staticBatchKey));
    case RenderObjectOrderKeys::kStaticBatchDescending:
        break;
    }
    return CompareSortKeys(b.staticBatchKey, a.staticBatchKey);
}
} // namespace

bool RenderObjectsInOrder(const RenderObjectData* objects, const RenderObjectOrderKeys& keys,
                          const RenderObjectSortEntry& ea, const RenderObjectSortEntry& eb)
{
    const RenderObjectData& a = objects[ea.objectIndex];
    const RenderObjectData& b = objects[eb.objectIndex];
    int c = CompareSortKeys(a.sortingKey, b.sortingKey);
    if (c == 0)
        c = CompareSortKeys(a.queue, b.queue);
    if (keys.transparent)
    {
        // Smaller keys are farther away, so ascending order draws back to front.
        if (c == 0)
            c = CompareSortKeys(a.distanceKey, b.distanceKey);
        if (c == 0)
            c = CompareSortKeys(a.secondarySortValue, b.secondarySortValue);
        if (c == 0)
            c = CompareSortKeys(a.materialIndex, b.materialIndex);
        if (c == 0)
            c = CompareSortKeys(eb.firstPass, ea.firstPass);
    }
    else
    {
        if (c == 0)
            c = CompareSortKeys(eb.firstPass, ea.firstPass);
        // Coarse front-to-back buckets. The keys are negative, so a larger magnitude gives larger
        // bits: -4 gives 0xC0 and -100 gives 0xC2, so the nearer object goes first. Keys from -2
        // to just above -8 share 0xC0 and leave the choice to the state keys.
        if (c == 0 && keys.distanceSorting)
            c = CompareSortKeys(DistanceKeyTop(a.distanceKey), DistanceKeyTop(b.distanceKey));
    }
    if (c == 0)
        c = CompareSortKeys(a.lightmapIndices & keys.lightmapMask, b.lightmapIndices & keys.lightmapMask);
    if (c == 0)
        c = CompareStaticBatches(a, b, keys.staticBatch);
    if (c == 0 && keys.byShader)
        c = CompareSortKeys(ShaderInstanceID(a), ShaderInstanceID(b));
    if (c == 0)
        c = CompareSortKeys(MaterialInstanceID(a), MaterialInstanceID(b));
    if (c == 0)
        c = CompareSortKeys(ea.passIndex, eb.passIndex);
    if (!keys.transparent)
    {
        // The operands are swapped to draw the nearest first, now with the full distance.
        if (c == 0)
            c = CompareSortKeys(b.distanceKey, a.distanceKey);
        if (c == 0 && keys.bySecondary)
            c = CompareSortKeys(b.secondarySortValue, a.secondarySortValue);
    }
    if (c == 0)
        c = CompareSortKeys(ea.objectIndex, eb.objectIndex);
    // Strictly less, so an entry never precedes itself, as sorting algorithms require.
    return c < 0;
}
