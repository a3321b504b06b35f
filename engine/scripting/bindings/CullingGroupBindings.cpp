// The internal calls of NuvraEngine.CullingGroup: `Dispose` destroys the native group on the
// main thread and clears the object's field; `FinalizerFailure` (the finalizer, on any thread)
// reports the undisposed group and only marks it: the main thread destroys it before the next
// cull, so no cull reads a group being torn down.
#include "engine/gfx/camera/CullingGroup.h"
#include "engine/scripting/api/graphics/CullingGroup.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"

namespace Scripting::Bindings
{
namespace
{
void CullingGroupDispose(NuvraEngine::CullingGroup* self)
{
    if (self == nullptr)
        RaiseNullExceptionObject(nullptr);
    delete static_cast<::CullingGroup*>(self->GetNativeGroup());
    self->DetachNative();
}

void CullingGroupFinalizerFailure(NuvraEngine::CullingGroup* self)
{
    if (self == nullptr)
        return;
    if (auto* group = static_cast<::CullingGroup*>(self->GetNativeGroup()))
        group->FinalizeUndisposed();
    self->DetachNative();
}
} // namespace

void RegisterCullingGroupInternalCalls()
{
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.CullingGroup::Dispose", reinterpret_cast<const void*>(&CullingGroupDispose)},
        {"NuvraEngine.CullingGroup::FinalizerFailure", reinterpret_cast<const void*>(&CullingGroupFinalizerFailure)},
    };
    RegisterInternalCallEntries(entries);
}
} // namespace Scripting::Bindings
