/*
 * Makes the shaders, materials, meshes and humanoid that mesh prefabs use, and describes nodes
 * that draw with them. Everything MeshPrefabAssets makes is recorded by instance ID in m_Made,
 * which serves both to find materials and meshes again by name and to destroy them at the end.
 * AddSkinnedHumanoid and AddMeshRenderer append component specs whose callbacks assign the assets
 * when they are run with the live components. Those specs and the prefab's asset list do not own
 * the assets, so the MeshPrefabAssets object must outlive their use.
 */
#include "tools/ui/MeshPrefabAssets.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/modules/animation/AnimationClip.h"
#include "engine/modules/animation/Animator.h"
#include "engine/modules/animation/AnimatorController.h"
#include "engine/modules/animation/avatar/Avatar.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/scripting/api/graphics/MeshFilter.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "tools/animation/SkinnedHumanoid.h"
#include "tools/builtin/BuiltinShaderTexts.h"
#include "tools/builtin/PrimitiveMeshes.h"
#include "tools/ui/UIPrefab.h"

#include <algorithm>

namespace
{
constexpr const char* kColouredShaderFile = "Coloured.shader";
constexpr const char* kUnitShaderFile = "BattleUnit.shader";
constexpr const char* kLitShaderFile = "WorldCell.shader";

// Nulls and repeats are dropped, so a shader shared by several materials is listed once, at the
// place where it first came up.
void ListAsset(UIPrefabSpec& prefab, Nuvra::Object* asset)
{
    if (asset != nullptr && std::find(prefab.assets.begin(), prefab.assets.end(), asset) == prefab.assets.end())
        prefab.assets.push_back(asset);
}
} // namespace

MeshPrefabAssets::MeshPrefabAssets() = default;

MeshPrefabAssets::~MeshPrefabAssets()
{
    // Newest first, so a material goes before the shader it was made from. An ID that no longer
    // resolves belongs to an object already destroyed and is passed over.
    for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
            DestroySingleObject(object);
}

Nuvra::Object* MeshPrefabAssets::Named(const std::string& name, int32_t classID) const
{
    for (int32_t id : m_Made)
    {
        Nuvra::Object* object = Nuvra::Object::IDToPointer(id);
        // The class must match too, so a mesh and a material may carry the same name without being
        // mistaken for each other.
        if (object != nullptr && object->GetClassID() == classID && name == object->GetName())
            return object;
    }
    return nullptr;
}

// `made` is the caller's member and acts as the cache. It is filled only on success, so a call
// that found no text or got no object leaves it null and the next call tries again.
Shader* MeshPrefabAssets::BuiltinShader(const char* file, const char* name, Shader*& made)
{
    if (made != nullptr)
        return made;
    const char* text = FindBuiltinShaderText(file);
    Nuvra::Object* object =
        text != nullptr ? Nuvra::Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault) : nullptr;
    if (object == nullptr)
        return nullptr;
    object->Reset();
    m_Made.push_back(object->GetInstanceID());
    made = static_cast<Shader*>(object);
    made->SetScriptText(EngineString(text));
    made->SetName(name);
    return made;
}

Shader* MeshPrefabAssets::ColouredShader()
{
    return BuiltinShader(kColouredShaderFile, "Coloured", m_Coloured);
}

Nuvra::Material* MeshPrefabAssets::Colour(const std::string& name, const uint8_t (&rgb)[3])
{
    return ColourIn(ColouredShader(), name, rgb);
}

Nuvra::Material* MeshPrefabAssets::UnitColour(const std::string& name, const uint8_t (&rgb)[3])
{
    // Here `rgb` goes into _Color, while _Tint gets a fixed grey of 189 / 255, about 0.74.
    Nuvra::Material* material = ColourIn(BuiltinShader(kUnitShaderFile, "BattleUnit", m_Unit), name, rgb);
    if (material == nullptr)
        return nullptr;
    auto& saved = material->GetSavedProperties();
    const float rest = 189.0f / 255.0f;
    saved.m_Colors[ShaderPropertyName::NameToID("_Tint")] = ColorRGBAf(rest, rest, rest, 1.0f);
    saved.m_Colors[ShaderPropertyName::NameToID("_HighlightColor")] = ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f);
    saved.m_Floats[ShaderPropertyName::NameToID("_HighlightStrength")] = 1.0f;
    return material;
}

Nuvra::Material* MeshPrefabAssets::LitColour(const std::string& name, const uint8_t (&rgb)[3])
{
    return ColourIn(BuiltinShader(kLitShaderFile, "WorldCell", m_Lit), name, rgb);
}

Nuvra::Material* MeshPrefabAssets::SlotUnitColour(const std::string& name, const uint8_t (&rgb)[3])
{
    const bool made = Named(name, Nuvra::Material::kClassID) != nullptr;
    // The roles are swapped compared with UnitColour: _Color takes the fixed grey, and a newly
    // made material takes `rgb` as its _Tint.
    constexpr uint8_t kRest[3] = {189, 189, 189};
    Nuvra::Material* material = UnitColour(name, kRest);
    if (material != nullptr && !made)
        material->GetSavedProperties().m_Colors[ShaderPropertyName::NameToID("_Tint")] =
            ColorRGBAf(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f);
    return material;
}

Nuvra::Material* MeshPrefabAssets::ColourIn(Shader* shader, const std::string& name, const uint8_t (&rgb)[3])
{
    // The name alone decides: an existing material is returned whatever its shader and colour.
    // Asking Colour and then LitColour for the same name gives the first material twice, so each
    // combination needs its own name.
    if (Nuvra::Object* made = Named(name, Nuvra::Material::kClassID))
        return static_cast<Nuvra::Material*>(made);
    Nuvra::Material* material = shader != nullptr ? Nuvra::Material::CreateMaterial(shader, 0) : nullptr;
    if (material == nullptr)
        return nullptr;
    m_Made.push_back(material->GetInstanceID());
    material->SetName(name.c_str());
    // The stored value: the shader is not parsed while the data is written.
    material->GetSavedProperties().m_Colors[ShaderPropertyName::NameToID("_Color")] =
        ColorRGBAf(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f);
    return material;
}

// Makes an empty mesh without looking for the name; callers check Named first, or a second mesh of
// that name would be made.
Mesh* MeshPrefabAssets::NewMesh(const std::string& name)
{
    Nuvra::Object* object = Nuvra::Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    object->Reset();
    m_Made.push_back(object->GetInstanceID());
    auto* mesh = static_cast<Mesh*>(object);
    mesh->SetName(name.c_str());
    return mesh;
}

Mesh* MeshPrefabAssets::Capsule(const std::string& name, float radius, float height)
{
    // A mesh found by name is returned as it is, and radius and height are then ignored; different
    // sizes need different names.
    if (Nuvra::Object* made = Named(name, Mesh::kClassID))
        return static_cast<Mesh*>(made);
    Mesh* mesh = NewMesh(name);
    if (mesh != nullptr)
        BuildCapsuleMesh(*mesh, radius, height, kCapsuleSegments, kCapsuleRings);
    return mesh;
}

Mesh* MeshPrefabAssets::Plane(const std::string& name, float size, int cells)
{
    if (Nuvra::Object* made = Named(name, Mesh::kClassID))
        return static_cast<Mesh*>(made);
    Mesh* mesh = NewMesh(name);
    if (mesh != nullptr)
        BuildPlaneMesh(*mesh, size, cells);
    return mesh;
}

const animationfixtures::SkinnedHumanoidAssets* MeshPrefabAssets::BattleHumanoid()
{
    // A failure is remembered as well as a success, so the build is tried once and later calls
    // answer null at once. The pointer answered belongs to this object.
    if (m_Humanoid != nullptr || m_HumanoidFailed)
        return m_Humanoid.get();
    auto made = std::make_unique<animationfixtures::SkinnedHumanoidAssets>();
    const bool ready = animationfixtures::MakeSkinnedHumanoidAssets(
        [this](int32_t classID) -> Nuvra::Object* {
            Nuvra::Object* object = Nuvra::Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
            if (object == nullptr)
                return nullptr;
            object->Reset();
            // Recorded as soon as it exists, so if a later step of the build fails, the parts made
            // up to then are still destroyed with this object.
            m_Made.push_back(object->GetInstanceID());
            return object;
        },
        *made, animationfixtures::HumanoidController::kBattle);
    if (!ready)
    {
        m_HumanoidFailed = true;
        return nullptr;
    }
    // The controller was put together in memory and never loaded, so its after-load step is run by
    // hand before the assets are handed out.
    made->controller->OnAfterLoad(kLoadModeFromFile);
    m_Humanoid = std::move(made);
    return m_Humanoid.get();
}

bool AddSkinnedHumanoid(UIPrefabSpec& prefab, size_t node, const animationfixtures::SkinnedHumanoidAssets* humanoid,
                        Nuvra::Material* material)
{
    // Checked before anything is added, so a false answer leaves the prefab unchanged.
    if (node >= prefab.nodes.size() || humanoid == nullptr || material == nullptr)
        return false;
    // The callback keeps its own copy of the struct and does not depend on the caller's pointer.
    // The copy holds pointers, so the mesh, avatar, clips and controller must still exist when it
    // runs.
    const animationfixtures::SkinnedHumanoidAssets assets = *humanoid;
    const int32_t materialID = material->GetInstanceID();
    std::vector<UIComponentSpec>& components = prefab.nodes[node].components;
    components.push_back(UIComponent<NuvraEngine::Animator>());
    // Dressed once both are on the node: the Animator binds its skeleton, the renderer's bones
    // follow it.
    components.push_back(UIComponent<NuvraEngine::SkinnedMeshRenderer>(
        [assets, materialID, node](NuvraEngine::SkinnedMeshRenderer& renderer, const UIPrefabParts& parts) {
            // Looked up when the callback runs, as no live component exists while the spec is
            // written. Without an animator on the node the renderer is left undressed.
            auto* animator = parts.Get<NuvraEngine::Animator>(node);
            if (animator == nullptr)
                return;
            auto* nativeAnimator = static_cast<Animator*>(animator->GetCachedPtr());
            auto* native = static_cast<SkinnedMeshRenderer*>(renderer.GetCachedPtr());
            animationfixtures::DressSkinnedHumanoid(assets, *nativeAnimator, *native);
            native->SetMaterialCount(1);
            native->SetMaterial(materialID, 0);
            // Comes after the dressing, so that the animator binds with the assets it has just
            // been given.
            nativeAnimator->Rebind();
        }));
    // Listed with the used before the user: the shader ahead of its material, the clips ahead of
    // the controller.
    ListAsset(prefab, material->GetShader());
    ListAsset(prefab, material);
    ListAsset(prefab, assets.mesh);
    ListAsset(prefab, assets.avatar);
    for (AnimationClip* clip : assets.clips)
        ListAsset(prefab, clip);
    ListAsset(prefab, assets.controller);
    return true;
}

bool AddMeshRenderer(UIPrefabSpec& prefab, size_t node, Mesh* mesh, Nuvra::Material* material)
{
    if (node >= prefab.nodes.size() || mesh == nullptr || material == nullptr)
        return false;
    // The callbacks capture instance IDs and no pointers; the IDs are handed to the native
    // components when the callbacks run.
    const int32_t meshID = mesh->GetInstanceID();
    const int32_t materialID = material->GetInstanceID();
    std::vector<UIComponentSpec>& components = prefab.nodes[node].components;
    components.push_back(UIComponent<NuvraEngine::MeshFilter>([meshID](NuvraEngine::MeshFilter& filter, const UIPrefabParts&) {
        static_cast<MeshFilter*>(filter.GetCachedPtr())->SetSharedMesh(meshID);
    }));
    components.push_back(
        UIComponent<NuvraEngine::MeshRenderer>([materialID](NuvraEngine::MeshRenderer& renderer, const UIPrefabParts&) {
            auto* native = static_cast<MeshRenderer*>(renderer.GetCachedPtr());
            // The slot has to exist before material 0 can be set.
            native->SetMaterialCount(1);
            native->SetMaterial(materialID, 0);
        }));
    ListAsset(prefab, material->GetShader());
    ListAsset(prefab, material);
    ListAsset(prefab, mesh);
    return true;
}
