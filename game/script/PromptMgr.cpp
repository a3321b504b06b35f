/*
 * Routes short messages to the tip window, and at startup registers the script-side classes and
 * connects TextUtil to the same route.
 */
#include "game/script/PromptMgr.h"

#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/windows/block5/windows/tip/TipWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void PromptMgr::ShowMessage(int32_t style, System::String* text)
{
    UIMgr* ui = UIMgr::get_Instance();
    TipWindow* window = nullptr;
    // The manager is tested first, so a dead one is never asked for the window; the window found
    // gets its own test below.
    if (!NuvraEngine::Object::op_Implicit(ui) || !ui->TryGetWindow(TipWindow::kWindowId, window))
        return;
    if (NuvraEngine::Object::op_Implicit(window))
        window->ShowTip(style, text, 0, false);
}

namespace
{
// A plain function for the handler pointer; it fetches the singleton at each call.
void ShowPromptTip(int32_t style, System::String* text)
{
    PromptMgr::get_Instance()->ShowMessage(style, text);
}
} // namespace

void RegisterGameScriptClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a nested call returns at once.
    s_Registered = true;
    RegisterTipWindowClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<PromptMgr, System::Object>(game, "", "PromptMgr");
    TextUtil::SetTipHandler(&ShowPromptTip);
}
