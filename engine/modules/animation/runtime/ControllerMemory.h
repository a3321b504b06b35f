// The per-instance records of an animator controller, built from its `ControllerConstant`:
// - `ControllerMemory`: what persists from frame to frame: one `StateMachineMemory` per state
//   machine (each in its default state), the layer weights (from the layers' default weights), the
//   parameter values (from the constant's defaults) and the evaluation counter (0 until the first
//   evaluation with a non-zero delta time, 1 during it, 2 afterwards);
// - `ControllerWorkspace`: what a step may rebuild: per state machine a workspace (blend-tree
//   records per motion set, sized by its largest tree) and an output, the consumed-trigger flags
//   (one per bool or trigger slot), the motion-set weights and the IK-on-feet summary;
// - `ControllerInput`: the playback speed and one goto request per layer.
// The controller playable creates the three when it binds a controller and destroys them when it
// unbinds. Records follow the runtime's create and destroy convention (Memory.h).
#pragma once

#include "engine/modules/animation/runtime/ControllerConstant.h"
#include "engine/modules/animation/runtime/StateMachineEvaluation.h"

#include <cstdint>

namespace quorvin
{

struct ControllerMemory
{
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineMemory>> m_StateMachineMemory;
    uint32_t m_LayerCount = 0;
    OffsetPtr<float> m_LayerWeights;
    OffsetPtr<ValueArray> m_Values;
    int32_t m_FirstEval = 0;
};

struct ControllerWorkspace
{
    OffsetPtr<OffsetPtr<StateMachineWorkspace>> m_StateMachineWorkspace;
    OffsetPtr<OffsetPtr<StateMachineOutput>> m_StateMachineOutput;
    // Indexed by the bool slot of a bool or trigger parameter; null without one.
    OffsetPtr<bool> m_ConsumedTriggers;
    uint32_t m_ConsumedTriggerCount = 0;
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<float> m_MotionSetWeights;
    uint32_t m_MotionSetWeightCount = 0;
    bool m_IKOnFeet = false;
};

struct ControllerInput
{
    float m_Speed = 1.0f;
    uint32_t m_LayerCount = 0;
    OffsetPtr<GotoStateInfo> m_GotoStateInfos;
};

ControllerMemory* CreateControllerMemory(const ControllerConstant& constant, memory::Allocator& allocator);
void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator);
ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& constant, memory::Allocator& allocator);
void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator);
ControllerInput* CreateControllerInput(const ControllerConstant& constant, memory::Allocator& allocator);
void DestroyControllerInput(ControllerInput* input, memory::Allocator& allocator);

} // namespace quorvin
