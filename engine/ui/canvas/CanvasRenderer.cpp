/*
 * Holds what one UI element draws with and copies it into the instructions of its canvas. Setters
 * store a value on the renderer and call SetDirty, which records bits and queues the renderer with
 * CanvasManager; Synchronise later has WriteSlot copy the parts named by those bits into the main
 * and pop instructions. AssignSlot ties the renderer to a place in a CanvasInstructionList, and
 * DetachSlot undoes that. Changes to the set or order of instructions mark the list for reorder,
 * while changes to their contents mark it for rebatch. Renderer and instruction each hold their
 * own reference on the shared mesh data.
 */
#include "engine/ui/canvas/CanvasRenderer.h"

#include "engine/core/Geometry/AABBUtility.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/textures/BuiltinTextures.h"
#include "engine/gfx/textures/Texture.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasManager.h"

#include <algorithm>
#include <cstring>

namespace UI
{
namespace
{
const char kMaterialIndexError[] = "Failed setting material. Index is out of bounds.";
constexpr int kAlpha8Format = 1;

void HandleRendererTransformChanged(Nuvra::Object* receiver, int32_t, MessageData& data)
{
    static_cast<CanvasRenderer*>(static_cast<Nuvra::Component*>(receiver))->OnTransformChanged(data.intValue);
}

// The inherited alpha is not computed here; WriteSlot reads it again through GetGroupAlpha, so
// several group changes before a synchronise cost one walk.
void HandleGroupChanged(Nuvra::Object* receiver, int32_t, MessageData&)
{
    static_cast<CanvasRenderer*>(static_cast<Nuvra::Component*>(receiver))
        ->SetDirty(CanvasRenderer::kDirtyAlpha | CanvasRenderer::kDirtyRebatch);
}

Canvas* FindCanvasOf(const Nuvra::Component& component)
{
    Nuvra::GameObject* go = component.GetGameObjectPtr();
    return go != nullptr ? static_cast<Canvas*>(go->GetComponentInParents(Canvas::kClassID)) : nullptr;
}

// No texture samples the built-in white texture (0 when it does not exist).
uint32_t WhiteTextureID()
{
    const Nuvra::Texture2D* white = Nuvra::GetWhiteTexture();
    return white != nullptr ? white->GetTextureID() : 0;
}

// Marks the canvas and its parents for reorder until one that already has instructions was marked.
void MarkReorderUp(Canvas* canvas)
{
    for (Canvas* c = canvas; c != nullptr; c = c->GetParentCanvas())
    {
        c->MarkReorder();
        if (!c->GetInstructionList().instructions.empty())
            break;
    }
}
} // namespace

void CanvasInstructionList::Empty()
{
    // Entries may be null after DetachSlot, and a slot may have been assigned to another list
    // since; resetting that one would cut the renderer off from its new list.
    for (InstructionSlot* slot : slots)
        if (slot != nullptr && slot->list == this)
            slot->Reset();
    for (CanvasInstruction& in : instructions)
        if (in.mesh != nullptr)
        {
            // Gives back the reference WriteSlot took for this instruction; the renderer's own
            // reference is untouched.
            in.mesh->Release(kMemVertexData);
            in.mesh = nullptr;
        }
    slots.clear();
    instructions.clear();
    totalVertices = 0;
    totalIndices = 0;
}

CanvasRenderer::CanvasRenderer(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}

// CleanupBeforeDestroy has normally released the mesh by now, and then this call finds null and
// does nothing.
CanvasRenderer::~CanvasRenderer()
{
    ReleaseMesh();
}

void CanvasRenderer::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Component::kClassID, &Component::RegisterClassRecord, "CanvasRenderer",
                          int32_t(sizeof(CanvasRenderer)), &ProduceObjectOfClass<CanvasRenderer>, false);
}

void CanvasRenderer::InitializeClass()
{
    RegisterMessage(kClassID, kOnTransformChanged, &HandleRendererTransformChanged, kMessageArgumentInt);
    RegisterMessage(kClassID, kOnCanvasGroupChanged, &HandleGroupChanged, kMessageArgumentNone);
}

void CanvasRenderer::ReleaseMesh()
{
    if (m_Mesh != nullptr)
    {
        m_Mesh->Release(kMemVertexData);
        m_Mesh = nullptr;
    }
}

// The order matters. Slots are detached while their lists can still be reached, and LeaveDirtySet
// has to follow Clear, because Clear calls SetDirty and can queue the renderer again; the manager
// would then keep a pointer to a destroyed object.
void CanvasRenderer::CleanupBeforeDestroy()
{
    DetachSlot(m_MainSlot);
    DetachSlot(m_PopSlot);
    Clear();
    LeaveDirtySet();
    Component::CleanupBeforeDestroy();
}

void CanvasRenderer::OnAfterLoad(int mode)
{
    Component::OnAfterLoad(mode);
    Nuvra::GameObject* go = GetGameObjectPtr();
    // A renderer that already has a slot is known to its canvas, so only an active one without a
    // slot asks to be picked up. MarkReorderUp accepts a null canvas.
    if (go != nullptr && go->IsActiveInHierarchy() && (mode & 2) == 0 && !m_MainSlot.IsAssigned())
    {
        m_Canvas = FindCanvasOf(*this);
        MarkReorderUp(m_Canvas);
    }
}

void CanvasRenderer::CheckConsistency()
{
    Component::CheckConsistency();
    if (m_MainSlot.IsAssigned())
        m_MainSlot.list->MarkReorder();
}

// The dirty sets are keyed by canvas, so this must run while m_Canvas still names the canvas the
// renderer was queued under.
void CanvasRenderer::LeaveDirtySet()
{
    if (m_Canvas != nullptr)
        if (CanvasManager* manager = CanvasManager::Get())
            manager->RemoveDirtyRenderer(*m_Canvas, *this);
}

void CanvasRenderer::SetDirty(uint16_t bits)
{
    // The bits are kept even when the renderer cannot be queued for lack of an active canvas. They
    // add up until a Synchronise that gets as far as writing the slots clears them.
    m_Dirty |= bits;
    if (m_Canvas == nullptr)
        return;
    Nuvra::GameObject* go = m_Canvas->GetGameObjectPtr();
    if (go == nullptr || !go->IsActiveInHierarchy())
        return;
    if (CanvasManager* manager = CanvasManager::Get())
        manager->AddDirtyRenderer(*m_Canvas, *this);
}

void CanvasRenderer::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    SetDirty(kDirtyColor | kDirtyRebatch);
}

void CanvasRenderer::EnableRectClipping(const float rect[4])
{
    // The clip flag is tested too, since DisableRectClipping leaves the old rectangle in place:
    // enabling the same rectangle again must still count as a change.
    if (m_Clip != 0 && std::memcmp(m_ClipRect, rect, sizeof(m_ClipRect)) == 0)
        return;
    std::memcpy(m_ClipRect, rect, sizeof(m_ClipRect));
    m_Clip = 1;
    SetDirty(kDirtyClip | kDirtyRebatch);
}

void CanvasRenderer::DisableRectClipping()
{
    if (m_Clip == 0)
        return;
    m_Clip = 0;
    SetDirty(kDirtyClip | kDirtyRebatch);
}

void CanvasRenderer::SetHasPopInstruction(bool value)
{
    if (uint8_t(value) == m_HasPopInstruction)
        return;
    m_HasPopInstruction = value ? 1 : 0;
    // The pop instruction changes how many instructions the canvas needs, which a dirty bit cannot
    // express, so the list has to be rebuilt.
    if (m_Canvas != nullptr)
        m_Canvas->MarkReorder();
}

void CanvasRenderer::SetMaterialCount(int32_t count)
{
    // A negative count is treated as 0. Growing the list fills the new entries with 0, and
    // shrinking it drops the last ones.
    count = std::max(count, 0);
    if (count == GetMaterialCount())
        return;
    m_Materials.resize(size_t(count), 0);
    SetDirty(kDirtyMaterials | kDirtyRebatch);
}

void CanvasRenderer::SetMaterial(int32_t materialInstanceID, int32_t index)
{
    // The index must lie below the count set by SetMaterialCount; the list does not grow here.
    // With a count of 2, index 2 logs the error and changes nothing.
    if (index < 0 || index >= GetMaterialCount())
    {
        NUVRA_ERROR_MSG(kMaterialIndexError);
        return;
    }
    if (m_Materials[size_t(index)] == materialInstanceID)
        return;
    m_Materials[size_t(index)] = materialInstanceID;
    SetDirty(kDirtyMaterials | kDirtyRebatch);
}

// Unlike SetMaterial, an index out of range is answered with 0 and no error.
int32_t CanvasRenderer::GetMaterial(int32_t index) const
{
    return index >= 0 && index < GetMaterialCount() ? m_Materials[size_t(index)] : 0;
}

// The pop materials form a separate list with the same rules as the main one; WriteSlot uses it
// for the pop slot only.
void CanvasRenderer::SetPopMaterialCount(int32_t count)
{
    count = std::max(count, 0);
    if (count == GetPopMaterialCount())
        return;
    m_PopMaterials.resize(size_t(count), 0);
    SetDirty(kDirtyMaterials | kDirtyRebatch);
}

void CanvasRenderer::SetPopMaterial(int32_t materialInstanceID, int32_t index)
{
    if (index < 0 || index >= GetPopMaterialCount())
    {
        NUVRA_ERROR_MSG(kMaterialIndexError);
        return;
    }
    if (m_PopMaterials[size_t(index)] == materialInstanceID)
        return;
    m_PopMaterials[size_t(index)] = materialInstanceID;
    SetDirty(kDirtyMaterials | kDirtyRebatch);
}

void CanvasRenderer::SetTexture(Nuvra::Texture* texture)
{
    const int32_t id = texture != nullptr ? texture->GetInstanceID() : 0;
    uint8_t alpha = 0;
    // The class is checked before the cast because only a Texture2D is asked for its format; other
    // textures leave the flag at 0.
    if (texture != nullptr && texture->GetClassID() == Nuvra::Texture2D::kClassID)
        alpha = static_cast<Nuvra::Texture2D*>(texture)->GetTextureFormat() == kAlpha8Format ? 1 : 0;
    if (id == m_Texture && alpha == m_AlphaTexture)
        return;
    m_Texture = id;
    m_AlphaTexture = alpha;
    m_DeviceTexture = texture != nullptr ? texture->GetTextureID() : 0;
    SetDirty(kDirtyMaterials | kDirtyRebatch);
}

void CanvasRenderer::SetMesh(Mesh* mesh)
{
    ReleaseMesh();
    m_Submeshes.clear();
    m_LocalBounds.Init();
    if (mesh != nullptr)
    {
        // The renderer keeps a counted reference to the shared vertex data, not the Mesh object
        // itself; ReleaseMesh gives it back.
        m_Mesh = mesh->TakeSharedDataReference();
        const AABB& b = mesh->GetBounds();
        // Converts centre and extent to minimum and maximum: a centre of 5 with an extent of 2
        // gives 3 to 7 on that axis.
        m_LocalBounds = MinMaxAABB(b.m_Center - b.m_Extent, b.m_Center + b.m_Extent);
        for (int i = 0; i < mesh->GetSubMeshCount(); ++i)
        {
            const SubMesh& s = mesh->GetSubMesh(i);
            // All submeshes are stored; the limit of kMaxCanvasMaterialSlots is applied where they
            // are counted and written.
            m_Submeshes.push_back(CanvasSubmesh{s.firstByte, s.indexCount, s.firstVertex, s.vertexCount});
        }
    }
    SetDirty(0x825);
}

// Resets the mesh, colour, materials and texture. The clip rectangle, cull flag and pop materials
// keep their values.
void CanvasRenderer::Clear()
{
    SetMesh(nullptr);
    m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    SetMaterialCount(0);
    SetTexture(nullptr);
    SetDirty(0xC6D);
}

void CanvasRenderer::SetCull(bool cull)
{
    if (uint8_t(cull) == m_Cull)
        return;
    m_Cull = cull ? 1 : 0;
    SetDirty(kDirtyCull | kDirtyRebatch);
}

void CanvasRenderer::AssignSlot(InstructionSlot& slot, CanvasInstructionList& list, int32_t instructionIndex,
                                int32_t slotIndex)
{
    slot.list = &list;
    slot.instructionIndex = instructionIndex;
    slot.slotIndex = slotIndex;
    m_Canvas = list.owner;
    // The list being filled has not counted this renderer yet. If an old share of 4 vertices
    // stayed here, an unchanged mesh would give a difference of 0 and the new total would lack
    // those 4.
    m_VertexContribution = 0;
    m_IndexContribution = 0;
    SetDirty(0xBFF);
    list.MarkReorder();
}

void CanvasRenderer::DetachSlot(InstructionSlot& slot)
{
    // Kept in a local because Reset clears the slot's list pointer before the list is marked.
    CanvasInstructionList* list = slot.list;
    if (list == nullptr)
        return;
    // The indices are checked against the current sizes, so a slot whose place no longer exists is
    // still reset without touching the vectors.
    if (slot.instructionIndex >= 0 && size_t(slot.instructionIndex) < list->instructions.size())
    {
        CanvasInstruction& in = list->instructions[size_t(slot.instructionIndex)];
        if (in.mesh != nullptr)
        {
            in.mesh->Release(kMemVertexData);
            in.mesh = nullptr;
        }
    }
    if (slot.slotIndex >= 0 && size_t(slot.slotIndex) < list->slots.size())
        list->slots[size_t(slot.slotIndex)] = nullptr;
    slot.Reset();
    list->MarkReorder();
}

// Keeps the list totals right by adding only the difference from the last share. Two submeshes of
// 4 vertices and 6 indices add 8 and 12 at first; if the renderer is culled later, its share
// becomes 0 and the same 8 and 12 are taken off again.
void CanvasRenderer::UpdateContributions()
{
    int32_t vertices = 0;
    int32_t indices = 0;
    if (m_Canvas != nullptr && m_Cull == 0)
    {
        const size_t n = std::min<size_t>(m_Submeshes.size(), kMaxCanvasMaterialSlots);
        for (size_t i = 0; i < n; ++i)
        {
            vertices += int32_t(m_Submeshes[i].vertexCount);
            indices += int32_t(m_Submeshes[i].indexCount);
        }
        // The pop instruction draws the same submeshes a second time, so the buffers need room for
        // both.
        if (m_HasPopInstruction != 0)
        {
            vertices *= 2;
            indices *= 2;
        }
    }
    if (CanvasInstructionList* list = m_MainSlot.list)
    {
        list->totalVertices += vertices - m_VertexContribution;
        list->totalIndices += indices - m_IndexContribution;
    }
    m_VertexContribution = vertices;
    m_IndexContribution = indices;
}

void CanvasRenderer::WriteSlot(InstructionSlot& slot, bool pop, uint16_t bits, bool& rebatch)
{
    CanvasInstructionList& list = *slot.list;
    // A renderer moved to another canvas keeps its slot in the old canvas's list until that list
    // is rebuilt, while it is synchronised with the new one: the old canvas's chain may still be
    // reading the instructions (and the meshes they hold), so it is waited for first.
    if (list.owner != nullptr && list.owner != m_Canvas)
        list.owner->WaitForBatches();
    if (slot.instructionIndex < 0 || size_t(slot.instructionIndex) >= list.instructions.size())
        return;
    CanvasInstruction& in = list.instructions[size_t(slot.instructionIndex)];
    // Matrix, canvas bounds and clip ask for a rebatch only when the caller also set
    // kDirtyRebatch; the other parts ask for one regardless. This lets OnTransformChanged refresh
    // a position without new batches.
    const bool withRebatch = (bits & kDirtyRebatch) != 0;
    if (bits & kDirtySlot)
    {
        in.instructionIndex = slot.instructionIndex;
        rebatch = true;
    }
    if (bits & kDirtyMatrix)
    {
        Matrix4x4f world;
        GetTransform().GetLocalToWorldMatrixCached(world);
        MultiplyMatrices4x4(list.rootSpaceMatrix, world, in.matrix);
        rebatch |= withRebatch;
    }
    if (bits & kDirtyCull)
    {
        in.culled = m_Cull;
        rebatch = true;
    }
    if (bits & kDirtyMesh)
    {
        // The old reference goes before the new one is taken. If both are the same data, the
        // renderer's own reference in m_Mesh keeps it alive in between.
        if (in.mesh != nullptr)
            in.mesh->Release(kMemVertexData);
        in.mesh = m_Mesh;
        if (in.mesh != nullptr)
            in.mesh->AddRef();
        const size_t n = std::min<size_t>(m_Submeshes.size(), kMaxCanvasMaterialSlots);
        // Entries past the last submesh are overwritten with empty ones, so a smaller mesh leaves
        // nothing behind from a larger one.
        for (size_t i = 0; i < kMaxCanvasMaterialSlots; ++i)
            in.submeshes[i] = i < n ? m_Submeshes[i] : CanvasSubmesh();
        rebatch = true;
    }
    if (bits & kDirtyLocalBounds)
    {
        in.localBounds = m_LocalBounds;
        rebatch = true;
    }
    if (bits & kDirtyCanvasBounds)
    {
        // Comes after the matrix and local bounds are written, because it takes no arguments and
        // has to work from what the instruction already holds.
        in.UpdateCanvasBounds();
        rebatch |= withRebatch;
    }
    if (bits & kDirtyClip)
    {
        in.clip = m_Clip;
        std::memcpy(in.clipRect, m_ClipRect, sizeof(in.clipRect));
        rebatch |= withRebatch;
    }
    if (bits & kDirtyColor)
    {
        in.color = m_Color;
        rebatch = true;
    }
    if (bits & kDirtyAlpha)
    {
        const Nuvra::Transform* stop = m_Canvas != nullptr ? m_Canvas->GetTransformPtr() : nullptr;
        // The walk stops before the canvas's own transform, so a group on the canvas object is not
        // part of this product.
        in.inheritedAlpha = GetGroupAlpha(GetTransformPtr(), stop, 1.0f);
        rebatch = true;
    }
    if (bits & kDirtyMaterials)
    {
        const std::vector<int32_t>& materials = pop ? m_PopMaterials : m_Materials;
        for (size_t i = 0; i < kMaxCanvasMaterialSlots; ++i)
            in.materials[i] = i < materials.size() ? materials[i] : 0;
        // A slot needs both a material and a submesh: 3 submeshes with 2 materials give a slot
        // count of 2, provided the limit is not lower.
        in.slotCount = int32_t(std::min<size_t>(std::min(materials.size(), m_Submeshes.size()), kMaxCanvasMaterialSlots));
        in.texture = m_Texture;
        in.deviceTexture = m_DeviceTexture != 0 ? m_DeviceTexture : WhiteTextureID();
        in.alphaTexture = m_AlphaTexture;
        rebatch = true;
    }
}

void CanvasRenderer::Synchronise()
{
    // The dirty bits survive this return and the next one, so the changes are still pending when
    // the renderer gets a slot or is synchronised while active.
    if (!m_MainSlot.IsAssigned() || m_Dirty == 0)
        return;
    Nuvra::GameObject* go = GetGameObjectPtr();
    if ((go == nullptr || !go->IsActiveInHierarchy()) && (m_Dirty & kDirtyInactiveSync) == 0)
        return;
    const uint16_t bits = m_Dirty;
    // Only cull and mesh changes can alter the share here; a change of the pop instruction goes
    // through a reorder instead.
    if (bits & (kDirtyCull | kDirtyMesh))
        UpdateContributions();
    bool rebatch = false;
    WriteSlot(m_MainSlot, false, bits, rebatch);
    // The pop slot receives the same bits as the main slot, so they may be cleared only after both
    // are written.
    if (m_PopSlot.IsAssigned())
        WriteSlot(m_PopSlot, true, bits, rebatch);
    if (rebatch)
        m_MainSlot.list->MarkRebatch();
    m_Dirty = 0;
}

void CanvasRenderer::OnTransformChanged(int32_t mask)
{
    // The flag works once: it is cleared on the first change after being set, whichever path is
    // then taken.
    if (m_Reevaluate != 0)
    {
        m_Reevaluate = 0;
        const bool pixelPerfect =
            m_Canvas != nullptr && m_Canvas->GetRenderMode() != Canvas::kWorldSpace && m_Canvas->GetPixelPerfect();
        if ((mask & 0x100) != 0 && !pixelPerfect)
        {
            // kDirtyRebatch is left out on purpose of the bits: matrix, bounds and clip are
            // refreshed, but these bits alone do not mark the list for rebatch.
            SetDirty(kDirtyCanvasBounds | kDirtyMatrix | kDirtyClip);
            return;
        }
    }
    if (mask & 0x20)
    {
        // Must come before m_Canvas is replaced, or the renderer would stay queued under its
        // former canvas.
        LeaveDirtySet();
        Canvas* canvas = FindCanvasOf(*this);
        m_Canvas = canvas;
        if (canvas != nullptr)
        {
            canvas->MarkReorder();
            // The former list still holds this renderer's slot, so it has to be rebuilt as well as
            // the new one.
            if (m_MainSlot.IsAssigned() && m_MainSlot.list != &canvas->GetInstructionList())
                m_MainSlot.list->MarkReorder();
            MarkReorderUp(canvas->GetParentCanvas());
        }
        else if (m_MainSlot.IsAssigned())
        {
            m_MainSlot.list->MarkReorder();
        }
    }
    if ((mask & 0x80) && m_MainSlot.IsAssigned())
        m_MainSlot.list->MarkReorder();
    // On a pixel-perfect canvas outside world space, these changes are also reported to the game
    // object as a change of rect dimensions.
    if ((mask & (1 | 2 | 8)) != 0 && m_Canvas != nullptr && m_Canvas->GetRenderMode() != Canvas::kWorldSpace &&
        m_Canvas->GetPixelPerfect())
    {
        MessageData data;
        SendMessageToGameObject(kOnRectTransformDimensionsChange, data);
    }
    // A list waiting for reorder gets its slots assigned anew, and AssignSlot marks the renderer
    // dirty then, so marking it here would be wasted work.
    if (m_MainSlot.IsAssigned() && m_MainSlot.list->NeedsReorder())
        return;
    SetDirty(kDirtyRebatch | kDirtyCanvasBounds | kDirtyMatrix | kDirtyClip);
}
} // namespace UI
