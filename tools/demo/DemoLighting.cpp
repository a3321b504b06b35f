/*
 * Makes the probe lighting objects and chooses which of the scene's renderers use them. The four
 * objects are made and checked together, then filled and linked, and appended to the scene at the
 * end. Only renderers already in the scene when this runs get their probe usage set, so the cube
 * and the other meshes must be added earlier. AddDemoGI later finds the probes and settings by
 * class in the same list.
 */
#include "tools/demo/DemoLighting.h"

#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/lighting/LightProbeGroup.h"
#include "engine/gfx/lighting/LightProbes.h"
#include "engine/gfx/lighting/LightmapSettings.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "tools/lighting/LightingDataWriter.h"

#include <cstring>

bool AddDemoProbeLighting(const std::function<Nuvra::Object*(int32_t classID)>& make,
                          const std::function<Nuvra::GameObject*(const char* name)>& makeGameObject,
                          std::vector<Nuvra::Object*>& scene, std::string& error)
{
    auto* probes = static_cast<LightProbes*>(make(LightProbes::kClassID));
    auto* settings = static_cast<LightmapSettings*>(make(LightmapSettings::kClassID));
    auto* group = static_cast<LightProbeGroup*>(make(LightProbeGroup::kClassID));
    Nuvra::GameObject* holder = makeGameObject("Light Probes");
    if (probes == nullptr || settings == nullptr || group == nullptr || holder == nullptr)
    {
        error = "cannot make the scene's light probes";
        return false;
    }
    probes->SetName("Demo Light Probes");
    Nuvra::Tools::BuildGridLightProbes(*probes, Vector3f(-3, 0, -3), Vector3f(3, 3, 3), 5, 3, 5,
                                       Nuvra::Tools::RedLeftBlueRightField(0.8f));
    // The settings refer to the probes by instance ID, not by pointer.
    settings->m_LightProbes = probes->GetInstanceID();
    holder->AppendComponentRaw(*group);
    for (Nuvra::Object* object : scene)
    {
        if (object->GetClassID() != MeshRenderer::kClassID)
            continue;
        auto* renderer = static_cast<MeshRenderer*>(static_cast<Nuvra::Component*>(object));
        const Nuvra::GameObject* go = renderer->GetGameObjectPtr();
        // The match is on the whole name, so "Falling Cube" does not count. A renderer without a
        // game object is treated as not the cube.
        const bool isCube = go != nullptr && std::strcmp(go->GetName(), "Cube") == 0;
        renderer->SetLightProbeUsage(isCube ? 1 : 0);
    }
    // Appending waits until the loop is over, since growing the vector would invalidate its
    // iterators. The holder's Transform came with makeGameObject and needs its own entry.
    scene.insert(scene.end(), {probes, settings, holder, holder->QueryComponent<Nuvra::Transform>(), group});
    return true;
}
