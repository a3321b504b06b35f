/*
 * Performs one text fetch as a coroutine of at most two steps, calling back into the service that
 * created it. The first MoveNext yields the request and the second reads its result, so the caller
 * must resume only when the request has finished. Each path ends in state 2, after which MoveNext
 * just returns false.
 */
#include "game/net/web/WebTextFetchRoutine.h"

#include "engine/scripting/api/web/WWW.h"
#include "game/net/web/WebService.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <string>

namespace
{
System::String* FetchNote(const char* text)
{
    return System::String::NewUtf8(text);
}
} // namespace

// Expects address to be set already, since the report carries it. The done hook isn't run from
// here.
void WebTextFetchRoutine::Fail(System::String* error)
{
    service->OnError(System::String::Concat(FetchNote("Web text fetch failed: "), error));
    service->Report(WebService::kReportCategory, WebService::kFetchFailedCode, address, error);
    service->OnFailed();
}

bool WebTextFetchRoutine::MoveNext()
{
    current = nullptr;
    if (state == 0)
    {
        // Advanced before any hook runs, so a hook that throws can't make this step run twice.
        state = 1;
        System::String* error = nullptr;
        address = service->BuildAddress(error);
        if (address == nullptr)
        {
            // Skips state 1, where request would be dereferenced while still null.
            state = 2;
            // Joined without the path prefix and used only in the report; this text is never
            // requested.
            address = System::String::Concat(service->get_BaseUrl(), service->get_Path());
            Fail(error);
            return false;
        }
        service->OnStatus(System::String::Concat(FetchNote("Fetching "), address));
        service->Report(WebService::kReportCategory, WebService::kFetchStartedCode, address, FetchNote("fetch"));
        request = Runtime::New<NuvraEngine::WWW>(address);
        current = request;
        return true;
    }
    if (state != 1)
        return false;
    state = 2;
    System::String* error = request->get_error();
    // An empty error text counts as success, like null.
    if (error != nullptr && error->GetLength() > 0)
    {
        request->Dispose();
        Fail(error);
        return false;
    }
    // The size is checked on the raw bytes before the text is asked for.
    System::ArrayOf<uint8_t>* bytes = request->get_bytes();
    if (bytes != nullptr && bytes->GetLength() > WebService::kMaxTextBytes)
    {
        request->Dispose();
        Fail(FetchNote("The answer is larger than 1 MB."));
        return false;
    }
    // Taken before Dispose releases the request, and the hooks run after it.
    System::String* text = request->get_text();
    request->Dispose();
    service->OnStatus(FetchNote("Web text received"));
    service->OnText(text);
    service->OnDone();
    return false;
}

void WebTextFetchRoutine::Reset()
{
    Runtime::ThrowNotSupported();
}

void WebTextFetchRoutine::RegisterClass(Runtime::ClassBuilder<WebTextFetchRoutine>& builder)
{
    builder.Field("service", &WebTextFetchRoutine::service);
    builder.Field("address", &WebTextFetchRoutine::address);
    builder.Field("request", &WebTextFetchRoutine::request);
    builder.Field("current", &WebTextFetchRoutine::current);
    builder.Field("state", &WebTextFetchRoutine::state);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&WebTextFetchRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&WebTextFetchRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&WebTextFetchRoutine::Reset>("Reset", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
