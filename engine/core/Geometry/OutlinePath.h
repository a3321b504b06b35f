// One sprite outline as the outline generator builds it: a closed polygon in pixel coordinates
// of the sprite's rectangle (x to the right, y up along the stored rows), counter-clockwise for
// the boundary of a solid area ("+") and clockwise for a hole ("-"). Each vertex carries the
// working values of the simplifier (normal, sign, costs, move offset). Plain value types that
// own their arrays (label "Sprites"); copies are independent.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Containers/DynamicArray.h"

#include <cstdint>

struct OutlineVertex
{
    float x;
    float y;
    float normalX;     // unit length or zero
    float normalY;
    int32_t sign;      // +1: removable without losing covered area; -1: needs its neighbours moved
    float accumulatedCost;
    float cost;        // -1: not removable
    float moveOffset;
};

struct OutlinePath
{
    OutlinePath() : vertices(kMemSprites), straightened(kMemSprites), recompute(kMemSprites) {}

    DynamicArray<OutlineVertex> vertices;
    // Width and height of the pixel rectangle the path was traced in (its corner grid is one
    // cell larger each way); the bounds are clamped to them.
    int32_t gridWidth = 0;
    int32_t gridHeight = 0;
    int32_t sign = '+';  // '+' solid boundary, '-' hole
    float area = 0.0f;   // traced area, non-negative
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    // The vertex list as it was after straightening: where every simplification starts.
    DynamicArray<OutlineVertex> straightened;
    // Vertex indices whose costs the area-preserving simplifier must recompute.
    DynamicArray<int32_t> recompute;
};
