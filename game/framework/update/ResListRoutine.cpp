/*
 * Brings one content list up to date: it fetches the remote list and the local copy, compares
 * them, starts one download per changed group, waits for the transfers, saves the list and unloads
 * unused assets. Each step either suspends through YieldTo, naming the step to resume at, or calls
 * the next step directly within the same MoveNext. The two lists live in the updater, while names,
 * queued, queuedCount and nextName carry the progress between frames. An exception that escapes a
 * step records a fail state and ends the routine.
 */
#include "game/framework/update/ResListRoutine.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Resources.h"
#include "engine/scripting/api/web/WWW.h"
#include "game/framework/update/DownloadMgr.h"
#include "game/framework/update/ResList.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/update/ResUpdater.h"
#include "game/framework/update/LoadingStage.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
System::String* ListRoutineText(const char* text)
{
    return System::String::NewUtf8(text);
}

// Full is served by the default branch. Patch is the one kind whose remote and local names come
// from different constants, because LocalFileOf gives it the full list's file.
const char* RemoteFileOf(ResListKind kind)
{
    switch (kind)
    {
    case ResListKind::Main: return ResUpdater::kMainListFile;
    case ResListKind::Patch: return ResUpdater::kPatchListFile;
    default: return ResUpdater::kFullListFile;
    }
}

// The local copy each kind is compared with: the main copy for Main, the full copy otherwise.
const char* LocalFileOf(ResListKind kind)
{
    return kind == ResListKind::Main ? ResUpdater::kMainListFile : ResUpdater::kFullListFile;
}

bool HasError(NuvraEngine::WWW* request)
{
    System::String* error = request->get_error();
    return error != nullptr && error->GetLength() > 0;
}

// A null list counts as empty, so Compare needs only one test for both.
int32_t EntryCount(ResList* list)
{
    return list == nullptr ? 0 : list->get_Entries()->GetCount();
}
} // namespace

// Returns true so that a step can suspend with a single return statement. MoveNext clears current
// on entry, so a value yielded earlier never shows up again by accident.
bool ResListRoutine::YieldTo(System::Object* value, Step next)
{
    current = value;
    step = next;
    return true;
}

bool ResListRoutine::MoveNext()
{
    current = nullptr;
    // A step that raises ends this routine as a failed list: the driver above goes on to its
    // dialog and `done` instead of failing with it and leaving the update waiting for good.
    try
    {
        switch (step)
        {
        case kStart: return Start();
        case kRemoteFetched: return OnRemoteFetched();
        case kLocalFetched: return OnLocalFetched();
        case kCompare: return Compare();
        case kQueue: return QueueNext();
        case kPump: return Pump();
        case kWrite: return Write();
        case kUnloaded: return EndRoutine();
        // kEnded has no case of its own and lands here, so calls after the end keep returning
        // false and do no work.
        default: return false;
        }
    }
    catch (System::Exception* exception)
    {
        NuvraEngine::Debug::LogError(
            System::String::Concat(ListRoutineText("Content update step failed: "), exception->GetMessage()));
        // The fetch steps set request to null after disposing it, so a non-null request here is
        // one that still has to be released.
        if (request != nullptr)
            request->Dispose();
        request = nullptr;
        // Zero means that no failure is recorded yet. An earlier, more specific state such as
        // DownloadFailed is kept.
        if (ResUpdateMgr::GetFailState() == 0)
            ResUpdateMgr::SetFailState(static_cast<int32_t>(ResFailState::ListFailed));
        step = kEnded;
        return false;
    }
}

bool ResListRoutine::Start()
{
    const int32_t failState = ResUpdateMgr::GetFailState();
    // After a failed download or a server error, Main and Patch end without fetching anything;
    // Full runs regardless of the recorded state.
    if (kind != ResListKind::Full && (failState == static_cast<int32_t>(ResFailState::DownloadFailed) ||
                                      failState == static_cast<int32_t>(ResFailState::ServerError)))
        return EndRoutine();
    // Must be taken before OnRemoteFetched replaces remoteList, because Write saves this earlier
    // list for Full.
    if (kind == ResListKind::Full)
        remembered = updater->remoteList;
    request = Runtime::New<NuvraEngine::WWW>(ResPath::RemoteUrl(kind, ListRoutineText(RemoteFileOf(kind))));
    return YieldTo(request, kRemoteFetched);
}

bool ResListRoutine::OnRemoteFetched()
{
    // Never left null: every later reader of the remote list (the asset loads) relies on it.
    updater->remoteList = Runtime::New<ResList>();
    if (HasError(request))
        ResUpdateMgr::ReportFetchFailure(ResPath::RemoteUrl(kind, ListRoutineText(RemoteFileOf(kind))),
                                         request->get_error());
    else
    {
        // An unreadable reply is only logged here. The list stays empty, and Compare turns that
        // into ListFailed, the same way as for a failed fetch.
        try
        {
            updater->remoteList = ResUpdater::ReadListText(kind, request->get_text());
        }
        catch (System::Exception* exception)
        {
            NuvraEngine::Debug::LogError(System::String::Concat(ListRoutineText("Content list not readable: "),
                                                                exception->GetMessage()));
            updater->remoteList = Runtime::New<ResList>();
        }
    }
    request->Dispose();
    request = nullptr;
    // Full starts from an empty local list, the other kinds from null. Either way IsUnchanged
    // finds no local entry, so every remote entry counts as changed unless a local copy is read.
    updater->localList = kind == ResListKind::Full ? Runtime::New<ResList>() : nullptr;
    System::String* localName = ListRoutineText(LocalFileOf(kind));
    if (!ResPath::LocalFileExists(localName))
        return Compare();
    request = Runtime::New<NuvraEngine::WWW>(ResPath::LocalFileUrl(localName));
    return YieldTo(request, kLocalFetched);
}

bool ResListRoutine::OnLocalFetched()
{
    // Only a warning: localList keeps the value OnRemoteFetched gave it and no fail state is set.
    if (HasError(request))
        NuvraEngine::Debug::LogWarning(
            System::String::Concat(ListRoutineText("Local content list not fetched: "), request->get_error()));
    else
    {
        // A local copy that cannot be read counts as missing: everything in it is fetched again.
        try
        {
            updater->localList = ResUpdater::ReadListText(kind, request->get_text());
        }
        catch (System::Exception* exception)
        {
            NuvraEngine::Debug::LogWarning(System::String::Concat(ListRoutineText("Local content list not readable: "),
                                                                  exception->GetMessage()));
        }
    }
    request->Dispose();
    request = nullptr;
    return Compare();
}

// Only value decides. Local 7 and remote 7 is unchanged; local 7 and remote 8, or a name with no
// local entry, is changed. A different size or path alone goes unnoticed.
bool ResListRoutine::IsUnchanged(System::String* name) const
{
    ResList* local = updater->localList;
    ResEntry* mine = nullptr;
    ResEntry* theirs = nullptr;
    if (local == nullptr || !local->get_Entries()->TryGetValue(name, mine) || mine == nullptr)
        return false;
    updater->remoteList->get_Entries()->TryGetValue(name, theirs);
    return theirs != nullptr && mine->value == theirs->value;
}

bool ResListRoutine::IsQueued(System::String* group) const
{
    // Looks only at the first queuedCount slots, since those behind may still hold groups from the
    // counting pass in Compare.
    for (int32_t i = 0; i < queuedCount; ++i)
    {
        if (System::String::Equals(queued->At(i), group))
            return true;
    }
    return false;
}

bool ResListRoutine::Compare()
{
    // Compare is also called directly from the fetch steps, without YieldTo, so it records the
    // step itself.
    step = kCompare;
    ResList* remote = updater->remoteList;
    // An empty remote list is a failure, not an update with nothing to do.
    if (EntryCount(remote) == 0)
    {
        ResUpdateMgr::SetFailState(static_cast<int32_t>(ResFailState::ListFailed));
        return EndRoutine();
    }
    // Without a local version there is no base for a patch, so the full update is yielded instead.
    // Resuming at kEnded means this routine does nothing more afterwards.
    if (kind == ResListKind::Patch &&
        (updater->localList == nullptr || updater->localList->get_Version() == nullptr ||
         updater->localList->get_Version()->GetLength() == 0))
        return YieldTo(dynamic_cast<System::Object*>(updater->UpdateFullList()), kEnded);
    names = remote->get_Entries()->GetKeys();
    // Each name adds at most one group, so one slot per name is enough.
    queued = System::ArrayOf<System::String*>::New(names->GetLength());
    queuedCount = 0;
    for (int32_t i = 0; i < names->GetLength(); ++i)
    {
        ResEntry* entry = remote->get_Entries()->Get(names->At(i));
        System::String* group = entry != nullptr ? entry->group : nullptr;
        // This pass only counts distinct groups. If A and B changed in group g1, C changed in g2
        // and D is unchanged, the count is 2.
        if (group == nullptr || IsQueued(group) || IsUnchanged(names->At(i)))
            continue;
        queued->At(queuedCount++) = group;
    }
    // Decided before any download starts, so a Main update with too many changed groups is
    // replaced as a whole by the full one.
    if (kind == ResListKind::Main && queuedCount >= ResUpdater::kFullUpdateGroupCount)
        return YieldTo(dynamic_cast<System::Object*>(updater->UpdateFullList()), kEnded);
    updater->plannedGroups = static_cast<float>(queuedCount);
    updater->finishedGroups = 0;
    // The counting is done; QueueNext fills the same array again from slot 0, this time starting
    // the downloads.
    queuedCount = 0;
    nextName = 0;
    // Created once per updater and reused by later routines.
    if (updater->groupDownloaded == nullptr)
        updater->groupDownloaded = static_cast<DownloadCallback*>(
            System::Delegate::Of<&ResUpdater::OnGroupDownloaded>(Runtime::ClassOf<DownloadCallback>(), updater));
    return QueueNext();
}

// Starts at most one download per call and then yields, while names that need none are passed over
// in the same call. nextName moves on before the yield, so resuming continues with the following
// name.
bool ResListRoutine::QueueNext()
{
    step = kQueue;
    ResList* remote = updater->remoteList;
    while (nextName < names->GetLength())
    {
        System::String* name = names->At(nextName++);
        ResEntry* entry = remote->get_Entries()->Get(name);
        System::String* group = entry != nullptr ? entry->group : nullptr;
        // With A and B both changed in g1, A starts the download of g1 and B only gets marked, as
        // its group is already queued.
        if (IsUnchanged(name) || group == nullptr || IsQueued(group))
        {
            updater->MarkUpdated(kind, name, true, false);
            continue;
        }
        queued->At(queuedCount++) = group;
        LoadingStage::Set(3);
        DownloadMgr::AddTotalBytes(entry->size);
        // The cast relies on ResListKind and DownloadKind using the same number for the same kind.
        DownloadMgr::get_Instance()->StartDownload(static_cast<DownloadKind>(kind), name, group, updater->groupDownloaded,
                                                   entry->size);
        return YieldTo(nullptr, kQueue);
    }
    return Pump();
}

// Calls the download manager once per resumption until Update returns true, then goes on to Write
// without another yield.
bool ResListRoutine::Pump()
{
    if (!DownloadMgr::get_Instance()->Update())
        return YieldTo(nullptr, kPump);
    return Write();
}

bool ResListRoutine::Write()
{
    if (kind == ResListKind::Full)
    {
        ResUpdater::SaveListText(ListRoutineText(ResUpdater::kFullBaseName),
                                 ResList::ToJson(remembered != nullptr ? remembered : Runtime::New<ResList>()), false);
    }
    else
    {
        if (updater->localList == nullptr)
            updater->localList = Runtime::New<ResList>();
        // The local version moves to the remote one only here, after Pump has finished, so a
        // routine that ended earlier has not reached this step. Only the version is copied, not
        // the remote entries.
        updater->localList->set_Version(updater->remoteList->get_Version());
        updater->SaveLocalList(kind, updater->localList);
    }
    // Housekeeping only: a host that cannot unload (no asset system) does not stop the update.
    NuvraEngine::AsyncOperation* unloading = nullptr;
    try
    {
        unloading = NuvraEngine::Resources::UnloadUnusedAssets();
    }
    catch (System::Exception* exception)
    {
        NuvraEngine::Debug::LogWarning(
            System::String::Concat(ListRoutineText("Unused assets not unloaded: "), exception->GetMessage()));
    }
    // If unloading raised, this yields null and the routine still resumes at kUnloaded.
    return YieldTo(static_cast<System::Object*>(unloading), kUnloaded);
}

bool ResListRoutine::EndRoutine()
{
    // Collects only when resumed after the unload; the early exits from Start and Compare arrive
    // with another step and skip it.
    if (step == kUnloaded)
        Runtime::GarbageCollector::Collect();
    step = kEnded;
    return false;
}

void ResListRoutine::RegisterClass(Runtime::ClassBuilder<ResListRoutine>& builder)
{
    builder.Field("updater", &ResListRoutine::updater);
    builder.Field("current", &ResListRoutine::current);
    builder.Field("request", &ResListRoutine::request);
    builder.Field("remembered", &ResListRoutine::remembered);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&ResListRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ResListRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
