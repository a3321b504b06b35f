/*
 * Transfers the records of a state machine, upgrades older states while they are read, and checks
 * the links of a finished machine. Each record's Transfer passes its fields to the same
 * ConstantTransfer, which decides whether they are read, written or laid out as a blob. Old leaf
 * clip IDs are converted at the end of a state's transfer, once its blend trees are present.
 * FindBadStateMachineIndex is a separate pass that walks the machine from the default state down
 * to the selectors and returns the name of the first field that fails.
 */
#include "engine/modules/animation/runtime/StateMachineConstant.h"

namespace quorvin
{

void ConditionConstant::Transfer(ConstantTransfer& t)
{
    TransferUInt32(t, "m_ConditionMode", m_ConditionMode);
    TransferUInt32(t, "m_EventID", m_EventID);
    TransferFloat(t, "m_EventThreshold", m_EventThreshold);
    TransferFloat(t, "m_ExitTime", m_ExitTime);
}

void TransitionConstant::Transfer(ConstantTransfer& t)
{
    TransferArray(t, "m_ConditionConstantArray", m_ConditionConstantArray);
    TransferUInt32(t, "m_DestinationState", m_DestinationState);
    TransferUInt32(t, "m_FullPathID", m_FullPathID);
    TransferUInt32(t, "m_ID", m_ID);
    TransferUInt32(t, "m_UserID", m_UserID);
    TransferFloat(t, "m_TransitionDuration", m_TransitionDuration);
    TransferFloat(t, "m_TransitionOffset", m_TransitionOffset);
    TransferFloat(t, "m_ExitTime", m_ExitTime);
    TransferBool(t, "m_HasExitTime", m_HasExitTime);
    TransferBool(t, "m_HasFixedDuration", m_HasFixedDuration);
    // Each run of bools is closed by an align step so that the next field starts on a boundary.
    // Moving a bool from one run to another, or dropping the align, changes the stored layout.
    TransferAlign(t);
    TransferInt32(t, "m_InterruptionSource", m_InterruptionSource);
    TransferBool(t, "m_OrderedInterruption", m_OrderedInterruption);
    TransferBool(t, "m_CanTransitionToSelf", m_CanTransitionToSelf);
    TransferAlign(t);
}

void SelectorTransitionConstant::Transfer(ConstantTransfer& t)
{
    TransferUInt32(t, "m_Destination", m_Destination);
    TransferArray(t, "m_ConditionConstantArray", m_ConditionConstantArray);
}

void SelectorStateConstant::Transfer(ConstantTransfer& t)
{
    TransferArray(t, "m_TransitionConstantArray", m_TransitionConstantArray);
    TransferUInt32(t, "m_FullPathID", m_FullPathID);
    TransferBool(t, "m_IsEntry", m_IsEntry);
    TransferAlign(t);
}

void LeafInfoConstant::Transfer(ConstantTransfer& t)
{
    TransferArray(t, "m_IDArray", m_IDArray);
    TransferUInt32(t, "m_IndexOffset", m_IndexOffset);
}

namespace
{
// Version 2 and older numbered leaf clips by ID; a node whose ID a leaf info lists becomes that
// info's offset plus the position (the last match wins, every test against the ID as read).
void ConvertLeafClipIDs(StateConstant& state, const BlobArray<LeafInfoConstant>& leafInfos)
{
    for (uint32_t b = 0; b < state.m_BlendTreeConstantArray.size(); ++b)
    {
        BlendTreeConstant* tree = state.m_BlendTreeConstantArray[b].Get();
        // The null test sits in the loop condition, so a missing tree is passed over without a
        // branch of its own.
        for (uint32_t n = 0; tree != nullptr && n < tree->m_NodeArray.size(); ++n)
        {
            BlendTreeNodeConstant* node = tree->m_NodeArray[n].Get();
            if (node == nullptr)
                continue;
            // Kept apart because m_ClipID changes during the search. Take infos {offset 0, IDs 5,
            // 9} and {offset 2, IDs 1, 5}: clip 5 becomes 0 and then 3. Clip 9 becomes 1 and stays
            // so; testing the updated field instead would match the second info's ID 1 and give 2.
            // An ID that no info lists is left unchanged.
            const uint32_t clip = node->m_ClipID;
            for (uint32_t k = 0; k < leafInfos.size(); ++k)
            {
                const LeafInfoConstant& info = leafInfos[k];
                for (uint32_t l = 0; l < info.m_IDArray.size(); ++l)
                {
                    if (info.m_IDArray[l] == clip)
                        node->m_ClipID = info.m_IndexOffset + l;
                }
            }
        }
    }
}
} // namespace

void StateConstant::Transfer(ConstantTransfer& t)
{
    t.GetTransfer().SetVersion(kVersion);
    TransferArray(t, "m_TransitionConstantArray", m_TransitionConstantArray);
    TransferArray(t, "m_BlendTreeConstantIndexArray", m_BlendTreeConstantIndexArray);
    TransferArray(t, "m_BlendTreeConstantArray", m_BlendTreeConstantArray);
    TransferUInt32(t, "m_NameID", m_NameID);
    TransferUInt32(t, "m_PathID", m_PathID);
    TransferUInt32(t, "m_FullPathID", m_FullPathID);
    TransferUInt32(t, "m_TagID", m_TagID);
    TransferUInt32(t, "m_SpeedParamID", m_SpeedParamID);
    TransferUInt32(t, "m_MirrorParamID", m_MirrorParamID);
    TransferUInt32(t, "m_CycleOffsetParamID", m_CycleOffsetParamID);
    TransferFloat(t, "m_Speed", m_Speed);
    TransferFloat(t, "m_CycleOffset", m_CycleOffset);
    // Upgrades apply only to a safe read that has not failed up to this point; other transfers
    // skip both version branches.
    const bool upgrading = t.IsSafeRead() && !t.HasFailed();
    // States of version 1 and older start with cycle offset 0, whatever the transfer above left in
    // the field. They also satisfy the version 2 test further down, so they get both upgrades.
    if (upgrading && t.IsStoredVersionAtMost(1))
        m_CycleOffset = 0.0f;
    TransferBool(t, "m_IKOnFeet", m_IKOnFeet);
    TransferBool(t, "m_WriteDefaultValues", m_WriteDefaultValues);
    TransferBool(t, "m_Loop", m_Loop);
    TransferBool(t, "m_Mirror", m_Mirror);
    TransferAlign(t);
    if (upgrading && t.IsStoredVersionAtMost(2))
    {
        // The leaf infos live in the allocator, linked from nothing once converted.
        BlobArray<LeafInfoConstant>* leafInfos = memory::New<BlobArray<LeafInfoConstant>>(t.GetAllocator());
        if (leafInfos == nullptr)
        {
            t.Fail("m_LeafInfoArray", "cannot be allocated");
            return;
        }
        // The conversion walks m_BlendTreeConstantArray, so it has to come after that array's
        // transfer. Failure is tested again because the fields read since the first test, the leaf
        // infos among them, may have failed, and a partly read list must not renumber clips.
        TransferArray(t, "m_LeafInfoArray", *leafInfos);
        if (!t.HasFailed())
            ConvertLeafClipIDs(*this, *leafInfos);
    }
}

void StateMachineConstant::Transfer(ConstantTransfer& t)
{
    TransferArray(t, "m_StateConstantArray", m_StateConstantArray);
    TransferArray(t, "m_AnyStateTransitionConstantArray", m_AnyStateTransitionConstantArray);
    TransferArray(t, "m_SelectorStateConstantArray", m_SelectorStateConstantArray);
    TransferUInt32(t, "m_DefaultState", m_DefaultState);
    TransferUInt32(t, "m_MotionSetCount", m_MotionSetCount);
}

namespace
{
// One number space serves states and selectors: values below kSelectorStateEncoding are state
// indices, the rest are selector indices with that constant added. With two selectors,
// kSelectorStateEncoding + 1 fits and kSelectorStateEncoding + 2 does not. The "no destination"
// value is accepted first so that it is not judged as an index, and the subtraction cannot wrap
// because it runs only at or above the constant.
bool DestinationFits(uint32_t destination, uint32_t stateCount, uint32_t selectorCount)
{
    if (destination == kNoDestination)
        return true;
    if (destination >= kSelectorStateEncoding)
        return destination - kSelectorStateEncoding < selectorCount;
    return destination < stateCount;
}

// An empty list passes. Only the presence of each condition is tested, not its mode or thresholds.
bool ConditionsPresent(const BlobArray<OffsetPtr<ConditionConstant>>& conditions)
{
    for (uint32_t i = 0; i < conditions.size(); ++i)
    {
        if (conditions[i].IsNull())
            return false;
    }
    return true;
}

const char* FindBadTransition(const TransitionConstant* transition, uint32_t states, uint32_t selectors)
{
    // The null test must come first, as the condition list is reached through the transition. A
    // missing condition is reported under the transition array's name too, so that result does not
    // tell the two cases apart.
    if (transition == nullptr || !ConditionsPresent(transition->m_ConditionConstantArray))
        return "m_TransitionConstantArray";
    if (!DestinationFits(transition->m_DestinationState, states, selectors))
        return "m_DestinationState";
    return nullptr;
}
} // namespace

const char* FindBadStateMachineIndex(const StateMachineConstant& machine)
{
    const uint32_t states = machine.m_StateConstantArray.size();
    const uint32_t selectors = machine.m_SelectorStateConstantArray.size();
    // A machine without states passes with any default state, since there is nothing for it to
    // index.
    if (states != 0 && machine.m_DefaultState >= states)
        return "m_DefaultState";
    // Destinations are compared with the array sizes alone, so these transitions can be checked
    // before the states themselves are known to be present.
    for (uint32_t i = 0; i < machine.m_AnyStateTransitionConstantArray.size(); ++i)
    {
        if (const char* bad = FindBadTransition(machine.m_AnyStateTransitionConstantArray[i].Get(), states, selectors))
            return bad;
    }
    for (uint32_t s = 0; s < states; ++s)
    {
        const StateConstant* state = machine.m_StateConstantArray[s].Get();
        if (state == nullptr)
            return "m_StateConstantArray";
        for (uint32_t i = 0; i < state->m_TransitionConstantArray.size(); ++i)
        {
            if (const char* bad = FindBadTransition(state->m_TransitionConstantArray[i].Get(), states, selectors))
                return bad;
        }
        const uint32_t trees = state->m_BlendTreeConstantArray.size();
        for (uint32_t i = 0; i < state->m_BlendTreeConstantIndexArray.size(); ++i)
        {
            const int32_t index = state->m_BlendTreeConstantIndexArray[i];
            // −1 is allowed and names no tree. With two trees, −1, 0 and 1 pass while −2 and 2
            // fail; the sign is tested before the cast, which would turn a negative index into a
            // large unsigned one.
            if (index < -1 || (index >= 0 && uint32_t(index) >= trees))
                return "m_BlendTreeConstantIndexArray";
        }
        for (uint32_t i = 0; i < trees; ++i)
        {
            const BlendTreeConstant* tree = state->m_BlendTreeConstantArray[i].Get();
            // FindBadBlendTreeIndex takes a reference, so a missing tree has to be caught before
            // the call.
            if (tree == nullptr)
                return "m_BlendTreeConstantArray";
            if (const char* bad = FindBadBlendTreeIndex(*tree))
                return bad;
        }
    }
    for (uint32_t i = 0; i < selectors; ++i)
    {
        const SelectorStateConstant* selector = machine.m_SelectorStateConstantArray[i].Get();
        if (selector == nullptr)
            return "m_SelectorStateConstantArray";
        for (uint32_t k = 0; k < selector->m_TransitionConstantArray.size(); ++k)
        {
            // Selector transitions are a type of their own with the target in m_Destination, so
            // FindBadTransition cannot take them. The rules are the same, and a change to one
            // check belongs in the other as well.
            const SelectorTransitionConstant* transition = selector->m_TransitionConstantArray[k].Get();
            if (transition == nullptr || !ConditionsPresent(transition->m_ConditionConstantArray))
                return "m_TransitionConstantArray";
            if (!DestinationFits(transition->m_Destination, states, selectors))
                return "m_Destination";
        }
    }
    return nullptr;
}

} // namespace quorvin
