// CharAccumulator: the growable character buffer in which the text parser collects a token.
// Growth from a full buffer gives (position + 1) * 2 characters, so from empty 2, 6, 14, 30.
// The position is not range-checked: beyond the buffer the next Append raises
// IndexOutOfRangeException and ToText ArgumentOutOfRangeException. One owner at a time.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Json
{
class CharAccumulator final : public System::Object
{
public:
    CharAccumulator();
    explicit CharAccumulator(int32_t capacity);

    void Append(char16_t c)
    {
        if (m_Position == m_Buffer->GetLength())
            Grow();
        (*m_Buffer)[m_Position++] = c;
    }
    // The same as appending each character in turn (the same growth steps).
    void Append(const char16_t* chars, int32_t count);
    int32_t GetPosition() const { return m_Position; }
    void SetPosition(int32_t position) { m_Position = position; }
    int32_t GetCapacity() const { return m_Buffer->GetLength(); }
    // Back to the shared empty array.
    void Clear();
    System::String* ToText() const;
    System::String* ToText(int32_t start, int32_t length) const;
    System::ArrayOf<char16_t>* GetBuffer() const { return m_Buffer; }

private:
    void Grow();

    System::ArrayOf<char16_t>* m_Buffer;
    int32_t m_Position;
};
} // namespace Json
