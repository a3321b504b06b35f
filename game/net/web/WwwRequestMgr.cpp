/*
 * Holds the current web service and passes the fetch, the answer and the completion on to it.
 */
#include "game/net/web/WwwRequestMgr.h"

#include "game/framework/CoroutineMgr.h"
#include "game/net/web/WebServiceEx.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"

void WwwRequestMgr::OnInit()
{
    service = Runtime::New<WebServiceEx>();
}

void WwwRequestMgr::set_Service(WebService* value)
{
    // The other methods use service without a null check, so null is refused here and the earlier
    // service stays.
    if (value == nullptr)
        Runtime::ThrowArgumentNull("value");
    service = value;
}

CoroutineEx* WwwRequestMgr::StartFetch()
{
    return CoroutineMgr::StartRoutine(service->FetchText());
}

void WwwRequestMgr::OnAnswer(System::String* text)
{
    // Set before the service runs, so its hooks already see the web-service mode.
    mode = kWebServiceMode;
    service->OnAnswer(text);
}

void WwwRequestMgr::OnComplete()
{
    mode = kWebServiceMode;
    service->OnComplete();
}

void WwwRequestMgr::RegisterClass(Runtime::ClassBuilder<WwwRequestMgr>& builder)
{
    builder.Field("service", &WwwRequestMgr::service);
    builder.Field("mode", &WwwRequestMgr::mode);
}
