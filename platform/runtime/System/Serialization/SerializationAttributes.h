// System.Runtime.Serialization: the data-contract annotations (a type opts in to member
// selection, a member takes part with an optional name, order and required flag), the four
// serialization callback marks of methods, and the self-serialisation interface with its
// name/value bag. CompilerGeneratedAttribute and DefaultValueAttribute live beside them here.
// Attributes are created at registration and read-only afterwards; any thread.
#pragma once

#include "platform/runtime/System/Attribute.h"

#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}

namespace System
{
class String;

// (C++ namespace System::Serialization: a System::Runtime namespace would hide ::Runtime.)
namespace Serialization
{
class DataContractAttribute final : public Attribute
{
public:
    bool GetIsReference() const { return m_IsReference; }
    void SetIsReference(bool value) { m_IsReference = value; }
    String* GetName() const { return m_Name; }
    void SetName(String* name) { m_Name = name; }

private:
    String* m_Name = nullptr;
    bool m_IsReference = false;
};

class DataMemberAttribute final : public Attribute
{
public:
    String* GetName() const { return m_Name; }
    void SetName(String* name) { m_Name = name; }
    // -1 while unset.
    int32_t GetOrder() const { return m_Order; }
    void SetOrder(int32_t order) { m_Order = order; }
    bool GetIsRequired() const { return m_IsRequired; }
    void SetIsRequired(bool value) { m_IsRequired = value; }

private:
    String* m_Name = nullptr;
    int32_t m_Order = -1;
    bool m_IsRequired = false;
};

class OnSerializingAttribute final : public Attribute
{
};
class OnSerializedAttribute final : public Attribute
{
};
class OnDeserializingAttribute final : public Attribute
{
};
class OnDeserializedAttribute final : public Attribute
{
};

class SerializationInfo;
struct StreamingContext;

// Types that write themselves into a SerializationInfo (and are rebuilt by a constructor that
// takes the bag and the context).
class ISerializable
{
public:
    virtual ~ISerializable() = default;
    virtual void GetObjectData(SerializationInfo* info, const StreamingContext& context) = 0;
    static void RegisterClass(::Runtime::ClassBuilder<ISerializable>& builder);
};
} // namespace Serialization

namespace CompilerServices
{
class CompilerGeneratedAttribute final : public Attribute
{
};
} // namespace CompilerServices

namespace ComponentModel
{
class DefaultValueAttribute final : public Attribute
{
public:
    explicit DefaultValueAttribute(Object* value) : m_Value(value) {}
    Object* GetValue() const { return m_Value; }

private:
    Object* m_Value;
};
} // namespace ComponentModel
} // namespace System
