// BattleUnitMarker: the small image the battle pops over a unit: Show places it on the canvas
// over the target (BattleMgr::WorldToCanvas), activates it, doubles its current scale and
// shrinks it back over 0.5 s (out-quint), then Finish hides it and hands it back (the release
// hook its owner installs). Follow keeps it over the target each frame. A component on the
// marker's prefab; main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"

namespace NuvraEngine
{
class Transform;
namespace UI
{
class Image;
}
} // namespace NuvraEngine
namespace DG::Tweening
{
class Sequence;
}

class BattleUnitMarker final : public CachedBehaviour
{
public:
    static constexpr float kShrinkSeconds = 0.5f;
    using ReleaseHook = void (*)(BattleUnitMarker* marker);

    BattleUnitMarker() {}

    static void SetReleaseHook(ReleaseHook hook) { s_ReleaseHook = hook; }
    void SetImage(NuvraEngine::UI::Image* value) { image = value; }
    void Show(NuvraEngine::Transform* followed);
    void Follow();
    void Finish();
    void ClearImage();
    void Reset();
    DG::Tweening::Sequence* GetTween() const { return tween; }

    static void RegisterClass(Runtime::ClassBuilder<BattleUnitMarker>& builder);

private:
    NuvraEngine::UI::Image* image = nullptr;
    DG::Tweening::Sequence* tween = nullptr;
    NuvraEngine::Transform* target = nullptr;

    static inline ReleaseHook s_ReleaseHook = nullptr;
};
