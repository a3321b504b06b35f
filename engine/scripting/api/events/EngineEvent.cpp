#include "engine/scripting/api/events/EngineEvent.h"

#include "engine/scripting/api/core/Object.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"

namespace NuvraEngine
{
namespace
{
using DelegateList = System::Collections::Generic::List<System::Delegate*>;

// A listener whose target is an engine object runs only while that object is alive.
bool ListenerTargetIsAlive(System::Delegate* listener)
{
    auto* target = Runtime::As<NuvraEngine::Object>(listener->GetTarget());
    return target == nullptr || NuvraEngine::Object::op_Inequality(target, nullptr);
}
} // namespace

EngineEventBase::EngineEventBase()
    : m_RuntimeCalls(Runtime::New<DelegateList>()), m_ExecutingCalls(Runtime::New<DelegateList>()), m_NeedsUpdate(true)
{
}

void EngineEventBase::AddCall(System::Delegate* listener)
{
    if (listener == nullptr)
        return;
    m_RuntimeCalls->Add(listener);
    m_NeedsUpdate = true;
}

void EngineEventBase::RemoveCall(System::Delegate* listener)
{
    for (int32_t i = m_RuntimeCalls->GetCount() - 1; i >= 0; --i)
    {
        if (System::Delegate::AreEqual(m_RuntimeCalls->Get(i), listener))
            m_RuntimeCalls->RemoveAt(i);
    }
    m_NeedsUpdate = true;
}

void EngineEventBase::RemoveAllListeners()
{
    m_RuntimeCalls->Clear();
    m_NeedsUpdate = true;
}

void EngineEventBase::InvokeCalls(void** args)
{
    if (m_NeedsUpdate)
    {
        m_ExecutingCalls->Clear();
        for (int32_t i = 0; i < m_RuntimeCalls->GetCount(); ++i)
            m_ExecutingCalls->Add(m_RuntimeCalls->Get(i));
        m_NeedsUpdate = false;
    }
    // The snapshot may be replaced by a listener that changes the event: walk the one taken.
    DelegateList* calls = m_ExecutingCalls;
    for (int32_t i = 0; i < calls->GetCount(); ++i)
    {
        System::Delegate* listener = calls->Get(i);
        if (ListenerTargetIsAlive(listener))
            listener->DynamicInvoke(args);
    }
}

void EngineEventBase::RegisterClass(Runtime::ClassBuilder<EngineEventBase>& builder)
{
    builder.Field("m_RuntimeCalls", &EngineEventBase::m_RuntimeCalls);
    builder.Field("m_ExecutingCalls", &EngineEventBase::m_ExecutingCalls);
    builder.Field("m_NeedsUpdate", &EngineEventBase::m_NeedsUpdate);
}

void EngineEvent::RegisterClass(Runtime::ClassBuilder<EngineEvent>&)
{
}
} // namespace NuvraEngine
