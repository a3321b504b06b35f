// `UI::Canvas` (class 223 "Canvas", base Behaviour): the root of a piece of retained-mode UI. It
// collects the `UI::CanvasRenderer`s below it (up to nested canvases) into an instruction list,
// has them batched by jobs (CanvasBatcher.h) and draws the batches in its render mode: 0 overlay
// (after every camera, with its own orthographic projection), 1 in front of a camera, 2 world
// space (intermediate renderers of the scene). A canvas below another enabled canvas is nested:
// it draws at its marker in the parent's order unless it overrides sorting. Render mode, camera,
// scale factor and reference pixels per unit are always the root's; sorting comes from the
// nearest canvas that overrides sorting (else the root), pixel perfect likewise.
//
// The canvases drawn on their own and the renderers whose data changed live in the one
// `UI::CanvasManager`. Main thread only; the batching jobs read only the instruction list, and
// the canvas waits for them before it touches that list or the batches again.
#pragma once

#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/ui/canvas/CanvasBatcher.h"
#include "engine/ui/canvas/CanvasInstructionList.h"

#include <cstdint>
#include <vector>

class Transfer;

namespace Nuvra
{
class Camera;
class Material;
class Transform;
}

namespace UI
{
class Canvas : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 223;

    enum RenderMode : int32_t
    {
        kScreenSpaceOverlay = 0,
        kScreenSpaceCamera = 1,
        kWorldSpace = 2,
    };

    Canvas(MemLabel label, ObjectCreationMode mode);
    ~Canvas() override;

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    // Behaviour's fields, then "m_RenderMode", "m_Camera" (meta 2048), "m_PlaneDistance",
    // "m_PixelPerfect", "m_ReceivesEvents", "m_OverrideSorting", "m_OverridePixelPerfect",
    // aligned, "m_SortingLayerID" and "m_SortingOrder" (meta 1).
    void TransferFields(Transfer& transfer) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // ---- Effective values ----
    Canvas& GetRootCanvas();
    const Canvas& GetRootCanvas() const;
    Canvas& GetSortingRoot();
    const Canvas& GetSortingRoot() const;
    bool IsRootCanvas() const { return m_ParentCanvas == nullptr; }
    Canvas* GetParentCanvas() const { return m_ParentCanvas; }
    // The root's mode; mode 1 whose camera does not resolve counts as 0.
    int32_t GetRenderMode() const;
    void SetRenderMode(int32_t mode);
    int32_t GetCameraID() const { return GetRootCanvas().m_Camera; }
    Nuvra::Camera* GetCamera() const;
    void SetCamera(int32_t cameraInstanceID) { GetRootCanvas().m_Camera = cameraInstanceID; }
    float GetScaleFactor() const { return GetRootCanvas().m_ScaleFactor; }
    // Below 0.0001 becomes 0.0001; NaN and an unchanged value are ignored.
    void SetScaleFactor(float value);
    float GetReferencePixelsPerUnit() const { return GetRootCanvas().m_ReferencePixelsPerUnit; }
    // Below 0.0001 becomes 0.0001; NaN and an unchanged value are ignored.
    void SetReferencePixelsPerUnit(float value);
    bool GetPixelPerfect() const;
    void SetPixelPerfect(bool value);
    float GetPlaneDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float value);
    // Index in the manager's canvas list; its size when absent.
    int32_t GetRenderOrder() const;
    bool GetOverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value);
    int32_t GetSortingOrder() const { return GetSortingRoot().m_SortingOrder; }
    // Only on a sorting root; the value is cut to 16 bits.
    void SetSortingOrder(int32_t value);
    int32_t GetSortingLayerID() const { return GetSortingRoot().m_SortingLayerID; }
    void SetSortingLayerID(int32_t value);
    int32_t GetSortingLayerValue() const { return GetSortingRoot().m_SortingLayerValue; }
    // ((sorting layer value << 16) XOR 0x80000000) OR (sorting order + 0x8000), from the sorting root.
    uint32_t GetSortingKey() const;
    // The canvas-group alpha of this canvas (root: up to the scene root; nested: up to the parent
    // canvas, times the parent's).
    float GetCanvasAlpha() const;

    // ---- Batching ----
    CanvasInstructionList& GetInstructionList() { return m_Instructions; }
    CanvasBatchData& GetBatchData() { return m_BatchData; }
    const std::vector<Canvas*>& GetChildCanvases() const { return m_ChildCanvases; }
    void MarkReorder() { m_Instructions.MarkReorder(); }
    // Hook 89 for one listed canvas: rect transforms, instruction list, synchronisation, batching,
    // then the children.
    void UpdateAndBatch(bool parentRefreshedRects);
    // Waits for this canvas's and its children's jobs.
    void WaitForBatches();
    // Releases the batch data and marks for reorder (the device callback).
    void ReleaseBatchData();
    const MinMaxAABB& GetSubtreeBounds();

    // ---- Drawing ----
    // Draws the batches (overlay), children at their markers; `projection` is the screen's.
    void DrawOverlay(const Matrix4x4f& screenProjection);
    // World and camera canvases: one intermediate renderer per material batch (no camera: the
    // scene's list).
    void SubmitBatches(Nuvra::Camera* camera, bool fromScript, int32_t& counter);
    // Screen-space rect transform (recursive into the children).
    void UpdateCanvasRectTransform(bool withCameraPlacement);
    // Camera placement of a mode-1 root; answers the transform change bits.
    int32_t PlaceInFrontOfCamera();

    // ---- Hierarchy ----
    void FindParentCanvas();
    void OnTransformChanged(int32_t mask);
    void OnCanvasHierarchyChanged();
    void RefreshRootSpaceMatrix();
    void MarkSubtreeBoundsDirtyUp();
    float GetHierarchyOrder() const { return m_HierarchyOrder; }

    // The default UI material ("Default UI Material" on the shader "UI/Default"), made on first
    // request and never freed; null when the shader is not found.
    static Nuvra::Material* GetDefaultCanvasMaterial();

    static void RegisterClassRecord();
    static void InitializeClass();

private:
    void RebuildInstructionList();
    void WalkForInstructions(Nuvra::Transform& node, int32_t& markerCounter);
    void SortChildCanvases();
    void NumberSlots(int32_t& counter);
    void LeavePlace();
    void JoinPlace();
    void BroadcastToSubtree(const struct MessageIdentifier& message);
    void UpdateSortingLayerValue();

    int32_t m_RenderMode = kWorldSpace;
    int32_t m_Camera = 0;
    Matrix4x4f m_OverlayProjection = CanvasIdentityMatrix();
    CanvasInstructionList m_Instructions;
    CanvasBatchData m_BatchData;
    Canvas* m_ParentCanvas = nullptr;
    float m_HierarchyOrder = 0.0f;
    float m_ScaleFactor = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
    bool m_PixelPerfect = false;
    bool m_OverridePixelPerfect = false;
    bool m_ReceivesEvents = true;
    float m_PlaneDistance = 100.0f;
    int32_t m_SortingLayerID = 0;
    int16_t m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    MinMaxAABB m_SubtreeBounds;
    bool m_SubtreeBoundsDirty = true;
    bool m_RectUpdatePending = false;
    int16_t m_SortingLayerValue = 0;
    std::vector<Canvas*> m_ChildCanvases;
};

// Sets the global shader float "nuvra_GUIZTestMode" (8 for overlay drawing, 4 for world and camera
// canvases).
void SetCanvasGUIZTestMode(float value);
} // namespace UI
