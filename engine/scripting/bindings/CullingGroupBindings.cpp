// The internal calls of NuvraEngine.CullingGroup: `Dispose` destroys the native group on the
// main thread and clears the object's field; `FinalizerFailure` (the finalizer, on any thread)
// reports the undisposed group and only marks it: the main thread destroys it before the next
// cull, so no cull reads a group being torn down. Registering them also installs the groups'
// script hooks: event batches go to the managed "SendEvents" with the group's script object (its
// GC handle), and a destroyed group frees both of its handles.
#include "engine/gfx/camera/CullingGroup.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/graphics/CullingGroup.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "platform/runtime/GCHandle.h"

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

// A managed exception is logged by the invocation and ends only this batch.
void SendCullingGroupEvents(::CullingGroup& group, const ::CullingGroupEvent* events, int count)
{
    System::Object* scriptObject = Runtime::GCHandle::GetTarget(group.GetScriptObject());
    ScriptingManager* manager = GetScriptingManagerPtr();
    if (scriptObject == nullptr || manager == nullptr)
        return;
    ScriptingMethodPtr method = manager->GetCommonMethod(kCommonMethod_CullingGroup_SendEvents);
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.AddObject(scriptObject);
    invocation.AddIntPtr(const_cast<::CullingGroupEvent*>(events));
    invocation.AddInt(count);
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
}
} // namespace

void RegisterCullingGroupInternalCalls()
{
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.CullingGroup::Dispose", reinterpret_cast<const void*>(&CullingGroupDispose)},
        {"NuvraEngine.CullingGroup::FinalizerFailure", reinterpret_cast<const void*>(&CullingGroupFinalizerFailure)},
    };
    RegisterInternalCallEntries(entries);
    CullingGroupScriptHooks hooks;
    hooks.sendEvents = &SendCullingGroupEvents;
    hooks.releaseHandle = &Runtime::GCHandle::Free;
    ::CullingGroup::SetScriptHooks(hooks);
}
} // namespace Scripting::Bindings
