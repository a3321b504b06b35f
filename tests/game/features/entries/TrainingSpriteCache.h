// The training window tests' UI sprites looked up by name: an 8 x 8 sprite of each name cached
// as a loaded sprite list files them (the set owns the sprites; UIAssetCache::Reset empties the
// cache). Main thread.
#pragma once

#include "engine/scripting/api/graphics/Sprite.h"
#include "game/ui/UIAssetCache.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tools/ui/UISpriteSet.h"

#include <string>
#include <vector>

// The cached sprites in the order of the names.
inline System::ArrayOf<NuvraEngine::Sprite*>* CacheTrainingSprites(UISpriteSet& set, const std::vector<std::string>& names)
{
    auto* sprites = System::ArrayOf<NuvraEngine::Sprite*>::New(static_cast<int32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
    {
        UISpriteSpec spec;
        spec.name = names[i];
        spec.width = spec.height = 8;
        sprites->At(static_cast<int32_t>(i)) = set.Add(spec);
    }
    UIAssetCache::CacheSprites(sprites);
    return sprites;
}
