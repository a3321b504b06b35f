// SceneTrigger: the trigger component of a scene object (a character, a portal, an event point,
// an area box) that starts the object's event script when something reaches it. Attach (target,
// script id, kind; kind 0 takes the script's trigger kind) fetches or adds the class of the kind:
// 1 EnterTrigger (a contact tagged kPlayerTag, not while the player is in a party but not its
// leader), 2 DirectTrigger (any contact), 3 TaggedTrigger (a contact tagged kPlayerTag or the
// character tag), each with the script id and the kind; 200 BattleTrigger (the main actor's model
// object asks for the battle of TargetId, request 5/4); any other kind attaches nothing (false).
// Fire (contact, kind): nothing while the trigger's object is inactive; a contact turns to face a
// trigger on a character (about the vertical axis); then the event scripts' direct start (the
// contact as subject, the script id, FaceTarget as its source, the kind, TargetId as owner: the
// runner refuses a kind that does not match the script, 0 and 255 match any). Kind is 255 from
// construction until Attach. EnterTrigger reaches its contacts through the physics trigger
// messages of its object's colliders. Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"

#include <cstdint>

namespace NuvraEngine
{
class Collider;
class GameObject;
}

class SceneTrigger : public CachedBehaviour
{
public:
    static constexpr uint8_t kEnter = 1;
    static constexpr uint8_t kDirect = 2;
    static constexpr uint8_t kTagged = 3;
    static constexpr uint8_t kBattle = 200;
    static constexpr uint8_t kUnset = 255;
    static constexpr char kPlayerTag[] = "Player";

    SceneTrigger() {}

    // False (out null) for a kind without a trigger class.
    static bool Attach(NuvraEngine::GameObject* target, int32_t scriptId, SceneTrigger** trigger, uint8_t kind = 0);
    void Fire(NuvraEngine::GameObject* contact, uint8_t fireKind);
    void Remove();

    int32_t TargetId = 0;
    int32_t ScriptId = 0;
    uint8_t FaceTarget = 0;
    uint8_t Kind = kUnset;

    // Whether the object carries the tag (an undefined tag: no object does).
    static bool HasTag(NuvraEngine::GameObject* object, const char* tag);

    static void RegisterClass(Runtime::ClassBuilder<SceneTrigger>& builder);
};

class EnterTrigger final : public SceneTrigger
{
public:
    EnterTrigger() {}
    void OnContact(NuvraEngine::Collider* other);
    void CheckAndFire(NuvraEngine::GameObject* object);
    void OnTriggerEnter(NuvraEngine::Collider* other) { OnContact(other); }

    static void RegisterClass(Runtime::ClassBuilder<EnterTrigger>& builder);
};

class DirectTrigger final : public SceneTrigger
{
public:
    DirectTrigger() {}
    void OnContact(NuvraEngine::GameObject* object) { Fire(object, kDirect); }

    static void RegisterClass(Runtime::ClassBuilder<DirectTrigger>&) {}
};

class TaggedTrigger final : public SceneTrigger
{
public:
    TaggedTrigger() {}
    void OnContact(NuvraEngine::GameObject* object);

    static void RegisterClass(Runtime::ClassBuilder<TaggedTrigger>&) {}
};

class BattleTrigger final : public SceneTrigger
{
public:
    BattleTrigger() {}
    void OnContact(NuvraEngine::GameObject* object);

    static void RegisterClass(Runtime::ClassBuilder<BattleTrigger>&) {}
};
