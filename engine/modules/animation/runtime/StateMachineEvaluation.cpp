/*
 * Advances one layer's state machine by a time step and writes the resulting clip times, weights,
 * settings and messages into a playable graph. A step evaluates the current state, then looks for
 * a goto request or a passing transition, then advances the blend and evaluates the next state.
 * What must survive between steps lives in StateMachineMemory, while the workspace holds one
 * blend-tree input, output and scratch set per motion set. The Step helper carries references to
 * all of these, so its methods work on shared state and depend on being called in that order. When
 * a blend completes, the next state takes over as current in memory at once, but the graph is told
 * to release the old side at the start of the following step.
 */
#include "engine/modules/animation/runtime/StateMachineEvaluation.h"

#include "engine/modules/animation/runtime/ValueArrayOperations.h"

#include <cmath>
#include <limits>

namespace quorvin
{

// Starts in the constant's default state. If the weight array cannot be allocated the record is
// still returned, and for that reason the evaluation tests the array for null before each write.
StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant, memory::Allocator& allocator)
{
    StateMachineMemory* memory = memory::New<StateMachineMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    memory->m_MotionSetCount = constant.m_MotionSetCount;
    memory->m_MotionSetAutoWeightArray.Set(memory::NewArray<float>(allocator, constant.m_MotionSetCount));
    memory->m_CurrentStateIndex = constant.m_DefaultState;
    return memory;
}

void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    // The array is a separate allocation reached through the record, so it has to go first.
    if (!memory->m_MotionSetAutoWeightArray.IsNull())
        allocator.Deallocate(memory->m_MotionSetAutoWeightArray.Get());
    allocator.Deallocate(memory);
}

// Builds one blend-tree input, output and workspace per motion set. `capacity` sizes the outputs
// and workspaces, while the inputs take no size.
StateMachineWorkspace* CreateStateMachineWorkspace(uint32_t motionSetCount, uint32_t capacity,
                                                   memory::Allocator& allocator)
{
    StateMachineWorkspace* workspace = memory::New<StateMachineWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    workspace->m_MotionSetCount = motionSetCount;
    workspace->m_BlendTreeInputs.Set(memory::NewArray<OffsetPtr<BlendTreeInput>>(allocator, motionSetCount));
    workspace->m_BlendTreeOutputs.Set(memory::NewArray<OffsetPtr<BlendTreeOutput>>(allocator, motionSetCount));
    workspace->m_BlendTreeWorkspaces.Set(memory::NewArray<OffsetPtr<BlendTreeWorkspace>>(allocator, motionSetCount));
    if (motionSetCount != 0 &&
        (workspace->m_BlendTreeInputs.IsNull() || workspace->m_BlendTreeOutputs.IsNull() ||
         workspace->m_BlendTreeWorkspaces.IsNull()))
    {
        // With one of the three arrays absent, a count of zero keeps DestroyStateMachineWorkspace
        // and the evaluation from indexing it. The arrays that did get allocated are still freed
        // on destruction, as they are tested one by one.
        workspace->m_MotionSetCount = 0;
        return workspace;
    }
    for (uint32_t i = 0; i < motionSetCount; ++i)
    {
        workspace->m_BlendTreeInputs[i].Set(CreateBlendTreeInput(allocator));
        workspace->m_BlendTreeOutputs[i].Set(CreateBlendTreeOutput(capacity, allocator));
        workspace->m_BlendTreeWorkspaces[i].Set(CreateBlendTreeWorkspace(capacity, allocator));
    }
    return workspace;
}

void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    // The per-set records hang off the arrays, so they are destroyed before the arrays that hold
    // their pointers.
    for (uint32_t i = 0; i < workspace->m_MotionSetCount; ++i)
    {
        DestroyBlendTreeInput(workspace->m_BlendTreeInputs[i].Get(), allocator);
        DestroyBlendTreeOutput(workspace->m_BlendTreeOutputs[i].Get(), allocator);
        DestroyBlendTreeWorkspace(workspace->m_BlendTreeWorkspaces[i].Get(), allocator);
    }
    if (!workspace->m_BlendTreeInputs.IsNull())
        allocator.Deallocate(workspace->m_BlendTreeInputs.Get());
    if (!workspace->m_BlendTreeOutputs.IsNull())
        allocator.Deallocate(workspace->m_BlendTreeOutputs.Get());
    if (!workspace->m_BlendTreeWorkspaces.IsNull())
        allocator.Deallocate(workspace->m_BlendTreeWorkspaces.Get());
    allocator.Deallocate(workspace);
}

StateMachineOutput* CreateStateMachineOutput(memory::Allocator& allocator)
{
    return memory::New<StateMachineOutput>(allocator);
}

void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator)
{
    if (output != nullptr)
        allocator.Deallocate(output);
}

// Accepts a full path, path or name ID. The lowest state index wins when several states match, for
// example two states with the same name ID, and −1 means no match.
int32_t FindStateByID(const StateMachineConstant& constant, uint32_t id)
{
    for (uint32_t i = 0; i < constant.m_StateConstantArray.size(); ++i)
    {
        const StateConstant* state = constant.m_StateConstantArray[i].Get();
        if (state != nullptr && (state->m_FullPathID == id || state->m_PathID == id || state->m_NameID == id))
            return int32_t(i);
    }
    return -1;
}

namespace
{
// Maps a motion set to its tree through the state's index array. The result is null when the state
// has no entry for that set, when the entry is negative (no motion) or when it lies outside the
// tree array, so callers treat all three as a set without motion.
const BlendTreeConstant* GetBlendTree(const StateConstant& state, uint32_t motionSet)
{
    if (motionSet >= state.m_BlendTreeConstantIndexArray.size())
        return nullptr;
    const int32_t index = state.m_BlendTreeConstantIndexArray[motionSet];
    if (index < 0 || uint32_t(index) >= state.m_BlendTreeConstantArray.size())
        return nullptr;
    return state.m_BlendTreeConstantArray[uint32_t(index)].Get();
}
} // namespace

// Walks the trees as the motion sets reference them, so a tree that no set points to is not
// counted. The result is 0 when no state has a motion.
uint32_t GetLargestBlendTreeNodeCount(const StateMachineConstant& constant)
{
    uint32_t largest = 0;
    for (uint32_t s = 0; s < constant.m_StateConstantArray.size(); ++s)
    {
        const StateConstant* state = constant.m_StateConstantArray[s].Get();
        for (uint32_t m = 0; state != nullptr && m < state->m_BlendTreeConstantIndexArray.size(); ++m)
            if (const BlendTreeConstant* tree = GetBlendTree(*state, m))
                largest = tree->m_NodeArray.size() > largest ? tree->m_NodeArray.size() : largest;
    }
    return largest;
}

// Tells whether playback passed `exitTime` in the half-open interval (previousTime, currentTime],
// and by how much in normalized time. Excluding the start and including the end keeps two
// adjoining steps from both reporting the same crossing.
bool TestExitTime(float exitTime, float previousTime, float currentTime, float& overshoot)
{
    overshoot = 0.0f;
    // Above 1 the exit time is a point on the absolute timeline, such as 2.5 loops, and is crossed
    // once in forward playback. Up to 1 it is a position within the loop and can be crossed again
    // in each loop.
    if (exitTime > 1.0f)
    {
        if (previousTime < exitTime && exitTime <= currentTime)
        {
            overshoot = currentTime - exitTime;
            return true;
        }
        return false;
    }
    const float fp = previousTime - std::trunc(previousTime);
    const float fc = currentTime - std::trunc(currentTime);
    // A smaller fraction at the end means the step passed a loop boundary. Going from 1.9 to 2.1
    // gives fp 0.9 and fc 0.1, so the interval is tested both as (−0.1, 0.1] and as (0.9, 1.1].
    const bool wrapped = fc < fp;
    const float fpWrapped = wrapped ? fp - 1.0f : fp;
    const float fcWrapped = wrapped ? fc + 1.0f : fc;
    // Covers the part after the loop boundary. With the step from 1.9 to 2.1, an exit time of 0.05
    // is hit here with an overshoot of 0.05.
    if (fpWrapped < exitTime && exitTime <= fc)
    {
        overshoot = fc - exitTime;
        return true;
    }
    // Covers the part before the loop boundary. In the same step, an exit time of 0.95 is hit here
    // with an overshoot of 1.1 − 0.95 = 0.15. Without a wrap both tests are identical.
    if (fp < exitTime && exitTime <= fcWrapped)
    {
        overshoot = fcWrapped - exitTime;
        return true;
    }
    return false;
}

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// One step's view of its records.
struct Step
{
    const StateMachineConstant& constant;
    const StateMachineInput& input;
    StateMachineOutput& output;
    // These are references, so methods marked const still change the memory, output, workspace and
    // graph behind them.
    StateMachineMemory& memory;
    StateMachineWorkspace& workspace;
    IStateMachineGraph& graph;
    float scaledDelta;
    uint32_t motionSets;

    // Having no sender counts as valid, as there is then nobody to notify.
    bool SenderInvalid() const { return input.m_Sender != nullptr && !input.m_Sender->IsValid(); }

    const StateConstant* State(uint32_t index) const
    {
        return index < constant.m_StateConstantArray.size() ? constant.m_StateConstantArray[index].Get() : nullptr;
    }

    // The parameter of that ID: its type and slot, when the slot lies inside the values.
    bool FindParameter(uint32_t id, uint32_t& type, uint32_t& slot) const
    {
        const int32_t found = FindValueIndex(workspace.m_Values, id);
        if (found < 0 || input.m_Values == nullptr)
            return false;
        const ValueConstant& entry = workspace.m_Values->m_ValueArray[uint32_t(found)];
        type = entry.m_Type;
        slot = entry.m_Index;
        return slot < GetSlotCount(*input.m_Values, type);
    }

    // Leaves `value` untouched on failure, so callers preload it with the default they want. ID 0
    // means that no parameter is assigned.
    bool FloatParameter(uint32_t id, float& value) const
    {
        uint32_t type = 0, slot = 0;
        if (id == 0 || !FindParameter(id, type, slot) || type != kFloatType)
            return false;
        value = input.m_Values->m_FloatValues[slot];
        return true;
    }

    // A parameter that cannot be found fails the condition in each mode, including the negated
    // ones. A mode that does not suit the parameter's type fails as well, so a float parameter
    // cannot satisfy Equals or NotEqual.
    bool EvaluateCondition(const ConditionConstant& condition) const
    {
        uint32_t type = 0, slot = 0;
        if (!FindParameter(condition.m_EventID, type, slot))
            return false;
        const ValueArray& values = *input.m_Values;
        const float t = condition.m_EventThreshold;
        // Triggers share the bool storage, so both types read m_BoolValues with the same slot.
        const bool isBool = type == kBoolType || type == kTriggerType;
        switch (condition.m_ConditionMode)
        {
        case kConditionModeIf:
            return isBool && values.m_BoolValues[slot];
        case kConditionModeIfNot:
            return isBool && !values.m_BoolValues[slot];
        case kConditionModeGreater:
            return (type == kIntType && float(values.m_IntValues[slot]) > t) ||
                   (type == kFloatType && values.m_FloatValues[slot] > t);
        case kConditionModeLess:
            return (type == kIntType && float(values.m_IntValues[slot]) < t) ||
                   (type == kFloatType && values.m_FloatValues[slot] < t);
        case kConditionModeEquals:
            return type == kIntType && float(values.m_IntValues[slot]) == t;
        case kConditionModeNotEqual:
            return type == kIntType && float(values.m_IntValues[slot]) != t;
        default:
            return false;
        }
    }

    // All conditions must hold, and an empty list passes. Selector transitions rely on that for an
    // unconditional route, while TestTransition adds its own rule for empty lists.
    bool ConditionsPass(const BlobArray<OffsetPtr<ConditionConstant>>& conditions) const
    {
        for (uint32_t i = 0; i < conditions.size(); ++i)
        {
            const ConditionConstant* condition = conditions[i].Get();
            if (condition == nullptr || !EvaluateCondition(*condition))
                return false;
        }
        return true;
    }

    // Flags the triggers that a taken transition used; the parameter values themselves are not
    // changed here. Conditions in IfNot mode consume nothing, since they passed because the
    // trigger was not set. Call it after the whole list has passed, or a rejected transition would
    // use up triggers.
    void ConsumeTriggers(const BlobArray<OffsetPtr<ConditionConstant>>& conditions) const
    {
        if (workspace.m_ConsumedTriggers == nullptr)
            return;
        for (uint32_t i = 0; i < conditions.size(); ++i)
        {
            const ConditionConstant* condition = conditions[i].Get();
            uint32_t type = 0, slot = 0;
            if (condition != nullptr && condition->m_ConditionMode == kConditionModeIf &&
                FindParameter(condition->m_EventID, type, slot) && type == kTriggerType)
                workspace.m_ConsumedTriggers[slot] = true;
        }
    }

    bool TestTransition(const TransitionConstant& transition, float previous, float current, float& overshoot) const
    {
        // Without conditions a transition needs an exit time, otherwise it would fire on every
        // test. When there is an exit time, its result replaces this starting value and the
        // conditions must pass too.
        bool pass = transition.m_ConditionConstantArray.size() != 0;
        overshoot = 0.0f;
        if (transition.m_HasExitTime)
            pass = TestExitTime(transition.m_ExitTime, previous, current, overshoot);
        return pass && ConditionsPass(transition.m_ConditionConstantArray);
    }

    // The state index a destination leads to through the selectors (0 when none passes); false
    // when the sender became invalid.
    bool ResolveSelectorState(uint32_t destination, uint32_t& state) const
    {
        // State 0 is the fallback for each way out that finds no usable state: no destination, an
        // index out of range, an absent selector, or no passing selector transition.
        state = 0;
        const uint32_t selectors = constant.m_SelectorStateConstantArray.size();
        // A chain visits each selector at most once unless the data loops.
        for (uint32_t hops = 0; hops <= selectors; ++hops)
        {
            // Checked before each hop and again after the message is sent, because the sender can
            // become invalid while the message is handled.
            if (SenderInvalid())
                return false;
            if (destination == kNoDestination)
                return true;
            if (destination < kSelectorStateEncoding)
            {
                state = destination < constant.m_StateConstantArray.size() ? destination : 0;
                return true;
            }
            // Destination 30002, for example, names selector 2. The loop bound of selectors + 1
            // leaves room for one pass through each selector plus a last pass that resolves the
            // plain state index.
            const uint32_t index = destination - kSelectorStateEncoding;
            const SelectorStateConstant* selector =
                index < selectors ? constant.m_SelectorStateConstantArray[index].Get() : nullptr;
            if (selector == nullptr)
                return true;
            // Adds to the type that EvaluateTransitionList reset just before, so a route through
            // both an exit and an entry selector ends up with both bits.
            memory.m_TransitionType |= selector->m_IsEntry ? kTransitionEntry : kTransitionExit;
            if (input.m_Sender != nullptr)
            {
                input.m_Sender->SendStateMachineMessage(selector->m_FullPathID, input.m_LayerIndex,
                                                        selector->m_IsEntry ? kStateMachineEnter : kStateMachineExit);
                if (!input.m_Sender->IsValid())
                    return false;
            }
            const SelectorTransitionConstant* taken = nullptr;
            for (uint32_t t = 0; t < selector->m_TransitionConstantArray.size() && taken == nullptr; ++t)
            {
                const SelectorTransitionConstant* transition = selector->m_TransitionConstantArray[t].Get();
                if (transition != nullptr && ConditionsPass(transition->m_ConditionConstantArray))
                    taken = transition;
            }
            if (taken == nullptr)
                return true;
            ConsumeTriggers(taken->m_ConditionConstantArray);
            destination = taken->m_Destination;
        }
        return true;
    }

    // Starts the first passing transition of the list; false when the sender became invalid.
    bool EvaluateTransitionList(const BlobArray<OffsetPtr<TransitionConstant>>& list, uint32_t count, float previous,
                                float current, int32_t source, bool& started, float& startedOvershoot) const
    {
        started = false;
        for (uint32_t i = 0; i < count && i < list.size(); ++i)
        {
            const TransitionConstant* transition = list[i].Get();
            float overshoot = 0.0f;
            if (transition == nullptr || !TestTransition(*transition, previous, current, overshoot))
                continue;
            // Compares the stored destination with the current state, and just while no transition
            // is running. During a blend the way back to the current state stays open.
            if (!transition->m_CanTransitionToSelf && !memory.m_InTransition &&
                transition->m_DestinationState == memory.m_CurrentStateIndex)
                continue;
            ConsumeTriggers(transition->m_ConditionConstantArray);
            // Must read m_InTransition before the next line sets it, because this is how an
            // interruption is told from a first transition.
            memory.m_InInterruptedTransition = memory.m_InTransition;
            memory.m_InTransition = true;
            memory.m_TransitionType = kTransitionNormal;
            if (!ResolveSelectorState(transition->m_DestinationState, memory.m_NextStateIndex))
                return false;
            memory.m_TransitionIndex = int32_t(i);
            memory.m_TransitionSourceStateIndex = source;
            memory.m_TransitionDuration = transition->m_TransitionDuration;
            memory.m_TransitionOffset = transition->m_TransitionOffset;
            memory.m_TransitionTime = 0.0f;
            // For an exit-time transition the nominal exit point is stored, not the slightly later
            // time at which the step noticed it. The difference is kept as overshoot.
            memory.m_TransitionStartTime = transition->m_HasExitTime ? transition->m_ExitTime : current;
            // Together with the state ID 0 written below, this makes EvaluateState start the next
            // state from the offset. A non-zero ID would mark a goto request instead.
            memory.m_ActiveGotoState = true;
            memory.m_FixedTransition = transition->m_HasFixedDuration;
            if (GotoStateInfo* info = input.m_GotoState)
            {
                info->m_StateID = 0;
                info->m_NormalizedTime = memory.m_TransitionOffset;
                // Converts the overshoot to seconds so that the next state can apply it at its own
                // length: 0.1 of a 2 second state carries 0.2 seconds. A state at zero speed has
                // an infinite duration, and the product would then be infinite or not a number.
                info->m_CarriedSeconds =
                    std::isinf(memory.m_CurrentStateDuration) ? 0.0f : overshoot * memory.m_CurrentStateDuration;
            }
            output.m_NextMessage = kEnterMessages;
            started = true;
            startedOvershoot = overshoot;
            return true;
        }
        return true;
    }

    // The first evaluation reports entering the state and later ones report an update.
    int32_t EvaluatedMessage() const { return input.m_EvaluationCounter == 1 ? kEnterMessages : kUpdateMessages; }

    float MotionSetWeight(uint32_t motionSet) const
    {
        if (input.m_MotionSetWeights != nullptr)
            return input.m_MotionSetWeights[motionSet];
        return motionSet == 0 ? 1.0f : 0.0f;
    }

    // Evaluates the state's tree for each motion set, pushes leaf weights and clip settings to the
    // graph, and returns the combined duration. The result can be 0 when no set has motion, which
    // EvaluateState handles.
    float EvaluateStateBlendTrees(const StateConstant& state, StateSide side) const
    {
        bool mirror = state.m_Mirror;
        uint32_t type = 0, slot = 0;
        if (state.m_MirrorParamID != 0 && FindParameter(state.m_MirrorParamID, type, slot) && type == kBoolType)
            mirror = input.m_Values->m_BoolValues[slot];
        float cycleOffset = state.m_CycleOffset;
        FloatParameter(state.m_CycleOffsetParamID, cycleOffset);
        cycleOffset = cycleOffset < 0.0f ? 0.0f : (cycleOffset > 1.0f ? 1.0f : cycleOffset);
        // Mirroring the state also shifts it by half a cycle. A leaf's own mirror flag does not
        // add this shift.
        const float half = mirror ? 0.5f : 0.0f;

        // The memory and the workspace hold separate set counts, and the workspace drops to zero
        // when its arrays could not be allocated, so the smaller one bounds the indexing.
        const uint32_t sets = motionSets < workspace.m_MotionSetCount ? motionSets : workspace.m_MotionSetCount;
        for (uint32_t i = 0; i < sets; ++i)
        {
            const BlendTreeConstant* tree = GetBlendTree(state, i);
            if (tree == nullptr)
                continue;
            const uint32_t inputs = graph.GetStateInputCount(i, side);
            // The leaf loop below sets weights just for the leaves the tree reports, so a clip
            // that dropped out of the blend would otherwise keep its weight from the last step.
            for (uint32_t k = 0; k < inputs; ++k)
                graph.SetStateInputWeight(i, side, k, 0.0f);
            BlendTreeInput* treeInput = workspace.m_BlendTreeInputs[i].Get();
            BlendTreeOutput* treeOutput = workspace.m_BlendTreeOutputs[i].Get();
            BlendTreeWorkspace* treeWorkspace = workspace.m_BlendTreeWorkspaces[i].Get();
            if (treeInput == nullptr || treeOutput == nullptr || treeWorkspace == nullptr)
                continue;
            treeInput->m_Values = workspace.m_Values;
            treeInput->m_ValueArray = input.m_Values;
            EvaluateBlendTree(*tree, *treeInput, *treeOutput, *treeWorkspace, input.m_Clips);
            const BlendTreeLeaf* leaves = treeOutput->m_Leaves.Get();
            // The leaf list ends at the first clip index of −1 or at capacity, whichever comes
            // first.
            for (uint32_t l = 0; leaves != nullptr && l < treeOutput->m_Capacity && leaves[l].m_ClipIndex != -1; ++l)
            {
                const BlendTreeLeaf& leaf = leaves[l];
                if (leaf.m_LeafOrdinal < 0 || uint32_t(leaf.m_LeafOrdinal) >= inputs)
                    continue;
                const uint32_t at = uint32_t(leaf.m_LeafOrdinal);
                graph.SetStateInputWeight(i, side, at, leaf.m_Weight);
                StateClipSettings settings;
                settings.m_Speed = state.m_Speed * leaf.m_SpeedFactor;
                // The two flags cancel out, so a mirrored leaf in a mirrored state plays
                // unmirrored.
                settings.m_Mirror = mirror != leaf.m_Mirror;
                settings.m_CycleOffset = half + cycleOffset + leaf.m_CycleOffset;
                settings.m_NameID = state.m_NameID;
                settings.m_PathID = state.m_PathID;
                settings.m_FullPathID = state.m_FullPathID;
                settings.m_TagID = state.m_TagID;
                settings.m_Loop = state.m_Loop;
                graph.SetClipSettings(i, side, at, settings);
            }
        }
        // Higher motion sets take their weight's share of the timing from the lower ones.
        float duration = 0.0f;
        for (uint32_t i = 0; i < sets; ++i)
        {
            const BlendTreeOutput* treeOutput = workspace.m_BlendTreeOutputs[i].Get();
            if (GetBlendTree(state, i) == nullptr || treeOutput == nullptr)
                continue;
            // `t` is the share left after the higher sets with motion. With weights 1 and 0.25 and
            // durations 2 and 4, set 0 gives 0.75 × 2 × 1 = 1.5 and set 1 gives 1 × 4 × 0.25 = 1,
            // for a total of 2.5.
            float t = 1.0f;
            for (uint32_t o = sets - 1; o > i; --o)
                if (GetBlendTree(state, o) != nullptr)
                    t -= t * MotionSetWeight(o);
            duration += t * treeOutput->m_Duration * MotionSetWeight(i);
        }
        return duration;
    }

    // Moves one side's state forward and hands the times to its clips. `carried` makes the next
    // state start from its stored time plus the seconds carried by a goto request.
    void EvaluateState(StateSide side, bool carried)
    {
        const bool current = side == kCurrentSide;
        const StateConstant* state = State(current ? memory.m_CurrentStateIndex : memory.m_NextStateIndex);
        if (state == nullptr)
            return;
        float& previousTime = current ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime;
        float& stateDuration = current ? memory.m_CurrentStateDuration : memory.m_NextStateDuration;
        float& speedModifier = current ? memory.m_CurrentStateSpeedModifier : memory.m_NextStateSpeedModifier;

        float d = EvaluateStateBlendTrees(*state, side);
        // Stands in for a state without motion, which then runs as if it were 1 second long and
        // keeps the divisions below defined.
        if (d == 0.0f)
            d = 1.0f;
        float modifier = 1.0f;
        FloatParameter(state->m_SpeedParamID, modifier);
        speedModifier = modifier;
        // The sign of the state's own speed is left out here and reaches the clips through their
        // speed setting. A negative parameter or input speed does make normalized time run
        // backwards. With d = 2 and a state speed of −2, the effective speed is 2 and the duration
        // 1 second.
        const float effective = modifier * std::fabs(state->m_Speed) * input.m_Speed;
        stateDuration = effective == 0.0f ? kInfinity : d / std::fabs(effective);
        const float normalizedDelta = effective * input.m_DeltaTime / d;

        GotoStateInfo* info = input.m_GotoState;
        float time;
        if (memory.m_ActiveGotoState && info != nullptr && info->m_StateID == 0)
        {
            // Starting at offset 0.25 with 0.2 seconds carried into a 2 second state gives 0.25 +
            // 0.1 = 0.35. An infinite duration turns the carried part into 0.
            time = info->m_NormalizedTime + info->m_CarriedSeconds / stateDuration;
            // Places the previous time one step back, so the clips see an interval of ordinary
            // length and not a jump from the time left by an earlier state.
            previousTime = time - normalizedDelta;
            // Clearing the flag and the carried seconds makes this start happen once; the next
            // step advances normally.
            memory.m_ActiveGotoState = false;
            info->m_CarriedSeconds = 0.0f;
        }
        else if (carried && info != nullptr)
        {
            // On the next side `previousTime` refers to this same field, so the time has to be
            // read before the assignment below.
            time = memory.m_NextStatePreviousTime + info->m_CarriedSeconds / stateDuration;
            previousTime = time - normalizedDelta;
            info->m_CarriedSeconds = 0.0f;
        }
        else
            time = previousTime + normalizedDelta;

        for (uint32_t i = 0; i < state->m_BlendTreeConstantIndexArray.size() && i < motionSets; ++i)
        {
            const uint32_t inputs = graph.GetStateInputCount(i, side);
            if (GetBlendTree(*state, i) != nullptr && inputs != 0)
            {
                for (uint32_t k = 0; k < inputs; ++k)
                {
                    float length = 0.0f;
                    if (!graph.GetClipInput(i, side, k, length))
                        continue;
                    // Keeps a message set earlier in the step, such as the enter message on a
                    // newly built next state, and leaves clips without weight silent.
                    if (IsMessageUnset(graph.GetClipMessage(i, side, k)) && graph.GetStateInputWeight(i, side, k) > 0.0f)
                        graph.SetClipMessage(i, side, k, EvaluatedMessage());
                    StateClipTimes times;
                    // State time is normalized, so it is scaled by each clip's own length: 0.5 in
                    // a 3 second clip is 1.5 seconds.
                    times.m_Time = time * length;
                    times.m_PreviousTime = previousTime * length;
                    times.m_Memory = &memory;
                    times.m_WriteDefaultValues = state->m_WriteDefaultValues;
                    times.m_NormalizedTime = time;
                    times.m_StateDuration = stateDuration;
                    times.m_StateSpeed = state->m_Speed;
                    times.m_SpeedModifier = modifier;
                    graph.SetClipTimes(i, side, k, times);
                }
            }
            else if (inputs == 0 && !state->m_WriteDefaultValues && graph.HasSubgraph(i, side))
                graph.AppendPose(i, side);
        }
        int32_t& message = current ? output.m_CurrentMessage : output.m_NextMessage;
        if (IsMessageUnset(message))
            message = EvaluatedMessage();
        // Stored last, because the clip times above still need the start of the interval.
        previousTime = time;
    }

    // Counts the inputs with a non-zero weight; callers just compare the result with zero. An
    // interrupted source counts as having motion without looking at its inputs.
    uint32_t StateHasMotion(uint32_t motionSet, StateSide side) const
    {
        if (side == kCurrentSide && memory.m_InInterruptedTransition)
            return 1;
        uint32_t count = 0;
        const uint32_t inputs = graph.GetStateInputCount(motionSet, side);
        for (uint32_t k = 0; k < inputs; ++k)
            count += graph.GetStateInputWeight(motionSet, side, k) != 0.0f;
        return count;
    }

    // Sends the message to clips that have weight and clears it on the others. It stops at the
    // first motion set without a subgraph, so later sets are not visited.
    void SetStateMachineMessage(int32_t message, StateSide side) const
    {
        for (uint32_t i = 0; i < motionSets; ++i)
        {
            if (!graph.HasSubgraph(i, side))
                return;
            const uint32_t inputs = graph.GetStateInputCount(i, side);
            for (uint32_t k = 0; k < inputs; ++k)
            {
                float length = 0.0f;
                if (graph.GetClipInput(i, side, k, length))
                    graph.SetClipMessage(i, side, k,
                                         graph.GetStateInputWeight(i, side, k) > 0.0f ? message : kNoMessage);
            }
        }
    }

    void BuildStateSubgraph(StateSide side) const
    {
        const uint32_t state = side == kCurrentSide ? memory.m_CurrentStateIndex : memory.m_NextStateIndex;
        for (uint32_t i = 0; i < motionSets; ++i)
            graph.BuildStateSubgraph(i, side, state);
    }

    // A negative source stands for the any-state list, and any other value is a state index.
    const BlobArray<OffsetPtr<TransitionConstant>>* TransitionList(int32_t source) const
    {
        if (source < 0)
            return &constant.m_AnyStateTransitionConstantArray;
        const StateConstant* state = State(uint32_t(source));
        return state != nullptr ? &state->m_TransitionConstantArray : nullptr;
    }

    // Finds the running transition again from the stored source and index. A transition started by
    // a goto request has index −1 and so yields null, which callers must expect even while a blend
    // is running.
    const TransitionConstant* GetActiveTransition() const
    {
        if (memory.m_TransitionIndex < 0)
            return nullptr;
        const BlobArray<OffsetPtr<TransitionConstant>>* list = TransitionList(memory.m_TransitionSourceStateIndex);
        if (list == nullptr || uint32_t(memory.m_TransitionIndex) >= list->size())
            return nullptr;
        return (*list)[uint32_t(memory.m_TransitionIndex)].Get();
    }
};

// Gives the pass in which PassList reads the list that the running transition came from, where
// `kind` is 0 for any-state, 1 for the current state and 2 for another state. Source 4 with kind 1
// gives pass 2, since source 4 reads the next state's list first. −1 means that list is not read.
// The table must stay in step with PassList.
int32_t GetOrderedInterruptionPass(int32_t source, int32_t kind)
{
    if (kind == 0)
        return 0;
    static const int32_t table[4][2] = {{1, -1}, {-1, 1}, {1, 2}, {2, 1}};
    if (source < 1 || source > 4)
        return -1;
    return table[source - 1][kind - 1];
}

// Which list pass k reads with a running transition of that interruption source: 0 any-state,
// 1 the current state's, 2 the next state's.
int32_t PassList(int32_t pass, bool running, int32_t source)
{
    if (pass == 0)
        return 0;
    if (!running)
        return 1;
    switch (source)
    {
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return pass == 1 ? 1 : 2;
    case 4:
        return pass == 1 ? 2 : 1;
    default:
        return -1;
    }
}
} // namespace

void EvaluateStateMachine(const StateMachineConstant& constant, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace)
{
    output.m_Interrupted = false;
    float* autoWeights = memory.m_MotionSetAutoWeightArray.Get();
    // With nothing to play, the automatic weights go to zero so that the layer does not keep those
    // of an earlier step.
    if (constant.m_StateConstantArray.size() == 0 || input.m_Graph == nullptr)
    {
        for (uint32_t i = 0; autoWeights != nullptr && i < memory.m_MotionSetCount; ++i)
            autoWeights[i] = 0.0f;
        return;
    }
    Step step{constant, input, output, memory, workspace, *input.m_Graph, input.m_DeltaTime * input.m_Speed,
              memory.m_MotionSetCount};
    // An index that leads to no state falls back to state 0 before anything uses it.
    if (step.State(memory.m_CurrentStateIndex) == nullptr)
        memory.m_CurrentStateIndex = 0;
    if (memory.m_NextStateIndex >= constant.m_StateConstantArray.size())
        memory.m_NextStateIndex = 0;
    IStateMachineGraph& graph = *input.m_Graph;
    const uint32_t sets = memory.m_MotionSetCount;

    output.m_CurrentMessage = kNoMessage;
    output.m_NextMessage = kNoMessage;
    // Clears the messages left from the last step; EvaluateState fills in a message just where
    // none is set.
    step.SetStateMachineMessage(kNoMessage, kCurrentSide);
    step.SetStateMachineMessage(kNoMessage, kNextSide);

    // The memory already switched states when the transition finished. The graph follows here, one
    // step later, so the finishing step could still deliver its last blend and exit messages. It
    // must happen before the current side is checked and evaluated.
    if (memory.m_TransitionFinished)
    {
        for (uint32_t i = 0; i < sets; ++i)
            graph.ReleaseFinishedTransition(i);
        memory.m_TransitionFinished = false;
    }
    if (sets != 0 && (graph.GetTransitionInputCount(0) == 0 || !graph.HasSubgraph(0, kCurrentSide)))
        step.BuildStateSubgraph(kCurrentSide);
    for (uint32_t i = 0; i < sets; ++i)
        graph.SetTransitionWeight(i, kCurrentSide, 1.0f);

    // Taken before EvaluateState overwrites the field; the old and new values together form the
    // interval tested against exit times.
    const float previousCurrentTime = memory.m_CurrentStatePreviousTime;
    // The source of an interrupted transition is not advanced, so its time stands still until the
    // blend ends.
    if (!memory.m_InInterruptedTransition)
        step.EvaluateState(kCurrentSide, false);
    output.m_IKOnFeet = step.State(memory.m_CurrentStateIndex)->m_IKOnFeet;
    const bool wasInTransition = memory.m_InTransition;
    for (uint32_t i = 0; autoWeights != nullptr && i < sets; ++i)
        autoWeights[i] = step.StateHasMotion(i, kCurrentSide) != 0 ? 1.0f : 0.0f;

    // A goto request.
    bool gotoStarted = false;
    GotoStateInfo* info = input.m_GotoState;
    // A non-zero ID marks an explicit request, as opposed to the start flag set by
    // EvaluateTransitionList. An ID that matches no state changes nothing and leaves the flag set.
    if (memory.m_ActiveGotoState && info != nullptr && info->m_StateID != 0)
    {
        const int32_t found = FindStateByID(constant, uint32_t(info->m_StateID));
        if (found >= 0)
        {
            memory.m_ActiveGotoState = false;
            memory.m_TransitionSourceStateIndex = -1;
            memory.m_NextStateIndex = uint32_t(found);
            memory.m_InTransition = true;
            // Keeps the transition lists from being evaluated until this blend finishes. Another
            // goto request can still replace it.
            memory.m_InDynamicTransition = true;
            memory.m_TransitionIndex = -1;
            memory.m_TransitionDuration = info->m_TransitionDuration;
            memory.m_TransitionOffset = info->m_NormalizedTime;
            memory.m_TransitionStartTime = memory.m_CurrentStatePreviousTime;
            memory.m_TransitionTime = info->m_TransitionTime;
            memory.m_FixedTransition = info->m_FixedDuration;
            memory.m_NextStatePreviousTime = info->m_NormalizedTime + info->m_TransitionTime;
            // A request that arrives during a blend counts as an interruption, judged by the state
            // of things before the request set m_InTransition.
            memory.m_InInterruptedTransition = wasInTransition;
            output.m_Interrupted = wasInTransition;
            output.m_NextMessage = kEnterMessages;
            gotoStarted = true;
        }
    }

    // On evaluation 0 the current state is posed but no transition is tested or advanced, except
    // one started by a goto request.
    if (input.m_EvaluationCounter == 0 && !memory.m_InDynamicTransition)
        return;

    const TransitionConstant* running = step.GetActiveTransition();
    // The number of lists to read, by interruption source: source 0 allows no interruption, 1 and
    // 2 read any-state plus one state's list, and 3 and 4 read any-state plus both. With no known
    // transition running, the two passes are any-state and the current state.
    static const int32_t kPasses[5] = {0, 2, 2, 3, 3};
    const int32_t source = running != nullptr ? running->m_InterruptionSource : 0;
    const int32_t passes = running == nullptr ? 2 : (source >= 0 && source <= 4 ? kPasses[source] : 0);
    const int32_t sourceKind = memory.m_TransitionSourceStateIndex == -1
                                   ? 0
                                   : (uint32_t(memory.m_TransitionSourceStateIndex) == memory.m_CurrentStateIndex ? 1 : 2);
    const int32_t orderedLimit = running != nullptr ? GetOrderedInterruptionPass(source, sourceKind) : 0;

    bool startedInLoop = false;
    float startedOvershoot = 0.0f;
    if (!gotoStarted && !memory.m_InDynamicTransition)
    {
        for (int32_t k = 0; k < passes && !startedInLoop; ++k)
        {
            const int32_t which = PassList(k, running != nullptr, source);
            if (which < 0)
                continue;
            const int32_t listSource = which == 0 ? -1
                                                  : int32_t(which == 1 ? memory.m_CurrentStateIndex
                                                                       : memory.m_NextStateIndex);
            const BlobArray<OffsetPtr<TransitionConstant>>* list = step.TransitionList(listSource);
            if (list == nullptr)
                continue;
            uint32_t count = list->size();
            if (wasInTransition && running != nullptr && running->m_OrderedInterruption)
            {
                // Ordered interruption lets in just what ranks before the running transition. If
                // that is entry 2 of the current state's list with source 3, the limit is pass 1:
                // any-state is read in full, pass 1 reads entries 0 and 1, and pass 2 reads none.
                // A limit of −1 becomes a huge unsigned value and restricts nothing.
                if (uint32_t(k) > uint32_t(orderedLimit))
                    count = 0;
                else if (k == orderedLimit && sourceKind != 2)
                    count = uint32_t(memory.m_TransitionIndex);
            }
            float current = memory.m_CurrentStatePreviousTime;
            float previous = previousCurrentTime;
            if (which == 2)
            {
                // The next state is evaluated further down, so its stored time is still that of
                // the last step. The start of the interval is therefore worked out backwards from
                // it.
                current = memory.m_NextStatePreviousTime;
                previous = current - step.scaledDelta / memory.m_NextStateDuration;
            }
            // A false result means the sender became invalid, and the rest of the step is dropped.
            if (!step.EvaluateTransitionList(*list, count, previous, current, listSource, startedInLoop,
                                             startedOvershoot))
                return;
            output.m_Interrupted = wasInTransition && startedInLoop;
            // The blend so far becomes the source of the new one, as the two states behind it are
            // no longer both available to the graph.
            if (output.m_Interrupted)
                for (uint32_t i = 0; i < sets; ++i)
                    graph.ReplaceCurrentWithPose(i);
        }
    }

    if (!memory.m_InTransition)
        return;
    const bool started = startedInLoop || gotoStarted;
    // The subgraph has to exist before the enter message is sent, because the message goes to its
    // clips.
    if (sets != 0 && (started || graph.GetTransitionInputCount(0) < 2 || !graph.HasSubgraph(0, kNextSide)))
    {
        step.BuildStateSubgraph(kNextSide);
        step.SetStateMachineMessage(kEnterMessages, kNextSide);
    }

    const bool fixed = memory.m_FixedTransition || (running != nullptr && running->m_HasFixedDuration);
    float timePart = 0.0f;
    float overshootPart = 0.0f;
    // A transition that started in this step is advanced by its overshoot and not by the whole
    // step. Overshooting by 0.1 in a 2 second state with a fixed duration of 0.5 seconds gives 0.2
    // / 0.5 = 0.4. If not fixed, the durations are fractions of the current state and 0.1 is used
    // as it is.
    if (startedInLoop)
    {
        const float seconds = std::isinf(memory.m_CurrentStateDuration) ? 1.0f : memory.m_CurrentStateDuration;
        overshootPart = startedOvershoot * (fixed ? seconds : 1.0f);
    }
    else
    {
        // For a running blend that is not fixed, seconds become a fraction of the current state. A
        // step of 0.05 in a 2 second state is 0.025, and with a transition duration of 0.25 the
        // blend moves by 0.1.
        const float scale = fixed ? 1.0f : (memory.m_CurrentStateDuration == 0.0f ? 1.0f : memory.m_CurrentStateDuration);
        timePart = step.scaledDelta / scale;
    }
    // A duration of zero adds a full unit, which avoids the division and completes the blend in
    // this step.
    if (memory.m_TransitionDuration == 0.0f)
        memory.m_TransitionTime += 1.0f;
    else
        memory.m_TransitionTime += (timePart + overshootPart) / memory.m_TransitionDuration;
    // The clamped copy drives the weights, while the stored time may go beyond 1 and is what the
    // completion test reads.
    const float progress = memory.m_TransitionTime < 0.0f ? 0.0f : (memory.m_TransitionTime > 1.0f ? 1.0f
                                                                                                     : memory.m_TransitionTime);

    step.EvaluateState(kNextSide, started && memory.m_InDynamicTransition);
    if (const StateConstant* next = step.State(memory.m_NextStateIndex))
        output.m_IKOnFeet = output.m_IKOnFeet || next->m_IKOnFeet;

    for (uint32_t i = 0; i < sets; ++i)
    {
        const uint32_t current = step.StateHasMotion(i, kCurrentSide);
        const uint32_t next = step.StateHasMotion(i, kNextSide);
        float w;
        // When one side has no motion in this set, the other side keeps full weight and the set's
        // automatic weight does the fading. At progress 0.3 a set that gains motion gets weight
        // 0.3, and one that loses it gets 0.7. With motion on both sides the clips cross-fade and
        // the automatic weight stays 1.
        if (current == 0 && next != 0)
        {
            if (autoWeights != nullptr)
                autoWeights[i] = progress;
            w = 1.0f;
        }
        else
        {
            w = progress;
            if (next == 0 && current != 0)
            {
                if (autoWeights != nullptr)
                    autoWeights[i] = 1.0f - progress;
                w = 0.0f;
            }
        }
        graph.SetTransitionWeight(i, kCurrentSide, 1.0f - w);
        graph.SetTransitionWeight(i, kNextSide, w);
    }

    if (memory.m_TransitionTime >= 1.0f)
    {
        // Remembers the state being left before the fields below are overwritten.
        memory.m_ExitStateIndex = memory.m_CurrentStateIndex;
        memory.m_ExitStateDuration = memory.m_CurrentStateDuration;
        output.m_CurrentMessage = kExitMessages;
        // Still reaches the outgoing state's clips, since the graph keeps them on the current side
        // until the next step.
        step.SetStateMachineMessage(kExitMessages, kCurrentSide);
        memory.m_InTransition = false;
        memory.m_InInterruptedTransition = false;
        memory.m_InDynamicTransition = false;
        memory.m_TransitionTime = 0.0f;
        memory.m_TransitionOffset = 0.0f;
        memory.m_TransitionIndex = -1;
        memory.m_TransitionSourceStateIndex = -1;
        // The next state's time, duration and speed modifier move over along with its index, so it
        // continues from where the blend left it and does not restart.
        memory.m_CurrentStateIndex = memory.m_NextStateIndex;
        memory.m_CurrentStatePreviousTime = memory.m_NextStatePreviousTime;
        memory.m_CurrentStateDuration = memory.m_NextStateDuration;
        memory.m_CurrentStateSpeedModifier = memory.m_NextStateSpeedModifier;
        memory.m_TransitionFinished = true;
    }
}

} // namespace quorvin
