// NuvraEngine.UI.MaskableGraphic: the graphic base of every drawable that respects masks (image,
// text, raw image). Below stencil masks it draws through a stencil-test material from the stencil
// material cache (one stencil bit per enclosing mask level); below a rect mask it is one of that
// mask's targets, clipped to its rectangle and culled when it lies wholly outside (measured again
// when its renderer moved, and on joining a mask that has clipped). Both are
// re-evaluated whenever the hierarchy changes: the stencil depth at the next material rebuild, the
// rect mask at once.
//
// `IRectClipTarget` is what a rect mask asks of its targets; `IStencilMaskable` what a stencil
// mask tells the maskables below it. Stored fields after Graphic's: "m_IsMaskable" and
// "m_OnCulledChanged". Main thread only.
#pragma once

#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/Graphic.h"

namespace NuvraEngine::UI
{
class RectMask2D;

class IRectClipTarget
{
public:
    virtual ~IRectClipTarget() = default;
    // Joins the nearest rect mask (leaving the previous one).
    virtual void RefreshClipParent() = 0;
    virtual RectTransform* clipRectTransform() = 0;
    // Culls the element when the clip rectangle is invalid or does not overlap it.
    virtual void UpdateCulling(Rect clipRect, bool validRect) = 0;
    // Turns rect clipping on with the rectangle (valid), or off.
    virtual void ApplyClipRect(Rect clipRect, bool validRect) = 0;
};

class IStencilMaskable
{
public:
    virtual ~IStencilMaskable() = default;
    // The enclosing stencil masks changed: the stencil depth is recomputed at the next rebuild.
    virtual void RefreshStencilDepth() = 0;
};

// Raised with the new culled state (true = culled).
class CulledChangedEvent : public Events::EngineEvent1<bool>
{
public:
    static void RegisterClass(Runtime::ClassBuilder<CulledChangedEvent>&) {}
};

class MaskableGraphic : public Graphic, public IRectClipTarget, public IStencilMaskable, public IMaterialModifier
{
public:
    MaskableGraphic();

    bool get_isMaskable() const { return m_IsMaskable; }
    // A change marks the stencil depth and the material dirty.
    void set_isMaskable(bool value);
    CulledChangedEvent* get_onCulledChanged() const { return m_OnCulledChanged; }
    void set_onCulledChanged(CulledChangedEvent* value) { m_OnCulledChanged = value; }
    int32_t GetStencilDepth() const { return m_StencilDepth; }
    Material* GetStencilTestMaterial() const { return m_StencilTestMaterial; }
    RectMask2D* GetClipMask() const { return m_ClipMask; }

    // IMaterialModifier: the stencil-test material below masks (depth from the root sort canvas),
    // else the base material.
    Material* GetModifiedMaterial(Material* baseMaterial) override;

    // IRectClipTarget.
    void RefreshClipParent() override;
    RectTransform* clipRectTransform() override { return get_rectTransform(); }
    void UpdateCulling(Rect clipRect, bool validRect) override;
    void ApplyClipRect(Rect clipRect, bool validRect) override;

    // IStencilMaskable.
    void RefreshStencilDepth() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnCanvasHierarchyChanged() override;

    static void RegisterClass(Runtime::ClassBuilder<MaskableGraphic>& builder);

protected:
    // The rectangle from the rect's first to its third world corner, in the canvas's local space.
    Rect get_canvasSpaceRect();
    void FindAndJoinClipMask();

    bool m_StencilDepthDirty = true;
    Material* m_StencilTestMaterial = nullptr;
    RectMask2D* m_ClipMask = nullptr;
    bool m_IsMaskable = true;
    CulledChangedEvent* m_OnCulledChanged;
    int32_t m_StencilDepth = 0;
    System::ArrayOf<Vector3>* m_CornerScratch;
    // Set while the graphic joins its rect mask (the join's culling runs unmoved too).
    bool m_JoiningClipMask = false;
};
} // namespace NuvraEngine::UI
