// NuvraEngine.Camera: the script view of a camera component: its depth, clip distances, clear
// flags, projection (orthographic and its size), culling mask and target texture, a render on
// demand, and the screen-point conversions the UI's raycasting uses. Canvases take it as their world camera. Registered in
// "NuvraEngine.dll" by `RegisterNuvraEngineCanvasClasses`; the internal calls by
// `RegisterCanvasInternalCalls`. Main thread.
#pragma once

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class RenderTexture;

class Camera final : public Behaviour
{
public:
    float get_depth();
    float get_nearClipPlane();
    float get_farClipPlane();
    int32_t get_cullingMask();
    void set_cullingMask(int32_t value);
    void set_nearClipPlane(float value);
    void set_farClipPlane(float value);
    void set_depth(float value);
    float get_fieldOfView();
    void set_fieldOfView(float value);
    // Clear flags: 1 skybox, 2 solid colour, 3 depth only, 4 nothing.
    int32_t get_clearFlags();
    void set_clearFlags(int32_t value);
    bool get_orthographic();
    void set_orthographic(bool value);
    // Half the view's height in world units, for an orthographic camera.
    float get_orthographicSize();
    void set_orthographicSize(float value);
    // The render texture the camera draws into; null for the screen.
    RenderTexture* get_targetTexture();
    void set_targetTexture(RenderTexture* texture);
    // Draws the camera's view once now, into its target.
    void Render();
    // The world ray from the camera through the screen point (pixels; z ignored).
    Ray ScreenPointToRay(Vector3 position);
    // The screen point in viewport coordinates (0..1 across the camera's view rectangle).
    Vector3 ScreenToViewportPoint(Vector3 position);
    // The game object the 2D world shows along the ray within the distance, or null; cast with
    // the camera's own masks (layer 2 never), whatever the mask given.
    GameObject* RaycastTry2D(Ray ray, float distance, int32_t layerMask);
    // The first enabled on-screen camera tagged "MainCamera", or null.
    static Camera* get_main();

    static void RegisterClass(Runtime::ClassBuilder<Camera>&) {}
};
} // namespace NuvraEngine
