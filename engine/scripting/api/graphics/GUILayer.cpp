/*
 * Forwards a hit test on a camera's GUI layer to the engine's internal call and registers the
 * method by name.
 */
#include "engine/scripting/api/graphics/GUILayer.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/graphics/GUIElement.h"
#include "platform/runtime/ClassBuilder.h"

namespace NuvraEngine
{
namespace
{
InternalCall<GUIElement*(GUILayer*, Vector3*)> s_GUILayerHitTest{
    "NuvraEngine.GUILayer::INTERNAL_CALL_HitTest(NuvraEngine.GUILayer,NuvraEngine.Vector3&)"};
} // namespace

GUIElement* GUILayer::HitTest(Vector3 screenPosition)
{
    // The call takes the vector by reference, so it gets the address of this method's own copy.
    return s_GUILayerHitTest(this, &screenPosition);
}

void GUILayer::RegisterClass(Runtime::ClassBuilder<GUILayer>& builder)
{
    builder.Method<&GUILayer::HitTest>("HitTest");
}
} // namespace NuvraEngine
