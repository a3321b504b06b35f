/*
 * Joins the pending requests to the windows that show them. RegisterRequestWaitClasses gives the
 * UI manager two callbacks that turn a window load into a pending entry, and gives RequestWaitMgr
 * four that show and hide windows 3 and 4. Control thus runs both ways: a load can raise a wait,
 * and a wait can open a window. The helpers keep no state and fetch their manager on each call.
 */
#include "game/features/requests/views/RequestWaitWindow.h"

#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/entries/CacheWatchMgr.h"
#include "game/features/requests/views/LoadingWindow.h"
#include "game/features/requests/views/WaitWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

namespace
{
void ShowWaitWindow(bool withArgument)
{
    UIMgr* ui = UIMgr::get_Instance();
    if (!NuvraEngine::Object::op_Implicit(ui))
        return;
    auto* args = System::ArrayOf<int32_t>::New(withArgument ? 1 : 0);
    if (withArgument)
        args->At(0) = 1;
    ui->ShowWindow(RequestWaitMgr::kWaitWindowId, args);
}

void HideWaitWindow()
{
    UIMgr* ui = UIMgr::get_Instance();
    if (NuvraEngine::Object::op_Implicit(ui))
        ui->HideWindow(RequestWaitMgr::kWaitWindowId, false);
}

// The loading screen (window 4).
constexpr int32_t kLoadingScreenId = LoadingWindow::kWindowId;

void ShowLoadingScreen(bool flagged)
{
    UIMgr* ui = UIMgr::get_Instance();
    if (!NuvraEngine::Object::op_Implicit(ui))
        return;
    // LoadingWindow::OnShow takes {1} as effect mode and an empty array as a normal show with
    // picture and bar.
    auto* args = System::ArrayOf<int32_t>::New(flagged ? 1 : 0);
    if (flagged)
        args->At(0) = 1;
    ui->ShowWindow(kLoadingScreenId, args);
}

// A fade when asked and window 4 is a live loading screen (it hides itself when the fade ends);
// else window 4 hidden at once.
void HideLoadingScreen(bool fade)
{
    UIMgr* ui = UIMgr::get_Instance();
    if (!NuvraEngine::Object::op_Implicit(ui))
        return;
    LoadingWindow* screen = nullptr;
    // FadeOut takes about two seconds, one to black and one to clear, before it hides the window.
    if (fade && ui->TryGetWindow(kLoadingScreenId, screen) && NuvraEngine::Object::op_Implicit(screen))
        screen->FadeOut();
    else
        ui->HideWindow(kLoadingScreenId, true);
}

// A window load of the UI manager waits as a kind-1 entry of the window id.
constexpr int32_t kWindowLoadKind = 1;

// The id is cut to its low byte: 93 stays 93, 300 becomes 44. EndWindowLoadWait must cut it the
// same way, or Remove would look for a different entry than the one added here.
void BeginWindowLoadWait(int32_t windowId)
{
    RequestWaitMgr::get_Instance()->Add(kWindowLoadKind, static_cast<uint8_t>(windowId), 0, true, nullptr);
}

void EndWindowLoadWait(int32_t windowId)
{
    RequestWaitMgr::get_Instance()->Remove(kWindowLoadKind, static_cast<uint8_t>(windowId), 0);
}
} // namespace

void RegisterRequestWaitClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so a call arriving during registration returns at once.
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterRequestWaitMgrClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<CacheWatchMgr, System::Object>(game, "", "CacheWatchMgr");
    Runtime::RegisterClass<LoadingWindow, WindowBase>(game, "", "LoadingWindow");
    Runtime::RegisterClass<WaitWindow, WindowBase>(game, "", "WaitWindow");
    UIMgr::Services services;
    services.beginLoadWait = &BeginWindowLoadWait;
    services.endLoadWait = &EndWindowLoadWait;
    UIMgr::InstallServices(services);
    RequestWaitMgr::WaitWindowHost host;
    host.show = &ShowWaitWindow;
    host.hide = &HideWaitWindow;
    host.showLoading = &ShowLoadingScreen;
    host.hideLoading = &HideLoadingScreen;
    RequestWaitMgr::SetWaitWindowHost(host);
}
