#include "platform/runtime/System/Net/WebConnectionStream.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/AsyncResult.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/internal/AsyncCallWorkers.h"
#include "platform/runtime/internal/WorkerCallDelegate.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Net/WebException.h"
#include "platform/runtime/System/ObjectDisposedException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Net/internal/CurlTransfer.h"
#include "platform/runtime/Throw.h"

#include <string>

namespace System::Net
{
WebConnectionStream* WebConnectionStream::Over(const std::shared_ptr<internal::CurlTransfer>& transfer)
{
    WebConnectionStream* stream = Runtime::New<WebConnectionStream>();
    stream->m_Transfer.store(internal::CurlTransfer::Keep(transfer));
    return stream;
}

int32_t WebConnectionStream::Read(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    CheckBufferArguments(buffer, offset, count);
    const std::shared_ptr<internal::CurlTransfer> transfer = internal::CurlTransfer::Find(m_Transfer.load());
    if (transfer == nullptr)
        Runtime::Throw(Runtime::New<ObjectDisposedException>(nullptr, String::NewUtf8("Cannot access a closed stream.")));
    if (count == 0)
        return 0;
    int32_t copied = 0;
    std::string error;
    if (!transfer->Read(buffer->Data() + offset, count, copied, error))
        WebException::Raise(error, transfer->IsAborted() ? WebExceptionStatus::RequestCanceled
                                                         : WebExceptionStatus::ReceiveFailure);
    return copied;
}

IAsyncResult* WebConnectionStream::BeginRead(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count,
                                             AsyncCallback* callback, Object* state)
{
    CheckBufferArguments(buffer, offset, count);
    const std::shared_ptr<internal::CurlTransfer> transfer = internal::CurlTransfer::Find(m_Transfer.load());
    Delegate* read = Delegate::Of<&Stream::Read>(Runtime::ClassOf<Runtime::internal::WorkerCallDelegate>(), this);
    AsyncResult* call = AsyncResult::CreateTyped(read, callback, state, buffer, offset, count);
    if (transfer == nullptr)
    {
        // Closed: the read raises at once on a worker.
        AsyncResult::Queue(call);
        return call;
    }
    const uint32_t handle = Runtime::internal::HoldAsyncCall(call);
    transfer->WhenReadable([handle] { Runtime::internal::QueueHeldAsyncCall(handle); });
    return call;
}

void WebConnectionStream::Close()
{
    const int64_t key = m_Transfer.exchange(0);
    if (key == 0)
        return;
    if (std::shared_ptr<internal::CurlTransfer> transfer = internal::CurlTransfer::Find(key))
        transfer->Abort();
    internal::CurlTransfer::Drop(key);
}

void WebConnectionStream::Finalize()
{
    Close();
}

void WebConnectionStream::RegisterClass(Runtime::ClassBuilder<WebConnectionStream>&)
{
}
} // namespace System::Net
