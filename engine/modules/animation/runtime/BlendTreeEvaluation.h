// Blend tree evaluation: one `BlendTreeConstant` and the current parameter values become a list
// of weighted leaves (clip, weight, speed factor, mirror, cycle offset, leaf ordinal) and the
// tree's duration. Node kinds: 1D thresholds, 2D simple directional, 2D freeform directional,
// 2D freeform cartesian and direct. The input, output and workspace are created once per motion
// set with the largest node count of its state machine's trees and reused; evaluation allocates
// nothing. One thread per output and workspace.
#pragma once

#include "engine/modules/animation/runtime/BlendTreeConstant.h"
#include "engine/modules/animation/runtime/MuscleClip.h"
#include "engine/modules/animation/runtime/ValueArray.h"

#include <cstdint>

namespace quorvin
{

struct BlendTreeInput
{
    const ValueArrayConstant* m_Values = nullptr;
    const ValueArray* m_ValueArray = nullptr;
};

struct BlendTreeLeaf
{
    float m_Weight = 0.0f;
    int32_t m_ClipIndex = 0; // −1 ends the list
    float m_SpeedFactor = 1.0f;
    bool m_Mirror = false;
    float m_CycleOffset = 0.0f;
    int32_t m_LeafOrdinal = 0;
};

struct BlendTreeOutput
{
    OffsetPtr<BlendTreeLeaf> m_Leaves;
    uint32_t m_Capacity = 0;
    float m_Duration = 0.0f;
};

struct BlendTreeWorkspace
{
    OffsetPtr<float> m_NodeWeights;
    OffsetPtr<float> m_ChildWeights;
    OffsetPtr<float> m_WorkPairs; // two per child
    uint32_t m_Capacity = 0;
};

BlendTreeInput* CreateBlendTreeInput(memory::Allocator& allocator);
void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& allocator);
BlendTreeOutput* CreateBlendTreeOutput(uint32_t capacity, memory::Allocator& allocator);
void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator);
BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t capacity, memory::Allocator& allocator);
void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator);

// The controller's clip list: per clip ID the clip's constant, or null.
struct ClipList
{
    const ClipMuscleConstant* const* m_Clips = nullptr;
    uint32_t m_Count = 0;
};

// A tree with more nodes than the records' capacity yields no leaves and duration 1.
void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, const ClipList& clips);
// The child weights of one 1D or 2D node (kinds 0 to 3) at (x, y) into `childWeights`.
void GetBlendWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* childWeights, float x,
                     float y);

} // namespace quorvin
