// The reflection call factory and what it makes: MethodCall calls a method (or a constructor,
// which makes a new instance) with an argument array; InstanceCreator makes an instance of a
// type without arguments (a value type: its zeroed box); MemberValueAccessor reads and writes a
// field or property, turning any failure into JsonMappingError naming the member and the
// target's type. Errors of invoked members propagate. The objects are immutable; any thread.
#pragma once

#include "platform/runtime/MemberInfo.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

namespace Runtime
{
class Class;
class Method;
} // namespace Runtime

namespace Json
{
class MethodCall final : public System::Object
{
public:
    explicit MethodCall(const Runtime::Method* method) : m_Method(method) {}
    const Runtime::Method* GetMethod() const { return m_Method; }
    // A constructor ignores the target and answers the new instance.
    System::Object* Invoke(System::Object* target, System::ArrayOf<System::Object*>* arguments) const;
    System::Object* Invoke(System::Object* target, System::Object** arguments, int32_t count) const;

private:
    const Runtime::Method* m_Method;
};

class InstanceCreator final : public System::Object
{
public:
    InstanceCreator(Runtime::Class* type, const Runtime::Method* constructor) : m_Type(type), m_Constructor(constructor) {}
    System::Object* Create() const;

private:
    Runtime::Class* m_Type;
    const Runtime::Method* m_Constructor;
};

class MemberValueAccessor final : public System::Object
{
public:
    // A null member raises ArgumentNullException.
    explicit MemberValueAccessor(const Runtime::MemberInfo& member);
    const Runtime::MemberInfo& GetMember() const { return m_Member; }
    System::Object* Read(System::Object* target) const;
    void Write(System::Object* target, System::Object* value) const;

private:
    Runtime::MemberInfo m_Member;
};

class CallFactoryBase : public System::Object
{
public:
    virtual MethodCall* MakeCall(const Runtime::Method* method) = 0;
    // Null when the type has no parameterless constructor and is no value type.
    virtual InstanceCreator* MakeDefaultCreator(Runtime::Class* type) = 0;
    virtual MemberValueAccessor* MakeGetter(const Runtime::MemberInfo& member) = 0;
    virtual MemberValueAccessor* MakeSetter(const Runtime::MemberInfo& member) = 0;
};

class InvokeCallFactory final : public CallFactoryBase
{
public:
    static InvokeCallFactory* GetInstance();
    MethodCall* MakeCall(const Runtime::Method* method) override;
    InstanceCreator* MakeDefaultCreator(Runtime::Class* type) override;
    MemberValueAccessor* MakeGetter(const Runtime::MemberInfo& member) override;
    MemberValueAccessor* MakeSetter(const Runtime::MemberInfo& member) override;
};
} // namespace Json
