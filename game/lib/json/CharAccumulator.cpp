/*
 * Collects characters in an array that is replaced by a larger one when full, and makes strings
 * from a range of it. Append copies in pieces and calls Grow between them; the position marks
 * where the next character goes. The shared empty array has no room, so the first character
 * appended always brings a new array.
 */
#include "game/lib/json/CharAccumulator.h"

#include "platform/runtime/Throw.h"
#include "platform/runtime/System/String.h"

#include <cstring>

namespace Json
{
namespace
{
// The empty array shared by accumulators without storage; static data, scanned by the collector.
System::ArrayOf<char16_t>* s_EmptyChars = nullptr;

System::ArrayOf<char16_t>* SharedEmptyChars()
{
    static System::ArrayOf<char16_t>* const empty = s_EmptyChars = System::ArrayOf<char16_t>::New(0);
    return empty;
}
} // namespace

CharAccumulator::CharAccumulator() : m_Buffer(SharedEmptyChars()), m_Position(0) {}

CharAccumulator::CharAccumulator(int32_t capacity) : m_Buffer(System::ArrayOf<char16_t>::New(capacity)), m_Position(0)
{
}

void CharAccumulator::Clear()
{
    m_Buffer = SharedEmptyChars();
    m_Position = 0;
}

void CharAccumulator::Append(const char16_t* chars, int32_t count)
{
    while (count > 0)
    {
        // A position set beyond the buffer must also reach Grow, which raises; otherwise room
        // would be negative.
        if (m_Position >= m_Buffer->GetLength())
            Grow();
        const int32_t room = m_Buffer->GetLength() - m_Position;
        // Five characters from empty: Grow gives 2, two are copied, Grow gives 6, the last three
        // fit.
        const int32_t taken = count < room ? count : room;
        std::memcpy(m_Buffer->Data() + m_Position, chars, static_cast<size_t>(taken) * sizeof(char16_t));
        m_Position += taken;
        chars += taken;
        count -= taken;
    }
}

void CharAccumulator::Grow()
{
    if (m_Position > m_Buffer->GetLength())
        Runtime::ThrowIndexOutOfRange();
    System::ArrayOf<char16_t>* grown = System::ArrayOf<char16_t>::New((m_Position + 1) * 2);
    std::memcpy(grown->Data(), m_Buffer->Data(), static_cast<size_t>(m_Position) * sizeof(char16_t));
    m_Buffer = grown;
}

System::String* CharAccumulator::ToText() const
{
    return ToText(0, m_Position);
}

System::String* CharAccumulator::ToText(int32_t start, int32_t length) const
{
    // Subtracting avoids the overflow that start + length could have.
    if (start < 0 || length < 0 || start > m_Buffer->GetLength() - length)
        Runtime::ThrowArgumentOutOfRange(start < 0 ? "startIndex" : "length");
    return System::String::NewUtf16(m_Buffer->Data() + start, length);
}
} // namespace Json
