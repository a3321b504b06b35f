/*
 * Turns a skinned model's data into a live object tree: a root with an animator, one object per
 * bone name, and a child that carries the skinned renderer. Build makes the bones first and links
 * them by name, because the renderer's bone list, the attachment and the root bone lookup all
 * search that finished hierarchy. The two RegisterClass methods expose to the runtime the data
 * fields that Build reads.
 */
#include "game/lib/misc/avatar/SkinnedModelBuilder.h"

#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <algorithm>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::Transform;
using NuvraEngine::Vector3;

// Resets the pose relative to the current parent, so it has to follow SetParent when the object is
// meant to sit exactly on that parent. The quaternion (0, 0, 0, 1) is no rotation.
void PlaceAtOrigin(Transform* transform)
{
    transform->set_localPosition(Vector3{0, 0, 0});
    transform->set_localRotation(NuvraEngine::Quaternion{0, 0, 0, 1});
    transform->set_localScale(Vector3{1, 1, 1});
}

void WarnIf(bool missing, const char* text)
{
    if (missing)
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(text));
}
} // namespace

GameObject* SkinnedModelBuilder::Build(SkinnedModelData* model, NuvraEngine::Texture* texture,
                                       NuvraEngine::RuntimeAnimatorController* controller,
                                       NuvraEngine::Material* materialTemplate, ModelAttachment* attachment)
{
    const auto alive = [](NuvraEngine::Object* object) { return NuvraEngine::Object::op_Implicit(object); };
    // All four checks run before the early return, so one call reports everything that is missing.
    // Only the model and the material template are required; without a texture or controller the
    // build goes on and null is assigned instead.
    WarnIf(!alive(model), kMissingModel);
    WarnIf(!alive(texture), kMissingTexture);
    WarnIf(!alive(controller), kMissingController);
    WarnIf(!alive(materialTemplate), kMissingMaterial);
    // Returns before any object is created, so a refused call leaves nothing behind in the scene.
    if (!alive(model) || !alive(materialTemplate))
        return nullptr;

    GameObject* root = Runtime::New<GameObject>(System::String::NewUtf8(kRootName));
    PlaceAtOrigin(root->get_transform());
    NuvraEngine::Animator* animator = root->AddComponent<NuvraEngine::Animator>();

    // Bones under the root, then into their hierarchy.
    using BoneTable = System::Collections::Generic::Dictionary<System::String*, GameObject*>;
    auto* byName = Runtime::New<BoneTable>();
    System::ArrayOf<System::String*>* names = model->boneNames;
    const int32_t boneCount = names != nullptr ? names->GetLength() : 0;
    // Every bone is created before any is linked, because a parent may come later in the list than
    // its child. Names are the dictionary's keys and so must be unique and not null.
    for (int32_t i = 0; i < boneCount; ++i)
    {
        GameObject* bone = Runtime::New<GameObject>(names->At(i));
        bone->get_transform()->SetParent(root->get_transform(), true);
        byName->Add(names->At(i), bone);
    }
    System::ArrayOf<System::String*>* parents = model->parentNames;
    for (int32_t i = 0; parents != nullptr && i < parents->GetLength() && i < boneCount; ++i)
    {
        GameObject* bone = nullptr;
        if (!byName->TryGetValue(names->At(i), bone))
            continue;
        GameObject* parent = nullptr;
        // A null or unknown parent name puts the bone directly under the root. With names {hand,
        // arm} and parents {arm, null}, hand goes under arm and arm stays under the root. Bones
        // past the end of a shorter parent list keep the root from the first loop.
        Transform* under = parents->At(i) != nullptr && byName->TryGetValue(parents->At(i), parent)
                               ? parent->get_transform()
                               : root->get_transform();
        bone->get_transform()->SetParent(under, true);
    }

    GameObject* skin = Runtime::New<GameObject>(System::String::NewUtf8(kRendererName));
    skin->get_transform()->SetParent(root->get_transform(), false);
    PlaceAtOrigin(skin->get_transform());
    auto* renderer = skin->AddComponent<NuvraEngine::SkinnedMeshRenderer>();

    // Only the length of skinBones matters here: it limits how many names are bound, in name
    // order. Three skin bones and five names bind the first three; a null array binds none. The
    // order must be kept, since the mesh's bone weights refer to bones by position in this list.
    const int32_t bound = std::min(model->skinBones != nullptr ? model->skinBones->GetLength() : 0, boneCount);
    auto* boneList = Runtime::New<System::Collections::Generic::List<Transform*>>();
    for (int32_t i = 0; i < bound; ++i)
    {
        GameObject* bone = nullptr;
        if (byName->TryGetValue(names->At(i), bone))
            boneList->Add(bone->get_transform());
    }

    if (alive(attachment))
    {
        GameObject* clone = NuvraEngine::Object::Instantiate<GameObject>(attachment->prefab);
        GameObject* at = nullptr;
        // The attachment's own name selects the bone that carries the clone. Resetting the pose
        // after parenting drops any offset stored in the prefab's root.
        if (alive(clone) && byName->TryGetValue(attachment->get_name(), at))
        {
            clone->get_transform()->SetParent(at->get_transform(), false);
            PlaceAtOrigin(clone->get_transform());
        }
    }

    animator->set_runtimeAnimatorController(alive(controller) ? controller : nullptr);
    auto* bones = System::ArrayOf<Transform*>::New(boneList->GetCount());
    for (int32_t i = 0; i < boneList->GetCount(); ++i)
        bones->At(i) = boneList->Get(i);
    renderer->set_bones(bones);
    renderer->set_sharedMesh(model->mesh);
    renderer->set_localBounds(model->bounds);
    renderer->set_rootBone(root->get_transform()->FindByName(System::String::NewUtf8(kRootBoneName)));
    // The template is cloned so that setting the texture changes this model's material alone and
    // leaves the shared template as it was.
    renderer->set_material(NuvraEngine::Object::Instantiate<NuvraEngine::Material>(materialTemplate));
    renderer->get_sharedMaterial()->SetTexture(NuvraEngine::Shader::PropertyToID(System::String::NewUtf8(kTextureProperty)),
                                               alive(texture) ? texture : nullptr);
    return root;
}

void SkinnedModelData::RegisterClass(Runtime::ClassBuilder<SkinnedModelData>& builder)
{
    builder.Field("mesh", &SkinnedModelData::mesh);
    builder.Field("bounds", &SkinnedModelData::bounds);
    builder.Field("skinBones", &SkinnedModelData::skinBones);
    // Entry i of parentNames names the parent of entry i here, so reordering one array means
    // reordering the other.
    builder.Field("boneNames", &SkinnedModelData::boneNames);
    builder.Field("parentNames", &SkinnedModelData::parentNames);
}

void ModelAttachment::RegisterClass(Runtime::ClassBuilder<ModelAttachment>& builder)
{
    builder.Field("prefab", &ModelAttachment::prefab);
}
