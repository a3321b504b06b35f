#include "game/ui/UIMgr.h"

#include "game/ui/UIAssetCache.h"

NuvraEngine::Sprite* UIMgr::GetCachedAsset(System::String* name)
{
    return UIAssetCache::GetAsset(name);
}
