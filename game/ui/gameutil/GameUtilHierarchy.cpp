// GameUtil's hierarchy and layer helpers.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/System/String.h"

namespace
{
// Sets the layer of every descendant, depth first.
void SetDescendantLayers(NuvraEngine::GameObject* gameObject, int32_t layer)
{
    // The object's own layer is left alone here; callers that want it changed set it themselves.
    NuvraEngine::ObjectRef<NuvraEngine::Transform> transform(NuvraEngine::ObjectRef<NuvraEngine::GameObject>(gameObject)->get_transform());
    for (int32_t i = 0; i < transform->get_childCount(); ++i)
    {
        NuvraEngine::ObjectRef<NuvraEngine::Transform> child(transform->GetChild(i));
        NuvraEngine::GameObject* childObject = child->get_gameObject();
        NuvraEngine::ObjectRef<NuvraEngine::GameObject>(childObject)->set_layer(layer);
        // The recursion goes as deep as the hierarchy below the object and ends at children
        // without children.
        SetDescendantLayers(childObject, layer);
    }
}
} // namespace

void GameUtil::SetLayerRecursively(NuvraEngine::GameObject* gameObject, int32_t layer)
{
    NuvraEngine::ObjectRef<NuvraEngine::GameObject>(gameObject)->set_layer(layer);
    SetDescendantLayers(gameObject, layer);
}

// Unlike SetLayerRecursively, this leaves the layer of gameObject itself as it was.
void GameUtil::SetChildrenLayer(NuvraEngine::GameObject* gameObject, int32_t layer)
{
    SetDescendantLayers(gameObject, layer);
}

NuvraEngine::GameObject* GameUtil::CloneBeside(NuvraEngine::GameObject* original, System::String* name)
{
    NuvraEngine::GameObject* clone = NuvraEngine::Object::Instantiate<NuvraEngine::GameObject>(original);
    NuvraEngine::ObjectRef<NuvraEngine::Transform> cloneTransform(NuvraEngine::ObjectRef<NuvraEngine::GameObject>(clone)->get_transform());
    NuvraEngine::ObjectRef<NuvraEngine::Transform> templateTransform(original->get_transform());
    // The parent is set first, because the local position and scale copied next are relative to
    // it. Passing false keeps the clone's local values instead of recomputing them to hold its
    // world placement.
    cloneTransform->SetParent(templateTransform->get_parent(), false);
    cloneTransform->set_localPosition(templateTransform->get_localPosition());
    cloneTransform->set_localScale(templateTransform->get_localScale());
    // This sets the layer of the clone's root alone; its children are not visited.
    clone->set_layer(original->get_layer());
    // With a null or empty name the clone keeps the name that Instantiate gave it.
    if (!System::String::IsNullOrEmpty(name))
        clone->set_name(name);
    return clone;
}
