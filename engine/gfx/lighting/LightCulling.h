// Light culling: which lights of the `LightManager` matter for one camera, as the camera's
// `ActiveLights`. Local lights are tested against the camera's culling planes (and, in a cull
// with occlusion, against its occlusion buffer) in range jobs on the job scheduler (inline
// without one); the main thread waits for them. Lights must not change
// while `CullLights` runs.
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Rectf.h"
#include "engine/gfx/camera/LightCullingParameters.h"

#include <cstdint>

class Light;
struct ActiveLights;
struct JobFence;
struct OcclusionResult;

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
