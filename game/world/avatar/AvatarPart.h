// The assembled avatar parts: the part assets (AvatarPartData: the skinned mesh, its local bounds,
// the 1-based bone indices of its skin into the bone names, the bone names with one parent name
// each, the effect bone's name; AvatarControllerAsset: the part's animator controller), a part
// request (PartRequest) and the part component (AvatarPart) the part pool keeps.
// - AvatarPart::Create makes the template: the part object (kTemplateName, kept across scene
//   loads, inactive) with a disabled Animator, and its mesh node (kMeshNodeName) with a disabled
//   SkinnedMeshRenderer and a BodyWatch.
// - AttachModel(prefab) shows a whole prefab: a clone under the part, its first Animator and
//   skinned renderer (else its mesh renderer, which gets a BodyWatch) in use, the own watch off.
// - Apply(bonePool, data, texture, controller, shader, request) assembles a part: bones from the
//   pool named, on the request's layer and under the part (a repeated name gives its object back
//   at once), parented by the parent names (world pose kept), the effect of the effect bone's name
//   ("<name>_<effect id>", kind 2, looping, on the request's layer; none without a number or
//   without a bone of that name), the own skin on the bones of the index list (an index outside
//   the bones leaves its entry empty) with the data's mesh and bounds and a new material of the
//   shader showing the texture (shadows cast, none received, renderer disabled), and the own
//   animator on the controller. Bone and parent lists of different lengths build nothing.
// - OnDespawn (the pool's hook) gives up what the part used: the animator stopped (its controller
//   cleared for an assembled part) and disabled, the assembled skin emptied and disabled, the
//   effect stopped, the clone destroyed, the bone list emptied (AvatarPartMgr returns the bones).
// Main thread.
#pragma once

#include "engine/scripting/api/core/ScriptableObject.h"
#include "engine/scripting/api/math/Geometry.h"
#include "game/framework/CachedBehaviour.h"
#include "game/lib/generic/GameObjectPool.h"

#include <cstdint>

namespace NuvraEngine
{
class Animator;
class GameObject;
class Mesh;
class MeshRenderer;
class RuntimeAnimatorController;
class Shader;
class SkinnedMeshRenderer;
class Texture2D;
} // namespace NuvraEngine

namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

class BodyWatch;
class FxHandle;
class PrefabPool;

class AvatarPartData final : public NuvraEngine::ScriptableObject
{
public:
    AvatarPartData() {}

    NuvraEngine::Mesh* mesh = nullptr;
    NuvraEngine::Bounds bounds{};
    System::ArrayOf<int32_t>* boneIndices = nullptr;
    System::ArrayOf<System::String*>* boneNames = nullptr;
    System::ArrayOf<System::String*>* parentNames = nullptr;
    System::String* effectBone = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<AvatarPartData>& builder);
};

class AvatarControllerAsset final : public NuvraEngine::ScriptableObject
{
public:
    AvatarControllerAsset() {}

    NuvraEngine::RuntimeAnimatorController* controller = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<AvatarControllerAsset>& builder);
};

struct PartRequest
{
    uint8_t kind = 0;
    uint16_t modelId = 0;
    uint16_t partDataId = 0;
    int32_t layer = 0;

    // Kinds 7 and 8 are whole prefabs.
    bool IsWholePrefab() const { return kind == 7 || kind == 8; }
};

class AvatarPart final : public CachedBehaviour, public ISpawnable
{
public:
    static constexpr const char* kTemplateName = "AvatarPart";
    static constexpr const char* kMeshNodeName = "AvatarMesh";
    static constexpr int32_t kEffectKind = 2;

    AvatarPart() {}

    static NuvraEngine::GameObject* Create();
    void AttachModel(NuvraEngine::GameObject* prefab);
    void Apply(PrefabPool* bonePool, AvatarPartData* data, NuvraEngine::Texture2D* texture,
               AvatarControllerAsset* controller, NuvraEngine::Shader* shader, const PartRequest& request);
    void OnSpawn() override {}
    void OnDespawn() override;

    NuvraEngine::GameObject* GetModelInstance() const { return modelInstance; }
    NuvraEngine::Animator* GetActiveAnimator() const { return activeAnimator; }
    NuvraEngine::MeshRenderer* GetFallbackRenderer() const { return fallbackRenderer; }
    NuvraEngine::SkinnedMeshRenderer* GetActiveSkin() const { return activeSkin; }
    BodyWatch* GetWatch() const { return watch; }
    System::Collections::Generic::List<NuvraEngine::GameObject*>* GetBones() const { return bones; }
    FxHandle* GetEffect() const { return effect; }
    NuvraEngine::Animator* GetOwnAnimator() const { return ownAnimator; }
    NuvraEngine::SkinnedMeshRenderer* GetOwnSkin() const { return ownSkin; }

    static void RegisterClass(Runtime::ClassBuilder<AvatarPart>& builder);

private:
    void ResetLocalTransform();
    void ResolveOwnParts();
    void PlayBoneEffect(System::String* effectBone, int32_t layer);

    NuvraEngine::GameObject* modelInstance = nullptr;
    NuvraEngine::Animator* activeAnimator = nullptr;
    NuvraEngine::MeshRenderer* fallbackRenderer = nullptr;
    NuvraEngine::SkinnedMeshRenderer* activeSkin = nullptr;
    BodyWatch* watch = nullptr;
    System::Collections::Generic::List<NuvraEngine::GameObject*>* bones = nullptr;
    FxHandle* effect = nullptr;
    NuvraEngine::Animator* ownAnimator = nullptr;
    NuvraEngine::SkinnedMeshRenderer* ownSkin = nullptr;
};
