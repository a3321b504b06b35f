// Writes the seed corpus of fuzz_animator_records into the folder given as the only argument:
// builder-made files holding the locomotion controller (two layers, idle and a walk blend tree,
// a trigger and an exit time) with its names and a behaviour range, four clips with dense curves,
// a generic chain avatar with its name table and a humanoid one, an Animator without its transform
// hierarchy, a skinned renderer and a skinned arm mesh whose bones name chain nodes; and the
// animation writer's skinned humanoid prefab (files "humanoid_..."); stored little-endian with
// type trees, big-endian, and without type trees.
#include "fuzz/FuzzEngineSetup.h"
#include "fuzz/RecordSeedFiles.h"

#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/modules/animation/Animator.h"
#include "engine/modules/animation/AnimationClassRegistration.h"
#include "engine/modules/animation/AnimationClip.h"
#include "engine/modules/animation/AnimatorController.h"
#include "engine/modules/animation/avatar/Avatar.h"
#include "engine/modules/animation/runtime/Clip.h"
#include "tools/animation/AnimationFixtures.h"
#include "tools/animation/AnimatorFixtures.h"
#include "tools/animation/SkinnedFixtures.h"
#include "tools/animation/SkinnedHumanoid.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    RegisterAnimationModuleClasses();
    InitializeClassRegistry();

    auto* controller = static_cast<AnimatorController*>(
        Nuvra::Object::Produce(AnimatorController::kClassID, 0, kMemDefault, kCreateObjectDefault));
    controller->SetName("Locomotion");
    controller->SetControllerConstant(animationfixtures::BuildLocomotionController(controller->GetAllocator()), 4096);
    for (const auto& [id, name] : animationfixtures::LocomotionControllerNames())
        controller->m_TOS[id] = name;
    controller->m_StateMachineBehaviourVectorDescription.m_StateMachineBehaviourRanges = {
        {{animationfixtures::PathID("Base Layer.Walk"), 0}, {0, 1}}};
    controller->m_StateMachineBehaviourVectorDescription.m_StateMachineBehaviourIndices = {0};

    AnimationClip* clips[4] = {};
    for (uint32_t k = 0; k < 4; ++k)
    {
        auto* clip = static_cast<AnimationClip*>(
            Nuvra::Object::Produce(AnimationClip::kClassID, 0, kMemDefault, kCreateObjectDefault));
        quorvin::memory::Allocator& allocator = clip->GetMuscleClipAllocator();
        auto* constant = quorvin::memory::New<quorvin::ClipMuscleConstant>(allocator);
        constant->m_Clip.Set(animationfixtures::BuildDenseClip(allocator));
        constant->m_LoopTime = k != 0;
        clip->SetMuscleClip(constant, 256);
        controller->m_AnimationClips.push_back(clip->GetInstanceID());
        clips[k] = clip;
    }
    auto* humanoid = static_cast<Avatar*>(Nuvra::Object::Produce(Avatar::kClassID, 0, kMemDefault, kCreateObjectDefault));
    humanoid->SetAvatarConstant(animationfixtures::BuildHumanoidAvatar(humanoid->GetAllocator()), 16384);
    humanoid->m_TOS = {{animationfixtures::PathID("Hips"), "Hips"}};
    auto* chain = static_cast<Avatar*>(Nuvra::Object::Produce(Avatar::kClassID, 0, kMemDefault, kCreateObjectDefault));
    chain->SetAvatarConstant(animationfixtures::BuildNamedChainAvatar(4, chain->GetAllocator()), 2048);
    auto* animator = static_cast<Animator*>(Nuvra::Object::Produce(Animator::kClassID, 0, kMemDefault, kCreateObjectDefault));
    animator->m_HasTransformHierarchy = false;
    animator->m_ApplyRootMotion = true;
    auto* renderer = static_cast<SkinnedMeshRenderer*>(
        Nuvra::Object::Produce(SkinnedMeshRenderer::kClassID, 0, kMemDefault, kCreateObjectDefault));
    Mesh* arm = animationfixtures::BuildSkinnedColumnMesh(2, 5);
    // The skinned humanoid prefab: its avatar, muscle clips, controller, body mesh and the two
    // components over them.
    animationfixtures::SkinnedHumanoidAssets assets;
    const bool made = animationfixtures::MakeSkinnedHumanoidAssets(
        [](int32_t classID) { return Nuvra::Object::Produce(classID, 0, kMemDefault, kCreateObjectDefault); }, assets);
    auto* bodyAnimator =
        static_cast<Animator*>(Nuvra::Object::Produce(Animator::kClassID, 0, kMemDefault, kCreateObjectDefault));
    auto* body = static_cast<SkinnedMeshRenderer*>(
        Nuvra::Object::Produce(SkinnedMeshRenderer::kClassID, 0, kMemDefault, kCreateObjectDefault));
    if (!made)
        return 1;
    animationfixtures::DressSkinnedHumanoid(assets, *bodyAnimator, *body);
    const int failures = WriteRecordSeedFiles(argv[1], {chain, controller, clips[0], clips[1], clips[2], clips[3],
                                                        humanoid, animator, renderer, arm});
    return failures + WriteRecordSeedFiles(argv[1],
                                           {assets.avatar, assets.controller, assets.clips[0], assets.clips[1],
                                            assets.clips[2], assets.clips[3], assets.mesh, bodyAnimator, body},
                                           "humanoid_");
}
