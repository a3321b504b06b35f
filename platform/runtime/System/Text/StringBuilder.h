// System::Text::StringBuilder ("System.Text.StringBuilder"): a mutable string of UTF-16 units
// in one growable char[] (m_ChunkChars, m_ChunkLength of it used, m_MaxCapacity). The buffer
// starts at 16 units and at least doubles when it must grow. Numbers append in the invariant
// text of Number (double as "G15", float as "G7"), booleans as "True" / "False", objects
// through ToString (null appends nothing); AppendFormat is composite formatting. Bad indices
// and lengths raise ArgumentOutOfRangeException, a null format ArgumentNullException, an
// empty old value in Replace ArgumentException, growth past the maximum capacity
// ArgumentOutOfRangeException. Not synchronised: one thread at a time.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace System
{
class String;
}

namespace System::Text
{
class StringBuilder final : public Object
{
public:
    static constexpr int32_t kDefaultCapacity = 16;

    StringBuilder();
    // Raises ArgumentOutOfRangeException for a negative capacity.
    explicit StringBuilder(int32_t capacity);
    // Starts with the value (null: empty).
    explicit StringBuilder(const String* value);

    int32_t GetLength() const { return m_ChunkLength; }
    // Shortens, or pads with '\0'; a negative length raises ArgumentOutOfRangeException.
    void SetLength(int32_t length);
    int32_t GetCapacity() const { return m_ChunkChars->GetLength(); }
    int32_t GetMaxCapacity() const { return m_MaxCapacity; }
    // Raises IndexOutOfRangeException outside the length.
    char16_t GetChar(int32_t index) const;
    void SetChar(int32_t index, char16_t value);

    StringBuilder* Append(const String* value);
    // The appends that fit the buffer are made here; the others grow it first.
    StringBuilder* Append(char16_t value)
    {
        if (m_ChunkLength >= m_ChunkChars->GetLength())
            return AppendGrowing(&value, 1);
        Chars()[m_ChunkLength++] = value;
        return this;
    }
    StringBuilder* Append(char16_t value, int32_t repeatCount);
    StringBuilder* Append(const char16_t* units, int32_t count)
    {
        if (count <= 0 || count > m_ChunkChars->GetLength() - m_ChunkLength)
            return AppendGrowing(units, count);
        std::memmove(Chars() + m_ChunkLength, units, sizeof(char16_t) * static_cast<size_t>(count));
        m_ChunkLength += count;
        return this;
    }
    StringBuilder* Append(bool value);
    StringBuilder* Append(int32_t value);
    StringBuilder* Append(int64_t value);
    StringBuilder* Append(uint32_t value);
    StringBuilder* Append(uint64_t value);
    StringBuilder* Append(float value);
    StringBuilder* Append(double value);
    // Appends value->ToString(); null appends nothing.
    StringBuilder* Append(Object* value);
    // UTF-8 text for engine callers (null appends nothing).
    StringBuilder* AppendUtf8(const char* text);
    StringBuilder* AppendLine();
    StringBuilder* AppendLine(const String* value);
    StringBuilder* AppendFormat(const String* format, std::initializer_list<Object*> args);
    StringBuilder* AppendFormat(const String* format, ArrayOf<Object*>* args);

    // Raises ArgumentOutOfRangeException for an index outside 0 .. length.
    StringBuilder* Insert(int32_t index, const String* value);
    StringBuilder* Insert(int32_t index, char16_t value);
    // Raises ArgumentOutOfRangeException for a range outside the builder.
    StringBuilder* Remove(int32_t startIndex, int32_t length);
    // Ordinal replacement of every occurrence; a null or empty oldValue raises
    // ArgumentNullException / ArgumentException, a null newValue removes.
    StringBuilder* Replace(const String* oldValue, const String* newValue);
    StringBuilder* Replace(char16_t oldChar, char16_t newChar);
    StringBuilder* Clear();

    String* ToString() override;
    // Raises ArgumentOutOfRangeException for a range outside the builder.
    String* ToString(int32_t startIndex, int32_t length) const;

    static void RegisterClass(Runtime::ClassBuilder<StringBuilder>& builder);

private:
    // Makes room for extra more units (raises past the maximum capacity).
    char16_t* Reserve(int32_t extra);
    StringBuilder* AppendGrowing(const char16_t* units, int32_t count);
    char16_t* Chars() { return m_ChunkChars->Data(); }
    const char16_t* Chars() const { return m_ChunkChars->Data(); }

    ArrayOf<char16_t>* m_ChunkChars;
    int32_t m_ChunkLength;
    int32_t m_MaxCapacity;
};
} // namespace System::Text
