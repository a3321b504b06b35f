// SkinnedModelBuilder::Build assembles an animated character from its stored parts: the model data
// (the skinned mesh, its bounds, the number of bones the renderer binds, the skeleton as bone
// names with their parents' names), a texture, an animator controller, a material template and an
// optional attachment (a descriptor named like the bone it hangs on, holding the prefab).
// - Each missing argument logs its kMissing... warning. Without model data or material template
//   nothing can be built: Build answers null after the warnings.
// - The root (kRootName, at the origin) gets an Animator with the controller (none when it is
//   missing). Every bone becomes a game object under the root; then each bone goes under the bone
//   its parent name names, or stays under the root when that name names no bone (names [A, B, C]
//   with parents ["", A, B] give root -> A -> B -> C). Two bones of one name raise the
//   dictionary's ArgumentException.
// - The renderer object (kRendererName) under the root carries a SkinnedMeshRenderer bound to the
//   first skin-bone-count bones (names that are no bone are skipped), the mesh, the bounds, the
//   root bone (the descendant named kRootBoneName; none when there is none) and a clone of the
//   material template whose kTextureProperty is the texture.
// - The attachment's prefab is cloned and hung at the origin of its bone (left unparented when
//   there is no such bone).
// A script component without state of its own (the game's behaviours below the framework derive
// from the engine's script base). Avatar code of the game's miscellany. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/core/ScriptableObject.h"
#include "engine/scripting/api/math/Geometry.h"

namespace NuvraEngine
{
class GameObject;
class Material;
class Mesh;
class RuntimeAnimatorController;
class Texture;
class Transform;
} // namespace NuvraEngine

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

// The stored parts of one skinned model.
class SkinnedModelData final : public NuvraEngine::ScriptableObject
{
public:
    SkinnedModelData() {}
    NuvraEngine::Mesh* mesh = nullptr;
    NuvraEngine::Bounds bounds{};
    // Only its length is read: how many of the bones the renderer binds.
    System::ArrayOf<NuvraEngine::Transform*>* skinBones = nullptr;
    System::ArrayOf<System::String*>* boneNames = nullptr;
    System::ArrayOf<System::String*>* parentNames = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<SkinnedModelData>& builder);
};

// What hangs on a bone: named like the bone, its first field the prefab.
class ModelAttachment final : public NuvraEngine::ScriptableObject
{
public:
    ModelAttachment() {}
    NuvraEngine::GameObject* prefab = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<ModelAttachment>& builder);
};

class SkinnedModelBuilder final : public NuvraEngine::MonoBehaviour
{
public:
    static constexpr const char* kRootName = "SkinnedModel";
    static constexpr const char* kRendererName = "Skin";
    static constexpr const char* kRootBoneName = "Hips";
    static constexpr const char* kTextureProperty = "_MainTex";
    static constexpr const char* kMissingModel = "Skinned model builder: no model data";
    static constexpr const char* kMissingTexture = "Skinned model builder: no texture";
    static constexpr const char* kMissingController = "Skinned model builder: no animator controller";
    static constexpr const char* kMissingMaterial = "Skinned model builder: no material template";

    SkinnedModelBuilder() {}

    static NuvraEngine::GameObject* Build(SkinnedModelData* model, NuvraEngine::Texture* texture,
                                          NuvraEngine::RuntimeAnimatorController* controller,
                                          NuvraEngine::Material* materialTemplate, ModelAttachment* attachment);
    static void RegisterClass(Runtime::ClassBuilder<SkinnedModelBuilder>&) {}
};
