/*
 * Splits text into lines in two ways: the base ReadLine works through the virtual Read and Peek
 * one unit at a time, while StringReader scans its string directly and moves one shared position
 * past the break. Closing a StringReader drops the string, and that null is what its reads test
 * for.
 */
#include "platform/runtime/System/IO/TextReader.h"

#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/ObjectDisposedException.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace System::IO
{
String* TextReader::ReadLine()
{
    std::u16string line;
    int32_t c = Read();
    // Null is only for no input at all; a blank line has a break to consume and gives an empty
    // string.
    if (c < 0)
        return nullptr;
    while (c >= 0)
    {
        if (c == '\r' || c == '\n')
        {
            // Peek leaves a unit that isn't LF for the next line.
            if (c == '\r' && Peek() == '\n')
                Read();
            break;
        }
        line += static_cast<char16_t>(c);
        c = Read();
    }
    return String::NewUtf16(line.data(), static_cast<int32_t>(line.size()));
}

StringReader::StringReader(String* text) : m_String(text), m_Position(0), m_Length(0)
{
    if (text == nullptr)
        Runtime::ThrowArgumentNull("s");
    m_Length = text->GetLength();
}

void StringReader::CheckOpen() const
{
    if (m_String == nullptr)
        Runtime::Throw(Runtime::New<ObjectDisposedException>(nullptr, String::NewUtf8("Cannot read from a closed TextReader.")));
}

void StringReader::ThrowBadPosition()
{
    Runtime::ThrowArgumentOutOfRange("position");
}

int32_t StringReader::Peek()
{
    CheckOpen();
    return m_Position < m_Length ? m_String->GetChars()[m_Position] : -1;
}

int32_t StringReader::Read()
{
    CheckOpen();
    return m_Position < m_Length ? m_String->GetChars()[m_Position++] : -1;
}

String* StringReader::ReadLine()
{
    CheckOpen();
    if (m_Position >= m_Length)
        return nullptr;
    const char16_t* chars = m_String->GetChars();
    int32_t end = m_Position;
    while (end < m_Length && chars[end] != u'\r' && chars[end] != u'\n')
        ++end;
    String* line = m_String->Substring(m_Position, end - m_Position);
    // Steps past the break, not just up to it: "ab\r\ncd" gives "ab" and moves the position from 0
    // to 4. A break at the very end adds no extra empty line.
    m_Position = end;
    if (m_Position < m_Length)
    {
        if (chars[m_Position] == u'\r' && m_Position + 1 < m_Length && chars[m_Position + 1] == u'\n')
            ++m_Position;
        ++m_Position;
    }
    return line;
}
} // namespace System::IO
