// `UI::CanvasRenderer` (class 222 "CanvasRenderer", base Component): one drawable UI element as
// the managed UI hands it to its canvas: a mesh, materials (and pop materials drawn again after the
// element's children), a texture, a colour, an optional clip rectangle and a cull switch. Changes
// are recorded as dirty bits, the renderer is queued with its canvas, and once a frame the canvas
// has it copy what changed into its instruction(s) (`Synchronise`). No serialized state of its own.
// Main thread only; the mesh data it holds is reference counted (atomically) so that batching jobs
// can keep it alive.
#pragma once

#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Objects/Component.h"
#include "engine/ui/canvas/CanvasBatchTypes.h"
#include "engine/ui/canvas/CanvasInstructionList.h"

#include <cstdint>
#include <vector>

class Mesh;
class SharedMeshData;

namespace Nuvra
{
class Texture;
}

namespace UI
{
class Canvas;

class CanvasRenderer : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 222;

    enum DirtyBits : uint16_t
    {
        kDirtyCanvasBounds = 0x001,
        kDirtyMatrix = 0x002,
        kDirtyLocalBounds = 0x004,
        kDirtyMaterials = 0x008,
        kDirtyClip = 0x010,
        kDirtyMesh = 0x020,
        kDirtyColor = 0x040,
        kDirtyAlpha = 0x080,
        kDirtySlot = 0x100,
        kDirtyCull = 0x200,
        kDirtyInactiveSync = 0x400,
        kDirtyRebatch = 0x800,
    };

    CanvasRenderer(MemLabel label, ObjectCreationMode mode);
    ~CanvasRenderer() override;

    int32_t GetClassID() const override { return kClassID; }
    // Detaches both slots, clears, leaves the dirty set.
    void CleanupBeforeDestroy() override;
    // Finds the canvas when active, not a bit-1 load and not yet assigned, and marks it (and its
    // parents up to one with instructions) for reorder.
    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;

    void SetColor(const ColorRGBAf& color);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void EnableRectClipping(const float rect[4]);
    void DisableRectClipping();
    void SetHasPopInstruction(bool value);
    bool GetHasPopInstruction() const { return m_HasPopInstruction != 0; }
    int32_t GetMaterialCount() const { return int32_t(m_Materials.size()); }
    // A negative count sets 0 slots.
    void SetMaterialCount(int32_t count);
    // Logs "Failed setting material. Index is out of bounds." for a bad index.
    void SetMaterial(int32_t materialInstanceID, int32_t index);
    int32_t GetMaterial(int32_t index) const;
    int32_t GetPopMaterialCount() const { return int32_t(m_PopMaterials.size()); }
    void SetPopMaterialCount(int32_t count);
    void SetPopMaterial(int32_t materialInstanceID, int32_t index);
    void SetTexture(Nuvra::Texture* texture);
    int32_t GetTexture() const { return m_Texture; }
    void SetMesh(Mesh* mesh);
    void Clear();
    bool GetCull() const { return m_Cull != 0; }
    void SetCull(bool cull);
    int32_t GetAbsoluteDepth() const { return m_MainSlot.IsAssigned() ? m_MainSlot.drawOrder : -1; }
    bool HasMoved() const { return (m_Dirty & 0x407) != 0; }
    uint16_t GetDirtyBits() const { return m_Dirty; }

    Canvas* GetCanvas() const { return m_Canvas; }
    void SetCanvasInternal(Canvas* canvas) { m_Canvas = canvas; }
    InstructionSlot& GetMainSlot() { return m_MainSlot; }
    InstructionSlot& GetPopSlot() { return m_PopSlot; }
    void SetReevaluate() { m_Reevaluate = 1; }
    // Called by the canvas's rebuild: the slot takes the new instruction; contributions reset, all
    // bits set, queued.
    void AssignSlot(InstructionSlot& slot, CanvasInstructionList& list, int32_t instructionIndex, int32_t slotIndex);
    // Releases the slot's instruction mesh, clears its slot-list entry, resets it and marks the
    // list for reorder.
    void DetachSlot(InstructionSlot& slot);
    // Copies the dirty parts into the instruction(s); see the class comment.
    void Synchronise();
    // The "OnTransformChanged" handler.
    void OnTransformChanged(int32_t mask);
    // Sets bits and queues the renderer with its canvas (when that canvas's game object is active).
    void SetDirty(uint16_t bits);

    static void RegisterClassRecord();
    static void InitializeClass();

private:
    void UpdateContributions();
    void WriteSlot(InstructionSlot& slot, bool pop, uint16_t bits, bool& rebatch);
    void LeaveDirtySet();
    void ReleaseMesh();

    ColorRGBAf m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    SharedMeshData* m_Mesh = nullptr;
    MinMaxAABB m_LocalBounds;
    std::vector<CanvasSubmesh> m_Submeshes;
    std::vector<int32_t> m_Materials;
    std::vector<int32_t> m_PopMaterials;
    int32_t m_Texture = 0;
    uint32_t m_DeviceTexture = 0;
    uint8_t m_AlphaTexture = 0;
    uint16_t m_Dirty = 0;
    uint8_t m_Cull = 0;
    uint8_t m_Clip = 0;
    float m_ClipRect[4] = {};
    uint8_t m_HasPopInstruction = 0;
    Canvas* m_Canvas = nullptr;
    int32_t m_VertexContribution = 0;
    int32_t m_IndexContribution = 0;
    uint8_t m_Reevaluate = 0;
    InstructionSlot m_MainSlot;
    InstructionSlot m_PopSlot;
};
} // namespace UI
