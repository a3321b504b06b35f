// ModelAssetCache: the cache of character-model assets, a plain singleton. The loaded models
// live in a static dictionary under their key (GetModelKey of the model id: "model", the id in
// five digits with leading zeros, then "_prefab"); a static set holds the keys being loaded.
// LoadAssetsRoutine loads one description's model into the dictionary, one load per key at a
// time: a key already cached loads nothing, a key being loaded waits for that load.
//
// LoadModelRoutine<T> returns, unstarted, the routine that runs LoadAssetsRoutine, waits for it
// and then calls the callback (if any) with the cached model (null when none was loaded) and the
// caller's value; LoadModel<T> starts it through the routine manager and returns its record. Every
// T shares one routine body (ModelCallbackRoutine): a value T travels boxed and reaches the
// callback by value. Built so far: the model (the textures and model data of the avatar assembly
// come with it). Main thread.
#pragma once

#include "engine/scripting/api/events/EngineAction.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/Singleton.h"
#include "platform/runtime/Boxing.h"

#include <cstdint>
#include <type_traits>

namespace NuvraEngine
{
class Object;
}
namespace System
{
class Delegate;
class String;
namespace Collections
{
class IEnumerator;
}
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class HashSet;
} // namespace Collections::Generic
} // namespace System

class ModelDesc;

class ModelAssetCache final : public Singleton<ModelAssetCache>
{
public:
    template <class T>
    using LoadedCallback = NuvraEngine::Events::EngineAction2<NuvraEngine::Object*, T>;

    static constexpr const char* kModelKeyPrefix = "model";
    static constexpr const char* kModelKeySuffix = "_prefab";
    static constexpr int32_t kModelIdDigits = 5;

    ModelAssetCache() {}

    static System::String* GetModelKey(uint16_t modelId);
    // Key -> loaded model; the keys being loaded. Made at first use, kept for the process.
    static System::Collections::Generic::Dictionary<System::String*, NuvraEngine::Object*>* GetModels();
    static System::Collections::Generic::HashSet<System::String*>* GetLoadingKeys();
    // Empties both (tests; a load under way still ends).
    static void Clear();

    // The load of the description's model into the cache (unstarted); a null description raises
    // NullReferenceException at the first step.
    System::Collections::IEnumerator* LoadAssetsRoutine(ModelDesc* model);

    template <class T>
    System::Collections::IEnumerator* LoadModelRoutine(ModelDesc* model, T value, LoadedCallback<T>* callback)
    {
        if constexpr (std::is_pointer_v<T>)
            return NewCallbackRoutine(model, value, false, callback);
        else
            return NewCallbackRoutine(model, Runtime::Box(value), true, callback);
    }
    template <class T>
    CoroutineEx* LoadModel(ModelDesc* model, T value, LoadedCallback<T>* callback)
    {
        return CoroutineMgr::StartRoutine(LoadModelRoutine<T>(model, value, callback));
    }

    // The shared body: value is the caller's reference, or the box of a value (boxed true).
    System::Collections::IEnumerator* NewCallbackRoutine(ModelDesc* model, System::Object* value, bool boxed,
                                                         System::Delegate* callback);

    static void RegisterClass(Runtime::ClassBuilder<ModelAssetCache>& builder);
};
