/*
 * Two coroutines written as state machines: MoveNext resumes at the step in state, leaves in
 * current what to wait for and returns true until the work is done. UIPreloadRoutine runs the
 * warm-up loads one after another, starts the sprite list loads together and then polls a load
 * count kept by UIAssetCache. UIAssetLoadRoutine loads one asset by name, hands over its sprites
 * if it is a list, and adds to that count when it finishes.
 */
#include "game/ui/internal/UIAssetCacheRoutines.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/Object.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UISpriteList.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace
{
// index is not range-checked; MoveNext passes 0 to 5.
System::Object* WaitForWarmUp(int32_t index)
{
    return CoroutineMgr::StartAndWait(
        UIAssetCache::WarmUpLoad(System::String::NewUtf8(UIAssetCache::kWarmUpNames[index])));
}

void RetainResidents(int32_t first, int32_t end)
{
    for (int32_t i = first; i < end; ++i)
        ResUpdateMgr::Retain(System::String::NewUtf8(UIAssetCache::kResidentNames[i]));
}

bool PreloadCounted()
{
    // At-least, not equality, so additional counted loads cannot make the preload miss its end.
    return UIAssetCache::GetLoadedCount() >= float(UIAssetCache::kPreloadLoadCount);
}
} // namespace

bool UIPreloadRoutine::MoveNext()
{
    const int32_t at = state;
    // Set to ended before any work, so a step that returns false or throws leaves the routine
    // finished; steps that continue set the next state themselves.
    state = -1;
    current = nullptr;
    switch (at)
    {
    case 0:
        // The end is exclusive: names 0 to 3 are retained here and the rest, from 4 on, in state
        // 4, so none is retained twice.
        RetainResidents(0, 4);
        current = WaitForWarmUp(0);
        state = 1;
        return true;
    case 1:
    case 2:
    case 3:
        // The state doubles as the warm-up index: state 2 waits for load 2 and moves on to state
        // 3.
        current = WaitForWarmUp(at);
        state = at + 1;
        return true;
    case 4:
        RetainResidents(4, UIAssetCache::kResidentCount);
        current = WaitForWarmUp(4);
        state = 5;
        return true;
    case 5:
        current = WaitForWarmUp(5);
        state = 6;
        return true;
    case 6:
        // These are started without waiting for them, so they overlap; the count below tells when
        // enough loads are done.
        for (const char* name : UIAssetCache::kSpriteListNames)
            CoroutineMgr::StartRoutine(UIAssetCache::LoadSpriteList(System::String::NewUtf8(name)));
        [[fallthrough]];
    // Entered directly from state 6, so a count already reached ends the routine in the same call.
    // Otherwise current stays null and the count is checked again at the next resume.
    case 7:
        if (PreloadCounted())
            return false;
        state = 7;
        return true;
    default: return false;
    }
}

void UIPreloadRoutine::Dispose()
{
    // Makes a later MoveNext return false. Loads and routines already started are not stopped from
    // here.
    state = -1;
    current = nullptr;
}

void UIPreloadRoutine::RegisterClass(Runtime::ClassBuilder<UIPreloadRoutine>& builder)
{
    builder.Field("state", &UIPreloadRoutine::state);
    builder.Field("current", &UIPreloadRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Implements<System::IDisposable>();
    builder.Method<&UIPreloadRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&UIPreloadRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&UIPreloadRoutine::Dispose>("Dispose", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

bool UIAssetLoadRoutine::MoveNext()
{
    const int32_t at = state;
    state = -1;
    current = nullptr;
    if (at == 0)
    {
        // The holder is a field because the loaded asset has to be picked up in a later call,
        // after the wait.
        holder = Runtime::New<ObjectHolder>();
        current = CoroutineMgr::StartAndWait(ResUpdateMgr::LoadAssetRoutine<NuvraEngine::Object>(name, holder));
        state = 1;
        return true;
    }
    // A finished or disposed routine stops here, so a load is not counted twice.
    if (at != 1)
        return false;
    // The sprites are handed to the cache before the holder is cleared. For other assets the
    // holder keeps its reference.
    if (spriteList)
    {
        // Something other than a sprite list under a list's name caches nothing; it is counted
        // like a missing list so that the preload still ends.
        if (auto* list = Runtime::As<UISpriteList>(holder->get_Value()); NuvraEngine::Object::op_Implicit(list))
            UIAssetCache::CacheSprites(list->get_sprites());
        holder->Clear();
    }
    UIAssetCache::CountLoad();
    return false;
}

void UIAssetLoadRoutine::Dispose()
{
    // A load disposed of while waiting no longer reaches CountLoad, so it does not add to the
    // preload's count.
    state = -1;
    current = nullptr;
}

void UIAssetLoadRoutine::RegisterClass(Runtime::ClassBuilder<UIAssetLoadRoutine>& builder)
{
    builder.Field("name", &UIAssetLoadRoutine::name);
    builder.Field("holder", &UIAssetLoadRoutine::holder);
    builder.Field("current", &UIAssetLoadRoutine::current);
    builder.Field("state", &UIAssetLoadRoutine::state);
    builder.Field("spriteList", &UIAssetLoadRoutine::spriteList);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Implements<System::IDisposable>();
    builder.Method<&UIAssetLoadRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&UIAssetLoadRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&UIAssetLoadRoutine::Dispose>("Dispose", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
