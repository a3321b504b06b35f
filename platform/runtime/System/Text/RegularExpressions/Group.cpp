#include "platform/runtime/System/Text/RegularExpressions/Group.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

namespace System::Text::RegularExpressions
{
Group::Group(String* text, int32_t index, int32_t length, bool success)
    : m_Text(text), m_Index(index), m_Length(length), m_Success(success)
{
}

String* Group::get_Value()
{
    if (!m_Success || m_Text == nullptr || m_Length == 0)
        return String::GetEmpty();
    return m_Text->Substring(m_Index, m_Length);
}

void Group::RegisterClass(Runtime::ClassBuilder<Group>& builder)
{
    builder.Field("_text", &Group::m_Text);
    builder.Field("_index", &Group::m_Index);
    builder.Field("_length", &Group::m_Length);
    builder.Field("_success", &Group::m_Success);
}
} // namespace System::Text::RegularExpressions
