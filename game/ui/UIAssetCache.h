// UIAssetCache: the game's UI sprites by name. A component the UI manager adds to its own object;
// all of its state is class-wide: the sprite cache (made empty on first use), the count of
// finished preload loads and the order key of the prefix query.
//
// The preload (StartPreload, started by the game's start-up through the routine manager) keeps
// the six resident bundles loaded (ResUpdateMgr::Retain), loads the six warm-up assets one after
// the other (each load counted, its asset left with its holder), then starts the seven sprite
// list loads at once and ends when all thirteen loads have been counted. A list load files every
// sprite of the list under the sprite's own name; a name already cached keeps its first sprite
// (the later one is skipped and the list is still counted). A list that cannot be loaded, or an
// asset of that name that is not a sprite list, caches nothing and is counted too, so the preload
// always ends. Entries are never replaced or removed except by Reset. Main thread.
#pragma once

#include "game/framework/MonoSingleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class UIMgr;

namespace System
{
class String;
}
namespace System::Collections
{
class IEnumerator;
}
namespace NuvraEngine
{
class Sprite;
}

class UIAssetCache final : public MonoSingleton<UIMgr>
{
public:
    static constexpr int32_t kResidentCount = 6;
    static constexpr int32_t kWarmUpCount = 6;
    static constexpr int32_t kSpriteListCount = 7;
    // Every load of the preload: the warm-up assets and the sprite lists.
    static constexpr int32_t kPreloadLoadCount = kWarmUpCount + kSpriteListCount;
    // Bundles kept loaded, assets loaded ahead of use, sprite lists.
    static constexpr const char* kResidentNames[kResidentCount] = {
        "uiatlas_common", "uiatlas_icon", "uiatlas_item", "uiatlas_frame", "uiatlas_effect", "uiatlas_number"};
    static constexpr const char* kWarmUpNames[kWarmUpCount] = {"uifont_main",   "uifont_number", "uimat_gray",
                                                               "uimat_additive", "uitex_mask",   "uitex_glow"};
    static constexpr const char* kSpriteListNames[kSpriteListCount] = {
        "spritelist_common", "spritelist_icon",   "spritelist_item", "spritelist_frame",
        "spritelist_effect", "spritelist_number", "spritelist_anim"};

    // The preload routine, unstarted.
    static System::Collections::IEnumerator* StartPreload();
    // Finished preload loads / 13.
    static float GetProgress();
    // The cached sprite of the name; null for a null or empty name or one not cached (such a name
    // is logged as a warning at its first miss only, until Reset).
    static NuvraEngine::Sprite* GetAsset(System::String* name);
    // The cached names that start with the prefix, ordered (stably) by their number: the name with
    // every character other than 0-9 removed, read as an integer. A matching name without digits,
    // or with a number past the integer range, raises FormatException or OverflowException.
    static System::ArrayOf<System::String*>* GetNamesWithPrefix(System::String* prefix);
    // Replaces the cache by a new, empty one and forgets the missed names.
    static void Reset();
    // A routine that loads one asset by name and counts it.
    static System::Collections::IEnumerator* WarmUpLoad(System::String* name);
    // A routine that loads a sprite list by name, caches its sprites and counts it.
    static System::Collections::IEnumerator* LoadSpriteList(System::String* name);
    // Files every sprite of the array under its name; a name already cached keeps its sprite.
    // Null entries are skipped.
    static void CacheSprites(System::ArrayOf<NuvraEngine::Sprite*>* sprites);
    static int32_t GetCachedCount();

    // The load count (the routines' own step).
    static void CountLoad();
    static float GetLoadedCount();
    // Sets the load count back to 0 (tests: the game preloads once).
    static void ResetProgress();
};
