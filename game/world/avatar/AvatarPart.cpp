/*
 * Builds and tears down one pooled avatar part that can be dressed in two ways: a cloned prefab
 * hung under it, or its own renderer and animator fitted with pooled bones and loaded assets.
 * AttachModel and Apply both begin by finding the part's own components and resetting its pose,
 * then point the active references at what is in use. OnDespawn undoes either way, telling them
 * apart by whether modelInstance is alive. A part has to pass through OnDespawn between two uses,
 * because the bone list and the clone of an earlier use are not cleared on entry.
 */
#include "game/world/avatar/AvatarPart.h"

#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "game/lib/generic/PrefabPool.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/scene/BodyWatch.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// Asks the engine's own conversion instead of comparing pointers, so a reference to a destroyed
// object counts as missing, just like null.
bool PartAlive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void ResetLocal(NuvraEngine::Transform* transform)
{
    transform->set_localPosition(NuvraEngine::Vector3{0, 0, 0});
    transform->set_localRotation(NuvraEngine::Quaternion{0, 0, 0, 1});
    transform->set_localScale(NuvraEngine::Vector3{1, 1, 1});
}

// A null array counts as empty, so an asset with neither bone nor parent names compares equal in
// Apply (0 and 0) and still gets its mesh and material.
int32_t Length(System::Array* array)
{
    return array != nullptr ? static_cast<int32_t>(array->GetLength()) : 0;
}
} // namespace

// The own animator and skin start disabled: Apply turns the animator on, while a prefab part
// leaves both off and uses the clone's.
NuvraEngine::GameObject* AvatarPart::Create()
{
    auto* root = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(kTemplateName));
    AvatarPart* part = root->AddComponent<AvatarPart>();
    auto* node = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(kMeshNodeName));
    node->get_transform()->SetParent(root->get_transform(), false);
    part->ownAnimator = root->AddComponent<NuvraEngine::Animator>();
    part->ownAnimator->set_enabled(false);
    part->ownSkin = node->AddComponent<NuvraEngine::SkinnedMeshRenderer>();
    part->ownSkin->set_enabled(false);
    part->watch = node->AddComponent<BodyWatch>();
    // Marked while the object still has no parent; AvatarPartMgr::EnsurePools moves it under the
    // pool root afterwards.
    NuvraEngine::Object::DontDestroyOnLoad(root);
    root->SetActive(false);
    return root;
}

void AvatarPart::ResetLocalTransform()
{
    ResetLocal(get_CachedTransform());
}

// Fields that already point into this object are kept, so a reused part repeats only the node
// lookup. Without the mesh node, skin and watch stay as they were.
void AvatarPart::ResolveOwnParts()
{
    // A clone of the template finds its own animator, skin and watch (references copied from
    // the template may still name the template's).
    NuvraEngine::GameObject* self = get_CachedGameObject();
    if (!PartAlive(ownAnimator) || ownAnimator->get_gameObject() != self)
        ownAnimator = self->GetComponent<NuvraEngine::Animator>();
    NuvraEngine::Transform* node = get_CachedTransform()->Find(System::String::NewUtf8(kMeshNodeName));
    if (!PartAlive(node))
        return;
    NuvraEngine::GameObject* mesh = node->get_gameObject();
    if (!PartAlive(ownSkin) || ownSkin->get_gameObject() != mesh)
        ownSkin = mesh->GetComponent<NuvraEngine::SkinnedMeshRenderer>();
    if (!PartAlive(watch) || watch->get_gameObject() != mesh)
        watch = mesh->GetComponent<BodyWatch>();
}

void AvatarPart::AttachModel(NuvraEngine::GameObject* prefab)
{
    ResolveOwnParts();
    ResetLocalTransform();
    if (PartAlive(prefab))
    {
        modelInstance = NuvraEngine::Object::Instantiate(prefab);
        modelInstance->get_transform()->SetParent(get_CachedTransform(), false);
    }
    // The pool may hand over a part that Apply used last, with its watch still on; the clone gets
    // a watch of its own below.
    if (PartAlive(watch))
        watch->set_enabled(false);
    if (!PartAlive(modelInstance))
        return;
    activeAnimator = modelInstance->GetComponentInChildren<NuvraEngine::Animator>();
    activeSkin = modelInstance->GetComponentInChildren<NuvraEngine::SkinnedMeshRenderer>();
    NuvraEngine::Renderer* shown = activeSkin;
    // A failed search is stored as plain null, so users of the getters can test for null. A clone
    // with neither kind of renderer stays attached and is still destroyed in OnDespawn.
    if (!PartAlive(activeSkin))
    {
        activeSkin = nullptr;
        fallbackRenderer = modelInstance->GetComponentInChildren<NuvraEngine::MeshRenderer>();
        if (!PartAlive(fallbackRenderer))
        {
            fallbackRenderer = nullptr;
            return;
        }
        shown = fallbackRenderer;
    }
    // The watch sits on the renderer's own object, as on the assembled part's mesh node, and goes
    // away with the clone.
    shown->get_gameObject()->AddComponent<BodyWatch>();
}

// The number between the first underscore and the next one, or the end, is the effect id, while
// the bone is matched on the whole name. For "fx_120_a" the underscores are at 2 and 6, so
// substr(3, 3) gives "120" and the effect plays on the bone called "fx_120_a".
void AvatarPart::PlayBoneEffect(System::String* effectBone, int32_t layer)
{
    const std::string name = System::String::ToUtf8(effectBone);
    const size_t separator = name.find('_');
    if (separator == std::string::npos)
        return;
    const size_t end = name.find('_', separator + 1);
    int32_t id = 0;
    System::Number::TryParseInt32(
        System::String::NewUtf8(name.substr(separator + 1, end == std::string::npos ? std::string::npos : end - separator - 1).c_str()),
        id);
    // Checked before the cast to uint16_t, which would turn 65537 into 1.
    if (id <= 0 || id > 0xFFFF)
        return;
    NuvraEngine::Transform* bone = nullptr;
    for (int32_t i = 0; bones != nullptr && i < bones->GetCount(); ++i)
        if (System::String::ToUtf8((*bones)[i]->get_name()) == name)
            bone = (*bones)[i]->get_transform();
    if (bone == nullptr)
        return;
    effect = SceneFx::PlayEffectOnLayer(kEffectKind, static_cast<uint16_t>(id), layer, true, bone);
}

// Expects an empty bone list, as OnDespawn leaves it: new bones are appended, and the skin's
// indices count from the start of the list.
void AvatarPart::Apply(PrefabPool* bonePool, AvatarPartData* data, NuvraEngine::Texture2D* texture,
                       AvatarControllerAsset* controller, NuvraEngine::Shader* shader, const PartRequest& request)
{
    ResolveOwnParts();
    ResetLocalTransform();
    if (bonePool == nullptr || !PartAlive(data))
        return;
    // The parenting loop reads parentNames up to this count, so the lengths must agree before a
    // bone leaves the pool.
    const int32_t count = Length(data->boneNames);
    if (count != Length(data->parentNames))
        return;
    if (bones == nullptr)
        bones = Runtime::New<System::Collections::Generic::List<NuvraEngine::GameObject*>>();
    auto* byName = Runtime::New<System::Collections::Generic::Dictionary<System::String*, NuvraEngine::GameObject*>>();
    for (int32_t i = 0; i < count; ++i)
    {
        System::String* name = data->boneNames->At(i);
        NuvraEngine::GameObject* bone = bonePool->Get();
        bone->set_name(name);
        bone->set_layer(request.layer);
        // Wipes the pose left by the bone's last use. A bone whose parent is not found below stays
        // directly under the part.
        bone->get_transform()->SetParent(get_CachedTransform(), false);
        ResetLocal(bone->get_transform());
        // A bone refused here is not in the list, so ReleasePart would not find it later; it has
        // to go back now.
        if (name == nullptr || byName->ContainsKey(name))
        {
            bonePool->Release(bone);
            continue;
        }
        byName->Add(name, bone);
        bones->Add(bone);
    }
    // Needs its own pass because a parent may come later in the list than its child. The bones all
    // share the part's pose at this point, so the order in which pairs are joined does not matter.
    for (int32_t j = 0; j < count; ++j)
    {
        NuvraEngine::GameObject* parent = nullptr;
        NuvraEngine::GameObject* child = nullptr;
        System::String* parentName = data->parentNames->At(j);
        System::String* childName = data->boneNames->At(j);
        if (parentName != nullptr && childName != nullptr && byName->TryGetValue(parentName, parent) &&
            byName->TryGetValue(childName, child) && parent != child)
            child->get_transform()->SetParent(parent->get_transform(), true);
    }
    // Runs after the bones are named and listed, since the effect's bone is searched in that list.
    if (data->effectBone != nullptr && System::String::ToUtf8(data->effectBone).size() != 0)
        PlayBoneEffect(data->effectBone, request.layer);

    // Indices from the bundle: one outside the bones leaves its entry empty rather than reading
    // past the list.
    const int32_t indexCount = Length(data->boneIndices);
    auto* skinBones = System::ArrayOf<NuvraEngine::Transform*>::New(indexCount);
    for (int32_t k = 0; k < indexCount; ++k)
    {
        // With 20 bones, entry 1 gives bones[0] and 20 the last one, while 0 (index -1) and 21
        // (index 20) give null.
        const int32_t index = data->boneIndices->At(k) - 1;
        skinBones->At(k) = index >= 0 && index < bones->GetCount() ? (*bones)[index]->get_transform() : nullptr;
    }
    activeSkin = ownSkin;
    if (PartAlive(activeSkin))
    {
        activeSkin->get_gameObject()->set_layer(request.layer);
        activeSkin->set_bones(skinBones);
        activeSkin->set_sharedMesh(data->mesh);
        activeSkin->set_localBounds(data->bounds);
        // A material per part, so setting the texture here and clearing it in OnDespawn touches no
        // other part.
        auto* material = Runtime::New<NuvraEngine::Material>(shader);
        material->SetTexture(NuvraEngine::Shader::PropertyToID(System::String::NewUtf8("_MainTex")), texture);
        activeSkin->set_material(material);
        activeSkin->set_shadowCastingMode(NuvraEngine::Rendering::ShadowCastingMode::On);
        activeSkin->set_receiveShadows(false);
        // Nothing in this class turns the own skin on again; whoever shows the part does that.
        activeSkin->set_enabled(false);
    }
    activeAnimator = ownAnimator;
    if (PartAlive(activeAnimator))
    {
        activeAnimator->set_enabled(true);
        activeAnimator->get_gameObject()->set_layer(request.layer);
        activeAnimator->set_runtimeAnimatorController(PartAlive(controller) ? controller->controller : nullptr);
    }
    // AttachModel may have switched it off in an earlier use.
    if (PartAlive(watch))
        watch->set_enabled(true);
}

void AvatarPart::OnDespawn()
{
    // Taken before the clone is destroyed below. The own skin and animator stay with the pooled
    // part and must be emptied, whereas a clone's material may be shared with its prefab and is
    // left alone.
    const bool assembled = !PartAlive(modelInstance);
    if (PartAlive(activeAnimator))
    {
        activeAnimator->StopPlayback();
        if (assembled)
            activeAnimator->set_runtimeAnimatorController(nullptr);
        activeAnimator->set_enabled(false);
    }
    activeAnimator = nullptr;
    fallbackRenderer = nullptr;
    if (PartAlive(activeSkin) && assembled)
    {
        // Emptied first, so the material no longer refers to the texture once the renderer lets go
        // of it.
        NuvraEngine::Material* shared = activeSkin->get_sharedMaterial();
        if (PartAlive(shared))
            shared->SetTexture(NuvraEngine::Shader::PropertyToID(System::String::NewUtf8("_MainTex")), nullptr);
        activeSkin->set_sharedMaterial(nullptr);
        activeSkin->set_sharedMesh(nullptr);
        activeSkin->set_bones(nullptr);
        activeSkin->set_enabled(false);
    }
    activeSkin = nullptr;
    if (effect != nullptr)
        SceneFx::StopEffect(effect);
    effect = nullptr;
    if (PartAlive(modelInstance))
        NuvraEngine::Object::Destroy(modelInstance);
    modelInstance = nullptr;
    // The list object itself is kept for the next Apply.
    if (bones != nullptr)
        bones->Clear();
}

void AvatarPart::RegisterClass(Runtime::ClassBuilder<AvatarPart>& builder)
{
    builder.Field("modelInstance", &AvatarPart::modelInstance);
    builder.Field("activeAnimator", &AvatarPart::activeAnimator);
    builder.Field("fallbackRenderer", &AvatarPart::fallbackRenderer);
    builder.Field("activeSkin", &AvatarPart::activeSkin);
    builder.Field("watch", &AvatarPart::watch);
    builder.Field("bones", &AvatarPart::bones);
    builder.Field("effect", &AvatarPart::effect);
    builder.Field("ownAnimator", &AvatarPart::ownAnimator);
    builder.Field("ownSkin", &AvatarPart::ownSkin);
}

// The registered names are separate strings, so renaming a member does not change the name the
// runtime sees.
void AvatarPartData::RegisterClass(Runtime::ClassBuilder<AvatarPartData>& builder)
{
    builder.Field("mesh", &AvatarPartData::mesh);
    builder.Field("bounds", &AvatarPartData::bounds);
    builder.Field("boneIndices", &AvatarPartData::boneIndices);
    builder.Field("boneNames", &AvatarPartData::boneNames);
    builder.Field("parentNames", &AvatarPartData::parentNames);
    builder.Field("effectBone", &AvatarPartData::effectBone);
}

void AvatarControllerAsset::RegisterClass(Runtime::ClassBuilder<AvatarControllerAsset>& builder)
{
    builder.Field("controller", &AvatarControllerAsset::controller);
}
