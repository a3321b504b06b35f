// AssetRequestRoutine: the three-argument ResUpdateMgr::LoadAssetRoutine, an explicit state
// machine: logs the load (type and name) to the game's debug log, empties the holder (a missing
// holder raises NullReferenceException out of the routine), starts the content update's
// readiness routine and then the updater's per-asset load into the holder through the routine
// manager, waiting for each, then logs a load that found nothing and calls the callback (if any)
// with the holder's value, null when nothing was loaded. Dispose ends it without calling the
// callback (the routines it started run on); Reset is not supported. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/IDisposable.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Runtime
{
class Class;
}
namespace System
{
class String;
}

class AssetLoadedCallback;
class ObjectHolder;

class AssetRequestRoutine final : public System::Object,
                                  public System::Collections::IEnumerator,
                                  public System::IDisposable
{
public:
    AssetRequestRoutine() {}
    AssetRequestRoutine(System::String* assetName, Runtime::Class* type, ObjectHolder* result,
                        AssetLoadedCallback* loadedCallback)
        : name(assetName), assetClass(type), holder(result), callback(loadedCallback)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Dispose() override;

    static void RegisterClass(Runtime::ClassBuilder<AssetRequestRoutine>& builder);

private:
    System::String* name = nullptr;
    Runtime::Class* assetClass = nullptr;
    ObjectHolder* holder = nullptr;
    AssetLoadedCallback* callback = nullptr;
    int32_t step = 0;
    System::Object* current = nullptr;
};
