// WebServiceEx: the web service the game keeps: the base service with its busy flag read and
// cleared, and the prompts of a failed exchange (the done hook first, then a retry dialog of texts
// 980008 and 21247 centred through the installed host, or a tip of style 7 through TextUtil's
// tip handler). Main thread.
#pragma once

#include "game/net/web/WebService.h"

class WebServiceEx : public WebService
{
public:
    static constexpr uint32_t kRetryTitleText = 980008;
    static constexpr uint32_t kRetryBodyText = 21247;
    static constexpr int32_t kCentred = 4;
    static constexpr int32_t kTipStyle = 7;

    WebServiceEx() {}

    bool IsBusy() const { return Busy; }
    void ClearBusy() { Busy = false; }
    void ShowRetryPrompt();
    void ShowErrorPrompt(System::String* text);

    static void RegisterClass(Runtime::ClassBuilder<WebServiceEx>& builder);
};
