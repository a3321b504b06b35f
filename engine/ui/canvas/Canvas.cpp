/*
 * Keeps a tree of nested canvases in step with the transform hierarchy and turns the renderers
 * below each canvas into batches. Activation, hierarchy messages and reparenting lead to
 * FindParentCanvas, which moves a canvas between its parent's child list and the manager's list.
 * Such changes set flags that UpdateAndBatch later resolves in a fixed order: rect, instruction
 * list, dirty renderers, batching job, children. DrawOverlay and SubmitBatches then read the job
 * results and take one child canvas per marker batch, so the sorted child list has to match the
 * order of the markers. The jobs read the instruction list through a raw pointer, which is why
 * they are waited for before that list is rebuilt or emptied.
 */
#include "engine/ui/canvas/Canvas.h"

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/RectTransform.h"
#include "engine/core/Objects/TagManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/renderers/CanvasBatchIntermediateRenderer.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/ui/text/UIVertex.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasManager.h"
#include "engine/ui/canvas/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

namespace UI
{
namespace
{
// Floor used by the setters. The rect size is divided by the scale factor, so zero and negative
// values must not get through.
constexpr float kMinScale = 0.0001f;
// CheckConsistency holds the scale factor to this higher floor: 0.0005 passes SetScaleFactor
// unchanged but becomes 0.001 here.
constexpr float kMinConsistentScale = 0.001f;
constexpr uint32_t kDefaultMaterialHideFlags = 61;

// Filled by GetDefaultCanvasMaterial on the first success; while it is null each request tries
// again.
Nuvra::Material* gDefaultMaterial = nullptr;

void HandleTransformChanged(Nuvra::Object* receiver, int32_t, MessageData& data)
{
    // The handler is registered for the Canvas class ID, which is what allows the downcast. The
    // integer carried by the message is the mask of transform changes.
    static_cast<Canvas*>(static_cast<Nuvra::Component*>(receiver))->OnTransformChanged(data.intValue);
}

void HandleHierarchyChanged(Nuvra::Object* receiver, int32_t, MessageData&)
{
    static_cast<Canvas*>(static_cast<Nuvra::Component*>(receiver))->OnCanvasHierarchyChanged();
}

bool IsActiveAndEnabled(const Canvas& canvas)
{
    // The component's own flag is not enough: a canvas on an inactive game object must not be
    // found as a parent or do update work.
    Nuvra::GameObject* go = canvas.GetGameObjectPtr();
    return canvas.GetEnabled() && go != nullptr && go->IsActiveInHierarchy();
}

void RemoveFrom(std::vector<Canvas*>& list, const Canvas* canvas)
{
    // Keeps the order of the remaining canvases and does nothing if the canvas is not in the list.
    // Only the pointer goes; the canvas itself is untouched.
    list.erase(std::remove(list.begin(), list.end(), canvas), list.end());
}

// The RectTransform of the game object, or null.
RectTransform* RectTransformOf(const Nuvra::Component& component)
{
    Nuvra::Transform* t = component.GetTransformPtr();
    // The class ID is compared before the cast, so a plain Transform gives null instead of a
    // wrongly typed pointer.
    return t != nullptr && t->GetClassID() == RectTransform::kClassID ? static_cast<RectTransform*>(t) : nullptr;
}

void SetGUIZTestMode(float value)
{
    // The name is turned into an ID once, on the first call, and the ID is reused afterwards.
    static const int32_t id = ShaderPropertyName::NameToID("nuvra_GUIZTestMode");
    GetGlobalShaderState().GetGlobalProperties().SetFloat(id, value);
}
} // namespace

Canvas::Canvas(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    // Back pointer, so that code holding only the instruction list can reach its canvas.
    m_Instructions.owner = this;
}

Canvas::~Canvas() = default;

void Canvas::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "Canvas",
                          int32_t(sizeof(Canvas)), &ProduceObjectOfClass<Canvas>, false);
}

void Canvas::InitializeClass()
{
    RegisterMessage(kClassID, kOnTransformChanged, &HandleTransformChanged, kMessageArgumentInt);
    // This message has no argument, so its handler ignores the message data.
    RegisterMessage(kClassID, kOnCanvasHierarchyChanged, &HandleHierarchyChanged, kMessageArgumentNone);
}

void Canvas::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    TransferField(transfer, "m_RenderMode", m_RenderMode);
    TransferPPtr(transfer, "m_Camera", "PPtr<Camera>", m_Camera, 2048);
    TransferField(transfer, "m_PlaneDistance", m_PlaneDistance);
    TransferField(transfer, "m_PixelPerfect", m_PixelPerfect);
    TransferField(transfer, "m_ReceivesEvents", m_ReceivesEvents);
    TransferField(transfer, "m_OverrideSorting", m_OverrideSorting);
    TransferField(transfer, "m_OverridePixelPerfect", m_OverridePixelPerfect);
    // Four bools have just been transferred; the stream is aligned before the wider sorting
    // fields.
    transfer.Align();
    // Only the layer ID is transferred. The sorting layer value is derived from it through the tag
    // manager, see UpdateSortingLayerValue.
    TransferField(transfer, "m_SortingLayerID", m_SortingLayerID, 1);
    TransferField(transfer, "m_SortingOrder", m_SortingOrder, 1);
}

// ---- Effective values ----

Canvas& Canvas::GetRootCanvas()
{
    // A canvas without a parent is its own root, so the walk ends on a real canvas and callers
    // need no null check.
    Canvas* c = this;
    while (c->m_ParentCanvas != nullptr)
        c = c->m_ParentCanvas;
    return *c;
}

const Canvas& Canvas::GetRootCanvas() const
{
    // The walk modifies nothing, so the const overload can borrow the other one and hand the
    // result back as const.
    return const_cast<Canvas*>(this)->GetRootCanvas();
}

// Stops at the nearest canvas that overrides sorting, beginning with this one. With root A, an
// overriding B below it and a plain C below B, both B and C answer B. The root ends the walk
// whatever its own flag says.
Canvas& Canvas::GetSortingRoot()
{
    Canvas* c = this;
    while (c->m_ParentCanvas != nullptr && !c->m_OverrideSorting)
        c = c->m_ParentCanvas;
    return *c;
}

const Canvas& Canvas::GetSortingRoot() const
{
    return const_cast<Canvas*>(this)->GetSortingRoot();
}

Nuvra::Camera* Canvas::GetCamera() const
{
    // The camera is held as an instance ID, with 0 for none, and resolved on each call rather than
    // kept as a pointer.
    const int32_t id = GetRootCanvas().m_Camera;
    return id != 0 ? PPtr<Nuvra::Camera>(id).Get() : nullptr;
}

int32_t Canvas::GetRenderMode() const
{
    const Canvas& root = GetRootCanvas();
    // Because of this fallback, a result of kScreenSpaceCamera implies that GetCamera returned a
    // camera; UpdateCanvasRectTransform relies on that when it reads the viewport.
    if (root.m_RenderMode == kScreenSpaceCamera && GetCamera() == nullptr)
        return kScreenSpaceOverlay;
    return root.m_RenderMode;
}

void Canvas::SetRenderMode(int32_t mode)
{
    Canvas& root = GetRootCanvas();
    // Compares the stored mode, not the effective one: a root in camera mode without a camera
    // still holds 1, although GetRenderMode answers 0.
    if (root.m_RenderMode == mode)
        return;
    root.m_RenderMode = mode;
    root.UpdateCanvasRectTransform(true);
}

void Canvas::SetScaleFactor(float value)
{
    Canvas& root = GetRootCanvas();
    // Must come before the clamp: std::max(NaN, kMinScale) returns NaN, and NaN also differs from
    // the current value, so it would be stored.
    if (std::isnan(value))
        return;
    value = std::max(value, kMinScale);
    if (value == root.m_ScaleFactor)
        return;
    root.m_ScaleFactor = value;
    // The rect is brought up to date before the broadcast, so receivers that read their dimensions
    // see the new size.
    root.UpdateCanvasRectTransform(true);
    root.BroadcastToSubtree(kOnRectTransformDimensionsChange);
}

void Canvas::SetReferencePixelsPerUnit(float value)
{
    Canvas& root = GetRootCanvas();
    // A NaN value is ignored like a NaN scale factor.
    if (std::isnan(value))
        return;
    value = std::max(value, kMinScale);
    if (value == root.m_ReferencePixelsPerUnit)
        return;
    root.m_ReferencePixelsPerUnit = value;
    // No rect update is needed, since this value takes no part in the size or scale of the canvas
    // rect.
    root.BroadcastToSubtree(kOnRectTransformDimensionsChange);
}

bool Canvas::GetPixelPerfect() const
{
    // A nested canvas without the override flag ignores its own setting and takes that of the
    // nearest ancestor that overrides, or of the root.
    const Canvas* c = this;
    while (c->m_ParentCanvas != nullptr && !c->m_OverridePixelPerfect)
        c = c->m_ParentCanvas;
    return c->m_PixelPerfect;
}

void Canvas::SetPixelPerfect(bool value)
{
    if (value == m_PixelPerfect)
        return;
    m_PixelPerfect = value;
    BroadcastToSubtree(kOnRectTransformDimensionsChange);
}

void Canvas::SetPlaneDistance(float value)
{
    // Only stores the distance; the canvas is moved by a later rect update in camera mode. A
    // nested canvas is not placed in front of the camera, so for it nothing else needs to follow.
    m_PlaneDistance = value;
    if (IsRootCanvas())
    {
        if (CanvasManager* manager = CanvasManager::Get())
            manager->SortCanvases();
        MarkReorder();
    }
}

int32_t Canvas::GetRenderOrder() const
{
    CanvasManager* manager = CanvasManager::Get();
    return manager != nullptr ? manager->IndexOf(*this) : 0;
}

void Canvas::SetOverrideSorting(bool value)
{
    // A root is a sorting root with or without the flag, so there is nothing to switch. Returning
    // here also guarantees a parent for the code below.
    if (IsRootCanvas() || value == m_OverrideSorting)
        return;
    CanvasManager* manager = CanvasManager::Get();
    m_OverrideSorting = value;
    if (value)
    {
        // A nested canvas belongs either to its parent's child list or to the manager's list.
        // Being in both would have it drawn twice, once at its marker and once on its own.
        RemoveFrom(m_ParentCanvas->m_ChildCanvases, this);
        // The parent's instruction list holds a marker for each listed child that has renderers,
        // so it must be rebuilt when the child list changes.
        m_ParentCanvas->MarkReorder();
        if (manager != nullptr)
            manager->AddCanvas(*this);
    }
    else
    {
        m_ParentCanvas->m_ChildCanvases.push_back(this);
        m_ParentCanvas->MarkReorder();
        if (manager != nullptr)
            manager->RemoveCanvas(*this);
    }
    BroadcastToSubtree(kOnCanvasHierarchyChanged);
    // The broadcast also reaches this canvas, but FindParentCanvas returns early when the parent
    // is unchanged, so the refresh has to be made here.
    RefreshRootSpaceMatrix();
}

void Canvas::SetSortingOrder(int32_t value)
{
    // On any other canvas the order is taken from the sorting root, so the call is ignored.
    if (&GetSortingRoot() != this)
        return;
    // Keeps the low 16 bits and reads them as signed: 40000 becomes -25536 and 70000 becomes 4464.
    m_SortingOrder = int16_t(uint16_t(uint32_t(value)));
    // Overlay canvases are drawn in the manager's list order, so that list is sorted again now.
    // The other modes pick the order up through GetSortingKey when their batches are submitted.
    if (GetRenderMode() == kScreenSpaceOverlay)
        if (CanvasManager* manager = CanvasManager::Get())
            manager->SortCanvases();
}

void Canvas::SetSortingLayerID(int32_t value)
{
    // Sorting layers play no part among overlay canvases; SortChildCanvases skips them in that
    // mode too.
    if (GetRenderMode() == kScreenSpaceOverlay || &GetSortingRoot() != this)
        return;
    const Nuvra::TagManager* tags = Nuvra::GetTagManagerPtr();
    // An ID that the tag manager does not know, or a missing tag manager, falls back to layer ID
    // 0.
    if (tags == nullptr || !tags->IsValidSortingLayerID(uint32_t(value)))
        value = 0;
    if (value == m_SortingLayerID)
        return;
    m_SortingLayerID = value;
    UpdateSortingLayerValue();
}

void Canvas::UpdateSortingLayerValue()
{
    const Nuvra::TagManager* tags = Nuvra::GetTagManagerPtr();
    // Cached so that sorting and key building need no tag manager lookup. It has to be refreshed
    // whenever the ID changes.
    m_SortingLayerValue = int16_t(tags != nullptr ? tags->SortingLayerValueFromID(uint32_t(m_SortingLayerID)) : 0);
}

uint32_t Canvas::GetSortingKey() const
{
    const Canvas& root = GetSortingRoot();
    // Flipping the top bit and adding 0x8000 map signed values onto unsigned ones in the same
    // order. Layer 0 with order 0 gives 0x80008000, order -1 gives 0x80007FFF, and layer -1 with
    // order 0 gives 0x7FFF8000. A plain unsigned comparison therefore ranks by layer first and by
    // order second.
    const uint32_t layer = uint32_t(uint16_t(root.m_SortingLayerValue));
    const uint32_t order = uint32_t(uint16_t(int32_t(root.m_SortingOrder) + 0x8000));
    return ((layer << 16) ^ 0x80000000u) | order;
}

float Canvas::GetCanvasAlpha() const
{
    if (m_ParentCanvas == nullptr)
        return GetGroupAlpha(GetTransformPtr(), nullptr, 1.0f);
    // The group walk ends at the parent canvas, whose own alpha is passed in as the starting
    // value. Groups above the parent are already part of that value and must not be counted again.
    return GetGroupAlpha(GetTransformPtr(), m_ParentCanvas->GetTransformPtr(), m_ParentCanvas->GetCanvasAlpha());
}

// ---- Life cycle ----

void Canvas::CleanupBeforeDestroy()
{
    // A running job may still be reading the instructions, so it has to finish before they are
    // emptied and the batch data is released.
    m_BatchData.Wait();
    m_Instructions.Empty();
    m_BatchData.Release();
    Behaviour::CleanupBeforeDestroy();
}

void Canvas::OnAfterLoad(int mode)
{
    Behaviour::OnAfterLoad(mode);
    MarkReorder();
    // True for modes 0 and 4 only. Mode 4 also passes the test further down, while mode 0 does
    // not.
    if ((mode & ~4) == 0 && IsActiveAndEnabled(*this))
    {
        // The rect itself is left to the next UpdateAndBatch, which then refreshes the child
        // canvases as well.
        m_RectUpdatePending = true;
        BroadcastToSubtree(kOnRectTransformDimensionsChange);
    }
    if ((mode & (1 | 4 | 8)) != 0)
        UpdateSortingLayerValue();
}

void Canvas::CheckConsistency()
{
    Behaviour::CheckConsistency();
    // Written as a negated comparison so that NaN, for which every comparison is false, is
    // replaced as well.
    if (!(m_ScaleFactor >= kMinConsistentScale))
        m_ScaleFactor = kMinConsistentScale;
    if (!(m_ReferencePixelsPerUnit >= kMinScale))
        m_ReferencePixelsPerUnit = kMinScale;
    CanvasManager* manager = CanvasManager::Get();
    // TransferFields can change the override flag without going through SetOverrideSorting, so the
    // list the canvas stands in may disagree with the flag. The canvas is moved to the list that
    // the flag asks for; if both agree nothing happens.
    if (m_ParentCanvas != nullptr && manager != nullptr)
    {
        const bool listedAsChild = std::find(m_ParentCanvas->m_ChildCanvases.begin(),
                                             m_ParentCanvas->m_ChildCanvases.end(),
                                             this) != m_ParentCanvas->m_ChildCanvases.end();
        if (listedAsChild && m_OverrideSorting)
        {
            RemoveFrom(m_ParentCanvas->m_ChildCanvases, this);
            manager->AddCanvas(*this);
        }
        else if (!listedAsChild && !m_OverrideSorting)
        {
            m_ParentCanvas->m_ChildCanvases.push_back(this);
            manager->RemoveCanvas(*this);
        }
    }
    if (GetRenderMode() == kScreenSpaceOverlay && manager != nullptr)
        manager->SortCanvases();
    if (Nuvra::GameObject* go = GetGameObjectPtr())
        if (RectTransformOf(*this) == nullptr)
            AddComponentWithClassID(*go, RectTransform::kClassID, nullptr, nullptr, nullptr);
    BroadcastToSubtree(kOnCanvasHierarchyChanged);
    MarkReorder();
}

void Canvas::AddToManager()
{
    // The canvas is first listed as if it stood alone. The broadcast then reaches this canvas and
    // those below it, and each active one looks for its parent, which moves a nested canvas to its
    // parent's child list.
    if (CanvasManager* manager = CanvasManager::Get())
        manager->AddCanvas(*this);
    BroadcastToSubtree(kOnCanvasHierarchyChanged);
    RefreshRootSpaceMatrix();
    MarkReorder();
    if (m_ParentCanvas != nullptr)
        m_ParentCanvas->MarkReorder();
}

void Canvas::RemoveFromManager()
{
    m_BatchData.Wait();
    // Needs the old parent still in place to know which list to leave, so the pointer is cleared
    // only afterwards.
    LeavePlace();
    Canvas* oldParent = m_ParentCanvas;
    m_ParentCanvas = nullptr;
    // The parent's bounds included this canvas, so they and those of the canvases above it are out
    // of date.
    if (oldParent != nullptr)
        oldParent->MarkSubtreeBoundsDirtyUp();
    // Lets the nested canvases below look for a new parent now that this one has left its place.
    BroadcastToSubtree(kOnCanvasHierarchyChanged);
    m_Instructions.Empty();
    // Asks for the memory to be given back while the canvas is out of use. The reorder flag set
    // below makes the list be built anew at the next update.
    m_Instructions.slots.shrink_to_fit();
    m_Instructions.instructions.shrink_to_fit();
    m_Instructions.MarkReorder();
}

void Canvas::BroadcastToSubtree(const MessageIdentifier& message)
{
    Nuvra::GameObject* go = GetGameObjectPtr();
    if (go == nullptr)
        return;
    MessageData data;
    // Starts at the canvas's own transform, so this canvas can receive the message as well as
    // everything below it.
    go->GetTransform().BroadcastMessageToHierarchy(message, data);
}

// ---- Hierarchy ----

void Canvas::LeavePlace()
{
    CanvasManager* manager = CanvasManager::Get();
    // The choice depends on the current parent and override flag, so both must still hold the
    // values they had when the canvas took its place. JoinPlace makes the same choice for the new
    // values.
    if (m_ParentCanvas == nullptr || m_OverrideSorting)
    {
        if (manager != nullptr)
            manager->RemoveCanvas(*this);
    }
    else
    {
        RemoveFrom(m_ParentCanvas->m_ChildCanvases, this);
        m_ParentCanvas->MarkReorder();
        if (manager != nullptr)
            manager->RemoveDirtyCanvas(*this);
    }
}

void Canvas::JoinPlace()
{
    if (m_ParentCanvas == nullptr || m_OverrideSorting)
    {
        if (CanvasManager* manager = CanvasManager::Get())
            manager->AddCanvas(*this);
    }
    else
    {
        m_ParentCanvas->m_ChildCanvases.push_back(this);
        m_ParentCanvas->MarkReorder();
    }
}

void Canvas::MarkSubtreeBoundsDirtyUp()
{
    // Each ancestor's bounds include those of its children, so the mark has to travel all the way
    // to the root.
    for (Canvas* c = this; c != nullptr; c = c->m_ParentCanvas)
        c->m_SubtreeBoundsDirty = true;
}

void Canvas::FindParentCanvas()
{
    Canvas* found = nullptr;
    Nuvra::Transform* self = GetTransformPtr();
    // Starts above the canvas's own transform so that it cannot find itself. Disabled or inactive
    // canvases are passed over and the search goes on above them.
    for (Nuvra::Transform* t = self != nullptr ? self->GetParent() : nullptr; t != nullptr && found == nullptr;
         t = t->GetParent())
    {
        Nuvra::GameObject* go = t->GetGameObjectPtr();
        auto* canvas = go != nullptr ? static_cast<Canvas*>(go->QueryComponentByClassID(kClassID)) : nullptr;
        if (canvas != nullptr && IsActiveAndEnabled(*canvas))
            found = canvas;
    }
    // Hierarchy messages often leave the parent as it was. Stopping here avoids needless rebuilds
    // and a second entry in the child list.
    if (found == m_ParentCanvas)
        return;
    // Both chains are affected: the old one loses this canvas's area and the new one gains it.
    if (m_ParentCanvas != nullptr)
        m_ParentCanvas->MarkSubtreeBoundsDirtyUp();
    if (found != nullptr)
        found->MarkSubtreeBoundsDirtyUp();
    // The order matters: leave with the old parent, switch, then join with the new one.
    LeavePlace();
    m_ParentCanvas = found;
    JoinPlace();
    RefreshRootSpaceMatrix();
}

void Canvas::RefreshRootSpaceMatrix()
{
    Nuvra::Transform* rootTransform = GetRootCanvas().GetTransformPtr();
    // Nested canvases store the root's matrix, not their own, so the geometry of the whole tree
    // ends up in the root's space. The drawing code accordingly applies only the root's
    // local-to-world matrix.
    if (rootTransform != nullptr)
        m_Instructions.rootSpaceMatrix = rootTransform->GetWorldToLocalMatrix();
    // Moving a nested canvas changes where it lies in the root's space, so its instructions are
    // rebuilt. A root keeps its place relative to itself.
    if (m_ParentCanvas != nullptr)
        MarkReorder();
}

void Canvas::OnCanvasHierarchyChanged()
{
    // A hierarchy change can hand renderers from one canvas to another, so each canvas on the
    // manager's list is marked, not just this one.
    if (CanvasManager* manager = CanvasManager::Get())
        for (Canvas* c : manager->GetCanvases())
            c->MarkReorder();
    if (IsActiveAndEnabled(*this))
        FindParentCanvas();
}

void Canvas::OnTransformChanged(int32_t mask)
{
    if (!IsActiveAndEnabled(*this))
        return;
    if (mask & 0x20)
        FindParentCanvas();
    if ((mask & 0x80) && m_ParentCanvas != nullptr)
        m_ParentCanvas->MarkReorder();
    // Flags the renderers of this canvas (not entering game objects with another canvas).
    std::vector<Nuvra::Transform*> stack;
    // An explicit stack replaces recursion. The visiting order is of no importance here because
    // the walk only sets flags.
    stack.push_back(GetTransformPtr());
    while (!stack.empty())
    {
        Nuvra::Transform* t = stack.back();
        stack.pop_back();
        Nuvra::GameObject* go = t->GetGameObjectPtr();
        if (go == nullptr)
            continue;
        // The canvas's own game object is exempt from this test, otherwise the walk would end at
        // its first step.
        if (t != GetTransformPtr() && go->QueryComponentByClassID(kClassID) != nullptr)
            continue;
        if (auto* renderer = static_cast<CanvasRenderer*>(go->QueryComponentByClassID(CanvasRenderer::kClassID)))
            renderer->SetReevaluate();
        for (Nuvra::Transform* child : t->GetChildren())
            stack.push_back(child);
    }
    RefreshRootSpaceMatrix();
}

// ---- Instruction list ----

void Canvas::WalkForInstructions(Nuvra::Transform& node, int32_t& markerCounter)
{
    // Depth first, a node before its children, so the position in the instruction list is the
    // drawing order within the canvas. A renderer M with a pop instruction and one child C gives M
    // at 0, C at 1 and the pop of M at 2.
    Nuvra::GameObject* go = node.GetGameObjectPtr();
    CanvasRenderer* renderer =
        go != nullptr ? static_cast<CanvasRenderer*>(go->QueryComponentByClassID(CanvasRenderer::kClassID)) : nullptr;
    bool own = false;
    if (renderer != nullptr)
    {
        // Ownership is decided by the canvas found from the renderer upwards, not by the canvas
        // that started the walk, since the walk also enters nested canvases.
        auto* canvas = static_cast<Canvas*>(go->GetComponentInParents(kClassID));
        if (canvas == this)
        {
            own = true;
            m_Instructions.instructions.emplace_back();
            const int32_t index = int32_t(m_Instructions.instructions.size() - 1);
            m_Instructions.instructions.back().instructionIndex = index;
            m_Instructions.slots.push_back(&renderer->GetMainSlot());
            // The renderer's slot learns both of its positions. They can differ, because markers
            // take an instruction but no slot.
            renderer->AssignSlot(renderer->GetMainSlot(), m_Instructions, index,
                                 int32_t(m_Instructions.slots.size() - 1));
        }
        else if (canvas != nullptr)
        {
            Canvas* child = canvas;
            // Climbs from the owning canvas to the direct child of this one. If C is nested in B
            // and B in this canvas, a renderer of C leads to B's marker, and C gets its own inside
            // B's list.
            while (child != nullptr && child->m_ParentCanvas != this)
                child = child->m_ParentCanvas;
            // A canvas that overrides sorting has this canvas as parent but is not in the child
            // list, so it gets no marker here.
            const bool listed = child != nullptr && std::find(m_ChildCanvases.begin(), m_ChildCanvases.end(), child) !=
                                                        m_ChildCanvases.end();
            // -1 means that no marker has been placed yet. The first renderer found below the
            // child fixes its position, and later ones add nothing.
            if (listed && child->m_HierarchyOrder == -1.0f)
            {
                CanvasInstruction marker;
                marker.marker = 1;
                marker.instructionIndex = int32_t(m_Instructions.instructions.size());
                // Takes the child's local space into the root's, the space that the other
                // instructions use.
                MultiplyMatrices4x4(m_Instructions.rootSpaceMatrix,
                                    child->GetTransform().GetLocalToWorldMatrixCached(), marker.matrix);
                if (RectTransform* rect = RectTransformOf(*child))
                {
                    // The rect becomes a flat box at z = 0; the canvas bounds are then worked out
                    // from it and the matrix.
                    const RectTransform::Rectf r = rect->GetRect();
                    marker.localBounds =
                        MinMaxAABB(Vector3f(r.x, r.y, 0.0f), Vector3f(r.x + r.width, r.y + r.height, 0.0f));
                }
                marker.UpdateCanvasBounds();
                m_Instructions.instructions.push_back(marker);
                child->m_HierarchyOrder = float(markerCounter++);
            }
        }
    }
    // Nested canvases are entered as well, since it is their renderers that make their markers
    // appear.
    for (Nuvra::Transform* child : node.GetChildren())
        WalkForInstructions(*child, markerCounter);
    // Comes after the children so that the pop closes over everything drawn below the renderer.
    // The index is taken anew because the list may have grown and moved in the meantime.
    if (own && renderer->GetHasPopInstruction())
    {
        m_Instructions.instructions.emplace_back();
        const int32_t index = int32_t(m_Instructions.instructions.size() - 1);
        m_Instructions.instructions.back().instructionIndex = index;
        m_Instructions.slots.push_back(&renderer->GetPopSlot());
        renderer->AssignSlot(renderer->GetPopSlot(), m_Instructions, index, int32_t(m_Instructions.slots.size() - 1));
    }
}

void Canvas::SortChildCanvases()
{
    const bool overlay = GetRenderMode() == kScreenSpaceOverlay;
    // Ranks by layer value except in overlay mode, then by sorting order, then by the position of
    // the marker. Where the first two are equal, the i-th marked child matches the i-th marker.
    std::stable_sort(m_ChildCanvases.begin(), m_ChildCanvases.end(), [overlay](const Canvas* a, const Canvas* b) {
        if (!overlay && a->m_SortingLayerValue != b->m_SortingLayerValue)
            return a->m_SortingLayerValue < b->m_SortingLayerValue;
        const int32_t oa = a->GetSortingOrder(), ob = b->GetSortingOrder();
        if (oa != ob)
            return oa < ob;
        // Children without a marker go to the end. Two of them compare as equal, since this test
        // answers false both ways, and the stable sort keeps their order.
        if (a->m_HierarchyOrder == -1.0f)
            return false;
        if (b->m_HierarchyOrder == -1.0f)
            return true;
        return a->m_HierarchyOrder < b->m_HierarchyOrder;
    });
}

void Canvas::NumberSlots(int32_t& counter)
{
    // Counts the instructions passed so far, so a slot whose index lies beyond it has markers in
    // front. With slot 0, marker 1 and slot 2, and one slot in the child, the slots get 0 and 2
    // while the child's slot gets 1.
    int32_t p = 0;
    size_t child = 0;
    for (InstructionSlot* slot : m_Instructions.slots)
    {
        if (slot == nullptr)
            continue;
        while (slot->instructionIndex > p && child < m_ChildCanvases.size())
        {
            m_ChildCanvases[child++]->NumberSlots(counter);
            ++p;
        }
        slot->drawOrder = counter++;
        ++p;
    }
    // Covers children whose markers follow the last slot and those that have no marker at all.
    while (child < m_ChildCanvases.size())
        m_ChildCanvases[child++]->NumberSlots(counter);
}

void Canvas::RebuildInstructionList()
{
    m_BatchData.Wait();
    m_Instructions.Empty();
    // Has to precede the walk, which places a marker only for children that still hold -1.
    for (Canvas* child : m_ChildCanvases)
        child->m_HierarchyOrder = -1.0f;
    int32_t markers = 0;
    if (Nuvra::Transform* t = GetTransformPtr())
        WalkForInstructions(*t, markers);
    // Can only run after the walk, because the walk assigns the hierarchy order used as the last
    // sorting criterion.
    SortChildCanvases();
    int32_t counter = 0;
    // Numbering restarts at the sorting root, since a change in this canvas shifts the numbers of
    // whatever is drawn after it in other canvases.
    GetSortingRoot().NumberSlots(counter);
    // The reorder request is settled and a rebatch is requested in its place, because batches made
    // from the previous list no longer fit.
    m_Instructions.flags = uint16_t((m_Instructions.flags & ~(CanvasInstructionList::kRebatch |
                                                              CanvasInstructionList::kReorder)) |
                                    CanvasInstructionList::kRebatch);
}

// ---- Batching ----

void Canvas::UpdateAndBatch(bool parentRefreshedRects)
{
    bool refreshChildren = false;
    // A refresh in the parent is passed on through refreshChildren, so the rects are settled from
    // the root downwards before any batching that depends on them.
    if (parentRefreshedRects || m_RectUpdatePending)
    {
        UpdateCanvasRectTransform(true);
        m_RectUpdatePending = false;
        refreshChildren = true;
    }
    const float alpha = GetCanvasAlpha();
    // Nothing below touches the instructions before the last chain over them is done.
    m_BatchData.Wait();
    // The rebuild comes before the synchronisation, which can then work on the slots and
    // instructions that will be batched.
    if (m_Instructions.NeedsReorder())
        RebuildInstructionList();
    if (CanvasManager* manager = CanvasManager::Get())
        manager->SynchroniseDirtyRenderers(*this);
    if (m_Instructions.NeedsRebatch())
    {
        // A fully transparent canvas schedules zero instructions, and so batches nothing, but its
        // rebatch flag is still cleared.
        const int32_t n = alpha > 0.0f ? int32_t(m_Instructions.instructions.size()) : 0;
        // The job gets a raw pointer into the instruction vector, so the vector must not grow or
        // be emptied until Wait has returned.
        m_BatchData.Schedule(m_Instructions.instructions.data(), n, m_Instructions.totalVertices,
                             m_Instructions.totalIndices, alpha);
        m_Instructions.flags &= uint16_t(~CanvasInstructionList::kRebatch);
        MarkSubtreeBoundsDirtyUp();
    }
    for (Canvas* child : m_ChildCanvases)
        child->UpdateAndBatch(refreshChildren);
}

void Canvas::WaitForBatches()
{
    m_BatchData.Wait();
    for (Canvas* child : m_ChildCanvases)
        child->WaitForBatches();
}

void Canvas::ReleaseBatchData()
{
    m_BatchData.Release();
    // The released batches have to be made again, so the next update rebuilds the list, which also
    // requests a rebatch.
    MarkReorder();
}

const MinMaxAABB& Canvas::GetSubtreeBounds()
{
    if (m_SubtreeBoundsDirty)
    {
        // The bounds are produced by the batching job, so its result can only be read once it has
        // finished.
        m_BatchData.Wait();
        m_SubtreeBounds = m_BatchData.GetResult().bounds;
        for (Canvas* child : m_ChildCanvases)
        {
            // The recursion refreshes only those children that are themselves marked dirty; the
            // others answer from their cached bounds.
            const MinMaxAABB& b = child->GetSubtreeBounds();
            m_SubtreeBounds.m_Min = Vector3f(std::min(m_SubtreeBounds.m_Min.x, b.m_Min.x),
                                             std::min(m_SubtreeBounds.m_Min.y, b.m_Min.y),
                                             std::min(m_SubtreeBounds.m_Min.z, b.m_Min.z));
            m_SubtreeBounds.m_Max = Vector3f(std::max(m_SubtreeBounds.m_Max.x, b.m_Max.x),
                                             std::max(m_SubtreeBounds.m_Max.y, b.m_Max.y),
                                             std::max(m_SubtreeBounds.m_Max.z, b.m_Max.z));
        }
        m_SubtreeBoundsDirty = false;
    }
    return m_SubtreeBounds;
}

// ---- Drawing ----

void Canvas::DrawOverlay(const Matrix4x4f& screenProjection)
{
    WaitForBatches();
    GfxDevice& device = GetGfxDevice();
    const CanvasBatchResult& result = m_BatchData.GetResult();
    size_t child = 0;
    Matrix4x4f identity;
    identity.SetIdentity();
    for (const MaterialBatch& batch : result.materialBatches)
    {
        if (batch.marker != 0)
        {
            // Each marker takes the next child in sorted order, so the child's whole content is
            // drawn between the batches on either side of it.
            if (child < m_ChildCanvases.size())
                m_ChildCanvases[child++]->DrawOverlay(screenProjection);
            continue;
        }
        Matrix4x4f projection;
        // The root's matrix applies to nested canvases too, since their vertices lie in the root's
        // space. It is folded into the projection, which leaves the world and view matrices as
        // identity.
        MultiplyMatrices4x4(screenProjection, GetRootCanvas().GetTransform().GetLocalToWorldMatrixCached(),
                            projection);
        // Set for each batch, because a child canvas drawn at a marker sets its own matrices in
        // between.
        device.SetProjectionMatrix(projection);
        device.SetWorldMatrix(identity);
        device.SetViewMatrix(identity);
        Nuvra::Material* material = PPtr<Nuvra::Material>(batch.material).Get();
        if (material == nullptr || material->GetShader() == nullptr)
            continue;
        const int passes = material->GetPassCount();
        const int subShader = material->GetShader()->GetActiveSubShaderIndex();
        VertexStreamSource stream = {m_BatchData.GetVertexBuffer(), uint16_t(sizeof(UIVertex)), 0, 0};
        for (int pass = 0; pass < passes; ++pass)
        {
            // No channel map means that the pass could not be set up, and it is skipped.
            const ChannelMap* channels = material->SetPass(pass, GetGlobalShaderState(), subShader);
            if (channels == nullptr)
                continue;
            // The range is half open: a first sub-batch of 4 and a count of 3 draw sub-batches 4,
            // 5 and 6.
            for (int32_t s = batch.firstSubBatch; s < batch.firstSubBatch + batch.subBatchCount; ++s)
            {
                if (m_BatchData.GetVertexBuffer() == nullptr || m_BatchData.GetIndexBuffer() == nullptr)
                    break;
                const SubBatch& sub = result.subBatches[size_t(s)];
                if (sub.properties != nullptr)
                    device.SetShaderProperties(*sub.properties);
                device.DrawBuffers(m_BatchData.GetIndexBuffer(), &stream, 1, &sub.range, 1,
                                   m_BatchData.GetVertexDeclaration(), *channels);
            }
        }
    }
}

void Canvas::SubmitBatches(Nuvra::Camera* camera, bool fromScript, int32_t& counter)
{
    WaitForBatches();
    // Batches are not submitted to a disabled or inactive camera unless the call comes from a
    // script. Without a camera the check does not apply.
    if (camera != nullptr && !fromScript && !(camera->GetEnabled() && camera->GetGameObjectPtr() != nullptr &&
                                              camera->GetGameObject().IsActiveInHierarchy()))
        return;
    const Matrix4x4f matrix = GetRootCanvas().GetTransform().GetLocalToWorldMatrixCached();
    const int32_t layer = GetGameObjectPtr() != nullptr ? int32_t(GetGameObject().GetLayer()) : 0;
    const CanvasBatchResult& result = m_BatchData.GetResult();
    size_t child = 0;
    for (const MaterialBatch& batch : result.materialBatches)
    {
        if (batch.marker != 0)
        {
            if (child < m_ChildCanvases.size())
                m_ChildCanvases[child++]->SubmitBatches(camera, fromScript, counter);
            continue;
        }
        // Passed by reference through the nested canvases, so numbers keep rising across the tree
        // in drawing order. It advances even if the batch is then skipped.
        ++counter;
        // Each batch is given the bounds of the whole subtree rather than its own, and nothing is
        // added while those bounds are invalid.
        const MinMaxAABB& bounds = GetSubtreeBounds();
        if (!bounds.IsValid())
            continue;
        CanvasBatchIntermediateRenderer* renderer = AddCanvasBatchIntermediateRenderer(
            m_BatchData.GetVertexBuffer(), m_BatchData.GetVertexDeclaration(), int32_t(sizeof(UIVertex)),
            m_BatchData.GetIndexBuffer(), matrix, uint16_t(counter), bounds.ToAABB(), batch.material, layer, 0, false,
            camera != nullptr ? &camera->GetIntermediateRenderers() : nullptr);
        if (renderer == nullptr)
            continue;
        renderer->SetSortingKey(GetSortingKey());
        for (int32_t s = batch.firstSubBatch; s < batch.firstSubBatch + batch.subBatchCount; ++s)
            renderer->AddDrawRange(result.subBatches[size_t(s)].range, result.subBatches[size_t(s)].properties);
    }
}

void Canvas::UpdateCanvasRectTransform(bool withCameraPlacement)
{
    const int32_t mode = GetRenderMode();
    RectTransform* rect = RectTransformOf(*this);
    // Only a root in a screen-space mode has its rect driven from here. World-space and nested
    // canvases keep the rect they were given.
    if (IsRootCanvas() && (mode == kScreenSpaceOverlay || mode == kScreenSpaceCamera) && rect != nullptr)
    {
        rect->SetAnchorMin(Vector2f(0.0f, 0.0f));
        rect->SetAnchorMax(Vector2f(0.0f, 0.0f));
        rect->SetPivot(Vector2f(0.5f, 0.5f));
        float width = 0.0f, height = 0.0f, scale = m_ScaleFactor;
        if (mode == kScreenSpaceCamera)
        {
            // Not null here, since GetRenderMode answers camera mode only if the camera resolves.
            Nuvra::Camera* camera = GetCamera();
            const Rectf viewport = camera->GetScreenViewportRect();
            width = viewport.width;
            height = viewport.height;
            double unitsPerPixel = 1.0;
            // World units covered by one pixel at the canvas plane. An orthographic size of 5 and
            // a height of 1000 give 10 / 1000 = 0.01. In perspective, a 90 degree field of view at
            // distance 100 shows 200 units, which gives 0.2. A zero or NaN height keeps 1 and
            // avoids the division.
            if (height != 0.0f && !std::isnan(height))
            {
                if (camera->GetOrthographic())
                    unitsPerPixel = double(camera->GetOrthographicSize() * 2.0f) / double(height);
                else
                    unitsPerPixel = double(m_PlaneDistance) * 2.0 *
                                    double(std::tan(camera->GetFov() * 0.5f / 360.0f * 2.0f * 3.1415927f)) /
                                    double(height);
            }
            scale = float(unitsPerPixel * double(m_ScaleFactor));
        }
        else if (ScreenManager* screen = GetScreenManagerPtr())
        {
            width = float(screen->GetWidth());
            height = float(screen->GetHeight());
        }
        int32_t mask = 0;
        // The size is in canvas units and the scale makes up for it: 1920 x 1080 with a scale
        // factor of 2 becomes 960 x 540.
        const Vector2f size(width / m_ScaleFactor, height / m_ScaleFactor);
        if (size != rect->GetSizeDelta())
            rect->SetSizeDelta(size);
        const Vector3f& local = rect->GetLocalScale();
        if (local.x != scale || local.y != scale || local.z != scale)
        {
            rect->SetLocalScale(Vector3f(scale, scale, scale));
            mask |= 8;
        }
        if (mode == kScreenSpaceOverlay)
        {
            // With the pivot in the middle, half the screen size puts the lower left corner at the
            // origin: 1920 x 1080 gives (960, 540).
            rect->SetAnchoredPosition(Vector2f(width * 0.5f, height * 0.5f));
            const Quaternionf r = rect->GetRotation();
            if (!(r.x == 0.0f && r.y == 0.0f && r.z == 0.0f && r.w == 1.0f))
            {
                rect->SetLocalRotation(Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));
                mask |= 2;
            }
        }
        else if (withCameraPlacement)
        {
            mask |= PlaceInFrontOfCamera();
        }
        // Scale, rotation and placement changes are gathered in the mask and reported in one
        // message, and no message is sent if they were already right.
        if (mask != 0)
            rect->SendTransformChanged(mask);
    }
    for (Canvas* child : m_ChildCanvases)
        child->UpdateCanvasRectTransform(true);
}

int32_t Canvas::PlaceInFrontOfCamera()
{
    Nuvra::Camera* camera = GetCamera();
    Nuvra::Transform* self = GetTransformPtr();
    if (camera == nullptr || self == nullptr || !IsRootCanvas())
        return 0;
    Nuvra::Transform& cameraTransform = camera->GetTransform();
    // If the camera hangs below the canvas, moving the canvas would move the camera and with it
    // the target, so the canvas stays where it is.
    if (cameraTransform.IsChildOf(*self))
        return 0;
    int32_t mask = 0;
    const Quaternionf rotation = cameraTransform.GetRotation();
    // The offset runs along the camera's own z axis: an unrotated camera at (0, 0, -10) with
    // distance 100 gives (0, 0, 90).
    const Vector3f target =
        cameraTransform.GetPosition() + RotateVectorByQuat(rotation, Vector3f(0.0f, 0.0f, m_PlaneDistance));
    // Position and rotation are written only if they differ, and the matching bits are returned so
    // that the caller can send the change message.
    if (target != self->GetPosition())
    {
        self->SetPosition(target);
        mask |= 1;
    }
    const Quaternionf current = self->GetRotation();
    if (current.x != rotation.x || current.y != rotation.y || current.z != rotation.z || current.w != rotation.w)
    {
        self->SetRotation(rotation);
        mask |= 2;
    }
    return mask;
}

Nuvra::Material* Canvas::GetDefaultCanvasMaterial()
{
    if (gDefaultMaterial != nullptr)
        return gDefaultMaterial;
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader("UI/Default") : nullptr;
    // A missing shader is not remembered, so a later call can still succeed once the shader can be
    // found.
    if (shader == nullptr)
        return nullptr;
    Shader::ParseIfPending(shader);
    gDefaultMaterial = Nuvra::Material::CreateMaterial(shader, kDefaultMaterialHideFlags);
    if (gDefaultMaterial != nullptr)
        gDefaultMaterial->SetName("Default UI Material");
    return gDefaultMaterial;
}

void SetCanvasGUIZTestMode(float value)
{
    // Makes the helper, which is local to this source file, available to other code through the
    // header.
    SetGUIZTestMode(value);
}
} // namespace UI
