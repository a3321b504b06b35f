/*
 * Forwards the script-facing camera queries to engine functions through handles named by managed
 * signature. Simple properties return the engine's value directly, while the point conversions
 * pass addresses and receive their result through the last pointer. No camera state is kept here.
 */
#include "engine/scripting/api/modules/Camera.h"

#include "engine/scripting/api/core/InternalCall.h"

namespace NuvraEngine
{
namespace
{
InternalCall<float(Camera*)> s_CameraDepth{"NuvraEngine.Camera::get_depth()"};
InternalCall<float(Camera*)> s_CameraNear{"NuvraEngine.Camera::get_nearClipPlane()"};
InternalCall<float(Camera*)> s_CameraFar{"NuvraEngine.Camera::get_farClipPlane()"};
InternalCall<int32_t(Camera*)> s_CameraCullingMask{"NuvraEngine.Camera::get_cullingMask()"};
InternalCall<void(Camera*, Vector3*, Ray*)> s_CameraScreenPointToRay{
    "NuvraEngine.Camera::INTERNAL_CALL_ScreenPointToRay(NuvraEngine.Camera,NuvraEngine.Vector3&,NuvraEngine.Ray&)"};
InternalCall<void(Camera*, Vector3*, Vector3*)> s_CameraScreenToViewportPoint{
    "NuvraEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint(NuvraEngine.Camera,NuvraEngine.Vector3&,NuvraEngine.Vector3&)"};
// Takes no camera argument, because the managed property is static.
InternalCall<Camera*()> s_CameraMain{"NuvraEngine.Camera::get_main()"};
} // namespace

Camera* Camera::get_main() { return s_CameraMain(); }
float Camera::get_depth() { return s_CameraDepth(this); }
float Camera::get_nearClipPlane() { return s_CameraNear(this); }
float Camera::get_farClipPlane() { return s_CameraFar(this); }
int32_t Camera::get_cullingMask() { return s_CameraCullingMask(this); }

Ray Camera::ScreenPointToRay(Vector3 position)
{
    // Zeroed first, so the returned ray has defined contents whatever the engine call writes.
    Ray ray{};
    s_CameraScreenPointToRay(this, &position, &ray);
    return ray;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position)
{
    Vector3 result{};
    // The position was passed by value, so this address is that of a local copy and the caller's
    // vector can't change.
    s_CameraScreenToViewportPoint(this, &position, &result);
    return result;
}
} // namespace NuvraEngine
