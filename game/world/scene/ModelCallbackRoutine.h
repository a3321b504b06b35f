// ModelCallbackRoutine: the one body of ModelAssetCache::LoadModelRoutine<T>, an explicit state
// machine. State 0 makes the model's key (a null description raises NullReferenceException,
// nothing is called), starts the cache's load of the description through the routine manager and
// waits for it. State 1 takes the model cached under the key (null when absent) and, when a
// callback is given, calls it with (model, the caller's value); it ends either way. Every step
// first marks the routine ended (-1), so a step that raises ends it; Dispose ends it as well and a
// later MoveNext calls nothing. Reset is not supported. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/IDisposable.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class Object;
}
namespace System
{
class Delegate;
class String;
} // namespace System

class ModelAssetCache;
class ModelDesc;

class ModelCallbackRoutine final : public System::Object,
                                   public System::Collections::IEnumerator,
                                   public System::IDisposable
{
public:
    ModelCallbackRoutine() {}
    // value: the caller's reference, or the box of its value (boxed true), handed to the callback
    // as the value itself.
    ModelCallbackRoutine(ModelAssetCache* cache, ModelDesc* model, System::Object* value, bool boxed,
                         System::Delegate* onLoaded)
        : description(model), callback(onLoaded), userValue(value), boxedValue(boxed), owner(cache)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Dispose() override
    {
        state = -1;
        current = nullptr;
    }

    static void RegisterClass(Runtime::ClassBuilder<ModelCallbackRoutine>& builder);

private:
    ModelDesc* description = nullptr;
    System::String* key = nullptr;
    NuvraEngine::Object* found = nullptr;
    System::Delegate* callback = nullptr;
    System::Object* userValue = nullptr;
    bool boxedValue = false;
    int32_t state = 0;
    System::Object* current = nullptr;
    ModelAssetCache* owner = nullptr;
};
