/*
 * Holds the updater's shared state and the small operations on it, while the long work is done by
 * routine objects created here and returned unstarted. A run fills remoteList, and each group that
 * downloads well has its entry carried over to localList, which is what gets written to disk.
 * Beside that, three tables keyed by bundle name track loaded bundles, load counts and resident
 * bundles for the asset loads.
 */
#include "game/framework/update/ResUpdater.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Resources.h"
#include "game/framework/update/AssetCallback.h"
#include "game/framework/update/AssetLoadRoutine.h"
#include "game/framework/update/BundleSlot.h"
#include "game/framework/update/LoadDoneCallback.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/DownloadTask.h"
#include "game/framework/update/ResList.h"
#include "game/framework/update/ResListRoutine.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/update/ResUpdateRoutine.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/HashSet.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// The two server conditions ClassifyError looks for.
constexpr const char* kServerConditionA = "server maintenance";
constexpr const char* kServerConditionB = "server busy";

System::String* UpdaterText(const std::string& text)
{
    return System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size()));
}
} // namespace

// localList is not created here; MarkUpdated makes one when it first needs it, so other readers
// have to allow for null.
ResUpdater::ResUpdater()
{
    resident = Runtime::New<System::Collections::Generic::HashSet<System::String*>>();
    bundles = Runtime::New<System::Collections::Generic::Dictionary<System::String*, BundleSlot*>>();
    loadCounts = Runtime::New<System::Collections::Generic::Dictionary<System::String*, int32_t>>();
    remoteList = Runtime::New<ResList>();
}

// The typed form passes a holder and no callbacks, the untyped LoadAsset below passes callbacks
// and neither type nor holder; both run the same routine class. A null assetClass gives a null
// type, as in the untyped form.
System::Collections::IEnumerator* ResUpdater::LoadAssetOfClass(System::String* name, Runtime::Class* assetClass,
                                                               ObjectHolder* holder)
{
    return Runtime::New<AssetLoadRoutine>(this, name, assetClass != nullptr ? assetClass->GetTypeObject() : nullptr,
                                          holder, nullptr, nullptr);
}

System::Collections::IEnumerator* ResUpdater::LoadAsset(System::String* name, AssetCallback* onAsset,
                                                        LoadDoneCallback* onDone)
{
    return Runtime::New<AssetLoadRoutine>(this, name, nullptr, nullptr, onAsset, onDone);
}

// Looks at neither the load count nor the resident set, so the caller has to settle first that the
// bundle is no longer needed. A slot whose bundle tests false stays in the table.
void ResUpdater::Unload(System::String* bundleName)
{
    BundleSlot* slot = GetBundleSlot(bundleName);
    if (slot == nullptr || !NuvraEngine::Object::op_Implicit(slot->bundle))
        return;
    slot->bundle->Unload(false);
    bundles->Remove(bundleName);
}

BundleSlot* ResUpdater::GetBundleSlot(System::String* bundleName) const
{
    BundleSlot* slot = nullptr;
    if (bundleName != nullptr)
        bundles->TryGetValue(bundleName, slot);
    return slot;
}

// A null name or one without an entry counts as 0, so callers need no separate check for a bundle
// that was never loaded.
int32_t ResUpdater::GetLoadCount(System::String* bundleName) const
{
    int32_t count = 0;
    if (bundleName != nullptr)
        loadCounts->TryGetValue(bundleName, count);
    return count;
}

bool ResUpdater::IsResident(System::String* bundleName) const
{
    return bundleName != nullptr && resident->Contains(bundleName);
}

// Residency is a set, not a count: after two adds of the same name, one RemoveResident ends it.
void ResUpdater::AddResident(System::String* bundleName)
{
    if (bundleName != nullptr)
        resident->Add(bundleName);
}

bool ResUpdater::RemoveResident(System::String* bundleName)
{
    return bundleName != nullptr && resident->Remove(bundleName);
}

System::Collections::IEnumerator* ResUpdater::RunUpdate()
{
    return Runtime::New<ResUpdateRoutine>(this, ResUpdateRoutine::kRun);
}

System::Collections::IEnumerator* ResUpdater::UpdateMainList()
{
    return Runtime::New<ResListRoutine>(this, ResListKind::Main);
}

System::Collections::IEnumerator* ResUpdater::UpdatePatchList()
{
    return Runtime::New<ResListRoutine>(this, ResListKind::Patch);
}

System::Collections::IEnumerator* ResUpdater::UpdateFullList()
{
    return Runtime::New<ResListRoutine>(this, ResListKind::Full);
}

// Only a name present in the remote list is recorded. The local list takes the same entry object,
// not a copy, so a later SetRemoteEntryValue on that name shows in both lists. With save false the
// change stays in memory until a later save writes the whole list.
void ResUpdater::MarkUpdated(ResListKind kind, System::String* name, bool ok, bool save)
{
    if (!ok || name == nullptr)
        return;
    if (localList == nullptr)
        localList = Runtime::New<ResList>();
    ResEntry* entry = nullptr;
    if (remoteList == nullptr || !remoteList->get_Entries()->TryGetValue(name, entry))
        return;
    localList->get_Entries()->Set(name, entry);
    if (save)
        SaveLocalList(kind, localList);
}

// The kind is converted by number, so DownloadKind and ResListKind must keep matching values.
// userData is cast unchecked and has to be the group's name as a String.
void ResUpdater::OnGroupDownloaded(DownloadKind kind, System::Object* userData, bool ok, bool save)
{
    MarkUpdated(static_cast<ResListKind>(kind), static_cast<System::String*>(userData), ok, save);
}

// Patch and Full share one plain file, while Main has its own encrypted one. ReadListText mirrors
// this choice, so a change to the encrypt flag has to be made in both.
void ResUpdater::SaveLocalList(ResListKind kind, ResList* list)
{
    switch (kind)
    {
    case ResListKind::Main: SaveListText(UpdaterText(kMainBaseName), ResList::ToJson(list), true); break;
    case ResListKind::Patch:
    case ResListKind::Full: SaveListText(UpdaterText(kFullBaseName), ResList::ToJson(list), false); break;
    default: break;
    }
}

// With 3 of 4 planned groups finished this gives 0.75; before anything is planned it gives 0
// instead of dividing by zero.
float ResUpdater::GetProgress() const
{
    return plannedGroups > 0.0f ? static_cast<float>(finishedGroups) / plannedGroups : 0.0f;
}

// The first entry for a name wins; a duplicate is ignored, not overwritten.
void ResUpdater::AddRemoteEntry(System::String* name, ResEntry* entry)
{
    if (remoteList == nullptr || name == nullptr || remoteList->get_Entries()->ContainsKey(name))
        return;
    remoteList->get_Entries()->Add(name, entry);
}

void ResUpdater::SetRemoteEntryValue(System::String* name, int64_t value)
{
    ResEntry* entry = nullptr;
    if (remoteList != nullptr && name != nullptr && remoteList->get_Entries()->TryGetValue(name, entry) &&
        entry != nullptr)
        entry->value = value;
}

// The match is a case-sensitive substring search. "503 server busy" sets ServerError, while
// "Server Busy", an unrelated error or a null text sets ListFailed.
void ResUpdater::ClassifyError(System::String* text)
{
    const std::string error = text != nullptr ? System::String::ToUtf8(text) : std::string();
    const bool server = error.find(kServerConditionA) != std::string::npos ||
                        error.find(kServerConditionB) != std::string::npos;
    ResUpdateMgr::SetFailState(static_cast<int32_t>(server ? ResFailState::ServerError : ResFailState::ListFailed));
}

// Cuts at the last separator: a negative offset keeps what precedes it, any other keeps the text
// from that position plus offset. For "a/b.c" and "/", the match is at 1, so -1 gives "a", 0 gives
// "/b.c" and 1 gives "b.c". Both strings must be non-null.
System::String* ResUpdater::TrimAtLast(System::String* text, System::String* separator, int32_t offset)
{
    const std::u16string whole(text->GetChars(), static_cast<size_t>(text->GetLength()));
    const std::u16string mark(separator->GetChars(), static_cast<size_t>(separator->GetLength()));
    const size_t at = whole.rfind(mark);
    // A separator at index 0 counts as not found: "/abc" comes back whole for offset 1 and as
    // empty text for -1.
    const bool found = at != std::u16string::npos && at != 0;
    if (offset >= 0)
    {
        if (!found)
            return text;
        const size_t start = at + static_cast<size_t>(offset);
        // An offset that reaches the end gives empty text, as "ab/" with offset 1 does (start 3,
        // length 3), so Substring is not called with a start past the end.
        return start >= whole.size() ? UpdaterText("")
                                     : text->Substring(static_cast<int32_t>(start), static_cast<int32_t>(whole.size() - start));
    }
    return found ? text->Substring(0, static_cast<int32_t>(at)) : UpdaterText("");
}

void ResUpdater::SaveListText(System::String* baseName, System::String* text, bool encrypt)
{
    System::String* path = ResPath::LocalPath(System::String::Concat(baseName, UpdaterText(ResPath::kListExtension)));
    if (encrypt)
        text = ResPath::EncryptText(text);
    ResList::WriteText(path, text, true);
}

// The text is decrypted before parsing because FromJson needs the plain JSON that ToJson produced.
ResList* ResUpdater::ReadListText(ResListKind kind, System::String* text)
{
    if (kind == ResListKind::Main)
        text = ResPath::DecryptText(text);
    return ResList::FromJson(text);
}

void ResUpdater::RegisterClass(Runtime::ClassBuilder<ResUpdater>& builder)
{
    builder.Field("operation", &ResUpdater::operation);
    builder.Field("started", &ResUpdater::started);
    builder.Field("done", &ResUpdater::done);
    builder.Field("plannedGroups", &ResUpdater::plannedGroups);
    builder.Field("finishedGroups", &ResUpdater::finishedGroups);
    builder.Field("resident", &ResUpdater::resident);
    builder.Field("bundles", &ResUpdater::bundles);
    builder.Field("loadCounts", &ResUpdater::loadCounts);
    builder.Field("remoteList", &ResUpdater::remoteList);
    builder.Field("localList", &ResUpdater::localList);
}
