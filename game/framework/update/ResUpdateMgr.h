// ResUpdateMgr: the content update's static side: the fail state, the start-and-wait entry, the
// dialogs and their confirm actions, the asset loads by name (typed, one at a time; untyped in
// bulk under a limit of loads in flight across all bulk loads), resident bundles, the unloading
// of unused assets and byte fetches from the content folder. And the connection-lost dialog,
// ShowDisconnectDialog (reason): the pending requests are cleared, then the dialog window shows a
// two-button dialog (style 4) with the lost-connection title, the reason as its text (never empty:
// a null or empty reason shows "The connection to the game server was lost."), nothing on
// the first button and the confirm action on the second, labelled with the common confirm text;
// afterwards the dialog's extra element is hidden.
//
// The pending-request list, the prompt manager, the dialog window and the account manager sit
// above this library, so they install their parts (SetDialogHost) when their classes are
// registered; a part not installed is skipped. The confirm action is null until the
// lost-connection handler installs it. Static; main thread.
#pragma once

#include <string>

#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}
namespace Runtime
{
class Class;
}

class AssetCallback;
class AssetLoadedCallback;
class CoroutineEx;
class DataHolder;
class DialogCallback;
class ObjectHolder;
class ResUpdater;
namespace System::Collections
{
class IEnumerator;
}

// Why the content update stopped (0: it did not). Values 2 and 3 are not used.
enum class ResFailState : int32_t
{
    None = 0,
    ClientOutdated = 1,
    ListFailed = 4,
    DownloadFailed = 5,
    ServerError = 6,
};

class ResUpdateMgr
{
public:
    static int32_t GetFailState();
    // Fail state 0 also forgets the reason.
    static void SetFailState(int32_t state);
    // A content fetch failed: "Content fetch failed: <url>: <error>" (the address without its
    // query) is logged as an error and
    // the first such text since the fail state was last 0 is kept as the reason.
    static void ReportFetchFailure(System::String* url, System::String* error);
    // The first failure's text since the fail state was last 0 ("" without one).
    static const std::string& GetFailReason();
    // Set when the server list was refused (its dialog shown) since the fail state was last set
    // to 0: that refusal leaves the fail state 0, so that the caller goes on while the dialog
    // shows.
    static bool IsServerListRefused();
    // A spare text (empty at start; ResPath::ClearServerSelection empties it).
    static System::String* GetNote();
    static void SetNote(System::String* text);
    // The one updater (made at first use, kept for the process).
    static ResUpdater* GetUpdater();
    // A routine: runs the update unless one was started, then ends once it is done.
    static System::Collections::IEnumerator* EnsureUpdated();

    // Asset loads by name. LoadAsset makes a holder, starts LoadAssetRoutine through the routine
    // manager and returns its record; LoadAssetRoutine waits for the update, loads the asset as T
    // into the holder and then calls the callback (if any) with it, null when nothing was loaded.
    // The two-argument routine starts the three-argument one (no callback) through the routine
    // manager and waits for it. The routines are returned unstarted; a null holder raises
    // NullReferenceException out of the routine at its first step.
    template <class T>
    static CoroutineEx* LoadAsset(System::String* name, AssetLoadedCallback* callback)
    {
        return LoadAssetOfClass(name, Runtime::ClassOf<T>(), callback);
    }
    template <class T>
    static System::Collections::IEnumerator* LoadAssetRoutine(System::String* name, ObjectHolder* holder,
                                                             AssetLoadedCallback* callback)
    {
        return LoadAssetRoutineOfClass(name, Runtime::ClassOf<T>(), holder, callback);
    }
    template <class T>
    static System::Collections::IEnumerator* LoadAssetRoutine(System::String* name, ObjectHolder* holder)
    {
        return LoadAssetWaitRoutineOfClass(name, Runtime::ClassOf<T>(), holder);
    }
    static CoroutineEx* LoadAssetOfClass(System::String* name, Runtime::Class* assetClass,
                                         AssetLoadedCallback* callback);
    static System::Collections::IEnumerator* LoadAssetRoutineOfClass(System::String* name, Runtime::Class* assetClass,
                                                                     ObjectHolder* holder,
                                                                     AssetLoadedCallback* callback);
    static System::Collections::IEnumerator* LoadAssetWaitRoutineOfClass(System::String* name, Runtime::Class* assetClass,
                                                                         ObjectHolder* holder);
    // A replacement of the typed asset loads (tests: assets by name without bundles); null restores
    // the resource manager's. The source gets the name, the class and the holder to fill; the
    // callback, if any, is not called. Returns the source it replaces (null: the resource
    // manager's), for a source that serves some names and hands the others on.
    using AssetRoutineSource = System::Collections::IEnumerator* (*)(System::String* name, Runtime::Class* assetClass,
                                                                     ObjectHolder* holder);
    static AssetRoutineSource SetAssetRoutineSource(AssetRoutineSource source);
    // Whether the typed asset loads can find an asset of the name: the installed source's lookup
    // answers (false: no load of the name finds an asset); with no lookup (the resource manager's
    // loads, or a source installed without one) the answer is true and the load itself tells.
    // SetAssetLookup installs the lookup of the source installed last (SetAssetRoutineSource takes
    // the lookup away) and returns the one it replaces.
    using AssetLookup = bool (*)(System::String* name);
    static AssetLookup SetAssetLookup(AssetLookup lookup);
    static bool MayHoldAsset(System::String* name);
    // A routine: waits for the update, then loads every name (onAsset gets each name and asset),
    // at most GetLoadLimit() loads in flight across all bulk loads; the rest wait in arrival order.
    static System::Collections::IEnumerator* LoadAll(System::ArrayOf<System::String*>* names, AssetCallback* onAsset);
    // The end of one bulk load: frees its place and starts the first pending load, if any.
    static void OnLoadFinished();
    // Keeps a bundle loaded when no load uses it (true); Release ends that and unloads it.
    static bool Retain(System::String* bundleName);
    static void Release(System::String* bundleName);
    // A routine: the engine's unloading of assets nothing references, then one more frame.
    static System::Collections::IEnumerator* UnloadUnused();
    // A routine: the bytes of a file of the selected content folder into the holder (null when
    // the request failed); withTime adds the time suffix to the address.
    static System::Collections::IEnumerator* FetchBytes(System::String* name, DataHolder* holder, bool withTime);
    static System::String* BytesUrl(System::String* name, bool withTime);

    // Progress for the loading window. The size text: the waiting text while no byte counts,
    // else "<received> / <total>" of the downloader's size texts; the count text: "<unpacked> /
    // <received>"; the download and queue progress: the downloader's byte and unpack progress;
    // the operation progress: that of the updater's engine operation (0 without one).
    static System::String* GetDownloadSizeText();
    static System::String* GetDownloadCountText();
    static float GetDownloadProgress();
    static float GetQueueProgress();
    static float GetOperationProgress();
    static constexpr const char* kWaitingText = "Checking for updates...";
    static constexpr const char* kSizeTextFormat = "{0} / {1}";
    static constexpr const char* kCountTextFormat = "{0} / {1}";

    static int32_t GetLoadsInFlight();
    static int32_t GetLoadLimit();
    static int32_t GetPendingLoadCount();
    // Takes a place under the limit and returns the name's untyped load, which frees it when it
    // ends (bulk loads).
    static System::Collections::IEnumerator* BeginBulkLoad(System::String* name, AssetCallback* onAsset);
    static void QueuePendingLoad(System::String* name, AssetCallback* onAsset);

    // The update's two-button dialogs: the common title, the message, nothing on the first
    // button, the confirm action on the second (labelled with the common confirm text), style 4,
    // then the dialog's extra element hidden.
    static void ShowNoNetworkDialog();
    // Sets ClientOutdated first.
    static void ShowClientOutdatedDialog();
    static void ShowContentChangedDialog();
    static void ShowDownloadFailedDialog();
    static void ShowServerErrorDialog();
    static void ShowListFailedDialog();
    static void ShowServerListFailedDialog();
    // Confirm actions.
    static void Quit();
    static void OpenDownloadPageAndQuit();
    static void RestartStartup();
    // The start-up routine's restart (installed by the main component; unset: nothing restarts)
    // and the download page address (empty: none is opened).
    static void SetRestartAction(void (*restart)());
    static bool HasRestartAction();
    static void SetDownloadPage(System::String* address);
    // The message texts of the dialogs, for the screens and tests that show them.
    static System::String* GetDownloadFailedText();
    static System::String* GetListFailedText();

    static constexpr int32_t kDialogStyle = 4;
    // The common text used as the confirm label.
    static constexpr int32_t kConfirmLabelText = 7;

    struct DialogHost
    {
        // Empties the pending-request list and hides the wait window.
        void (*clearPendingRequests)() = nullptr;
        // The prompt manager's two-button dialog.
        void (*showTwoButtonDialog)(System::String* title, System::String* text, DialogCallback* callback0,
                                    int32_t value0, DialogCallback* callback2, int32_t value2, System::String* label2,
                                    int32_t alignment) = nullptr;
        // Hides the dialog window's extra element.
        void (*hideDialogExtra)() = nullptr;
        // Clears the stored account (the account manager's reset without its external log-out).
        void (*resetAccount)() = nullptr;
    };

    // Installs the parts that are set in host (a null part keeps what is installed).
    static void SetDialogHost(const DialogHost& host);
    // Uninstalls every part (tests).
    static void ResetDialogHost();
    // The action of the connection-lost dialog's confirm button; null calls nothing.
    static void SetLostConnectionAction(DialogCallback* action);

    static void ShowDisconnectDialog(System::String* reason);
    // The installed account reset (nothing when none is installed).
    static void ResetAccount();
    // The title of the connection-lost dialog.
    static System::String* GetLostConnectionTitle();
};
