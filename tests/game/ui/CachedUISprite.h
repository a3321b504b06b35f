// CacheUISprite: a native sprite of that name put in the UI asset cache, as a loaded sprite list
// files it, for tests whose code looks UI sprites up by name. Over the scripting API's test host;
// main thread.
#pragma once

#include "engine/gfx/textures/Sprite.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "game/ui/UIAssetCache.h"
#include "platform/runtime/System/ArrayOf.h"

inline NuvraEngine::Sprite* CacheUISprite(const char* name)
{
    Nuvra::Object* native = Nuvra::Object::Produce(Nuvra::Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    native->Reset();
    native->SetName(name);
    auto* sprite = reinterpret_cast<NuvraEngine::Sprite*>(Scripting::WrapperForObject(native));
    auto* cached = System::ArrayOf<NuvraEngine::Sprite*>::New(1);
    cached->At(0) = sprite;
    UIAssetCache::CacheSprites(cached);
    return sprite;
}
