/*
 * Resizes a component's own rect in two different ways. ContentSizeFitter asks for a layout
 * rebuild when something changes, and the sizing happens later, when the pass calls
 * ApplyHorizontal and ApplyVertical, which both end in FitAxis. AspectRatioFitter has empty apply
 * methods; its setters, its enabling and its dimension changes lead straight to ApplyAspect, which
 * writes the rect at once. Both look up their RectTransform on first use and keep it in m_Rect.
 */
#include "engine/ui/LayoutFitters.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/ui/LayoutQuery.h"
#include "engine/ui/LayoutRebuildRequest.h"
#include "engine/ui/PropertySetUtility.h"
#include "engine/ui/internal/StoredField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Type.h"

namespace NuvraEngine::UI
{
namespace
{
// The registration both fitters share: a menu entry, the need for a RectTransform, and the two
// driver interfaces, with the general one listed beside the self-sizing one.
template <class T>
void MarkSelfSizing(Runtime::ClassBuilder<T>& builder, const char* menu)
{
    builder.Attribute(Runtime::New<ComponentMenuAttribute>(System::String::NewUtf8(menu)));
    builder.Attribute(Runtime::New<RequiredComponentsAttribute>(System::Type::Of(Runtime::ClassOf<RectTransform>())));
    builder.template Implements<ILayoutDriver>();
    builder.template Implements<ISelfLayoutDriver>();
}
} // namespace

// ---- Content size fitter ----

RectTransform* ContentSizeFitter::get_rectTransform()
{
    // Tests liveness, not just null, so a destroyed rect is looked up again instead of being
    // returned from the cache.
    if (!Object::op_Implicit(m_Rect))
        m_Rect = GetComponent<RectTransform>();
    return m_Rect;
}

void ContentSizeFitter::set_horizontalFit(SizeFit value)
{
    if (PropertySetUtility::SetValue(m_HorizontalFit, value))
        MarkDirty();
}

void ContentSizeFitter::set_verticalFit(SizeFit value)
{
    if (PropertySetUtility::SetValue(m_VerticalFit, value))
        MarkDirty();
}

// Axis 0 is the width and axis 1 the height. With a min of 40 and a preferred size of 120, Min
// gives 40 and Preferred gives 120. None leaves the current size alone, so one axis can be fitted
// while the other stays free.
void ContentSizeFitter::FitAxis(int32_t axis)
{
    const SizeFit fit = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    if (fit == SizeFit::None)
        return;
    RectTransform* rect = get_rectTransform();
    const float size = fit == SizeFit::Min ? LayoutQuery::GetMinSize(rect, axis) : LayoutQuery::GetPreferredSize(rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::MarkDirty()
{
    if (IsActive())
        LayoutRebuildRequest::MarkForRebuild(get_rectTransform());
}

void ContentSizeFitter::OnEnable()
{
    UIBehaviour::OnEnable();
    MarkDirty();
}

void ContentSizeFitter::OnDisable()
{
    // Goes straight to the request without MarkDirty's IsActive test, so the layout is redone
    // without this fitter whatever that test would say at this point.
    LayoutRebuildRequest::MarkForRebuild(get_rectTransform());
    UIBehaviour::OnDisable();
}

void ContentSizeFitter::RegisterClass(Runtime::ClassBuilder<ContentSizeFitter>& builder)
{
    MarkSelfSizing(builder, "Layout/Content Size Fitter");
    internal::StoreField(builder, "m_HorizontalFit", &ContentSizeFitter::m_HorizontalFit);
    internal::StoreField(builder, "m_VerticalFit", &ContentSizeFitter::m_VerticalFit);
    // m_Rect is a cache that get_rectTransform refills, so it is registered as a plain field,
    // apart from the stored ones.
    builder.Field("m_Rect", &ContentSizeFitter::m_Rect);
    builder.Property<&ContentSizeFitter::get_horizontalFit, &ContentSizeFitter::set_horizontalFit>("horizontalFit");
    builder.Property<&ContentSizeFitter::get_verticalFit, &ContentSizeFitter::set_verticalFit>("verticalFit");
}

// ---- Aspect ratio fitter ----

RectTransform* AspectRatioFitter::get_rectTransform()
{
    if (!Object::op_Implicit(m_Rect))
        m_Rect = GetComponent<RectTransform>();
    return m_Rect;
}

void AspectRatioFitter::set_mode(AspectFit value)
{
    if (PropertySetUtility::SetValue(m_Mode, value))
        MarkDirty();
}

void AspectRatioFitter::set_ratio(float value)
{
    if (PropertySetUtility::SetValue(m_Ratio, value))
        MarkDirty();
}

// Unlike ContentSizeFitter's method of the same name, this one requests no rebuild; the rect has
// its new size when the setter returns.
void AspectRatioFitter::MarkDirty()
{
    if (IsActive())
        ApplyAspect();
}

Vector2 AspectRatioFitter::ParentSize()
{
    auto* parent = dynamic_cast<RectTransform*>(get_rectTransform()->get_parent());
    if (!Object::op_Implicit(parent))
        return Vector2{0.0f, 0.0f};
    const Rect r = parent->get_rect();
    return Vector2{r.width, r.height};
}

// Stretched anchors already give the rect a share of the parent's size, so that share is
// subtracted. With a parent 200 wide, anchors 0 and 1 and a wanted width of 150, the delta is -50;
// with both anchors at the same point it is 150 itself.
float AspectRatioFitter::SizeDeltaFor(float size, int32_t axis)
{
    RectTransform* rect = get_rectTransform();
    return size - ParentSize().Get(axis) * (rect->get_anchorMax().Get(axis) - rect->get_anchorMin().Get(axis));
}

void AspectRatioFitter::ApplyAspect()
{
    // Repeated here because OnRectTransformDimensionsChange calls this method directly, without
    // passing through MarkDirty.
    if (!IsActive())
        return;
    RectTransform* rect = get_rectTransform();
    switch (m_Mode)
    {
    case AspectFit::WidthDrivesHeight:
        // The ratio is width divided by height: a width of 320 at ratio 1.6 gives a height of 200.
        // The width is left as it is.
        rect->SetSizeWithCurrentAnchors(1, rect->get_rect().width / m_Ratio);
        break;
    case AspectFit::HeightDrivesWidth:
        rect->SetSizeWithCurrentAnchors(0, rect->get_rect().height * m_Ratio);
        break;
    case AspectFit::FitInParent:
    case AspectFit::CoverParent:
    {
        // The anchors must be written before SizeDeltaFor runs, since it reads them back. Once
        // they span the parent, a delta of 0 on an axis means the parent's full length there.
        rect->set_anchorMin(Vector2{0.0f, 0.0f});
        rect->set_anchorMax(Vector2{1.0f, 1.0f});
        rect->set_anchoredPosition(Vector2{0.0f, 0.0f});
        const Vector2 parent = ParentSize();
        Vector2 sizeDelta{0.0f, 0.0f};
        // A parent wider than the ratio: fitting takes its height, covering its width.
        const bool wide = parent.y * m_Ratio < parent.x;
        // One axis keeps the parent's length and the other gets a delta. With a 400 by 200 parent
        // and ratio 1, `wide` is true: FitInParent takes the else branch and sets x to 200 - 400 =
        // -200, a 200 by 200 rect; CoverParent sets y to 400 - 200 = 200, a 400 by 400 rect.
        if (wide != (m_Mode == AspectFit::FitInParent))
            sizeDelta.y = SizeDeltaFor(parent.x / m_Ratio, 1);
        else
            sizeDelta.x = SizeDeltaFor(parent.y * m_Ratio, 0);
        rect->set_sizeDelta(sizeDelta);
        break;
    }
    // None, or a value outside the enum, leaves the rect as it is.
    default:
        break;
    }
}

void AspectRatioFitter::OnEnable()
{
    UIBehaviour::OnEnable();
    MarkDirty();
}

void AspectRatioFitter::OnDisable()
{
    // The one place where this fitter asks for a layout rebuild; its other changes are applied
    // directly.
    LayoutRebuildRequest::MarkForRebuild(get_rectTransform());
    UIBehaviour::OnDisable();
}

void AspectRatioFitter::RegisterClass(Runtime::ClassBuilder<AspectRatioFitter>& builder)
{
    MarkSelfSizing(builder, "Layout/Aspect Ratio Fitter");
    internal::StoreField(builder, "m_Mode", &AspectRatioFitter::m_Mode);
    internal::StoreField(builder, "m_Ratio", &AspectRatioFitter::m_Ratio);
    builder.Field("m_Rect", &AspectRatioFitter::m_Rect);
    builder.Property<&AspectRatioFitter::get_mode, &AspectRatioFitter::set_mode>("mode");
    builder.Property<&AspectRatioFitter::get_ratio, &AspectRatioFitter::set_ratio>("ratio");
}
} // namespace NuvraEngine::UI
