// System::Net::WebRequest ("System.Net.WebRequest"): the base of requests made by address.
// Create answers an HttpWebRequest for "http:", "https:" and "file:" addresses (one transport
// serves all three) and raises NotSupportedException ("The URI prefix is not recognized.") for
// any other; a null address raises ArgumentNullException. The base class supports nothing.
// BeginGetResponse runs GetResponse on the runtime's workers; EndGetResponse answers it (or
// raises what it raised). Any attached thread; one request per thread at a time.
#pragma once

#include "platform/runtime/System/Object.h"

namespace System
{
class AsyncCallback;
class IAsyncResult;
class String;
} // namespace System

namespace System::Net
{
class WebResponse;

class WebRequest : public Object
{
public:
    static WebRequest* Create(String* requestUriString);

    virtual WebResponse* GetResponse();
    virtual void Abort();
    virtual String* get_RequestUri() const { return nullptr; }
    virtual IAsyncResult* BeginGetResponse(AsyncCallback* callback, Object* state);
    WebResponse* EndGetResponse(IAsyncResult* asyncResult);

    static void RegisterClass(Runtime::ClassBuilder<WebRequest>& builder);
};
} // namespace System::Net
