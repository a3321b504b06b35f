/*
 * Keeps sprites in a process-wide dictionary keyed by name. CacheSprites fills it, GetAsset and
 * GetNamesWithPrefix read it, and the loading methods only create routines for the caller to run.
 * A separate counter, raised by CountLoad, feeds GetProgress; Reset and ResetProgress clear the
 * two independently.
 */
#include "game/ui/UIAssetCache.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "game/ui/internal/UIAssetCacheRoutines.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/Text/RegularExpressions/Regex.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace
{
using SpriteCache = System::Collections::Generic::Dictionary<System::String*, NuvraEngine::Sprite*>;

// The dictionary is held from static memory, and the handle is what keeps the garbage collector
// from reclaiming it. Pointer and handle must change together, so a new dictionary goes through
// Replace; handle 0 means none was made yet.
struct KeptSpriteCache
{
    SpriteCache* cache = nullptr;
    uint32_t handle = 0;

    SpriteCache* Get()
    {
        if (cache == nullptr)
            Replace();
        return cache;
    }
    void Replace()
    {
        if (handle != 0)
            Runtime::GCHandle::Free(handle);
        cache = Runtime::New<SpriteCache>();
        handle = Runtime::GCHandle::New(cache);
    }
};

KeptSpriteCache g_SpriteCache;
// The names a lookup missed, each logged once: the cells ask for their sprites at every fill.
std::unordered_set<std::string> g_MissedNames;
float g_LoadedCount = 0.0f;

// The order key's pattern: what is removed from a name before it is read as a number.
System::Text::RegularExpressions::Regex* SpriteOrderPattern()
{
    static System::Text::RegularExpressions::Regex* s_Pattern = nullptr;
    if (s_Pattern == nullptr)
    {
        s_Pattern = Runtime::New<System::Text::RegularExpressions::Regex>(System::String::NewUtf8("[^0-9]"));
        // The handle's number is not kept, as the pattern is never released.
        Runtime::GCHandle::New(s_Pattern);
    }
    return s_Pattern;
}

// All digits in the name are joined into one number: "icon_12" gives 12, but "set2_03" gives 203.
int32_t SpriteOrderKey(System::String* name)
{
    if (name == nullptr)
        return 0;
    return System::Number::ParseInt32(SpriteOrderPattern()->Replace(name, System::String::GetEmpty()));
}
} // namespace

System::Collections::IEnumerator* UIAssetCache::StartPreload()
{
    return Runtime::New<UIPreloadRoutine>();
}

// Nothing here caps the result: more counted loads than kPreloadLoadCount take it above 1.
float UIAssetCache::GetProgress()
{
    return g_LoadedCount / float(kPreloadLoadCount);
}

NuvraEngine::Sprite* UIAssetCache::GetAsset(System::String* name)
{
    if (System::String::IsNullOrEmpty(name))
        return nullptr;
    NuvraEngine::Sprite* sprite = nullptr;
    // A cached name is found even if it was missed earlier; the set of missed names affects the
    // log alone.
    if (g_SpriteCache.Get()->TryGetValue(name, sprite))
        return sprite;
    const std::string missed = System::String::ToUtf8(name);
    if (g_MissedNames.insert(missed).second)
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(("UI sprite not found: " + missed).c_str()));
    return nullptr;
}

System::ArrayOf<System::String*>* UIAssetCache::GetNamesWithPrefix(System::String* prefix)
{
    System::ArrayOf<System::String*>* names = g_SpriteCache.Get()->GetKeys();
    std::vector<std::pair<int32_t, System::String*>> matches;
    for (int32_t i = 0; i < names->GetLength(); ++i)
    {
        System::String* name = names->At(i);
        if (System::StringFormatter::StartsWith(name, prefix))
            matches.emplace_back(SpriteOrderKey(name), name);
    }
    // Numeric order puts "icon_2" before "icon_10", which text order would not; names with equal
    // numbers keep the order the dictionary gave them.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto* result = System::ArrayOf<System::String*>::New(static_cast<int32_t>(matches.size()));
    for (size_t i = 0; i < matches.size(); ++i)
        result->At(static_cast<int32_t>(i)) = matches[i].second;
    return result;
}

// Later lookups miss until sprites are cached again, and a name already logged as missing can be
// logged once more. The load count stays.
void UIAssetCache::Reset()
{
    g_SpriteCache.Replace();
    g_MissedNames.clear();
}

System::Collections::IEnumerator* UIAssetCache::WarmUpLoad(System::String* name)
{
    return Runtime::New<UIAssetLoadRoutine>(name, false);
}

System::Collections::IEnumerator* UIAssetCache::LoadSpriteList(System::String* name)
{
    return Runtime::New<UIAssetLoadRoutine>(name, true);
}

void UIAssetCache::CacheSprites(System::ArrayOf<NuvraEngine::Sprite*>* sprites)
{
    if (sprites == nullptr)
        return;
    SpriteCache* cache = g_SpriteCache.Get();
    for (int32_t i = 0; i < sprites->GetLength(); ++i)
    {
        NuvraEngine::Sprite* sprite = sprites->At(i);
        if (sprite == nullptr)
            continue;
        System::String* name = sprite->get_name();
        // The lookup before Add matters because a .NET dictionary raises on a key it already
        // holds; a sprite without a name is passed over.
        NuvraEngine::Sprite* cached = nullptr;
        // Names are unique across the lists; a repeated one keeps the sprite cached first.
        if (name != nullptr && !cache->TryGetValue(name, cached))
            cache->Add(name, sprite);
    }
}

// Gives 0 before anything is cached, since Get makes an empty dictionary on first use.
int32_t UIAssetCache::GetCachedCount()
{
    return g_SpriteCache.Get()->GetCount();
}

void UIAssetCache::CountLoad()
{
    g_LoadedCount += 1.0f;
}

float UIAssetCache::GetLoadedCount()
{
    return g_LoadedCount;
}

void UIAssetCache::ResetProgress()
{
    g_LoadedCount = 0.0f;
}
