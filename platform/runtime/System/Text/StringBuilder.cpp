/*
 * Edits one contiguous char16_t array in place and replaces it with a larger one when it runs out
 * of room. Growth goes through Reserve, which raises m_ChunkLength before the new units are
 * written, so its callers must fill the gap at once. Reserve may also swap m_ChunkChars, so a
 * pointer taken from Chars() before it must not be used for writing afterwards. Numbers, objects
 * and formatted text are first turned into complete text and then appended. Units past
 * m_ChunkLength are leftovers with no meaning.
 */
#include "platform/runtime/System/Text/StringBuilder.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <cstring>
#include <limits>
#include <string>

namespace System::Text
{
namespace
{
constexpr const char* kIndexMessage = "Index was out of range. Must be non-negative and less than the size of the collection.";

// Widens one byte to one unit, which is right for ASCII only. The cast through unsigned char keeps
// a byte of 0x80 or more from being sign-extended into 0xFF80 and up.
void AppendAscii(StringBuilder* builder, const std::string& text)
{
    for (char c : text)
        builder->Append(static_cast<char16_t>(static_cast<unsigned char>(c)));
}
} // namespace

StringBuilder::StringBuilder() : StringBuilder(kDefaultCapacity) {}

StringBuilder::StringBuilder(int32_t capacity)
{
    if (capacity < 0)
        Runtime::ThrowArgumentOutOfRange("capacity", "'capacity' must be greater than zero.");
    m_MaxCapacity = std::numeric_limits<int32_t>::max();
    // Zero selects the default of 16 units, so the builder starts with a non-empty array.
    m_ChunkChars = ArrayOf<char16_t>::New(capacity == 0 ? kDefaultCapacity : capacity);
}

StringBuilder::StringBuilder(const String* value) : StringBuilder(kDefaultCapacity)
{
    Append(value);
}

void StringBuilder::SetLength(int32_t length)
{
    if (length < 0)
        Runtime::ThrowArgumentOutOfRange("value", "Length cannot be less than zero.");
    // Only lengthening touches the buffer; shortening just lowers the count and keeps the array.
    // The added units must be cleared because Reserve leaves old text in them: "hello" set to 2
    // and then to 5 gives "he" and three '\0', not "hello" again.
    if (length > m_ChunkLength)
    {
        const int32_t extra = length - m_ChunkLength;
        char16_t* out = Reserve(extra);
        std::memset(out, 0, sizeof(char16_t) * static_cast<size_t>(extra));
    }
    m_ChunkLength = length;
}

char16_t StringBuilder::GetChar(int32_t index) const
{
    // The unsigned comparison covers both bounds, since -1 becomes 4294967295. The same test in
    // Insert uses > instead of >=, because inserting at the very end is allowed.
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(m_ChunkLength))
        Runtime::ThrowIndexOutOfRange();
    return Chars()[index];
}

void StringBuilder::SetChar(int32_t index, char16_t value)
{
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(m_ChunkLength))
        Runtime::ThrowArgumentOutOfRange("index", kIndexMessage);
    Chars()[index] = value;
}

// Returns the first of the extra units, already counted in m_ChunkLength but not initialised.
// Callers pass an extra of zero or more; zero changes nothing and returns the end position.
char16_t* StringBuilder::Reserve(int32_t extra)
{
    // Subtracting from the maximum, rather than adding to the length, keeps the check and the sum
    // below it from overflowing int32_t.
    if (extra > m_MaxCapacity - m_ChunkLength)
        Runtime::ThrowArgumentOutOfRange("requiredLength", "Capacity exceeds maximum capacity.");
    const int32_t needed = m_ChunkLength + extra;
    if (needed > m_ChunkChars->GetLength())
    {
        // Doubling is done in 64 bits because twice a length above 2^30 does not fit int32_t. With
        // 16 units full, one more gives 32, while 40 more need 56, which exceeds 32 and is taken
        // exactly.
        int64_t capacity = 2 * static_cast<int64_t>(m_ChunkChars->GetLength());
        if (capacity < needed)
            capacity = needed;
        if (capacity > m_MaxCapacity)
            capacity = m_MaxCapacity;
        ArrayOf<char16_t>* chars = ArrayOf<char16_t>::New(static_cast<int32_t>(capacity));
        if (m_ChunkLength > 0)
            std::memcpy(chars->Data(), Chars(), sizeof(char16_t) * static_cast<size_t>(m_ChunkLength));
        // The array is replaced only after the used units are copied, so a failed allocation
        // leaves the builder as it was.
        m_ChunkChars = chars;
    }
    char16_t* out = Chars() + m_ChunkLength;
    m_ChunkLength = needed;
    return out;
}

// The slow path of the inline appends in the header, which also send counts of zero or less here;
// those return before Reserve can see a negative extra.
StringBuilder* StringBuilder::AppendGrowing(const char16_t* units, int32_t count)
{
    if (count <= 0)
        return this;
    // units may point into this builder's own buffer: the old array stays alive (held here)
    // while growth copies it, so the source remains readable.
    ArrayOf<char16_t>* before = m_ChunkChars;
    char16_t* out = Reserve(count);
    std::memmove(out, units, sizeof(char16_t) * static_cast<size_t>(count));
    (void)before;
    return this;
}

StringBuilder* StringBuilder::Append(const String* value)
{
    if (value != nullptr)
        Append(value->GetChars(), value->GetLength());
    return this;
}

// A count of zero passes the check, reserves nothing and skips the loop.
StringBuilder* StringBuilder::Append(char16_t value, int32_t repeatCount)
{
    if (repeatCount < 0)
        Runtime::ThrowArgumentOutOfRange("repeatCount", "Count cannot be less than zero.");
    char16_t* out = Reserve(repeatCount);
    for (int32_t i = 0; i < repeatCount; ++i)
        out[i] = value;
    return this;
}

StringBuilder* StringBuilder::Append(bool value)
{
    return AppendUtf8(value ? "True" : "False");
}

StringBuilder* StringBuilder::Append(int32_t value)
{
    AppendAscii(this, Number::FormatInt32(value));
    return this;
}

StringBuilder* StringBuilder::Append(int64_t value)
{
    AppendAscii(this, Number::FormatInt64(value));
    return this;
}

StringBuilder* StringBuilder::Append(uint32_t value)
{
    AppendAscii(this, Number::FormatUInt32(value));
    return this;
}

StringBuilder* StringBuilder::Append(uint64_t value)
{
    AppendAscii(this, Number::FormatUInt64(value));
    return this;
}

StringBuilder* StringBuilder::Append(float value)
{
    AppendAscii(this, Number::FormatSingle(value));
    return this;
}

StringBuilder* StringBuilder::Append(double value)
{
    AppendAscii(this, Number::FormatDouble(value));
    return this;
}

// The virtual ToString chooses the text; if it returns null, the String overload appends nothing.
StringBuilder* StringBuilder::Append(Object* value)
{
    if (value != nullptr)
        Append(value->ToString());
    return this;
}

// The text is decoded into a temporary String first, so the count appended is in UTF-16 units, not
// bytes.
StringBuilder* StringBuilder::AppendUtf8(const char* text)
{
    if (text != nullptr)
        Append(String::NewUtf8(text));
    return this;
}

// The line end is a single '\n' on every platform, with no '\r'.
StringBuilder* StringBuilder::AppendLine()
{
    return Append(u'\n');
}

StringBuilder* StringBuilder::AppendLine(const String* value)
{
    Append(value);
    return Append(u'\n');
}

StringBuilder* StringBuilder::AppendFormat(const String* format, std::initializer_list<Object*> args)
{
    if (format == nullptr)
        Runtime::ThrowArgumentNull("format");
    // Formatting goes into a local string, so if it raises, the builder has not changed.
    std::u16string text;
    StringFormatter::AppendFormat(text, format, args.begin(), static_cast<int32_t>(args.size()));
    return Append(text.data(), static_cast<int32_t>(text.size()));
}

StringBuilder* StringBuilder::AppendFormat(const String* format, ArrayOf<Object*>* args)
{
    if (format == nullptr)
        Runtime::ThrowArgumentNull("format");
    if (args == nullptr)
        Runtime::ThrowArgumentNull("args");
    std::u16string text;
    StringFormatter::AppendFormat(text, format, args->Data(), args->GetLength());
    return Append(text.data(), static_cast<int32_t>(text.size()));
}

StringBuilder* StringBuilder::Insert(int32_t index, const String* value)
{
    if (static_cast<uint32_t>(index) > static_cast<uint32_t>(m_ChunkLength))
        Runtime::ThrowArgumentOutOfRange("index", kIndexMessage);
    if (value == nullptr || value->GetLength() == 0)
        return this;
    const int32_t count = value->GetLength();
    // The tail must be measured before Reserve, which already adds the inserted count to
    // m_ChunkLength. Inserting "XY" at 1 in "abcd" gives a tail of 3, moved from 1 to 3, and the
    // result "aXYbcd".
    const int32_t tail = m_ChunkLength - index;
    Reserve(count);
    // Fetched after Reserve, since growth may have replaced the array.
    char16_t* chars = Chars();
    // Source and destination overlap when the tail is longer than the insertion, hence memmove.
    std::memmove(chars + index + count, chars + index, sizeof(char16_t) * static_cast<size_t>(tail));
    std::memcpy(chars + index, value->GetChars(), sizeof(char16_t) * static_cast<size_t>(count));
    return this;
}

StringBuilder* StringBuilder::Insert(int32_t index, char16_t value)
{
    if (static_cast<uint32_t>(index) > static_cast<uint32_t>(m_ChunkLength))
        Runtime::ThrowArgumentOutOfRange("index", kIndexMessage);
    const int32_t tail = m_ChunkLength - index;
    Reserve(1);
    char16_t* chars = Chars();
    std::memmove(chars + index + 1, chars + index, sizeof(char16_t) * static_cast<size_t>(tail));
    chars[index] = value;
    return this;
}

StringBuilder* StringBuilder::Remove(int32_t startIndex, int32_t length)
{
    if (length < 0)
        Runtime::ThrowArgumentOutOfRange("length", "Length cannot be less than zero.");
    if (startIndex < 0)
        Runtime::ThrowArgumentOutOfRange("startIndex", "StartIndex cannot be less than zero.");
    // Written as a subtraction so that startIndex + length cannot overflow. A startIndex past the
    // end makes the right side negative, which rejects even a length of zero.
    if (length > m_ChunkLength - startIndex)
        Runtime::ThrowArgumentOutOfRange("index", kIndexMessage);
    char16_t* chars = Chars();
    // Closes the gap by moving the tail down: removing 2 units at 1 from "abcdef" moves "def" from
    // 3 to 1 and leaves a length of 4.
    std::memmove(chars + startIndex, chars + startIndex + length,
                 sizeof(char16_t) * static_cast<size_t>(m_ChunkLength - startIndex - length));
    m_ChunkLength -= length;
    return this;
}

StringBuilder* StringBuilder::Replace(const String* oldValue, const String* newValue)
{
    if (oldValue == nullptr)
        Runtime::ThrowArgumentNull("oldValue");
    if (oldValue->GetLength() == 0)
        Runtime::ThrowArgument("String cannot be of zero length.", "oldValue");
    // The search runs on a copy, so the builder's own buffer can be rewritten with the result.
    const std::u16string text(Chars(), static_cast<size_t>(m_ChunkLength));
    const std::u16string from(oldValue->GetChars(), static_cast<size_t>(oldValue->GetLength()));
    std::u16string result;
    size_t start = 0;
    for (size_t found = text.find(from); found != std::u16string::npos; found = text.find(from, start))
    {
        result.append(text, start, found - start);
        if (newValue != nullptr)
            result.append(newValue->GetChars(), static_cast<size_t>(newValue->GetLength()));
        // Continuing after the match means matches do not overlap and replacement text is not
        // searched again: "aaa" with "aa" replaced by "b" gives "ba".
        start = found + from.size();
    }
    // Each match moves start past a non-empty old value, so zero here means nothing was found and
    // the buffer can stay untouched.
    if (start == 0)
        return this;
    result.append(text, start, std::u16string::npos);
    // Resetting the length first lets the append overwrite the old text and reuse the array when
    // the result fits.
    m_ChunkLength = 0;
    return Append(result.data(), static_cast<int32_t>(result.size()));
}

StringBuilder* StringBuilder::Replace(char16_t oldChar, char16_t newChar)
{
    char16_t* chars = Chars();
    for (int32_t i = 0; i < m_ChunkLength; ++i)
    {
        if (chars[i] == oldChar)
            chars[i] = newChar;
    }
    return this;
}

StringBuilder* StringBuilder::Clear()
{
    // The array is kept, so the capacity stays and refilling need not allocate.
    m_ChunkLength = 0;
    return this;
}

String* StringBuilder::ToString()
{
    return String::NewUtf16(Chars(), m_ChunkLength);
}

String* StringBuilder::ToString(int32_t startIndex, int32_t length) const
{
    if (startIndex < 0)
        Runtime::ThrowArgumentOutOfRange("startIndex", "StartIndex cannot be less than zero.");
    if (length < 0)
        Runtime::ThrowArgumentOutOfRange("length", "Length cannot be less than zero.");
    // Both values are non-negative by now, so the subtraction cannot overflow; a length beyond the
    // builder makes it negative and is rejected. An empty range at the very end passes.
    if (startIndex > m_ChunkLength - length)
        Runtime::ThrowArgumentOutOfRange("length", kIndexMessage);
    return String::NewUtf16(Chars() + startIndex, length);
}

void StringBuilder::RegisterClass(Runtime::ClassBuilder<StringBuilder>& builder)
{
    builder.Field("m_ChunkChars", &StringBuilder::m_ChunkChars, Runtime::kFieldAssembly);
    builder.Field("m_ChunkLength", &StringBuilder::m_ChunkLength, Runtime::kFieldAssembly);
    builder.Field("m_MaxCapacity", &StringBuilder::m_MaxCapacity, Runtime::kFieldAssembly);
    builder.Method<&StringBuilder::GetLength>("get_Length", Runtime::kMethodPublic | Runtime::kMethodSpecialName);
    // The casts here and at ToString pick one overload; the bare member name would be ambiguous.
    builder.Method<static_cast<StringBuilder* (StringBuilder::*)(const String*)>(&StringBuilder::Append)>("Append");
    builder.Method<&StringBuilder::Clear>("Clear");
    builder.Method<static_cast<String* (StringBuilder::*)()>(&StringBuilder::ToString)>(
        "ToString", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
} // namespace System::Text
