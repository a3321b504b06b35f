/*
 * Answers questions about a method's signature and attributes, and calls the method through its
 * stored invoker. Invoke hands ready argument pointers straight to the invoker, while InvokeBoxed
 * first turns an array of objects into such pointers, checking each against its parameter type.
 * Both treat exceptions alike: with an exception pointer a managed exception is stored and null
 * returned, without one it propagates.
 */
#include "platform/runtime/Method.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/internal/AttributeLookup.h"

#include <cstring>
#include <string>
#include <vector>

namespace Runtime
{
bool Method::IsStatic() const
{
    return (m_Flags & kMethodStatic) != 0;
}

// Goes by the name alone, so a method named ".cctor" is not a constructor here.
bool Method::IsConstructor() const
{
    return std::strcmp(m_Name, ".ctor") == 0;
}

const Type* Method::GetParameterType(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_ParameterTypes.size())
        return nullptr;
    return m_ParameterTypes[static_cast<size_t>(index)];
}

// Checked against the list of names, not of types, so a valid parameter that was registered
// without a name gives "".
const char* Method::GetParameterName(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_ParameterNames.size())
        return "";
    return m_ParameterNames[static_cast<size_t>(index)];
}

// Return type, flags and declaring class are not compared, so an override matches the base method
// it replaces. Types are compared by class and by-reference flag, so Type objects at different
// addresses can still match.
bool Method::HasSameSignature(const Method* other) const
{
    if (other == nullptr || std::strcmp(m_Name, other->m_Name) != 0 ||
        m_ParameterTypes.size() != other->m_ParameterTypes.size())
        return false;
    for (size_t i = 0; i < m_ParameterTypes.size(); ++i)
    {
        const Type* a = m_ParameterTypes[i];
        const Type* b = other->m_ParameterTypes[i];
        if (a->GetClass() != b->GetClass() || a->IsByRef() != b->IsByRef())
            return false;
    }
    return true;
}

System::Object* Method::GetAttributeAt(int32_t index) const
{
    return AttributeAt(m_Attributes, index);
}

// Uses the same search as GetAttribute, so the two agree for any class.
bool Method::HasAttribute(const Class* attributeClass) const
{
    return FindAttribute(m_Attributes, attributeClass) != nullptr;
}

System::Object* Method::GetAttribute(const Class* attributeClass) const
{
    return FindAttribute(m_Attributes, attributeClass);
}

System::Object* Method::Invoke(System::Object* self, void** args, System::Exception** exception) const
{
    if (exception == nullptr)
        return m_Invoker(self, args);
    *exception = nullptr;
    // Only managed exceptions, thrown as System::Exception pointers, are caught; any other C++
    // exception passes through to the caller.
    try
    {
        return m_Invoker(self, args);
    }
    catch (System::Exception* thrown)
    {
        *exception = thrown;
        return nullptr;
    }
}

namespace
{
// The value must not be null, since its class is read for the message; both call sites test that
// first.
[[noreturn]] void ThrowConversionError(const System::Object* value, const Class* target)
{
    const std::string message = "Object of type '" + GetObjectClass(value)->GetFullName() +
                                "' cannot be converted to type '" + target->GetFullName() + "'.";
    ThrowArgument(message.c_str());
}

// There is no numeric widening: a boxed 32-bit integer does not fit a 64-bit parameter. Two
// different enums over the same underlying type do match.
bool BoxMatches(const System::Object* value, const Class* target)
{
    const Class* klass = GetObjectClass(value);
    if (klass == target)
        return true;
    // An enum and its underlying type convert both ways.
    return klass->GetElementClass() == target->GetElementClass() && (klass->IsEnum() || target->IsEnum());
}

System::Object* InvokeWithBoxedArguments(const Method* method, System::Object* self, System::Object** args,
                                         int32_t count)
{
    // Once this passes, count equals the number of parameters, so every index in the loop below
    // has a parameter type.
    if (count != method->GetParameterCount() || (count > 0 && args == nullptr))
        ThrowArgument("Parameter count mismatch.");
    // The usual few arguments take their slots on the stack: no allocation per call.
    constexpr int32_t kInlineSlots = 8;
    // One slot more than the arguments is kept and stays null. Eight arguments still fit here;
    // nine go to a heap list of ten.
    void* inlineSlots[kInlineSlots + 1] = {};
    std::vector<void*> heapSlots;
    void** slots = inlineSlots;
    if (count > kInlineSlots)
    {
        heapSlots.assign(static_cast<size_t>(count) + 1, nullptr);
        slots = heapSlots.data();
    }
    // Each zero value keeps its own buffer, which stays put when the list grows.
    std::vector<std::vector<unsigned char>> zeroValues;
    for (int32_t i = 0; i < count; ++i)
    {
        const Type* type = method->GetParameterType(i);
        Class* klass = type->GetClass();
        // A reference to the caller's entry, not a copy, because by-reference parameters must
        // write their result back into args.
        System::Object*& argument = args[i];
        if (klass->IsValueType())
        {
            if (argument == nullptr)
            {
                if (type->IsByRef())
                {
                    // An out value comes back in a new box in the argument array.
                    argument = CreateObject(klass);
                    slots[static_cast<size_t>(i)] = Unbox(argument);
                    continue;
                }
                // A null for a by-value parameter becomes zero bytes that live until the invoker
                // returns; the caller's entry stays null.
                zeroValues.emplace_back(static_cast<size_t>(klass->GetValueSize()) + 16, 0);
                slots[static_cast<size_t>(i)] = zeroValues.back().data();
                continue;
            }
            if (!BoxMatches(argument, klass))
                ThrowConversionError(argument, klass);
            // Points at the value of the caller's own box, so a write through a by-reference
            // parameter shows up in that box.
            slots[static_cast<size_t>(i)] = Unbox(argument);
            continue;
        }
        // Null fits any reference parameter and skips the type check.
        if (argument != nullptr && !IsInstanceOf(argument, klass))
            ThrowConversionError(argument, klass);
        // A by-reference parameter gets the address of the args entry, so assigning to it replaces
        // the caller's reference; otherwise the slot holds the object itself.
        slots[static_cast<size_t>(i)] = type->IsByRef() ? static_cast<void*>(&argument) : static_cast<void*>(argument);
    }
    return method->GetInvoker()(self, slots);
}
} // namespace

System::Object* Method::InvokeBoxed(System::Object* self, System::Object** args, int32_t count,
                                    System::Exception** exception) const
{
    if (exception == nullptr)
        return InvokeWithBoxedArguments(this, self, args, count);
    *exception = nullptr;
    // Arguments are unpacked inside the try, so a wrong count or type reaches *exception just like
    // an exception from the method.
    try
    {
        return InvokeWithBoxedArguments(this, self, args, count);
    }
    catch (System::Exception* thrown)
    {
        *exception = thrown;
        return nullptr;
    }
}
} // namespace Runtime
