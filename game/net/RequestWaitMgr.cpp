#include "game/net/RequestWaitMgr.h"

#include "engine/scripting/api/core/Time.h"
#include "game/framework/TextUtil.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/net/PendingRequest.h"
#include "game/net/RequestWaitCallback.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"


namespace
{
RequestWaitMgr::WaitWindowHost s_WaitWindowHost;

void ShowWaitWindow(bool withArgument)
{
    if (s_WaitWindowHost.show != nullptr)
        s_WaitWindowHost.show(withArgument);
}

void HideWaitWindow()
{
    if (s_WaitWindowHost.hide != nullptr)
        s_WaitWindowHost.hide();
}

void ClearPendingRequests()
{
    RequestWaitMgr::get_Instance()->ClearAll();
}
} // namespace

void RequestWaitMgr::Add(int32_t kind, uint8_t group, uint8_t subtype, bool showWait, RequestWaitCallback* callback)
{
    if (IsUntracked(kind, group, subtype))
        return;
    if (pending == nullptr)
        pending = Runtime::New<System::Collections::Generic::List<PendingRequest*>>();
    auto* entry = Runtime::New<PendingRequest>();
    entry->kind = kind;
    entry->group = group;
    entry->subtype = subtype;
    entry->callback = callback;
    entry->remaining = kind == kNetworkKind ? kTimeout : 0.0f;
    pending->Add(entry);
    if (kind == kNetworkKind)
    {
        if (showWait)
            ShowWaitWindow(true);
        return;
    }
    busy = true;
    ShowWaitWindow(false);
}

void RequestWaitMgr::Remove(int32_t kind, uint8_t group, uint8_t subtype)
{
    const int32_t index = IndexOf(kind, group, subtype);
    if (index >= 0)
        pending->RemoveAt(index);
    if (kind != kNetworkKind)
        busy = false;
    if (GetPendingCount() == 0)
        HideWaitWindow();
}

void RequestWaitMgr::Tick()
{
    TickBy(NuvraEngine::Time::get_deltaTime());
}

void RequestWaitMgr::TickBy(float deltaTime)
{
    frameDeltaTime = deltaTime;
    // A callback may add or remove entries: the entry is taken again by index each time.
    for (int32_t i = 0; pending != nullptr && i < pending->GetCount(); ++i)
    {
        PendingRequest* entry = pending->Get(i);
        if (entry->kind != kNetworkKind)
            continue;
        entry->remaining -= deltaTime;
        if (entry->remaining > 0.0f)
        {
            if (entry->remaining <= kLongWait)
            {
                if (entry->callback != nullptr)
                {
                    entry->callback->Invoke(true);
                    // Go on after this entry wherever it is now; when it went, at its place.
                    const int32_t now = pending != nullptr ? pending->IndexOf(entry) : -1;
                    i = now >= 0 ? now : i - 1;
                }
                else
                {
                    ShowWaitWindow(false);
                }
            }
            continue;
        }
        RequestWaitCallback* callback = entry->callback;
        ClearAll();
        ResUpdateMgr::ShowDisconnectDialog(TextUtil::GetText(kTimeoutText));
        if (callback != nullptr)
            callback->Invoke(false);
        return;
    }
}

void RequestWaitMgr::ClearAll()
{
    busy = false;
    if (pending != nullptr)
        pending->Clear();
    HideWaitWindow();
}

bool RequestWaitMgr::IsUntracked(int32_t kind, int32_t group, int32_t subtype)
{
    return kind == kNetworkKind && group == 1 && (subtype == 9 || subtype == 51);
}

std::string RequestWaitMgr::DescribePending() const
{
    static const char* const kKindNames[] = {"LocalTask", "WindowLoad", "ServerRequest"};
    std::string lines;
    for (int32_t i = 0; pending != nullptr && i < pending->GetCount(); ++i)
    {
        const PendingRequest* entry = pending->Get(i);
        lines += entry->kind >= 0 && entry->kind <= 2 ? kKindNames[entry->kind] : "Unknown";
        lines += " " + std::to_string(entry->group) + "/" + std::to_string(entry->subtype) + "\n";
    }
    return lines;
}

void RequestWaitMgr::ShowLoadingScreenFlagged()
{
    if (s_WaitWindowHost.showLoading != nullptr)
        s_WaitWindowHost.showLoading(true);
}

void RequestWaitMgr::ShowLoadingScreen()
{
    if (s_WaitWindowHost.showLoading != nullptr)
        s_WaitWindowHost.showLoading(false);
}

void RequestWaitMgr::HideLoadingScreen(bool fade)
{
    if (s_WaitWindowHost.hideLoading != nullptr)
        s_WaitWindowHost.hideLoading(fade);
}

int32_t RequestWaitMgr::GetPendingCount() const
{
    return pending == nullptr ? 0 : pending->GetCount();
}

bool RequestWaitMgr::HasPending(int32_t kind, uint8_t group, uint8_t subtype) const
{
    return IndexOf(kind, group, subtype) >= 0;
}

int32_t RequestWaitMgr::IndexOf(int32_t kind, uint8_t group, uint8_t subtype) const
{
    for (int32_t i = 0; pending != nullptr && i < pending->GetCount(); ++i)
    {
        const PendingRequest* entry = pending->Get(i);
        if (entry->kind == kind && entry->group == group && entry->subtype == subtype)
            return i;
    }
    return -1;
}

void RequestWaitMgr::RegisterClass(Runtime::ClassBuilder<RequestWaitMgr>& builder)
{
    builder.Field("pending", &RequestWaitMgr::pending);
    builder.Field("busy", &RequestWaitMgr::busy);
    builder.Field("frameDeltaTime", &RequestWaitMgr::frameDeltaTime);
}

void PendingRequest::RegisterClass(Runtime::ClassBuilder<PendingRequest>& builder)
{
    builder.Field("kind", &PendingRequest::kind);
    builder.Field("group", &PendingRequest::group);
    builder.Field("subtype", &PendingRequest::subtype);
    builder.Field("callback", &PendingRequest::callback);
    builder.Field("remaining", &PendingRequest::remaining);
}

void RequestWaitMgr::SetWaitWindowHost(const WaitWindowHost& host)
{
    s_WaitWindowHost = host;
}

void RegisterRequestWaitMgrClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<RequestWaitCallback, System::MulticastDelegate>(game, "", "RequestWaitCallback");
    Runtime::RegisterClass<PendingRequest, System::Object>(game, "", "PendingRequest");
    Runtime::RegisterClass<RequestWaitMgr, System::Object>(game, "", "RequestWaitMgr");
    ResUpdateMgr::DialogHost host;
    host.clearPendingRequests = &ClearPendingRequests;
    ResUpdateMgr::SetDialogHost(host);
}
