/*
 * Answers questions about one managed class from its stored metadata and builds its array classes
 * and reflection object on demand. Lookups by name start at this class and follow m_Parent
 * upwards, so the nearest declaration wins, and a miss gives null instead of raising. The two lazy
 * creators share one pattern: an atomic read without a lock, a second read under the registry
 * lock, then a release store once the object is complete. New classes come from
 * ClassAccess::NewClass, which links each one to its own two Type records.
 */
#include "platform/runtime/Class.h"

#include "platform/runtime/Field.h"
#include "platform/runtime/Image.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Property.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/Type.h"
#include "platform/runtime/internal/AttributeLookup.h"
#include "platform/runtime/internal/ClassAccess.h"
#include "platform/runtime/internal/GcApi.h"
#include "platform/runtime/internal/RegistryState.h"

#include <atomic>
#include <new>

#include <cstring>

namespace Runtime
{
// Takes no lock itself although it appends to the shared class list; GetArrayClass calls it with
// the registry lock held, and a new caller must do likewise.
Class* ClassAccess::NewClass(const char* nativeTypeName)
{
    internal::RegistryState& registry = internal::GetRegistry();
    // Every managed object's header points at its class, so each collection meets every class
    // pointer once per object it marks. A class on the C++ heap, lying between the collector's heap
    // sections, costs it a full look-up and a black-list entry at each of them. Made in the
    // collector's own memory (never collected, never scanned: as the C++ heap is to it), the
    // pointer is a known object already marked. Before the runtime starts the collector is not
    // called; those few classes stay on the C++ heap.
    // The address sanitizer's leak checker does not look into the collector's memory, and a
    // root region for each class would have it read the process's memory map once a class at
    // every check: in that build classes stay on the C++ heap, where it sees their members.
#if defined(__SANITIZE_ADDRESS__)
    void* storage = nullptr;
#else
    void* storage = ManagedRuntime::IsInitialized() ? GC_MALLOC_ATOMIC_UNCOLLECTABLE(sizeof(Class)) : nullptr;
#endif
    Class* klass = storage != nullptr ? new (storage) Class() : new Class();
    klass->m_NativeTypeName = nativeTypeName ? nativeTypeName : "";
    // A fresh class is its own element class, and both embedded types point back at it;
    // GetArrayClass later replaces the element class. The by-ref type differs from the plain one
    // only in its flag.
    klass->m_ElementClass = klass;
    klass->m_Type.m_Class = klass;
    klass->m_ByRefType.m_Class = klass;
    klass->m_ByRefType.m_ByRef = true;
    registry.classes.push_back(klass);
    return klass;
}

void ClassAccess::SetKind(Class* klass, TypeKind kind)
{
    klass->m_Type.m_Kind = kind;
    klass->m_ByRefType.m_Kind = kind;
}

std::string Class::GetFullName() const
{
    // With namespace System and name Int32 the result is "System.Int32"; an empty or null
    // namespace adds no dot.
    std::string name;
    if (m_Namespace != nullptr && m_Namespace[0] != '\0')
    {
        name = m_Namespace;
        name.push_back('.');
    }
    name.append(m_Name ? m_Name : "");
    return name;
}

Class* Class::GetElementClass() const
{
    // The rank is tested first because m_ElementClass is only read for arrays here. The const_cast
    // below lets a const class return itself as the mutable pointer the signature promises.
    if (m_Rank != 0)
        return m_ElementClass;
    if (m_EnumUnderlyingType != nullptr)
        return m_EnumUnderlyingType->GetClass();
    return const_cast<Class*>(this);
}

int32_t Class::GetValueSize() const
{
    if (!m_IsValueType)
        return static_cast<int32_t>(sizeof(void*));
    // The 16 bytes are the object header, so a boxed int of 20 bytes holds a 4-byte value.
    return m_InstanceSize - 16;
}

int32_t Class::GetArrayElementSize() const
{
    // Void must be answered here, because GetValueSize does not look at the kind. An enum stored
    // as a byte takes 1 byte per element, read from its underlying class.
    if (m_Type.m_Kind == TypeKind::Void)
        return 0;
    if (m_EnumUnderlyingType != nullptr && m_EnumUnderlyingType->GetClass() != nullptr)
        return m_EnumUnderlyingType->GetClass()->GetValueSize();
    return GetValueSize();
}

bool Class::IsInterface() const
{
    return (m_Flags & kClassInterface) != 0;
}

bool Class::IsAbstract() const
{
    return (m_Flags & kClassAbstract) != 0;
}

bool Class::IsPrimitive() const
{
    switch (m_Type.m_Kind)
    {
    case TypeKind::Boolean:
    case TypeKind::Char:
    case TypeKind::Int8:
    case TypeKind::UInt8:
    case TypeKind::Int16:
    case TypeKind::UInt16:
    case TypeKind::Int32:
    case TypeKind::UInt32:
    case TypeKind::Int64:
    case TypeKind::UInt64:
    case TypeKind::Single:
    case TypeKind::Double:
    case TypeKind::IntPtr:
    case TypeKind::UIntPtr:
        // An enum is not primitive even when its kind is one of these; FieldIsPointerFree
        // therefore tests IsEnum separately.
        return m_EnumUnderlyingType == nullptr;
    default:
        return false;
    }
}

bool Class::IsOpenGeneric() const
{
    return m_GenericParameterCount != 0 || m_IsGenericParameter;
}

Class* Class::GetGenericParameter(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_GenericParameters.size())
        return nullptr;
    return m_GenericParameters[static_cast<size_t>(index)];
}

Class* Class::GetGenericArgument(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_GenericArguments.size())
        return nullptr;
    return m_GenericArguments[static_cast<size_t>(index)];
}

// The result points into the vector itself, so it stays valid only while no further member is
// added; finish the registration before keeping such pointers.
const EnumMember* Class::GetEnumMember(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_EnumMembers.size())
        return nullptr;
    return &m_EnumMembers[static_cast<size_t>(index)];
}

Class* Class::GetInterface(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_Interfaces.size())
        return nullptr;
    return m_Interfaces[static_cast<size_t>(index)];
}

namespace
{
// True when iface is target or extends it, through any depth of interface inheritance.
bool InterfaceReaches(const Class* iface, const Class* target, int depth)
{
    if (iface == target)
        return true;
    // Cuts off a circular interface declaration, which would otherwise recurse without end.
    // Equality is tested before this limit.
    if (depth > 64)
        return false;
    for (int32_t i = 0; i < iface->GetInterfaceCount(); ++i)
    {
        if (InterfaceReaches(iface->GetInterface(i), target, depth + 1))
            return true;
    }
    return false;
}
} // namespace

bool Class::IsSubclassOf(const Class* base, bool checkInterfaces) const
{
    if (base == nullptr)
        return false;
    const bool lookForInterface = checkInterfaces && base->IsInterface();
    for (const Class* klass = this; klass != nullptr; klass = klass->m_Parent)
    {
        if (klass == base)
            return true;
        if (lookForInterface)
        {
            // Each class lists only the interfaces it declares, so those of a base are found when
            // the outer loop reaches that base.
            for (const Class* iface : klass->m_Interfaces)
            {
                if (InterfaceReaches(iface, base, 0))
                    return true;
            }
        }
    }
    return false;
}

const Field* Class::GetField(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_Fields.size())
        return nullptr;
    return m_Fields[static_cast<size_t>(index)];
}

const Method* Class::GetMethod(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_Methods.size())
        return nullptr;
    return m_Methods[static_cast<size_t>(index)];
}

const Property* Class::GetProperty(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_Properties.size())
        return nullptr;
    return m_Properties[static_cast<size_t>(index)];
}

const Field* Class::FindField(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (const Class* klass = this; klass != nullptr; klass = klass->m_Parent)
    {
        for (const Field* field : klass->m_Fields)
        {
            if (std::strcmp(field->GetName(), name) == 0)
                return field;
        }
    }
    return nullptr;
}

const Method* Class::FindMethod(const char* name, int32_t parameterCount, bool searchBases) const
{
    if (name == nullptr)
        return nullptr;
    for (const Class* klass = this; klass != nullptr; klass = klass->m_Parent)
    {
        for (const Method* method : klass->m_Methods)
        {
            // Generic method definitions are skipped here, whereas FindMethodByParameterTypes does
            // consider them. With -1 the first overload registered under the name wins.
            if (method->IsGenericDefinition() || std::strcmp(method->GetName(), name) != 0)
                continue;
            if (parameterCount == -1 || method->GetParameterCount() == parameterCount)
                return method;
        }
        if (!searchBases)
            break;
    }
    return nullptr;
}

const Method* Class::FindMethodByParameterTypes(const char* name, const Type* const* parameterTypes,
                                                int32_t count) const
{
    if (name == nullptr || count < 0 || (count > 0 && parameterTypes == nullptr))
        return nullptr;
    for (const Class* klass = this; klass != nullptr; klass = klass->m_Parent)
    {
        for (const Method* method : klass->m_Methods)
        {
            if (method->GetParameterCount() != count || std::strcmp(method->GetName(), name) != 0)
                continue;
            bool same = true;
            for (int32_t i = 0; i < count && same; ++i)
            {
                const Type* a = method->GetParameterType(i);
                const Type* b = parameterTypes[i];
                // Types are compared by class and by-ref flag, not by address. An int and a by-ref
                // int share one class, so the flag keeps the two overloads apart; a null entry
                // matches nothing.
                same = b != nullptr && a->GetClass() == b->GetClass() && a->IsByRef() == b->IsByRef();
            }
            if (same)
                return method;
        }
    }
    return nullptr;
}

const Property* Class::FindProperty(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (const Class* klass = this; klass != nullptr; klass = klass->m_Parent)
    {
        for (const Property* property : klass->m_Properties)
        {
            if (std::strcmp(property->GetName(), name) == 0)
                return property;
        }
    }
    return nullptr;
}

const Method* Class::ResolveVirtualMethod(const Method* method) const
{
    if (method == nullptr)
        return nullptr;
    if (method->IsStatic() || method->IsConstructor())
        return method;
    const Class* declaring = method->GetDeclaringClass();
    if (!IsSubclassOf(declaring, true))
        return method;
    const bool fromInterface = declaring->IsInterface();
    for (const Class* klass = this; klass != nullptr; klass = klass->m_Parent)
    {
        for (const Method* candidate : klass->m_Methods)
        {
            if (candidate == method)
                return method;
            // If A declares Run, B overrides it and C derives from B without its own, resolving
            // A's Run on C returns B's.
            if (!candidate->IsStatic() && candidate->HasSameSignature(method))
                return candidate;
        }
        // Above the declaring class a method of equal signature is a different slot, so the walk
        // ends there. An interface method has no such stop, as its implementation may sit in any
        // base.
        if (!fromInterface && klass == declaring)
            break;
    }
    return method;
}

System::Object* Class::GetAttributeAt(int32_t index) const
{
    return AttributeAt(m_Attributes, index);
}

bool Class::HasAttribute(const Class* attributeClass) const
{
    return FindAttribute(m_Attributes, attributeClass) != nullptr;
}

System::Object* Class::GetAttribute(const Class* attributeClass) const
{
    return FindAttribute(m_Attributes, attributeClass);
}

Class* Class::GetArrayClass(int32_t rank)
{
    if (rank != 1 && rank != 2)
        return nullptr;
    // Ranks 1 and 2 use slots 0 and 1. The acquire load pairs with the release store below, so a
    // thread that sees the pointer also sees the filled class.
    std::atomic_ref<Class*> slot(m_ArrayClasses[rank - 1]);
    Class* arrayClass = slot.load(std::memory_order_acquire);
    if (arrayClass != nullptr)
        return arrayClass;

    internal::RegistryState& registry = internal::GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.lock);
    // Another thread may have created the class while this one waited for the lock. Without this
    // second read one element class could get two array classes, and comparing classes by pointer
    // would fail.
    arrayClass = slot.load(std::memory_order_relaxed);
    if (arrayClass != nullptr)
        return arrayClass;
    arrayClass = ClassAccess::NewClass(m_NativeTypeName);
    std::string name = m_Name ? m_Name : "";
    // Int32 gives "Int32[]" or "Int32[,]", and asking that first array class for its own array
    // gives "Int32[][]".
    name.append(rank == 1 ? "[]" : "[,]");
    arrayClass->m_Name = internal::InternName(name.c_str());
    arrayClass->m_Namespace = m_Namespace;
    arrayClass->m_Image = m_Image;
    arrayClass->m_Parent = ClassOf<System::Array>();
    arrayClass->m_ElementClass = this;
    arrayClass->m_Rank = rank;
    arrayClass->m_Flags = kClassPublic | kClassSealed | kClassSerializable;
    arrayClass->m_InstanceSize = System::Array::kDataOffset;
    arrayClass->m_FieldsEnd = System::Array::kDataOffset;
    // An array of references is scanned even if the referenced class holds none, because the
    // elements themselves are references.
    arrayClass->m_PointerFree = m_IsValueType && m_PointerFree;
    arrayClass->m_Registered = true;
    ClassAccess::SetKind(arrayClass, rank == 1 ? TypeKind::SZArray : TypeKind::Array);
    slot.store(arrayClass, std::memory_order_release);
    return arrayClass;
}

System::Type* Class::GetTypeObject()
{
    std::atomic_ref<System::Type*> slot(m_TypeObject);
    System::Type* typeObject = slot.load(std::memory_order_acquire);
    if (typeObject != nullptr)
        return typeObject;
    internal::RegistryState& registry = internal::GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.lock);
    typeObject = slot.load(std::memory_order_relaxed);
    if (typeObject != nullptr)
        return typeObject;
    typeObject = New<System::Type>();
    typeObject->m_Class = this;
    // The slot lies in class memory that the collector does not scan, so it would not keep the
    // object alive by itself. Rooting it and setting its class come before the store that shows it
    // to other threads.
    internal::KeepAliveForever(typeObject);
    slot.store(typeObject, std::memory_order_release);
    return typeObject;
}
} // namespace Runtime
