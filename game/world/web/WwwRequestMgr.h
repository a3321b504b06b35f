// WwwRequestMgr: the plain singleton of the web request service. It keeps the web service
// object (a WebServiceEx made at its first use, or one a caller installs) and starts its text
// fetch on the routine manager. Main thread.
#pragma once

#include "game/framework/Singleton.h"

class CoroutineEx;
class WebService;

class WwwRequestMgr final : public Singleton<WwwRequestMgr>
{
public:
    WwwRequestMgr() {}
    void OnInit();

    WebService* get_Service() const { return service; }
    void set_Service(WebService* value);
    // Starts the service's text fetch; the routine record.
    CoroutineEx* StartFetch();

    static void RegisterClass(Runtime::ClassBuilder<WwwRequestMgr>& builder);

private:
    WebService* service = nullptr;
};
