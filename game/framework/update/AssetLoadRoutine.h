// AssetLoadRoutine: the load of one asset by name (ResUpdater::LoadAsset), an explicit state
// machine stepped by the routine manager. The name is looked up in the updater's remote list:
// an absent name loads nothing. Without asset bundles the entry's path is loaded from the
// built-in resources one frame later. With bundles the entry's group names the bundle: the first
// load of a bundle fetches it (the others wait for its slot), the asset is loaded from it
// asynchronously, and the bundle is unloaded once no load from it is left and it is not resident.
//
// The result goes to the holder (typed form) or to onAsset and then onDone (untyped form), null
// when nothing was loaded. A bundle that cannot be fetched (or whose name would leave the
// persistent folder) ends this load and every load waiting on it with no asset and forgets its
// slot, so a later load tries again. A step that raises ends the load the same way. Dispose ends
// the load without handing anything over: it gives up a fetch it started (the loads waiting on
// it end with nothing, a later load fetches again) and lets go of its bundle. Reset is not
// supported. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/IDisposable.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class AssetBundleRequest;
class Object;
class WWW;
} // namespace NuvraEngine
namespace System
{
class String;
class Type;
} // namespace System

class AssetCallback;
class BundleSlot;
class LoadDoneCallback;
class ObjectHolder;
class ResEntry;
class ResUpdater;

class AssetLoadRoutine final : public System::Object,
                               public System::Collections::IEnumerator,
                               public System::IDisposable
{
public:
    AssetLoadRoutine() {}
    // `type`: what the built-in resources are asked for (the engine's base object type if null).
    AssetLoadRoutine(ResUpdater* owner, System::String* assetName, System::Type* type, ObjectHolder* result,
                     AssetCallback* assetCallback, LoadDoneCallback* doneCallback);

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Dispose() override;

    static void RegisterClass(Runtime::ClassBuilder<AssetLoadRoutine>& builder);

private:
    enum Step : int32_t
    {
        kStart = 0,
        kBuiltin,
        kFetched,
        kWaitSlot,
        kLoaded,
        kEnded,
    };

    bool Start();
    bool LoadBuiltin();
    bool OnFetched();
    bool WaitForSlot();
    bool StartBundleLoad();
    bool OnLoaded();
    // Hands the asset over, then releases this load's hold on its bundle; ends the routine.
    bool Finish(NuvraEngine::Object* asset);
    // This load's hold on its bundle ends: the bundle is unloaded when it was the last one and
    // the bundle is not resident.
    void ReleaseBundle();
    // Forgets the slot this load fetched (when the table still holds it).
    void DropSlot();

    ResUpdater* updater = nullptr;
    System::String* name = nullptr;
    System::Type* builtinType = nullptr;
    ObjectHolder* holder = nullptr;
    AssetCallback* onAsset = nullptr;
    LoadDoneCallback* onDone = nullptr;
    Step step = kStart;
    System::Object* current = nullptr;
    ResEntry* entry = nullptr;
    System::String* group = nullptr;
    BundleSlot* slot = nullptr;
    NuvraEngine::WWW* request = nullptr;
    NuvraEngine::AssetBundleRequest* loading = nullptr;
    // This load added to the bundle's load count.
    bool counted = false;
};
