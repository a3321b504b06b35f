// EnumOrderAttribute: the order number of one member of an enumeration, declared on the member
// (EnumMemberAttributes::Declare). Members of an ordered enumeration are listed by ascending
// Order (EnumUtil::GetOrderedValues). Created empty, Order set once at registration; read-only
// afterwards.
#pragma once

#include "platform/runtime/System/Attribute.h"

#include <cstdint>

class EnumOrderAttribute final : public System::Attribute
{
public:
    EnumOrderAttribute() {}

    int32_t get_Order() const { return m_Order; }
    void set_Order(int32_t order) { m_Order = order; }

    static void RegisterClass(Runtime::ClassBuilder<EnumOrderAttribute>& builder);

private:
    int32_t m_Order = 0;
};
