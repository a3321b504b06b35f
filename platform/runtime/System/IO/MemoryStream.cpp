/*
 * Keeps a stream in one byte array, either its own growing buffer or an array supplied by the
 * caller. m_Position, m_Length and m_Capacity are indexes into that array, and the public values
 * are these minus m_Origin. Writes and SetLength reach SetCapacity through EnsureCapacity, which
 * swaps in a larger array when needed. Bytes between the old length and a new one must read as
 * zero, so each path that lengthens the stream clears them or relies on a fresh array.
 */
#include "platform/runtime/System/IO/MemoryStream.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/IO/IOException.h"
#include "platform/runtime/System/ObjectDisposedException.h"
#include "platform/runtime/System/String.h"

#include <cstring>
#include <limits>

namespace System::IO
{
namespace
{
constexpr int32_t kMaxLength = std::numeric_limits<int32_t>::max();
constexpr const char* kLengthMessage = "Stream length must be non-negative and less than 2^31 - 1 - origin.";

[[noreturn]] void ThrowSeekBeforeBegin()
{
    Runtime::Throw(Runtime::New<IOException>(
        String::NewUtf8("An attempt was made to move the position before the beginning of the stream.")));
}
} // namespace

MemoryStream::MemoryStream(int32_t capacity)
{
    if (capacity < 0)
        Runtime::ThrowArgumentOutOfRange("capacity", "Capacity must be positive.");
    // Length, position and origin are not set here; the stream counts on them starting at zero.
    m_Buffer = ArrayOf<uint8_t>::New(capacity);
    m_Capacity = capacity;
    m_Expandable = true;
    m_Writable = true;
    m_Exposable = true;
    m_IsOpen = true;
}

MemoryStream::MemoryStream(ArrayOf<uint8_t>* buffer, bool writable)
{
    if (buffer == nullptr)
        Runtime::ThrowArgumentNull("buffer");
    // Uses the caller's array itself, so writes show up in it and its changes show up in reads.
    // m_Expandable is not set, which fixes the size, and the whole array counts as content from
    // the start.
    m_Buffer = buffer;
    m_Length = buffer->GetLength();
    m_Capacity = buffer->GetLength();
    m_Writable = writable;
    m_IsOpen = true;
}

void MemoryStream::CheckOpen() const
{
    if (!m_IsOpen)
        Runtime::Throw(Runtime::New<ObjectDisposedException>(nullptr, String::NewUtf8("Cannot access a closed Stream.")));
}

void MemoryStream::CheckWritable() const
{
    // Comes first because Close also clears m_Writable; a closed stream should report that it is
    // closed, not that it is read-only.
    CheckOpen();
    if (!m_Writable)
        ThrowNoWrite();
}

// Grows to the largest of the request, 256 and twice the old capacity, so repeated small writes do
// not copy each time. From 256, a request for 300 gives 512 and one for 1000 gives 1000. True
// means that the array was replaced, which callers use to skip clearing.
bool MemoryStream::EnsureCapacity(int32_t value)
{
    if (value <= m_Capacity)
        return false;
    int64_t capacity = value;
    if (capacity < 256)
        capacity = 256;
    // Doubling is done in 64 bits because twice a capacity above 2^30 does not fit an int32_t; the
    // cap below brings it back into range.
    if (capacity < 2 * static_cast<int64_t>(m_Capacity))
        capacity = 2 * static_cast<int64_t>(m_Capacity);
    if (capacity > kMaxLength)
        capacity = kMaxLength;
    SetCapacity(static_cast<int32_t>(capacity));
    return true;
}

int32_t MemoryStream::GetCapacity() const
{
    CheckOpen();
    return m_Capacity - m_Origin;
}

void MemoryStream::SetCapacity(int32_t capacity)
{
    CheckOpen();
    if (capacity < m_Length)
        Runtime::ThrowArgumentOutOfRange("value", "capacity was less than the current size.");
    if (!m_Expandable && capacity != m_Capacity)
        Runtime::ThrowNotSupported("Memory stream is not expandable.");
    if (!m_Expandable || capacity == m_Capacity)
        return;
    // Only the first m_Length bytes are carried over. The rest is taken to be zero in a new array,
    // and old leftovers past the length are dropped.
    ArrayOf<uint8_t>* buffer = ArrayOf<uint8_t>::New(capacity);
    if (m_Length > 0)
        std::memcpy(buffer->Data(), m_Buffer->Data(), static_cast<size_t>(m_Length));
    m_Buffer = buffer;
    m_Capacity = capacity;
}

int64_t MemoryStream::GetLength() const
{
    CheckOpen();
    return m_Length - m_Origin;
}

int64_t MemoryStream::GetPosition() const
{
    CheckOpen();
    return m_Position - m_Origin;
}

void MemoryStream::SetPosition(int64_t position)
{
    if (position < 0)
        Runtime::ThrowArgumentOutOfRange("value", "Non-negative number required.");
    CheckOpen();
    // The position may lie past the length, up to this limit. Nothing is allocated until a write
    // happens there.
    if (position > kMaxLength - m_Origin)
        Runtime::ThrowArgumentOutOfRange("value", kLengthMessage);
    m_Position = m_Origin + static_cast<int32_t>(position);
}

int32_t MemoryStream::Read(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    CheckBufferArguments(buffer, offset, count);
    CheckOpen();
    // Negative when the position is past the end, which the test below turns into 0 bytes read.
    int32_t n = m_Length - m_Position;
    if (n > count)
        n = count;
    if (n <= 0)
        return 0;
    // The target can be the very array this stream wraps, so the ranges may overlap and memcpy
    // would not do.
    std::memmove(buffer->Data() + offset, m_Buffer->Data() + m_Position, static_cast<size_t>(n));
    m_Position += n;
    return n;
}

int32_t MemoryStream::ReadByte()
{
    CheckOpen();
    if (m_Position >= m_Length)
        return -1;
    return m_Buffer->Data()[m_Position++];
}

void MemoryStream::Write(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    CheckBufferArguments(buffer, offset, count);
    CheckWritable();
    // Added in 64 bits so that a position near the limit plus count cannot wrap to a negative
    // index.
    const int64_t end = static_cast<int64_t>(m_Position) + count;
    if (end > kMaxLength)
        Runtime::Throw(Runtime::New<IOException>(String::NewUtf8("Stream was too long.")));
    const int32_t i = static_cast<int32_t>(end);
    if (i > m_Length)
    {
        // A seek past the end leaves a gap that may hold old bytes. With length 10, position 20
        // and count 5 inside the capacity, bytes 10 to 24 are cleared, then 20 to 24 are written.
        bool mustZero = m_Position > m_Length;
        if (i > m_Capacity && EnsureCapacity(i))
            mustZero = false;
        if (mustZero)
            std::memset(m_Buffer->Data() + m_Length, 0, static_cast<size_t>(i - m_Length));
        m_Length = i;
    }
    if (count > 0)
        std::memmove(m_Buffer->Data() + m_Position, buffer->Data() + offset, static_cast<size_t>(count));
    m_Position = i;
}

void MemoryStream::WriteByte(uint8_t value)
{
    CheckWritable();
    if (m_Position >= m_Length)
    {
        const int32_t newLength = m_Position + 1;
        bool mustZero = m_Position > m_Length;
        if (newLength > m_Capacity && EnsureCapacity(newLength))
            mustZero = false;
        // Clears the gap only; the byte at m_Position is written just below.
        if (mustZero)
            std::memset(m_Buffer->Data() + m_Length, 0, static_cast<size_t>(m_Position - m_Length));
        m_Length = newLength;
    }
    m_Buffer->Data()[m_Position++] = value;
}

int64_t MemoryStream::Seek(int64_t offset, SeekOrigin origin)
{
    CheckOpen();
    // Bounding offset first keeps the sum below within 64 bits, since base is never above the
    // int32_t maximum.
    if (offset > kMaxLength)
        Runtime::ThrowArgumentOutOfRange("offset", kLengthMessage);
    int64_t base;
    switch (origin)
    {
    case SeekOrigin::Begin:
        base = m_Origin;
        break;
    case SeekOrigin::Current:
        base = m_Position;
        break;
    case SeekOrigin::End:
        base = m_Length;
        break;
    default:
        Runtime::ThrowArgument("Invalid seek origin.");
    }
    const int64_t position = base + offset;
    if (position < m_Origin)
        ThrowSeekBeforeBegin();
    if (position > kMaxLength)
        Runtime::ThrowArgumentOutOfRange("offset", kLengthMessage);
    m_Position = static_cast<int32_t>(position);
    return m_Position - m_Origin;
}

void MemoryStream::SetLength(int64_t length)
{
    if (length < 0 || length > kMaxLength - m_Origin)
        Runtime::ThrowArgumentOutOfRange("value", kLengthMessage);
    CheckWritable();
    const int32_t newLength = m_Origin + static_cast<int32_t>(length);
    const bool allocated = EnsureCapacity(newLength);
    // Shrinking leaves old bytes in the array. Going from 10 to 4 and then to 8 must clear bytes 4
    // to 7, or the old content would come back.
    if (!allocated && newLength > m_Length)
        std::memset(m_Buffer->Data() + m_Length, 0, static_cast<size_t>(newLength - m_Length));
    m_Length = newLength;
    if (m_Position > newLength)
        m_Position = newLength;
}

// Leaves m_Buffer and m_Length in place, so ToArray, which does not check for an open stream,
// still returns the content after Close.
void MemoryStream::Close()
{
    m_IsOpen = false;
    m_Writable = false;
    m_Expandable = false;
}

ArrayOf<uint8_t>* MemoryStream::ToArray() const
{
    // Copies the content up to the length, without spare capacity and regardless of the position.
    ArrayOf<uint8_t>* result = ArrayOf<uint8_t>::New(m_Length - m_Origin);
    if (m_Length > m_Origin)
        std::memcpy(result->Data(), m_Buffer->Data() + m_Origin, static_cast<size_t>(m_Length - m_Origin));
    return result;
}

void MemoryStream::RegisterClass(Runtime::ClassBuilder<MemoryStream>& builder)
{
    // The strings are the names under which the runtime knows these fields, separate from the C++
    // member names.
    builder.Field("_buffer", &MemoryStream::m_Buffer);
    builder.Field("_origin", &MemoryStream::m_Origin);
    builder.Field("_position", &MemoryStream::m_Position);
    builder.Field("_length", &MemoryStream::m_Length);
    builder.Field("_capacity", &MemoryStream::m_Capacity);
    builder.Field("_expandable", &MemoryStream::m_Expandable);
    builder.Field("_writable", &MemoryStream::m_Writable);
    builder.Field("_exposable", &MemoryStream::m_Exposable);
    builder.Field("_isOpen", &MemoryStream::m_IsOpen);
    builder.Method<&MemoryStream::ToArray>("ToArray", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
} // namespace System::IO
