/*
 * Keeps a graphic's stencil test material and its rect mask membership in step with the hierarchy.
 * Stencil changes only set a dirty flag, and GetModifiedMaterial recounts the depth when the
 * material is next rebuilt; rect mask changes go through FindAndJoinClipMask at once.
 * UpdateCulling and ApplyClipRect take the mask's rectangle and pass the outcome to the canvas
 * renderer. They share m_JoiningClipMask, which makes UpdateCulling measure a graphic whose
 * renderer has not moved.
 */
#include "engine/ui/MaskableGraphic.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MaskHierarchy.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/StencilMaterialCache.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine::UI
{
// The corner array is allocated once and overwritten by each get_canvasSpaceRect call, which
// spares an allocation per measurement.
MaskableGraphic::MaskableGraphic()
    : m_OnCulledChanged(Runtime::New<CulledChangedEvent>()), m_CornerScratch(System::ArrayOf<Vector3>::New(4))
{
}

void MaskableGraphic::set_isMaskable(bool value)
{
    if (m_IsMaskable == value)
        return;
    m_IsMaskable = value;
    // The depth depends on this setting (it is 0 when not maskable), so the stored count no longer
    // holds.
    m_StencilDepthDirty = true;
    SetMaterialDirty();
}

Material* MaskableGraphic::GetModifiedMaterial(Material* baseMaterial)
{
    // The flag spares the walk up the hierarchy on rebuilds where nothing has invalidated the
    // depth.
    if (m_StencilDepthDirty)
    {
        if (m_IsMaskable)
        {
            Transform* own = get_transform();
            m_StencilDepth = MaskHierarchy::CountEnclosingMasks(own, MaskHierarchy::FindSortingRoot(own));
        }
        else
            m_StencilDepth = 0;
        m_StencilDepthDirty = false;
    }
    // An object that carries a Mask gets the base material here; an active Mask tests the
    // enclosing bits in its own write material.
    if (m_StencilDepth > 0 && !Object::op_Implicit(GetComponent<Mask>()))
    {
        // One bit per enclosing level: depth 3 gives (1 << 3) - 1 = 7. Used as reference and read
        // mask with Equal, it passes only pixels where all three masks have drawn. Keep and write
        // mask 0 leave the stencil as it is for whatever draws next.
        const int32_t value = int32_t((1u << (uint32_t(m_StencilDepth) & 31u)) - 1u);
        Material* material = StencilMaterialCache::Acquire(baseMaterial, value, int32_t(StencilOp::Keep),
                                                           int32_t(CompareFunction::Equal),
                                                           int32_t(ColorWriteMask::All), value, 0);
        // As in Mask, the old entry is let go only once the new one is held.
        StencilMaterialCache::Release(m_StencilTestMaterial);
        m_StencilTestMaterial = material;
        return m_StencilTestMaterial;
    }
    return baseMaterial;
}

Rect MaskableGraphic::get_canvasSpaceRect()
{
    get_rectTransform()->GetWorldCorners(m_CornerScratch);
    Canvas* canvas = get_canvas();
    // Without a canvas the corners stay in world space.
    if (Object::op_Implicit(canvas))
    {
        Transform* canvasTransform = canvas->get_transform();
        for (int32_t i = 0; i < 4; ++i)
            m_CornerScratch->At(i) = canvasTransform->InverseTransformPoint(m_CornerScratch->At(i));
    }
    const Vector3 c0 = m_CornerScratch->At(0);
    const Vector3 c2 = m_CornerScratch->At(2);
    // Corners 0 and 2 are opposite: (10, 20) and (110, 70) give x 10, y 20, width 100 and height
    // 50.
    return Rect{c0.x, c0.y, c2.x - c0.x, c2.y - c0.y};
}

void MaskableGraphic::UpdateCulling(Rect clipRect, bool validRect)
{
    CanvasRenderer* renderer = get_canvasRenderer();
    // Joining a mask that has clipped measures the graphic against the mask's rectangle whether or
    // not its renderer moved: one culled before it left the mask (by the empty rectangle of a mask
    // that had not clipped yet) would otherwise stay culled once back, its renderer's changes
    // having been drawn while it was away.
    if (!renderer->get_hasMoved() && !(m_JoiningClipMask && validRect))
        return;
    // An invalid rectangle culls without measuring.
    bool cull = true;
    if (validRect)
    {
        const Rect own = get_canvasSpaceRect();
        // The comparisons are strict, so rectangles that only share an edge do not overlap: with
        // own x from 0 to 10 and the clip from 10 to 20, 10 < 10 fails and the graphic is culled.
        const bool overlaps = own.x < clipRect.x + clipRect.width && clipRect.x < own.x + own.width &&
                              own.y < clipRect.y + clipRect.height && clipRect.y < own.y + own.height;
        cull = !overlaps;
    }
    const bool wasCulled = renderer->get_cull();
    renderer->set_cull(cull);
    if (wasCulled != cull)
    {
        // Raised only when the state flips, and after the renderer has it, so a listener that
        // reads the renderer sees the new value.
        m_OnCulledChanged->Invoke(cull);
        SetVerticesDirty();
    }
}

void MaskableGraphic::ApplyClipRect(Rect clipRect, bool validRect)
{
    CanvasRenderer* renderer = get_canvasRenderer();
    if (!validRect)
    {
        // The cull state is left as it was; only UpdateCulling changes it.
        renderer->DisableRectClipping();
        return;
    }
    renderer->EnableRectClipping(clipRect);
    // A new rectangle of the mask measures the graphic against it, moved or not: one that joined
    // before the mask first clipped (the mask's page hidden until then) was culled by the empty
    // rectangle and would otherwise stay culled.
    const bool joining = m_JoiningClipMask;
    m_JoiningClipMask = true;
    UpdateCulling(clipRect, true);
    // Restored and not simply set to false: a call that arrives while FindAndJoinClipMask is
    // joining finds the flag true and must leave it so.
    m_JoiningClipMask = joining;
}

void MaskableGraphic::RefreshClipParent()
{
    FindAndJoinClipMask();
}

void MaskableGraphic::RefreshStencilDepth()
{
    m_StencilDepthDirty = true;
    SetMaterialDirty();
}

void MaskableGraphic::FindAndJoinClipMask()
{
    // A graphic that is inactive or not maskable gets no parent, so the call then only leaves the
    // previous mask.
    RectMask2D* parent = m_IsMaskable && IsActive() ? MaskHierarchy::FindNearestRectMask(this) : nullptr;
    if (parent != m_ClipMask && m_ClipMask != nullptr)
        m_ClipMask->RemoveTarget(this);
    if (parent != nullptr)
    {
        m_JoiningClipMask = true;
        // Also runs when the parent is unchanged. m_ClipMask is stored after it, so until then
        // GetClipMask returns the previous mask.
        parent->AddTarget(this);
        m_JoiningClipMask = false;
    }
    m_ClipMask = parent;
}

void MaskableGraphic::OnEnable()
{
    Graphic::OnEnable();
    m_StencilDepthDirty = true;
    FindAndJoinClipMask();
    SetMaterialDirty();
}

void MaskableGraphic::OnDisable()
{
    Graphic::OnDisable();
    m_StencilDepthDirty = true;
    SetMaterialDirty();
    // Leaves the rect mask, since no parent is looked up for an inactive graphic.
    FindAndJoinClipMask();
    StencilMaterialCache::Release(m_StencilTestMaterial);
    // Cleared so that a later rebuild or disable does not release this entry again.
    m_StencilTestMaterial = nullptr;
}

void MaskableGraphic::OnTransformParentChanged()
{
    Graphic::OnTransformParentChanged();
    m_StencilDepthDirty = true;
    FindAndJoinClipMask();
    SetMaterialDirty();
}

void MaskableGraphic::OnCanvasHierarchyChanged()
{
    Graphic::OnCanvasHierarchyChanged();
    // A canvas change above can move both the sorting root, where the stencil count ends, and the
    // level where the rect mask search ends.
    m_StencilDepthDirty = true;
    FindAndJoinClipMask();
    SetMaterialDirty();
}

void MaskableGraphic::RegisterClass(Runtime::ClassBuilder<MaskableGraphic>& builder)
{
    builder.Field("m_StencilDepthDirty", &MaskableGraphic::m_StencilDepthDirty);
    builder.Field("m_StencilTestMaterial", &MaskableGraphic::m_StencilTestMaterial);
    builder.Field("m_ClipMask", &MaskableGraphic::m_ClipMask);
    builder.Field("m_IsMaskable", &MaskableGraphic::m_IsMaskable).Attribute(Runtime::New<SerializeField>());
    builder.Field("m_OnCulledChanged", &MaskableGraphic::m_OnCulledChanged).Attribute(Runtime::New<SerializeField>());
    builder.Field("m_StencilDepth", &MaskableGraphic::m_StencilDepth);
    // m_JoiningClipMask is not registered: it is raised only for the length of a call.
    builder.Field("m_CornerScratch", &MaskableGraphic::m_CornerScratch);
    builder.Implements<IRectClipTarget>();
    builder.Implements<IStencilMaskable>();
    builder.Implements<IMaterialModifier>();
}
} // namespace NuvraEngine::UI
