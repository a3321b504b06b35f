// UIMgr: the game's UI manager. Built so far: its lookups of the UI asset cache. Main thread.
#pragma once

namespace System
{
class String;
}

namespace NuvraEngine
{
class Sprite;
}

class UIMgr
{
public:
    // The cached UI sprite of the name (UIAssetCache::GetAsset), null when unknown.
    static NuvraEngine::Sprite* GetCachedAsset(System::String* name);
};
