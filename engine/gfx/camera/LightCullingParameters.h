// `LightCullingParameters`: what the light culling needs of the camera, filled by the camera's
// cull before the lights are culled (engine/gfx/lighting/LightCulling.h).
#pragma once

#include "engine/core/Geometry/Plane.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"

#include <cstdint>

// What light culling needs of the camera.
struct LightCullingParameters
{
    static constexpr int kMaxPlanes = 10;

    Matrix4x4f worldToClip;
    Vector3f cameraPosition = Vector3f(0, 0, 0);
    // Unit forward axis of the camera.
    Vector3f cameraForward = Vector3f(0, 0, 1);
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    Plane cullingPlanes[kMaxPlanes];
    int cullingPlaneCount = 0;
    uint32_t cullingMask = ~0u;
    float shadowDistance = 0.0f;
    // The camera allows shadows and the quality level has them.
    bool shadowsAllowed = false;
    bool useShadowCullingSphere = false;
    // Centre and radius.
    Vector4f shadowCullingSphere = Vector4f(0, 0, 0, 0);
    // Planes a light's bounds must touch to stay in shadow range; none accept every light.
    Plane shadowCasterPlanes[kMaxPlanes];
    int shadowCasterPlaneCount = 0;
};
