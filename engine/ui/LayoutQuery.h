// NuvraEngine.UI.LayoutQuery: the min, preferred and flexible sizes a rect asks for, merged over
// every active ILayoutInput on its game object by priority: a higher priority overrides a lower
// one even with a smaller value, among equal priorities the largest value wins, and unset
// (negative) values fall through to lower priorities or to the default. Stateless; main thread.
#pragma once

#include <cstdint>

namespace NuvraEngine
{
class Component;
class RectTransform;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class ILayoutInput;

class LayoutQuery
{
public:
    using Selector = float (*)(ILayoutInput*);

    static float GetMinWidth(RectTransform* rect);
    // The larger of the merged min and preferred widths.
    static float GetPreferredWidth(RectTransform* rect);
    static float GetFlexibleWidth(RectTransform* rect);
    static float GetMinHeight(RectTransform* rect);
    static float GetPreferredHeight(RectTransform* rect);
    static float GetFlexibleHeight(RectTransform* rect);
    // Axis 0 horizontal; any other axis vertical.
    static float GetMinSize(RectTransform* rect, int32_t axis);
    static float GetPreferredSize(RectTransform* rect, int32_t axis);
    static float GetFlexibleSize(RectTransform* rect, int32_t axis);
    // The three sizes of the axis at once, each as its own query gives it, over one look-up of
    // the rect's components (what a layout group reads of every child).
    static void GetSizes(RectTransform* rect, int32_t axis, float& min, float& preferred, float& flexible);

    // The merged value of one property; 0 (not the default) for a missing rect. `source` receives
    // the component that supplied it, null when the default was used.
    static float GetProperty(RectTransform* rect, Selector selector, float defaultValue);
    static float GetProperty(RectTransform* rect, Selector selector, float defaultValue, Component*& source);

    // The eight property selectors.
    static float MinWidth(ILayoutInput* e);
    static float PreferredWidth(ILayoutInput* e);
    static float FlexibleWidth(ILayoutInput* e);
    static float MinHeight(ILayoutInput* e);
    static float PreferredHeight(ILayoutInput* e);
    static float FlexibleHeight(ILayoutInput* e);
};
} // namespace NuvraEngine::UI
