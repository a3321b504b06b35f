/*
 * Keeps an event's two kinds of listeners and runs them. Persistent listeners are serialized data
 * in m_PersistentCalls; before they can run, BuildCalls turns them into calls in m_Calls, where
 * the listeners added by scripts also live. That step is deferred: a load or a state change only
 * sets m_CallsDirty, and the next Invoke rebuilds before running the list. Binding goes through
 * FindListenerMethod, which picks the parameter types from the listener's mode and searches the
 * target's class chain. EngineEvent supplies the argument-free variant of the two virtual hooks,
 * FindEventMethod and GetDelegate.
 */
#include "engine/scripting/api/events/EngineEvent.h"

#include "engine/scripting/api/core/Object.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/String.h"

#include <vector>

namespace NuvraEngine::Events
{
EngineEventBase::EngineEventBase()
{
    m_Calls = Runtime::New<ListenerCallList>();
    m_PersistentCalls = Runtime::New<PersistentListenerGroup>();
    m_TypeName = System::Type::Of(GetClass())->GetAssemblyQualifiedName();
}

void EngineEventBase::AddCall(ListenerCall* call)
{
    m_Calls->AddListener(call);
}

void EngineEventBase::RemoveListener(System::Object* target, const Runtime::Method* method)
{
    // A listener is identified by target and method together, so the caller needs no reference to
    // the call object that AddCall received.
    m_Calls->RemoveListener(target, method);
}

void EngineEventBase::RemoveAllListeners()
{
    m_Calls->Clear();
}

void EngineEventBase::RebuildPersistentIfDirty()
{
    if (!m_CallsDirty)
        return;
    // The event passes itself so that the group can resolve methods and create calls of the
    // event's own kind. The flag is cleared only afterwards: if BuildCalls raises, the event stays
    // dirty and the next invocation tries again.
    Runtime::Ref<PersistentListenerGroup>(m_PersistentCalls)->BuildCalls(m_Calls, this);
    m_CallsDirty = false;
}

void EngineEventBase::Invoke(ArgumentArray* args)
{
    // Must come before the list runs, otherwise persistent listeners would be missing after a load
    // or a state change.
    RebuildPersistentIfDirty();
    m_Calls->Invoke(args);
}

void EngineEventBase::MarkPersistentDirty()
{
    // The old persistent calls are dropped at once, so the later rebuild does not add a second set
    // beside them.
    m_Calls->ClearPersistent();
    m_CallsDirty = true;
}

int32_t EngineEventBase::GetPersistentListenerCount()
{
    return Runtime::Ref<PersistentListenerGroup>(m_PersistentCalls)->get_Count();
}

System::String* EngineEventBase::GetPersistentMethodName(int32_t index)
{
    // Reads the serialized group, not the call list, so the name is available before the first
    // invocation.
    PersistentListener* listener = Runtime::Ref<PersistentListenerGroup>(m_PersistentCalls)->GetListener(index);
    return listener != nullptr ? listener->get_methodName() : System::String::GetEmpty();
}

void EngineEventBase::SetPersistentListenerState(int32_t index, ListenerCallState state)
{
    PersistentListener* listener = Runtime::Ref<PersistentListenerGroup>(m_PersistentCalls)->GetListener(index);
    if (listener != nullptr)
        listener->set_callState(state);
    // Calls already built reflect the old state, so they are discarded; the new state takes effect
    // at the next Invoke.
    MarkPersistentDirty();
}

const Runtime::Method* EngineEventBase::FindListenerMethod(PersistentListener* listener)
{
    Runtime::Ref<PersistentListener> checkedListener = listener;
    Runtime::Ref<ListenerArguments> arguments = checkedListener->get_arguments();
    // The engine's Object is the default argument type. It stays in force when no type name is
    // stored and also when the stored name no longer resolves.
    System::Type* argumentType = System::Type::Of(Runtime::ClassOf<NuvraEngine::Object>());
    if (!System::String::IsNullOrEmpty(arguments->get_objectArgumentAssemblyTypeName()))
    {
        if (System::Type* resolved = ResolveArgumentType(arguments->get_objectArgumentAssemblyTypeName()))
            argumentType = resolved;
    }
    return FindMethodByMode(checkedListener->get_methodName(), checkedListener->get_target(),
                            checkedListener->get_mode(), argumentType);
}

// Turns a mode into a parameter list: the event's own types, none, or exactly one. With
// IntArgument, for example, single becomes the int32 type and the search is for a method of that
// name taking one int32.
const Runtime::Method* EngineEventBase::FindMethodByMode(System::String* name, System::Object* target,
                                                         ListenerArgumentMode mode, System::Type* argumentType)
{
    auto typeOf = [](Runtime::Class* klass) { return System::Type::Of(klass); };
    System::Type* single = nullptr;
    switch (mode)
    {
    case ListenerArgumentMode::EventArguments:
        // Only the concrete event knows its argument types, so this mode goes through the virtual
        // hook.
        return FindEventMethod(name, target);
    case ListenerArgumentMode::NoArgument:
        return FindValidMethod(target, name, nullptr, 0);
    case ListenerArgumentMode::ObjectArgument:
        single = argumentType != nullptr ? argumentType : typeOf(Runtime::ClassOf<NuvraEngine::Object>());
        break;
    case ListenerArgumentMode::IntArgument:
        single = typeOf(Runtime::ClassOf<int32_t>());
        break;
    case ListenerArgumentMode::FloatArgument:
        single = typeOf(Runtime::ClassOf<float>());
        break;
    case ListenerArgumentMode::StringArgument:
        single = typeOf(Runtime::ClassOf<System::String>());
        break;
    case ListenerArgumentMode::BoolArgument:
        single = typeOf(Runtime::ClassOf<bool>());
        break;
    default:
        // An unknown mode binds nothing rather than guessing a signature.
        return nullptr;
    }
    return FindValidMethod(target, name, &single, 1);
}

const Runtime::Method* EngineEventBase::FindValidMethod(System::Object* target, System::String* name,
                                                        System::Type* const* types, int32_t count)
{
    // The target is checked before the name, so when both are null the null reference error is the
    // one raised.
    if (target == nullptr)
        Runtime::ThrowNullReference();
    if (name == nullptr)
        Runtime::ThrowArgumentNull("name");
    const std::string methodName = name->ToUtf8();
    const int32_t flags = System::kBindingInstance | System::kBindingPublic | System::kBindingNonPublic;
    Runtime::Class* root = Runtime::ClassOf<System::Object>();
    // The walk starts at the target's own class, so the most derived match wins. It ends before
    // System.Object, whose methods are not searched as a class of their own.
    for (System::Type* type = System::Type::Of(target->GetClass());
         type != nullptr && type->GetRuntimeClass() != root; type = type->GetBaseType())
    {
        const Runtime::Method* method = type->GetMethod(methodName.c_str(), flags, types, count);
        if (method == nullptr)
            continue;
        bool agree = true;
        // With no parameters the loop body never runs, which is why callers may pass null types
        // with a count of 0.
        for (int32_t i = 0; i < method->GetParameterCount() && agree; ++i)
        {
            const bool requestedPrimitive = types[i]->IsPrimitive();
            const bool parameterPrimitive = method->GetParameterType(i)->GetClass()->IsPrimitive();
            // Type matching alone could pair a primitive with an object parameter. A requested
            // int32 against a System.Object parameter gives true against false and is rejected;
            // int32 against float passes this test, both being primitive. After a rejection the
            // search goes on in the base class.
            agree = requestedPrimitive == parameterPrimitive;
        }
        if (agree)
            return method;
    }
    return nullptr;
}

void EngineEventBase::OnAfterDeserialize()
{
    MarkPersistentDirty();
    // Loading may have overwritten the name with stored text, so it is set again from the actual
    // class.
    m_TypeName = System::Type::Of(GetClass())->GetAssemblyQualifiedName();
}

System::String* EngineEventBase::ToString()
{
    // The qualified call takes the base class's text; an unqualified one would call this override
    // again without end.
    System::String* text = System::String::Concat(System::Object::ToString(), System::String::NewUtf8(" "));
    return System::String::Concat(text, System::Type::Of(GetClass())->GetFullName());
}

void EngineEventBase::RegisterClass(Runtime::ClassBuilder<EngineEventBase>& builder)
{
    builder.Implements<ISerializationCallbackReceiver>();
    // The call list and the dirty flag are runtime state and stay out of serialized data; the list
    // is rebuilt from m_PersistentCalls after a load.
    builder.Field("m_Calls", &EngineEventBase::m_Calls, Runtime::kFieldPrivate | Runtime::kFieldNotSerialized);
    builder.Field("m_PersistentCalls", &EngineEventBase::m_PersistentCalls)
        .Attribute(Runtime::New<FormerlySerializedAsAttribute>(System::String::NewUtf8("m_PersistentListeners")))
        .Attribute(Runtime::New<SerializeField>());
    builder.Field("m_TypeName", &EngineEventBase::m_TypeName).Attribute(Runtime::New<SerializeField>());
    builder.Field("m_CallsDirty", &EngineEventBase::m_CallsDirty, Runtime::kFieldPrivate | Runtime::kFieldNotSerialized);
    const uint16_t callback = Runtime::kMethodPublic | Runtime::kMethodVirtual;
    builder.Method<&EngineEventBase::OnBeforeSerialize>("OnBeforeSerialize", callback);
    builder.Method<&EngineEventBase::OnAfterDeserialize>("OnAfterDeserialize", callback);
}

EngineEvent::EngineEvent()
{
    // An empty array, not null, stands for no arguments and serves every invocation of this event.
    m_InvokeArray = ArgumentArray::New(0);
}

void EngineEvent::AddListener(EngineAction* call)
{
    // The action is wrapped in a new ActionCall on each call, which is why removal matches by
    // target and method instead of by wrapper.
    AddCall(GetDelegate(call));
}

void EngineEvent::RemoveListener(EngineAction* call)
{
    // The base must be named because this overload hides it. A null action gives a null target
    // instead of being dereferenced here.
    EngineEventBase::RemoveListener(call != nullptr ? call->GetTarget() : nullptr, GetDelegateMethod(call));
}

void EngineEvent::Invoke()
{
    EngineEventBase::Invoke(m_InvokeArray);
}

const Runtime::Method* EngineEvent::FindEventMethod(System::String* name, System::Object* target)
{
    // The same search as NoArgument mode, since this event has no arguments to pass on.
    return FindValidMethod(target, name, nullptr, 0);
}

// Used where only a target and a found method are known, as for persistent listeners; the static
// overload wraps an action that a script already holds.
ListenerCall* EngineEvent::GetDelegate(System::Object* target, const Runtime::Method* method)
{
    return Runtime::New<ActionCall>(target, method);
}

ListenerCall* EngineEvent::GetDelegate(EngineAction* action)
{
    return Runtime::New<ActionCall>(action);
}

void EngineEvent::RegisterClass(Runtime::ClassBuilder<EngineEvent>& builder)
{
    // Only the array is described here; the listener fields belong to the base class's
    // registration.
    builder.Field("m_InvokeArray", &EngineEvent::m_InvokeArray, Runtime::kFieldPrivate | Runtime::kFieldNotSerialized);
}
} // namespace NuvraEngine::Events
