/*
 * Answers questions about a field's flags and attributes, and reads or writes its storage as
 * objects. GetAddress resolves the storage for both directions, static or inside an object.
 * GetValueBoxed and SetValueBoxed then branch on whether the field's type is a reference, where
 * interfaces need a pointer conversion, or a value that is boxed and unboxed.
 */
#include "platform/runtime/Field.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/internal/AttributeLookup.h"
#include "platform/runtime/internal/ClassAccess.h"
#include "platform/runtime/internal/GcApi.h"

#include <cstring>

namespace Runtime
{
bool Field::IsStatic() const
{
    return (m_Flags & kFieldStatic) != 0;
}

bool Field::IsPublic() const
{
    // The low four bits hold one access value rather than separate flags, so they are compared
    // whole: 0x26 masks to 6 and is public, 0x27 masks to 7 and is not.
    return (m_Flags & 0xF) == kFieldPublic;
}

System::Object* Field::GetAttributeAt(int32_t index) const
{
    return AttributeAt(m_Attributes, index);
}

bool Field::HasAttribute(const Class* attributeClass) const
{
    return FindAttribute(m_Attributes, attributeClass) != nullptr;
}

System::Object* Field::GetAttribute(const Class* attributeClass) const
{
    return FindAttribute(m_Attributes, attributeClass);
}

void* Field::GetAddress(System::Object* object) const
{
    // The object argument is ignored for a static field, so null is accepted there.
    if (IsStatic())
        return m_StaticAddress;
    if (object == nullptr)
        ThrowNullReference();
    // The offset already includes the object header: offset 24 is 24 bytes past the object
    // pointer, or 8 bytes into an unboxed value.
    return reinterpret_cast<char*>(object) + m_Offset;
}

System::Object* Field::GetValueBoxed(System::Object* object) const
{
    void* address = GetAddress(object);
    Class* klass = m_Type->GetClass();
    if (m_Type->IsReference())
    {
        void* stored = *static_cast<void**>(address);
        // An interface field holds the interface subobject; the object starts at its block.
        if (stored != nullptr && klass->IsInterface())
            stored = GC_base(stored);
        return static_cast<System::Object*>(stored);
    }
    return Box(klass, address);
}

void Field::SetValueBoxed(System::Object* object, System::Object* value) const
{
    void* address = GetAddress(object);
    Class* klass = m_Type->GetClass();
    if (m_Type->IsReference())
    {
        // Null fits every reference field and skips the check. The check comes before the write,
        // so a mismatched value leaves the field unchanged.
        if (value != nullptr && !IsInstanceOf(value, klass))
            ThrowInvalidCast();
        void* stored = value;
        // An interface field must hold the interface subobject, which GetValueBoxed later maps
        // back to the object with GC_base. If the class has no cast function, the object pointer
        // is stored as it is.
        if (value != nullptr && klass->IsInterface() && ClassAccess::InterfaceCast(klass) != nullptr)
            stored = ClassAccess::InterfaceCast(klass)(value);
        *static_cast<void**>(address) = stored;
        return;
    }
    if (value == nullptr)
    {
        std::memset(address, 0, static_cast<size_t>(m_Size));
        return;
    }
    std::memcpy(address, UnboxChecked(value, klass), static_cast<size_t>(m_Size));
}
} // namespace Runtime
