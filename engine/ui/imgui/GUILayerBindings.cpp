/*
 * Connects the script GUI layer's hit test to the native layer, converting the script object to
 * its native one on the way in and the found element to its script wrapper on the way out.
 */
#include "engine/ui/imgui/GUILayerBindings.h"

#include "engine/scripting/api/graphics/GUIElement.h"
#include "engine/scripting/api/graphics/GUILayer.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "engine/ui/imgui/GUIElement.h"

namespace
{
// The layer is resolved before the position is read, so a missing layer raises first.
NuvraEngine::GUIElement* GUILayerHitTest(NuvraEngine::GUILayer* self, NuvraEngine::Vector3* position)
{
    ::GUILayer& layer = Scripting::Bindings::NativeOrRaise<::GUILayer>(self);
    return Scripting::Bindings::WrapperAs<NuvraEngine::GUIElement>(layer.HitTest(position->x, position->y));
}
} // namespace

void RegisterGUILayerInternalCalls()
{
    static const Scripting::Bindings::InternalCallEntry entries[] = {
        {"NuvraEngine.GUILayer::INTERNAL_CALL_HitTest", reinterpret_cast<const void*>(&GUILayerHitTest)},
    };
    Scripting::Bindings::RegisterInternalCallEntries(entries);
}
