// BodyWatch: sits on a body's renderer object. Report posts its body to the hub as a
// scene-object event of kind 1 when it has one and the hub exists (the hub is not made for it);
// SetBody clears the event (kind 0, no target). Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"

#include <cstdint>

namespace NuvraEngine
{
class Collider;
class GameObject;
}
class ActorBody;
class SceneObjectEvent;

class BodyWatch final : public CachedBehaviour
{
public:
    static constexpr int32_t kReported = 1;

    BodyWatch() {}

    void Awake();
    void SetBody(ActorBody* body);
    bool IsBodyMissing() const;
    void Report();
    SceneObjectEvent* GetEvent() const { return Event; }

    static void RegisterClass(Runtime::ClassBuilder<BodyWatch>& builder);

private:
    ActorBody* Body = nullptr;
    SceneObjectEvent* Event = nullptr;
};
