// Opens arbitrary bytes as a serialized file held in memory and reads every AnimatorController,
// Avatar, AnimationClip, Animator and SkinnedMeshRenderer record in it through whichever transfer
// the file calls for. Each avatar runs its consistency check and has its avatar root searched on a
// small hierarchy, both ways; each controller (its clip list replaced by the file's clips, whose
// references resolve to nothing here) wakes, builds its bindings and plays in a controller
// playable for ten evaluations through the whole graph, with every parameter set, every trigger
// pulled and a goto on every layer. Each Animator goes onto a small hierarchy with the file's
// first avatar and controller and the file's skinned renderers, and runs ten frames of its passes,
// the renderers preparing their skins after each. Any crash, sanitizer report or leak is a finding.
#include "fuzz/AnimationRecordFuzzSetup.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/modules/animation/AnimationClip.h"
#include "engine/modules/animation/Animator.h"
#include "engine/modules/animation/AnimatorController.h"
#include "engine/modules/animation/QuorvinAnimation.h"
#include "engine/modules/animation/avatar/Avatar.h"
#include "engine/modules/animation/avatar/AvatarRootSearch.h"
#include "engine/modules/animation/binding/AnimationSetBindings.h"
#include "engine/modules/animation/playables/AnimatorControllerPlayable.h"
#include "engine/modules/animation/runtime/AvatarConstant.h"
#include "engine/modules/animation/runtime/HumanPoseOperations.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
// The shared record set-up has to come before the animation module is loaded. The constant true
// result only lets a static variable in the harness entry run this once.
bool InitializeAnimatorRecordsFuzz()
{
    InitializeAnimationRecordFuzz();
    LoadAnimationModule();
    return true;
}

// Builds Root with the children Character and n1, and Hips with its child Spine below Character,
// then searches it with the last argument true and then false. An avatar without a constant or
// skeleton returns before any node is made, so there is nothing to clean up on that path.
void SearchAvatarRoot(const Avatar& avatar)
{
    const quorvin::AvatarConstant* constant = avatar.GetAvatarConstant();
    if (constant == nullptr || constant->m_AvatarSkeleton.IsNull())
        return;
    Nuvra::GameObject* root = MakeFuzzNode("Root", nullptr);
    Nuvra::GameObject* character = MakeFuzzNode("Character", &root->GetTransform());
    Nuvra::Transform& hips = MakeFuzzNode("Hips", &character->GetTransform())->GetTransform();
    MakeFuzzNode("Spine", &hips);
    MakeFuzzNode("n1", &root->GetTransform());
    FindAvatarRoot(*constant->m_AvatarSkeleton.Get(), constant->m_SkeletonNameIDArray.m_Data.Get(),
                   constant->m_SkeletonNameIDArray.size(), root->GetTransform(), true);
    FindAvatarRoot(*constant->m_AvatarSkeleton.Get(), constant->m_SkeletonNameIDArray.m_Data.Get(),
                   constant->m_SkeletonNameIDArray.size(), root->GetTransform(), false);
    // All five nodes hang under root, so this one call ends the whole hierarchy.
    DestroyObjectHighLevel(root, true);
}

// Drives a controller playable by hand, without an Animator. The caller destroys the controller
// afterwards, so everything here that points into it must be finished on return.
void PlayController(AnimatorController& controller)
{
    // Wakes the controller once more, now that the animators are gone, and before its bindings are
    // fetched on the next line.
    controller.OnAfterLoad(kLoadModeFromFile);
    AnimationSetBindings* set = controller.GetAnimationSetBindings();
    quorvin::memory::QuorvinAllocator allocator(kMemAnimation);
    auto* playable = CreateAnimationPlayable<AnimatorControllerPlayable>(allocator);
    playable->SetController(&controller);
    const quorvin::ControllerConstant* constant = playable->GetControllerConstant();
    // A controller that yields no bindings or no constant skips the play but still reaches the
    // release and destroy calls at the end.
    if (set != nullptr && set->animationSet != nullptr && constant != nullptr)
    {
        PlayableEvalConstant eval;
        // These three fields are taken from the animation set, which stays with the controller;
        // only the default values and the output are created and destroyed here.
        eval.m_Values = set->animationSet->m_DynamicFullValuesConstant;
        eval.m_ClipBindings = set->animationSet->m_ClipBindings;
        eval.m_ClipBindingCount = set->animationSet->m_ClipCount;
        quorvin::ValueArray* defaults = quorvin::CreateValueArray(eval.m_Values, allocator);
        eval.m_DefaultValues = defaults;
        quorvin::PlayableEvalOutput* output = quorvin::CreatePlayableEvalOutput(eval.m_Values, 0, false, 1, allocator);
        quorvin::PlayableEvalInput input;
        const quorvin::HumanPoseMask full = quorvin::FullHumanPoseMask();
        // Holds the address of input, so the delta time written to input in each frame reaches
        // Evaluate through this context.
        const PlayableEvalContext context{&input, false, &full, nullptr};
        const quorvin::ValueArrayConstant* parameters = constant->m_Values.Get();
        for (int frame = 0; frame < 10; ++frame)
        {
            // Frame 0 steps by 0, frame 1 by 0.05 and frame 9 by 0.45, so both a standstill and
            // growing steps are played.
            const float delta = frame == 0 ? 0.0f : 0.05f * float(frame);
            // Each parameter id is set as a float, an integer and a bool in turn, whatever its
            // declared type, so the setters also meet ids of another type.
            for (uint32_t p = 0; parameters != nullptr && p < parameters->m_ValueArray.size(); ++p)
            {
                const uint32_t id = parameters->m_ValueArray[p].m_ID;
                const float f = float(frame) * 0.3f;
                const int32_t i = frame;
                const bool b = (frame & 1) != 0;
                playable->SetFloat(id, &f);
                playable->SetInteger(id, &i);
                playable->SetBool(id, &b);
                if (frame == 3)
                    playable->SetTrigger(id);
            }
            // Runs from -1 up to and including the layer count, so one index on either side of the
            // valid range is tried: two layers give -1, 0, 1 and 2.
            if (frame == 5)
                for (int32_t layer = -1; layer <= playable->GetLayerCount(); ++layer)
                {
                    const quorvin::StateMachineConstant* machine = playable->GetLayerStateMachineConstant(layer);
                    // Targets the first state of the layer's machine. A missing machine, an empty
                    // state list or a null first state falls back to id 0; the tests are ordered
                    // so that element 0 is touched only when it exists.
                    const int32_t id = machine != nullptr && machine->m_StateConstantArray.size() != 0 &&
                                               !machine->m_StateConstantArray[0].IsNull()
                                           ? int32_t(machine->m_StateConstantArray[0]->m_NameID)
                                           : 0;
                    // Layer 0 gets negative infinity as its time argument, the others an ordinary
                    // 0.5.
                    playable->GotoState(layer, id, layer == 0 ? -std::numeric_limits<float>::infinity() : 0.5f, 0.1f,
                                        0.0f);
                }
            // Raises the flag from 0 to 1 only on a frame that moves time, so frame 0, with its
            // delta of 0, leaves it alone.
            if (quorvin::ControllerMemory* memory = playable->GetControllerMemory())
                if (memory->m_FirstEval == 0 && delta != 0.0f)
                    memory->m_FirstEval = 1;
            playable->UpdateStateMachines(delta);
            // Repeated every frame, after the state machines have been updated and before the
            // playable is prepared and evaluated with the same eval.
            AllocateMemoryRecursive(*playable, eval);
            if (output != nullptr)
            {
                input.m_DeltaTime = delta;
                playable->PrepareAnimation(eval, nullptr);
                // One output serves all ten frames, so it is cleared before each evaluation and
                // finished after it.
                ClearPlayableEvalOutput(eval, *output);
                playable->Evaluate(eval, context, *output);
                FinishPlayableEvalOutput(eval, input, *output);
            }
            std::vector<AnimationEventRange> events;
            playable->CollectAnimationEvents(events, 1.0f);
            AnimatorStateInfo info;
            // Asks for three kinds of state info, 0 to 2, on every layer; the answers are
            // overwritten and not looked at.
            for (int32_t layer = 0; layer < playable->GetLayerCount(); ++layer)
                for (int32_t which = 0; which < 3; ++which)
                    playable->GetStateInfo(layer, which, info);
            playable->AdvanceFirstEvaluation();
        }
        // Both were created with this allocator inside this block, so they go back to it here,
        // once no further frame can use them.
        quorvin::DestroyPlayableEvalOutput(output, allocator);
        quorvin::DestroyValueArray(defaults, allocator);
    }
    // Resources are released while the tree still exists; the tree is then destroyed with the
    // allocator that created it.
    ReleaseResourcesRecursive(*playable);
    playable->DestroyTree(allocator);
}
// Ten frames of an Animator's passes (forced), its skinned renderers preparing after each.
void PlayAnimator(Animator& animator, const std::vector<SkinnedMeshRenderer*>& renderers)
{
    // The graph serves as a clock. The single job entry points to it and to the animator, so both
    // must outlive the loop.
    DirectorGraph clock;
    std::vector<DirectorJobEntry> entries(1);
    entries[0].graph = &clock;
    entries[0].player = &animator;
    for (int frame = 0; frame < 10; ++frame)
    {
        // The previous time is saved before the advance. Frame 0 adds nothing, so both times are
        // equal there; the other nine add 0.05 each, 0.45 in all.
        clock.frameData.previousTime = clock.frameData.time;
        clock.frameData.time += frame == 0 ? 0.0 : 0.05;
        // Sets every name both as a trigger and as a float, so a name that matches a parameter is
        // also used with a type it may not have.
        if (frame == 4)
            for (const char* name : {"Walk", "Speed", "Moving", "Jump"})
            {
                animator.SetTrigger(uint32_t(AnimatorStringToHash(name)));
                animator.SetFloat(uint32_t(AnimatorStringToHash(name)), 0.7f);
            }
        if (frame == 6)
        {
            // One request names a state and passes -1 as the layer; the other asks for state 0 on
            // layer 0 with a time of negative infinity.
            animator.Play(AnimatorStringToHash("Walk"), -1, 0.25f);
            animator.CrossFade(0, 0.1f, 0, -std::numeric_limits<float>::infinity());
        }
        // Fetched anew each frame, after the calls above, so the entry does not keep a playable
        // from an earlier frame.
        entries[0].root = animator.GetControllerPlayable();
        Animator::UpdateAnimators(entries, true, true, true);
        AnimatorStateInfo info;
        animator.GetCurrentAnimatorStateInfo(0, info);
        for (SkinnedMeshRenderer* renderer : renderers)
            renderer->PrepareSkin(SkinnedMeshRenderer::kPrepareKeepSkinBuffer);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeAnimatorRecordsFuzz();
    (void)initialized;

    // Clips, controllers, avatars and meshes are kept as instance ids and looked up when needed.
    // Animators and renderers are kept as pointers, because they are attached to game objects
    // later.
    std::vector<int32_t> clips;
    std::vector<int32_t> controllers;
    std::vector<int32_t> avatars;
    std::vector<Animator*> animators;
    std::vector<int32_t> meshes;
    std::vector<SkinnedMeshRenderer*> renderers;
    SerializedFile* file = new SerializedFile();
    if (file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1) ==
        kSerializedFileOpened)
    {
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            // Other classes in the file are never produced. The casts further down rely on this
            // filter: after the five named branches, only a SkinnedMeshRenderer can be left.
            if (entry.classID != AnimationClip::kClassID && entry.classID != AnimatorController::kClassID &&
                entry.classID != Avatar::kClassID && entry.classID != Animator::kClassID &&
                entry.classID != SkinnedMeshRenderer::kClassID && entry.classID != Mesh::kClassID)
                continue;
            Nuvra::Object* object = Nuvra::Object::Produce(entry.classID, 0, kMemDefault, kCreateObjectDefault);
            if (object == nullptr)
                continue;
            file->ReadObject(pathID, 1, false, *object);
            if (entry.classID == AnimationClip::kClassID)
            {
                // Clips and meshes wake at once because the other objects are given them later.
                // Controllers wait for their new clip list, and animators and renderers until they
                // sit on a game object.
                object->OnAfterLoad(kLoadModeFromFile);
                clips.push_back(object->GetInstanceID());
            }
            else if (entry.classID == AnimatorController::kClassID)
                controllers.push_back(object->GetInstanceID());
            else if (entry.classID == Avatar::kClassID)
                avatars.push_back(object->GetInstanceID());
            else if (entry.classID == Mesh::kClassID)
            {
                object->OnAfterLoad(kLoadModeFromFile);
                meshes.push_back(object->GetInstanceID());
            }
            else if (entry.classID == Animator::kClassID)
                animators.push_back(static_cast<Animator*>(object));
            else
                renderers.push_back(static_cast<SkinnedMeshRenderer*>(object));
        }
    }
    // Reached whether or not the file opened. The records have been read into their objects by
    // now, so nothing below needs the file.
    file->Release();

    // The animators first, while the avatars and controllers are there.
    for (int32_t id : controllers)
    {
        auto* controller = static_cast<AnimatorController*>(Nuvra::Object::IDToPointer(id));
        // Deals the file's clips out in turn: five slots and two clips give clips 0, 1, 0, 1, 0.
        // Without clips every slot becomes 0. This must precede the wake below, so that the
        // controller wakes with the replaced list.
        for (size_t i = 0; i < controller->m_AnimationClips.size(); ++i)
            controller->m_AnimationClips[i] = clips.empty() ? 0 : clips[i % clips.size()];
        controller->OnAfterLoad(kLoadModeFromFile);
    }
    for (Animator* animator : animators)
    {
        Nuvra::GameObject* root = MakeFuzzNode("Root", nullptr);
        Nuvra::Transform& hips = MakeFuzzNode("Hips", &root->GetTransform())->GetTransform();
        MakeFuzzNode("n1", &hips);
        // Replaces the references from the record with ids of objects that exist here, or 0 if the
        // file had none.
        animator->m_Avatar = avatars.empty() ? 0 : avatars[0];
        animator->m_Controller = controllers.empty() ? 0 : controllers[0];
        root->AddComponentInternal(*animator);
        // The file's skinned renderers go under the first animator (and go with it).
        std::vector<SkinnedMeshRenderer*> skinned;
        // The list cannot be empty inside this loop, so front() is valid.
        if (animator == animators.front())
        {
            for (SkinnedMeshRenderer* renderer : renderers)
            {
                // Drops the bones the record gave before the renderer is attached and gets its
                // mesh.
                renderer->SetBones(nullptr, 0);
                root->AddComponentInternal(*renderer);
                renderer->SetMesh(meshes.empty() ? 0 : meshes[0]);
                renderer->OnAfterLoad(kLoadModeFromFile);
                skinned.push_back(renderer);
            }
            // These renderers now go with the first animator's root. Emptying the list keeps the
            // later cleanup loop from destroying them a second time; that loop has work only when
            // the file held no animator.
            renderers.clear();
        }
        // Wakes last, once the hierarchy, avatar, controller and renderers are in place.
        animator->OnAfterLoad(kLoadModeFromFile);
        PlayAnimator(*animator, skinned);
        DestroyObjectHighLevel(root, true);
    }
    for (SkinnedMeshRenderer* renderer : renderers)
        DestroySingleObject(renderer);
    for (int32_t id : avatars)
    {
        auto* avatar = static_cast<Avatar*>(Nuvra::Object::IDToPointer(id));
        // Runs on the avatar as it was read, before the wake.
        avatar->CheckConsistency();
        avatar->OnAfterLoad(kLoadModeFromFile);
        avatar->IsHuman();
        SearchAvatarRoot(*avatar);
        DestroySingleObject(avatar);
    }
    for (int32_t id : controllers)
    {
        auto* controller = static_cast<AnimatorController*>(Nuvra::Object::IDToPointer(id));
        PlayController(*controller);
        controller->StringFromID(0);
        // The playable made by PlayController is already destroyed, so nothing from that play
        // still uses the controller.
        DestroySingleObject(controller);
    }
    // Clips go after the controllers that list them. An id that no longer resolves is skipped.
    for (int32_t id : clips)
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(id))
            DestroySingleObject(object);
    for (int32_t id : meshes)
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(id))
            DestroySingleObject(object);
    return 0;
}
