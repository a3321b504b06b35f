/*
 * Implements three coroutines as hand-written state machines that set up, load and preload scene
 * effects. In each, state 0 is the start, 1 means a nested routine was waited for, and -1 means
 * finished. They meet in the asset cache of SceneFx: loading fills it, set-up takes the prefab
 * from it, and preloading checks it to see whether there is work to do. A step returns true only
 * after putting the routine to wait for in current.
 */
#include "game/world/effects/FxRoutines.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/effects/EffectAsset.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"

namespace
{
// Shared by the three classes: each exposes the same two IEnumerator methods, marked public and
// virtual for calls through the interface.
template <class T>
void RegisterRoutine(Runtime::ClassBuilder<T>& builder)
{
    builder.template Implements<System::Collections::IEnumerator>();
    builder.template Method<&T::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.template Method<&T::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
} // namespace

bool FxSetupRoutine::MoveNext()
{
    const int32_t at = state;
    // Marked finished before any work, so every exit, an exception included, ends the routine
    // unless a branch sets state again.
    state = -1;
    current = nullptr;
    if (handle == nullptr)
        return false;
    if (at == 0)
    {
        // When not all effects are shown, a non-essential one gets an empty object. SetUp still
        // has an instance to work on, and nothing is loaded or waited for.
        if (!DisplayOptions::get_Instance()->ShowsAllEffects() && !FxHandle::IsEssential(handle->Kind, handle->Id))
        {
            handle->Instance = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(SceneFx::kPlaceholderName));
            handle->Placeholder = true;
            SceneFx::SetUp(handle);
            return false;
        }
        // Kept in a field because a local would not survive until the next MoveNext, which needs
        // the same key.
        name = SceneFx::EffectAssetName(handle->Kind, handle->Id);
        // Needs no cache test here, as the load routine ends on its first step when the name is
        // already cached.
        current = CoroutineMgr::StartAndWait(SceneFx::LoadRoutine(name));
        state = 1;
        return true;
    }
    if (at != 1)
        return false;
    EffectAsset* asset = nullptr;
    // The cache is the only way the load reports back, so a failed load shows up as a missing
    // entry. An asset without a prefab is treated alike.
    SceneFx::GetAssetCache()->TryGetValue(name, asset);
    if (!NuvraEngine::Object::op_Implicit(asset) || !NuvraEngine::Object::op_Implicit(asset->prefab))
    {
        // No effect to show: the caller hears of it, the handle is never registered.
        if (handle->OnFinished != nullptr)
            handle->OnFinished->Invoke(handle);
        return false;
    }
    // The handle gets its own copy, leaving the cached prefab for later effects.
    handle->Instance = NuvraEngine::Object::Instantiate<NuvraEngine::GameObject>(asset->prefab);
    SceneFx::SetUp(handle);
    return false;
}

bool FxLoadRoutine::MoveNext()
{
    const int32_t at = state;
    state = -1;
    current = nullptr;
    auto* cache = SceneFx::GetAssetCache();
    if (at == 0)
    {
        if (name == nullptr || cache->ContainsKey(name))
            return false;
        // Carries the loaded object across the wait; the next step reads it from here.
        holder = Runtime::New<ObjectHolder>();
        current = CoroutineMgr::StartAndWait(ResUpdateMgr::LoadAssetRoutine<EffectAsset>(name, holder));
        state = 1;
        return true;
    }
    if (at == 1)
    {
        auto* asset = Runtime::Cast<EffectAsset>(holder->get_Value());
        // Checked again because another load of the same name may have finished during the wait,
        // and Add throws on a duplicate key.
        if (NuvraEngine::Object::op_Implicit(asset) && !cache->ContainsKey(name))
            cache->Add(name, asset);
        holder = nullptr;
    }
    return false;
}

// Fills the cache by creating a real effect through SceneFx, and ends at once when the asset is
// already there.
bool FxPreloadRoutine::MoveNext()
{
    const int32_t at = state;
    state = -1;
    current = nullptr;
    if (at != 0 || SceneFx::GetAssetCache()->ContainsKey(SceneFx::EffectAssetName(kind, id)))
        return false;
    auto* handle = Runtime::New<FxHandle>();
    handle->Kind = static_cast<uint8_t>(kind);
    handle->Id = id;
    handle->Layer = kind == 0 ? SceneFx::kUiLayer : 0;
    // Shifts the effect along y by the preload depth; the handle's other offsets keep their
    // defaults.
    handle->PositionOffset = NuvraEngine::Vector3{0, SceneFx::kPreloadDepth, 0};
    current = CoroutineMgr::StartAndWait(SceneFx::CreateRoutine(handle));
    // No work is left for state 1: the next call sees a state other than 0 and returns false.
    state = 1;
    return true;
}

void FxSetupRoutine::RegisterClass(Runtime::ClassBuilder<FxSetupRoutine>& builder)
{
    builder.Field("handle", &FxSetupRoutine::handle);
    builder.Field("name", &FxSetupRoutine::name);
    builder.Field("state", &FxSetupRoutine::state);
    builder.Field("current", &FxSetupRoutine::current);
    RegisterRoutine(builder);
}

void FxLoadRoutine::RegisterClass(Runtime::ClassBuilder<FxLoadRoutine>& builder)
{
    builder.Field("name", &FxLoadRoutine::name);
    builder.Field("holder", &FxLoadRoutine::holder);
    builder.Field("state", &FxLoadRoutine::state);
    builder.Field("current", &FxLoadRoutine::current);
    RegisterRoutine(builder);
}

// kind and id are the inputs to set before the first step; state and current track progress.
void FxPreloadRoutine::RegisterClass(Runtime::ClassBuilder<FxPreloadRoutine>& builder)
{
    builder.Field("kind", &FxPreloadRoutine::kind);
    builder.Field("id", &FxPreloadRoutine::id);
    builder.Field("state", &FxPreloadRoutine::state);
    builder.Field("current", &FxPreloadRoutine::current);
    RegisterRoutine(builder);
}
