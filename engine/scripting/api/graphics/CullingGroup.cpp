/*
 * Carries a culling group's release and finalization to the engine through internal calls bound by
 * name, and carries the engine's batches of event records back to a script delegate. SendEvents is
 * static and takes the group as an argument, since the engine starts that path. RegisterClass
 * publishes the delegate field and SendEvents under the names used to look them up.
 */
#include "engine/scripting/api/graphics/CullingGroup.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/AsyncCallback.h"
#include "platform/runtime/System/AsyncResult.h"
#include "platform/runtime/Throw.h"

#include <cstring>

namespace NuvraEngine
{
namespace
{
InternalCall<void(CullingGroup*)> s_CullingGroupDispose{"NuvraEngine.CullingGroup::Dispose()"};
InternalCall<void(CullingGroup*)> s_CullingGroupFinalizerFailure{"NuvraEngine.CullingGroup::FinalizerFailure()"};
} // namespace

void CullingGroupEvent::RegisterClass(Runtime::ClassBuilder<CullingGroupEvent>& builder)
{
    builder.Field("m_Index", &CullingGroupEvent::m_Index);
    builder.Field("m_PrevState", &CullingGroupEvent::m_PrevState);
    builder.Field("m_ThisState", &CullingGroupEvent::m_ThisState);
}

System::IAsyncResult* CullingGroup::StateChanged::BeginInvoke(CullingGroupEvent sphere, System::AsyncCallback* callback,
                                                              System::Object* state)
{
    return System::AsyncResult::BeginTyped(this, callback, state, sphere);
}

void CullingGroup::StateChanged::EndInvoke(System::IAsyncResult* result)
{
    System::AsyncResult::End(this, result);
}

void CullingGroup::StateChanged::RegisterClass(Runtime::ClassBuilder<StateChanged>& builder)
{
    builder.Method<&StateChanged::BeginInvoke>("BeginInvoke");
    builder.Method<&StateChanged::EndInvoke>("EndInvoke");
}

void CullingGroup::Dispose()
{
    // m_Ptr is not cleared here. Finalize goes by that field alone, so it skips its report only
    // once the engine has nulled it.
    s_CullingGroupDispose(this);
}

void CullingGroup::Finalize()
{
    if (m_Ptr != nullptr)
    {
        try
        {
            s_CullingGroupFinalizerFailure(this);
        }
        catch (...)
        {
            // The base finalizer has to run on the failing path too, so it is called here before
            // the exception goes on; the call at the end covers the normal path.
            System::Object::Finalize();
            throw;
        }
    }
    System::Object::Finalize();
}

void CullingGroup::SendEvents(CullingGroup* group, void* events, int32_t count)
{
    if (group == nullptr)
        Runtime::ThrowNullReference();
    if (group->m_OnStateChanged == nullptr || count <= 0)
        return;
    const auto* records = static_cast<const unsigned char*>(events);
    for (int32_t i = 0; i < count; ++i)
    {
        StateChanged* handler = group->m_OnStateChanged;
        if (handler == nullptr)
            return;
        CullingGroupEvent record;
        // Record i starts 8 * i bytes in, so record 2 covers bytes 16 to 23. Copying the bytes
        // asks no alignment of the buffer, and converting i first does the multiplication in
        // size_t.
        std::memcpy(&record, records + sizeof(CullingGroupEvent) * size_t(i), sizeof record);
        handler->Invoke(record);
    }
}

void CullingGroup::RegisterClass(Runtime::ClassBuilder<CullingGroup>& builder)
{
    builder.Field("m_OnStateChanged", &CullingGroup::m_OnStateChanged);
    builder.Method<&CullingGroup::SendEvents>("SendEvents");
}
} // namespace NuvraEngine
