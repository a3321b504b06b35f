/*
 * Creates managed UTF-16 strings in one allocation each, converts them to and from UTF-8, and
 * compares, hashes, joins and slices them. Creation either copies units straight in
 * (NewFromUnitBytes) or reserves a string with NewUninitialized and fills it through
 * GetCharsForInit before anyone else sees it. UTF-8 input is decoded by one helper, run once to
 * count units and once to write them. The sole shared state is the empty string, published through
 * an atomic pointer.
 */
#include "platform/runtime/System/String.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/internal/AllocationCache.h"

#include <atomic>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace System
{
namespace
{
// Byte offset of the first unit: the 16-byte header plus the 4-byte length. It has to agree with
// the position of m_FirstChar, since GetChars reads from there.
constexpr size_t kCharsOffset = 20;

// Continuation bytes have the top bits 10, so they run from 0x80 to 0xBF.
bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Decodes one UTF-8 sequence at bytes[index]: answers the code point and advances index. A
// malformed, overlong, truncated or out-of-range sequence gives U+FFFD and consumes its first
// byte only.
uint32_t DecodeUtf8(const unsigned char* bytes, int32_t length, int32_t& index)
{
    const unsigned char lead = bytes[index];
    const int32_t left = length - index;
    if (lead < 0x80)
    {
        index += 1;
        return lead;
    }
    // Leads 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which is
    // overlong. Example: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
    if (lead >= 0xC2 && lead <= 0xDF && left >= 2 && IsContinuation(bytes[index + 1]))
    {
        const uint32_t point = (static_cast<uint32_t>(lead & 0x1F) << 6) | (bytes[index + 1] & 0x3F);
        index += 2;
        return point;
    }
    if (lead >= 0xE0 && lead <= 0xEF && left >= 3 && IsContinuation(bytes[index + 1]) &&
        IsContinuation(bytes[index + 2]))
    {
        const uint32_t point = (static_cast<uint32_t>(lead & 0x0F) << 12) |
                               (static_cast<uint32_t>(bytes[index + 1] & 0x3F) << 6) | (bytes[index + 2] & 0x3F);
        // Smaller values fit in two bytes, so E0 80 80 is overlong and falls through to the
        // replacement. Surrogate values pass this test on purpose of the round trip: ED A0 80
        // gives 0xD800.
        if (point >= 0x800)
        {
            index += 3;
            return point;
        }
    }
    if (lead >= 0xF0 && lead <= 0xF4 && left >= 4 && IsContinuation(bytes[index + 1]) &&
        IsContinuation(bytes[index + 2]) && IsContinuation(bytes[index + 3]))
    {
        const uint32_t point = (static_cast<uint32_t>(lead & 0x07) << 18) |
                               (static_cast<uint32_t>(bytes[index + 1] & 0x3F) << 12) |
                               (static_cast<uint32_t>(bytes[index + 2] & 0x3F) << 6) | (bytes[index + 3] & 0x3F);
        // Lead F0 can still spell an overlong value and lead F4 one above 0x10FFFF, so the lead
        // byte alone does not settle the range.
        if (point >= 0x10000 && point <= 0x10FFFF)
        {
            index += 4;
            return point;
        }
    }
    // Advancing by one byte makes the following bytes be judged on their own: a text ending in E2
    // 82 yields two U+FFFD units, one for each byte.
    index += 1;
    return 0xFFFD;
}

// Null until GetEmpty first publishes a string; not changed after that.
std::atomic<String*> s_Empty{nullptr};
} // namespace

String* String::NewUninitialized(int32_t length)
{
    if (length < 0)
        Runtime::ThrowArgumentOutOfRange("length");
    // The length is widened before the terminator is added, so the largest int32 length does not
    // overflow. Five units take 20 + 6 * 2 = 32 bytes.
    const size_t size = kCharsOffset + (static_cast<size_t>(length) + 1) * sizeof(char16_t);
    void* storage = Runtime::detail::AllocateObjectStorage(Runtime::ClassOf<String>(), size);
    String* string = new (storage) String;
    string->m_Length = length;
    return string;
}

String* String::NewUtf16(const char16_t* units, int32_t length)
{
    if (units == nullptr && length > 0)
        Runtime::ThrowArgumentNull("value");
    return NewFromUnitBytes(units, length);
}

// Works on bytes and memcpy because the source may be unaligned for char16_t. It does not test
// bytes for null; NewUtf16 does that before calling.
String* String::NewFromUnitBytes(const void* bytes, int32_t length)
{
    if (length < 0)
        Runtime::ThrowArgumentOutOfRange("length");
    // Exact size and one pass over the units: the header, the length and the terminator are
    // written here, the units copied once, nothing cleared first. Texts of a message are short:
    // the thread's cache is taken here and up to 32 bytes are copied without a call.
    const size_t unitBytes = static_cast<size_t>(length) * sizeof(char16_t);
    const size_t size = kCharsOffset + unitBytes + sizeof(char16_t);
    void* storage = Runtime::internal::AllocateCollected(size, true);
    if (storage == nullptr)
        Runtime::ThrowOutOfMemory();
    *reinterpret_cast<Runtime::Class**>(static_cast<char*>(storage) + Runtime::kClassPointerOffset) =
        Runtime::ClassOf<String>();
    String* string = new (storage) String;
    string->m_Length = length;
    // The units from the storage's own address (the same as GetCharsForInit).
    char* chars = static_cast<char*>(storage) + kCharsOffset;
    const char* from = static_cast<const char*>(bytes);
    // Two fixed 16-byte copies, one from each end, cover every size from 16 to 32 and may overlap.
    // For 10 units (20 bytes) they write bytes 0 to 15 and 4 to 19. The next branch does the same
    // with 8-byte copies; shorter or longer texts take the general copy.
    if (unitBytes >= 16 && unitBytes <= 32)
    {
        std::memcpy(chars, from, 16);
        std::memcpy(chars + unitBytes - 16, from + unitBytes - 16, 16);
    }
    else if (unitBytes >= 8 && unitBytes < 16)
    {
        std::memcpy(chars, from, 8);
        std::memcpy(chars + unitBytes - 8, from + unitBytes - 8, 8);
    }
    else if (unitBytes > 0)
        std::memcpy(chars, from, unitBytes);
    std::memset(chars + unitBytes, 0, sizeof(char16_t));
    return string;
}

String* String::NewUtf8(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t length = std::strlen(text);
    if (length > 0x7FFFFFFF)
        Runtime::ThrowOutOfMemory();
    return NewUtf8(text, static_cast<int32_t>(length));
}

// Pure ASCII takes a widening path with no decoding. Any byte of 0x80 or more sends the whole text
// through the two-pass decoder.
String* String::NewUtf8(const char* bytes, int32_t length)
{
    if (length < 0)
        Runtime::ThrowArgumentOutOfRange("length");
    if (bytes == nullptr && length > 0)
        Runtime::ThrowArgumentNull("bytes");
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes);
    // Plain ASCII, the usual case, is one unit a byte: found and widened sixteen bytes at a time.
    int32_t ascii = 0;
#if defined(__SSE2__)
    // The mask gathers the top bit of each of the 16 bytes, so zero means that all are below 0x80.
    // The loop below finishes the tail, or finds the exact non-ASCII byte.
    while (ascii + 16 <= length &&
           _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + ascii))) == 0)
        ascii += 16;
#endif
    while (ascii < length && data[ascii] < 0x80)
        ++ascii;
    if (ascii == length)
    {
        String* string = NewUninitialized(length);
        char16_t* out = string->GetCharsForInit();
        int32_t i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        for (; i + 16 <= length; i += 16)
        {
            // Interleaving with zero bytes turns each byte into a little-endian 16-bit unit: the
            // low eight bytes fill out[i] to out[i + 7], the high eight the next eight units.
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
        }
#endif
        for (; i < length; ++i)
            out[i] = static_cast<char16_t>(data[i]);
        return string;
    }
    // First pass: count the units so that the string is allocated at its exact size. A sequence
    // never yields more units than it has bytes, so the count fits int32. Example: sequences of 2,
    // 3 and 4 bytes give 1 + 1 + 2 = 4 units.
    int64_t units = 0;
    for (int32_t index = 0; index < length;)
        units += DecodeUtf8(data, length, index) >= 0x10000 ? 2 : 1;
    String* string = NewUninitialized(static_cast<int32_t>(units));
    char16_t* out = string->GetCharsForInit();
    // Second pass: it must decode exactly as the counting pass did, or the writes would not match
    // the allocated length.
    for (int32_t index = 0; index < length;)
    {
        const uint32_t point = DecodeUtf8(data, length, index);
        // Code points above 0xFFFF become a surrogate pair. For 0x1F600 the offset is 0xF600: its
        // upper bits 0x3D give 0xD83D, its low ten bits 0x200 give 0xDE00.
        if (point >= 0x10000)
        {
            *out++ = static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
        else
        {
            *out++ = static_cast<char16_t>(point);
        }
    }
    return string;
}

String* String::GetEmpty()
{
    String* empty = s_Empty.load(std::memory_order_acquire);
    if (empty != nullptr)
        return empty;
    String* created = NewUninitialized(0);
    // Several threads may get here at once, and one exchange wins. A loser finds the winner's
    // string in empty, returns that, and drops its own.
    if (s_Empty.compare_exchange_strong(empty, created))
    {
        Runtime::GCHandle::New(created);
        return created;
    }
    return empty;
}

char16_t String::At(int32_t index) const
{
    // The unsigned comparison catches negative indexes too: -1 becomes 4294967295.
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(m_Length))
        Runtime::ThrowIndexOutOfRange();
    return GetChars()[index];
}

// Appends to out and keeps what it already holds; null units or a length of zero or less add
// nothing.
void String::Utf16ToUtf8(const char16_t* units, int32_t length, std::string& out)
{
    if (units == nullptr || length <= 0)
        return;
    // Four bytes per unit always suffice: out grows once and is cut to what was written.
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(length) * 4);
    char* buffer = out.data() + start;
    size_t produced = 0;
    for (int32_t i = 0; i < length; ++i)
    {
        uint32_t point = units[i];
        // The bound on i + 1 comes before the read, so a high surrogate at the very end counts as
        // unpaired and is encoded alone.
        if (point >= 0xD800 && point <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
        {
            // The constant folds both surrogate bases and the 0x10000 offset into one subtraction:
            // (0xD800 << 10) + 0xDC00 - 0x10000. For D83D DE00 this gives 0x361D200 - 0x35FDC00 =
            // 0x1F600.
            point = (point << 10) + units[i + 1] - 0x35FDC00;
            ++i;
        }
        if (point < 0x80)
        {
            buffer[produced++] = static_cast<char>(point);
        }
        else if (point < 0x800)
        {
            buffer[produced++] = static_cast<char>(0xC0 | (point >> 6));
            buffer[produced++] = static_cast<char>(0x80 | (point & 0x3F));
        }
        else if (point < 0x10000)
        {
            buffer[produced++] = static_cast<char>(0xE0 | (point >> 12));
            buffer[produced++] = static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            buffer[produced++] = static_cast<char>(0x80 | (point & 0x3F));
        }
        else
        {
            buffer[produced++] = static_cast<char>(0xF0 | (point >> 18));
            buffer[produced++] = static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            buffer[produced++] = static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            buffer[produced++] = static_cast<char>(0x80 | (point & 0x3F));
        }
    }
    out.resize(start + produced);
}

std::string String::ToUtf8() const
{
    std::string result;
    Utf16ToUtf8(GetChars(), m_Length, result);
    return result;
}

std::string String::ToUtf8(const String* string)
{
    return string == nullptr ? std::string() : string->ToUtf8();
}

// Pointer equality also covers two nulls. Comparing lengths first lets memcmp run over one common
// size.
bool String::Equals(const String* a, const String* b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr || a->m_Length != b->m_Length)
        return false;
    return std::memcmp(a->GetChars(), b->GetChars(), static_cast<size_t>(a->m_Length) * sizeof(char16_t)) == 0;
}

// Just the sign of the result matters: it is the difference of the first unequal units or, after a
// common prefix, of the lengths. "ab" against "abc" gives -1.
int32_t String::CompareOrdinal(const String* a, const String* b)
{
    if (a == b)
        return 0;
    if (a == nullptr)
        return -1;
    if (b == nullptr)
        return 1;
    const int32_t common = a->m_Length < b->m_Length ? a->m_Length : b->m_Length;
    for (int32_t i = 0; i < common; ++i)
    {
        const int32_t difference = static_cast<int32_t>(a->GetChars()[i]) - static_cast<int32_t>(b->GetChars()[i]);
        if (difference != 0)
            return difference;
    }
    return a->m_Length - b->m_Length;
}

// A null text matches nothing. The final length test rejects a text that is merely a prefix of the
// string.
bool String::EqualsAscii(const char* text) const
{
    if (text == nullptr)
        return false;
    const char16_t* chars = GetChars();
    int32_t i = 0;
    for (; text[i] != '\0'; ++i)
    {
        if (i >= m_Length || chars[i] != static_cast<unsigned char>(text[i]))
            return false;
    }
    return i == m_Length;
}

// Creates a new string even when one or both operands are null or empty.
String* String::Concat(const String* a, const String* b)
{
    const int32_t lengthA = a ? a->m_Length : 0;
    const int32_t lengthB = b ? b->m_Length : 0;
    if (static_cast<int64_t>(lengthA) + lengthB > 0x7FFFFFFF)
        Runtime::ThrowOutOfMemory();
    String* result = NewUninitialized(lengthA + lengthB);
    if (lengthA > 0)
        std::memcpy(result->GetCharsForInit(), a->GetChars(), static_cast<size_t>(lengthA) * sizeof(char16_t));
    if (lengthB > 0)
        std::memcpy(result->GetCharsForInit() + lengthA, b->GetChars(), static_cast<size_t>(lengthB) * sizeof(char16_t));
    return result;
}

String* String::Substring(int32_t start, int32_t length) const
{
    if (start < 0 || start > m_Length)
        Runtime::ThrowArgumentOutOfRange("startIndex");
    // Subtracting start instead of adding length avoids overflow. In a string of 5 units, start 3
    // allows at most 2, and start 5 allows just 0.
    if (length < 0 || length > m_Length - start)
        Runtime::ThrowArgumentOutOfRange("length");
    return NewUtf16(GetChars() + start, length);
}

bool String::Equals(Object* other)
{
    if (other == this)
        return true;
    if (other == nullptr || Runtime::GetObjectClass(other) != GetClass())
        return false;
    return Equals(this, static_cast<const String*>(other));
}

// Each step multiplies by 33 and mixes in one unit, wrapping modulo 2^32. "a" gives 5381 * 33 =
// 177573, then 177573 ^ 97 = 177604. Equal strings hash equally, in line with Equals.
int32_t String::GetHashCode()
{
    uint32_t hash = 5381;
    const char16_t* chars = GetChars();
    for (int32_t i = 0; i < m_Length; ++i)
        hash = (hash * 33) ^ chars[i];
    return static_cast<int32_t>(hash);
}

void String::RegisterClass(Runtime::ClassBuilder<String>& builder)
{
    builder.Field("m_stringLength", &String::m_Length);
    builder.Field("m_firstChar", &String::m_FirstChar);
    builder.Property<&String::GetLength>("Length");
}
} // namespace System
