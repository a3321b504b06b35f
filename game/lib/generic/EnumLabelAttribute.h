// EnumLabelAttribute: the user-visible label of one member of an enumeration, declared on the
// member (EnumMemberAttributes::Declare); EnumUtil::GetMemberTexts reads it. Made with an empty
// label, which is then set once at registration; read-only afterwards.
#pragma once

#include "platform/runtime/System/Attribute.h"

namespace System
{
class String;
}

class EnumLabelAttribute final : public System::Attribute
{
public:
    EnumLabelAttribute() {}

    System::String* get_label() const { return label; }
    void set_label(System::String* text) { label = text; }

    static void RegisterClass(Runtime::ClassBuilder<EnumLabelAttribute>& builder);

    // The member's label (a plain field of the managed class); null until set.
    System::String* label = nullptr;
};
