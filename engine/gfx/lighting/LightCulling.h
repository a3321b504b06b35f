// Light culling: which lights of the `LightManager` matter for one camera, as the camera's
// `ActiveLights`. Local lights are tested against the camera's culling planes (and, in a cull
// with occlusion, against its occlusion buffer) in range jobs on the job scheduler (inline
// without one); the main thread waits for them. Lights must not change
// while `CullLights` runs.
#pragma once

#include "engine/core/Geometry/Plane.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Rectf.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"

#include <cstdint>

class Light;
struct ActiveLights;
struct JobFence;
struct OcclusionResult;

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

// With the cull's occlusion state, once `occlusionFence` (the occlusion query, may be null) is
// done and when occlusion is still used, the occlusion module filters the visible local lights
// of each job's range (shadow-casting ones are also tested against the camera's visibility and
// come first).
void CullLights(const LightCullingParameters& parameters, ActiveLights& out, const OcclusionResult* occlusion = nullptr,
                const JobFence* occlusionFence = nullptr);

// The viewport rectangle of a spot or point light's hull clipped at the near plane; true when it
// is not empty. `lightToWorld` is the light's rotation and position.
bool CalculateLightScreenRect(const LightCullingParameters& parameters, const Light& light,
                              const Matrix4x4f& lightToWorld, Rectf& outRect);
