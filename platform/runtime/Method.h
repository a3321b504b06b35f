// Metadata of one method of a registered class, with its invoker. An invoker calls the C++
// member (or static) function behind the method the way the managed runtime invokes:
//   - self is the receiver (ignored for static methods; for a value type, its boxed form);
//     a null receiver of an instance method raises NullReferenceException;
//   - args[i] is the managed reference itself for a reference-type parameter, and a pointer to
//     the value for a value-type parameter; for a by-reference parameter, a pointer to the
//     variable (a reference slot or a value);
//   - the result is the returned reference, a boxed value, or null for void.
// Constructors are methods named ".ctor": their invoker constructs the receiver in place.
// A method without parameters registered from a C++ function also has a direct entry, which calls
// it on the receiver with nothing to unpack and discards the result (nothing is boxed).
// Methods belong to the registry and live as long as the runtime; reads are thread-safe.
#pragma once

#include <cstdint>
#include <vector>

namespace System
{
class Object;
class Exception;
}

namespace Runtime
{
class Class;
class Type;

using Invoker = System::Object* (*)(System::Object* self, void** args);
// Calls a method without parameters on self (ignored for static methods) and discards its result;
// a null receiver of an instance method raises NullReferenceException. A managed exception
// propagates to the caller.
using NoArgumentEntry = void (*)(System::Object* self);
// Calls as an invoker does (the same receiver and argument slots, the same exceptions) and
// discards the result; for a method answering void the call of the method is its last step.
using ResultlessInvoker = void (*)(System::Object* self, void** args);

class Method
{
public:
    const char* GetName() const { return m_Name; }
    Class* GetDeclaringClass() const { return m_DeclaringClass; }
    uint16_t GetFlags() const { return m_Flags; }
    bool IsStatic() const;
    bool IsInstance() const { return !IsStatic(); }
    bool IsConstructor() const;
    // Uninstantiated generic method definitions are never registered; always false.
    bool IsGenericDefinition() const { return false; }

    int32_t GetParameterCount() const { return static_cast<int32_t>(m_ParameterTypes.size()); }
    // Null past the end.
    const Type* GetParameterType(int32_t index) const;
    // The registered parameter name, or "" when none was given.
    const char* GetParameterName(int32_t index) const;
    const Type* GetReturnType() const { return m_ReturnType; }
    Invoker GetInvoker() const { return m_Invoker; }
    // The direct entry; null for methods with parameters, for constructors and for methods
    // registered from a bare invoker (callers then call the invoker).
    NoArgumentEntry GetNoArgumentEntry() const { return m_NoArgumentEntry; }

    // Same name and the same parameter types (by-reference flags included).
    bool HasSameSignature(const Method* other) const;

    int32_t GetAttributeCount() const { return static_cast<int32_t>(m_Attributes.size()); }
    System::Object* GetAttributeAt(int32_t index) const;
    bool HasAttribute(const Class* attributeClass) const;
    System::Object* GetAttribute(const Class* attributeClass) const;

    // Invokes with argument pointers as described above. A managed exception thrown by the call
    // is stored in *exception and the result is null; with a null exception pointer it
    // propagates to the caller. *exception is set to null on success.
    System::Object* Invoke(System::Object* self, void** args, System::Exception** exception) const;
    // Invokes with an array of boxed arguments: value-type arguments are unboxed (null gives
    // the zero value), reference arguments are checked against the parameter types, and
    // by-reference arguments are passed as pointers into args so results come back there. A
    // count or type mismatch raises ArgumentException through the same exception path.
    System::Object* InvokeBoxed(System::Object* self, System::Object** args, int32_t count,
                                System::Exception** exception) const;

private:
    friend class ClassBuilderBase;
    friend class MemberRegistration;

    const char* m_Name = nullptr;
    Class* m_DeclaringClass = nullptr;
    const Type* m_ReturnType = nullptr;
    Invoker m_Invoker = nullptr;
    NoArgumentEntry m_NoArgumentEntry = nullptr;
    uint16_t m_Flags = 0;
    std::vector<const Type*> m_ParameterTypes;
    std::vector<const char*> m_ParameterNames;
    std::vector<System::Object*> m_Attributes;
};
} // namespace Runtime
