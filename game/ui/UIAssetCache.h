// UIAssetCache: the game's UI sprites by name, class-wide. Sprite lists loaded at start-up file
// their sprites under the sprites' own names (CacheSprites, the filing step of a list's load);
// entries are never replaced or removed, except by Reset. The preload routine that loads the
// lists comes with the asset loader. Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

namespace System
{
class String;
}

namespace NuvraEngine
{
class Sprite;
}

class UIAssetCache
{
public:
    // The cached sprite of the name; null for a null or empty name or one not cached.
    static NuvraEngine::Sprite* GetAsset(System::String* name);
    // Files every sprite of the list under its name; a name already cached keeps its sprite.
    // Null entries are skipped.
    static void CacheSprites(System::ArrayOf<NuvraEngine::Sprite*>* sprites);
    // Replaces the cache by a new, empty one.
    static void Reset();
};
