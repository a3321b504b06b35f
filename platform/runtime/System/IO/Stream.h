// System::IO::Stream ("System.IO.Stream"): the base of byte streams. The base class supports
// nothing (every operation raises NotSupportedException); MemoryStream and FileStream override
// what they support. Read answers the number of bytes read (0 at the end), ReadByte -1 at the
// end. Buffer arguments are checked the class library's way: a null buffer raises
// ArgumentNullException, a negative offset or count ArgumentOutOfRangeException, a range past
// the buffer ArgumentException. Close releases the stream; most uses afterwards raise
// ObjectDisposedException. A stream is used by one thread at a time.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/IO/SeekOrigin.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class AsyncCallback;
class IAsyncResult;
} // namespace System

namespace System::IO
{
class Stream : public Object
{
public:
    virtual bool CanRead() const { return false; }
    virtual bool CanWrite() const { return false; }
    virtual bool CanSeek() const { return false; }
    virtual int64_t GetLength() const;
    virtual int64_t GetPosition() const;
    virtual void SetPosition(int64_t position);
    virtual int32_t Read(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count);
    virtual void Write(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count);
    virtual int64_t Seek(int64_t offset, SeekOrigin origin);
    virtual void SetLength(int64_t length);
    virtual void Flush() {}
    virtual void Close() {}
    // One byte (0 .. 255), or -1 at the end.
    virtual int32_t ReadByte();
    virtual void WriteByte(uint8_t value);
    void Dispose() { Close(); }

    // Read run on the runtime's workers (a stream whose data arrives from outside queues it once
    // the data is there); EndRead answers its count (or raises what it raised).
    // A result of another stream or operation raises ArgumentException.
    virtual IAsyncResult* BeginRead(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count, AsyncCallback* callback,
                            Object* state);
    int32_t EndRead(IAsyncResult* asyncResult);

    // Copies the rest of this stream into destination.
    void CopyTo(Stream* destination);

    static void RegisterClass(Runtime::ClassBuilder<Stream>& builder);

protected:
    static void CheckBufferArguments(const ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count);
    [[noreturn]] static void ThrowNoRead();
    [[noreturn]] static void ThrowNoWrite();
    [[noreturn]] static void ThrowNoSeek();
};
} // namespace System::IO
