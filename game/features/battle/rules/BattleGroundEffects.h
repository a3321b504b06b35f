// BattleGroundEffects: the battle ground the battle manager owns (made by its constructor): its
// root, the scenery root under it that slides during the opening, the slot-anchor component of
// the ground once it is built, and whether its load and its slide have completed.
// - SetVisible shows or hides the anchors' object and the scenery root (each when alive).
// - PlaceScenery parents the scenery objects to the scenery root in their order, the i-th at local
//   (0, 0, 90 x i), and activates them.
// - SlideRoutine moves the scenery root by -22.5 on z over 2 x the turn controller's time factor,
//   linear, and ends when the move has.
// Built so far: those, the load and hiding the markers; the presentation shows them (its scene
// effects, whose handles the ground keeps). A plain managed class; main thread.
#pragma once

#include "platform/runtime/System/Object.h"

class BattleSlotAnchors;

namespace NuvraEngine
{
class GameObject;
}
namespace System
{
namespace Collections
{
class IEnumerator;
namespace Generic
{
template <class T>
class List;
}
} // namespace Collections
} // namespace System

class BattleGroundEffects final : public System::Object
{
public:
    static constexpr float kSlideDepth = -22.5f;
    static constexpr float kSceneryStep = 90.0f;

    BattleGroundEffects() {}

    bool IsLoaded() const { return loaded; }
    void SetLoaded(bool value) { loaded = value; }
    bool IsSlideDone() const { return slideDone; }
    void SetSlideDone(bool value) { slideDone = value; }
    BattleSlotAnchors* GetAnchors() const { return anchors; }
    void SetAnchors(BattleSlotAnchors* value) { anchors = value; }
    NuvraEngine::GameObject* GetRoot() const { return root; }
    NuvraEngine::GameObject* GetSceneryRoot() const { return sceneryRoot; }
    void SetRoots(NuvraEngine::GameObject* ground, NuvraEngine::GameObject* scenery);

    void SetVisible(bool visible);
    // The two markers' objects deactivated (each when present and alive).
    void HideMarkers();
    NuvraEngine::GameObject* GetMarker(int32_t index) const { return index == 0 ? markerA : markerB; }
    // The handles of the two marker effects the presentation plays (made once, null before).
    System::Object* GetMarkerHandle(int32_t index) const { return index == 0 ? markerHandleA : markerHandleB; }
    void SetMarkerHandle(int32_t index, System::Object* handle) { (index == 0 ? markerHandleA : markerHandleB) = handle; }
    void SetMarkers(NuvraEngine::GameObject* a, NuvraEngine::GameObject* b)
    {
        markerA = a;
        markerB = b;
    }
    // The ground's load (defined with the start sequence): with the ground loaded, only the
    // scenery root back at its start; else the root made under the battle manager, the ground
    // prefab loaded under it (its slot anchors), the root at the arena origin, the scenery root
    // made, the two marker effects preloaded, loaded set, one frame.
    System::Collections::IEnumerator* LoadRoutine();
    void PlaceScenery(System::Collections::Generic::List<NuvraEngine::GameObject*>* objects);
    // Defined with the turn controller (its time factor).
    System::Collections::IEnumerator* SlideRoutine();

    static void RegisterClass(Runtime::ClassBuilder<BattleGroundEffects>& builder);

private:
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::GameObject* sceneryRoot = nullptr;
    BattleSlotAnchors* anchors = nullptr;
    NuvraEngine::GameObject* markerA = nullptr;
    NuvraEngine::GameObject* markerB = nullptr;
    System::Object* markerHandleA = nullptr;
    System::Object* markerHandleB = nullptr;
    bool loaded = false;
    bool slideDone = false;
};
