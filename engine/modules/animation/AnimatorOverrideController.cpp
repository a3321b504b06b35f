/*
 * Presents a base controller with some of its clips exchanged. Constant, names and behaviours are
 * fetched from the base on each request, while the bindings are built on first demand from the
 * base's constant and the exchanged clip list, and belong to this object. OnAfterLoad joins the
 * base's user list, so a change in the base arrives as a message; that message, like those from
 * clips, drops the bindings and is passed on to this controller's users. The next request then
 * builds them anew.
 */
#include "engine/modules/animation/AnimatorOverrideController.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/animation/AnimationClip.h"
#include "engine/modules/animation/binding/AnimationSetBindings.h"

AnimatorOverrideController::AnimatorOverrideController(MemLabel label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode), m_Allocator(label), m_BaseLink(this)
{
}

AnimatorOverrideController::~AnimatorOverrideController()
{
    ClearAnimationSetBindings();
}

void AnimatorOverrideController::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, RuntimeAnimatorController::kClassID, &RuntimeAnimatorController::RegisterClassRecord,
                          "AnimatorOverrideController", int32_t(sizeof(AnimatorOverrideController)),
                          &ProduceObjectOfClass<AnimatorOverrideController>, false);
}

void AnimatorOverrideController::InitializeClass()
{
    auto changed = [](Nuvra::Object* object, int32_t, MessageData&)
    { static_cast<AnimatorOverrideController*>(object)->OnControllerChanged(); };
    // The base reports its changes with the same message that this class sends to its own users,
    // so a change travels up through a chain of override controllers.
    RegisterMessage(kClassID, kOnDidModifyAnimatorController, changed, kMessageArgumentNone);
    RegisterMessage(kClassID, kOnDidModifyMotion, changed, kMessageArgumentNone);
    RegisterMessage(kClassID, kOnDidDeleteMotion, changed, kMessageArgumentNone);
}

RuntimeAnimatorController* AnimatorOverrideController::GetBase() const
{
    return PPtr<RuntimeAnimatorController>(m_Controller).Get();
}

void AnimatorOverrideController::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    TransferPPtr(transfer, "m_Controller", "PPtr<RuntimeAnimatorController>", m_Controller);
    if (!transfer.BeginField("m_Clips", "vector", 0))
        return;
    const bool building = transfer.IsBuildingTypeTree();
    // A type tree pass describes exactly one element, whatever the table holds, and works on the
    // local prototype below so that m_Clips stays untouched.
    int32_t size = building ? 1 : int32_t(m_Clips.size());
    if (transfer.BeginArray(size, 0))
    {
        // A negative stored count is taken as 0. The table gets its full length before the loop,
        // which then fills the pairs in place.
        if (transfer.IsReading())
            m_Clips.assign(size_t(size < 0 ? 0 : size), AnimationClipOverride());
        AnimationClipOverride prototype;
        const size_t count = building ? 1 : m_Clips.size();
        for (size_t i = 0; i < count; ++i)
        {
            AnimationClipOverride& pair = building ? prototype : m_Clips[i];
            if (!transfer.BeginField("data", "AnimationClipOverride", 0))
                continue;
            TransferPPtr(transfer, "m_OriginalClip", "PPtr<AnimationClip>", pair.m_OriginalClip);
            TransferPPtr(transfer, "m_OverrideClip", "PPtr<AnimationClip>", pair.m_OverrideClip);
            transfer.EndField();
        }
        transfer.EndArray();
    }
    transfer.EndField();
}

const quorvin::ControllerConstant* AnimatorOverrideController::GetControllerConstant()
{
    RuntimeAnimatorController* base = GetBase();
    return base != nullptr ? base->GetControllerConstant() : nullptr;
}

AnimationSetBindings* AnimatorOverrideController::GetAnimationSetBindings()
{
    // A null pointer means not built yet or dropped after a change. If the build yields nothing,
    // the next request tries again.
    if (m_Bindings == nullptr)
        BuildAnimationSetBindings();
    return m_Bindings;
}

std::vector<int32_t> AnimatorOverrideController::GetAnimationClips()
{
    RuntimeAnimatorController* base = GetBase();
    const std::vector<int32_t> clips = base != nullptr ? base->GetAnimationClips() : std::vector<int32_t>();
    m_ClipListCache.clear();
    m_ClipListCache.reserve(clips.size());
    for (int32_t id : clips)
    {
        int32_t answer = id;
        for (const AnimationClipOverride& pair : m_Clips)
            if (pair.m_OriginalClip == id)
            {
                // Only the first pair naming the clip counts, even when its override does not
                // resolve. With base clips 10 and 20 and pairs (10, 30) and (10, 40), the answer
                // is 30, 20; if 30 does not resolve it is 10, 20, and 40 is not tried.
                if (PPtr<AnimationClip>(pair.m_OverrideClip).Get() != nullptr)
                    answer = pair.m_OverrideClip;
                break;
            }
        m_ClipListCache.push_back(answer);
    }
    return m_ClipListCache;
}

std::vector<int32_t> AnimatorOverrideController::GetOverriddenClipIDs()
{
    RuntimeAnimatorController* base = GetBase();
    const std::vector<int32_t> clips = base != nullptr ? base->GetAnimationClips() : std::vector<int32_t>();
    std::vector<int32_t> out;
    for (int32_t id : clips)
    {
        int32_t answer = id;
        for (const AnimationClipOverride& pair : m_Clips)
            if (pair.m_OriginalClip == id)
            {
                // Taken without resolving, unlike in GetAnimationClips: a pair (10, 0) turns the
                // clips 10, 20 into 0, 20. The header gives this list out for registration with
                // the clips.
                answer = pair.m_OverrideClip;
                break;
            }
        out.push_back(answer);
    }
    return out;
}

std::string AnimatorOverrideController::StringFromID(uint32_t hash)
{
    RuntimeAnimatorController* base = GetBase();
    return base != nullptr ? base->StringFromID(hash) : std::string();
}

const std::vector<int32_t>* AnimatorOverrideController::GetStateMachineBehaviours()
{
    RuntimeAnimatorController* base = GetBase();
    return base != nullptr ? base->GetStateMachineBehaviours() : nullptr;
}

const StateMachineBehaviourVectorDescription* AnimatorOverrideController::GetStateMachineBehaviourVectorDescription()
{
    RuntimeAnimatorController* base = GetBase();
    return base != nullptr ? base->GetStateMachineBehaviourVectorDescription() : nullptr;
}

void AnimatorOverrideController::BuildAnimationSetBindings()
{
    ClearAnimationSetBindings();
    RuntimeAnimatorController* base = GetBase();
    const quorvin::ControllerConstant* constant = base != nullptr ? base->GetControllerConstant() : nullptr;
    if (constant != nullptr)
    {
        // Joins the clips' user lists as part of the build, so that a later change to a clip can
        // reach OnControllerChanged and drop what is built here.
        RegisterWithClips();
        m_Bindings = CreateControllerAnimationSetBindings(*constant, GetAnimationClips(), m_Allocator);
        return;
    }
    // With no constant to bind, the override table is emptied and its storage released. Until it
    // is filled again, GetAnimationClips hands through the base's clips unchanged.
    std::vector<AnimationClipOverride>().swap(m_Clips);
}

void AnimatorOverrideController::ClearAnimationSetBindings()
{
    // The bindings go back to the allocator they were created with, and the pointer is nulled so
    // that the next request builds afresh.
    DestroyAnimationSetBindings(m_Bindings, m_Allocator);
    m_Bindings = nullptr;
}

void AnimatorOverrideController::OnControllerChanged()
{
    // Dropped before the users are told, so a user that asks for the bindings while handling the
    // message gets a new set.
    ClearAnimationSetBindings();
    GetUserList().SendMessage(kOnDidModifyAnimatorController);
}

void AnimatorOverrideController::OnAfterLoad(int mode)
{
    RuntimeAnimatorController::OnAfterLoad(mode);
    // Without this link no change in the base would be announced here. When the base does not
    // resolve, the link is left as it is.
    if (RuntimeAnimatorController* base = GetBase())
        m_BaseLink.SetTarget(&base->GetUserList());
    GetUserList().SendMessage(kOnDidModifyAnimatorController);
}

void AnimatorOverrideController::CleanupBeforeDestroy()
{
    // Leaves the base's user list first, so that no message from the base arrives during the rest
    // of the clean-up. The bindings are freed in the destructor.
    m_BaseLink.Clear();
    RuntimeAnimatorController::CleanupBeforeDestroy();
}

RuntimeAnimatorController* GetEffectiveAnimatorController(RuntimeAnimatorController* controller)
{
    // Bounded: a cycle of override controllers answers null.
    for (int depth = 0; controller != nullptr && depth < 1024; ++depth)
    {
        // Each pass looks at one controller, so a plain controller is found behind at most 1023
        // override controllers; behind 1024 the answer is null.
        if (controller->GetClassID() != AnimatorOverrideController::kClassID)
            return controller;
        controller = PPtr<RuntimeAnimatorController>(static_cast<AnimatorOverrideController*>(controller)->m_Controller).Get();
    }
    return nullptr;
}
