/*
 * Ties a camera to the flare manager: adding the layer gives the Camera on the same game object a
 * brightness array, removing it drops the array, and the render step draws flares only for a
 * camera whose object has an enabled layer.
 */
#include "engine/gfx/lighting/FlareLayer.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/lighting/FlareManager.h"

namespace
{
Nuvra::Camera* OwnCamera(const Nuvra::Component& component)
{
    const Nuvra::GameObject* go = component.GetGameObjectPtr();
    return go != nullptr ? go->QueryComponentExact<Nuvra::Camera>() : nullptr;
}
} // namespace

FlareLayer::FlareLayer(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

FlareLayer::~FlareLayer() = default;

void FlareLayer::AddToManager()
{
    if (const Nuvra::Camera* camera = OwnCamera(*this))
        GetFlareManager().AddCamera(*camera);
}

void FlareLayer::RemoveFromManager()
{
    if (const Nuvra::Camera* camera = OwnCamera(*this))
        if (FlareManager* manager = GetFlareManagerPtr())
            manager->RemoveCamera(*camera);
}

void FlareLayer::RenderFlaresIfLayered(Nuvra::Camera& camera)
{
    const Nuvra::GameObject* go = camera.GetGameObjectPtr();
    const auto* layer = go != nullptr ? static_cast<const Behaviour*>(go->QueryComponentDerivedFrom(kClassID)) : nullptr;
    // The argument only serves to find the layer. RenderFlares works on the render manager's
    // current camera, so that must be this camera when the step runs.
    if (layer != nullptr && layer->GetEnabled())
        GetFlareManager().RenderFlares();
}

void FlareLayer::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "FlareLayer",
                          int32_t(sizeof(FlareLayer)), &ProduceObjectOfClass<FlareLayer>, false);
}
