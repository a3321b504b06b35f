// System::Serialization::FormatterConverter ("System.Runtime.Serialization.FormatterConverter"):
// the class library's standard value converter: a value that already is of the requested type
// is returned as it is; the primitive types, decimals, dates and texts convert through
// System::Convert with the invariant culture; anything else raises InvalidCastException.
// Stateless; any thread.
#pragma once

#include "platform/runtime/System/Object.h"
#include "platform/runtime/System/Serialization/IFormatterConverter.h"

namespace System::Serialization
{
class FormatterConverter final : public Object, public IFormatterConverter
{
public:
    Object* ConvertTo(Object* value, ::Runtime::Class* type) override;
    Object* ConvertToCode(Object* value, TypeCode code) override;
    bool ToBoolean(Object* value) override;
    int32_t ToInt32(Object* value) override;
    int64_t ToInt64(Object* value) override;
    double ToDouble(Object* value) override;
    String* ToText(Object* value) override;
};
} // namespace System::Serialization
