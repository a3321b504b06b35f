// The demo writer's side of the demo animator (DemoAnimator.h): the skinned humanoid and its
// assets. The script class lives in DemoAnimator.cpp, which the script assembly compiles.
#include "tools/demo/DemoAnimator.h"

#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/modules/animation/Animator.h"
#include "tools/animation/SkinnedHumanoid.h"

// Makes every object before configuring any, so a failure in the combined check below returns with
// `scene` untouched.
bool AddDemoAnimator(const std::function<Nuvra::Object*(int32_t)>& make,
                     const std::function<Nuvra::GameObject*(const char*)>& makeGameObject,
                     const std::function<bool(Nuvra::GameObject&)>& attach, int32_t standardShaderID,
                     std::vector<Nuvra::Object*>& scene, std::string& error)
{
    animationfixtures::SkinnedHumanoidAssets assets;
    // The shader is looked up, not made: the ID has to name a Shader that already exists, as the
    // cast does not check the type.
    auto* standard = static_cast<Shader*>(Nuvra::Object::IDToPointer(standardShaderID));
    auto* material = static_cast<Nuvra::Material*>(make(Nuvra::Material::kClassID));
    Nuvra::GameObject* humanoid = makeGameObject("Demo Humanoid");
    auto* animator = static_cast<Animator*>(make(Animator::kClassID));
    auto* renderer = static_cast<SkinnedMeshRenderer*>(make(SkinnedMeshRenderer::kClassID));
    // The assets come last in the condition, so they are made only when all the single objects
    // exist.
    if (standard == nullptr || material == nullptr || humanoid == nullptr || animator == nullptr ||
        renderer == nullptr || !animationfixtures::MakeSkinnedHumanoidAssets(make, assets))
    {
        error = "cannot make the demo's skinned humanoid";
        return false;
    }
    material->SetName("Humanoid");
    material->SetShader(standard);
    // Overrides just the tint, a muted green; the key is the property's numeric ID, not its
    // string.
    material->GetSavedProperties().m_Colors[ShaderPropertyName::NameToID("_Color")] =
        ColorRGBAf(0.35f, 0.75f, 0.45f, 1.0f);
    // In front of the cube on the right, on the ground, facing the camera.
    Quaternionf facing(0, 0, 0, 1);
    // Forward -z with +y up is a half turn about y from the identity rotation.
    LookRotationToQuaternion(Vector3f(0, 0, -1), Vector3f(0, 1, 0), facing);
    Nuvra::Transform& transform = humanoid->GetTransform();
    transform.SetPositionAndRotation(Vector3f(1.9f, 0.0f, -1.6f), facing);
    // Ties the shared assets to both components while they are still separate from the game
    // object; they are appended below.
    animationfixtures::DressSkinnedHumanoid(assets, *animator, *renderer);
    // The one slot is created before index 0 is filled.
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material->GetInstanceID(), 0);
    humanoid->AppendComponentRaw(*animator);
    humanoid->AppendComponentRaw(*renderer);
    scene.insert(scene.end(), assets.objects.begin(), assets.objects.end());
    // The transform came with the game object, not from `make` here, and has to be listed on its
    // own to be among the scene's objects.
    scene.insert(scene.end(), {material, humanoid, &transform, animator, renderer});
    // By now `scene` holds the objects, and the result is that of `attach` alone.
    return attach(*humanoid);
}
