#include "game/framework/update/ResUpdateMgr.h"

#include "game/framework/DialogCallback.h"
#include "engine/scripting/api/core/Debug.h"
#include "game/framework/TextUtil.h"
#include "game/framework/update/ResUpdateRoutine.h"
#include "game/framework/update/ResUpdater.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
ResUpdateMgr::DialogHost g_DialogHost;
DialogCallback* g_LostConnectionAction = nullptr;
uint32_t g_LostConnectionActionHandle = 0;
int32_t g_FailState = 0;
uint32_t g_UpdaterHandle = 0;
ResUpdater* g_Updater = nullptr;
void (*g_RestartAction)() = nullptr;
std::string g_DownloadPage;
std::string g_Note;

System::String* MgrText(const char* text)
{
    return System::String::NewUtf8(text);
}

void QuitAction(System::Object*, int32_t)
{
    ResUpdateMgr::Quit();
}
void RestartAction(System::Object*, int32_t)
{
    ResUpdateMgr::RestartStartup();
}
void DownloadPageAction(System::Object*, int32_t)
{
    ResUpdateMgr::OpenDownloadPageAndQuit();
}

template <void (*F)(System::Object*, int32_t)>
DialogCallback* ActionOf()
{
    return static_cast<DialogCallback*>(System::Delegate::Of<F>(Runtime::ClassOf<DialogCallback>(), nullptr));
}

void ShowUpdateDialog(System::String* message, DialogCallback* confirm)
{
    if (g_DialogHost.showTwoButtonDialog != nullptr)
        g_DialogHost.showTwoButtonDialog(TextUtil::GetCommonText(0), message, nullptr, 0, confirm, 0,
                                         TextUtil::GetCommonText(ResUpdateMgr::kConfirmLabelText),
                                         ResUpdateMgr::kDialogStyle);
    if (g_DialogHost.hideDialogExtra != nullptr)
        g_DialogHost.hideDialogExtra();
}
} // namespace

System::String* ResUpdateMgr::GetNote()
{
    return MgrText(g_Note.c_str());
}

void ResUpdateMgr::SetNote(System::String* text)
{
    g_Note = text != nullptr ? System::String::ToUtf8(text) : std::string();
}

ResUpdater* ResUpdateMgr::GetUpdater()
{
    if (g_Updater == nullptr)
    {
        g_Updater = Runtime::New<ResUpdater>();
        g_UpdaterHandle = Runtime::GCHandle::New(g_Updater);
    }
    return g_Updater;
}

System::Collections::IEnumerator* ResUpdateMgr::EnsureUpdated()
{
    return Runtime::New<ResUpdateRoutine>(GetUpdater(), ResUpdateRoutine::kEnsure);
}

void ResUpdateMgr::ShowNoNetworkDialog()
{
    ShowUpdateDialog(MgrText("No network connection. Check your connection and start the game again."),
                     ActionOf<&QuitAction>());
}

void ResUpdateMgr::ShowClientOutdatedDialog()
{
    SetFailState(static_cast<int32_t>(ResFailState::ClientOutdated));
    ShowUpdateDialog(MgrText("A new version of the game is available. Please install it to go on."),
                     ActionOf<&DownloadPageAction>());
}

void ResUpdateMgr::ShowContentChangedDialog()
{
    ShowUpdateDialog(MgrText("The game content has changed. Please start the game again."), ActionOf<&QuitAction>());
}

System::String* ResUpdateMgr::GetDownloadFailedText()
{
    return MgrText("Downloading the game content failed. Please start the game again.");
}

System::String* ResUpdateMgr::GetListFailedText()
{
    return MgrText("The content list could not be read. Tap to try again.");
}

void ResUpdateMgr::ShowDownloadFailedDialog()
{
    ShowUpdateDialog(GetDownloadFailedText(), ActionOf<&QuitAction>());
}

void ResUpdateMgr::ShowServerErrorDialog()
{
    ShowUpdateDialog(MgrText("The content server is not available now. Please try again later."),
                     ActionOf<&QuitAction>());
}

void ResUpdateMgr::ShowListFailedDialog()
{
    ShowUpdateDialog(GetListFailedText(), ActionOf<&RestartAction>());
}

void ResUpdateMgr::ShowServerListFailedDialog()
{
    ShowUpdateDialog(MgrText("The server list could not be fetched. Tap to try again."), ActionOf<&RestartAction>());
}

void ResUpdateMgr::Quit()
{
    NuvraEngine::Application::Quit();
}

void ResUpdateMgr::OpenDownloadPageAndQuit()
{
    if (!g_DownloadPage.empty())
        NuvraEngine::Application::OpenURL(MgrText(g_DownloadPage.c_str()));
    Quit();
}

void ResUpdateMgr::RestartStartup()
{
    if (g_RestartAction != nullptr)
        g_RestartAction();
}

void ResUpdateMgr::SetRestartAction(void (*restart)())
{
    g_RestartAction = restart;
}

void ResUpdateMgr::SetDownloadPage(System::String* address)
{
    g_DownloadPage = address != nullptr ? System::String::ToUtf8(address) : std::string();
}

int32_t ResUpdateMgr::GetFailState()
{
    return g_FailState;
}

void ResUpdateMgr::SetFailState(int32_t state)
{
    g_FailState = state;
}

void ResUpdateMgr::SetDialogHost(const DialogHost& host)
{
    if (host.clearPendingRequests != nullptr)
        g_DialogHost.clearPendingRequests = host.clearPendingRequests;
    if (host.showTwoButtonDialog != nullptr)
        g_DialogHost.showTwoButtonDialog = host.showTwoButtonDialog;
    if (host.hideDialogExtra != nullptr)
        g_DialogHost.hideDialogExtra = host.hideDialogExtra;
}

void ResUpdateMgr::ResetDialogHost()
{
    g_DialogHost = DialogHost();
    SetLostConnectionAction(nullptr);
}

void ResUpdateMgr::SetLostConnectionAction(DialogCallback* action)
{
    if (g_LostConnectionActionHandle != 0)
        Runtime::GCHandle::Free(g_LostConnectionActionHandle);
    g_LostConnectionActionHandle = action != nullptr ? Runtime::GCHandle::New(action) : 0;
    g_LostConnectionAction = action;
}

System::String* ResUpdateMgr::GetLostConnectionTitle()
{
    return System::String::NewUtf8("Connection lost");
}

void ResUpdateMgr::ShowDisconnectDialog(System::String* reason)
{
    if (g_DialogHost.clearPendingRequests != nullptr)
        g_DialogHost.clearPendingRequests();
    if (g_DialogHost.showTwoButtonDialog != nullptr)
        g_DialogHost.showTwoButtonDialog(GetLostConnectionTitle(), reason, nullptr, 0, g_LostConnectionAction, 0,
                                         TextUtil::GetCommonText(kConfirmLabelText), kDialogStyle);
    if (g_DialogHost.hideDialogExtra != nullptr)
        g_DialogHost.hideDialogExtra();
}
