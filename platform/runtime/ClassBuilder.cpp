/*
 * Registers managed classes by filling a Class step by step. Begin, or BeginGenericInstance
 * followed by InstanceOf, sets identity and category; SetNative then supplies the instance size
 * that AddField checks offsets against, and Commit settles the pointer-free flag and marks the
 * class registered. A failed Begin sets m_Refused, after which the member-adding calls, InstanceOf
 * and Commit do nothing. Other rejected input is dropped while the build continues. Begin and
 * InstanceOf hold the registry lock; the member calls write to the class without taking it.
 */
#include "platform/runtime/ClassBuilder.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Image.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Property.h"
#include "platform/runtime/internal/ClassAccess.h"
#include "platform/runtime/internal/CoreLibrary.h"
#include "platform/runtime/internal/RegistryState.h"

#include <cstring>
#include <string>

namespace Runtime
{
using internal::GetRegistry;
using internal::InternName;
using internal::ReportRegistrationError;

MemberRegistration& MemberRegistration::Attribute(System::Object* attribute)
{
    if (attribute == nullptr)
        return *this;
    std::vector<System::Object*>* attributes = nullptr;
    if (m_Field != nullptr)
        attributes = &m_Field->m_Attributes;
    else if (m_Method != nullptr)
        attributes = &m_Method->m_Attributes;
    else if (m_Property != nullptr)
        attributes = &m_Property->m_Attributes;
    // An attribute given to an empty registration, such as the one AddField returns after an
    // error, is ignored, so chained calls need no check.
    if (attributes == nullptr)
        return *this;
    // The member's vector is C++ memory the collector does not scan, so the attribute must be
    // rooted for the list to hold a live object.
    internal::KeepAliveForever(attribute);
    attributes->push_back(attribute);
    return *this;
}

MemberRegistration& MemberRegistration::ParameterNames(std::initializer_list<const char*> names)
{
    if (m_Method == nullptr)
        return *this;
    // A second call replaces the earlier names instead of appending. Names are interned, so the
    // caller's strings need not outlive the call.
    m_Method->m_ParameterNames.clear();
    for (const char* name : names)
        m_Method->m_ParameterNames.push_back(InternName(name));
    return *this;
}

MemberRegistration& MemberRegistration::DeclaredAsGenericParameter(int32_t parameterIndex)
{
    if (m_Field != nullptr)
        m_Field->m_GenericParameterIndex = parameterIndex;
    else if (m_Property != nullptr)
        m_Property->m_GenericParameterIndex = parameterIndex;
    return *this;
}

bool ClassBuilderBase::Begin(Image* image, const char* nameSpace, const char* name, uint32_t flags, Class* parent,
                             ClassCategory category)
{
    internal::RegistryState& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.lock);
    const char* shownNamespace = nameSpace ? nameSpace : "";
    const char* shownName = name ? name : "(null)";
    if (registry.frozen.load())
    {
        ReportRegistrationError("The class '%s.%s' cannot be registered after the registry was frozen", shownNamespace,
                                shownName);
        m_Refused = true;
        return false;
    }
    if (image == nullptr || name == nullptr || name[0] == '\0')
    {
        ReportRegistrationError("The class '%s.%s' needs an image and a name", shownNamespace, shownName);
        m_Refused = true;
        return false;
    }
    // Commit sets m_Registered, so this catches a class that was already completed; the name
    // lookup below catches a different class claiming the same name in this image.
    if (m_Class->m_Registered)
    {
        ReportRegistrationError("The class '%s.%s' is registered twice (already as '%s')", shownNamespace, shownName,
                                m_Class->GetFullName().c_str());
        m_Refused = true;
        return false;
    }
    if (image->FindClass(nameSpace, name) != nullptr)
    {
        ReportRegistrationError("The class name '%s.%s' is already taken in image '%s'", shownNamespace, shownName,
                                image->GetName());
        m_Refused = true;
        return false;
    }
    Class* klass = m_Class;
    klass->m_Name = InternName(name);
    klass->m_Namespace = InternName(shownNamespace);
    klass->m_Image = image;
    klass->m_Flags = flags;
    klass->m_Parent = parent;
    // The header takes 16 bytes, so fields begin there; AddField only ever raises this end.
    klass->m_FieldsEnd = 16;
    const internal::CoreClasses& core = internal::GetCoreClasses();
    switch (category)
    {
    case ClassCategory::Reference:
        ClassAccess::SetKind(klass, TypeKind::Class);
        break;
    case ClassCategory::ValueType:
        klass->m_IsValueType = true;
        if (klass->m_Parent == nullptr)
            klass->m_Parent = core.valueType;
        ClassAccess::SetKind(klass, TypeKind::ValueType);
        break;
    case ClassCategory::Enum:
        klass->m_IsValueType = true;
        // Set here because Commit works the flag out only for the ValueType category, and an enum
        // holds just a number.
        klass->m_PointerFree = true;
        if (klass->m_Parent == nullptr)
            klass->m_Parent = core.enumBase;
        ClassAccess::SetKind(klass, TypeKind::ValueType);
        break;
    case ClassCategory::Interface:
        // The flags are forced on whatever the caller passed, since IsInterface reads them and
        // IsSubclassOf relies on it to search interface lists.
        klass->m_Flags |= kClassInterface | kClassAbstract;
        ClassAccess::SetKind(klass, TypeKind::Class);
        break;
    }
    m_Category = category;
    // The separator keeps different pairs apart: without it namespace A with name BC and namespace
    // AB with name C would share the key ABC.
    std::string key = klass->m_Namespace;
    key.push_back('\x1f');
    key.append(klass->m_Name);
    image->m_ClassesByName.emplace(key, klass);
    image->m_Classes.push_back(klass);
    return true;
}

void ClassBuilderBase::BeginGenericInstance(ClassCategory category)
{
    m_Category = category;
    m_Class->m_IsValueType = category == ClassCategory::ValueType;
    m_Class->m_FieldsEnd = 16;
    ClassAccess::SetKind(m_Class, TypeKind::GenericInstance);
}

void ClassBuilderBase::InstanceOf(Class* definition, std::initializer_list<Class*> arguments)
{
    if (m_Refused)
        return;
    if (definition == nullptr || !definition->IsGenericDefinition() ||
        static_cast<int32_t>(arguments.size()) != definition->GetGenericParameterCount())
    {
        ReportRegistrationError("The generic instance '%s' names an invalid definition or argument count",
                                m_Class->GetNativeTypeName());
        return;
    }
    internal::RegistryState& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.lock);
    Class* klass = m_Class;
    // Names, image and flags are copied as they are now, so the definition must be filled first.
    // The flag assignment overwrites earlier AddFlags calls, while a parent set beforehand is
    // kept.
    klass->m_Name = definition->m_Name;
    klass->m_Namespace = definition->m_Namespace;
    klass->m_Image = definition->m_Image;
    klass->m_Flags = definition->m_Flags;
    if (klass->m_Parent == nullptr)
        klass->m_Parent = definition->m_Parent;
    klass->m_GenericDefinition = definition;
    klass->m_GenericArguments.assign(arguments.begin(), arguments.end());
    // The key is the definition followed by its arguments in order, so int and string differ from
    // string and int. With an equal key already present, emplace keeps the existing entry.
    std::vector<const Class*> key;
    key.push_back(definition);
    key.insert(key.end(), arguments.begin(), arguments.end());
    registry.genericInstances.emplace(key, klass);
}

// Called after Begin, this replaces the parent chosen there; a non-null parent set before
// InstanceOf stops the definition's parent being used.
void ClassBuilderBase::SetParent(Class* parent)
{
    m_Class->m_Parent = parent;
}

void ClassBuilderBase::AddFlags(uint32_t flags)
{
    m_Class->m_Flags |= flags;
}

void ClassBuilderBase::Attribute(System::Object* attribute)
{
    if (m_Refused || attribute == nullptr)
        return;
    internal::KeepAliveForever(attribute);
    m_Class->m_Attributes.push_back(attribute);
}

void ClassBuilderBase::Implements(Class* interfaceClass)
{
    if (m_Refused)
        return;
    // Null is kept out of the list because InterfaceReaches follows each entry without a test.
    if (interfaceClass == nullptr)
    {
        ReportRegistrationError("The class '%s' declares a null interface", m_Class->GetFullName().c_str());
        return;
    }
    m_Class->m_Interfaces.push_back(interfaceClass);
}

void ClassBuilderBase::EnumMember(const char* name, int64_t value)
{
    if (m_Refused)
        return;
    // The Runtime:: prefix is needed because inside this class EnumMember names the method, not
    // the struct. Members keep the order of the calls.
    m_Class->m_EnumMembers.push_back(Runtime::EnumMember{InternName(name), value});
}

void ClassBuilderBase::SetNative(const char* nativeTypeName, int32_t instanceSize, void (*construct)(void*),
                                 void (*thrower)(System::Exception*), bool hasFinalizer, bool pointerFree)
{
    Class* klass = m_Class;
    klass->m_NativeTypeName = internal::ExtractNativeTypeName(nativeTypeName);
    // Needs the category from Begin and must run before AddField, which rejects an instance field
    // ending beyond this size. An interface has no data of its own, so it gets the header alone.
    klass->m_InstanceSize = m_Category == ClassCategory::Interface ? kObjectHeaderSize : instanceSize;
    klass->m_Construct = construct;
    klass->m_Throw = thrower;
    klass->m_HasFinalizer = hasFinalizer;
    // Can only set the flag, never clear it, so an enum keeps the value Begin gave. For a
    // non-primitive value type Commit computes it afresh.
    if (pointerFree)
        klass->m_PointerFree = true;
}

void ClassBuilderBase::SetEnumUnderlyingType(const Type* type)
{
    m_Class->m_EnumUnderlyingType = type;
}

void ClassBuilderBase::SetInterfaceCast(void* (*cast)(System::Object*))
{
    m_Class->m_InterfaceCast = cast;
}

MemberRegistration ClassBuilderBase::AddField(const char* name, const Type* type, int32_t offset, int32_t size,
                                              uint16_t flags, void* staticAddress)
{
    MemberRegistration registration;
    if (m_Refused)
        return registration;
    Class* klass = m_Class;
    if (name == nullptr || name[0] == '\0')
    {
        ReportRegistrationError("A field of class '%s' has no name", klass->GetFullName().c_str());
        return registration;
    }
    for (const Field* field : klass->m_Fields)
    {
        if (std::strcmp(field->GetName(), name) == 0)
        {
            ReportRegistrationError("The field '%s' of class '%s' is registered twice", name,
                                    klass->GetFullName().c_str());
            return registration;
        }
    }
    const bool isStatic = (flags & kFieldStatic) != 0;
    if (!isStatic)
    {
        // For a 24-byte instance, a 4-byte field at 16 ends at 20 and passes, while one at 22
        // would end at 26 and is refused.
        if (offset < kObjectHeaderSize || offset + size > klass->m_InstanceSize)
        {
            ReportRegistrationError("The field '%s' of class '%s' lies at offset %d, outside the object (%d bytes)", name,
                                    klass->GetFullName().c_str(), offset, klass->m_InstanceSize);
            return registration;
        }
        // Finds the last instance field by walking backwards past statics, whose stored offset is
        // 0 and says nothing about layout.
        const Field* previous = nullptr;
        for (auto it = klass->m_Fields.rbegin(); it != klass->m_Fields.rend(); ++it)
        {
            if (!(*it)->IsStatic())
            {
                previous = *it;
                break;
            }
        }
        // If the previous field spans 16 to 20, the next may start at 20 or later; a gap for
        // alignment is accepted, an overlap is not.
        if (previous != nullptr && offset < previous->GetOffset() + previous->GetSize())
        {
            ReportRegistrationError("The field '%s' of class '%s' is registered at offset %d, before the end of the "
                                    "previous field '%s' (offset %d, %d bytes): fields must be registered in "
                                    "declaration order",
                                    name, klass->GetFullName().c_str(), offset, previous->GetName(),
                                    previous->GetOffset(), previous->GetSize());
            return registration;
        }
    }
    else if (staticAddress == nullptr)
    {
        ReportRegistrationError("The static field '%s' of class '%s' has no storage", name,
                                klass->GetFullName().c_str());
        return registration;
    }
    Field* field = new Field();
    field->m_Name = InternName(name);
    field->m_Type = type;
    field->m_DeclaringClass = klass;
    field->m_Offset = isStatic ? 0 : offset;
    field->m_Size = size;
    field->m_Flags = flags;
    field->m_StaticAddress = isStatic ? staticAddress : nullptr;
    klass->m_Fields.push_back(field);
    if (!isStatic && offset + size > klass->m_FieldsEnd)
        klass->m_FieldsEnd = offset + size;
    registration.m_Field = field;
    return registration;
}

MemberRegistration ClassBuilderBase::AddMethod(const char* name, Invoker invoker, const Type* returnType,
                                               const Type* const* parameterTypes, int32_t parameterCount,
                                               uint16_t flags, NoArgumentEntry noArgumentEntry)
{
    MemberRegistration registration;
    if (m_Refused)
        return registration;
    if (name == nullptr || name[0] == '\0')
    {
        ReportRegistrationError("A method of class '%s' has no name", m_Class->GetFullName().c_str());
        return registration;
    }
    Method* method = new Method();
    method->m_Name = InternName(name);
    method->m_DeclaringClass = m_Class;
    method->m_ReturnType = returnType;
    method->m_Invoker = invoker;
    method->m_NoArgumentEntry = parameterCount == 0 ? noArgumentEntry : nullptr;
    method->m_Flags = flags;
    // The pointer list is copied, so the caller's array may be temporary. Overloads share a name,
    // so an equal name is not refused.
    method->m_ParameterTypes.assign(parameterTypes, parameterTypes + parameterCount);
    m_Class->m_Methods.push_back(method);
    registration.m_Method = method;
    return registration;
}

MemberRegistration ClassBuilderBase::AddProperty(const char* name, const Method* getter, const Method* setter)
{
    MemberRegistration registration;
    if (m_Refused)
        return registration;
    if (name == nullptr || name[0] == '\0' || (getter == nullptr && setter == nullptr))
    {
        ReportRegistrationError("A property of class '%s' has no name or no accessor", m_Class->GetFullName().c_str());
        return registration;
    }
    Property* property = new Property();
    property->m_Name = InternName(name);
    property->m_DeclaringClass = m_Class;
    property->m_Getter = getter;
    property->m_Setter = setter;
    m_Class->m_Properties.push_back(property);
    registration.m_Property = property;
    return registration;
}

bool ClassBuilderBase::HasMethod(const char* name, int32_t parameterCount) const
{
    // Bases are not searched, so an inherited method does not count; nor does a generic
    // definition, which FindMethod skips.
    return m_Class->FindMethod(name, parameterCount, false) != nullptr;
}

namespace
{
bool FieldIsPointerFree(const Field* field)
{
    const Type* type = field->GetType();
    // Each doubtful case answers false: scanning a plain value only costs time, while not scanning
    // a reference could let its object be collected.
    if (type->IsReference() || type->IsByRef())
        return false;
    const Class* klass = type->GetClass();
    if (klass == nullptr)
        return false;
    // IsPrimitive excludes enums, so they are tested on their own; other structs answer with the
    // flag their own registration left.
    return klass->IsPrimitive() || klass->IsEnum() || (klass->IsValueType() && klass->IsPointerFree());
}
} // namespace

Class* ClassBuilderBase::Commit()
{
    if (m_Refused)
        return nullptr;
    Class* klass = m_Class;
    // Primitives and reference classes keep the flag from SetNative, and enums the one from Begin.
    if (m_Category == ClassCategory::ValueType && !klass->IsPrimitive())
    {
        // A value type whose fields are all plain values needs no scanning; a field of a struct
        // registered later counts as holding references.
        bool pointerFree = true;
        for (const Field* field : klass->m_Fields)
        {
            if (!field->IsStatic() && !FieldIsPointerFree(field))
                pointerFree = false;
        }
        // A reference is a whole aligned word: a word of the value that no registered field
        // touches may hold one the registration left out (a struct registered without fields,
        // or with only its plain ones), so such a value is scanned too.
        constexpr int32_t kWord = static_cast<int32_t>(sizeof(void*));
        // With an instance of 32 bytes and one int at 16 to 20, the 8-byte word at 16 is touched
        // but the word at 24 is not, so the value is scanned. A tail shorter than a word is
        // skipped, as no reference fits in it.
        for (int32_t word = kObjectHeaderSize; pointerFree && word + kWord <= klass->m_InstanceSize; word += kWord)
        {
            bool touched = false;
            for (const Field* field : klass->m_Fields)
            {
                if (!field->IsStatic() && field->GetOffset() < word + kWord &&
                    field->GetOffset() + field->GetSize() > word)
                {
                    touched = true;
                    break;
                }
            }
            if (!touched)
                pointerFree = false;
        }
        klass->m_PointerFree = pointerFree;
    }
    // Set last, so IsRegistered turns true only for a finished class, and a later Begin on it is
    // refused.
    klass->m_Registered = true;
    return klass;
}
} // namespace Runtime
