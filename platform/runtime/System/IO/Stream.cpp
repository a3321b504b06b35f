/*
 * Turns the primitive virtual calls into the base class's remaining operations. Length, position,
 * seeking and raw reads and writes end in one of three throwing helpers unless a derived class
 * overrides them, while ReadByte, WriteByte and CopyTo are built on the virtual Read and Write, so
 * overriding those two is enough to make them work. BeginRead hands Read to a delegate bound to
 * this stream, and EndRead uses that binding to match a result to its stream.
 */
#include "platform/runtime/System/IO/Stream.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/AsyncResult.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/internal/WorkerCallDelegate.h"

namespace System::IO
{
int64_t Stream::GetLength() const
{
    ThrowNoSeek();
}

int64_t Stream::GetPosition() const
{
    ThrowNoSeek();
}

void Stream::SetPosition(int64_t)
{
    ThrowNoSeek();
}

int32_t Stream::Read(ArrayOf<uint8_t>*, int32_t, int32_t)
{
    ThrowNoRead();
}

void Stream::Write(ArrayOf<uint8_t>*, int32_t, int32_t)
{
    ThrowNoWrite();
}

int64_t Stream::Seek(int64_t, SeekOrigin)
{
    ThrowNoSeek();
}

void Stream::SetLength(int64_t)
{
    ThrowNoSeek();
}

int32_t Stream::ReadByte()
{
    ArrayOf<uint8_t>* one = ArrayOf<uint8_t>::New(1);
    // Read answering 0 means the end. A byte widens from uint8_t, so 0xFF comes back as 255 and
    // can't be mistaken for the -1.
    return Read(one, 0, 1) == 0 ? -1 : one->Data()[0];
}

void Stream::WriteByte(uint8_t value)
{
    ArrayOf<uint8_t>* one = ArrayOf<uint8_t>::New(1);
    one->Data()[0] = value;
    Write(one, 0, 1);
}

IAsyncResult* Stream::BeginRead(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count, AsyncCallback* callback,
                               Object* state)
{
    // Checked here on the calling thread, so a bad range raises at once and not later from
    // EndRead.
    CheckBufferArguments(buffer, offset, count);
    Delegate* call = Delegate::Of<&Stream::Read>(Runtime::ClassOf<Runtime::internal::WorkerCallDelegate>(), this);
    return AsyncResult::BeginTyped(call, callback, state, buffer, offset, count);
}

int32_t Stream::EndRead(IAsyncResult* asyncResult)
{
    if (asyncResult == nullptr)
        Runtime::ThrowArgumentNull("asyncResult");
    auto* call = dynamic_cast<AsyncResult*>(asyncResult);
    // The delegate made by BeginRead has this stream as its target, so a result begun on another
    // stream fails the comparison. The null tests come first because GetTarget is called through
    // the delegate.
    if (call == nullptr || call->GetAsyncDelegate() == nullptr || call->GetAsyncDelegate()->GetTarget() != this)
        Runtime::ThrowArgument("The IAsyncResult object was not returned from the corresponding asynchronous method on this class.",
                               "asyncResult");
    return Runtime::Unbox<int32_t>(AsyncResult::End(call->GetAsyncDelegate(), asyncResult));
}

void Stream::CopyTo(Stream* destination)
{
    if (destination == nullptr)
        Runtime::ThrowArgumentNull("destination");
    ArrayOf<uint8_t>* buffer = ArrayOf<uint8_t>::New(81920);
    // A short read is normal, so only the n bytes just read are written. The loop stops at the
    // first read that answers 0.
    for (int32_t n = Read(buffer, 0, buffer->GetLength()); n > 0; n = Read(buffer, 0, buffer->GetLength()))
        destination->Write(buffer, 0, n);
}

void Stream::CheckBufferArguments(const ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    if (buffer == nullptr)
        Runtime::ThrowArgumentNull("buffer");
    if (offset < 0)
        Runtime::ThrowArgumentOutOfRange("offset", "Non-negative number required.");
    if (count < 0)
        Runtime::ThrowArgumentOutOfRange("count", "Non-negative number required.");
    // Subtracting can't overflow because offset is already known to be non-negative. With a length
    // of 10 and offset 8, count 2 passes and 3 raises; offset 10 with count 0 passes.
    if (buffer->GetLength() - offset < count)
        Runtime::ThrowArgument("Offset and length were out of bounds for the array or count is greater than the number of elements from index to the end of the source collection.");
}

void Stream::ThrowNoRead()
{
    Runtime::ThrowNotSupported("Stream does not support reading.");
}

void Stream::ThrowNoWrite()
{
    Runtime::ThrowNotSupported("Stream does not support writing.");
}

void Stream::ThrowNoSeek()
{
    Runtime::ThrowNotSupported("Stream does not support seeking.");
}

void Stream::RegisterClass(Runtime::ClassBuilder<Stream>& builder)
{
    builder.Method<&Stream::GetLength>("get_Length", Runtime::kMethodPublic | Runtime::kMethodVirtual | Runtime::kMethodSpecialName);
    builder.Method<&Stream::GetPosition>("get_Position", Runtime::kMethodPublic | Runtime::kMethodVirtual | Runtime::kMethodSpecialName);
    builder.Method<&Stream::Flush>("Flush", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&Stream::Close>("Close", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
} // namespace System::IO
