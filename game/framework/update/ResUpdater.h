// ResUpdater: the one object of the content update (ResUpdateMgr::GetUpdater). It holds the
// list last fetched from the content server and the local copy it was compared with, runs the
// update routines and keeps the asset-bundle tables.
//
// RunUpdate: the patch list's routine, then the main list's (a second call while a run is under
// way waits for it); then the fail state's dialog, if any, and `done`. A list routine fetches
// the kind's remote list and its local copy, counts the groups holding a changed entry, queues
// one download per changed group (60 or more changed main groups run the full routine instead;
// a patch list without a local copy or version does too), pumps the downloader until it is done,
// and writes the local copy. Every downloaded group's first entry is marked (and the copy saved)
// when its download completes; the other entries of a queued group, and unchanged entries, at
// once. A remote list that could not be fetched or read, or has no entries, sets ListFailed.
//
// Asset loads (LoadAsset) look their name up in the remote list and load from the bundle its
// group names, or from the built-in resources where bundles are not used (AssetLoadRoutine).
// The bundle table holds one slot per bundle fetched or being fetched; the load counts keep a
// bundle open while loads from it are under way, and resident bundles stay open until released.
//
// Lists and names come from the content server: group names reach the downloader and the bundle
// addresses, which refuse any that would leave the persistent folder. Main thread.
#pragma once

#include "game/framework/update/ResPath.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}
namespace System::Collections
{
class IEnumerator;
}
namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class HashSet;
} // namespace System::Collections::Generic
namespace Runtime
{
class Class;
}

class AssetCallback;
class BundleSlot;
class DownloadCallback;
class LoadDoneCallback;
class ObjectHolder;
class ResEntry;
class ResList;
enum class DownloadKind : int32_t;

class ResUpdater final : public System::Object
{
public:
    static constexpr const char* kMainListFile = "mainlist.json";
    static constexpr const char* kPatchListFile = "patchlist.json";
    static constexpr const char* kFullListFile = "fulllist.json";
    static constexpr const char* kMainBaseName = "mainlist";
    static constexpr const char* kFullBaseName = "fulllist";
    // Changed main groups from which the full routine runs instead.
    static constexpr int32_t kFullUpdateGroupCount = 60;

    ResUpdater();

    System::Collections::IEnumerator* RunUpdate();
    System::Collections::IEnumerator* UpdateMainList();
    System::Collections::IEnumerator* UpdatePatchList();
    System::Collections::IEnumerator* UpdateFullList();

    void MarkUpdated(ResListKind kind, System::String* name, bool ok, bool save);
    // The downloader's callback form of MarkUpdated (user data: the entry name).
    void OnGroupDownloaded(DownloadKind kind, System::Object* userData, bool ok, bool save);

    bool IsStarted() const { return started; }
    bool IsDone() const { return done; }
    void ResetStarted() { started = false; }
    float GetProgress() const;
    float GetPlannedGroups() const { return plannedGroups; }
    // The engine operation slot (never filled by the update itself).
    System::Object* GetOperation() const { return operation; }

    void AddRemoteEntry(System::String* name, ResEntry* entry);
    void SetRemoteEntryValue(System::String* name, int64_t value);
    ResList* GetRemoteList() const { return remoteList; }
    ResList* GetLocalList() const { return localList; }

    // failState 6 when the text names one of the two server conditions, else 4.
    static void ClassifyError(System::String* text);
    static System::String* TrimAtLast(System::String* text, System::String* separator, int32_t offset);
    // Writes the text as the local copy "<persistent folder>/<baseName>.json" (encrypted when
    // asked) and marks it as excluded from backups.
    static void SaveListText(System::String* baseName, System::String* text, bool encrypt);
    // The text of a list file or request body as a list (Main: encrypted).
    static ResList* ReadListText(ResListKind kind, System::String* text);
    // Writes localList (kinds 0 .. 2) under the kind's base name.
    void SaveLocalList(ResListKind kind, ResList* list);

    // The per-asset load routines: asset `name` as T into the holder, or (untyped) to onAsset
    // (name, asset) and then onDone, either of which may be null.
    template <class T>
    System::Collections::IEnumerator* LoadAsset(System::String* name, ObjectHolder* holder)
    {
        return LoadAssetOfClass(name, Runtime::ClassOf<T>(), holder);
    }
    System::Collections::IEnumerator* LoadAssetOfClass(System::String* name, Runtime::Class* assetClass,
                                                       ObjectHolder* holder);
    System::Collections::IEnumerator* LoadAsset(System::String* name, AssetCallback* onAsset, LoadDoneCallback* onDone);
    // Unloads a loaded bundle (keeping the objects loaded from it) and forgets its slot; a slot
    // still being fetched stays, an unknown name does nothing.
    void Unload(System::String* bundleName);

    // The bundle tables.
    BundleSlot* GetBundleSlot(System::String* bundleName) const;
    int32_t GetLoadCount(System::String* bundleName) const;
    bool IsResident(System::String* bundleName) const;
    void AddResident(System::String* bundleName);
    // False when the name was not resident.
    bool RemoveResident(System::String* bundleName);

    static void RegisterClass(Runtime::ClassBuilder<ResUpdater>& builder);

private:
    friend class AssetLoadRoutine;
    friend class ResListRoutine;
    friend class ResUpdateRoutine;

    System::Object* operation = nullptr;
    bool started = false;
    bool done = false;
    float plannedGroups = -1.0f;
    int32_t finishedGroups = 0;
    System::Collections::Generic::HashSet<System::String*>* resident = nullptr;
    System::Collections::Generic::Dictionary<System::String*, BundleSlot*>* bundles = nullptr;
    System::Collections::Generic::Dictionary<System::String*, int32_t>* loadCounts = nullptr;
    ResList* remoteList = nullptr;
    ResList* localList = nullptr;
    DownloadCallback* groupDownloaded = nullptr;
};
