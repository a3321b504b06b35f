// WwwRequestMgr: the plain singleton of the web request service. It keeps the web service
// object (a WebServiceEx made at its first use, or one a caller installs) and starts its text
// fetch on the routine manager. The service's answer and the end of its exchange come in through
// OnAnswer and OnComplete (forwarded by the game root's WwwServiceForwarder): both switch the
// manager to its web-service mode and hand on to the service. Main thread.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class CoroutineEx;
class WebService;
namespace System
{
class String;
}

class WwwRequestMgr final : public Singleton<WwwRequestMgr>
{
public:
    static constexpr int32_t kIdleMode = 0;
    static constexpr int32_t kWebServiceMode = 1;

    WwwRequestMgr() {}
    void OnInit();

    WebService* get_Service() const { return service; }
    void set_Service(WebService* value);
    // Starts the service's text fetch; the routine record.
    CoroutineEx* StartFetch();
    void OnAnswer(System::String* text);
    void OnComplete();
    int32_t get_Mode() const { return mode; }

    static void RegisterClass(Runtime::ClassBuilder<WwwRequestMgr>& builder);

private:
    WebService* service = nullptr;
    int32_t mode = kIdleMode;
};
