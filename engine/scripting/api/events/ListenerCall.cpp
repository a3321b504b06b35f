#include "engine/scripting/api/events/ListenerCall.h"

#include "engine/scripting/api/core/Object.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace NuvraEngine::Events
{
System::Delegate* CreateDelegateFor(const Runtime::Method* method, Runtime::Class* delegateClass,
                                    System::Object* target)
{
    return System::CreateDelegate(System::Type::Of(delegateClass), method != nullptr && method->IsStatic() ? nullptr : target,
                                  method);
}

const Runtime::Method* GetDelegateMethod(System::Delegate* action)
{
    if (action == nullptr)
        Runtime::ThrowNullReference();
    return action->GetMethod();
}

ListenerCall::ListenerCall(System::Object* target, const Runtime::Method* method)
{
    if (target == nullptr)
        Runtime::ThrowArgumentNull("target");
    if (method == nullptr)
        Runtime::ThrowArgumentNull("method");
}

bool ListenerCall::TargetIsAlive(System::Delegate* action)
{
    if (action == nullptr)
        Runtime::ThrowNullReference();
    System::Object* target = action->GetTarget();
    if (target == nullptr)
        return true;
    if (Runtime::IsInstanceOf(target, Runtime::ClassOf<NuvraEngine::Object>()))
        return NuvraEngine::Object::op_Inequality(static_cast<NuvraEngine::Object*>(target), nullptr);
    return true;
}

void ListenerCall::CheckArgumentClass(System::Object* argument, Runtime::Class* expected)
{
    if (argument == nullptr || Runtime::IsInstanceOf(argument, expected))
        return;
    const std::string message = "Passed argument is of the wrong type. Type: " +
                                Runtime::GetObjectClass(argument)->GetFullName() +
                                " Expected: " + expected->GetFullName();
    Runtime::ThrowArgument(message.c_str(), "args");
}

void ListenerCall::CheckArgumentCount(ArgumentArray* args, int32_t count)
{
    if (args == nullptr)
        Runtime::ThrowNullReference();
    if (args->GetLength() != count)
        Runtime::ThrowArgument("Passed argument count does not match the listener's parameter count.", "args");
}

bool ListenerCall::DelegateMatches(System::Delegate* action, System::Object* target, const Runtime::Method* method)
{
    if (action == nullptr)
        Runtime::ThrowNullReference();
    return action->GetTarget() == target && action->GetMethod() == method;
}

System::Delegate* ListenerCall::NewDelegate(const Runtime::Method* method, Runtime::Class* delegateClass,
                                            System::Object* target)
{
    System::Delegate* created = CreateDelegateFor(method, delegateClass, target);
    if (created != nullptr && !Runtime::IsInstanceOf(created, delegateClass))
        Runtime::ThrowInvalidCast();
    return created;
}

ActionCall::ActionCall(System::Object* target, const Runtime::Method* method) : ListenerCall(target, method)
{
    m_Delegate = Runtime::Cast<EngineAction>(
        System::Delegate::Combine(m_Delegate, NewDelegate(method, Runtime::ClassOf<EngineAction>(), target)));
}

ActionCall::ActionCall(EngineAction* action)
{
    m_Delegate = Runtime::Cast<EngineAction>(System::Delegate::Combine(m_Delegate, action));
}

void ActionCall::Invoke(ArgumentArray*)
{
    if (TargetIsAlive(m_Delegate))
        m_Delegate->Invoke();
}

bool ActionCall::Matches(System::Object* target, const Runtime::Method* method)
{
    return DelegateMatches(m_Delegate, target, method);
}

void ActionCall::RegisterClass(Runtime::ClassBuilder<ActionCall>& builder)
{
    builder.Field("Delegate", &ActionCall::m_Delegate);
}

ListenerCallList::ListenerCallList()
{
    m_PersistentCalls = Runtime::New<CallList>();
    m_RuntimeCalls = Runtime::New<CallList>();
    m_ExecutingCalls = Runtime::New<CallList>();
}

void ListenerCallList::AddPersistentCall(ListenerCall* call)
{
    m_PersistentCalls->Add(call);
    m_NeedsUpdate = true;
}

void ListenerCallList::AddListener(ListenerCall* call)
{
    m_RuntimeCalls->Add(call);
    m_NeedsUpdate = true;
}

void ListenerCallList::RemoveListener(System::Object* target, const Runtime::Method* method)
{
    CallList* matching = Runtime::New<CallList>();
    for (int32_t i = 0; i < m_RuntimeCalls->GetCount(); ++i)
    {
        ListenerCall* call = m_RuntimeCalls->Get(i);
        if (call->Matches(target, method))
            matching->Add(call);
    }
    for (int32_t i = m_RuntimeCalls->GetCount() - 1; i >= 0; --i)
    {
        ListenerCall* call = m_RuntimeCalls->Get(i);
        for (int32_t j = 0; j < matching->GetCount(); ++j)
        {
            if (matching->Get(j) == call)
            {
                m_RuntimeCalls->RemoveAt(i);
                break;
            }
        }
    }
    m_NeedsUpdate = true;
}

void ListenerCallList::Clear()
{
    m_RuntimeCalls->Clear();
    m_NeedsUpdate = true;
}

void ListenerCallList::ClearPersistent()
{
    m_PersistentCalls->Clear();
    m_NeedsUpdate = true;
}

void ListenerCallList::Invoke(ArgumentArray* args)
{
    if (m_NeedsUpdate)
    {
        m_ExecutingCalls->Clear();
        for (int32_t i = 0; i < m_PersistentCalls->GetCount(); ++i)
            m_ExecutingCalls->Add(m_PersistentCalls->Get(i));
        for (int32_t i = 0; i < m_RuntimeCalls->GetCount(); ++i)
            m_ExecutingCalls->Add(m_RuntimeCalls->Get(i));
        m_NeedsUpdate = false;
    }
    // A change made by a listener rebuilds the snapshot for the next invocation only.
    CallList* executing = m_ExecutingCalls;
    for (int32_t i = 0; i < executing->GetCount(); ++i)
        executing->Get(i)->Invoke(args);
}

void ListenerCallList::RegisterClass(Runtime::ClassBuilder<ListenerCallList>& builder)
{
    builder.Field("m_PersistentCalls", &ListenerCallList::m_PersistentCalls);
    builder.Field("m_RuntimeCalls", &ListenerCallList::m_RuntimeCalls);
    builder.Field("m_ExecutingInvocations", &ListenerCallList::m_ExecutingCalls);
    builder.Field("m_NeedsUpdate", &ListenerCallList::m_NeedsUpdate);
}
} // namespace NuvraEngine::Events
