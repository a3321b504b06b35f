// System.FlagsAttribute (an enumeration whose values combine as bits), System.ObsoleteAttribute
// (a member kept for old callers, with the text that names its replacement) and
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

class ObsoleteAttribute final : public Attribute
{
public:
    ObsoleteAttribute() : m_Message(nullptr) {}
    explicit ObsoleteAttribute(String* message) : m_Message(message) {}
    String* get_Message() const { return m_Message; }

private:
    String* m_Message;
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
