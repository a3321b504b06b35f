// `VisibleNode`: one renderer a camera's culling found visible, in culling order: a copy of its
// transform information taken after the culling, the renderer, its LOD fade, and a byte the
// per-object light jobs write. Plain value; written by the culling, read by the render loops.
#pragma once

#include "engine/gfx/renderers/BaseRenderer.h"

#include <cstdint>

struct VisibleNode
{
    TransformInfo transformInfo;
    BaseRenderer* renderer = nullptr;
    float lodFade = 0.0f;
    uint8_t touchedByExtraLights = 0;
};
