// System.FlagsAttribute (an enumeration whose values combine as bits) and
// System.ComponentModel.DescriptionAttribute (a text that describes the element). Created at
// registration and read-only afterwards; any thread.
#pragma once

#include "platform/runtime/System/Attribute.h"

namespace System
{
class String;

class FlagsAttribute final : public Attribute
{
};

namespace ComponentModel
{
class DescriptionAttribute final : public Attribute
{
public:
    DescriptionAttribute() : m_Description(nullptr) {}
    explicit DescriptionAttribute(String* description) : m_Description(description) {}
    String* GetDescription() const { return m_Description; }

private:
    String* m_Description;
};
} // namespace ComponentModel
} // namespace System
