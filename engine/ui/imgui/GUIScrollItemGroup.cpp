/*
 * Measures and places scroll groups and wrapped text in four ordered passes: widths, horizontal
 * placement, heights, vertical placement. A scroll group lets the base group measure its content,
 * keeps those content sizes, and reports smaller ones to its parent. Each placement then compares
 * the space given with the content sizes, and the horizontal result feeds the height pass, since a
 * horizontal scrollbar costs height.
 */
#include "engine/ui/imgui/GUIScrollItemGroup.h"

#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"

#include <algorithm>

namespace NuvraEngine
{
namespace
{
// The room a vertical scrollbar takes across and a horizontal one takes down.
float VerticalBarRoom(GUIStyle* style)
{
    const GUIStyleRecord& record = GUILayoutStyleRecord(style);
    return record.fixedWidth + float(record.margin.left);
}

float HorizontalBarRoom(GUIStyle* style)
{
    const GUIStyleRecord& record = GUILayoutStyleRecord(style);
    return record.fixedHeight + float(record.margin.top);
}
} // namespace

void GUIScrollItemGroup::WidthPass()
{
    // On entry these fields hold the size options, 0 meaning none. They are cleared so that the
    // base pass measures the content alone. A content minimum of 200 without options is reported
    // as 32, one of 20 as 20.
    const float optionMin = minWidth, optionMax = maxWidth;
    minWidth = maxWidth = 0.0f;
    GUILayoutItemGroup::WidthPass();
    contentMinWidth = minWidth;
    contentMaxWidth = maxWidth;
    if (optionMin != 0.0f)
        minWidth = optionMin;
    else if (contentMinWidth > kLargestOwnMinimum)
        minWidth = kLargestOwnMinimum;
    if (optionMax != 0.0f)
    {
        maxWidth = optionMax;
        stretchWidth = 0;
    }
}

void GUIScrollItemGroup::PlaceHorizontally(float x, float width)
{
    const float contentWidth = needsVerticalScrollbar ? width - VerticalBarRoom(verticalScrollbar) : width;
    // With width 100 and a content minimum of 150, the bar is needed and the content is laid out
    // 150 wide, while rect.width is set back to 100 below.
    needsHorizontalScrollbar = contentWidth < contentMinWidth;
    minWidth = contentMinWidth;
    maxWidth = contentMaxWidth;
    clientWidth = needsHorizontalScrollbar ? contentMinWidth : contentWidth;
    GUILayoutItemGroup::PlaceHorizontally(x, clientWidth);
    rect.width = width;
}

void GUIScrollItemGroup::HeightPass()
{
    const float optionMin = minHeight, optionMax = maxHeight;
    minHeight = maxHeight = 0.0f;
    GUILayoutItemGroup::HeightPass();
    contentMinHeight = minHeight;
    contentMaxHeight = maxHeight;
    // The bar's room is added after the content sizes are stored, so contentMinHeight excludes it.
    // Content 25 plus room 15 makes 40, reported as 32.
    if (needsHorizontalScrollbar)
    {
        const float room = HorizontalBarRoom(horizontalScrollbar);
        minHeight += room;
        maxHeight += room;
    }
    if (optionMin != 0.0f)
        minHeight = optionMin;
    else if (minHeight > kLargestOwnMinimum)
        minHeight = kLargestOwnMinimum;
    if (optionMax != 0.0f)
    {
        maxHeight = optionMax;
        stretchHeight = 0;
    }
}

void GUIScrollItemGroup::PlaceVertically(float y, float height)
{
    const float available = needsHorizontalScrollbar ? height - HorizontalBarRoom(horizontalScrollbar) : height;
    if (available < contentMinHeight)
    {
        if (!needsHorizontalScrollbar && !needsVerticalScrollbar)
        {
            // The vertical scrollbar now takes room the horizontal placement did not keep for it:
            // the content is placed narrower, and wrapped text measured again at that width.
            clientWidth = std::max(rect.width - VerticalBarRoom(verticalScrollbar), contentMinWidth);
            // PlaceHorizontally overwrites rect.width with the narrower client width, so the full
            // width is kept and put back after the heights are measured. With width 100, bar room
            // 15 and content minimum 60, the content is placed at 85. The content minimum as lower
            // bound keeps this second placement from asking for a horizontal scrollbar.
            const float width = rect.width;
            PlaceHorizontally(rect.x, clientWidth);
            HeightPass();
            rect.width = width;
        }
        // The content sizes are lent to the base placement only; the reported ones come back
        // afterwards.
        const float keptMin = minHeight, keptMax = maxHeight;
        minHeight = contentMinHeight;
        maxHeight = contentMaxHeight;
        GUILayoutItemGroup::PlaceVertically(y, contentMinHeight);
        minHeight = keptMin;
        maxHeight = keptMax;
        rect.height = height;
        clientHeight = contentMinHeight;
        return;
    }
    minHeight = contentMinHeight;
    maxHeight = contentMaxHeight;
    GUILayoutItemGroup::PlaceVertically(y, available);
    rect.height = height;
    clientHeight = available;
}

void GUIScrollItemGroup::RegisterClass(Runtime::ClassBuilder<GUIScrollItemGroup>&) {}

GUIWrappedTextItem::GUIWrappedTextItem(GUIStyle* style, GUIContent* source, GUISizeOptions* options)
    : GUILayoutItem(0.0f, 0.0f, 0.0f, 0.0f, style)
{
    if (source == nullptr)
        Runtime::ThrowNullReference();
    content = Runtime::New<GUIContent>(source);
    ApplySizeOptions(options);
    // Option heights are kept apart because HeightPass overwrites minHeight and maxHeight. A
    // scroll group may run that pass twice, and the second run would otherwise take the first
    // measurement for a fixed height.
    forcedMinHeight = minHeight;
    forcedMaxHeight = maxHeight;
}

void GUIWrappedTextItem::WidthPass()
{
    // 0 means not set by an option, so only the missing bound is measured.
    if (minWidth != 0.0f && maxWidth != 0.0f)
        return;
    float measuredMin = 0.0f, measuredMax = 0.0f;
    m_Style->CalcMinMaxWidth(content, measuredMin, measuredMax);
    if (minWidth == 0.0f)
        minWidth = measuredMin;
    if (maxWidth == 0.0f)
        maxWidth = measuredMax;
}

void GUIWrappedTextItem::HeightPass()
{
    if (forcedMinHeight != 0.0f && forcedMaxHeight != 0.0f)
        return;
    // Needs rect.width from the horizontal placement, so it cannot run before it.
    const float height = m_Style->CalcHeight(content, rect.width);
    minHeight = forcedMinHeight != 0.0f ? forcedMinHeight : height;
    maxHeight = forcedMaxHeight != 0.0f ? forcedMaxHeight : height;
}

void GUIWrappedTextItem::RegisterClass(Runtime::ClassBuilder<GUIWrappedTextItem>&) {}
} // namespace NuvraEngine
