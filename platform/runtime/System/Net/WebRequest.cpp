/*
 * Chooses the request class for an address and supplies the asynchronous pair on top of the
 * synchronous GetResponse. BeginGetResponse wraps GetResponse in a delegate bound to this request
 * and starts it; EndGetResponse uses that binding to recognise its own calls before collecting the
 * result. GetResponse and Abort raise in the base, so a usable request class overrides them.
 */
#include "platform/runtime/System/Net/WebRequest.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/AsyncResult.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Net/HttpWebRequest.h"
#include "platform/runtime/System/Net/WebResponse.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/internal/WorkerCallDelegate.h"

#include <string>

namespace System::Net
{
namespace
{
bool HasScheme(const std::string& url, const char* scheme)
{
    const size_t length = std::char_traits<char>::length(scheme);
    if (url.size() < length)
        return false;
    for (size_t i = 0; i < length; ++i)
    {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i])
            return false;
    }
    return true;
}
} // namespace

WebRequest* WebRequest::Create(String* requestUriString)
{
    if (requestUriString == nullptr)
        Runtime::ThrowArgumentNull("requestUriString");
    const std::string url = String::ToUtf8(requestUriString);
    if (!HasScheme(url, "http://") && !HasScheme(url, "https://") && !HasScheme(url, "file://"))
        Runtime::ThrowNotSupported("The URI prefix is not recognized.");
    // A std::string can hold a null character, while a reader of its c_str(), as libcurl is, would
    // stop there and use a shorter address than the one checked.
    if (url.find('\0') != std::string::npos)
        Runtime::ThrowArgument("Invalid URI: The format of the URI could not be determined.", "requestUriString");
    return Runtime::New<HttpWebRequest>(requestUriString);
}

WebResponse* WebRequest::GetResponse()
{
    Runtime::ThrowNotImplemented("This method is not implemented by this class.");
}

void WebRequest::Abort()
{
    Runtime::ThrowNotImplemented("This method is not implemented by this class.");
}

IAsyncResult* WebRequest::BeginGetResponse(AsyncCallback* callback, Object* state)
{
    // GetResponse is virtual, so the pointer to member reaches the derived class's override.
    Delegate* call = Delegate::Of<&WebRequest::GetResponse>(Runtime::ClassOf<Runtime::internal::WorkerCallDelegate>(), this);
    return AsyncResult::Begin(call, nullptr, 0, callback, state);
}

WebResponse* WebRequest::EndGetResponse(IAsyncResult* asyncResult)
{
    if (asyncResult == nullptr)
        Runtime::ThrowArgumentNull("asyncResult");
    // A result of another class, one without a delegate, or one begun on another request is
    // refused here. The target comparison works because BeginGetResponse bound the delegate to
    // this.
    auto* call = dynamic_cast<AsyncResult*>(asyncResult);
    if (call == nullptr || call->GetAsyncDelegate() == nullptr || call->GetAsyncDelegate()->GetTarget() != this)
        Runtime::ThrowArgument("The IAsyncResult object was not returned from the corresponding asynchronous method on this class.",
                               "asyncResult");
    return static_cast<WebResponse*>(AsyncResult::End(call->GetAsyncDelegate(), asyncResult));
}

void WebRequest::RegisterClass(Runtime::ClassBuilder<WebRequest>&)
{
}
} // namespace System::Net
