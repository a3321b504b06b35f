// The keyword texts of schema documents, shared by the schema reader and the emitter, and the
// small text helpers of the schema code.
#pragma once

#include "platform/runtime/System/Object.h"

namespace System
{
class String;
}

namespace Json::SchemaKeywords
{
inline constexpr const char* Type = "type";
inline constexpr const char* Id = "id";
inline constexpr const char* Title = "title";
inline constexpr const char* Description = "description";
inline constexpr const char* Properties = "properties";
inline constexpr const char* Items = "items";
inline constexpr const char* AdditionalProperties = "additionalProperties";
inline constexpr const char* PatternProperties = "patternProperties";
inline constexpr const char* Required = "required";
inline constexpr const char* Requires = "requires";
inline constexpr const char* Identity = "identity";
inline constexpr const char* Minimum = "minimum";
inline constexpr const char* Maximum = "maximum";
inline constexpr const char* ExclusiveMinimum = "exclusiveMinimum";
inline constexpr const char* ExclusiveMaximum = "exclusiveMaximum";
inline constexpr const char* MaximumLength = "maxLength";
inline constexpr const char* MinimumLength = "minLength";
inline constexpr const char* MaximumItems = "maxItems";
inline constexpr const char* MinimumItems = "minItems";
inline constexpr const char* DivisibleBy = "divisibleBy";
inline constexpr const char* Disallow = "disallow";
inline constexpr const char* Default = "default";
inline constexpr const char* Hidden = "hidden";
inline constexpr const char* ReadOnly = "readonly";
inline constexpr const char* Transient = "transient";
inline constexpr const char* Format = "format";
inline constexpr const char* Pattern = "pattern";
inline constexpr const char* Options = "options";
inline constexpr const char* Enum = "enum";
inline constexpr const char* Extends = "extends";
inline constexpr const char* Reference = "$ref";
inline constexpr const char* OptionValue = "value";
inline constexpr const char* OptionLabel = "label";

// The value as text with the invariant culture (null stays null).
System::String* ValueText(System::Object* value);
// The value, which must be a text or null (InvalidCastException otherwise).
System::String* RequireText(System::Object* value);
// The value, which must be a boolean (InvalidCastException otherwise).
bool RequireBoolean(System::Object* value);
} // namespace Json::SchemaKeywords
