#include "game/features/prompts/PromptMgr.h"
#include "game/features/reports/ClientReportMgr.h"
#include "game/framework/pay/PayDialog.h"
#include "game/framework/pay/PayReport.h"
#include "game/net/web/WebService.h"
#include "game/ui/UIMgr.h"

#include <string>

namespace
{
// Window 3 (the wait) shown with the arguments, hidden with notice; nothing when it is already in
// that state.
void ShowOrHideWindow3(bool show, System::ArrayOf<int32_t>* args)
{
    UIMgr* ui = UIMgr::get_Instance();
    const bool visible = ui->IsWindowVisible(3);
    if (show && !visible)
        ui->ShowWindow(3, args);
    else if (!show && visible)
        ui->HideWindow(3, true);
}

// The web service's dialog: no buttons, in the alignment it asks for.
void ShowWebServiceDialog(System::String* title, System::String* text, int32_t alignment)
{
    PromptMgr::get_Instance()->ShowTwoButtonDialog(title, text, nullptr, 0, nullptr, 0, System::String::NewUtf8(""), alignment);
}

// The payment channels' wait: window 3 without an argument list.
void ShowOrHideWaitWindow(bool show)
{
    ShowOrHideWindow3(show, nullptr);
}

// The web service's wait: window 3 with an empty argument list.
void ShowOrHideWebServiceWait(bool show)
{
    ShowOrHideWindow3(show, show ? System::ArrayOf<int32_t>::New(0) : nullptr);
}

// The web service's and the payment channels' reports go to the game server as client reports.
void SendClientReport(int32_t category, int32_t code, System::String* source, System::String* extra)
{
    ClientReportMgr::get_Instance()->Report(category, code, source, extra);
}

void SendPayReport(int32_t kind, int32_t subKind, const std::string& text, const std::string& extra)
{
    SendClientReport(kind, subKind, System::String::NewUtf8(text.c_str()), System::String::NewUtf8(extra.c_str()));
}
} // namespace

// The client reports: the web service's and the payment channels' reports; the web service's
// dialog, and its wait and the payment channels' (window 3).
void RegisterReports()
{
    PayReport::SetHook(&SendPayReport);
    PayDialog::SetWaitWindow(&ShowOrHideWaitWindow);
    WebService::InstallHost({&ShowOrHideWebServiceWait, &SendClientReport, &ShowWebServiceDialog});
}
