// ActorBarSpawner: hands out the overlay elements (bars) that scene actors show above
// themselves, from the overlay window's pool (window 8, fetched once at OnInit through the UI
// manager's typed lookup; it must be loaded by then). Spawn takes an element (none when the pool
// gives none, and then the owner is not called), puts it at the local origin at scale 0.02, sets
// it active exactly when visible, binds it (the owner's PrepareBar, the element's Setup, then the
// anchor) and returns it. Despawn returns an element to the pool (destroyed when the pool is
// full). A missing element in AttachToAnchor and Despawn is ignored. Plain singleton; main thread.
// Block 5 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class ActorBarElement;
class OverlayWindow;

class ActorBarSpawner final : public Singleton<ActorBarSpawner>
{
public:
    static constexpr float kScale = 0.02f;

    ActorBarSpawner() {}

    void OnInit();
    // owner: a managed object implementing ActorBarOwner.
    ActorBarElement* Spawn(System::Object* owner, bool visible, int32_t anchorIndex);
    void Bind(ActorBarElement* element, System::Object* owner, int32_t anchorIndex);
    void AttachToAnchor(ActorBarElement* element, int32_t anchorIndex);
    void Despawn(ActorBarElement* element);
    OverlayWindow* GetWindow() const { return window; }

    static void RegisterClass(Runtime::ClassBuilder<ActorBarSpawner>& builder);

private:
    OverlayWindow* window = nullptr;
};

// Registers the overlay window, the spawner, window 139 and its request in the game's assembly;
// later calls do nothing.
void RegisterOverlayClasses();
