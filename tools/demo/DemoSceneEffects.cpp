/*
 * Adds a halo, a lens flare and legacy smoke to a scene that has already been put together.
 * Existing objects are found by name in the flat object list, new ones come from the caller's
 * factories, and everything new is appended to the same list. The flare part comes first and the
 * smoke last, placed relative to the cube, so the cube must have its final position before the
 * call.
 */
#include "tools/demo/DemoSceneEffects.h"

#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/lighting/Flare.h"
#include "engine/gfx/lighting/FlareLayer.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/modules/particles/legacy/ParticleAnimator.h"
#include "engine/modules/particles/legacy/ParticleEmitter.h"
#include "engine/modules/particles/legacy/ParticleRenderer.h"
#include "tools/lighting/SceneEffectsWriter.h"

#include <cstring>

namespace
{
// Returns the first match, or null. The class test comes before the name test, so a component or
// asset with the same name is passed over and the cast is valid.
Nuvra::GameObject* FindGameObject(const std::vector<Nuvra::Object*>& scene, const char* name)
{
    for (Nuvra::Object* object : scene)
        if (object->GetClassID() == Nuvra::GameObject::kClassID && std::strcmp(object->GetName(), name) == 0)
            return static_cast<Nuvra::GameObject*>(object);
    return nullptr;
}

// The legacy smoke: a few soft dark grey puffs a second rising from a flat ellipsoid and growing as
// they fade.
bool AddSmoke(const std::function<Nuvra::Object*(int32_t)>& make,
              const std::function<Nuvra::GameObject*(const char*)>& makeGameObject, Nuvra::Object* particleShader,
              Nuvra::GameObject& cube, std::vector<Nuvra::Object*>& scene, std::string& error)
{
    Nuvra::GameObject* smoke = makeGameObject("Demo Smoke");
    auto* emitter = static_cast<EllipsoidParticleEmitter*>(make(EllipsoidParticleEmitter::kClassID));
    auto* animator = static_cast<ParticleAnimator*>(make(ParticleAnimator::kClassID));
    auto* renderer = static_cast<ParticleRenderer*>(make(ParticleRenderer::kClassID));
    auto* material = static_cast<Nuvra::Material*>(make(Nuvra::Material::kClassID));
    // The shader comes in as a plain object pointer. Null or an object of another class gives null
    // here and is reported with the other failures.
    auto* shader = dynamic_cast<Shader*>(particleShader);
    if (smoke == nullptr || emitter == nullptr || animator == nullptr || renderer == nullptr || material == nullptr ||
        shader == nullptr)
    {
        error = "cannot make the demo's legacy smoke";
        return false;
    }
    material->SetName("Smoke");
    material->SetShader(shader);
    material->GetSavedProperties().m_Colors[ShaderPropertyName::NameToID("_TintColor")] =
        ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    Nuvra::Transform& transform = smoke->GetTransform();
    // Beside the cube's right face, drifting away from the text line above the cube.
    transform.SetPosition(cube.GetTransform().GetPosition() + Vector3f(0.85f, 0.1f, -0.6f));
    emitter->minSize = 0.4f;
    emitter->maxSize = 0.6f;
    emitter->minEnergy = 1.0f;
    emitter->maxEnergy = 1.6f;
    // Equal limits keep the emission rate constant, while size, energy and velocity vary from puff
    // to puff.
    emitter->minEmission = emitter->maxEmission = 6.0f;
    emitter->worldVelocity = Vector3f(0.2f, 0.35f, 0);
    emitter->rndVelocity = Vector3f(0.15f, 0.1f, 0.15f);
    emitter->rndRotation = true;
    emitter->rndAngularVelocity = 30.0f;
    // The y extent is a fifth of the other two, which makes the source a flat disc.
    emitter->m_Ellipsoid = Vector3f(0.1f, 0.02f, 0.1f);
    // The high byte is the opacity and runs 192, 208, 160, 96, 0, so a puff thickens slightly and
    // then fades out completely. The three lower bytes are equal in each entry, giving greys that
    // darken from 80 to 48 whatever the order of the colour channels.
    animator->colorAnimation[0] = 0xC0505050u;
    animator->colorAnimation[1] = 0xD0484848u;
    animator->colorAnimation[2] = 0xA0404040u;
    animator->colorAnimation[3] = 0x60383838u;
    animator->colorAnimation[4] = 0x00303030u;
    animator->sizeGrow = 0.6f;
    animator->force = Vector3f(0.25f, 0.05f, 0);
    animator->damping = 0.8f;
    renderer->m_MaxParticleSize = 0.25f;
    // The slot count is set before slot 0 is filled.
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material->GetInstanceID(), 0);
    smoke->AppendComponentRaw(*emitter);
    smoke->AppendComponentRaw(*animator);
    smoke->AppendComponentRaw(*renderer);
    // The list is flat, so the transform that came with the game object is entered on its own
    // beside the components. The shader is left out because it belongs to the caller.
    scene.insert(scene.end(), {material, smoke, &transform, emitter, animator, renderer});
    return true;
}
} // namespace

bool AddDemoSceneEffects(const std::function<Nuvra::Object*(int32_t)>& make,
                         const std::function<Nuvra::GameObject*(const char*)>& makeGameObject,
                         Nuvra::Object* particleShader, std::vector<Nuvra::Object*>& scene, std::string& error)
{
    Nuvra::GameObject* lampObject = FindGameObject(scene, "Lamp");
    Nuvra::GameObject* eye = FindGameObject(scene, "Main Camera");
    Nuvra::GameObject* cube = FindGameObject(scene, "Cube");
    // The light is looked up only if its object was found; a lamp object without a light fails the
    // check below like a missing one.
    Light* lamp = lampObject != nullptr ? lampObject->QueryComponentExact<Light>() : nullptr;
    auto* atlas = static_cast<Nuvra::Texture2D*>(make(Nuvra::Texture2D::kClassID));
    auto* flare = static_cast<Flare*>(make(Flare::kClassID));
    auto* layer = static_cast<FlareLayer*>(make(FlareLayer::kClassID));
    if (lamp == nullptr || eye == nullptr || cube == nullptr || atlas == nullptr || flare == nullptr || layer == nullptr)
    {
        error = "cannot make the demo's halo and lens flare";
        return false;
    }
    if (!Nuvra::Tools::FillFlareAtlas(*atlas, 64))
    {
        error = "cannot make the demo's flare atlas";
        return false;
    }
    atlas->SetName("Flare Atlas");
    // The flare is given the atlas only after the atlas has been filled.
    Nuvra::Tools::FillDemoFlare(*flare, atlas);
    flare->SetName("Lamp Flare");
    lamp->SetDrawHalo(true);
    lamp->SetFlare(flare->GetInstanceID());
    eye->AppendComponentRaw(*layer);
    // The list may reallocate as it grows, but lamp, eye and cube point to the objects themselves
    // and stay valid. If the smoke then fails, the call returns false with these three already in
    // the list.
    scene.insert(scene.end(), {atlas, flare, layer});
    return AddSmoke(make, makeGameObject, particleShader, *cube, scene, error);
}
