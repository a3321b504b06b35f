// The touch check of the event scripts: a tap on a scene object starts the object's script when
// the player stands near it. TryInteract (obj) is false for no object, an object without the tag
// "Interactable" (an undefined tag counts as missing), an inactive one, one the main actor does
// not stand near (within max(2.5, the object's ScriptInteractable radius, 0 without one)), and
// one without a ScriptStarter; else the starter turns the object and the main actor's model to
// face each other (about the vertical axis only) and starts its script on the model with kind 2,
// its source byte and its owner id, and the answer is true. IsNearMainActor measures on x and z
// only, within max(the main actor's radius + radius, 2.5); without a main actor model nothing is
// near. While the player's data reports an interaction restriction, only the allowed target (the
// starter's owner id) starts its script. Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/CachedBehaviour.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

// The interaction radius of an interactable object.
class ScriptInteractable final : public CachedBehaviour
{
public:
    ScriptInteractable() {}

    float interactionRadius = 0.0f;

    static void RegisterClass(Runtime::ClassBuilder<ScriptInteractable>& builder);
};

// The script an object starts when it is touched.
class ScriptStarter final : public CachedBehaviour
{
public:
    static constexpr uint8_t kTouchKind = 2;

    ScriptStarter() {}

    int32_t scriptId = 0;
    uint8_t source = 0;
    int32_t ownerId = 0;

    void StartScript(NuvraEngine::GameObject* subject);

    static void RegisterClass(Runtime::ClassBuilder<ScriptStarter>& builder);
};

// A character of the scene (its object carries the character tag). Interact (the main actor's
// model): nothing (false) for a model that is gone or while the character's object is not active
// in the hierarchy; else the model turns to face the character about the vertical axis (its
// height kept) and the character's interaction starts: the script of its ScriptStarter, when it
// has one (true).
class SceneNpc final : public CachedBehaviour
{
public:
    static constexpr const char* kCharacterTag = "Npc";

    SceneNpc() {}

    bool Interact(NuvraEngine::GameObject* model);

    static void RegisterClass(Runtime::ClassBuilder<SceneNpc>&) {}
};

class ScriptInteraction
{
public:
    static constexpr const char* kInteractableTag = "Interactable";
    static constexpr float kLeastRadius = 2.5f;

    static bool TryInteract(NuvraEngine::GameObject* obj);
    static bool IsNearMainActor(const NuvraEngine::Vector3& position, float radius);
    // Whether (a.x, a.z) and (b.x, b.z) lie at most limit apart.
    static bool IsWithinXZ(const NuvraEngine::Vector3& a, const NuvraEngine::Vector3& b, float limit);
};
