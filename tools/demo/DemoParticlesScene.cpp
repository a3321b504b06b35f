/*
 * Builds the objects of a looping particle burst through the caller's factories and links them:
 * the shader into the material, the material into the renderer, the system and renderer onto the
 * game object. The new objects are appended to the scene list, except the shader, which goes back
 * to the caller separately. The caller's attach callback runs last, on the finished game object.
 */
#include "tools/demo/DemoParticles.h"

#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/modules/particles/ParticleSystem.h"
#include "engine/modules/particles/ParticleSystemRenderer.h"
#include "tools/builtin/BuiltinShaderTexts.h"
#include "tools/particles/ParticleFixtures.h"

bool AddDemoParticles(const std::function<Nuvra::Object*(int32_t)>& make,
                      const std::function<Nuvra::GameObject*(const char*)>& makeGameObject,
                      const std::function<bool(Nuvra::GameObject&)>& attach, std::vector<Nuvra::Object*>& scene,
                      Nuvra::Object*& shaderOut, std::string& error)
{
    const char* text = FindBuiltinShaderText("Particle-AlphaBlended.shader");
    auto* shader = static_cast<Shader*>(make(Shader::kClassID));
    auto* material = static_cast<Nuvra::Material*>(make(Nuvra::Material::kClassID));
    Nuvra::GameObject* effect = makeGameObject("Demo Particles");
    auto* system = static_cast<ParticleSystem*>(make(ParticleSystem::kClassID));
    auto* renderer = static_cast<ParticleSystemRenderer*>(make(ParticleSystemRenderer::kClassID));
    // Everything is checked together before the first use, so a failure here leaves the scene list
    // and shaderOut untouched.
    if (text == nullptr || shader == nullptr || material == nullptr || effect == nullptr || system == nullptr ||
        renderer == nullptr)
    {
        error = "cannot make the demo's particle burst";
        return false;
    }
    shader->SetScriptText(EngineString(text));
    shader->SetName("Particle-AlphaBlended");
    material->SetName("Particles");
    material->SetShader(shader);
    material->GetSavedProperties().m_Colors[ShaderPropertyName::NameToID("_TintColor")] =
        ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    Nuvra::Transform& transform = effect->GetTransform();
    Quaternionf up(0, 0, 0, 1);
    // Turns the forward axis (0, 0, 1) to point along (0, 1, 0). The second vector is z because
    // the usual up axis would be parallel to the new forward direction and leave the roll
    // undefined.
    LookRotationToQuaternion(Vector3f(0, 1, 0), Vector3f(0, 0, 1), up);
    transform.SetPositionAndRotation(Vector3f(0, 1.9f, 0), up);
    FillLoopingBurst(*system, 60, 1.0f, ColorRGBA32(255, 170, 40, 255).GetUInt32());
    // These settings follow the fill so that they hold whatever values it put there.
    system->initial.startSpeed.SetScalar(0.9f);
    system->initial.startSize.SetScalar(0.3f);
    system->shape.angle = 40.0f;
    system->shape.radius = 0.25f;
    renderer->m_SortMode = ParticleSystemRenderer::kSortByDistance;
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material->GetInstanceID(), 0);
    effect->AppendComponentRaw(*system);
    effect->AppendComponentRaw(*renderer);
    shaderOut = shader;
    scene.insert(scene.end(), {material, effect, &transform, system, renderer});
    // The result is the callback's own; by now the objects are already in the scene list.
    return attach(*effect);
}
