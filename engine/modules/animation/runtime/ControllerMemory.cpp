/*
 * Builds and frees the three per-instance records of a controller, sizing their arrays from the
 * `ControllerConstant` passed in. Each create function allocates the outer record first, then its
 * arrays, and stores a count of 0 where an array came back null, so loops driven by those counts
 * do not index a missing array. The destroy functions work from the stored counts and pointers
 * alone and never see the constant. They release sub-records before the arrays that point to them,
 * and the outer record last.
 */
#include "engine/modules/animation/runtime/ControllerMemory.h"

#include "engine/modules/animation/runtime/ValueArrayOperations.h"

namespace quorvin
{

// Returns null only when the record itself cannot be allocated. If an inner array fails, the
// caller still gets a record, with that array's count at 0.
ControllerMemory* CreateControllerMemory(const ControllerConstant& constant, memory::Allocator& allocator)
{
    ControllerMemory* memory = memory::New<ControllerMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    const uint32_t machines = constant.m_StateMachineArray.size();
    memory->m_StateMachineMemory.Set(memory::NewArray<OffsetPtr<StateMachineMemory>>(allocator, machines));
    memory->m_StateMachineCount = memory->m_StateMachineMemory.IsNull() ? 0 : machines;
    const uint32_t layers = constant.m_LayerArray.size();
    memory->m_LayerWeights.Set(memory::NewArray<float>(allocator, layers));
    memory->m_LayerCount = memory->m_LayerWeights.IsNull() ? 0 : layers;
    memory->m_Values.Set(CreateValueArray(constant.m_Values.Get(), allocator));
    // Defaults are copied only when both arrays exist; otherwise the values stay as
    // `CreateValueArray` left them.
    if (!memory->m_Values.IsNull() && !constant.m_DefaultValues.IsNull())
        CopyValueArray(*constant.m_DefaultValues.Get(), *memory->m_Values.Get());
    memory->m_FirstEval = 0;
    // The bound is the stored count, not `layers`, so a failed weight array is not written. A null
    // layer entry gets weight 0.
    for (uint32_t i = 0; i < memory->m_LayerCount; ++i)
    {
        const LayerConstant* layer = constant.m_LayerArray[i].Get();
        memory->m_LayerWeights[i] = layer != nullptr ? layer->m_DefaultWeight : 0.0f;
    }
    // A null machine entry is skipped but keeps its slot, so index i refers to the same machine
    // here, in the constant and in the workspace.
    for (uint32_t i = 0; i < memory->m_StateMachineCount; ++i)
        if (const StateMachineConstant* machine = constant.m_StateMachineArray[i].Get())
            memory->m_StateMachineMemory[i].Set(CreateStateMachineMemory(*machine, allocator));
    return memory;
}

void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    // The machine records are reachable only through this pointer array, so they must go before
    // the array is freed below.
    for (uint32_t i = 0; i < memory->m_StateMachineCount; ++i)
        DestroyStateMachineMemory(memory->m_StateMachineMemory[i].Get(), allocator);
    DestroyValueArray(memory->m_Values.Get(), allocator);
    if (!memory->m_LayerWeights.IsNull())
        allocator.Deallocate(memory->m_LayerWeights.Get());
    if (!memory->m_StateMachineMemory.IsNull())
        allocator.Deallocate(memory->m_StateMachineMemory.Get());
    allocator.Deallocate(memory);
}

ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& constant, memory::Allocator& allocator)
{
    ControllerWorkspace* workspace = memory::New<ControllerWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    const uint32_t machines = constant.m_StateMachineArray.size();
    workspace->m_StateMachineWorkspace.Set(memory::NewArray<OffsetPtr<StateMachineWorkspace>>(allocator, machines));
    workspace->m_StateMachineOutput.Set(memory::NewArray<OffsetPtr<StateMachineOutput>>(allocator, machines));
    // One count guards two parallel arrays: if either is null it becomes 0, and neither is
    // indexed.
    workspace->m_StateMachineCount =
        workspace->m_StateMachineWorkspace.IsNull() || workspace->m_StateMachineOutput.IsNull() ? 0 : machines;

    // The weight buffer is sized for the largest machine, not for the sum: motion-set counts of 2,
    // 5 and 3 give 5 weights.
    uint32_t motionSets = 0;
    for (uint32_t i = 0; i < workspace->m_StateMachineCount; ++i)
        if (const StateMachineConstant* machine = constant.m_StateMachineArray[i].Get())
            motionSets = machine->m_MotionSetCount > motionSets ? machine->m_MotionSetCount : motionSets;
    workspace->m_MotionSetWeights.Set(memory::NewArray<float>(allocator, motionSets));
    workspace->m_MotionSetWeightCount = workspace->m_MotionSetWeights.IsNull() ? 0 : motionSets;

    // Unlike the loop in `CreateControllerMemory`, this one fills every slot; a null machine gets
    // an output and a workspace made for 0 sets and 0 nodes.
    for (uint32_t i = 0; i < workspace->m_StateMachineCount; ++i)
    {
        const StateMachineConstant* machine = constant.m_StateMachineArray[i].Get();
        const uint32_t sets = machine != nullptr ? machine->m_MotionSetCount : 0;
        const uint32_t capacity = machine != nullptr ? GetLargestBlendTreeNodeCount(*machine) : 0;
        workspace->m_StateMachineOutput[i].Set(CreateStateMachineOutput(allocator));
        workspace->m_StateMachineWorkspace[i].Set(CreateStateMachineWorkspace(sets, capacity, allocator));
    }

    const ValueArrayConstant* values = constant.m_Values.Get();
    uint32_t flags = 0;
    // Each comparison adds 0 or 1, so two bools, one trigger and one parameter of another type
    // give 3. A null value array gives 0.
    for (uint32_t i = 0; values != nullptr && i < values->m_ValueArray.size(); ++i)
        flags += values->m_ValueArray[i].m_Type == kBoolType || values->m_ValueArray[i].m_Type == kTriggerType;
    workspace->m_ConsumedTriggers.Set(memory::NewArray<bool>(allocator, flags));
    workspace->m_ConsumedTriggerCount = workspace->m_ConsumedTriggers.IsNull() ? 0 : flags;
    return workspace;
}

void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    for (uint32_t i = 0; i < workspace->m_StateMachineCount; ++i)
    {
        DestroyStateMachineOutput(workspace->m_StateMachineOutput[i].Get(), allocator);
        DestroyStateMachineWorkspace(workspace->m_StateMachineWorkspace[i].Get(), allocator);
    }
    if (!workspace->m_MotionSetWeights.IsNull())
        allocator.Deallocate(workspace->m_MotionSetWeights.Get());
    if (!workspace->m_ConsumedTriggers.IsNull())
        allocator.Deallocate(workspace->m_ConsumedTriggers.Get());
    // Tests the pointer, not the count: when only one of the two machine arrays was allocated the
    // count is 0, yet that array still has to be freed.
    if (!workspace->m_StateMachineWorkspace.IsNull())
        allocator.Deallocate(workspace->m_StateMachineWorkspace.Get());
    if (!workspace->m_StateMachineOutput.IsNull())
        allocator.Deallocate(workspace->m_StateMachineOutput.Get());
    allocator.Deallocate(workspace);
}

ControllerInput* CreateControllerInput(const ControllerConstant& constant, memory::Allocator& allocator)
{
    ControllerInput* input = memory::New<ControllerInput>(allocator);
    if (input == nullptr)
        return nullptr;
    const uint32_t layers = constant.m_LayerArray.size();
    input->m_GotoStateInfos.Set(memory::NewArray<GotoStateInfo>(allocator, layers));
    // As in the other records, a null request array is stored as 0 layers.
    input->m_LayerCount = input->m_GotoStateInfos.IsNull() ? 0 : layers;
    return input;
}

void DestroyControllerInput(ControllerInput* input, memory::Allocator& allocator)
{
    if (input == nullptr)
        return;
    if (!input->m_GotoStateInfos.IsNull())
        allocator.Deallocate(input->m_GotoStateInfos.Get());
    allocator.Deallocate(input);
}

} // namespace quorvin
