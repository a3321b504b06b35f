/*
 * Turns a member name into the integer of its EnumOrderAttribute. GetValue resolves the stored
 * type to its class, finds the attribute by one of two routes, enumeration member or field, and
 * both routes meet in one check before the order is read.
 */
#include "game/lib/generic/AttributeValueReaderCore.h"

#include "game/lib/generic/EnumMemberAttributes.h"
#include "game/lib/generic/EnumOrderAttribute.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Type.h"

#include <string>

int32_t AttributeValueReaderCore::GetValue(System::String* memberName) const
{
    Runtime::Class* klass = System::Type::GetClassFromTypeObject(type);
    if (klass == nullptr || memberName == nullptr)
        Runtime::ThrowNullReference();
    const Runtime::Class* attributeClass = Runtime::ClassOf<EnumOrderAttribute>();
    System::Object* attribute = nullptr;
    if (klass->IsEnum())
    {
        const int32_t member = EnumMemberAttributes::FindMember(klass, memberName);
        // A negative index is FindMember's answer for an unknown name; it must not reach GetFirst.
        if (member < 0)
            Runtime::ThrowNullReference();
        attribute = EnumMemberAttributes::GetFirst(klass, member, attributeClass);
    }
    else
    {
        const std::string name = memberName->ToUtf8();
        const Runtime::Field* field = klass->FindField(name.c_str());
        if (field == nullptr)
            Runtime::ThrowNullReference();
        attribute = field->GetAttribute(attributeClass);
    }
    if (attribute == nullptr)
        Runtime::ThrowIndexOutOfRange();
    // Both look-ups asked for attributeClass, which is what makes this unchecked cast valid.
    return static_cast<EnumOrderAttribute*>(attribute)->get_order();
}
