// OverlayEffectMgr: the overlay effect window 139 is to show, a plain singleton: the UI asset
// picked by name from the UI asset cache (null when the cache has none of that name), its
// position and scale (1 until set) and the caller's value and tag. Show stores them and shows
// window 139 without touching the navigation stack; the window reads them when it is shown.
// Main thread.
// Block 5 of the game's features.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/Singleton.h"

#include <cstdint>

namespace NuvraEngine
{
class Sprite;
}

namespace System
{
class String;
}

class OverlayEffectMgr final : public Singleton<OverlayEffectMgr>
{
public:
    static constexpr int32_t kWindowId = 139;

    OverlayEffectMgr() {}

    void Show(System::String* assetName, int32_t value, System::Object* tag, float x, float y, float z, float scale);

    NuvraEngine::Sprite* GetAsset() const { return asset; }
    NuvraEngine::Vector3 GetPosition() const { return position; }
    System::Object* GetTag() const { return tag; }
    float GetScale() const { return scale; }
    int32_t GetValue() const { return value; }

    static void RegisterClass(Runtime::ClassBuilder<OverlayEffectMgr>& builder);

private:
    NuvraEngine::Sprite* asset = nullptr;
    NuvraEngine::Vector3 position{0.0f, 0.0f, 0.0f};
    System::Object* tag = nullptr;
    float scale = 1.0f;
    int32_t value = 0;
};
