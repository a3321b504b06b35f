/*
 * Runs one HTTP exchange per request object on top of a CurlTransfer. Both the blocking and the
 * asynchronous call go through StartTransfer, which starts the transfer once and stores its key in
 * m_Transfer, so later calls join the same transfer. GetResponse waits for the head and turns it
 * into a response or a WebException. Start, abort and finalization share one lock, and an abort is
 * final: no transfer starts after it.
 */
#include "platform/runtime/System/Net/HttpWebRequest.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/AsyncResult.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/internal/AsyncCallWorkers.h"
#include "platform/runtime/internal/WorkerCallDelegate.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Net/HttpWebResponse.h"
#include "platform/runtime/System/Net/WebException.h"
#include "platform/runtime/System/Net/internal/CurlTransfer.h"
#include "platform/runtime/System/String.h"

#include <mutex>
#include <string>

namespace System::Net
{
namespace
{
// Guards the start and abort of requests (a request's fields are written by both).
std::mutex g_RequestLock;
} // namespace

// Holds the lock over the whole check and start, so two threads cannot both see m_Transfer as 0
// and start two transfers.
std::shared_ptr<internal::CurlTransfer> HttpWebRequest::StartTransfer()
{
    std::lock_guard<std::mutex> lock(g_RequestLock);
    if (m_Aborted)
        return nullptr;
    // Settings changed after the first start have no effect, because the existing transfer is
    // looked up and they are not read again.
    if (m_Transfer != 0)
        return internal::CurlTransfer::Find(m_Transfer);
    internal::CurlTransfer::Limits limits;
    // Zero or negative settings become 0, the value for no limit: a time-out of -1 gives 0, one of
    // 5000 stays 5000.
    limits.maxBytes = m_MaximumResponseBytes > 0 ? static_cast<uint64_t>(m_MaximumResponseBytes) : 0;
    limits.totalMilliseconds = m_Timeout > 0 ? m_Timeout : 0;
    internal::CurlTransfer::Request request;
    // The comparison is exact, and a null method counts as GET. Body and content type are passed
    // on only for a POST.
    request.post = m_Method != nullptr && String::ToUtf8(m_Method) == "POST";
    if (request.post && m_Body != nullptr)
        request.body.assign(reinterpret_cast<const char*>(m_Body->Data()), static_cast<size_t>(m_Body->GetLength()));
    if (request.post && m_ContentType != nullptr)
        request.contentType = String::ToUtf8(m_ContentType);
    if (m_CaFile != nullptr)
        request.caFile = String::ToUtf8(m_CaFile);
    std::shared_ptr<internal::CurlTransfer> transfer =
        internal::CurlTransfer::Start(String::ToUtf8(m_Url), limits, request);
    m_Transfer = internal::CurlTransfer::Keep(transfer);
    return transfer;
}

IAsyncResult* HttpWebRequest::BeginGetResponse(AsyncCallback* callback, Object* state)
{
    const std::shared_ptr<internal::CurlTransfer> transfer = StartTransfer();
    // The delegate calls GetResponse on this same request later; by then the transfer is already
    // running and StartTransfer merely finds it.
    Delegate* get = Delegate::Of<&WebRequest::GetResponse>(Runtime::ClassOf<Runtime::internal::WorkerCallDelegate>(), this);
    AsyncResult* call = AsyncResult::Create(get, nullptr, 0, callback, state);
    // After an abort there is no head to wait for, so the call is queued at once and its
    // GetResponse raises RequestCanceled.
    if (transfer == nullptr)
    {
        AsyncResult::Queue(call);
        return call;
    }
    // The call is held before the notification is set up, as the lambda needs the handle. It
    // captures that number, not the managed pointer.
    const uint32_t handle = Runtime::internal::HoldAsyncCall(call);
    transfer->WhenHeadKnown([handle] { Runtime::internal::QueueHeldAsyncCall(handle); });
    return call;
}

WebResponse* HttpWebRequest::GetResponse()
{
    const std::shared_ptr<internal::CurlTransfer> transfer = StartTransfer();
    if (transfer == nullptr)
        WebException::Raise("The request was aborted: The request was canceled.", WebExceptionStatus::RequestCanceled);
    const internal::CurlTransfer::Head head = transfer->WaitForHead();
    // An abort also ends the wait with a failed head, so the transfer is asked which of the two
    // happened.
    if (head.failed)
        WebException::Raise(head.error, transfer->IsAborted() ? WebExceptionStatus::RequestCanceled
                                                              : WebExceptionStatus::ConnectFailure);
    // Status 404 with reason "Not Found" raises "The remote server returned an error: (404) Not
    // Found." The transfer is stopped first because no response object will be there to read its
    // body.
    if (head.status >= 400)
    {
        transfer->Abort();
        WebException::Raise("The remote server returned an error: (" + std::to_string(head.status) + ") " + head.reason +
                                ".",
                            WebExceptionStatus::ProtocolError, head.status);
    }
    return HttpWebResponse::Over(transfer, head.status, head.contentLength);
}

void HttpWebRequest::Abort()
{
    std::lock_guard<std::mutex> lock(g_RequestLock);
    // Set even when nothing has started yet, so that a later GetResponse is refused as well.
    m_Aborted = true;
    if (std::shared_ptr<internal::CurlTransfer> transfer = internal::CurlTransfer::Find(m_Transfer))
        transfer->Abort();
    internal::CurlTransfer::Drop(m_Transfer);
}

void HttpWebRequest::set_Method(String* method)
{
    // Null becomes an empty name and is refused like any other, although an unset field means GET.
    // The check precedes the assignment, so a refused name leaves the old method in place.
    const std::string name = method == nullptr ? std::string() : String::ToUtf8(method);
    if (name != "GET" && name != "POST")
        Runtime::ThrowNotSupported("Only the GET and POST methods are supported.");
    m_Method = method;
}

void HttpWebRequest::Finalize()
{
    std::lock_guard<std::mutex> lock(g_RequestLock);
    internal::CurlTransfer::Drop(m_Transfer);
}

void HttpWebRequest::RegisterClass(Runtime::ClassBuilder<HttpWebRequest>& builder)
{
    builder.Field("m_Url", &HttpWebRequest::m_Url);
    builder.Field("m_Method", &HttpWebRequest::m_Method);
    builder.Field("m_ContentType", &HttpWebRequest::m_ContentType);
    builder.Field("m_Body", &HttpWebRequest::m_Body);
    builder.Field("m_CaFile", &HttpWebRequest::m_CaFile);
}
} // namespace System::Net
