// NuvraEngine.Camera: the script view of a camera component: its depth, clip distances and
// culling mask, and the screen-point conversions the UI's raycasting uses. Canvases take it as
// their world camera. Registered in "NuvraEngine.dll" by `RegisterNuvraEngineCanvasClasses`; the
// internal calls by `RegisterCanvasInternalCalls`. Main thread.
#pragma once

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>

namespace NuvraEngine
{
class Camera final : public Behaviour
{
public:
    float get_depth();
    float get_nearClipPlane();
    float get_farClipPlane();
    int32_t get_cullingMask();
    // The world ray from the camera through the screen point (pixels; z ignored).
    Ray ScreenPointToRay(Vector3 position);
    // The screen point in viewport coordinates (0..1 across the camera's view rectangle).
    Vector3 ScreenToViewportPoint(Vector3 position);
    // The first enabled on-screen camera tagged "MainCamera", or null.
    static Camera* get_main();

    static void RegisterClass(Runtime::ClassBuilder<Camera>&) {}
};
} // namespace NuvraEngine
