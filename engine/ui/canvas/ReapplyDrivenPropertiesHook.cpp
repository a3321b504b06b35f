/*
 * Registers a plain function with the rect transform class, which forwards each rect it is called
 * with to the scripting side.
 */
#include "engine/ui/canvas/ReapplyDrivenPropertiesHook.h"

#include "engine/core/Objects/RectTransform.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/Transform.h"

namespace
{
void SendReapplyFromEngine(UI::RectTransform& rect)
{
    auto* wrapper = dynamic_cast<NuvraEngine::RectTransform*>(Scripting::WrapperForObject(&rect));
    // The cast gives null for a missing or differently typed wrapper, and nothing is sent.
    if (wrapper != nullptr)
        NuvraEngine::RectTransform::SendReapplyDrivenProperties(wrapper);
}
} // namespace

void InstallReapplyDrivenPropertiesHook()
{
    UI::RectTransform::SetReapplyDrivenPropertiesCallback(&SendReapplyFromEngine);
}
