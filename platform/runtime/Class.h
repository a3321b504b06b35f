// Metadata of one managed class: names, image, parent, element class, type kind, attribute
// flags, sizes, value-type / enum / interface / generic facts, and the class's own fields,
// methods, properties, implemented interfaces and attribute objects in registration order.
//
// Classes are created by the metadata registry (a class named in code before it is registered
// gets an empty placeholder that registration fills) and live as long as the process. After
// MetadataRegistry::Freeze every accessor is a read-only lookup and may run on any thread;
// array classes, generic instances and reflection type objects are created on first use under
// the registry's lock and never change afterwards.
#pragma once

#include "platform/runtime/Type.h"

#include <cstdint>
#include <string>
#include <vector>

namespace System
{
class Object;
class Exception;
class Type;
}

namespace Runtime
{
class Field;
class Image;
class Method;
class Property;

// One named value of an enumeration, in declaration order. Unsigned enums store their value
// bit for bit in the signed word.
struct EnumMember
{
    const char* name;
    int64_t value;
};

class Class
{
public:
    const char* GetName() const { return m_Name; }
    const char* GetNamespace() const { return m_Namespace; }
    // "Namespace.Name", or "Name" in the global namespace.
    std::string GetFullName() const;
    Image* GetImage() const { return m_Image; }
    Class* GetParent() const { return m_Parent; }
    // Arrays: the element class; enums: the class of the underlying type; others: the class.
    Class* GetElementClass() const;
    const Type* GetType() const { return &m_Type; }
    const Type* GetByRefType() const { return &m_ByRefType; }
    TypeKind GetTypeKind() const { return m_Type.m_Kind; }
    uint32_t GetFlags() const { return m_Flags; }
    // Bytes of an instance, header included (a value type: its boxed size).
    int32_t GetInstanceSize() const { return m_InstanceSize; }
    // Bytes of the unboxed value of a value type (instance size less the header); for
    // reference classes the size of a reference.
    int32_t GetValueSize() const;
    // Bytes one element takes in an array of this class: 8 for references, the value size for
    // value types, the underlying size for enums, 0 for void.
    int32_t GetArrayElementSize() const;
    // 1 or 2 for array classes, 0 otherwise.
    int32_t GetRank() const { return m_Rank; }

    bool IsValueType() const { return m_IsValueType; }
    bool IsEnum() const { return m_EnumUnderlyingType != nullptr; }
    bool IsInterface() const;
    bool IsAbstract() const;
    bool IsArray() const { return m_Rank != 0; }
    bool IsPrimitive() const;
    // A generic class definition such as "List`1" (open, never instantiated itself).
    bool IsGenericDefinition() const { return m_GenericParameterCount != 0; }
    bool IsGenericInstance() const { return m_GenericDefinition != nullptr; }
    // Generic definitions and generic parameters.
    bool IsOpenGeneric() const;
    // Holds no managed references anywhere in its storage (allocated pointer-free).
    bool IsPointerFree() const { return m_PointerFree; }
    bool HasFinalizer() const { return m_HasFinalizer; }
    bool HasDefaultConstructor() const { return m_Construct != nullptr; }
    // False for a placeholder that registration never filled.
    bool IsRegistered() const { return m_Registered; }
    // The C++ type the class was declared as (for diagnostics).
    const char* GetNativeTypeName() const { return m_NativeTypeName; }

    // Generic definitions: their parameters; generic instances: definition and arguments.
    int32_t GetGenericParameterCount() const { return m_GenericParameterCount; }
    Class* GetGenericParameter(int32_t index) const;
    Class* GetGenericDefinition() const { return m_GenericDefinition; }
    int32_t GetGenericArgumentCount() const { return static_cast<int32_t>(m_GenericArguments.size()); }
    Class* GetGenericArgument(int32_t index) const;

    // Enumerations.
    const Type* GetEnumUnderlyingType() const { return m_EnumUnderlyingType; }
    int32_t GetEnumMemberCount() const { return static_cast<int32_t>(m_EnumMembers.size()); }
    const EnumMember* GetEnumMember(int32_t index) const;

    // Interfaces this class declares (not those of its bases).
    int32_t GetInterfaceCount() const { return static_cast<int32_t>(m_Interfaces.size()); }
    Class* GetInterface(int32_t index) const;

    // True when this class is base or derives from it; with checkInterfaces also when this
    // class or a base implements base (an interface) directly or through other interfaces.
    bool IsSubclassOf(const Class* base, bool checkInterfaces = true) const;

    // Own members, in registration order (bases not included).
    int32_t GetFieldCount() const { return static_cast<int32_t>(m_Fields.size()); }
    const Field* GetField(int32_t index) const;
    int32_t GetMethodCount() const { return static_cast<int32_t>(m_Methods.size()); }
    const Method* GetMethod(int32_t index) const;
    int32_t GetPropertyCount() const { return static_cast<int32_t>(m_Properties.size()); }
    const Property* GetProperty(int32_t index) const;

    // The first field of that name in this class, then in its bases; null when none.
    const Field* FindField(const char* name) const;
    // The first own method of that name whose parameter count matches (-1: any count); with
    // searchBases the search repeats on the base class. Null when none.
    const Method* FindMethod(const char* name, int32_t parameterCount, bool searchBases = true) const;
    // The first method of that name and exactly these parameter types, bases searched.
    const Method* FindMethodByParameterTypes(const char* name, const Type* const* parameterTypes,
                                             int32_t count) const;
    const Property* FindProperty(const char* name) const;
    // The method this class uses for the slot of method: the nearest method of the same
    // signature from this class up to method's declaring class (interfaces: anywhere in the
    // chain); method itself when nothing overrides it, null for null.
    const Method* ResolveVirtualMethod(const Method* method) const;

    int32_t GetAttributeCount() const { return static_cast<int32_t>(m_Attributes.size()); }
    System::Object* GetAttributeAt(int32_t index) const;
    bool HasAttribute(const Class* attributeClass) const;
    System::Object* GetAttribute(const Class* attributeClass) const;

    // The array class of this element class with 1 or 2 dimensions (created on first use);
    // null for other ranks.
    Class* GetArrayClass(int32_t rank);
    // The reflection object of this class (created on first use, kept alive by the class).
    System::Type* GetTypeObject();

private:
    friend class ClassBuilderBase;
    friend class MetadataRegistry;
    friend class Type;

    Class() = default;
    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;

    const char* m_Name = "";
    const char* m_Namespace = "";
    const char* m_NativeTypeName = "";
    Image* m_Image = nullptr;
    Class* m_Parent = nullptr;
    Class* m_ElementClass = nullptr;
    Type m_Type;
    Type m_ByRefType;
    uint32_t m_Flags = 0;
    int32_t m_InstanceSize = 0;
    // End of the last instance field (header included): where derived fields may start.
    int32_t m_FieldsEnd = 0;
    int32_t m_Rank = 0;
    bool m_IsValueType = false;
    bool m_PointerFree = false;
    bool m_HasFinalizer = false;
    bool m_Registered = false;
    bool m_IsGenericParameter = false;

    int32_t m_GenericParameterCount = 0;
    std::vector<Class*> m_GenericParameters;
    Class* m_GenericDefinition = nullptr;
    std::vector<Class*> m_GenericArguments;

    const Type* m_EnumUnderlyingType = nullptr;
    std::vector<EnumMember> m_EnumMembers;

    std::vector<Class*> m_Interfaces;
    std::vector<Field*> m_Fields;
    std::vector<Method*> m_Methods;
    std::vector<Property*> m_Properties;
    std::vector<System::Object*> m_Attributes;

    Class* m_ArrayClasses[2] = {nullptr, nullptr};
    System::Type* m_TypeObject = nullptr;

    // Hooks of the C++ type behind the class, set by registration and used by the runtime's
    // allocation, invocation and raising paths (through ClassAccess).
    // Default-initialises an object in zeroed storage whose class pointer is already set.
    void (*m_Construct)(void* storage) = nullptr;
    // Constructs an empty array object whose elements are of this class, in zeroed storage.
    void (*m_ConstructArray)(void* storage) = nullptr;
    // Throws an exception object of this class as a C++ exception of its own type.
    void (*m_Throw)(System::Exception* exception) = nullptr;
    // Interfaces: the interface pointer of an object implementing it (null when it does not).
    void* (*m_InterfaceCast)(System::Object* object) = nullptr;

    friend struct ClassAccess;
};
} // namespace Runtime
