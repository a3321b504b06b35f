/*
 * Connects a pooled scene object to the model loaded for its description. The loading itself is
 * done by two hooks installed with SetLoading: LoadRoutine's routine runs the first and waits,
 * then TakeLoadedModel asks the second for the model object, sets the loaded flag and calls
 * Refresh to apply name and layer. The remaining methods move, show or size the object and look
 * its components up on each call, so they also work before a model has arrived.
 */
#include "game/world/scene/ModelHost.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/ModelDesc.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/String.h"

namespace
{
// One set of hooks serves all hosts. While both are null a load still runs through: it waits one
// frame and leaves the host not loaded.
ModelHost::Loading s_Loading{};
}

// The host's load: state 0 clears the loaded flag and starts the installed load (nested, so this
// routine resumes when it ends) or waits one frame; state 1 takes what was loaded.
class ModelHostLoadRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    ModelHostLoadRoutine() {}
    ModelHostLoadRoutine(ModelHost* owner, bool loadFlag, int32_t loadMode) : host(owner), flag(loadFlag), mode(loadMode)
    {
    }

    bool MoveNext() override
    {
        current = nullptr;
        switch (state)
        {
        case 0:
            // Advanced before the host is tested, so a host that is already destroyed costs one
            // frame and the next step ends the routine.
            state = 1;
            if (!NuvraEngine::Object::op_Implicit(host))
                return true;
            // Not loaded until this load ends: a new model replaces the old one meanwhile.
            host->loaded = false;
            // The cast goes from the routine's interface to the object type that current needs. If
            // it gives null, current stays null and the wait is one frame instead of a nested
            // routine.
            if (host->description != nullptr && s_Loading.load != nullptr)
                current = dynamic_cast<System::Object*>(s_Loading.load(host, flag, mode));
            return true;
        case 1:
            // Marked ended before the model is taken, so an exception there cannot make the step
            // run twice.
            state = -1;
            // Tested again because the host may have been destroyed while the load was running.
            if (NuvraEngine::Object::op_Implicit(host))
                host->TakeLoadedModel();
            return false;
        default:
            return false;
        }
    }
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<ModelHostLoadRoutine>& builder)
    {
        builder.Field("host", &ModelHostLoadRoutine::host);
        builder.Field("current", &ModelHostLoadRoutine::current);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&ModelHostLoadRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    ModelHost* host = nullptr;
    System::Object* current = nullptr;
    // flag and mode are only carried to the load hook; nothing here acts on their values.
    bool flag = false;
    int32_t mode = 0;
    // 0 is not started, 1 waiting for the load, -1 ended.
    int32_t state = 0;
};

void RegisterModelHostClasses(Runtime::Image* image)
{
    Runtime::RegisterClass<ModelHost, CachedBehaviour>(image, "", "ModelHost");
    Runtime::RegisterClass<ModelHostLoadRoutine, System::Object>(image, "", "ModelHostLoadRoutine");
}

void ModelHost::SetLoading(const Loading* loading)
{
    // The hooks are copied, so the caller's struct need not outlive the call; null removes them. A
    // load already under way takes its model through the hooks installed at the time it ends.
    s_Loading = loading != nullptr ? *loading : Loading{};
}

const ModelHost::Loading& ModelHost::GetLoading()
{
    // A reference to the live hooks, so a later SetLoading changes what the caller sees; copy them
    // to restore them later.
    return s_Loading;
}

NuvraEngine::GameObject* ModelHost::CreateTemplate()
{
    NuvraEngine::GameObject* object = ActorBody::CreateObject();
    // The object carries this name until a Refresh finds a description with a display name.
    object->set_name(System::String::NewUtf8(kTemplateName));
    object->AddComponent<ModelHost>();
    return object;
}

System::Collections::IEnumerator* ModelHost::LoadRoutine(bool flag, int32_t mode)
{
    // Nothing happens until the first MoveNext; until then the host keeps its current model and
    // loaded flag.
    return Runtime::New<ModelHostLoadRoutine>(this, flag, mode);
}

ActorBody* ModelHost::GetBody()
{
    ActorBody* body = get_CachedGameObject()->GetComponent<ActorBody>();
    // A destroyed component is turned into a real null, so callers can use a plain pointer test.
    return NuvraEngine::Object::op_Implicit(body) ? body : nullptr;
}

System::String* ModelHost::GetDisplayName() const
{
    return description != nullptr ? description->name : nullptr;
}

void ModelHost::TakeLoadedModel()
{
    modelObject = s_Loading.modelObject != nullptr ? s_Loading.modelObject(this) : nullptr;
    loaded = NuvraEngine::Object::op_Implicit(modelObject);
    // An object that fails the engine's test is dropped, so modelObject is non-null after this
    // exactly when loaded is true.
    if (!loaded)
        modelObject = nullptr;
    // Runs after a failed load too: the name is still applied and the layer step is skipped.
    Refresh();
}

NuvraEngine::CharacterController* ModelHost::GetController()
{
    // Read from the object: a pooled clone's body may hold no live reference to it.
    auto* controller = get_CachedGameObject()->GetComponent<NuvraEngine::CharacterController>();
    return NuvraEngine::Object::op_Implicit(controller) ? controller : nullptr;
}

void ModelHost::SetVisible(bool visible)
{
    // Switches the whole game object, so its other components and its children go with the model.
    get_CachedGameObject()->SetActive(visible);
}

NuvraEngine::Vector3 ModelHost::GetPosition()
{
    return get_CachedTransform()->get_position();
}

void ModelHost::SetPosition(NuvraEngine::Vector3 position)
{
    get_CachedTransform()->set_position(position);
}

float ModelHost::GetInteractionRadius(NuvraEngine::Vector3)
{
    NuvraEngine::CharacterController* controller = GetController();
    // The position passed in is not used: the radius is the same from every side, and 0 without a
    // controller.
    return NuvraEngine::Object::op_Implicit(controller) ? controller->get_radius() : 0.0f;
}

void ModelHost::EnableController(bool enabled, float radius)
{
    NuvraEngine::CharacterController* controller = GetController();
    if (!NuvraEngine::Object::op_Implicit(controller))
        return;
    // The radius is written even when the controller is being disabled, so the caller must pass a
    // sensible value in both cases.
    controller->set_radius(radius);
    controller->set_enabled(enabled);
}

void ModelHost::SetControllerHeight(float height)
{
    NuvraEngine::CharacterController* controller = GetController();
    if (!NuvraEngine::Object::op_Implicit(controller))
        return;
    controller->set_height(height);
    // The centre moves to half the height so the capsule's foot stays at the object's origin:
    // height 2 puts the centre at y 1, spanning 0 to 2.
    controller->set_center(NuvraEngine::Vector3{0.0f, height * 0.5f, 0.0f});
}

void ModelHost::Refresh()
{
    NuvraEngine::GameObject* object = get_CachedGameObject();
    // Without a display name the object keeps the name it has, which on a reused host may be the
    // previous one.
    if (System::String* name = GetDisplayName(); name != nullptr)
        object->set_name(name);
    // The model's whole hierarchy takes the layer of the host's object, so a caller that changes
    // that layer has to do it before Refresh. Before a model is loaded only the name is applied;
    // TakeLoadedModel calls Refresh again once it is there.
    if (loaded)
        GameUtil::SetLayerRecursively(modelObject, object->get_layer());
}

void ModelHost::RegisterClass(Runtime::ClassBuilder<ModelHost>& builder)
{
    builder.Field("hostKind", &ModelHost::hostKind);
    builder.Field("optionFlag", &ModelHost::optionFlag);
    builder.Field("ownPlayer", &ModelHost::ownPlayer);
    builder.Field("displayFlagA", &ModelHost::displayFlagA);
    builder.Field("displayFlagB", &ModelHost::displayFlagB);
    builder.Field("description", &ModelHost::description);
    builder.Field("modelObject", &ModelHost::modelObject);
    builder.Field("loaded", &ModelHost::loaded);
}
