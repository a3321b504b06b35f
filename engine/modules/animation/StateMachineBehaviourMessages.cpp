/*
 * Both send functions end in Dispatch, where a state info pointer that is set or null tells state
 * messages from state machine messages and decides the script's arguments. Dispatch looks up the
 * key's range once and then, for each position in it, goes from the index list to a behaviour's
 * instance ID to the live script object. Since a script may change the controller, the index and
 * behaviour lists are fetched again for each position, while the range stays the one found at the
 * start.
 */
#include "engine/modules/animation/StateMachineBehaviourMessages.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/MonoScriptCache.h"
#include "engine/scripting/ScriptingInvocation.h"

#include <algorithm>
#include <cstdio>

bool StateMachineBehaviourContext::IsValid()
{
    return m_Sender != nullptr && m_Sender->IsValid();
}

// The body needs the leading "::", as the plain name would find this member and hide the free
// function.
void StateMachineBehaviourContext::SendStateMachineMessage(uint32_t fullPathID, int32_t layerIndex, int32_t message)
{
    ::SendStateMachineMessage(*this, fullPathID, layerIndex, message);
}

// The same test as the member IsValid, but usable on a const context.
bool IsBehaviourSenderValid(const StateMachineBehaviourContext& context)
{
    return context.m_Sender != nullptr && context.m_Sender->IsValid();
}

StateRange FindBehaviourRange(const StateMachineBehaviourVectorDescription& description, StateKey key)
{
    const auto less = [](const StateKey& a, const StateKey& b)
    { return a.m_StateID != b.m_StateID ? a.m_StateID < b.m_StateID : a.m_LayerIndex < b.m_LayerIndex; };
    const auto& ranges = description.m_StateMachineBehaviourRanges;
    const auto found = std::lower_bound(ranges.begin(), ranges.end(), key,
                                        [&](const std::pair<StateKey, StateRange>& entry, const StateKey& k)
                                        { return less(entry.first, k); });
    // The search yields the first entry not below the key, which may be a larger one. Looking up
    // (5, 1) among (5, 0) and (6, 0) lands on (6, 0), and the reverse comparison turns that into
    // an empty range.
    if (found == ranges.end() || less(key, found->first))
        return StateRange();
    return found->second;
}

namespace
{
// The behaviour's method table entry of a message (its signature checked by the script cache);
// -1 for an ID that is no single message.
int32_t MethodSlot(int32_t message)
{
    // Message bits and method table entries run in the same order: 1 gives the first entry, 4 the
    // third and 64 the seventh, while 3 or 0 matches none.
    for (int32_t bit = 0; bit < 7; ++bit)
        if (message == (1 << bit))
            return kScriptMethodOnStateEnter + bit;
    return -1;
}

bool Dispatch(StateMachineBehaviourContext& context, StateKey key, const AnimatorStateInfo* state, uint32_t pathHash,
              int32_t message)
{
    if (context.m_Sender == nullptr)
        return false;
    const StateMachineBehaviourVectorDescription* description = context.m_Sender->GetBehaviourVectorDescription();
    if (description == nullptr)
        return false;
    // Held by value, so it outlives a description that a callback replaces.
    const StateRange range = FindBehaviourRange(*description, key);
    const bool stateMessage = state != nullptr;
    const int32_t animatorID = context.m_Animator != nullptr ? context.m_Animator->GetInstanceID() : 0;
    bool result = false;
    // Counted in 64 bits so that start plus count cannot wrap: 4294967295 plus 2 would be 1 in 32
    // bits.
    for (uint64_t i = range.m_StartIndex; i < uint64_t(range.m_StartIndex) + range.m_Count; ++i)
    {
        if (!context.m_Sender->IsValid())
            return result;
        // The description may be replaced by a callback: read it afresh.
        description = context.m_Sender->GetBehaviourVectorDescription();
        if (description == nullptr || i >= description->m_StateMachineBehaviourIndices.size())
            continue;
        const uint32_t k = description->m_StateMachineBehaviourIndices[size_t(i)];
        const std::vector<int32_t>& behaviours = context.m_Sender->GetBehaviours();
        if (k >= behaviours.size())
            continue;
        auto* behaviour = dynamic_cast<Nuvra::MonoBehaviour*>(PPtr<Nuvra::Object>(behaviours[k]).Get());
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr || !behaviour->GetEnabled())
            continue;
        const int32_t slot = MethodSlot(message);
        if (slot < 0)
        {
            char text[64];
            std::snprintf(text, sizeof(text), "Unknow Message ID: %x", uint32_t(message));
            ReportEngineMessage(text, 0, "", 0, kLogWarningWithFileLine, animatorID);
            continue;
        }
        ScriptingMethodPtr method = behaviour->GetMethod(slot);
        if (method == nullptr)
            continue;
        ScriptingInvocation call(method);
        call.object = behaviour->GetInstance();
        call.objectInstanceIDContextForException = behaviour->GetInstanceID();
        call.AddObject(context.m_Animator != nullptr
                           ? static_cast<ScriptingObjectPtr>(context.m_Animator->GetCachedScriptingObject())
                           : nullptr);
        // Copied anew for each behaviour, so nothing written through the pointer reaches the
        // caller's state or the next behaviour.
        AnimatorStateInfo copy = stateMessage ? *state : AnimatorStateInfo();
        if (stateMessage)
        {
            call.AddStruct(&copy);
            call.AddInt(key.m_LayerIndex);
        }
        else
            call.AddInt(int32_t(pathHash));
        // State messages have added three arguments by now and state machine messages two, so the
        // playable becomes the fourth or the third.
        if (GetScriptingMethodParameterCount(method) == (stateMessage ? 4 : 3))
            call.AddObject(Playable::GetScriptObject(context.m_Playable));
        // The earlier setting is put back instead of false, so a message sent from inside another
        // callback does not lift the ban for the outer one.
        const bool wasDisallowed = IsImmediateDestroyDisallowed();
        SetImmediateDestroyDisallowed(true);
        ScriptingExceptionPtr exception = nullptr;
        call.Invoke(&exception);
        SetImmediateDestroyDisallowed(wasDisallowed);
        // One clean call is enough, and a later exception does not undo it.
        result = result || exception == nullptr;
    }
    return result;
}
} // namespace

bool SendStateMessage(StateMachineBehaviourContext& context, const AnimatorStateInfo& state, int32_t layerIndex,
                      int32_t message)
{
    return Dispatch(context, StateKey{uint32_t(state.m_FullPathID), layerIndex}, &state, 0, message);
}

bool SendStateMachineMessage(StateMachineBehaviourContext& context, uint32_t pathHash, int32_t layerIndex,
                             int32_t message)
{
    // The path hash serves twice, as the lookup key and as the script's argument.
    return Dispatch(context, StateKey{pathHash, layerIndex}, nullptr, pathHash, message);
}
