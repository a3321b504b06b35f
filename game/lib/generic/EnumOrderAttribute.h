// EnumOrderAttribute: the display order of one member of an enumeration, declared on the member
// (EnumMemberAttributes::Declare). Members of an ordered enumeration are listed by ascending
// order (EnumUtil::GetOrderedValues). Made with order 0, which is then set once at registration;
// read-only afterwards.
#pragma once

#include "platform/runtime/System/Attribute.h"

#include <cstdint>

class EnumOrderAttribute final : public System::Attribute
{
public:
    EnumOrderAttribute() {}

    int32_t get_order() const { return order; }
    void set_order(int32_t value) { order = value; }

    static void RegisterClass(Runtime::ClassBuilder<EnumOrderAttribute>& builder);

    // The member's position in displayed lists (a plain field of the managed class).
    int32_t order = 0;
};
