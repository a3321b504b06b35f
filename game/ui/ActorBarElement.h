// ActorBarElement: one overlay element (bar) that a scene actor shows above itself in the
// overlay window: it keeps its owner (an object implementing ActorBarOwner) and the index of the
// overlay anchor it belongs under. Pooled (ISpawnable): a despawned element forgets its owner.
// ActorBarOwner is what an actor implements to own bars: PrepareBar runs before an element is
// bound to it. Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"
#include "game/lib/generic/GameObjectPool.h"

#include <cstdint>

class ActorBarOwner
{
public:
    virtual ~ActorBarOwner() = default;
    virtual void PrepareBar() = 0;
};

class ActorBarElement final : public CachedBehaviour, public ISpawnable
{
public:
    // owner is a managed object implementing ActorBarOwner.
    void Setup(System::Object* owner, int32_t anchorIndex);
    System::Object* GetOwner() const { return owner; }
    int32_t GetAnchorIndex() const { return anchorIndex; }
    void OnSpawn() override {}
    void OnDespawn() override;

    static void RegisterClass(Runtime::ClassBuilder<ActorBarElement>& builder);

private:
    System::Object* owner = nullptr;
    int32_t anchorIndex = 0;
};

// Registers the element's class in the game's assembly; later calls do nothing.
void RegisterActorBarElementClasses();
