/*
 * Loads, stores and tears down a controller asset whose compiled constant and bindings share one
 * chained allocator. TransferFields brings in the constant, the name table, the clip list and the
 * behaviour tables; OnAfterLoad then derives the bindings from the constant and the clips, so it
 * has to follow the transfer. ClearDerived drops what points into the allocator before resetting
 * it, and both clean-up and the destructor go through it. Clip messages registered in
 * InitializeClass are passed on to the controller's own users.
 */
#include "engine/modules/animation/AnimatorController.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/ObjectRefusals.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/TransferSequence.h"
#include "engine/modules/animation/IDNameTableTransfer.h"
#include "engine/modules/animation/binding/AnimationSetBindings.h"
#include "engine/modules/animation/runtime/ControllerConstant.h"

AnimatorController::AnimatorController(MemLabel label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode), m_Allocator(4096)
{
}

AnimatorController::~AnimatorController()
{
    // Also covers a controller destroyed without CleanupBeforeDestroy; after that call the
    // pointers and the name table are already empty.
    ClearDerived();
}

void AnimatorController::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, RuntimeAnimatorController::kClassID, &RuntimeAnimatorController::RegisterClassRecord,
                          "AnimatorController", int32_t(sizeof(AnimatorController)),
                          &ProduceObjectOfClass<AnimatorController>, false);
}

void AnimatorController::InitializeClass()
{
    // The lambda captures nothing and finds its controller through the object argument, so one
    // handler serves both messages. The cast relies on its being registered under this class's ID.
    auto changed = [](Nuvra::Object* object, int32_t, MessageData&)
    { static_cast<AnimatorController*>(object)->GetUserList().SendMessage(kOnDidModifyAnimatorController); };
    RegisterMessage(kClassID, kOnDidModifyMotion, changed, kMessageArgumentNone);
    RegisterMessage(kClassID, kOnDidDeleteMotion, changed, kMessageArgumentNone);
}

void AnimatorController::ClearDerived()
{
    // Both pointers lead into m_Allocator, so they are nulled before Reset ends the memory behind
    // them. A constant given to SetControllerConstant has to come from the same allocator for this
    // to hold.
    m_Bindings = nullptr;
    m_Controller = nullptr;
    m_TOS.clear();
    m_Allocator.Reset();
}

std::string AnimatorController::StringFromID(uint32_t hash)
{
    // A lookup with find leaves the table unchanged; operator[] would insert an empty name for
    // each unknown hash, and that entry would later be stored.
    const auto found = m_TOS.find(hash);
    return found != m_TOS.end() ? found->second : std::string();
}

void AnimatorController::OnAfterLoad(int mode)
{
    RuntimeAnimatorController::OnAfterLoad(mode);
    // Existing bindings are kept, because building again would put a second set into the same
    // allocator. Without a constant, as after refused data, there is nothing to bind.
    if (m_Bindings != nullptr || m_Controller == nullptr)
        return;
    RegisterWithClips();
    m_Bindings = CreateControllerAnimationSetBindings(*m_Controller, GetAnimationClips(), m_Allocator);
}

void AnimatorController::CleanupBeforeDestroy()
{
    ClearDerived();
    // Swapping with an empty temporary gives the storage back at once, where clear() would keep
    // the capacity.
    std::vector<int32_t>().swap(m_AnimationClips);
    std::vector<int32_t>().swap(m_StateMachineBehaviours);
    m_StateMachineBehaviourVectorDescription = StateMachineBehaviourVectorDescription();
    RuntimeAnimatorController::CleanupBeforeDestroy();
}

namespace
{
void TransferPPtrList(Transfer& transfer, const char* name, const char* elementType, std::vector<int32_t>& ids,
                      uint32_t elementFlags)
{
    TransferSequence(transfer, name, "vector", elementType, ids,
                     [elementFlags](Transfer& t, int32_t& id) { TransferPPtrValue(t, id, elementFlags); });
}

void TransferBehaviourDescription(Transfer& transfer, StateMachineBehaviourVectorDescription& description)
{
    // EndField is called only for a field that BeginField opened, here and in both halves of each
    // pair below.
    if (!transfer.BeginField("m_StateMachineBehaviourVectorDescription", "StateMachineBehaviourVectorDescription", 0))
        return;
    // Stored as a map, but the lambda takes a pair with a mutable key, which an element of
    // std::map would not allow; reading can so fill the key in place.
    TransferSequence(transfer, "m_StateMachineBehaviourRanges", "map", "pair",
                     description.m_StateMachineBehaviourRanges,
                     [](Transfer& t, std::pair<StateKey, StateRange>& entry)
                     {
                         if (t.BeginField("first", "StateKey", 0))
                         {
                             TransferField(t, "m_StateID", entry.first.m_StateID);
                             TransferField(t, "m_LayerIndex", entry.first.m_LayerIndex);
                             t.EndField();
                         }
                         if (t.BeginField("second", "StateRange", 0))
                         {
                             TransferField(t, "m_StartIndex", entry.second.m_StartIndex);
                             TransferField(t, "m_Count", entry.second.m_Count);
                             t.EndField();
                         }
                     });
    TransferArrayField(transfer, "m_StateMachineBehaviourIndices", description.m_StateMachineBehaviourIndices);
    transfer.EndField();
}
} // namespace

void AnimatorController::TransferFields(Transfer& transfer)
{
    // The order of the calls from here on is the stored layout, so moving one changes the format.
    NamedObject::TransferFields(transfer);
    transfer.SetVersion(kStoredVersion);
    transfer.Align();
    // Reading builds the constant inside m_Allocator, a remapping pass leaves it alone, and the
    // other passes write it. Clip references are in the list below, which is visited in each case.
    if (transfer.IsReading())
    {
        // Damaged data is named with the controller and its data file, and counted as refused.
        std::string refusal;
        // A report needs both a failed read and a refusal text; a failure without text passes
        // quietly. Either way the remaining fields are still transferred.
        if (!quorvin::ReadControllerConstant(transfer, m_Allocator, m_Controller, m_ControllerSize, &refusal) &&
            !refusal.empty())
            ReportRefusedObject(refusal, *this);
    }
    else if (!transfer.IsRemapping())
        quorvin::WriteControllerConstant(transfer, m_Allocator, m_Controller, m_ControllerSize);
    TransferIDNameTable(transfer, m_TOS);
    TransferPPtrList(transfer, "m_AnimationClips", "PPtr<AnimationClip>", m_AnimationClips, 0);
    TransferBehaviourDescription(transfer, m_StateMachineBehaviourVectorDescription);
    TransferPPtrList(transfer, "m_StateMachineBehaviours", "PPtr<MonoBehaviour>", m_StateMachineBehaviours, 1);
    transfer.Align();
}
