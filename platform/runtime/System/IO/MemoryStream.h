// System::IO::MemoryStream ("System.IO.MemoryStream"): a stream over a byte[] in managed
// memory, laid out as the class library lays it out (_buffer, _origin, _position, _length,
// _capacity, _expandable, _writable, _exposable, _isOpen). An expandable stream grows its
// buffer to the larger of the needed size, 256 bytes and twice the capacity; a stream over a
// caller's buffer has fixed capacity and raises NotSupportedException ("Memory stream is not
// expandable.") when it would grow. The position may pass the length: a write there fills the
// gap with zeros. Seeking before the start raises IOException; use after Close raises
// ObjectDisposedException ("Cannot access a closed Stream."). One thread at a time.
#pragma once

#include "platform/runtime/System/IO/Stream.h"

#include <cstdint>

namespace System::IO
{
class MemoryStream final : public Stream
{
public:
    // Expandable, empty.
    MemoryStream() : MemoryStream(0) {}
    // Expandable; a negative capacity raises ArgumentOutOfRangeException.
    explicit MemoryStream(int32_t capacity);
    // Over the caller's buffer (its whole length is the stream's length), fixed in size; a null
    // buffer raises ArgumentNullException.
    explicit MemoryStream(ArrayOf<uint8_t>* buffer, bool writable = true);

    bool CanRead() const override { return m_IsOpen; }
    bool CanWrite() const override { return m_Writable; }
    bool CanSeek() const override { return m_IsOpen; }
    int64_t GetLength() const override;
    int64_t GetPosition() const override;
    // A negative position raises ArgumentOutOfRangeException.
    void SetPosition(int64_t position) override;
    int32_t Read(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count) override;
    void Write(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t length) override;
    void Close() override;
    int32_t ReadByte() override;
    void WriteByte(uint8_t value) override;

    int32_t GetCapacity() const;
    // Below the length raises ArgumentOutOfRangeException.
    void SetCapacity(int32_t capacity);
    // The bytes from the start to the length (works after Close too).
    ArrayOf<uint8_t>* ToArray() const;
    // The underlying buffer (may be longer than the length).
    ArrayOf<uint8_t>* GetBuffer() const { return m_Buffer; }

    static void RegisterClass(Runtime::ClassBuilder<MemoryStream>& builder);

private:
    void CheckOpen() const;
    void CheckWritable() const;
    // True when the buffer was replaced (its new tail is zero).
    bool EnsureCapacity(int32_t value);

    ArrayOf<uint8_t>* m_Buffer;
    int32_t m_Origin;
    int32_t m_Position;
    int32_t m_Length;
    int32_t m_Capacity;
    bool m_Expandable;
    bool m_Writable;
    bool m_Exposable;
    bool m_IsOpen;
};
} // namespace System::IO
