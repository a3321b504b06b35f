#include "platform/runtime/System/Net/WebConnectionStream.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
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
#include <vector>

namespace System::Net
{
namespace
{
// A chain of reads on one worker: a read begun by a completion running here, with bytes already
// there, runs on this worker right after that completion returned instead of waking another
// worker for each block. After this many the next read goes through the queue again, so a fast
// transfer does not keep other queued calls waiting.
constexpr size_t kChainedReadLimit = 64;

struct ReadChain
{
    // Held calls begun during the chain, in order.
    std::vector<uint32_t> following;
    size_t chained = 0;
};

thread_local ReadChain* t_ReadChain = nullptr;

// Runs the read first, then every read begun meanwhile on this thread.
void RunReadChain(AsyncResult* first)
{
    ReadChain chain;
    ReadChain* outer = t_ReadChain;
    t_ReadChain = &chain;
    first->Run();
    for (size_t next = 0; next < chain.following.size(); ++next)
    {
        const uint32_t handle = chain.following[next];
        if (auto* call = static_cast<AsyncResult*>(Runtime::GCHandle::GetTarget(handle)))
            call->Run();
        Runtime::GCHandle::Free(handle);
    }
    t_ReadChain = outer;
}

// The read wrapped so that reads its completion begins run on the same worker.
AsyncResult* Chained(AsyncResult* call)
{
    Delegate* run = Delegate::Of<&RunReadChain>(Runtime::ClassOf<Runtime::internal::WorkerCallDelegate>(), nullptr);
    return AsyncResult::CreateTyped(run, nullptr, nullptr, call);
}
} // namespace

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
    // Only reads that continue through their own completion: one without a completion may be
    // waited for by End right here, which a read deferred behind this completion would never end.
    ReadChain* chain = t_ReadChain;
    if (chain != nullptr && callback != nullptr && chain->chained < kChainedReadLimit && transfer->IsReadable())
    {
        ++chain->chained;
        chain->following.push_back(Runtime::internal::HoldAsyncCall(call));
        return call;
    }
    const uint32_t handle = Runtime::internal::HoldAsyncCall(Chained(call));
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
