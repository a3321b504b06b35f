// Builders of animator controllers for tests, fuzz seeds, benchmarks and the demo, from short
// descriptions: parameters by name and kind, states with their motions (none, one clip, or a 1D
// blend tree over "Speed" of several clips) and transitions with their conditions, any-state
// transitions, and layers. Names hash as the runtime does (CRC-32); a state's path ID is
// "Base Layer.<name>" (or "<layer name>.<name>") and its full path ID the same. Everything is made
// in the caller's allocator.
#pragma once

#include "engine/modules/animation/runtime/ControllerConstant.h"

#include <cstdint>
#include <string>
#include <vector>

class AnimatorController;

namespace animationfixtures
{

struct ParameterSpec
{
    const char* name;
    uint32_t type; // quorvin::ValueType
    float defaultValue = 0.0f;
};

struct ConditionSpec
{
    uint32_t mode;
    const char* parameter;
    float threshold = 0.0f;
};

struct TransitionSpec
{
    uint32_t destination = 0;
    float duration = 0.25f;
    bool hasExitTime = false;
    float exitTime = 0.9f;
    std::vector<ConditionSpec> conditions;
    int32_t interruptionSource = 0;
    bool orderedInterruption = true;
    bool canTransitionToSelf = false;
    bool fixedDuration = false;
    float offset = 0.0f;
};

struct StateSpec
{
    const char* name = nullptr;
    // Clip IDs: none (no motion), one (a single leaf) or several (a 1D tree over "Speed" with
    // thresholds 0, 1, 2 ...). Every leaf lasts `leafDuration` seconds.
    std::vector<uint32_t> clips{};
    std::vector<TransitionSpec> transitions{};
    float speed = 1.0f;
    float leafDuration = 1.0f;
    bool loop = true;
    bool writeDefaultValues = true;
    const char* speedParameter = nullptr;
    bool mirror = false;
};

struct StateMachineSpec
{
    std::vector<StateSpec> states;
    std::vector<TransitionSpec> anyState;
    uint32_t defaultState = 0;
    uint32_t motionSetCount = 1;
    const char* layerName = "Base Layer";
};

struct LayerSpec
{
    uint32_t stateMachine = 0;
    uint32_t motionSet = 0;
    float defaultWeight = 1.0f;
    bool additive = false;
    bool syncedAffectsTiming = false;
};

quorvin::ValueArrayConstant* BuildParameters(const std::vector<ParameterSpec>& parameters,
                                             quorvin::memory::Allocator& allocator);
quorvin::StateMachineConstant* BuildStateMachineFrom(const StateMachineSpec& spec,
                                                     quorvin::memory::Allocator& allocator);
quorvin::ControllerConstant* BuildControllerFrom(const std::vector<ParameterSpec>& parameters,
                                                 const std::vector<StateMachineSpec>& machines,
                                                 const std::vector<LayerSpec>& layers,
                                                 quorvin::memory::Allocator& allocator);

// The locomotion controller of the skinned humanoid: parameters "Walk" (trigger), "Speed" (float,
// 1) and "Moving" (bool); layer "Base Layer" with Idle (clip 0) and Walk (a 1D tree of clips 1, 2,
// 3 over "Speed"); Idle goes to Walk on the trigger (0.25 of Idle), Walk back to Idle at exit time
// 0.9 when "Moving" is clear; and an additive second layer "Upper" at weight 0.5 whose single
// state plays clip 0.
quorvin::ControllerConstant* BuildLocomotionController(quorvin::memory::Allocator& allocator);
// The names of that controller's states, parameters and layers by their hashes.
std::vector<std::pair<uint32_t, std::string>> LocomotionControllerNames();

// The battle unit controller of the skinned humanoid, over the parameters the game's animator
// state kinds set: "InAction" (bool), "Variant" and "Action" (ints), "Speed" (float, 0), "Move"
// (float, 1: the stand) and the triggers "Hit", "Attack", "Skill" and "Arrive"; one layer "Base
// Layer" with Idle (clip 0), Walk (a 1D tree of clips 1, 2, 3 over "Speed"), Attack (clip 4), Hit
// (clip 5), SkillHit (clip 6, the fall) and Arrive (clip 0 once at speed 2: the stand a unit
// takes on arriving at its slot). Idle walks while "Speed" is above 0.5 and Walk stands below it; Attack, Hit and
// Arrive play once and go back to Idle at exit time 0.9; the fall stays. From any state:
// "Skill" with "InAction" falls (SkillHit, the state a unit view waits on before its body leaves
// the field), "Arrive" arrives, "Hit" takes the hit, "Attack" and "Skill" without "InAction"
// attack.
quorvin::ControllerConstant* BuildBattleUnitController(quorvin::memory::Allocator& allocator);
// The names of its states (a state's name and a parameter's can be the same), parameters and layer.
std::vector<std::pair<uint32_t, std::string>> BattleUnitControllerNames();

// Puts a state machine behaviour (the instance ID of a MonoBehaviour of a StateMachineBehaviour
// script class, e.g. the test runtime's) on the state of full path `statePath` in layer `layer` of
// `controller`'s behaviour table, after the behaviours already there for that state.
void AddStateBehaviour(AnimatorController& controller, const char* statePath, int32_t layer, int32_t behaviour);

} // namespace animationfixtures
