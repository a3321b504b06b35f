// EnumTextAttribute: the display text of one member of an enumeration, declared on the member
// (EnumMemberAttributes::Declare); EnumUtil::GetMemberTexts reads it. Created empty, Text set
// once at registration; read-only afterwards.
#pragma once

#include "platform/runtime/System/Attribute.h"

namespace System
{
class String;
}

class EnumTextAttribute final : public System::Attribute
{
public:
    EnumTextAttribute() {}

    System::String* get_Text() const { return m_Text; }
    void set_Text(System::String* text) { m_Text = text; }

    static void RegisterClass(Runtime::ClassBuilder<EnumTextAttribute>& builder);

private:
    System::String* m_Text = nullptr;
};
