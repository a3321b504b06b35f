#include "engine/scripting/api/modules/Camera.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/graphics/SortingLayer.h"
#include "platform/runtime/ClassBuilder.h"

namespace NuvraEngine
{
namespace
{
InternalCall<float(Camera*)> s_CameraGetDepth{"NuvraEngine.Camera::get_depth()"};
InternalCall<void(Camera*, float)> s_CameraSetDepth{"NuvraEngine.Camera::set_depth(System.Single)"};
InternalCall<int32_t(int32_t)> s_SortingLayerValue{"NuvraEngine.SortingLayer::GetLayerValueFromID(System.Int32)"};
} // namespace

float Camera::get_depth()
{
    return s_CameraGetDepth(this);
}

void Camera::set_depth(float depth)
{
    s_CameraSetDepth(this, depth);
}

void Camera::RegisterClass(Runtime::ClassBuilder<Camera>& builder)
{
    builder.Property<&Camera::get_depth, &Camera::set_depth>("depth");
}

int32_t SortingLayer::GetLayerValueFromID(int32_t id)
{
    return s_SortingLayerValue(id);
}
} // namespace NuvraEngine
