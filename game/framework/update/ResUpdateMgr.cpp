#include "game/framework/update/ResUpdateMgr.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Time.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/framework/update/AssetCallback.h"
#include "game/framework/update/AssetLoadedCallback.h"
#include "game/framework/update/AssetRequestRoutine.h"
#include "game/framework/update/AssetWaitRoutine.h"
#include "game/framework/update/BulkLoadRoutine.h"
#include "game/framework/update/DataHolder.h"
#include "game/framework/update/DownloadMgr.h"
#include "game/framework/update/FetchBytesRoutine.h"
#include "game/framework/update/LoadDoneCallback.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/PendingLoad.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/UnloadUnusedRoutine.h"
#include "game/framework/update/ResUpdateRoutine.h"
#include "game/framework/update/ResUpdater.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/String.h"

#include <string>
#include <utility>

namespace
{
ResUpdateMgr::DialogHost g_DialogHost;
DialogCallback* g_LostConnectionAction = nullptr;
uint32_t g_LostConnectionActionHandle = 0;
int32_t g_FailState = 0;
std::string g_FailReason;
bool g_ServerListRefused = false;
uint32_t g_UpdaterHandle = 0;
ResUpdater* g_Updater = nullptr;
void (*g_RestartAction)() = nullptr;
std::string g_DownloadPage;
std::string g_Note;
// The bulk-load throttle.
int32_t g_LoadsInFlight = 0;
constexpr int32_t kLoadLimit = 10;
System::Collections::Generic::List<PendingLoad*>* g_PendingLoads = nullptr;
uint32_t g_PendingLoadsHandle = 0;
// The two address formats of FetchBytes: {0} the base address, {1} the name, {2} the game time.
constexpr const char* kBytesUrlFormatWithTime = "{0}{1}?{2}";
constexpr const char* kBytesUrlFormat = "{0}{1}";

ResUpdateMgr::AssetRoutineSource g_AssetRoutineSource = nullptr;
ResUpdateMgr::AssetLookup g_AssetLookup = nullptr;

System::Collections::Generic::List<PendingLoad*>* PendingLoads()
{
    if (g_PendingLoads == nullptr)
    {
        g_PendingLoads = Runtime::New<System::Collections::Generic::List<PendingLoad*>>();
        g_PendingLoadsHandle = Runtime::GCHandle::New(g_PendingLoads);
    }
    return g_PendingLoads;
}

// {0}, {1} and {2} of a fixed format replaced by the three texts.
std::string FillFormat(const char* format, const std::string (&values)[3])
{
    std::string out;
    for (const char* at = format; *at != 0; ++at)
    {
        if (at[0] == '{' && at[1] >= '0' && at[1] <= '2' && at[2] == '}')
        {
            out += values[at[1] - '0'];
            at += 2;
        }
        else
            out += *at;
    }
    return out;
}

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

CoroutineEx* ResUpdateMgr::LoadAssetOfClass(System::String* name, Runtime::Class* assetClass,
                                            AssetLoadedCallback* callback)
{
    ObjectHolder* holder = Runtime::New<ObjectHolder>();
    return CoroutineMgr::StartRoutine(LoadAssetRoutineOfClass(name, assetClass, holder, callback));
}

System::Collections::IEnumerator* ResUpdateMgr::LoadAssetRoutineOfClass(System::String* name,
                                                                        Runtime::Class* assetClass,
                                                                        ObjectHolder* holder,
                                                                        AssetLoadedCallback* callback)
{
    // A missing holder is the routine's own error at its first step (NullReferenceException).
    if (g_AssetRoutineSource != nullptr)
        return g_AssetRoutineSource(name, assetClass, holder);
    return Runtime::New<AssetRequestRoutine>(name, assetClass, holder, callback);
}

System::Collections::IEnumerator* ResUpdateMgr::LoadAssetWaitRoutineOfClass(System::String* name,
                                                                            Runtime::Class* assetClass,
                                                                            ObjectHolder* holder)
{
    return Runtime::New<AssetWaitRoutine>(name, assetClass, holder);
}

ResUpdateMgr::AssetRoutineSource ResUpdateMgr::SetAssetRoutineSource(AssetRoutineSource source)
{
    g_AssetLookup = nullptr;
    return std::exchange(g_AssetRoutineSource, source);
}

ResUpdateMgr::AssetLookup ResUpdateMgr::SetAssetLookup(AssetLookup lookup)
{
    return std::exchange(g_AssetLookup, lookup);
}

bool ResUpdateMgr::MayHoldAsset(System::String* name)
{
    return g_AssetLookup == nullptr || g_AssetLookup(name);
}

System::Collections::IEnumerator* ResUpdateMgr::LoadAll(System::ArrayOf<System::String*>* names, AssetCallback* onAsset)
{
    return Runtime::New<BulkLoadRoutine>(names, onAsset);
}

System::Collections::IEnumerator* ResUpdateMgr::BeginBulkLoad(System::String* name, AssetCallback* onAsset)
{
    ++g_LoadsInFlight;
    LoadDoneCallback* done = static_cast<LoadDoneCallback*>(
        System::Delegate::Of<&ResUpdateMgr::OnLoadFinished>(Runtime::ClassOf<LoadDoneCallback>(), nullptr));
    return GetUpdater()->LoadAsset(name, onAsset, done);
}

void ResUpdateMgr::QueuePendingLoad(System::String* name, AssetCallback* onAsset)
{
    PendingLoads()->Add(Runtime::New<PendingLoad>(name, onAsset));
}

void ResUpdateMgr::OnLoadFinished()
{
    --g_LoadsInFlight;
    System::Collections::Generic::List<PendingLoad*>* pending = PendingLoads();
    if (pending->GetCount() == 0)
        return;
    // Taken off the queue before it starts: a load that ends in its first step comes back here.
    PendingLoad* item = pending->Get(0);
    pending->RemoveAt(0);
    CoroutineMgr::StartRoutine(BeginBulkLoad(item->name, item->onAsset));
}

System::String* ResUpdateMgr::GetDownloadSizeText()
{
    if (DownloadMgr::GetByteProgress() == 0.0f)
        return MgrText(kWaitingText);
    return System::StringFormatter::Format(kSizeTextFormat,
                                           {DownloadMgr::GetReceivedSizeText(), DownloadMgr::GetTotalSizeText()});
}

System::String* ResUpdateMgr::GetDownloadCountText()
{
    return System::StringFormatter::Format(
        kCountTextFormat, {Runtime::Box(DownloadMgr::get_UnpackedCount()), Runtime::Box(DownloadMgr::get_ReceivedCount())});
}

float ResUpdateMgr::GetDownloadProgress()
{
    return DownloadMgr::GetByteProgress();
}

float ResUpdateMgr::GetQueueProgress()
{
    return DownloadMgr::GetUnpackProgress();
}

float ResUpdateMgr::GetOperationProgress()
{
    auto* operation = dynamic_cast<NuvraEngine::AsyncOperation*>(GetUpdater()->GetOperation());
    return operation != nullptr ? operation->get_progress() : 0.0f;
}

int32_t ResUpdateMgr::GetLoadsInFlight()
{
    return g_LoadsInFlight;
}

int32_t ResUpdateMgr::GetLoadLimit()
{
    return kLoadLimit;
}

int32_t ResUpdateMgr::GetPendingLoadCount()
{
    return PendingLoads()->GetCount();
}

bool ResUpdateMgr::Retain(System::String* bundleName)
{
    GetUpdater()->AddResident(bundleName);
    return true;
}

void ResUpdateMgr::Release(System::String* bundleName)
{
    if (GetUpdater()->RemoveResident(bundleName))
        GetUpdater()->Unload(bundleName);
}

System::Collections::IEnumerator* ResUpdateMgr::UnloadUnused()
{
    return Runtime::New<UnloadUnusedRoutine>();
}

System::String* ResUpdateMgr::BytesUrl(System::String* name, bool withTime)
{
    const std::string values[3] = {System::String::ToUtf8(ResPath::BaseUrl()),
                                   name != nullptr ? System::String::ToUtf8(name) : std::string(),
                                   System::Number::FormatSingle(NuvraEngine::Time::get_time())};
    return MgrText(FillFormat(withTime ? kBytesUrlFormatWithTime : kBytesUrlFormat, values).c_str());
}

System::Collections::IEnumerator* ResUpdateMgr::FetchBytes(System::String* name, DataHolder* holder, bool withTime)
{
    return Runtime::New<FetchBytesRoutine>(BytesUrl(name, withTime), holder);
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
    g_ServerListRefused = true;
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

bool ResUpdateMgr::HasRestartAction()
{
    return g_RestartAction != nullptr;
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
    if (state == 0)
    {
        g_FailReason.clear();
        g_ServerListRefused = false;
    }
}

bool ResUpdateMgr::IsServerListRefused()
{
    return g_ServerListRefused;
}

void ResUpdateMgr::ReportFetchFailure(System::String* url, System::String* error)
{
    std::string text = "Content fetch failed: ";
    // The address without its query (the time suffix).
    const std::string address = url != nullptr ? System::String::ToUtf8(url) : std::string("(no address)");
    text += address.substr(0, address.find('?'));
    text += ": ";
    text += error != nullptr && error->GetLength() > 0 ? System::String::ToUtf8(error) : std::string("no reason given");
    NuvraEngine::Debug::LogError(System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size())));
    if (g_FailReason.empty())
        g_FailReason = text.substr(sizeof("Content fetch failed: ") - 1);
}

const std::string& ResUpdateMgr::GetFailReason()
{
    return g_FailReason;
}

void ResUpdateMgr::ResetAccount()
{
    if (g_DialogHost.resetAccount != nullptr)
        g_DialogHost.resetAccount();
}

void ResUpdateMgr::SetDialogHost(const DialogHost& host)
{
    if (host.clearPendingRequests != nullptr)
        g_DialogHost.clearPendingRequests = host.clearPendingRequests;
    if (host.showTwoButtonDialog != nullptr)
        g_DialogHost.showTwoButtonDialog = host.showTwoButtonDialog;
    if (host.hideDialogExtra != nullptr)
        g_DialogHost.hideDialogExtra = host.hideDialogExtra;
    if (host.resetAccount != nullptr)
        g_DialogHost.resetAccount = host.resetAccount;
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
    // The dialog always says something: a reason whose text the tables lack shows the title's.
    if (System::String::IsNullOrEmpty(reason))
        reason = System::String::NewUtf8("The connection to the game server was lost.");
    if (g_DialogHost.clearPendingRequests != nullptr)
        g_DialogHost.clearPendingRequests();
    if (g_DialogHost.showTwoButtonDialog != nullptr)
        g_DialogHost.showTwoButtonDialog(GetLostConnectionTitle(), reason, nullptr, 0, g_LostConnectionAction, 0,
                                         TextUtil::GetCommonText(kConfirmLabelText), kDialogStyle);
    if (g_DialogHost.hideDialogExtra != nullptr)
        g_DialogHost.hideDialogExtra();
}
