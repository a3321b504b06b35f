/*
 * Lays out the children of a rect in a row or a column, with the parts common to all groups in
 * LayoutGroup. The horizontal input pass comes first: it gathers the children that take part, then
 * adds up their min, preferred and flexible widths. Heights are totalled from the same children,
 * and the placement of an axis reads the totals stored for it, so an axis must have its totals
 * before its children are placed. Changes to settings, children or the group's own size lead to
 * LayoutRebuildRequest, not to immediate placement.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/api/math/Mathf.h"
#include "engine/ui/LayoutComponentCache.h"
#include "engine/ui/LayoutQuery.h"
#include "engine/ui/LayoutRebuildRequest.h"
#include "engine/ui/TempListPool.h"
#include "engine/ui/imgui/RectOffset.h"
#include "engine/ui/internal/InterfaceCast.h"
#include "engine/ui/internal/StoredField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Type.h"
#include "platform/runtime/Throw.h"

#include <algorithm>

namespace NuvraEngine::UI
{
namespace
{
// Gives null both for a transform that is not a RectTransform and for one that has been destroyed,
// so callers need a single null test.
RectTransform* AsLiveRect(Transform* transform)
{
    auto* rect = internal::InterfaceOf<RectTransform>(transform);
    return Object::op_Implicit(rect) ? rect : nullptr;
}

// True when one of the components is an I (enabled or not).
template <class I>
bool AnyOf(System::Collections::Generic::List<Component*>* components)
{
    for (int32_t i = 0; i < components->GetCount(); ++i)
        if (internal::InterfaceOf<I>(components->Get(i)) != nullptr)
            return true;
    return false;
}
} // namespace

// Both objects exist from construction on, so a new group can be laid out before any padding is
// assigned.
LayoutGroup::LayoutGroup()
    : m_Padding(Runtime::New<RectOffset>()), m_Children(Runtime::New<System::Collections::Generic::List<RectTransform*>>())
{
}

// Null is accepted here; it shows up later, when Padding() is called during a pass.
void LayoutGroup::set_padding(RectOffset* value)
{
    if (PropertySetUtility::SetReference(m_Padding, value))
        MarkDirty();
}

void LayoutGroup::set_childAlignment(int32_t value)
{
    SetField(m_ChildAlignment, value);
}

RectTransform* LayoutGroup::get_rectTransform()
{
    // A cached rect that has been destroyed fails this test and is looked up again.
    if (!Object::op_Implicit(m_Rect))
        m_Rect = GetComponent<RectTransform>();
    return m_Rect;
}

// Rebuilds the list of children that take part in the layout. Live, active rects are candidates,
// and their exclusion components decide the rest. Subclasses call this before they compute totals.
void LayoutGroup::ComputeHorizontalInput()
{
    // Without this, children from the previous pass would be listed twice.
    m_Children->Clear();
    RectTransform* rect = get_rectTransform();
    for (int32_t i = 0; i < rect->get_childCount(); ++i)
    {
        RectTransform* child = AsLiveRect(rect->GetChild(i));
        if (child == nullptr || !child->get_gameObject()->get_activeInHierarchy())
            continue;
        // Exclusion components count enabled or not.
        const LayoutComponentCache::Lookup components(child);
        bool hasExclusion = false;
        bool included = false;
        // A single exclusion component that does not exclude is enough to keep the child, so the
        // loop stops there. With one component saying exclude and another not, the child stays; if
        // all of them exclude, it is left out.
        for (int32_t j = 0; j < components->GetCount() && !included; ++j)
        {
            Component* component = components->Get(j);
            auto* exclusion = internal::InterfaceOf<ILayoutExclusion>(component);
            // The look-up may still list a component destroyed during the rebuild, so liveness is
            // tested before its flag counts.
            if (exclusion != nullptr && Object::op_Implicit(component))
            {
                hasExclusion = true;
                included = !exclusion->get_excludeFromLayout();
            }
        }
        // A child without a live exclusion component takes part by default.
        if (!hasExclusion || included)
            m_Children->Add(child);
    }
}

// The totals are kept per axis, so storing the heights leaves the widths from the earlier pass
// intact.
void LayoutGroup::SetTotals(float totalMin, float totalPreferred, float totalFlexible, int32_t axis)
{
    m_TotalMin.Set(axis, totalMin);
    m_TotalPreferred.Set(axis, totalPreferred);
    m_TotalFlexible.Set(axis, totalFlexible);
}

RectOffset& LayoutGroup::Padding() const
{
    // A group whose padding was set to none cannot lay out: the pass fails for this root, which
    // the registry logs.
    if (m_Padding == nullptr)
        Runtime::ThrowNullReference("LayoutGroup padding");
    return *m_Padding;
}

float LayoutGroup::PaddingOf(int32_t axis) const
{
    return float(axis == 0 ? Padding().get_horizontal() : Padding().get_vertical());
}

float LayoutGroup::PaddingStart(int32_t axis) const
{
    return float(axis == 0 ? Padding().get_left() : Padding().get_top());
}

// Returns where content of the given length starts, measured from the rect's starting edge.
// `requiredSpace` must not include padding, which is added here. In a 300 wide rect with padding
// 10 on both sides, content of 100 leaves a surplus of 180; centred, it starts at 10 + 90 = 100.
float LayoutGroup::ComputeStartOffset(int32_t axis, float requiredSpace)
{
    const float required = requiredSpace + PaddingOf(axis);
    const Rect rect = get_rectTransform()->get_rect();
    const float available = axis == 0 ? rect.width : rect.height;
    const float surplus = available - required;
    // The alignment packs a column (remainder by 3) and a row (quotient by 3), each 0 to 2, which
    // become factors 0, 0.5 and 1. Alignment 5 gives column 2, so the end of the width, and row 1,
    // so the middle of the height.
    const float factor = float(axis == 0 ? m_ChildAlignment % 3 : m_ChildAlignment / 3) * 0.5f;
    // The surplus is negative when the content is too long; centred content then runs over both
    // ends instead of being held at the starting edge.
    return PaddingStart(axis) + surplus * factor;
}

void LayoutGroup::PlaceChild(RectTransform* child, int32_t axis, float position, float size)
{
    // A child gathered in the input pass may have been destroyed before placement; it is skipped.
    if (!Object::op_Implicit(child))
        return;
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? 0 : 2, position, size);
}

// Looks at the direct parent alone. A component there that drives its children makes this group
// nested, even when that component is disabled.
bool LayoutGroup::IsRootGroup()
{
    Transform* parent = get_transform()->get_parent();
    if (!Object::op_Implicit(parent))
        return true;
    PooledList<Component*> components;
    parent->GetComponents<Component>(components.get());
    return !AnyOf<IChildLayoutDriver>(components.get());
}

void LayoutGroup::MarkDirty()
{
    if (IsActive())
        LayoutRebuildRequest::MarkForRebuild(get_rectTransform());
}

void LayoutGroup::OnEnable()
{
    UIBehaviour::OnEnable();
    MarkDirty();
}

void LayoutGroup::OnDisable()
{
    // Requested without the IsActive test in MarkDirty, and before the base call, so that
    // disabling still leads to a new layout.
    LayoutRebuildRequest::MarkForRebuild(get_rectTransform());
    UIBehaviour::OnDisable();
}

void LayoutGroup::OnDidApplyAnimationProperties()
{
    // Animation can write the fields without going through the setters, so their change test
    // cannot be relied on here.
    MarkDirty();
}

void LayoutGroup::OnRectTransformDimensionsChange()
{
    UIBehaviour::OnRectTransformDimensionsChange();
    // A nested group is sized by its parent's pass, which lays it out anyway.
    if (IsRootGroup())
        MarkDirty();
}

void LayoutGroup::OnTransformChildrenChanged()
{
    MarkDirty();
}

void LayoutGroup::RegisterClass(Runtime::ClassBuilder<LayoutGroup>& builder)
{
    builder.Attribute(Runtime::New<SingleComponentAttribute>());
    builder.Attribute(Runtime::New<RequiredComponentsAttribute>(System::Type::Of(Runtime::ClassOf<RectTransform>())));
    builder.Implements<ILayoutInput>();
    builder.Implements<ILayoutDriver>();
    builder.Implements<IChildLayoutDriver>();
    internal::StoreField(builder, "m_Padding", &LayoutGroup::m_Padding);
    internal::StoreField(builder, "m_ChildAlignment", &LayoutGroup::m_ChildAlignment, {"m_Alignment"});
    // The cached rect, the totals and the child list are filled in again by use or by the next
    // pass, so they are registered as plain fields, not stored ones.
    builder.Field("m_Rect", &LayoutGroup::m_Rect);
    builder.Field("m_TotalMin", &LayoutGroup::m_TotalMin);
    builder.Field("m_TotalPreferred", &LayoutGroup::m_TotalPreferred);
    builder.Field("m_TotalFlexible", &LayoutGroup::m_TotalFlexible);
    builder.Field("m_Children", &LayoutGroup::m_Children);
    const uint16_t hook = Runtime::kMethodFamily | Runtime::kMethodVirtual;
    builder.Method<&LayoutGroup::OnTransformChildrenChanged>("OnTransformChildrenChanged", hook);
    builder.Property<&LayoutGroup::get_padding, &LayoutGroup::set_padding>("padding");
    builder.Property<&LayoutGroup::get_childAlignment, &LayoutGroup::set_childAlignment>("childAlignment");
}

// ---- Rows and columns ----

void LinearLayoutGroup::set_spacing(float value)
{
    SetField(m_Spacing, value);
}

void LinearLayoutGroup::set_expandChildWidth(bool value)
{
    SetField(m_ExpandChildWidth, value);
}

void LinearLayoutGroup::set_expandChildHeight(bool value)
{
    SetField(m_ExpandChildHeight, value);
}

// Expanding raises the flexible size to at least 1 and never lowers it: 0 becomes 1, while 3 stays
// 3. Totals and placement both read sizes through this method, so they agree on the weights.
void LinearLayoutGroup::ReadChildSizes(RectTransform* child, int32_t axis, float& min, float& preferred,
                                       float& flexible) const
{
    LayoutQuery::GetSizes(child, axis, min, preferred, flexible);
    if (axis == 0 ? m_ExpandChildWidth : m_ExpandChildHeight)
        flexible = std::max(flexible, 1.0f);
}

// Along the group's direction lengths add up; across it the largest child decides. With padding
// 20, spacing 5 and three children of min 10, the main axis gives 20 + 3 * 15 - 5 = 60 and the
// cross axis 10 + 20 = 30.
void LinearLayoutGroup::ComputeAxisTotals(int32_t axis, bool vertical)
{
    const float pad = PaddingOf(axis);
    // True for the width of a row and for the height of a column.
    const bool mainAxis = (axis == 1) == vertical;
    float totalMin = pad;
    float totalPreferred = pad;
    float totalFlexible = 0.0f;
    auto* children = get_rectChildren();
    for (int32_t i = 0; i < children->GetCount(); ++i)
    {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        ReadChildSizes(children->Get(i), axis, min, preferred, flexible);
        if (mainAxis)
        {
            totalMin += min + m_Spacing;
            totalPreferred += preferred + m_Spacing;
            totalFlexible += flexible;
        }
        else
        {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        }
    }
    // The loop adds a spacing after every child, so the one after the last is taken off. An empty
    // group has none to remove and its totals stay at the padding.
    if (mainAxis && children->GetCount() > 0)
    {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    // Raising preferred to at least min keeps the divisor in PlaceChildrenOnAxis from being
    // negative.
    SetTotals(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

// `vertical` must match the value the axis totals were computed with, since the main-axis branch
// relies on them.
void LinearLayoutGroup::PlaceChildrenOnAxis(int32_t axis, bool vertical)
{
    const Rect rect = get_rectTransform()->get_rect();
    const float size = axis == 0 ? rect.width : rect.height;
    auto* children = get_rectChildren();
    if ((axis == 1) != vertical)
    {
        // Cross axis: flexible children fill the inner space, the others keep their preferred
        // size; none goes below its min.
        const float inner = size - PaddingOf(axis);
        for (int32_t i = 0; i < children->GetCount(); ++i)
        {
            RectTransform* child = children->Get(i);
            float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
            ReadChildSizes(child, axis, min, preferred, flexible);
            // With size 100 and padding 20, `inner` is 80. A child of preferred 50 gets 50, a
            // flexible one gets 80, and one with min 90 gets 90 and runs past the inner space.
            const float high = flexible > 0.0f ? size : preferred;
            const float length = inner < min ? min : (inner > high ? high : inner);
            // Aligned child by child, because the lengths across the group can differ.
            PlaceChild(child, axis, ComputeStartOffset(axis, length), length);
        }
        return;
    }
    const float totalMin = GetTotalMin(axis);
    const float totalPreferred = GetTotalPreferred(axis);
    const float totalFlexible = GetTotalFlexible(axis);
    float position = PaddingStart(axis);
    // With no flexible child to take up the spare room, the whole block is moved by the alignment.
    // The padding is subtracted because ComputeStartOffset adds it again.
    if (totalFlexible == 0.0f && totalPreferred < size)
        position = ComputeStartOffset(axis, totalPreferred - PaddingOf(axis));
    // How far the children grow from min (0) to preferred (1). With totals 100 and 200 and a size
    // of 150, t is 0.5, and a child of min 20 and preferred 60 gets 40. Below the total min, t
    // stays 0 and the children overflow. Equal totals would divide by zero, hence the test.
    const float t = totalMin == totalPreferred ? 0.0f : Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    // Room beyond the preferred total, per unit of flexible size: 300 against 200 with a flexible
    // total of 4 gives 25, so a child of weight 3 grows by 75.
    const float extra = size > totalPreferred && totalFlexible > 0.0f ? (size - totalPreferred) / totalFlexible : 0.0f;
    for (int32_t i = 0; i < children->GetCount(); ++i)
    {
        RectTransform* child = children->Get(i);
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        ReadChildSizes(child, axis, min, preferred, flexible);
        const float length = min + (preferred - min) * t + flexible * extra;
        PlaceChild(child, axis, position, length);
        position += length + m_Spacing;
    }
}

void LinearLayoutGroup::RegisterClass(Runtime::ClassBuilder<LinearLayoutGroup>& builder)
{
    internal::StoreField(builder, "m_Spacing", &LinearLayoutGroup::m_Spacing);
    internal::StoreField(builder, "m_ExpandChildWidth", &LinearLayoutGroup::m_ExpandChildWidth);
    internal::StoreField(builder, "m_ExpandChildHeight", &LinearLayoutGroup::m_ExpandChildHeight);
    builder.Property<&LinearLayoutGroup::get_spacing, &LinearLayoutGroup::set_spacing>("spacing");
    builder.Property<&LinearLayoutGroup::get_expandChildWidth, &LinearLayoutGroup::set_expandChildWidth>(
        "expandChildWidth");
    builder.Property<&LinearLayoutGroup::get_expandChildHeight, &LinearLayoutGroup::set_expandChildHeight>(
        "expandChildHeight");
}

void HorizontalLayoutGroup::ComputeHorizontalInput()
{
    LayoutGroup::ComputeHorizontalInput();
    // The children must be gathered first. For a row the width is the main axis, so the widths are
    // summed.
    ComputeAxisTotals(0, false);
}

void HorizontalLayoutGroup::RegisterClass(Runtime::ClassBuilder<HorizontalLayoutGroup>& builder)
{
    builder.Attribute(Runtime::New<ComponentMenuAttribute>(System::String::NewUtf8("Layout/Horizontal Layout Group")));
}

void VerticalLayoutGroup::ComputeHorizontalInput()
{
    LayoutGroup::ComputeHorizontalInput();
    // For a column the width is the cross axis, so the widest child sets the totals.
    ComputeAxisTotals(0, true);
}

void VerticalLayoutGroup::RegisterClass(Runtime::ClassBuilder<VerticalLayoutGroup>& builder)
{
    // Only the menu entry is added here; spacing and the expand flags are registered by
    // LinearLayoutGroup.
    builder.Attribute(Runtime::New<ComponentMenuAttribute>(System::String::NewUtf8("Layout/Vertical Layout Group")));
}
} // namespace NuvraEngine::UI
