// NuvraEngine.UI.LayoutGroup: the base of the components that size and place their rect's
// children (rows, columns, grids). A group is a layout input (it reports the min, preferred and
// flexible size its children need, so groups nest) and a child layout driver (it writes its
// children's anchors, positions and sizes). The layout pass computes the inputs children first and
// applies them parents first, the horizontal axis before the vertical one; the horizontal compute
// collects the children that take part: rect children active in the hierarchy that no exclusion
// component (enabled or not) takes out.
//
// Stored fields after UIBehaviour's: "m_Padding" (a RectOffset), "m_ChildAlignment" (former
// name "m_Alignment"; a text anchor 0 to 8: column = value mod 3, row = value div 3). Setters
// change nothing on an equal value; otherwise they store it and mark the layout for rebuild.
// One group per game object, on a rect. Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/PropertySetUtility.h"
#include "engine/ui/UIBehaviour.h"

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine
{
class RectOffset;
class RectTransform;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class LayoutGroup : public UIBehaviour, public ILayoutInput, public IChildLayoutDriver
{
public:
    LayoutGroup();

    RectOffset* get_padding() const { return m_Padding; }
    // Stored as given (the same record, or both null, changes nothing); the layout needs a record.
    void set_padding(RectOffset* value);
    int32_t get_childAlignment() const { return m_ChildAlignment; }
    void set_childAlignment(int32_t value);

    // ---- ILayoutInput: the totals of the last calculation pass ----
    // Collects the children; subclasses then compute their horizontal totals.
    void ComputeHorizontalInput() override;
    float get_minWidth() override { return GetTotalMin(0); }
    float get_preferredWidth() override { return GetTotalPreferred(0); }
    float get_flexibleWidth() override { return GetTotalFlexible(0); }
    float get_minHeight() override { return GetTotalMin(1); }
    float get_preferredHeight() override { return GetTotalPreferred(1); }
    float get_flexibleHeight() override { return GetTotalFlexible(1); }
    int32_t get_priority() override { return 0; }

    // The children that take part in layout, in sibling order, as the last horizontal compute
    // collected them.
    System::Collections::Generic::List<RectTransform*>* get_rectChildren() const { return m_Children; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDidApplyAnimationProperties() override;
    void OnRectTransformDimensionsChange() override;
    // Sent by the engine when children are added, removed or reordered.
    virtual void OnTransformChildrenChanged();

    static void RegisterClass(Runtime::ClassBuilder<LayoutGroup>& builder);

protected:
    // The group's own rect, looked up again whenever the cached one is gone.
    RectTransform* get_rectTransform();
    void SetTotals(float totalMin, float totalPreferred, float totalFlexible, int32_t axis);
    float GetTotalMin(int32_t axis) const { return m_TotalMin.Get(axis); }
    float GetTotalPreferred(int32_t axis) const { return m_TotalPreferred.Get(axis); }
    float GetTotalFlexible(int32_t axis) const { return m_TotalFlexible.Get(axis); }
    // Padding on the axis (left + right, or top + bottom); NullReferenceException without a
    // padding record.
    float PaddingOf(int32_t axis) const;
    // The padding before the content: left (axis 0) or top (axis 1).
    float PaddingStart(int32_t axis) const;
    // Where content of `requiredSpace` (padding excluded) starts on the axis, by the alignment.
    float ComputeStartOffset(int32_t axis, float requiredSpace);
    // Puts the child on the parent's left (axis 0) or top (axis 1) edge at `position` inside it
    // with `size` on that axis; nothing for a missing child.
    static void PlaceChild(RectTransform* child, int32_t axis, float position, float size);
    // No parent, or a parent without any child layout driver (enabled or not).
    bool IsRootGroup();
    // A rebuild of the group's layout root, while the group is active.
    void MarkDirty();
    // Stores a changed value and marks the group dirty; an equal value changes nothing.
    template <class T>
    void SetField(T& stored, const T& value)
    {
        if (PropertySetUtility::SetValue(stored, value))
            MarkDirty();
    }

private:
    RectOffset& Padding() const;

    RectOffset* m_Padding;
    int32_t m_ChildAlignment = 0;
    RectTransform* m_Rect = nullptr;
    Vector2 m_TotalMin{0.0f, 0.0f};
    Vector2 m_TotalPreferred{0.0f, 0.0f};
    Vector2 m_TotalFlexible{0.0f, 0.0f};
    System::Collections::Generic::List<RectTransform*>* m_Children;
};

// The main-axis and cross-axis arithmetic shared by rows and columns.
class LinearLayoutGroup : public LayoutGroup
{
public:
    float get_spacing() const { return m_Spacing; }
    void set_spacing(float value);
    bool get_expandChildWidth() const { return m_ExpandChildWidth; }
    void set_expandChildWidth(bool value);
    bool get_expandChildHeight() const { return m_ExpandChildHeight; }
    void set_expandChildHeight(bool value);

    static void RegisterClass(Runtime::ClassBuilder<LinearLayoutGroup>& builder);

protected:
    // The totals of one axis; `vertical` says whether the main axis is the vertical one.
    void ComputeAxisTotals(int32_t axis, bool vertical);
    void PlaceChildrenOnAxis(int32_t axis, bool vertical);

private:
    // The child's min, preferred and flexible size on the axis, expansion included.
    void ReadChildSizes(RectTransform* child, int32_t axis, float& min, float& preferred, float& flexible) const;

    float m_Spacing = 0.0f;
    bool m_ExpandChildWidth = true;
    bool m_ExpandChildHeight = true;
};

class HorizontalLayoutGroup : public LinearLayoutGroup
{
public:
    void ComputeHorizontalInput() override;
    void ComputeVerticalInput() override { ComputeAxisTotals(1, false); }
    void ApplyHorizontal() override { PlaceChildrenOnAxis(0, false); }
    void ApplyVertical() override { PlaceChildrenOnAxis(1, false); }

    static void RegisterClass(Runtime::ClassBuilder<HorizontalLayoutGroup>& builder);
};

class VerticalLayoutGroup : public LinearLayoutGroup
{
public:
    void ComputeHorizontalInput() override;
    void ComputeVerticalInput() override { ComputeAxisTotals(1, true); }
    void ApplyHorizontal() override { PlaceChildrenOnAxis(0, true); }
    void ApplyVertical() override { PlaceChildrenOnAxis(1, true); }

    static void RegisterClass(Runtime::ClassBuilder<VerticalLayoutGroup>& builder);
};
} // namespace NuvraEngine::UI
