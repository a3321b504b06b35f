/*
 * Carries the script camera interface over to the native engine. Each camera property or query
 * passes its camera to a call object declared at the top, which names the native function by its
 * full script signature; simple values travel directly, while structures go through pointers to
 * local copies. Render callbacks run the other way: the Fire methods invoke whatever delegate sits
 * in a static slot. No camera state is kept here, so a getter asks the engine on each use.
 */
#include "engine/scripting/api/graphics/Camera.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/graphics/GUIElement.h"
#include "engine/scripting/api/graphics/GUILayer.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/AsyncCallback.h"
#include "platform/runtime/System/AsyncResult.h"

namespace NuvraEngine
{
namespace
{
// The template argument gives the C++ form of the call and the string its script signature. The
// compiler cannot compare the two, so a change to one must be matched in the other.
InternalCall<float(Camera*)> s_CameraDepth{"NuvraEngine.Camera::get_depth()"};
InternalCall<float(Camera*)> s_CameraNear{"NuvraEngine.Camera::get_nearClipPlane()"};
InternalCall<float(Camera*)> s_CameraFar{"NuvraEngine.Camera::get_farClipPlane()"};
InternalCall<int32_t(Camera*)> s_CameraCullingMask{"NuvraEngine.Camera::get_cullingMask()"};
// Script reference parameters become pointers here. The order is camera, input, output, and the
// result comes back through the last pointer instead of a return value.
InternalCall<void(Camera*, Vector3*, Ray*)> s_CameraScreenPointToRay{
    "NuvraEngine.Camera::INTERNAL_CALL_ScreenPointToRay(NuvraEngine.Camera,NuvraEngine.Vector3&,NuvraEngine.Ray&)"};
InternalCall<void(Camera*, Vector3*, Vector3*)> s_CameraScreenToViewportPoint{
    "NuvraEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint(NuvraEngine.Camera,NuvraEngine.Vector3&,NuvraEngine.Vector3&)"};
InternalCall<void(Camera*, int32_t)> s_CameraSetCullingMask{"NuvraEngine.Camera::set_cullingMask(System.Int32)"};
InternalCall<void(Camera*, float)> s_CameraSetNear{"NuvraEngine.Camera::set_nearClipPlane(System.Single)"};
InternalCall<void(Camera*, float)> s_CameraSetFar{"NuvraEngine.Camera::set_farClipPlane(System.Single)"};
InternalCall<void(Camera*, float)> s_CameraSetDepth{"NuvraEngine.Camera::set_depth(System.Single)"};
InternalCall<int32_t(Camera*)> s_CameraClearFlags{"NuvraEngine.Camera::get_clearFlags()"};
// The script side has an enum here; it crosses as a plain 32-bit integer.
InternalCall<void(Camera*, int32_t)> s_CameraSetClearFlags{"NuvraEngine.Camera::set_clearFlags(NuvraEngine.CameraClearFlags)"};
InternalCall<bool(Camera*)> s_CameraOrthographic{"NuvraEngine.Camera::get_orthographic()"};
InternalCall<void(Camera*, bool)> s_CameraSetOrthographic{"NuvraEngine.Camera::set_orthographic(System.Boolean)"};
InternalCall<float(Camera*)> s_CameraOrthographicSize{"NuvraEngine.Camera::get_orthographicSize()"};
InternalCall<void(Camera*, float)> s_CameraSetOrthographicSize{"NuvraEngine.Camera::set_orthographicSize(System.Single)"};
// Takes no trigger setting, unlike the 3D call further down, so the two signatures are not
// interchangeable.
InternalCall<GameObject*(Camera*, Ray*, float, int32_t)> s_CameraRaycastTry2D{
    "NuvraEngine.Camera::INTERNAL_CALL_RaycastTry2D(NuvraEngine.Camera,NuvraEngine.Ray&,System.Single,System.Int32)"};
InternalCall<Camera*()> s_CameraMain{"NuvraEngine.Camera::get_main()"};
InternalCall<RenderTexture*(Camera*)> s_CameraTargetTexture{"NuvraEngine.Camera::get_targetTexture()"};
InternalCall<void(Camera*, RenderTexture*)> s_CameraSetTargetTexture{
    "NuvraEngine.Camera::set_targetTexture(NuvraEngine.RenderTexture)"};
InternalCall<void(Camera*)> s_CameraRender{"NuvraEngine.Camera::Render()"};
InternalCall<float(Camera*)> s_CameraFieldOfView{"NuvraEngine.Camera::get_fieldOfView()"};
InternalCall<void(Camera*, float)> s_CameraSetFieldOfView{"NuvraEngine.Camera::set_fieldOfView(System.Single)"};
InternalCall<int32_t(Camera*)> s_CameraEventMask{"NuvraEngine.Camera::get_eventMask()"};
InternalCall<void(Camera*, Color*)> s_CameraSetBackgroundColor{
    "NuvraEngine.Camera::INTERNAL_set_backgroundColor(NuvraEngine.Color&)"};
// Also a getter in script terms, but a structure is written through the pointer, so the call
// itself returns nothing.
InternalCall<void(Camera*, Rect*)> s_CameraPixelRect{"NuvraEngine.Camera::INTERNAL_get_pixelRect(NuvraEngine.Rect&)"};
InternalCall<int32_t(Camera*)> s_CameraPixelWidth{"NuvraEngine.Camera::get_pixelWidth()"};
InternalCall<void(Camera*, Matrix4x4*)> s_CameraToWorld{
    "NuvraEngine.Camera::INTERNAL_get_cameraToWorldMatrix(NuvraEngine.Matrix4x4&)"};
InternalCall<void(Camera*, Vector3*, Vector3*)> s_CameraWorldToViewportPoint{
    "NuvraEngine.Camera::INTERNAL_CALL_WorldToViewportPoint(NuvraEngine.Camera,NuvraEngine.Vector3&,NuvraEngine.Vector3&)"};
InternalCall<void(Camera*, Vector3*, Vector3*)> s_CameraScreenToWorldPoint{
    "NuvraEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint(NuvraEngine.Camera,NuvraEngine.Vector3&,NuvraEngine.Vector3&)"};
// The fifth argument is the trigger enum, passed as an integer.
InternalCall<GameObject*(Camera*, Ray*, float, int32_t, int32_t)> s_CameraRaycastTry{
    "NuvraEngine.Camera::INTERNAL_CALL_RaycastTry(NuvraEngine.Camera,NuvraEngine.Ray&,System.Single,System.Int32,"
    "NuvraEngine.QueryTriggerInteraction)"};
// Static on the script side, so no camera is passed.
InternalCall<int32_t()> s_CameraAllCount{"NuvraEngine.Camera::get_allCamerasCount()"};
InternalCall<int32_t(System::ArrayOf<Camera*>*)> s_CameraGetAll{
    "NuvraEngine.Camera::GetAllCameras(NuvraEngine.Camera[])"};

// `QueryTriggerInteraction.UseGlobal`.
constexpr int32_t kQueryTriggerUseGlobal = 0;

// An empty slot just means that nobody listens. The slot arrives by value, so the test and the
// invocation use the same delegate even if a listener changes the static field meanwhile.
void Fire(Camera::CameraCallback* slot, Camera* camera)
{
    if (slot != nullptr)
        slot->Invoke(camera);
}
} // namespace

// The asynchronous form of the delegate: the camera goes last, as the argument for the callback
// itself, after the completion callback and the caller's state.
System::IAsyncResult* Camera::CameraCallback::BeginInvoke(Camera* camera, System::AsyncCallback* callback,
                                                          System::Object* state)
{
    return System::AsyncResult::BeginTyped(this, callback, state, camera);
}

// Takes the result handed out by BeginInvoke on this same delegate. The callback returns nothing,
// so there is no value to pass back.
void Camera::CameraCallback::EndInvoke(System::IAsyncResult* result)
{
    System::AsyncResult::End(this, result);
}

void Camera::CameraCallback::RegisterClass(Runtime::ClassBuilder<CameraCallback>& builder)
{
    builder.Method<&CameraCallback::BeginInvoke>("BeginInvoke");
    builder.Method<&CameraCallback::EndInvoke>("EndInvoke");
}

float Camera::get_fieldOfView() { return s_CameraFieldOfView(this); }
void Camera::set_fieldOfView(float value) { s_CameraSetFieldOfView(this, value); }
int32_t Camera::get_eventMask() { return s_CameraEventMask(this); }
// The colour is a by-value parameter, so the address given to the engine points to this call's own
// copy.
void Camera::set_backgroundColor(Color value) { s_CameraSetBackgroundColor(this, &value); }
int32_t Camera::get_pixelWidth() { return s_CameraPixelWidth(this); }
int32_t Camera::get_allCamerasCount() { return s_CameraAllCount(); }
// The caller provides the array. SendMouseEvents sizes it with get_allCamerasCount first, then
// walks its full length.
int32_t Camera::GetAllCameras(System::ArrayOf<Camera*>* cameras) { return s_CameraGetAll(cameras); }

// The rectangle starts zeroed and is filled through the pointer, so it holds defined values in
// either case. SendMouseEvents tests the mouse position against it.
Rect Camera::get_pixelRect()
{
    Rect rect{};
    s_CameraPixelRect(this, &rect);
    return rect;
}

// Same pattern as the pixel rectangle, with the whole matrix returned by value.
Matrix4x4 Camera::get_cameraToWorldMatrix()
{
    Matrix4x4 matrix{};
    s_CameraToWorld(this, &matrix);
    return matrix;
}

// Input and output are separate locals, so the engine never writes over the point it is reading.
Vector3 Camera::WorldToViewportPoint(Vector3 position)
{
    Vector3 result{};
    s_CameraWorldToViewportPoint(this, &position, &result);
    return result;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position)
{
    Vector3 result{};
    s_CameraScreenToWorldPoint(this, &position, &result);
    return result;
}

// Adds the global trigger setting, which callers cannot choose here. The mask selects the layers
// to test, and SendMouseEvents reads a null result as a miss.
GameObject* Camera::RaycastTry(Ray ray, float distance, int32_t layerMask)
{
    return s_CameraRaycastTry(this, &ray, distance, layerMask, kQueryTriggerUseGlobal);
}

// Each of the three reads its own static slot at the moment it fires, so a delegate assigned
// between two frames takes effect on the next one.
void Camera::FireOnPreCull(Camera* camera) { Fire(onPreCull, camera); }
void Camera::FireOnPreRender(Camera* camera) { Fire(onPreRender, camera); }
void Camera::FireOnPostRender(Camera* camera) { Fire(onPostRender, camera); }

void Camera::RegisterClass(Runtime::ClassBuilder<Camera>& builder)
{
    // The slots are registered as public static fields under their script names, which lets script
    // code assign them; the methods below are registered by name as well.
    builder.StaticField("onPreCull", &Camera::onPreCull, Runtime::kFieldPublic);
    builder.StaticField("onPreRender", &Camera::onPreRender, Runtime::kFieldPublic);
    builder.StaticField("onPostRender", &Camera::onPostRender, Runtime::kFieldPublic);
    builder.Method<&Camera::FireOnPreCull>("FireOnPreCull");
    builder.Method<&Camera::FireOnPreRender>("FireOnPreRender");
    builder.Method<&Camera::FireOnPostRender>("FireOnPostRender");
}

Camera* Camera::get_main() { return s_CameraMain(); }
RenderTexture* Camera::get_targetTexture() { return s_CameraTargetTexture(this); }
void Camera::set_targetTexture(RenderTexture* texture) { s_CameraSetTargetTexture(this, texture); }
void Camera::Render() { s_CameraRender(this); }
float Camera::get_depth() { return s_CameraDepth(this); }
// SendMouseEvents uses the distance between the near and far planes to work out how long its rays
// are.
float Camera::get_nearClipPlane() { return s_CameraNear(this); }
float Camera::get_farClipPlane() { return s_CameraFar(this); }
// One bit per layer. SendMouseEvents combines it with the event mask, so a layer the camera does
// not draw gets no mouse hits from physics.
int32_t Camera::get_cullingMask() { return s_CameraCullingMask(this); }
void Camera::set_cullingMask(int32_t value) { s_CameraSetCullingMask(this, value); }
void Camera::set_nearClipPlane(float value) { s_CameraSetNear(this, value); }
void Camera::set_farClipPlane(float value) { s_CameraSetFar(this, value); }
void Camera::set_depth(float value) { s_CameraSetDepth(this, value); }
// A raw integer; SendMouseEvents compares it with 1 for skybox and 2 for solid colour to decide
// whether a miss empties a slot.
int32_t Camera::get_clearFlags() { return s_CameraClearFlags(this); }
// The number is passed on as it is, without a check that it is one of the enum's values.
void Camera::set_clearFlags(int32_t value) { s_CameraSetClearFlags(this, value); }
bool Camera::get_orthographic() { return s_CameraOrthographic(this); }
void Camera::set_orthographic(bool value) { s_CameraSetOrthographic(this, value); }
float Camera::get_orthographicSize() { return s_CameraOrthographicSize(this); }
void Camera::set_orthographicSize(float value) { s_CameraSetOrthographicSize(this, value); }

// Takes the position in the same coordinates as Input's mouse position, which SendMouseEvents
// passes in unchanged.
Ray Camera::ScreenPointToRay(Vector3 position)
{
    Ray ray{};
    s_CameraScreenPointToRay(this, &position, &ray);
    return ray;
}

// The 2D counterpart of RaycastTry, with the same ray, length and mask but no trigger setting to
// add.
GameObject* Camera::RaycastTry2D(Ray ray, float distance, int32_t layerMask)
{
    return s_CameraRaycastTry2D(this, &ray, distance, layerMask);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position)
{
    Vector3 result{};
    s_CameraScreenToViewportPoint(this, &position, &result);
    return result;
}
} // namespace NuvraEngine

// Sits outside the namespace, which is why the body opens it with a using directive.
void RegisterNuvraEngineCameraClasses()
{
    using namespace NuvraEngine;
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    // Camera stands for all four classes here: once it is found, nothing below runs. A class added
    // to this function must therefore be registered in the same pass as Camera.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Camera") != nullptr)
        return;
    Runtime::RegisterClass<Camera, Behaviour>(engine, "NuvraEngine", "Camera");
    // The slash marks a class nested in Camera, and the nested flag must agree with it. The base
    // is the multicast delegate, so one slot can hold several listeners.
    Runtime::RegisterClass<Camera::CameraCallback, System::MulticastDelegate>(
        engine, "NuvraEngine", "Camera/CameraCallback", Runtime::kClassNestedPublic | Runtime::kClassSealed);
    // The GUI classes are registered along with the camera; SendMouseEvents looks up a GUILayer
    // component on each camera it tests and gets a GUIElement from it.
    Runtime::RegisterClass<GUIElement, Behaviour>(engine, "NuvraEngine", "GUIElement");
    Runtime::RegisterClass<GUILayer, Behaviour>(engine, "NuvraEngine", "GUILayer");
}
