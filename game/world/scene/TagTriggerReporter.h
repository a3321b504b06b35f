// TagTriggerReporter: sits on a trigger volume and reports to the hub as scene-object events
// (channel 3, one SceneObjectEvent made on Awake and reused). Entering: an active interactable
// object (kind 3, its object the target when it carries a body, else the last target kept), an
// object with the secondary trigger tag (kind 5), a collider tagged with the object-collider tag
// whose link still has its body (kind 3, the body's object); others, and inactive ones, are
// ignored. Leaving reports the same as kinds 4, 6 and 4, whether active or not. Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"

#include <cstdint>

namespace NuvraEngine
{
class Collider;
class GameObject;
}
class SceneObjectEvent;

class TagTriggerReporter final : public CachedBehaviour
{
public:
    static constexpr char kSecondaryTag[] = "TriggerZone";
    static constexpr int32_t kEntered = 3;
    static constexpr int32_t kLeft = 4;
    static constexpr int32_t kZoneEntered = 5;
    static constexpr int32_t kZoneLeft = 6;

    TagTriggerReporter() {}

    void Awake();
    void OnTriggerEnter(NuvraEngine::Collider* other);
    void OnTriggerExit(NuvraEngine::Collider* other);
    SceneObjectEvent* GetEvent() const { return Event; }

    static void RegisterClass(Runtime::ClassBuilder<TagTriggerReporter>& builder);

private:
    // Kind 3 or 4 for a linked collider: false when its link or body is missing.
    bool ReportLinked(NuvraEngine::Collider* other, int32_t kind);
    void Post(NuvraEngine::GameObject* target, int32_t kind);

    SceneObjectEvent* Event = nullptr;
};
