// The reapply-driven-properties event of NuvraEngine.RectTransform, and the engine hook that
// raises it through "SendReapplyDrivenProperties" with the rect's wrapper.
#include "engine/scripting/api/core/RectTransformEvents.h"

#include "engine/core/Objects/RectTransform.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"

namespace NuvraEngine
{
namespace
{
using RectHandler = Events::EngineAction1<RectTransform*>;

RectHandler* s_ReapplyDrivenProperties = nullptr;

void SendFromEngine(UI::RectTransform& rect)
{
    auto* wrapper = dynamic_cast<RectTransform*>(Scripting::WrapperForObject(&rect));
    if (wrapper != nullptr)
        RectTransform::SendReapplyDrivenProperties(wrapper);
}
} // namespace

void RectTransform::add_reapplyDrivenProperties(RectHandler* handler)
{
    s_ReapplyDrivenProperties = static_cast<RectHandler*>(
        CastChecked(System::Delegate::Combine(s_ReapplyDrivenProperties, handler), Runtime::ClassOf<RectHandler>()));
}

void RectTransform::remove_reapplyDrivenProperties(RectHandler* handler)
{
    s_ReapplyDrivenProperties = static_cast<RectHandler*>(
        CastChecked(System::Delegate::Remove(s_ReapplyDrivenProperties, handler), Runtime::ClassOf<RectHandler>()));
}

void RectTransform::SendReapplyDrivenProperties(RectTransform* driven)
{
    if (s_ReapplyDrivenProperties != nullptr)
        s_ReapplyDrivenProperties->Invoke(driven);
}

void InstallReapplyDrivenPropertiesHook()
{
    UI::RectTransform::SetReapplyDrivenPropertiesCallback(&SendFromEngine);
}
} // namespace NuvraEngine
