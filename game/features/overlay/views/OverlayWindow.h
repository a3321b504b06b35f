// OverlayWindow: window 8, the parent of the bars scene actors show above themselves. Built so
// far: one empty anchor object per overlay layer (kLayerNames, drawing order the anchors' order),
// made under the window at OnInit when the prefab leaves them out, and the pool of reusable bar
// elements (copies of barPrefab, which OnInit hides; kPoolCapacity kept under the first anchor).
// AttachToAnchor parents an element's transform under an anchor (local values kept); an index
// outside the anchors raises IndexOutOfRangeException. Spawn answers null while the window has no
// bar prefab. SetSceneShadows switches the scene light's shadows on only where the player's
// shadow setting allows them. Main thread.
// Block 5 of the game's features.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Transform;
}

class ActorBarElement;
class GameObjectPoolCore;

class OverlayWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 8;
    static constexpr int32_t kLayerCount = 5;
    static constexpr const char* kLayerNames[kLayerCount] = {"Ground", "Bars", "Names", "Marks", "Top"};
    static constexpr int32_t kPoolCapacity = 30;

    System::String* GetWindowName() override;
    void OnInit() override;

    ActorBarElement* SpawnElement();
    void DespawnElement(ActorBarElement* element);
    void AttachToAnchor(ActorBarElement* element, int32_t anchorIndex);
    NuvraEngine::Transform* GetAnchor(int32_t index) const;

    // The scene's main light casts soft shadows when enable is set and the player's shadow
    // setting is on; otherwise none.
    static void SetSceneShadows(bool enable);

    NuvraEngine::GameObject* barPrefab = nullptr;
    System::ArrayOf<NuvraEngine::Transform*>* anchors = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<OverlayWindow>& builder);

private:
    GameObjectPoolCore* pool = nullptr;
};
