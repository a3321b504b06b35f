// ModelAssetsRoutine: ModelAssetCache's load of one description's model, an explicit state
// machine. The first step makes the model's key (a null description raises
// NullReferenceException) and ends when the key is cached; when another routine is loading it,
// waits frame by frame until that load has left the loading set, then ends; otherwise it starts
// the asset load of the key as a game object (ResUpdateMgr::LoadAssetRoutine), marks the key as
// loading and waits for the load. The next step takes the key out of the loading set and caches
// what was loaded (nothing when the load found nothing). Dispose ends the routine and gives the
// key back, so later loads of the model do not wait for it. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/IDisposable.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

class ModelDesc;
class ObjectHolder;

class ModelAssetsRoutine final : public System::Object,
                                 public System::Collections::IEnumerator,
                                 public System::IDisposable
{
public:
    ModelAssetsRoutine() {}
    explicit ModelAssetsRoutine(ModelDesc* model) : description(model) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Dispose() override;

    static void RegisterClass(Runtime::ClassBuilder<ModelAssetsRoutine>& builder);

private:
    enum State : int32_t
    {
        kEnded = -1,
        kStart = 0,
        kLoading = 1,
        kWaiting = 2,
    };

    // Takes the key out of the loading set when this routine put it there.
    void ReleaseKey();

    ModelDesc* description = nullptr;
    System::String* key = nullptr;
    ObjectHolder* holder = nullptr;
    int32_t state = kStart;
    System::Object* current = nullptr;
    bool holdsKey = false;
};
