#include "platform/runtime/System/Text/RegularExpressions/Match.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/RegularExpressions/Regex.h"

namespace System::Text::RegularExpressions
{
Match::Match(Regex* regex, String* text, ArrayOf<int32_t>* offsets)
    : Group(text, offsets->At(0), offsets->At(1) - offsets->At(0), true), m_Regex(regex), m_Offsets(offsets)
{
}

Match* Match::Empty()
{
    static const uint32_t s_Handle = Runtime::GCHandle::New(Runtime::New<Match>());
    return static_cast<Match*>(Runtime::GCHandle::GetTarget(s_Handle));
}

int32_t Match::GetGroupCount() const
{
    return m_Offsets == nullptr ? 1 : m_Offsets->GetLength() / 2;
}

Group* Match::GetGroup(int32_t number)
{
    if (number == 0)
        return this;
    if (number < 0 || number >= GetGroupCount())
        return Runtime::New<Group>();
    if (m_Groups == nullptr)
        m_Groups = ArrayOf<Group*>::New(GetGroupCount());
    Group*& group = m_Groups->At(number);
    if (group == nullptr)
    {
        const int32_t start = m_Offsets->At(2 * number);
        const int32_t end = m_Offsets->At(2 * number + 1);
        group = start < 0 ? Runtime::New<Group>() : Runtime::New<Group>(m_Text, start, end - start, true);
    }
    return group;
}

Match* Match::NextMatch()
{
    if (!m_Success || m_Regex == nullptr)
        return this;
    const int32_t next = m_Index + m_Length + (m_Length == 0 ? 1 : 0);
    if (next > m_Text->GetLength())
        return Empty();
    return m_Regex->Match(m_Text, next);
}

void Match::RegisterClass(Runtime::ClassBuilder<Match>& builder)
{
    builder.Field("_regex", &Match::m_Regex);
    builder.Field("_matches", &Match::m_Offsets);
    builder.Field("_groupcoll", &Match::m_Groups);
}
} // namespace System::Text::RegularExpressions
