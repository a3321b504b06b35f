// BodyLink: sits on a scene object's collider and points back to its body and the body's enter
// trigger; OnTrigger (the collider's trigger message) hands a contact to that trigger while it is
// alive; the world's taps find a clicked collider's body through it. Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"

#include <cstdint>

namespace NuvraEngine
{
class Collider;
class GameObject;
}
class ActorBody;
class EnterTrigger;

class BodyLink final : public CachedBehaviour
{
public:
    static constexpr char kObjectColliderTag[] = "ObjectCollider";

    BodyLink() {}

    void Set(ActorBody* body, EnterTrigger* trigger);
    ActorBody* get_Body() const { return Body; }
    EnterTrigger* GetTrigger() const { return Trigger; }
    void OnTrigger(NuvraEngine::Collider* other);
    void OnTriggerEnter(NuvraEngine::Collider* other) { OnTrigger(other); }

    static void RegisterClass(Runtime::ClassBuilder<BodyLink>& builder);

private:
    ActorBody* Body = nullptr;
    EnterTrigger* Trigger = nullptr;
};
