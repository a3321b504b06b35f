// `ActiveLight`, `ActiveLights`: the lights that survived a camera's light culling, in their fixed
// order (directional lights with the main light at their head, visible spot lights, visible point
// lights, off-screen spot lights, off-screen point lights), and the list of records that may cast
// shadows. Filled by `CullLights` on the main thread; read by the render loops and the per-object
// light selection.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Geometry/AABB.h"
#include "engine/core/Math/Rectf.h"
#include "engine/core/Math/Vector3f.h"

#include <cstdint>

class Light;

enum ActiveLightmapStatus : int32_t
{
    kLightmapStatusRealtime = 0,
    // Actually lightmapped with mixed lightmapping.
    kLightmapStatusMixed = 1,
    // Area lights and lights actually lightmapped with any other lightmapping.
    kLightmapStatusBaked = 2,
};

struct ActiveLight
{
    Light* light = nullptr;
    // Index of the light's entry in `ActiveLights::shadowedLights`; -1 none.
    int32_t shadowEntry = -1;
    bool inShadowRange = false;
    bool visible = false;
    int32_t lightmapStatus = kLightmapStatusRealtime;
    uint32_t cullingMask = 0;
    bool intersectsNear = false;
    bool intersectsFar = false;
    AABB bounds;
    // Viewport units, 0 to 1.
    Rectf screenRect;
    bool hasCookie = false;
    int32_t renderMode = 0;
    int32_t type = 0;
    // Index in the camera's local-light arrays (-1 for directional lights).
    int32_t lightIndex = -1;
    Vector3f position = Vector3f(0, 0, 0);
    float range = 0.0f;
    float importance = 0.0f;
    bool offscreen = false;
    float fade = 1.0f;
};

struct ActiveLights
{
    ActiveLights() : lights(kMemRenderer), shadowedLights(kMemRenderer) {}

    DynamicArray<ActiveLight> lights;
    bool hasMainLight = false;
    int32_t numDirectional = 0;
    int32_t numVisibleSpot = 0;
    int32_t numVisiblePoint = 0;
    int32_t numOffscreenSpot = 0;
    int32_t numOffscreenPoint = 0;
    bool anyDirectionalShadows = false;
    // One entry per light that may cast shadows: the index of its record.
    DynamicArray<int32_t> shadowedLights;

    // No records, no counts, no flags.
    void Clear();
};
