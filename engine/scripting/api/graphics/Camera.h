// NuvraEngine.Camera: the script view of a camera component: its field of view, depth, clip
// distances, clear flags and background colour, projection (orthographic and its size), culling
// and event masks, pixel rectangle, target texture, a render on demand, the point conversions and
// the raycasts of mouse-event sending, and the list of every camera. Canvases take it as their
// world camera. The engine raises its three static render callbacks by name ("FireOnPreCull",
// "FireOnPreRender", "FireOnPostRender"); each runs its slot's multicast delegate (earlier
// subscribers first) and does nothing while the slot is null. Registered in "NuvraEngine.dll" by
// `RegisterNuvraEngineCameraClasses`; the internal calls by `RegisterCameraInternalCalls` and
// `RegisterCanvasInternalCalls`. Main thread.
#pragma once

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Matrix4x4.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

namespace System
{
class AsyncCallback;
class IAsyncResult;
template <class T>
class ArrayOf;
} // namespace System

namespace NuvraEngine
{
class GameObject;
class RenderTexture;

class Camera final : public Behaviour
{
public:
    // NuvraEngine.Camera/CameraCallback: the camera being culled or rendered.
    class CameraCallback final : public System::MulticastDelegate
    {
    public:
        System::IAsyncResult* BeginInvoke(Camera* camera, System::AsyncCallback* callback, System::Object* state);
        void EndInvoke(System::IAsyncResult* result);
        static void RegisterClass(Runtime::ClassBuilder<CameraCallback>& builder);
    };

    // The render callback slots ("onPreCull", "onPreRender", "onPostRender"): scripts assign or
    // combine delegates into them.
    static inline CameraCallback* onPreCull = nullptr;
    static inline CameraCallback* onPreRender = nullptr;
    static inline CameraCallback* onPostRender = nullptr;

    float get_fieldOfView();
    void set_fieldOfView(float value);
    float get_depth();
    float get_nearClipPlane();
    float get_farClipPlane();
    int32_t get_cullingMask();
    void set_cullingMask(int32_t value);
    int32_t get_eventMask();
    void set_backgroundColor(Color value);
    // The viewport in pixels, not rounded.
    Rect get_pixelRect();
    int32_t get_pixelWidth();
    Matrix4x4 get_cameraToWorldMatrix();
    void set_nearClipPlane(float value);
    void set_farClipPlane(float value);
    void set_depth(float value);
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
    Vector3 WorldToViewportPoint(Vector3 position);
    // The screen point (pixels) unprojected at its z distance from the camera.
    Vector3 ScreenToWorldPoint(Vector3 position);
    // The game object the 3D world shows along the ray within the distance, or null; the global
    // trigger setting, the camera's own masks (layer 2 never), whatever the mask given.
    GameObject* RaycastTry(Ray ray, float distance, int32_t layerMask);
    // The game object the 2D world shows along the ray within the distance, or null; cast with
    // the camera's own masks (layer 2 never), whatever the mask given.
    GameObject* RaycastTry2D(Ray ray, float distance, int32_t layerMask);
    // Of the active game objects tagged "MainCamera", in the tagged list's order, the first whose
    // camera is enabled; or null.
    static Camera* get_main();
    // The on-screen and off-screen cameras together.
    static int32_t get_allCamerasCount();
    // Fills the array with every camera (on-screen first) and returns the count; an array
    // shorter than `allCamerasCount` raises ArgumentException, a null one NullReferenceException.
    static int32_t GetAllCameras(System::ArrayOf<Camera*>* cameras);

    // Called by the engine with the camera it culls or renders.
    static void FireOnPreCull(Camera* camera);
    static void FireOnPreRender(Camera* camera);
    static void FireOnPostRender(Camera* camera);

    static void RegisterClass(Runtime::ClassBuilder<Camera>& builder);
};
} // namespace NuvraEngine

// Registers Camera, Camera/CameraCallback and the camera's GUI layer classes (GUIElement,
// GUILayer); idempotent.
void RegisterNuvraEngineCameraClasses();
