// The state machine step over a recording graph: exit times with their overshoot, conditions on
// every parameter kind, triggers consumed once, transition progress and finish, interruption order,
// any-state and self transitions, goto requests, selectors with their messages, and the controller
// memory it runs on.
#include "engine/modules/animation/runtime/ControllerMemory.h"
#include "engine/modules/animation/runtime/StateMachineEvaluation.h"
#include "tools/animation/AnimationFixtures.h"
#include "tools/animation/AnimatorFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace quorvin;
using namespace animationfixtures;

namespace
{
// One transition mixer per motion set; a state subgraph is a list of clip inputs, a pose a
// subgraph without state.
class RecordingGraph final : public IStateMachineGraph
{
public:
    // What the evaluation wrote to one input of a state, kept so that a test can read it back. The
    // default is a clip with weight 0 and no message; AppendPose clears the clip flag.
    struct ClipInput
    {
        bool clip = true;
        float weight = 0.0f;
        int32_t message = kNoMessage;
        StateClipTimes times;
        StateClipSettings settings;
    };
    // A captured pose has state -1 and no inputs, and GetStateInputCount reports 0 for it, so the
    // evaluation finds no clips to drive there.
    struct Subgraph
    {
        int32_t state = -1; // -1: a captured pose
        std::vector<ClipInput> inputs;
    };
    struct Mixer
    {
        // Index 0 is the current side and index 1 the next side, which exists only while a second
        // subgraph is connected.
        std::vector<Subgraph> inputs;
        // Indexed by side, independent of how many inputs exist. Releasing a transition moves the
        // subgraphs but leaves these weights as they were last set.
        float weights[2] = {0.0f, 0.0f};
    };

    // The machine is held by reference and read again in BuildStateSubgraph, so it must outlive
    // the graph.
    explicit RecordingGraph(const StateMachineConstant& machine) : m_Machine(machine), mixers(machine.m_MotionSetCount) {}

    uint32_t GetTransitionInputCount(uint32_t motionSet) override { return uint32_t(mixers[motionSet].inputs.size()); }
    bool HasSubgraph(uint32_t motionSet, StateSide side) override
    {
        return uint32_t(side) < mixers[motionSet].inputs.size();
    }
    void SetTransitionWeight(uint32_t motionSet, StateSide side, float weight) override
    {
        mixers[motionSet].weights[side] = weight;
    }
    uint32_t GetStateInputCount(uint32_t motionSet, StateSide side) override
    {
        Subgraph* subgraph = At(motionSet, side);
        // A missing side and a captured pose both give 0 here. The per-input methods below do not
        // test for a missing side, so callers must stay within this count or use an input they
        // appended.
        return subgraph != nullptr && subgraph->state >= 0 ? uint32_t(subgraph->inputs.size()) : 0;
    }
    float GetStateInputWeight(uint32_t motionSet, StateSide side, uint32_t input) override
    {
        return At(motionSet, side)->inputs[input].weight;
    }
    void SetStateInputWeight(uint32_t motionSet, StateSide side, uint32_t input, float weight) override
    {
        At(motionSet, side)->inputs[input].weight = weight;
    }
    void BuildStateSubgraph(uint32_t motionSet, StateSide side, uint32_t stateIndex) override
    {
        Subgraph subgraph;
        subgraph.state = int32_t(stateIndex);
        const StateConstant& state = *m_Machine.m_StateConstantArray[stateIndex];
        // A state has one blend tree index per motion set. A negative one means no tree for this
        // set, and the subgraph is then recorded with its state but without inputs.
        const int32_t tree = state.m_BlendTreeConstantIndexArray[motionSet];
        if (tree >= 0)
        {
            const BlendTreeConstant& blend = *state.m_BlendTreeConstantArray[uint32_t(tree)];
            // Only nodes that carry a clip become inputs; 0xFFFFFFFF marks a node without one. A
            // tree with one parent and two clip leaves therefore gives two inputs, in node order.
            for (uint32_t n = 0; n < blend.m_NodeArray.size(); ++n)
                if (blend.m_NodeArray[n]->m_ClipID != 0xFFFFFFFFu)
                    subgraph.inputs.push_back(ClipInput());
        }
        // An existing side is replaced in place, otherwise the subgraph is appended. The current
        // side has to be built first: a next-side build on an empty mixer would land at index 0
        // and be taken for the current one.
        std::vector<Subgraph>& inputs = mixers[motionSet].inputs;
        if (side == kCurrentSide && !inputs.empty())
            inputs[0] = subgraph;
        else if (side == kNextSide && inputs.size() > 1)
            inputs[1] = subgraph;
        else
            inputs.push_back(subgraph);
        ++built;
    }
    void ReplaceCurrentWithPose(uint32_t motionSet) override
    {
        // The default Subgraph has state -1, which is how the tests recognise a captured pose.
        // Input 0 must already exist.
        mixers[motionSet].inputs[0] = Subgraph();
        ++poses;
    }
    void AppendPose(uint32_t motionSet, StateSide side) override
    {
        // The pose goes behind the inputs already there, so the indices of the clips do not shift.
        ClipInput pose;
        pose.clip = false;
        At(motionSet, side)->inputs.push_back(pose);
    }
    void ReleaseFinishedTransition(uint32_t motionSet) override
    {
        std::vector<Subgraph>& inputs = mixers[motionSet].inputs;
        // With a single input there is nothing to release and the call changes nothing. Otherwise
        // the next side becomes the current one, and the mixer is back to one input.
        if (inputs.size() > 1)
        {
            inputs[0] = inputs[1];
            inputs.pop_back();
        }
    }
    bool GetClipInput(uint32_t motionSet, StateSide side, uint32_t input, float& clipLength) override
    {
        // The length is the same for each input and is also written for a pose, where the false
        // result tells the caller that there is no clip. The normalized state times in the cases
        // below do not follow this 2.0: a step of 0.4 moves them by 0.4.
        clipLength = 2.0f;
        return At(motionSet, side)->inputs[input].clip;
    }
    int32_t GetClipMessage(uint32_t motionSet, StateSide side, uint32_t input) override
    {
        return At(motionSet, side)->inputs[input].message;
    }
    void SetClipMessage(uint32_t motionSet, StateSide side, uint32_t input, int32_t message) override
    {
        At(motionSet, side)->inputs[input].message = message;
    }
    void SetClipTimes(uint32_t motionSet, StateSide side, uint32_t input, const StateClipTimes& times) override
    {
        At(motionSet, side)->inputs[input].times = times;
    }
    void SetClipSettings(uint32_t motionSet, StateSide side, uint32_t input, const StateClipSettings& settings) override
    {
        At(motionSet, side)->inputs[input].settings = settings;
    }

    // Returns null for a side that is not connected. The pointer refers into the mixer's vector,
    // so it must not be kept across a call that appends or removes subgraphs.
    Subgraph* At(uint32_t motionSet, StateSide side)
    {
        std::vector<Subgraph>& inputs = mixers[motionSet].inputs;
        return uint32_t(side) < inputs.size() ? &inputs[side] : nullptr;
    }

    const StateMachineConstant& m_Machine;
    std::vector<Mixer> mixers;
    int built = 0;
    int poses = 0;
};

// Stands in for the receiver of state machine messages: it logs the path ID and message of each
// one and can turn invalid in the middle of a step.
class RecordingSender final : public IStateMachineMessageSender
{
public:
    bool IsValid() override { return valid; }
    void SendStateMachineMessage(uint32_t fullPathID, int32_t, int32_t message) override
    {
        // The message is logged before the sender turns invalid, so the one that caused the stop
        // still counts as sent.
        sent.push_back({fullPathID, message});
        if (invalidateOnSend)
            valid = false;
    }
    bool valid = true;
    bool invalidateOnSend = false;
    std::vector<std::pair<uint32_t, int32_t>> sent;
};

// One controller of one state machine stepped frame by frame as the controller playable does:
// the evaluation counter, the shared consumed-trigger flags and their reset after the frame.
struct Controller
{
    // Declared first and so destroyed last. The constant, memory, workspace and input all live in
    // it and are not freed singly; the graph is the one object made with new, and the destructor
    // deletes it.
    memory::ChainedAllocator allocator{1 << 16};
    ControllerConstant* constant = nullptr;
    ControllerMemory* memory = nullptr;
    ControllerWorkspace* workspace = nullptr;
    ControllerInput* input = nullptr;
    RecordingGraph* graph = nullptr;
    RecordingSender sender;
    StateMachineOutput output;

    Controller(const std::vector<ParameterSpec>& parameters, const StateMachineSpec& machine)
    {
        // The constant comes first because the memory, workspace and input are all created from
        // it, and the graph refers to its only state machine.
        constant = BuildControllerFrom(parameters, {machine}, {LayerSpec{}}, allocator);
        memory = CreateControllerMemory(*constant, allocator);
        workspace = CreateControllerWorkspace(*constant, allocator);
        input = CreateControllerInput(*constant, allocator);
        graph = new RecordingGraph(*constant->m_StateMachineArray[0]);
    }
    ~Controller() { delete graph; }

    StateMachineMemory& Machine() { return *memory->m_StateMachineMemory[0]; }
    ValueArray& Values() { return *memory->m_Values; }
    uint32_t Slot(const char* name)
    {
        // Two lookups are needed: the name gives the entry in the parameter table, and that
        // entry's m_Index gives the slot in the array of its type. "Level" is entry 3 of
        // kParameters, for example, yet it is the only float. The name must exist, since a result
        // of -1 would be cast to a huge index.
        return constant->m_Values->m_ValueArray[uint32_t(FindValueIndexByName(name))].m_Index;
    }
    int32_t FindValueIndexByName(const char* name)
    {
        for (uint32_t i = 0; i < constant->m_Values->m_ValueArray.size(); ++i)
            if (constant->m_Values->m_ValueArray[i].m_ID == PathID(name))
                return int32_t(i);
        return -1;
    }
    // Triggers are stored among the bools, so this also sets "Go", and GetBool shows whether it
    // has been consumed.
    void SetBool(const char* name, bool value) { Values().m_BoolValues[Slot(name)] = value; }
    void SetInt(const char* name, int32_t value) { Values().m_IntValues[Slot(name)] = value; }
    void SetFloat(const char* name, float value) { Values().m_FloatValues[Slot(name)] = value; }
    bool GetBool(const char* name) { return Values().m_BoolValues[Slot(name)]; }
    void Goto(const char* state, float normalizedTime, float duration = 0.0f)
    {
        // There is one request slot, so a second call overwrites a request that is still pending.
        // A null state gives ID 0, which addresses the current state.
        GotoStateInfo& info = input->m_GotoStateInfos[0];
        info.m_StateID = state != nullptr ? int32_t(PathID(state)) : 0;
        info.m_NormalizedTime = normalizedTime;
        info.m_TransitionDuration = duration;
        info.m_TransitionTime = 0.0f;
        // The request itself sits in the controller input, but the flag that makes the evaluation
        // look at it sits in the machine's memory, so both have to be written.
        Machine().m_ActiveGotoState = true;
    }

    void Step(float deltaTime)
    {
        // The counter leaves 0 only on a step with time in it, is 1 during that step and 2 from
        // then on. Step(0.0f) followed by Step(0.4f) therefore evaluates with 0 and then with 1.
        if (memory->m_FirstEval == 0 && deltaTime != 0.0f)
            memory->m_FirstEval = 1;
        StateMachineWorkspace& machineWorkspace = *workspace->m_StateMachineWorkspace[0];
        machineWorkspace.m_Values = constant->m_Values.Get();
        // The flags belong to the controller's workspace and the machine only borrows them, which
        // lets the loop below see what the evaluation consumed.
        machineWorkspace.m_ConsumedTriggers = workspace->m_ConsumedTriggers.Get();
        // One weight is enough for the single motion set used here. The array is local, so the
        // pointer given to the input is valid for this step only.
        float weights[1] = {1.0f};
        StateMachineInput in;
        in.m_DeltaTime = deltaTime;
        in.m_Speed = input->m_Speed;
        in.m_Values = &Values();
        in.m_MotionSetWeights = weights;
        in.m_GotoState = &input->m_GotoStateInfos[0];
        in.m_EvaluationCounter = memory->m_FirstEval;
        in.m_Sender = &sender;
        in.m_Graph = graph;
        EvaluateStateMachine(*constant->m_StateMachineArray[0], in, output, Machine(), machineWorkspace);
        // Consumed triggers are cleared after the evaluation, not during it. The flags share their
        // index with the bool values, so slot k of one belongs to slot k of the other. Each flag
        // is reset as well, or the trigger would be cleared again on the next step after being set
        // anew.
        for (uint32_t k = 0; k < workspace->m_ConsumedTriggerCount; ++k)
            if (workspace->m_ConsumedTriggers[k])
            {
                Values().m_BoolValues[k] = false;
                workspace->m_ConsumedTriggers[k] = false;
            }
        if (memory->m_FirstEval == 1)
            memory->m_FirstEval = 2;
    }

    uint32_t Current() { return Machine().m_CurrentStateIndex; }
};

// Builds a transition that depends on time alone. The default duration of 0.25 is what turns an
// overshoot of 0.1 into a progress of 0.4 in the first case below.
TransitionSpec ExitAt(uint32_t destination, float exitTime, float duration = 0.25f)
{
    TransitionSpec spec;
    spec.destination = destination;
    spec.hasExitTime = true;
    spec.exitTime = exitTime;
    spec.duration = duration;
    return spec;
}

// Builds a transition that depends on conditions alone: no exit time is set. With an empty list it
// has nothing that could start it.
TransitionSpec When(uint32_t destination, std::vector<ConditionSpec> conditions, float duration = 0.25f)
{
    TransitionSpec spec;
    spec.destination = destination;
    spec.conditions = std::move(conditions);
    spec.duration = duration;
    return spec;
}

// The third number is the starting value: Count begins at 2 and Level at 0.5, while Go and Flag
// are left at their default. The cases below rely on these numbers.
const std::vector<ParameterSpec> kParameters = {
    {"Go", kTriggerType}, {"Flag", kBoolType}, {"Count", kIntType, 2.0f}, {"Level", kFloatType, 0.5f}};
} // namespace

TEST(StateMachineEvaluationTest, ExitTimesAndTheirOvershoot)
{
    struct Case
    {
        float exit, previous, current;
        bool passes;
        float overshoot;
    };
    // In the first row the step runs from 0.9 to 1.1 and passes 0.95, leaving 1.1 - 0.95 = 0.15.
    // In the second, 1.2 to 1.3 is compared as 0.2 to 0.3, which passes 0.25 by 0.05. The fourth
    // would pass if 1.5 were matched by its fraction, but exit times above 1 are met once.
    const Case cases[] = {
        {0.95f, 0.9f, 1.1f, true, 0.15f}, // wraps past the end of the cycle
        {0.25f, 1.2f, 1.3f, true, 0.05f}, // fractions of a later cycle
        {1.5f, 1.4f, 1.6f, true, 0.1f},   // above 1: the unwrapped times only
        {1.5f, 2.4f, 2.6f, false, 0.0f},
        {0.0f, 0.0f, 0.0f, false, 0.0f}, // no time passed at exit time 0
        {0.5f, 0.6f, 0.7f, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        // Starting from -1 shows that the function writes the overshoot on failure too, where 0 is
        // expected.
        float overshoot = -1.0f;
        EXPECT_EQ(TestExitTime(c.exit, c.previous, c.current, overshoot), c.passes)
            << c.exit << " " << c.previous << " " << c.current;
        EXPECT_NEAR(overshoot, c.overshoot, 1e-5f);
    }
}

TEST(StateMachineEvaluationTest, ControllerMemoryStartsFromTheConstant)
{
    memory::ChainedAllocator allocator(1 << 16);
    StateMachineSpec machine;
    machine.states = {StateSpec{"A", {}, {}}, StateSpec{"B", {}, {}}};
    // A default other than 0 proves that the memory takes its starting state from the constant and
    // not from zeroed storage.
    machine.defaultState = 1;
    // Bools and triggers alternate, so the flag count of 5 can only come from counting both types.
    // The two layers share the one state machine and differ in weight.
    const ControllerConstant* constant = BuildControllerFrom(
        {{"B1", kBoolType, 1.0f}, {"T1", kTriggerType}, {"B2", kBoolType}, {"T2", kTriggerType}, {"B3", kBoolType},
         {"F", kFloatType, 0.75f}},
        {machine}, {LayerSpec{0, 0, 1.0f}, LayerSpec{0, 1, 0.3f}}, allocator);
    ControllerMemory* memory = CreateControllerMemory(*constant, allocator);
    ControllerWorkspace* workspace = CreateControllerWorkspace(*constant, allocator);
    ControllerInput* input = CreateControllerInput(*constant, allocator);
    EXPECT_EQ(workspace->m_ConsumedTriggerCount, 5u) << "3 bools and 2 triggers";
    EXPECT_FLOAT_EQ(memory->m_LayerWeights[1], 0.3f);
    EXPECT_TRUE(memory->m_Values->m_BoolValues[0]);
    EXPECT_FLOAT_EQ(memory->m_Values->m_FloatValues[0], 0.75f);
    EXPECT_EQ(memory->m_StateMachineMemory[0]->m_CurrentStateIndex, 1u);
    EXPECT_EQ(memory->m_FirstEval, 0);
    EXPECT_EQ(input->m_LayerCount, 2u);
    EXPECT_FLOAT_EQ(input->m_Speed, 1.0f);
    // No blend trees: blend-tree records of capacity 0.
    EXPECT_EQ(workspace->m_StateMachineWorkspace[0]->m_BlendTreeOutputs[0]->m_Capacity, 0u);

    // Without parameters no flag array is allocated and the pointer stays null, and destroying
    // such a workspace has to work as well.
    const ControllerConstant* bare = BuildControllerFrom({}, {machine}, {LayerSpec{}}, allocator);
    ControllerWorkspace* bareWorkspace = CreateControllerWorkspace(*bare, allocator);
    EXPECT_TRUE(bareWorkspace->m_ConsumedTriggers.IsNull());
    DestroyControllerWorkspace(bareWorkspace, allocator);
    DestroyControllerInput(input, allocator);
    DestroyControllerWorkspace(workspace, allocator);
    DestroyControllerMemory(memory, allocator);
    DestroyControllerMemory(nullptr, allocator);
}

// One table of steps: each case builds a machine, runs its frames and checks what they left.
TEST(StateMachineEvaluationTest, StepsOfTransitionsConditionsAndGotos)
{
    struct Case
    {
        const char* name;
        StateMachineSpec machine;
        // Each function gets a controller that has not been stepped yet. A failing ASSERT inside
        // it returns from that function only, so the later cases still run.
        std::function<void(Controller&)> run;
    };
    // Builds the machine most cases share: A, B and C at indices 0, 1 and 2, with one clip each.
    // Only A has transitions of its own, so the destinations below are these indices.
    const auto states = [](std::vector<TransitionSpec> fromA, std::vector<TransitionSpec> any = {})
    {
        StateMachineSpec spec;
        spec.states = {StateSpec{"A", {0}, std::move(fromA)}, StateSpec{"B", {1}, {}}, StateSpec{"C", {2}, {}}};
        spec.anyState = std::move(any);
        return spec;
    };
    const std::vector<Case> cases = {
        {"exit time with overshoot, progress and finish", states({ExitAt(1, 0.5f)}),
         [](Controller& c)
         {
             c.Step(0.0f); // the first evaluation with no time starts nothing
             c.Step(0.4f);
             EXPECT_FALSE(c.Machine().m_InTransition);
             EXPECT_NEAR(c.Machine().m_CurrentStatePreviousTime, 0.4f, 1e-5f);
             // The time goes from 0.4 to 0.6. The 0.1 past the exit time already counts for the
             // transition, as 0.1 / 0.25 = 0.4 of its progress, and moves the next state to 0.1.
             c.Step(0.2f); // crosses 0.5 by 0.1
             ASSERT_TRUE(c.Machine().m_InTransition);
             EXPECT_EQ(c.Machine().m_NextStateIndex, 1u);
             EXPECT_NEAR(c.Machine().m_TransitionTime, 0.4f, 1e-5f) << "overshoot 0.1 over duration 0.25";
             EXPECT_NEAR(c.Machine().m_NextStatePreviousTime, 0.1f, 1e-5f) << "the next state starts past its offset";
             EXPECT_EQ(c.output.m_NextMessage, kEnterMessages);
             EXPECT_NEAR(c.graph->mixers[0].weights[1], 0.4f, 1e-5f);
             // Adds 0.15 / 0.25 = 0.6 to the progress of 0.4, which just completes the transition.
             c.Step(0.15f);
             EXPECT_FALSE(c.Machine().m_InTransition);
             EXPECT_EQ(c.Current(), 1u);
             EXPECT_TRUE(c.Machine().m_TransitionFinished);
             EXPECT_EQ(c.output.m_CurrentMessage, kExitMessages);
             // The finished flag stands for one step only. After this further step it is clear,
             // and the mixer holds state 1 alone as its current input.
             c.Step(0.1f);
             EXPECT_FALSE(c.Machine().m_TransitionFinished);
             EXPECT_EQ(c.graph->mixers[0].inputs.size(), 1u) << "the subgraphs swapped";
             EXPECT_EQ(c.graph->mixers[0].inputs[0].state, 1);
         }},
        {"no exit time and no conditions never starts", states({When(1, {})}),
         [](Controller& c)
         {
             // Five steps of 0.5 take A past the end of its cycle, so reaching the end must not
             // start the transition either.
             for (int i = 0; i < 5; ++i)
                 c.Step(0.5f);
             EXPECT_FALSE(c.Machine().m_InTransition);
         }},
        {"conditions on bools, ints and floats", states({When(1, {{kConditionModeIf, "Flag"}, {kConditionModeEquals, "Count", 2.0f}}),
                                                        When(2, {{kConditionModeGreater, "Count", 2.0f}})}),
         [](Controller& c)
         {
             c.Step(0.1f);
             EXPECT_FALSE(c.Machine().m_InTransition) << "Flag clear; Count 2 is not above 2";
             // Both conditions of the first transition now hold, because Count still has its
             // starting value of 2.
             c.SetBool("Flag", true);
             c.Step(0.1f);
             ASSERT_TRUE(c.Machine().m_InTransition);
             EXPECT_EQ(c.Machine().m_NextStateIndex, 1u) << "Count 2 equals 2";
         }},
        {"float less and greater on a bool", states({When(2, {{kConditionModeGreater, "Flag", 0.0f}}),
                                                    When(1, {{kConditionModeLess, "Level", 0.6f}})}),
         [](Controller& c)
         {
             // The bool is set, so a comparison that treated it as 1 > 0 would choose C. The
             // condition fails instead and the next transition in the list gets its turn.
             c.SetBool("Flag", true);
             c.Step(0.1f);
             ASSERT_TRUE(c.Machine().m_InTransition);
             EXPECT_EQ(c.Machine().m_NextStateIndex, 1u) << "greater-than on a bool fails; 0.5 < 0.6";
         }},
        {"a trigger is consumed once by the transition that starts",
         states({When(1, {{kConditionModeIf, "Go"}, {kConditionModeIf, "Flag"}}), When(2, {{kConditionModeIf, "Go"}})}),
         [](Controller& c)
         {
             c.Step(0.1f);
             c.SetBool("Go", true);
             // The first transition also reads Go but fails on Flag. It must leave the trigger
             // usable, or the second could not start in the same step.
             c.SetBool("Flag", false);
             c.Step(0.1f);
             EXPECT_EQ(c.Machine().m_NextStateIndex, 2u);
             EXPECT_FALSE(c.GetBool("Go")) << "read by the started transition: cleared after the frame";
         }},
        {"a trigger read only by transitions that do not start stays set",
         states({When(1, {{kConditionModeIf, "Go"}, {kConditionModeIf, "Flag"}})}),
         [](Controller& c)
         {
             c.Step(0.1f);
             // Go is met but Flag is clear, so nothing starts. The trigger then survives the reset
             // at the end of Step and could still be used by a later frame.
             c.SetBool("Go", true);
             c.Step(0.1f);
             EXPECT_FALSE(c.Machine().m_InTransition);
             EXPECT_TRUE(c.GetBool("Go"));
         }},
        {"a transition to the current state is skipped unless allowed",
         states({When(0, {{kConditionModeIf, "Flag"}})}, {[] {
                     TransitionSpec self = When(0, {{kConditionModeIf, "Go"}});
                     self.canTransitionToSelf = true;
                     return self;
                 }()}),
         [](Controller& c)
         {
             // A's own transition leads back to A without permission and is skipped although its
             // condition holds. The any-state one also leads to A but allows it, and starts once
             // Go is set.
             c.SetBool("Flag", true);
             c.Step(0.1f);
             EXPECT_FALSE(c.Machine().m_InTransition);
             c.SetBool("Go", true);
             c.Step(0.1f);
             EXPECT_TRUE(c.Machine().m_InTransition);
             EXPECT_EQ(c.Machine().m_TransitionSourceStateIndex, -1) << "the any-state list";
         }},
        {"interruption source 0 lets nothing start while a transition runs",
         states({When(1, {{kConditionModeIf, "Flag"}}, 1.0f)}, {When(2, {{kConditionModeIf, "Go"}})}),
         [](Controller& c)
         {
             c.Step(0.1f);
             c.SetBool("Flag", true);
             c.Step(0.1f);
             ASSERT_TRUE(c.Machine().m_InTransition);
             // The transition lasts 1.0 and has had only short steps, so it is still running when
             // Go would let the any-state transition start.
             c.SetBool("Go", true);
             c.Step(0.1f);
             EXPECT_EQ(c.Machine().m_NextStateIndex, 1u) << "not even an any-state transition";
             EXPECT_FALSE(c.output.m_Interrupted);
         }},
        {"ordered interruption of an any-state transition tests only the earlier ones",
         [&states] {
             // Entries 0 to 2 lead to C on Go and entry 3 leads to B on Flag. Only entry 3 may be
             // interrupted. A also has its own transition on Go, so the source index checked below
             // tells which list was used.
             std::vector<TransitionSpec> any;
             for (uint32_t i = 0; i < 4; ++i)
                 any.push_back(When(i == 3 ? 1 : 2, {{kConditionModeIf, i == 3 ? "Flag" : "Go"}}, 1.0f));
             any[3].interruptionSource = 1;
             return states({When(2, {{kConditionModeIf, "Go"}})}, any);
         }(),
         [](Controller& c)
         {
             c.Step(0.1f);
             c.SetBool("Flag", true);
             c.Step(0.1f);
             ASSERT_EQ(c.Machine().m_TransitionIndex, 3);
             // Three any-state entries and A's own transition now all match. The first any-state
             // entry has to win, which gives index 0 and source -1.
             c.SetBool("Go", true);
             c.Step(0.1f);
             EXPECT_TRUE(c.output.m_Interrupted) << "any-state transition 0 interrupts";
             EXPECT_EQ(c.Machine().m_TransitionIndex, 0);
             EXPECT_EQ(c.Machine().m_TransitionSourceStateIndex, -1);
             EXPECT_TRUE(c.Machine().m_InInterruptedTransition);
             EXPECT_EQ(c.graph->mixers[0].inputs[0].state, -1) << "blends from a captured pose";
         }},
        {"a goto cross-fades to a found state; an unknown one stays pending", states({}),
         [](Controller& c)
         {
             c.Step(0.0f);
             // No state has this name. The request is not dropped: its flag stays set until a
             // later request that can be resolved replaces it.
             c.Goto("Nowhere", 0.0f, 0.5f);
             c.Step(0.1f);
             EXPECT_FALSE(c.Machine().m_InTransition);
             EXPECT_TRUE(c.Machine().m_ActiveGotoState);
             c.Goto("C", 0.25f, 0.5f);
             // The transition comes from no list, hence the index of -1. The next state stands at
             // 0.25 after this step, not at 0.35, so the step's own time is not added to it.
             c.Step(0.1f);
             ASSERT_TRUE(c.Machine().m_InDynamicTransition);
             EXPECT_EQ(c.Machine().m_NextStateIndex, 2u);
             EXPECT_EQ(c.Machine().m_TransitionIndex, -1);
             EXPECT_NEAR(c.Machine().m_NextStatePreviousTime, 0.25f, 1e-5f) << "the goto step starts the next state at its time";
         }},
        {"a goto before the first evaluation still runs", states({ExitAt(1, 0.0f)}),
         [](Controller& c)
         {
             c.Goto("B", 0.0f, 0.0f);
             // The counter is still 0 and the step has no time, so ordinary transitions cannot
             // start. The goto is not held back by that.
             c.Step(0.0f);
             EXPECT_EQ(c.Current(), 1u) << "duration 0 finishes at once";
         }},
        {"a goto to state ID 0 sets the current state's time", states({}),
         [](Controller& c)
         {
             c.Step(0.1f);
             c.Goto(nullptr, 0.5f);
             // A step without time keeps the result exact: the state moves from 0.1 to the
             // requested 0.5 and nothing is added.
             c.Step(0.0f);
             EXPECT_NEAR(c.Machine().m_CurrentStatePreviousTime, 0.5f, 1e-5f);
             EXPECT_FALSE(c.Machine().m_ActiveGotoState);
         }},
        {"a state's speed parameter and a zero speed", [] {
             StateMachineSpec spec;
             StateSpec a{"A", {0}, {}};
             a.speedParameter = "Level";
             // The parameter multiplies the speed: 0.5 x -2 = -1. The state's time advances by the
             // magnitude, so 0.1 seconds move it by 0.1, while the clips are given the signed
             // speed.
             a.speed = -2.0f;
             spec.states = {a};
             return spec;
         }(),
         [](Controller& c)
         {
             c.Step(0.1f);
             EXPECT_NEAR(c.Machine().m_CurrentStatePreviousTime, 0.1f, 1e-5f) << "0.5 x |-2| forwards";
             EXPECT_FLOAT_EQ(c.graph->mixers[0].inputs[0].inputs[0].settings.m_Speed, -2.0f) << "clips play backwards";
             // A parameter of 0 makes the whole speed 0. The duration then becomes infinite and
             // the time stays where it was instead of turning into an invalid number.
             c.SetFloat("Level", 0.0f);
             c.Step(0.1f);
             EXPECT_TRUE(std::isinf(c.Machine().m_CurrentStateDuration));
             EXPECT_NEAR(c.Machine().m_CurrentStatePreviousTime, 0.1f, 1e-5f);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new controller for each case keeps parameter values, triggers and pending gotos from
        // leaking into the next one.
        Controller controller(kParameters, c.machine);
        c.run(controller);
    }
}

TEST(StateMachineEvaluationTest, SelectorsSendTheirMessagesAndStopWithAnInvalidSender)
{
    memory::ChainedAllocator scratch(4096);
    StateMachineSpec spec;
    // The destination is an encoded selector index, not a state. It leads to selector 0, which is
    // put into the machine by hand below, before the first step.
    spec.states = {StateSpec{"A", {0}, {When(kSelectorStateEncoding, {{kConditionModeIf, "Flag"}})}},
                   StateSpec{"B", {1}, {}}, StateSpec{"C", {2}, {}}};
    Controller c(kParameters, spec);
    // Give the machine an entry selector routing to C when Go is set, else to nothing (state 0).
    StateMachineConstant& machine = *c.constant->m_StateMachineArray[0];
    auto* selectors = memory::NewArray<OffsetPtr<SelectorStateConstant>>(c.allocator, 1);
    SelectorStateConstant* entry = memory::New<SelectorStateConstant>(c.allocator);
    entry->m_IsEntry = true;
    entry->m_FullPathID = PathID("Base Layer.Sub");
    auto* transitions = memory::NewArray<OffsetPtr<SelectorTransitionConstant>>(c.allocator, 1);
    SelectorTransitionConstant* toC = memory::New<SelectorTransitionConstant>(c.allocator);
    // Index 2 is state C. The selector passes the transition on to it when the condition on Go,
    // attached below, holds.
    toC->m_Destination = 2;
    auto* conditions = memory::NewArray<OffsetPtr<ConditionConstant>>(c.allocator, 1);
    ConditionConstant* go = memory::New<ConditionConstant>(c.allocator);
    go->m_ConditionMode = kConditionModeIf;
    go->m_EventID = PathID("Go");
    conditions[0].Set(go);
    toC->m_ConditionConstantArray.Set(conditions, 1);
    transitions[0].Set(toC);
    entry->m_TransitionConstantArray.Set(transitions, 1);
    selectors[0].Set(entry);
    machine.m_SelectorStateConstantArray.Set(selectors, 1);

    c.Step(0.1f);
    // Two conditions decide in one step: Flag starts A's transition towards the selector, and Go
    // then selects C there. The recorded type therefore combines the normal and the entry flag.
    c.SetBool("Flag", true);
    c.SetBool("Go", true);
    c.Step(0.1f);
    ASSERT_TRUE(c.Machine().m_InTransition);
    EXPECT_EQ(c.Machine().m_NextStateIndex, 2u);
    EXPECT_EQ(c.Machine().m_TransitionType, uint32_t(kTransitionNormal | kTransitionEntry));
    ASSERT_EQ(c.sender.sent.size(), 1u);
    EXPECT_EQ(c.sender.sent[0], std::make_pair(PathID("Base Layer.Sub"), int32_t(kStateMachineEnter)));
    EXPECT_FALSE(c.GetBool("Go")) << "the selector's trigger is consumed";

    // A sender that goes invalid on the message stops the step where it stood.
    Controller stopped(kParameters, spec);
    // The selectors are shared and live in the allocator of c, which is declared earlier and so
    // outlives this controller.
    stopped.constant->m_StateMachineArray[0]->m_SelectorStateConstantArray.Set(selectors, 1);
    stopped.Step(0.1f);
    stopped.SetBool("Flag", true);
    // The sender is valid when the step begins and turns invalid during the send. Go is left clear
    // here, so the message does not depend on the selector finding a destination.
    stopped.sender.invalidateOnSend = true;
    stopped.Step(0.1f);
    EXPECT_EQ(stopped.sender.sent.size(), 1u);
    // The stop leaves the memory partly updated: the machine is already marked as in transition,
    // but no transition index has been stored.
    EXPECT_EQ(stopped.Machine().m_TransitionIndex, -1) << "stopped before the transition was recorded";
    EXPECT_TRUE(stopped.Machine().m_InTransition);
}
