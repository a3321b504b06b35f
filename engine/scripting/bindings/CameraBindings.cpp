// NuvraEngine.Camera over the native camera (the members the canvas bindings do not register),
// the list of every camera, the 3D raycast of mouse-event sending, the camera's script events
// raised by name, and NuvraEngine.SortingLayer's order values over the tag manager.
#include "engine/core/Interfaces/IRaycast.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/TagManager.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cmath>
#include <cstring>

namespace Scripting::Bindings
{
namespace
{
using ApiCamera = NuvraEngine::Camera;

// The accessors below use the returned reference without any test, so they depend on NativeOrRaise
// leaving by an exception when the wrapper has no native camera.
Nuvra::Camera& Self(ApiCamera* self)
{
    return NativeOrRaise<Nuvra::Camera>(self);
}
// Vectors arrive from scripts by address and are read here at once, so callers must pass a valid
// pointer. The result is a copy that does not refer to script memory.
Vector3f ToEngineVector(const NuvraEngine::Vector3* value)
{
    return Vector3f(value->x, value->y, value->z);
}
NuvraEngine::Vector3 ToApiVector(const Vector3f& value)
{
    return NuvraEngine::Vector3{value.x, value.y, value.z};
}

float CameraGetDepth(ApiCamera* self) { return Self(self).GetDepth(); }
float CameraGetFieldOfView(ApiCamera* self) { return Self(self).GetFov(); }
void CameraSetFieldOfView(ApiCamera* self, float value) { Self(self).SetFov(value); }
int32_t CameraGetEventMask(ApiCamera* self) { return int32_t(Self(self).GetEventMask()); }

// The colour is copied component by component, in the order r, g, b, a, so the two colour types
// need not share a memory layout.
void CameraSetBackgroundColor(ApiCamera* self, NuvraEngine::Color* color)
{
    Self(self).SetBackgroundColor(ColorRGBAf(color->r, color->g, color->b, color->a));
}

void CameraGetPixelRect(ApiCamera* self, NuvraEngine::Rect* out)
{
    const Rectf rect = Self(self).GetScreenViewportRect();
    *out = NuvraEngine::Rect{rect.x, rect.y, rect.width, rect.height};
}

// The right edge rounded half up less the left edge rounded.
int32_t CameraGetPixelWidth(ApiCamera* self)
{
    const Rectf rect = Self(self).GetScreenViewportRect();
    // Rounding the two edges instead of the width makes neighbouring viewports meet without a gap
    // or overlap. With x 0 and width 100.5 the edges are 101 and 0, giving 101; its neighbour with
    // x 100.5 and width 99.5 has edges 200 and 101, giving 99. Together they cover exactly 200
    // pixels.
    return int32_t(std::trunc(rect.x + rect.width + 0.5f)) - int32_t(std::floor(rect.x + 0.5f));
}

void CameraGetCameraToWorldMatrix(ApiCamera* self, NuvraEngine::Matrix4x4* out)
{
    // Guards the raw copy below: the script matrix must be exactly 16 floats. The elements are
    // copied in their stored order with no transposition, so both types have to use the same
    // order.
    static_assert(sizeof(NuvraEngine::Matrix4x4) == 16 * sizeof(float));
    const Matrix4x4f matrix = Self(self).GetCameraToWorldMatrix();
    std::memcpy(out, matrix.GetPtr(), sizeof(NuvraEngine::Matrix4x4));
}

void CameraWorldToViewportPoint(ApiCamera* self, NuvraEngine::Vector3* point, NuvraEngine::Vector3* out)
{
    *out = ToApiVector(Self(self).WorldToViewportPoint(ToEngineVector(point)));
}

void CameraScreenToWorldPoint(ApiCamera* self, NuvraEngine::Vector3* point, NuvraEngine::Vector3* out)
{
    // Starts at zero so that the script receives (0, 0, 0), not indeterminate values, if the
    // native call leaves the output unwritten.
    Vector3f world(0, 0, 0);
    Self(self).ScreenToWorldPoint(ToEngineVector(point), world);
    *out = ToApiVector(world);
}

// Used both for the count that scripts query and for the capacity check in CameraGetAllCameras, so
// the two agree on what is counted. No render manager counts as no cameras.
int32_t CameraCount(const Nuvra::RenderManager* manager)
{
    return manager == nullptr ? 0
                              : int32_t(manager->GetOnscreenCameras().size() + manager->GetOffscreenCameras().size());
}

int32_t CameraGetAllCamerasCount()
{
    return CameraCount(Nuvra::GetRenderManagerPtr());
}

// The on-screen cameras, then the off-screen ones, each list in its order; elements past the
// count are left as they were.
int32_t CameraGetAllCameras(System::ArrayOf<ApiCamera*>* cameras)
{
    ThrowIfNullArgument(cameras);
    const Nuvra::RenderManager* manager = Nuvra::GetRenderManagerPtr();
    const int32_t count = CameraCount(manager);
    // Checked before the first write, so an array that is too short is rejected untouched. With
    // two on-screen cameras and one off-screen, a length of 2 raises and a length of 3 is enough.
    if (cameras->GetLength() < count)
        RaiseArgumentException("Passed in array to fill with cameras is to small to hold the number of cameras. "
                               "Use Camera.allCamerasCount to get the needed size.");
    // The count was 0 in this case, so even an empty array passed the check above. The return must
    // precede the loop, which dereferences the manager.
    if (manager == nullptr)
        return 0;
    int32_t written = 0;
    // The lists hold instance ids, not pointers; each id is resolved through PPtr and then turned
    // into its script wrapper. One running index spans both lists, so the off-screen cameras
    // follow directly after the on-screen ones.
    for (const Nuvra::RenderManager::CameraList* list :
         {&manager->GetOnscreenCameras(), &manager->GetOffscreenCameras()})
        for (const int32_t id : *list)
            cameras->At(written++) = WrapperAs<ApiCamera>(PPtr<Nuvra::Camera>(id).Get());
    return written;
}

// The game object under the camera's ray in the 3D world, or null. The mask is the camera's
// culling mask and event mask, never layer 2 (the given mask is not consulted); a distance under
// float epsilon or a direction of length 1e-5 or less casts nothing.
NuvraEngine::GameObject* CameraRaycastTry(ApiCamera* self, NuvraEngine::Ray* ray, float distance,
                                          int32_t /*layerMask*/, int32_t triggerMode)
{
    const Nuvra::Camera& camera = Self(self);
    IRaycast* raycast = GetIRaycast();
    // Written as a negated comparison so that a NaN distance also returns null; a plain less-than
    // test would let NaN through. The length test below is built the same way.
    if (raycast == nullptr || !(distance >= 1.1920929e-7f))
        return nullptr;
    const Vector3f direction = ToEngineVector(&ray->direction);
    const float length = Magnitude(direction);
    if (!(length > 1e-5f))
        return nullptr;
    // Clearing bit 2 removes that layer whatever the camera's masks say. With a culling mask of
    // binary 0111 and an event mask of 0110 the common bits are 0110, and the cast uses 0010.
    const int32_t mask = int32_t(camera.GetCullingMask() & camera.GetEventMask() & ~(1u << 2));
    RaycastHit hit;
    // The direction is divided by its length, so (0, 0, 4) is cast as (0, 0, 1). The length test
    // above keeps this from dividing by zero.
    if (!raycast->Raycast(Ray(ToEngineVector(&ray->origin), direction / length), mask, triggerMode, hit, distance))
        return nullptr;
    return WrapperAs<NuvraEngine::GameObject>(raycast->GetHitGameObject(hit));
}

// The cast keeps the bit pattern, so a negative script id such as -1 is looked up as 4294967295.
// Without a tag manager the value is 0.
int32_t SortingLayerValueFromID(int32_t id)
{
    const Nuvra::TagManager* tags = Nuvra::GetTagManagerPtr();
    return tags == nullptr ? 0 : tags->SortingLayerValueFromID(static_cast<uint32_t>(id));
}

// "FireOnPreCull", "FireOnPreRender" or "FireOnPostRender" of the managed camera class with the
// camera's wrapper, while a scripting manager exists.
void RaiseCameraScriptEvent(Nuvra::Camera& camera, Nuvra::Camera::ScriptCameraEvent event)
{
    // Indexed directly by the event's enum value, so the entries must stay in the enum's order,
    // and a new event needs its method at the matching position.
    static constexpr CommonScriptingMethodSlot kMethods[] = {
        kCommonMethod_Camera_FireOnPreCull, kCommonMethod_Camera_FireOnPreRender,
        kCommonMethod_Camera_FireOnPostRender};
    ScriptingManager* manager = GetScriptingManagerPtr();
    if (manager == nullptr)
        return;
    ScriptingMethodPtr method = manager->GetCommonMethod(kMethods[event]);
    if (method == nullptr)
        return;
    // The managed method is static and takes the camera as its argument; without a wrapper there
    // is nothing to pass and the event is dropped.
    if (ScriptingObjectPtr wrapper = WrapperForObject(&camera))
        ScriptingInvocation::InvokeStaticWithObject(method, wrapper);
}
} // namespace

void RegisterCameraInternalCalls()
{
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.Camera::get_depth", reinterpret_cast<const void*>(&CameraGetDepth)},
        {"NuvraEngine.Camera::get_fieldOfView", reinterpret_cast<const void*>(&CameraGetFieldOfView)},
        {"NuvraEngine.Camera::set_fieldOfView", reinterpret_cast<const void*>(&CameraSetFieldOfView)},
        {"NuvraEngine.Camera::get_eventMask", reinterpret_cast<const void*>(&CameraGetEventMask)},
        {"NuvraEngine.Camera::INTERNAL_set_backgroundColor", reinterpret_cast<const void*>(&CameraSetBackgroundColor)},
        {"NuvraEngine.Camera::INTERNAL_get_pixelRect", reinterpret_cast<const void*>(&CameraGetPixelRect)},
        {"NuvraEngine.Camera::get_pixelWidth", reinterpret_cast<const void*>(&CameraGetPixelWidth)},
        {"NuvraEngine.Camera::INTERNAL_get_cameraToWorldMatrix",
         reinterpret_cast<const void*>(&CameraGetCameraToWorldMatrix)},
        {"NuvraEngine.Camera::INTERNAL_CALL_WorldToViewportPoint",
         reinterpret_cast<const void*>(&CameraWorldToViewportPoint)},
        {"NuvraEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint", reinterpret_cast<const void*>(&CameraScreenToWorldPoint)},
        {"NuvraEngine.Camera::get_allCamerasCount", reinterpret_cast<const void*>(&CameraGetAllCamerasCount)},
        {"NuvraEngine.Camera::GetAllCameras", reinterpret_cast<const void*>(&CameraGetAllCameras)},
        {"NuvraEngine.Camera::INTERNAL_CALL_RaycastTry", reinterpret_cast<const void*>(&CameraRaycastTry)},
        {"NuvraEngine.SortingLayer::GetLayerValueFromID", reinterpret_cast<const void*>(&SortingLayerValueFromID)},
    };
    RegisterInternalCallEntries(entries);
    // From here on the native camera has a function to call for its script events. The hook looks
    // up the scripting manager at each event, so it may be installed before one exists.
    Nuvra::Camera::SetScriptEventHook(&RaiseCameraScriptEvent);
}
} // namespace Scripting::Bindings
