// `UI::CanvasInstructionList`: one canvas's renderer instructions in hierarchy order (one per
// renderer slot, plus one marker per nested canvas), the slot of each renderer instruction, the
// root-space matrix and the vertex and index totals the canvas's buffers are sized from.
// `UI::InstructionSlot`: a renderer's reference to its instruction. Main thread only.
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/ui/canvas/CanvasBatchTypes.h"

#include <cstdint>
#include <vector>

namespace UI
{
class Canvas;
struct CanvasInstructionList;

struct InstructionSlot
{
    // Null while unassigned.
    CanvasInstructionList* list = nullptr;
    int32_t instructionIndex = -1;
    int32_t slotIndex = -1;
    // The renderer's absolute depth.
    int32_t drawOrder = -1;

    bool IsAssigned() const { return list != nullptr; }
    void Reset() { *this = InstructionSlot(); }
};

struct CanvasInstructionList
{
    enum Flags : uint16_t
    {
        kRebatch = 2,
        kReorder = 4,
    };

    Canvas* owner = nullptr;
    Matrix4x4f rootSpaceMatrix = CanvasIdentityMatrix();
    std::vector<InstructionSlot*> slots;
    std::vector<CanvasInstruction> instructions;
    int32_t totalVertices = 0;
    int32_t totalIndices = 0;
    uint16_t flags = kRebatch | kReorder;

    void MarkReorder() { flags |= kReorder | kRebatch; }
    void MarkRebatch() { flags |= kRebatch; }
    bool NeedsReorder() const { return (flags & kReorder) != 0; }
    bool NeedsRebatch() const { return (flags & kRebatch) != 0; }
    // Detaches every slot that still points here, drops the instructions' mesh references and
    // zeroes the totals.
    void Empty();
};
} // namespace UI
