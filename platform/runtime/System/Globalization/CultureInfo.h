// System::Globalization::CultureInfo ("System.Globalization.CultureInfo"): the culture that
// number and date texts are read and written with, reduced to what the class library's text
// conversions consult: its name and its decimal and group separators. The invariant culture
// ("", '.' and ','); cultures by name ("de-DE": ',' and '.' for the languages that write a
// decimal comma, else the invariant marks). Every thread has a current culture, the invariant
// one until the thread sets another. Cultures are immutable and shared; any thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System::Globalization
{
class CultureInfo final : public Object
{
public:
    static CultureInfo* GetInvariantCulture();
    // The same object for the same name; "" is the invariant culture.
    static CultureInfo* GetCultureInfo(const char* name);
    // The calling thread's culture (never null).
    static CultureInfo* GetCurrentCulture();
    // Null restores the invariant culture for the calling thread.
    static void SetCurrentCulture(CultureInfo* culture);

    String* GetName() const { return m_Name; }
    char16_t GetDecimalSeparator() const { return m_DecimalSeparator; }
    char16_t GetGroupSeparator() const { return m_GroupSeparator; }
    bool IsInvariant() const { return m_DecimalSeparator == u'.' && m_GroupSeparator == u','; }

    CultureInfo(String* name, char16_t decimalSeparator, char16_t groupSeparator)
        : m_Name(name), m_DecimalSeparator(decimalSeparator), m_GroupSeparator(groupSeparator)
    {
    }

private:
    String* m_Name;
    char16_t m_DecimalSeparator;
    char16_t m_GroupSeparator;
};
} // namespace System::Globalization
