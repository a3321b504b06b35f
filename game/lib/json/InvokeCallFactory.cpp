/*
 * Wraps reflection so that calls, instance creation and member access become small objects that
 * can be kept and reused. The factory checks its input and picks the wrapper, and each wrapper
 * then holds only what its later call needs. Calls and creation let exceptions through as they
 * are, while member access catches them and rethrows a mapping error with the original attached.
 */
#include "game/lib/json/InvokeCallFactory.h"

#include "game/lib/json/ArgGuard.h"
#include "game/lib/json/JsonErrors.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/TypeFacts.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

namespace Json
{
// A null array counts as no arguments and becomes a null pointer with count 0 for the overload
// below.
System::Object* MethodCall::Invoke(System::Object* target, System::ArrayOf<System::Object*>* arguments) const
{
    return Invoke(target, arguments == nullptr ? nullptr : arguments->Data(),
                  arguments == nullptr ? 0 : arguments->GetLength());
}

System::Object* MethodCall::Invoke(System::Object* target, System::Object** arguments, int32_t count) const
{
    if (m_Method->IsConstructor())
    {
        // Allocation and construction are separate steps: the object is made first, then the
        // constructor runs on it as an ordinary call. The constructor's own result is dropped,
        // since the caller wants the instance.
        System::Object* instance = Runtime::CreateObject(m_Method->GetDeclaringClass());
        if (instance == nullptr)
            Runtime::ThrowMissingMethod(m_Method->GetDeclaringClass()->GetFullName().c_str(), ".ctor");
        m_Method->InvokeBoxed(instance, arguments, count, nullptr);
        return instance;
    }
    return m_Method->InvokeBoxed(target, arguments, count, nullptr);
}

System::Object* InstanceCreator::Create() const
{
    // MakeDefaultCreator passes no constructor for a value type, so the created object is returned
    // as it is, with nothing run on it.
    if (m_Constructor == nullptr)
        return Runtime::CreateObject(m_Type);
    System::Object* instance = Runtime::CreateObject(m_Type);
    if (instance == nullptr)
        Runtime::ThrowMissingMethod(m_Type->GetFullName().c_str(), ".ctor");
    m_Constructor->InvokeBoxed(instance, nullptr, 0, nullptr);
    return instance;
}

MemberValueAccessor::MemberValueAccessor(const Runtime::MemberInfo& member) : m_Member(member)
{
    // The member is held by reference, so its own null test is turned into a null pointer that the
    // guard understands.
    ArgGuard::RequireObject(member ? &member : nullptr, "memberInfo");
}

System::Object* MemberValueAccessor::Read(System::Object* target) const
{
    try
    {
        return TypeFacts::ReadMember(m_Member, target);
    }
    catch (System::Exception* error)
    {
        // A null target is itself a possible cause of the failure, so its type is named "{null}"
        // here instead of being asked for its class.
        ThrowMappingError("Error getting value from '{0}' on '{1}'.",
                          {System::String::NewUtf8(m_Member.GetName()),
                           System::String::NewUtf8(target == nullptr ? "{null}" : target->GetClass()->GetFullName().c_str())},
                          error);
    }
}

void MemberValueAccessor::Write(System::Object* target, System::Object* value) const
{
    try
    {
        TypeFacts::WriteMember(m_Member, target, value);
    }
    catch (System::Exception* error)
    {
        ThrowMappingError("Error setting value to '{0}' on '{1}'.",
                          {System::String::NewUtf8(m_Member.GetName()),
                           System::String::NewUtf8(target == nullptr ? "{null}" : target->GetClass()->GetFullName().c_str())},
                          error);
    }
}

InvokeCallFactory* InvokeCallFactory::GetInstance()
{
    // The lambda runs once, on the first call, and the language makes concurrent first calls wait
    // for it.
    static InvokeCallFactory* const s_Instance = [] {
        InvokeCallFactory* factory = Runtime::New<InvokeCallFactory>();
        // The handle is not kept or released, so the factory stays reachable to the garbage
        // collector for as long as the program runs.
        Runtime::GCHandle::New(factory);
        return factory;
    }();
    return s_Instance;
}

MethodCall* InvokeCallFactory::MakeCall(const Runtime::Method* method)
{
    ArgGuard::RequireObject(method, "method");
    return Runtime::New<MethodCall>(method);
}

InstanceCreator* InvokeCallFactory::MakeDefaultCreator(Runtime::Class* type)
{
    ArgGuard::RequireObject(type, "type");
    if (type->IsValueType())
        return Runtime::New<InstanceCreator>(type, nullptr);
    // Only reference types get this far. Without a matching constructor the answer is null rather
    // than an exception, so callers must test it before calling Create.
    const Runtime::Method* constructor = TypeFacts::FindParameterlessCtor(type, true);
    if (constructor == nullptr)
        return nullptr;
    return Runtime::New<InstanceCreator>(type, constructor);
}

MemberValueAccessor* InvokeCallFactory::MakeGetter(const Runtime::MemberInfo& member)
{
    RequireFieldOrProperty(member, "Could not create getter for {0}.");
    return Runtime::New<MemberValueAccessor>(member);
}

// Makes the same kind of accessor as MakeGetter; only the error text differs. Whether the member
// can really be written is not tested here, so that shows up at Write.
MemberValueAccessor* InvokeCallFactory::MakeSetter(const Runtime::MemberInfo& member)
{
    RequireFieldOrProperty(member, "Could not create setter for {0}.");
    return Runtime::New<MemberValueAccessor>(member);
}

void InvokeCallFactory::RequireFieldOrProperty(const Runtime::MemberInfo& member, const char* format)
{
    // The null test comes first because the kind and name are read from the member afterwards.
    if (member.IsNull())
        Runtime::ThrowArgumentNull("memberInfo");
    if (member.GetKind() == Runtime::MemberKind::Property || member.GetKind() == Runtime::MemberKind::Field)
        return;
    Runtime::Throw(Runtime::New<System::Exception>(TextKit::FormatText(format, {System::String::NewUtf8(member.GetName())})));
}
} // namespace Json
