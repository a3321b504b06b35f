/*
 * Holds the parts of the enum helpers that do not depend on a template type; the templates in the
 * header build on them.
 */
#include "game/lib/json/EnumSupportGeneric.h"

#include "platform/runtime/System/DescriptiveAttributes.h"
#include "platform/runtime/System/OverflowException.h"

#include <string>

namespace Json
{
bool EnumSupport::IsFlagsEnum(const Runtime::Class* enumType)
{
    return enumType->HasAttribute(Runtime::ClassOf<System::FlagsAttribute>());
}

// Casting to the underlying width first drops sign-extended upper bits: a byte member held as -56
// gives 200. Signed members keep their sign extension, so -1 becomes 18446744073709551615.
uint64_t EnumSupport::MemberBits(const Runtime::Class* enumType, int32_t index)
{
    const Runtime::EnumMember* member = enumType->GetEnumMember(index);
    const Runtime::Class* underlying = enumType->GetElementClass();
    if (underlying == Runtime::ClassOf<uint32_t>())
        return static_cast<uint32_t>(member->value);
    if (underlying == Runtime::ClassOf<uint16_t>())
        return static_cast<uint16_t>(member->value);
    if (underlying == Runtime::ClassOf<uint8_t>())
        return static_cast<uint8_t>(member->value);
    return static_cast<uint64_t>(member->value);
}

// The exception thrown is a plain Exception with the OverflowException inside, so a handler for
// OverflowException alone does not match it. The value is printed unsigned.
void EnumSupport::ThrowMemberOverflow(const Runtime::Class* enumType, const Runtime::Class* target, uint64_t value)
{
    const std::string message = "Value from enum with the underlying type of " + enumType->GetElementClass()->GetFullName() +
                                " could not be added to dictionary with the value type of " + target->GetFullName() +
                                ". Value was: " + std::to_string(value) + ".";
    System::Exception* overflow = Runtime::New<System::OverflowException>();
    Runtime::Throw(Runtime::New<System::Exception>(System::String::NewUtf8(message.c_str()), overflow));
}
} // namespace Json
