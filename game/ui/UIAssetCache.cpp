#include "game/ui/UIAssetCache.h"

#include "engine/scripting/api/gfx/Sprite.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"

namespace
{
using SpriteCache = System::Collections::Generic::Dictionary<System::String*, NuvraEngine::Sprite*>;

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
} // namespace

NuvraEngine::Sprite* UIAssetCache::GetAsset(System::String* name)
{
    if (System::String::IsNullOrEmpty(name))
        return nullptr;
    NuvraEngine::Sprite* sprite = nullptr;
    return g_SpriteCache.Get()->TryGetValue(name, sprite) ? sprite : nullptr;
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
        NuvraEngine::Sprite* cached = nullptr;
        if (name != nullptr && !cache->TryGetValue(name, cached))
            cache->Add(name, sprite);
    }
}

void UIAssetCache::Reset()
{
    g_SpriteCache.Replace();
}
