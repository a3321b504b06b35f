// DrawnGameSprites: the sprites the demo data draws for the game's lookups (GameSpriteSpecs of
// the numbers given) put in the UI asset cache, as the player's preload of the demo's sprite lists
// files them, for frame tests of windows that look their icons up by name. The cache is reset and
// the sprites destroyed with the object. Main thread, over a graphics test host.
#pragma once

#include "engine/scripting/api/graphics/Sprite.h"
#include "game/ui/UIAssetCache.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/GameSpriteLists.h"

#include <vector>

class DrawnGameSprites
{
public:
    explicit DrawnGameSprites(const GameSpriteNumbers& numbers = {})
    {
        const std::vector<UISpriteSpec> specs = GameSpriteSpecs(numbers);
        auto* cached = System::ArrayOf<NuvraEngine::Sprite*>::New(int32_t(specs.size()));
        for (size_t i = 0; i < specs.size(); ++i)
            cached->At(int32_t(i)) = m_Set.Add(specs[i]);
        UIAssetCache::CacheSprites(cached);
    }
    ~DrawnGameSprites() { UIAssetCache::Reset(); }
    DrawnGameSprites(const DrawnGameSprites&) = delete;
    DrawnGameSprites& operator=(const DrawnGameSprites&) = delete;

    NuvraEngine::Sprite* Find(const std::string& name) const { return m_Set.Find(name); }

private:
    UISpriteSet m_Set;
};
