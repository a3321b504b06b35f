/*
 * Binds stored listeners to callable listener calls and registers their fields with the runtime. A
 * group walks its list in order, passes over null and invalid entries, and lets each remaining
 * listener build a call for the event at hand. The listener has the event look up its method, then
 * picks the call class from its mode; object arguments take a longer path through reflection
 * because their type is known only by a stored name. That name is shortened around each save and
 * load, and is resolved to a type again at binding.
 */
#include "engine/scripting/api/events/PersistentListener.h"

#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/RegularExpressions/Regex.h"
#include "platform/runtime/System/Type.h"

namespace NuvraEngine::Events
{
namespace
{
constexpr const char* kEngineAssemblySuffix = ", NuvraEngine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// The parts of an assembly-qualified name that TidyTypeName removes.
constexpr const char* kTidyPatterns[] = {
    ", Version=\\d+\\.\\d+\\.\\d+\\.\\d+",
    ", Culture=[\\w-]+",
    ", PublicKeyToken=\\w+",
};

System::Object* AsManaged(NuvraEngine::Object* object)
{
    return object;
}
} // namespace

// "NuvraEngine.Sprite" has no comma, so the engine assembly is tried first; "Game.Item, Game" has
// one and goes straight to the plain lookup.
System::Type* ResolveArgumentType(System::String* typeName)
{
    if (System::String::IsNullOrEmpty(typeName))
        return nullptr;
    const std::string name = typeName->ToUtf8();
    System::Type* type = nullptr;
    // A comma is taken as the sign that an assembly is already named; a second one must not be
    // appended.
    if (name.find(',') == std::string::npos)
        type = System::Type::GetType((name + kEngineAssemblySuffix).c_str());
    // Also the fallback after a failed engine lookup, so for a plain name an engine type wins over
    // a type of the same name elsewhere.
    if (type == nullptr)
        type = System::Type::GetType(name.c_str());
    return type;
}

void ListenerArguments::TidyTypeName()
{
    // Regex.Replace throws on a null input, and a listener without an object argument may have no
    // type name.
    if (System::String::IsNullOrEmpty(m_ObjectArgumentAssemblyTypeName))
        return;
    System::String* name = m_ObjectArgumentAssemblyTypeName;
    for (const char* pattern : kTidyPatterns)
        name = System::Text::RegularExpressions::Regex::Replace(name, System::String::NewUtf8(pattern),
                                                                System::String::GetEmpty());
    m_ObjectArgumentAssemblyTypeName = name;
}

void ListenerArguments::RegisterClass(Runtime::ClassBuilder<ListenerArguments>& builder)
{
    auto former = [](const char* name) {
        return Runtime::New<FormerlySerializedAsAttribute>(System::String::NewUtf8(name));
    };
    builder.Implements<ISerializationCallbackReceiver>();
    builder.Field("m_ObjectArgument", &ListenerArguments::m_ObjectArgument)
        .Attribute(former("objectArgument"))
        .Attribute(Runtime::New<SerializeField>());
    builder.Field("m_ObjectArgumentAssemblyTypeName", &ListenerArguments::m_ObjectArgumentAssemblyTypeName)
        .Attribute(former("objectArgumentAssemblyTypeName"))
        .Attribute(Runtime::New<SerializeField>());
    builder.Field("m_IntArgument", &ListenerArguments::m_IntArgument)
        .Attribute(former("intArgument"))
        .Attribute(Runtime::New<SerializeField>());
    builder.Field("m_FloatArgument", &ListenerArguments::m_FloatArgument)
        .Attribute(former("floatArgument"))
        .Attribute(Runtime::New<SerializeField>());
    builder.Field("m_StringArgument", &ListenerArguments::m_StringArgument)
        .Attribute(former("stringArgument"))
        .Attribute(Runtime::New<SerializeField>());
    // This field has no former name, so it is registered under its current name alone.
    builder.Field("m_BoolArgument", &ListenerArguments::m_BoolArgument).Attribute(Runtime::New<SerializeField>());
    // Both callbacks implement the interface declared above, hence public and virtual.
    const uint16_t callback = Runtime::kMethodPublic | Runtime::kMethodVirtual;
    builder.Method<&ListenerArguments::OnBeforeSerialize>("OnBeforeSerialize", callback);
    builder.Method<&ListenerArguments::OnAfterDeserialize>("OnAfterDeserialize", callback);
}

// The int, float, string and bool modes read their value through this record, so a listener made
// in code has one from the start, with zero, false and null values.
PersistentListener::PersistentListener()
{
    m_Arguments = Runtime::New<ListenerArguments>();
}

// Leaves the arguments and the call state as they were; a stored argument is set separately
// through get_arguments().
void PersistentListener::Set(NuvraEngine::Object* target, System::String* methodName, ListenerArgumentMode mode)
{
    m_Target = target;
    m_MethodName = methodName;
    m_Mode = mode;
}

// Uses the engine's own inequality instead of a pointer test, so a destroyed target counts as null
// too.
bool PersistentListener::IsValid() const
{
    return NuvraEngine::Object::op_Inequality(m_Target, nullptr) && !System::String::IsNullOrEmpty(m_MethodName);
}

// Does not test IsValid itself; BuildCalls does that first. Stored numbers and flags are read
// here, at binding, so a later change to them needs a new call.
ListenerCall* PersistentListener::CreateRuntimeCall(EngineEventBase* event)
{
    if (event == nullptr || m_CallState == ListenerCallState::Off)
        return nullptr;
    const Runtime::Method* method = event->FindListenerMethod(this);
    if (method == nullptr)
        return nullptr;
    Runtime::Ref<ListenerArguments> arguments = m_Arguments;
    switch (m_Mode)
    {
    // The event builds this call itself, and the stored arguments play no part.
    case ListenerArgumentMode::EventArguments:
        return event->GetDelegate(AsManaged(m_Target), method);
    case ListenerArgumentMode::NoArgument:
        return Runtime::New<ActionCall>(AsManaged(m_Target), method);
    // The argument's class is known only at run time, so no template instance can be named here as
    // in the cases below.
    case ListenerArgumentMode::ObjectArgument:
        return CreateObjectCall(m_Target, method, m_Arguments);
    case ListenerArgumentMode::IntArgument:
        return Runtime::New<CachedArgumentCall<int32_t>>(m_Target, method, arguments->get_intArgument());
    case ListenerArgumentMode::FloatArgument:
        return Runtime::New<CachedArgumentCall<float>>(m_Target, method, arguments->get_floatArgument());
    case ListenerArgumentMode::StringArgument:
        return Runtime::New<CachedArgumentCall<System::String*>>(m_Target, method, arguments->get_stringArgument());
    case ListenerArgumentMode::BoolArgument:
        return Runtime::New<CachedArgumentCall<bool>>(m_Target, method, arguments->get_boolArgument());
    }
    // Reached by a mode outside the enum, such as a stored 7.
    return nullptr;
}

// Closes the generic CachedArgumentCall over the resolved type and invokes its constructor by
// reflection. With "NuvraEngine.Sprite" stored, the call is closed over Sprite and its
// constructor's third parameter is a Sprite.
ListenerCall* PersistentListener::CreateObjectCall(NuvraEngine::Object* target, const Runtime::Method* method,
                                                   ListenerArguments* arguments)
{
    if (arguments == nullptr)
        Runtime::ThrowNullReference();
    System::Type* engineObject = System::Type::Of(Runtime::ClassOf<NuvraEngine::Object>());
    System::Type* argumentType = ResolveArgumentType(arguments->get_objectArgumentAssemblyTypeName());
    // With no usable type name the call accepts any engine object.
    if (argumentType == nullptr)
        argumentType = engineObject;
    System::Type* definition =
        System::Type::Of(internal::GetEventGeneric(internal::EventGeneric::CachedArgumentCall));
    System::Type* callType = definition->MakeGenericType(&argumentType, 1);
    // The lookup goes by these types, so their order must match the constructor: target, method
    // pointer, argument.
    System::Type* parameters[] = {engineObject, System::Type::Of(Runtime::ClassOf<void*>()), argumentType};
    const Runtime::Method* constructor = callType->GetConstructor(parameters, 3);
    if (constructor == nullptr)
        return nullptr;
    NuvraEngine::Object* argument = arguments->get_objectArgument();
    // An object that does not fit the declared type is replaced by null, and the call is still
    // built: a Camera stored for a Sprite parameter arrives as null. The null test comes first
    // because GetClass needs an object.
    if (NuvraEngine::Object::op_Inequality(argument, nullptr) &&
        !argumentType->IsAssignableFrom(System::Type::Of(argument->GetClass())))
        argument = nullptr;
    void* methodPointer = const_cast<Runtime::Method*>(method);
    // Same order as the parameter types above; the method pointer is boxed because the array holds
    // objects.
    ArgumentArray* values = ArgumentArray::New(3);
    values->At(0) = AsManaged(target);
    values->At(1) = Runtime::Box(methodPointer);
    values->At(2) = AsManaged(argument);
    return Runtime::As<ListenerCall>(System::InvokeConstructor(constructor, values));
}

void PersistentListener::RegisterClass(Runtime::ClassBuilder<PersistentListener>& builder)
{
    auto former = [](const char* name) {
        return Runtime::New<FormerlySerializedAsAttribute>(System::String::NewUtf8(name));
    };
    builder.Field("m_Target", &PersistentListener::m_Target)
        .Attribute(former("instance"))
        .Attribute(Runtime::New<SerializeField>());
    builder.Field("m_MethodName", &PersistentListener::m_MethodName)
        .Attribute(former("methodName"))
        .Attribute(Runtime::New<SerializeField>());
    builder.Field("m_Mode", &PersistentListener::m_Mode)
        .Attribute(former("mode"))
        .Attribute(Runtime::New<SerializeField>());
    builder.Field("m_Arguments", &PersistentListener::m_Arguments)
        .Attribute(former("arguments"))
        .Attribute(Runtime::New<SerializeField>());
    // Data saved under either older name loads into the call state; a stored 0 reads as Off and a
    // 1 as EditorAndRuntime.
    builder.Field("m_CallState", &PersistentListener::m_CallState)
        .Attribute(former("m_Enabled"))
        .Attribute(former("enabled"))
        .Attribute(Runtime::New<SerializeField>());
}

// The inline accessors use the list without a null test, so it must exist from construction.
PersistentListenerGroup::PersistentListenerGroup()
{
    m_Calls = Runtime::New<ListenerList>();
}

void PersistentListenerGroup::BuildCalls(ListenerCallList* calls, EngineEventBase* event)
{
    ListenerList* listeners = Runtime::Ref<ListenerList>(m_Calls).Get();
    // The list's version changes when the list is modified, which lets the loop notice a change
    // made while a listener binds.
    const int32_t version = listeners->GetVersion();
    for (int32_t i = 0; i < listeners->GetCount(); ++i)
    {
        // Checked before entry i is read, so a changed list throws instead of skipping or
        // repeating entries.
        if (listeners->GetVersion() != version)
            Runtime::ThrowInvalidOperation("Collection was modified; enumeration operation may not execute.");
        PersistentListener* listener = listeners->Get(i);
        // Must come before CreateRuntimeCall, which does not look at the target or the name by
        // itself.
        if (listener == nullptr || !listener->IsValid())
            continue;
        if (ListenerCall* call = listener->CreateRuntimeCall(event))
            calls->AddPersistentCall(call);
    }
}

void PersistentListenerGroup::RegisterClass(Runtime::ClassBuilder<PersistentListenerGroup>& builder)
{
    builder.Field("m_Calls", &PersistentListenerGroup::m_Calls)
        .Attribute(Runtime::New<FormerlySerializedAsAttribute>(System::String::NewUtf8("m_Listeners")))
        .Attribute(Runtime::New<SerializeField>());
}
} // namespace NuvraEngine::Events
