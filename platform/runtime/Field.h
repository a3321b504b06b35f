// Metadata of one field of a registered class: name, type, offset, attribute flags, declaring
// class and attribute objects. Instance-field offsets are counted from the start of the object
// (its 16-byte header included); for a value type, from the start of its boxed form, so the
// field lies at offset - 16 in the unboxed value. Static fields have an address instead.
// Fields belong to the registry and live as long as the runtime; reads are thread-safe.
#pragma once

#include <cstdint>
#include <vector>

namespace System
{
class Object;
}

namespace Runtime
{
class Class;
class Type;

class Field
{
public:
    const char* GetName() const { return m_Name; }
    const Type* GetType() const { return m_Type; }
    Class* GetDeclaringClass() const { return m_DeclaringClass; }
    int32_t GetOffset() const { return m_Offset; }
    // Bytes the field occupies (a reference is 8).
    int32_t GetSize() const { return m_Size; }
    uint16_t GetFlags() const { return m_Flags; }
    bool IsStatic() const;
    // The access bits equal 6.
    bool IsPublic() const;
    // The storage of a static field; null for instance fields.
    void* GetStaticAddress() const { return m_StaticAddress; }
    // A field of a generic instance declared with one of the definition's type parameters as
    // its type: that parameter's index; -1 otherwise.
    int32_t GetGenericParameterIndex() const { return m_GenericParameterIndex; }

    // Attribute objects in registration order; the test matches subclasses of the class.
    int32_t GetAttributeCount() const { return static_cast<int32_t>(m_Attributes.size()); }
    System::Object* GetAttributeAt(int32_t index) const;
    bool HasAttribute(const Class* attributeClass) const;
    System::Object* GetAttribute(const Class* attributeClass) const;

    // The field's storage in an object (or the static storage); raises NullReferenceException
    // for an instance field of a null object.
    void* GetAddress(System::Object* object) const;
    // Reads the field as an object (value types boxed) / writes it from one (value types
    // unboxed; null stores zeroes). Raise InvalidCastException on a mismatched value.
    System::Object* GetValueBoxed(System::Object* object) const;
    void SetValueBoxed(System::Object* object, System::Object* value) const;

private:
    friend class ClassBuilderBase;
    friend class MemberRegistration;

    const char* m_Name = nullptr;
    const Type* m_Type = nullptr;
    Class* m_DeclaringClass = nullptr;
    void* m_StaticAddress = nullptr;
    int32_t m_Offset = 0;
    int32_t m_Size = 0;
    int32_t m_GenericParameterIndex = -1;
    uint16_t m_Flags = 0;
    std::vector<System::Object*> m_Attributes;
};
} // namespace Runtime
