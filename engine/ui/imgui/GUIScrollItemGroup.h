// Two layout items whose passes differ from the plain ones. `GUIScrollItemGroup` is the group of
// an automatically laid-out scroll view: it measures its content without limits, reports at most
// 32 points of minimum size of its own (unless options say otherwise), lays the content out at the
// content's minimum size when the space given is smaller (then a scrollbar is needed) and keeps
// the client size the scroll view shows. `GUIWrappedTextItem` is a control whose height depends on
// its width (word-wrapped text): its width range is measured in the width pass, its height at its
// final width in the height pass, unless options fixed them.
//
// Made on the layout event like every layout item. A scroll group that needs a scrollbar without
// that scrollbar's style fails with NullReferenceException. Main thread.
#pragma once

#include "engine/ui/imgui/GUILayoutItem.h"

namespace NuvraEngine
{
class GUIContent;

class GUIScrollItemGroup : public GUILayoutItemGroup
{
public:
    // The largest minimum size the group reports on its own.
    static constexpr float kLargestOwnMinimum = 32.0f;

    GUIScrollItemGroup() = default;

    void WidthPass() override;
    void PlaceHorizontally(float x, float width) override;
    void HeightPass() override;
    void PlaceVertically(float y, float height) override;

    static void RegisterClass(Runtime::ClassBuilder<GUIScrollItemGroup>& builder);

    float contentMinWidth = 0.0f, contentMaxWidth = 0.0f, contentMinHeight = 0.0f, contentMaxHeight = 0.0f;
    float clientWidth = 0.0f, clientHeight = 0.0f;
    bool allowHorizontalScroll = true, allowVerticalScroll = true;
    bool needsHorizontalScrollbar = false, needsVerticalScrollbar = false;
    GUIStyle* horizontalScrollbar = nullptr;
    GUIStyle* verticalScrollbar = nullptr;
};

class GUIWrappedTextItem : public GUILayoutItem
{
public:
    GUIWrappedTextItem() = default;
    // A null style is GUIStyle.noStyle; the content is copied (a null content fails here).
    GUIWrappedTextItem(GUIStyle* style, GUIContent* content, GUISizeOptions* options);

    void WidthPass() override;
    void HeightPass() override;

    static void RegisterClass(Runtime::ClassBuilder<GUIWrappedTextItem>& builder);

    GUIContent* content = nullptr;
    float forcedMinHeight = 0.0f, forcedMaxHeight = 0.0f;
};
} // namespace NuvraEngine
