// ModelHost: the pooled scene-object component that shows one model in the world. It sits beside
// an ActorBody (the body walks, turns, carries the character controller and the head label) and
// keeps what the scene-object spawner sets before loading: the model description, the host kind
// (0 mesh object, 1 character, 2 unit or map object), the option flag, the own-player mark and
// two display flags.
// - CreateTemplate: a new inactive game object (kTemplateName) with an ActorBody and a ModelHost,
//   surviving scene loads: the spawner's pool clones it.
// - LoadRoutine (flag, mode), unstarted: loads the description into the host's model through
//   the installed model loading (the character models install it); the step after the load
//   takes the loaded model object and runs Refresh; the host is not loaded (IsLoaded) from the
//   load's start until it ends. Without a loading installed, or without a
//   description, the routine waits one frame and leaves the host without a model.
// - SetVisible activates or deactivates the host's object (the body's label follows it);
//   GetPosition / SetPosition place it at once; EnableController (enabled, radius) switches the
//   body's character controller and sets its radius, SetControllerHeight its height (the centre
//   at half of it); GetInteractionRadius (position) is the controller's radius (0 without one).
// - Refresh: the model object (when loaded) takes the host's layer, and the host's object its
//   display name (the description's name, when it has one).
// - As a pool item: OnDespawn forgets the description and the model stays loaded for the next
//   use (the same model id keeps it).
// Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/CachedBehaviour.h"
#include "game/lib/generic/GameObjectPool.h"

#include <cstdint>

namespace NuvraEngine
{
class CharacterController;
class GameObject;
} // namespace NuvraEngine
namespace System
{
class String;
namespace Collections
{
class IEnumerator;
}
} // namespace System

class ActorBody;
class ModelDesc;

class ModelHost : public CachedBehaviour, public ISpawnable
{
public:
    static constexpr char kTemplateName[] = "ModelHostTemplate";

    // The model loading the character models install: load answers the unstarted routine that
    // loads the host's description (null: nothing to load), modelObject the object it loaded
    // (null when none).
    struct Loading
    {
        System::Collections::IEnumerator* (*load)(ModelHost* host, bool flag, int32_t mode);
        NuvraEngine::GameObject* (*modelObject)(ModelHost* host);
    };
    static void SetLoading(const Loading* loading);
    static const Loading& GetLoading();

    ModelHost() {}

    static NuvraEngine::GameObject* CreateTemplate();
    System::Collections::IEnumerator* LoadRoutine(bool flag, int32_t mode);

    ActorBody* GetBody();
    NuvraEngine::CharacterController* GetController();
    ModelDesc* GetDescription() const { return description; }
    void SetDescription(ModelDesc* value) { description = value; }
    // The description's name, null without one.
    System::String* GetDisplayName() const;
    NuvraEngine::GameObject* GetModelObject() const { return modelObject; }
    bool IsLoaded() const { return loaded; }

    void SetVisible(bool visible);
    NuvraEngine::Vector3 GetPosition();
    void SetPosition(NuvraEngine::Vector3 position);
    virtual float GetInteractionRadius(NuvraEngine::Vector3 position);
    void EnableController(bool enabled, float radius);
    void SetControllerHeight(float height);
    void Refresh();

    void OnSpawn() override {}
    void OnDespawn() override { description = nullptr; }

    // Set by the spawner.
    int32_t hostKind = 0;
    bool optionFlag = false;
    bool ownPlayer = false;
    bool displayFlagA = false;
    bool displayFlagB = false;

    static void RegisterClass(Runtime::ClassBuilder<ModelHost>& builder);

private:
    friend class ModelHostLoadRoutine;

    void TakeLoadedModel();

    ModelDesc* description = nullptr;
    NuvraEngine::GameObject* modelObject = nullptr;
    bool loaded = false;
};

namespace Runtime
{
class Image;
}
// Registers the host and its load routine in the given assembly image.
void RegisterModelHostClasses(Runtime::Image* image);
