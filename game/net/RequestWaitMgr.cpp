/*
 * Lists the requests that wait for a reply and ends a wait by reply, by time-out or by clearing
 * everything. Entries stand in one list in order of arrival; a removed entry leaves a null gap, so
 * the positions kept in the id dictionary and in the same-id chains stay valid. Add appends and
 * links an entry, the packet dispatch calls Remove just before a reply's handler runs, and the
 * per-frame tick counts network entries down. The first entry to run out clears the whole list and
 * brings up the disconnect dialog.
 */
#include "game/net/RequestWaitMgr.h"

#include "engine/scripting/api/core/Time.h"
#include "game/framework/TextUtil.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/net/NetClient.h"
#include "game/net/PendingRequest.h"
#include "game/net/RequestWaitCallback.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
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

// A plain function for the dialog host's function pointer; the manager instance is looked up at
// each call.
void ClearPendingRequests()
{
    RequestWaitMgr::get_Instance()->ClearAll();
}
} // namespace

namespace
{
// Gaps are closed once there are more of them than entries, and at least this many.
constexpr int32_t kCompactGaps = 256;
} // namespace

// Group and subtype take the low 16 bits and kind the bits above, so distinct ids never share a
// key: kind 2, group 1, subtype 9 gives 131072 + 256 + 9 = 131337.
int64_t RequestWaitMgr::KeyOf(int32_t kind, uint8_t group, uint8_t subtype)
{
    return static_cast<int64_t>(kind) << 16 | static_cast<int64_t>(group) << 8 | subtype;
}

// The top 10 bits of the mixed product give a bit number from 0 to 1023, hence a word index of 0
// to 15 in idFilter.
int32_t RequestWaitMgr::FilterBitOf(int64_t key)
{
    const uint64_t mixed = static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull;
    return static_cast<int32_t>(mixed >> (64 - 10));
}

void RequestWaitMgr::MarkInFilter(int64_t key)
{
    const int32_t bit = FilterBitOf(key);
    idFilter[bit >> 6] |= uint64_t{1} << (bit & 63);
}

// False proves that the id is not listed. True may also come from another id on the same bit or
// from an entry already removed, since bits are cleared only by ResetStorage and Compact.
bool RequestWaitMgr::MayBeListed(int64_t key) const
{
    const int32_t bit = FilterBitOf(key);
    return (idFilter[bit >> 6] >> (bit & 63) & 1) != 0;
}

void RequestWaitMgr::EnsureStorage()
{
    if (pending == nullptr)
        pending = Runtime::New<System::Collections::Generic::List<PendingRequest*>>();
    if (firstById == nullptr)
        firstById = Runtime::New<System::Collections::Generic::Dictionary<int64_t, int32_t>>();
}

// Keeps the list and dictionary objects for reuse. Positions restart at 0, so the dictionary, head
// and filter must be cleared together with the list.
void RequestWaitMgr::ResetStorage()
{
    if (pending != nullptr)
        pending->Clear();
    if (firstById != nullptr)
        firstById->Clear();
    liveCount = 0;
    head = 0;
    for (uint64_t& word : idFilter)
        word = 0;
}

// Appends the entry to its id's chain without walking it. With entries of one id at 3, 7 and 9,
// the dictionary holds 3, nextSame runs 7, 9, -1, and entry 3 has lastSame 9. Needs the entry
// already in the list, and positions linked in ascending order, so that the oldest stays first.
void RequestWaitMgr::Link(PendingRequest* entry, int32_t position)
{
    const int64_t key = KeyOf(entry->kind, entry->group, entry->subtype);
    MarkInFilter(key);
    entry->nextSame = -1;
    int32_t first = -1;
    if (firstById->TryGetValue(key, first))
    {
        PendingRequest* firstEntry = pending->Get(first);
        pending->Get(firstEntry->lastSame)->nextSame = position;
        firstEntry->lastSame = position;
    }
    else
    {
        firstById->Set(key, position);
        entry->lastSame = position;
    }
}

// Closing the gaps moves entries, which invalidates every stored position; dictionary, filter and
// chains are therefore rebuilt from the new list. liveCount does not change.
void RequestWaitMgr::Compact()
{
    auto* live = Runtime::New<System::Collections::Generic::List<PendingRequest*>>(liveCount);
    for (int32_t i = head; i < pending->GetCount(); ++i)
        if (PendingRequest* entry = pending->Get(i))
            live->Add(entry);
    pending = live;
    firstById->Clear();
    for (uint64_t& word : idFilter)
        word = 0;
    head = 0;
    for (int32_t i = 0; i < pending->GetCount(); ++i)
        Link(pending->Get(i), i);
}

void RequestWaitMgr::Add(int32_t kind, uint8_t group, uint8_t subtype, bool showWait, RequestWaitCallback* callback)
{
    if (IsUntracked(kind, group, subtype))
        return;
    EnsureStorage();
    auto* entry = Runtime::New<PendingRequest>();
    entry->kind = kind;
    entry->group = group;
    entry->subtype = subtype;
    entry->callback = callback;
    // Other kinds have no time-out: the tick skips them, and they stay until Remove or a clearing.
    entry->remaining = kind == kNetworkKind ? kTimeout : 0.0f;
    const int32_t position = pending->GetCount();
    pending->Add(entry);
    Link(entry, position);
    ++liveCount;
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
    const int64_t key = KeyOf(kind, group, subtype);
    // The filter spares most unlisted ids the dictionary lookup.
    if (firstById != nullptr && MayBeListed(key))
        RemoveFirstOf(key);
    if (kind != kNetworkKind)
        busy = false;
    if (liveCount == 0)
        HideWaitWindow();
}

// Out of line: most replies find no entry of their id, and their removal stays a few steps.
__attribute__((noinline)) void RequestWaitMgr::RemoveFirstOf(int64_t key)
{
    int32_t first = -1;
    if (!firstById->TryGetValue(key, first))
        return;
    // The oldest entry of the id goes, so duplicate requests are answered in the order they were
    // added.
    PendingRequest* entry = pending->Get(first);
    if (entry->nextSame >= 0)
    {
        firstById->Set(key, entry->nextSame);
        // The next entry becomes the chain's first and must take over the tail position, which
        // Link reads only from the first entry.
        pending->Get(entry->nextSame)->lastSame = entry->lastSame;
    }
    else
    {
        firstById->Remove(key);
    }
    pending->Set(first, nullptr);
    --liveCount;
    if (liveCount == 0)
        ResetStorage();
    else
    {
        while (head < pending->GetCount() && pending->Get(head) == nullptr)
            ++head;
        // Counts the nulls before head too. With 300 live entries, 600 slots (300 gaps) stay as
        // they are and 601 are compacted.
        const int32_t gaps = pending->GetCount() - liveCount;
        if (!ticking && gaps >= kCompactGaps && gaps > liveCount)
            Compact();
    }
}

void RequestWaitMgr::Tick()
{
    TickBy(NuvraEngine::Time::get_deltaTime());
}

void RequestWaitMgr::TickBy(float deltaTime)
{
    frameDeltaTime = deltaTime;
    // A callback may add or remove entries: positions stay while the walk runs (no compaction),
    // and the count is read anew on each step.
    ticking = true;
    // An entry added by a callback lands behind i and is counted down in this same walk; if a
    // callback empties the list, the walk ends.
    for (int32_t i = head; pending != nullptr && i < pending->GetCount(); ++i)
    {
        PendingRequest* entry = pending->Get(i);
        if (entry == nullptr || entry->kind != kNetworkKind)
            continue;
        entry->remaining -= deltaTime;
        if (entry->remaining > 0.0f)
        {
            // From here on the callback hears true on every tick; without a callback the wait
            // window is shown instead.
            if (entry->remaining <= kLongWait)
            {
                if (entry->callback != nullptr)
                    entry->callback->Invoke(true);
                else
                    ShowWaitWindow(false);
            }
            continue;
        }
        // Callback and reason are taken from the entry before ClearAll drops the list's reference
        // to it.
        RequestWaitCallback* callback = entry->callback;
        const std::string reason =
            NetClient::NoReplyReason(entry->group, entry->subtype, static_cast<int32_t>(kTimeout));
        ticking = false;
        // Clearing comes before the report, the dialog and the callback, so a request the callback
        // adds is not wiped. The other waits end here as well, without their callbacks being
        // invoked.
        ClearAll();
        NetClient::ReportLoss(reason);
        // The dialog names the time-out itself when the texts have none for it.
        System::String* text = TextUtil::GetText(kTimeoutText);
        if (System::String::IsNullOrEmpty(text))
            text = System::String::NewUtf8(reason.c_str());
        ResUpdateMgr::ShowDisconnectDialog(text);
        if (callback != nullptr)
            callback->Invoke(false);
        return;
    }
    ticking = false;
}

void RequestWaitMgr::ClearAll()
{
    busy = false;
    ResetStorage();
    HideWaitWindow();
}

// These two network ids are never listed: they cannot time out, and HasPending answers false for
// them.
bool RequestWaitMgr::IsUntracked(int32_t kind, int32_t group, int32_t subtype)
{
    return kind == kNetworkKind && group == 1 && (subtype == 9 || subtype == 51);
}

// One line per entry in list order, such as "ServerRequest 3/7" for kind 2; empty when nothing
// waits.
std::string RequestWaitMgr::DescribePending() const
{
    static const char* const kKindNames[] = {"LocalTask", "WindowLoad", "ServerRequest"};
    std::string lines;
    for (int32_t i = head; pending != nullptr && i < pending->GetCount(); ++i)
    {
        const PendingRequest* entry = pending->Get(i);
        if (entry == nullptr)
            continue;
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
    return liveCount;
}

// Asks the dictionary, not the filter, because the dispatch drops a reply on this answer and needs
// it exact. It must be asked before Remove, which ends the wait.
bool RequestWaitMgr::HasPending(int32_t kind, uint8_t group, uint8_t subtype) const
{
    return firstById != nullptr && firstById->ContainsKey(KeyOf(kind, group, subtype));
}

// For the id's oldest entry: with slots A, null, B, the dictionary gives 2 for B and the answer is
// 1. -1 when the id is not listed.
int32_t RequestWaitMgr::IndexOf(int32_t kind, uint8_t group, uint8_t subtype) const
{
    int32_t first = -1;
    if (firstById == nullptr || !firstById->TryGetValue(KeyOf(kind, group, subtype), first))
        return -1;
    // The entry's index among the entries (gaps not counted).
    int32_t index = 0;
    for (int32_t i = head; i < first; ++i)
        if (pending->Get(i) != nullptr)
            ++index;
    return index;
}

void RequestWaitMgr::RegisterClass(Runtime::ClassBuilder<RequestWaitMgr>& builder)
{
    builder.Field("pending", &RequestWaitMgr::pending);
    builder.Field("firstById", &RequestWaitMgr::firstById);
    builder.Field("liveCount", &RequestWaitMgr::liveCount);
    builder.Field("head", &RequestWaitMgr::head);
    builder.Field("ticking", &RequestWaitMgr::ticking);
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
    builder.Field("nextSame", &PendingRequest::nextSame);
    builder.Field("lastSame", &PendingRequest::lastSame);
}

// Replaces the former host as a whole; a function left null turns its call into a no-op.
void RequestWaitMgr::SetWaitWindowHost(const WaitWindowHost& host)
{
    s_WaitWindowHost = host;
}

// Repeated calls do nothing. Besides registering the classes, it gives ResUpdateMgr the function
// that clears the pending requests.
void RegisterRequestWaitMgrClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<RequestWaitCallback, System::MulticastDelegate>(game, "", "RequestWaitCallback");
    Runtime::RegisterClass<PendingRequest, System::Object>(game, "", "PendingRequest");
    Runtime::RegisterClass<RequestWaitMgr, System::Object>(game, "", "RequestWaitMgr");
    ResUpdateMgr::DialogHost host;
    host.clearPendingRequests = &ClearPendingRequests;
    ResUpdateMgr::SetDialogHost(host);
}
