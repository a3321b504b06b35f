/*
 * Turns plain spec structs into the linked constants an animator controller is made of, working
 * from the leaves up: conditions go into transitions, transitions and blend trees into states,
 * states into machines, and machines, layers and parameters into one controller. The results hold
 * hashes and copied values, so the specs can be dropped once a builder returns. Parameters, states
 * and conditions are tied together by the hash of their names, while transitions, layers and
 * motion sets refer to each other by position. The two ready-made controllers are specs passed
 * through the same path, and their name lists map the hashes back to text. Behaviours are added
 * afterwards, to a finished AnimatorController.
 */
#include "tools/animation/AnimatorFixtures.h"

#include "engine/core/Utilities/HashCRC32.h"
#include "engine/modules/animation/AnimatorController.h"
#include "engine/modules/animation/runtime/ValueArray.h"
#include "tools/animation/AnimationFixtures.h"

#include <string>

namespace animationfixtures
{

using namespace quorvin;

namespace
{
// Fills an array of pointers with freshly made records, one per slot, so callers can dereference
// each slot and just set fields. A count of 0 runs no loop and leaves the array empty.
template <class T>
OffsetPtr<T>* NewRecords(BlobArray<OffsetPtr<T>>& array, uint32_t count, memory::Allocator& allocator)
{
    OffsetPtr<T>* pointers = memory::NewArray<OffsetPtr<T>>(allocator, count);
    for (uint32_t i = 0; i < count; ++i)
        pointers[i].Set(memory::New<T>(allocator));
    array.m_Data.Set(pointers);
    array.m_Count = pointers != nullptr ? count : 0;
    return pointers;
}

// Copies plain values into an array owned by the allocator. The count is set only when the
// elements exist, so a null result leaves an empty array and not a length with nothing behind it.
template <class T>
void NewValues(BlobArray<T>& array, const std::vector<T>& values, memory::Allocator& allocator)
{
    T* elements = memory::NewArray<T>(allocator, uint32_t(values.size()));
    for (size_t i = 0; elements != nullptr && i < values.size(); ++i)
        elements[i] = values[i];
    array.m_Data.Set(elements);
    array.m_Count = elements != nullptr ? uint32_t(values.size()) : 0;
}

void SetConditions(BlobArray<OffsetPtr<ConditionConstant>>& array, const std::vector<ConditionSpec>& conditions,
                   memory::Allocator& allocator)
{
    NewRecords(array, uint32_t(conditions.size()), allocator);
    for (uint32_t i = 0; i < array.size(); ++i)
    {
        ConditionConstant* condition = array[i].Get();
        condition->m_ConditionMode = conditions[i].mode;
        // The parameter is found by hash alone, so the spelling here must match the ParameterSpec
        // name exactly; nothing in these builders checks that such a parameter exists.
        condition->m_EventID = PathID(conditions[i].parameter);
        condition->m_EventThreshold = conditions[i].threshold;
    }
}

// Used both for a state's own transitions and for a machine's any-state list. Destinations are
// indices into the machine's states and are copied unchecked.
void SetTransitions(BlobArray<OffsetPtr<TransitionConstant>>& array, const std::vector<TransitionSpec>& specs,
                    memory::Allocator& allocator)
{
    NewRecords(array, uint32_t(specs.size()), allocator);
    for (uint32_t i = 0; i < array.size(); ++i)
    {
        const TransitionSpec& spec = specs[i];
        TransitionConstant* transition = array[i].Get();
        transition->m_DestinationState = spec.destination;
        transition->m_TransitionDuration = spec.duration;
        transition->m_TransitionOffset = spec.offset;
        transition->m_HasExitTime = spec.hasExitTime;
        transition->m_ExitTime = spec.exitTime;
        transition->m_HasFixedDuration = spec.fixedDuration;
        transition->m_InterruptionSource = spec.interruptionSource;
        transition->m_OrderedInterruption = spec.orderedInterruption;
        transition->m_CanTransitionToSelf = spec.canTransitionToSelf;
        // The ID comes from the position in this one list, so it is unique only there: the first
        // transition of each state and the first any-state one all hash "transition 0".
        transition->m_ID = PathID(("transition " + std::to_string(i)).c_str());
        SetConditions(transition->m_ConditionConstantArray, spec.conditions, allocator);
    }
}

// A leaf gets empty records for all three blend kinds, as the root of a larger tree does, so code
// that reads a node's blend data finds a record whatever the node's type.
void SetLeaf(BlendTreeNodeConstant& node, uint32_t clip, float duration, memory::Allocator& allocator)
{
    node.m_ClipID = clip;
    node.m_Duration = duration;
    node.m_Blend1dData.Set(memory::New<Blend1dDataConstant>(allocator));
    node.m_Blend2dData.Set(memory::New<Blend2dDataConstant>(allocator));
    node.m_BlendDirectData.Set(memory::New<BlendDirectDataConstant>(allocator));
}

// Expects at least one clip; BuildStateMachineFrom skips the call for a state without motion. A
// single clip needs no blending, so its leaf is itself the root, node 0.
BlendTreeConstant* BuildTree(const StateSpec& spec, memory::Allocator& allocator)
{
    BlendTreeConstant* tree = memory::New<BlendTreeConstant>(allocator);
    const uint32_t clips = uint32_t(spec.clips.size());
    if (clips == 1)
    {
        NewRecords(tree->m_NodeArray, 1, allocator);
        SetLeaf(*tree->m_NodeArray[0].Get(), spec.clips[0], spec.leafDuration, allocator);
        return tree;
    }
    // Node 0 is the blend root and clip i sits at node i + 1. Clips {1, 2, 3} give four nodes,
    // children {1, 2, 3} and thresholds {0, 1, 2}, so a "Speed" of 1 lands exactly on clip 2.
    NewRecords(tree->m_NodeArray, clips + 1, allocator);
    BlendTreeNodeConstant* root = tree->m_NodeArray[0].Get();
    root->m_BlendType = kSimple1D;
    // The blend parameter is fixed, so a controller with a state of several clips should declare a
    // float parameter named "Speed".
    root->m_BlendEventID = PathID("Speed");
    std::vector<uint32_t> children;
    std::vector<float> thresholds;
    for (uint32_t i = 0; i < clips; ++i)
    {
        children.push_back(i + 1);
        thresholds.push_back(float(i));
        SetLeaf(*tree->m_NodeArray[i + 1].Get(), spec.clips[i], spec.leafDuration, allocator);
    }
    // Children and thresholds are parallel arrays: entry i of one belongs to entry i of the other,
    // so they must keep the same length and order.
    NewValues(root->m_ChildIndices, children, allocator);
    root->m_Blend1dData.Set(memory::New<Blend1dDataConstant>(allocator));
    NewValues(root->m_Blend1dData->m_ChildThresholdArray, thresholds, allocator);
    root->m_Blend2dData.Set(memory::New<Blend2dDataConstant>(allocator));
    root->m_BlendDirectData.Set(memory::New<BlendDirectDataConstant>(allocator));
    return tree;
}
} // namespace

ValueArrayConstant* BuildParameters(const std::vector<ParameterSpec>& parameters, memory::Allocator& allocator)
{
    ValueArrayConstant* constant = CreateValueArrayConstant(kNoneType, uint32_t(parameters.size()), allocator);
    if (constant == nullptr)
        return memory::New<ValueArrayConstant>(allocator);
    uint32_t bools = 0, ints = 0, floats = 0;
    for (uint32_t i = 0; i < parameters.size(); ++i)
    {
        ValueConstant& entry = constant->m_ValueArray[i];
        entry.m_ID = PathID(parameters[i].name);
        entry.m_Type = parameters[i].type;
        entry.m_TypeID = parameters[i].type;
        const uint32_t type = parameters[i].type;
        // The index counts within a type's own value array, not over the whole list, and anything
        // that is neither float nor int, triggers included, counts as a bool. For Speed (float),
        // Hit (trigger), Move (float) the indices are 0, 0 and 1. Reordering parameters of one
        // type therefore changes their slots.
        entry.m_Index = type == kFloatType ? floats++ : type == kIntType ? ints++ : bools++;
    }
    return constant;
}

StateMachineConstant* BuildStateMachineFrom(const StateMachineSpec& spec, memory::Allocator& allocator)
{
    StateMachineConstant* machine = memory::New<StateMachineConstant>(allocator);
    NewRecords(machine->m_StateConstantArray, uint32_t(spec.states.size()), allocator);
    for (uint32_t i = 0; i < machine->m_StateConstantArray.size(); ++i)
    {
        const StateSpec& stateSpec = spec.states[i];
        StateConstant* state = machine->m_StateConstantArray[i].Get();
        state->m_NameID = PathID(stateSpec.name);
        // The layer name is part of the hashed path, so states of the same name in two layers
        // differ here although their name IDs are equal. AddStateBehaviour looks for this same
        // path.
        state->m_PathID = PathID((std::string(spec.layerName) + "." + stateSpec.name).c_str());
        state->m_FullPathID = state->m_PathID;
        state->m_Speed = stateSpec.speed;
        state->m_Loop = stateSpec.loop;
        state->m_Mirror = stateSpec.mirror;
        state->m_WriteDefaultValues = stateSpec.writeDefaultValues;
        // 0 stands for no speed parameter.
        state->m_SpeedParamID = stateSpec.speedParameter != nullptr ? PathID(stateSpec.speedParameter) : 0;
        // One entry per motion set, each naming a tree of this state: all sets share tree 0, or
        // hold -1 when the state has no clips. Two sets with clips give {0, 0}.
        std::vector<int32_t> indices(spec.motionSetCount, stateSpec.clips.empty() ? -1 : 0);
        NewValues(state->m_BlendTreeConstantIndexArray, indices, allocator);
        if (!stateSpec.clips.empty())
        {
            NewRecords(state->m_BlendTreeConstantArray, 1, allocator);
            // The built tree takes the place of the empty record in slot 0, the slot the indices
            // above refer to.
            state->m_BlendTreeConstantArray[0].Set(BuildTree(stateSpec, allocator));
        }
        SetTransitions(state->m_TransitionConstantArray, stateSpec.transitions, allocator);
    }
    SetTransitions(machine->m_AnyStateTransitionConstantArray, spec.anyState, allocator);
    // An index into the states in spec order, copied without a range check.
    machine->m_DefaultState = spec.defaultState;
    machine->m_MotionSetCount = spec.motionSetCount;
    return machine;
}

ControllerConstant* BuildControllerFrom(const std::vector<ParameterSpec>& parameters,
                                        const std::vector<StateMachineSpec>& machines,
                                        const std::vector<LayerSpec>& layers, memory::Allocator& allocator)
{
    ControllerConstant* controller = memory::New<ControllerConstant>(allocator);
    OffsetPtr<StateMachineConstant>* machinePointers =
        memory::NewArray<OffsetPtr<StateMachineConstant>>(allocator, uint32_t(machines.size()));
    // Machines come from their own builder, so this fills the pointer array by hand where
    // NewRecords would make empty machines. Their order is what LayerSpec::stateMachine indexes.
    for (uint32_t i = 0; machinePointers != nullptr && i < machines.size(); ++i)
        machinePointers[i].Set(BuildStateMachineFrom(machines[i], allocator));
    controller->m_StateMachineArray.m_Data.Set(machinePointers);
    controller->m_StateMachineArray.m_Count = machinePointers != nullptr ? uint32_t(machines.size()) : 0;

    NewRecords(controller->m_LayerArray, uint32_t(layers.size()), allocator);
    for (uint32_t i = 0; i < controller->m_LayerArray.size(); ++i)
    {
        LayerConstant* layer = controller->m_LayerArray[i].Get();
        // Several layers may name the same machine and differ in motion set; neither index is
        // checked against the machines given.
        layer->m_StateMachineIndex = layers[i].stateMachine;
        layer->m_StateMachineMotionSetIndex = layers[i].motionSet;
        layer->m_DefaultWeight = layers[i].defaultWeight;
        layer->m_LayerBlendingMode = layers[i].additive ? kLayerBlendingAdditive : kLayerBlendingOverride;
        layer->m_SyncedLayerAffectsTiming = layers[i].syncedAffectsTiming;
        layer->m_Binding = i;
        // All 96 bits are set, so the body mask excludes no part, and the skeleton mask is an
        // empty record.
        layer->m_BodyMask = HumanPoseMask{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        layer->m_SkeletonMask.Set(memory::New<SkeletonMask>(allocator));
    }

    // The parameter constant must come first: the default values are laid out from it, and the
    // loop below uses its types and per-type indices to place each default.
    controller->m_Values.Set(BuildParameters(parameters, allocator));
    ValueArray* defaults = CreateValueArray(controller->m_Values.Get(), allocator);
    // Defaults are given as floats and converted by type: an int is cut toward zero (2.7 becomes
    // 2), and a bool or trigger is set by anything but 0. In the battle controller "Move" is the
    // second float, so its 1 goes to m_FloatValues[1].
    for (uint32_t i = 0; defaults != nullptr && i < parameters.size(); ++i)
    {
        const ValueConstant& entry = controller->m_Values->m_ValueArray[i];
        if (entry.m_Type == kFloatType)
            defaults->m_FloatValues[entry.m_Index] = parameters[i].defaultValue;
        else if (entry.m_Type == kIntType)
            defaults->m_IntValues[entry.m_Index] = int32_t(parameters[i].defaultValue);
        else
            defaults->m_BoolValues[entry.m_Index] = parameters[i].defaultValue != 0.0f;
    }
    controller->m_DefaultValues.Set(defaults);
    return controller;
}

// State 0 is Idle and state 1 Walk, the numbers the transitions use as destinations. "Moving"
// starts set, so Walk does not fall back to Idle until a caller clears it.
ControllerConstant* BuildLocomotionController(memory::Allocator& allocator)
{
    StateMachineSpec base;
    StateSpec idle{"Idle", {0}, {}};
    TransitionSpec toWalk;
    toWalk.destination = 1;
    toWalk.conditions = {{kConditionModeIf, "Walk"}};
    idle.transitions = {toWalk};
    StateSpec walk{"Walk", {1, 2, 3}, {}};
    TransitionSpec toIdle;
    toIdle.destination = 0;
    toIdle.hasExitTime = true;
    toIdle.exitTime = 0.9f;
    // Both must hold: the exit time is reached and "Moving" is clear.
    toIdle.conditions = {{kConditionModeIfNot, "Moving"}};
    walk.transitions = {toIdle};
    base.states = {idle, walk};

    StateMachineSpec upper;
    upper.layerName = "Upper";
    upper.states = {StateSpec{"Wave", {0}, {}}};
    return BuildControllerFrom({{"Walk", kTriggerType}, {"Speed", kFloatType, 1.0f}, {"Moving", kBoolType, 1.0f}},
                               {base, upper},
                               {LayerSpec{0, 0, 1.0f, false, false}, LayerSpec{1, 0, 0.5f, true, false}}, allocator);
}

// Equal names hash equally, so the single "Walk" entry serves both the state and the trigger. A
// name added to the controller has to be added here by hand.
std::vector<std::pair<uint32_t, std::string>> LocomotionControllerNames()
{
    std::vector<std::pair<uint32_t, std::string>> names;
    for (const char* name : {"Base Layer", "Upper", "Idle", "Walk", "Wave", "Base Layer.Idle", "Base Layer.Walk",
                             "Upper.Wave", "Speed", "Moving"})
        names.emplace_back(PathID(name), name);
    return names;
}

ControllerConstant* BuildBattleUnitController(memory::Allocator& allocator)
{
    // These values are used as transition destinations, so their order must match the order of
    // base.states below.
    enum : uint32_t { kIdle, kWalk, kAttack, kHit, kSkillHit, kArrive };
    // A return to Idle with no condition: the exit time alone starts it, once 0.9 of the state has
    // played.
    const auto back = [](float duration)
    {
        TransitionSpec to;
        to.destination = kIdle;
        to.duration = duration;
        to.fixedDuration = true;
        to.hasExitTime = true;
        to.exitTime = 0.9f;
        return to;
    };
    // A transition driven by its conditions alone, without waiting for an exit time. The
    // conditions in one list must all hold.
    const auto on = [](uint32_t destination, std::vector<ConditionSpec> conditions)
    {
        TransitionSpec to;
        to.destination = destination;
        to.duration = 0.1f;
        to.fixedDuration = true;
        to.conditions = std::move(conditions);
        return to;
    };
    // Idle leaves above 0.5 and Walk leaves below it, so at exactly 0.5 neither transition fires
    // and the current state stays.
    StateSpec idle{"Idle", {0}, {on(kWalk, {{kConditionModeGreater, "Speed", 0.5f}})}};
    StateSpec walk{"Walk", {1, 2, 3}, {on(kIdle, {{kConditionModeLess, "Speed", 0.5f}})}};
    StateSpec attack{"Attack", {4}, {back(0.15f)}};
    StateSpec hit{"Hit", {5}, {back(0.1f)}};
    // With no transitions of its own, this state is left only through the any-state list.
    StateSpec skillHit{"SkillHit", {6}, {}};
    // The arrival on a slot: the stand played once at twice its pace (half a second), then the
    // stand looping.
    StateSpec arrive{"Arrive", {0}, {back(0.1f)}};
    arrive.speed = 2.0f;
    // The specs are changed through pointers here, before base.states copies them; a change made
    // to these locals after that copy would not reach the controller.
    for (StateSpec* once : {&attack, &hit, &skillHit, &arrive})
        once->loop = false;
    StateMachineSpec base;
    base.states = {idle, walk, attack, hit, skillHit, arrive};
    // Alternatives need separate entries, which is why Attack appears twice. The two "Skill"
    // entries test "InAction" in opposite senses, so one trigger can satisfy only one of them.
    // None may re-enter its own state, as canTransitionToSelf keeps its default of false.
    base.anyState = {on(kArrive, {{kConditionModeIf, "Arrive"}}),
                     on(kSkillHit, {{kConditionModeIf, "Skill"}, {kConditionModeIf, "InAction"}}),
                     on(kHit, {{kConditionModeIf, "Hit"}}), on(kAttack, {{kConditionModeIf, "Attack"}}),
                     on(kAttack, {{kConditionModeIf, "Skill"}, {kConditionModeIfNot, "InAction"}})};
    return BuildControllerFrom({{"InAction", kBoolType},
                                {"Variant", kIntType},
                                {"Speed", kFloatType},
                                {"Move", kFloatType, 1.0f},
                                {"Hit", kTriggerType},
                                {"Attack", kTriggerType},
                                {"Skill", kTriggerType},
                                {"Arrive", kTriggerType},
                                {"Action", kIntType}},
                               {base}, {LayerSpec{}}, allocator);
}

std::vector<std::pair<uint32_t, std::string>> BattleUnitControllerNames()
{
    std::vector<std::pair<uint32_t, std::string>> names;
    for (const char* state : {"Idle", "Walk", "Attack", "Hit", "SkillHit", "Arrive"})
    {
        names.emplace_back(PathID(state), state);
        const std::string path = std::string("Base Layer.") + state;
        names.emplace_back(PathID(path.c_str()), path);
    }
    // "Hit", "Attack" and "Arrive" are parameters too, but the state loop has already entered the
    // same text and hash; "Skill" is listed because no state bears that name.
    for (const char* name : {"Base Layer", "InAction", "Variant", "Speed", "Move", "Skill", "Action"})
        names.emplace_back(PathID(name), name);
    return names;
}

// The table has three levels: a range per state and layer, which spans a run of the index array,
// whose entries point into the behaviour list. The list only grows at its end, so indices already
// stored stay valid.
void AddStateBehaviour(AnimatorController& controller, const char* statePath, int32_t layer, int32_t behaviour)
{
    StateMachineBehaviourVectorDescription& description = controller.m_StateMachineBehaviourVectorDescription;
    const uint32_t state = PathID(statePath);
    // Taken before the push, so it is the position the new behaviour is about to occupy.
    const uint32_t index = uint32_t(controller.m_StateMachineBehaviours.size());
    controller.m_StateMachineBehaviours.push_back(behaviour);
    // The layer is part of the key, so the same path in another layer gets a range of its own.
    for (auto& [key, range] : description.m_StateMachineBehaviourRanges)
        if (key.m_StateID == state && key.m_LayerIndex == layer)
        {
            // After the state's own; the ranges behind the insertion move up by one.
            const uint32_t at = range.m_StartIndex + range.m_Count;
            description.m_StateMachineBehaviourIndices.insert(description.m_StateMachineBehaviourIndices.begin() + at,
                                                              index);
            // Say A spans indices 0-1 and B index 2, over entries {0, 1, 2}. Adding behaviour 3 to
            // A inserts at 2, giving {0, 1, 3, 2}; B must then start at 3, or it would read A's
            // new entry as its own.
            for (auto& [otherKey, other] : description.m_StateMachineBehaviourRanges)
                if (&other != &range && other.m_StartIndex >= at)
                    ++other.m_StartIndex;
            ++range.m_Count;
            return;
        }
    // The first behaviour of this state and layer: its range starts at the present end of the
    // index array, so it must be recorded before the index is pushed.
    description.m_StateMachineBehaviourRanges.push_back(
        {StateKey{state, layer}, StateRange{uint32_t(description.m_StateMachineBehaviourIndices.size()), 1}});
    description.m_StateMachineBehaviourIndices.push_back(index);
}

} // namespace animationfixtures
