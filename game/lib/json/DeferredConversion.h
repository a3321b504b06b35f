// DeferredConversion<T>: a value captured now and converted to T when asked, with the culture of
// the asking thread: Convert uses the general conversion, ConvertOrCoerce also coerces. A
// failed conversion answers T's default (null for references). Immutable; any thread.
#pragma once

#include "game/lib/json/TypeConversionGeneric.h"
#include "platform/runtime/System/Globalization/CultureInfo.h"

namespace Json
{
template <class T>
class DeferredConversion
{
public:
    enum class Form
    {
        Convert,
        ConvertOrCoerce,
    };

    DeferredConversion(System::Object* value, Form form) : m_Value(value), m_Form(form) {}

    T Invoke() const
    {
        T result{};
        System::Globalization::CultureInfo* culture = System::Globalization::CultureInfo::GetCurrentCulture();
        if (m_Form == Form::Convert)
            TypeConversion::TryConvertTo<T>(m_Value, culture, result);
        else
            TypeConversion::TryConvertOrCoerceTo<T>(m_Value, culture, result);
        return result;
    }

private:
    System::Object* m_Value;
    Form m_Form;
};
} // namespace Json
