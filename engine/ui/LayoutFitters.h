// The two components that size their own rect:
// - NuvraEngine.UI.ContentSizeFitter sizes its rect, axis by axis, to the min or preferred size of
//   what the rect holds (a layout group, a text), inside the layout pass: it runs before the other
//   drivers of its object, so a group on the same object then places its children in the fitted
//   rect. Stored fields after UIBehaviour's: "m_HorizontalFit", "m_VerticalFit".
// - NuvraEngine.UI.AspectRatioFitter keeps its rect at a width-to-height ratio, by driving one side
//   from the other, or by fitting inside or covering the parent rect (the anchors then span the
//   parent). It acts at once when something changes, not in the layout pass, and only while
//   active. Stored fields after UIBehaviour's: "m_Mode", "m_Ratio" (stored as given; it must be
//   positive).
// Setters change nothing on an equal value. Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace NuvraEngine
{
class RectTransform;
}

namespace NuvraEngine::UI
{
enum class SizeFit : int32_t
{
    None = 0,
    Min = 1,
    // Also any other value.
    Preferred = 2,
};

class ContentSizeFitter : public UIBehaviour, public ISelfLayoutDriver
{
public:
    SizeFit get_horizontalFit() const { return m_HorizontalFit; }
    void set_horizontalFit(SizeFit value);
    SizeFit get_verticalFit() const { return m_VerticalFit; }
    void set_verticalFit(SizeFit value);

    void ApplyHorizontal() override { FitAxis(0); }
    void ApplyVertical() override { FitAxis(1); }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { MarkDirty(); }

    static void RegisterClass(Runtime::ClassBuilder<ContentSizeFitter>& builder);

private:
    RectTransform* get_rectTransform();
    void FitAxis(int32_t axis);
    void MarkDirty();

    SizeFit m_HorizontalFit = SizeFit::None;
    SizeFit m_VerticalFit = SizeFit::None;
    RectTransform* m_Rect = nullptr;
};

enum class AspectFit : int32_t
{
    None = 0,
    WidthDrivesHeight = 1,
    HeightDrivesWidth = 2,
    // The largest rect of the ratio inside the parent, around the rect's pivot.
    FitInParent = 3,
    // The smallest rect of the ratio that covers the parent.
    CoverParent = 4,
};

class AspectRatioFitter : public UIBehaviour, public ISelfLayoutDriver
{
public:
    AspectFit get_mode() const { return m_Mode; }
    void set_mode(AspectFit value);
    float get_ratio() const { return m_Ratio; }
    void set_ratio(float value);

    // The layout pass finds a driver here, yet the fitter has already acted.
    void ApplyHorizontal() override {}
    void ApplyVertical() override {}

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { ApplyAspect(); }

    static void RegisterClass(Runtime::ClassBuilder<AspectRatioFitter>& builder);

private:
    RectTransform* get_rectTransform();
    void ApplyAspect();
    void MarkDirty();
    // The parent rectangle's size; (0, 0) without a rect parent.
    Vector2 ParentSize();
    // The size delta that gives the rect `size` on the axis under its current anchors.
    float SizeDeltaFor(float size, int32_t axis);

    AspectFit m_Mode = AspectFit::None;
    float m_Ratio = 1.0f;
    RectTransform* m_Rect = nullptr;
};
} // namespace NuvraEngine::UI
