// The reapply-driven-properties event of NuvraEngine.RectTransform, which the engine raises
// through "SendReapplyDrivenProperties" (the canvas module installs the engine's callback).
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"

namespace NuvraEngine
{
namespace
{
using RectHandler = Events::EngineAction1<RectTransform*>;

RectHandler* s_ReapplyDrivenProperties = nullptr;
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
} // namespace NuvraEngine
