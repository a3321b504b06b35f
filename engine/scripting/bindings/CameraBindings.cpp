// NuvraEngine.Camera's depth over the native camera and NuvraEngine.SortingLayer's order values
// over the tag manager.
#include "engine/core/Objects/TagManager.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"

namespace Scripting::Bindings
{
namespace
{
float CameraGetDepth(NuvraEngine::Camera* self)
{
    return NativeOrRaise<Nuvra::Camera>(self).GetDepth();
}
int32_t SortingLayerValueFromID(int32_t id)
{
    const Nuvra::TagManager* tags = Nuvra::GetTagManagerPtr();
    return tags == nullptr ? 0 : tags->SortingLayerValueFromID(static_cast<uint32_t>(id));
}
} // namespace

void RegisterCameraInternalCalls()
{
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.Camera::get_depth", reinterpret_cast<const void*>(&CameraGetDepth)},
        {"NuvraEngine.SortingLayer::GetLayerValueFromID", reinterpret_cast<const void*>(&SortingLayerValueFromID)},
    };
    RegisterInternalCallEntries(entries);
}
} // namespace Scripting::Bindings
