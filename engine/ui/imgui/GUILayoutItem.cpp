/*
 * Computes the sizes and positions of automatically laid out GUI controls. Size passes work from
 * the bottom up: children are measured first, then the group combines their limits, stretch and
 * margins. Placement works from the top down and gives each child its share of the group's space.
 * Width sizing has to come first, because it copies the entries' margins from their styles for the
 * later walks, and placement along an axis relies on the child totals stored by that axis's size
 * pass. Afterwards a cursor hands the items back in the order they were appended.
 */
#include "engine/ui/imgui/GUILayoutItem.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUILayoutUtility.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace NuvraEngine
{
namespace
{
// Used in error messages. Without a current event the type is -1, which the name lookup turns into
// the text "-1".
std::string CurrentEventTypeName()
{
    Event* current = Event::get_current();
    return GUIEventTypeName(current != nullptr ? current->get_rawType() : -1);
}

// The axis-dependent fields of an item, so that one pass serves both axes.
struct Axis
{
    // Pointers to members, applied as `item->*a.min`. A pass written once against these fields
    // works on widths or on heights, depending on which constant it picks.
    float GUILayoutItem::*min;
    float GUILayoutItem::*max;
    int32_t GUILayoutItem::*stretch;
    float Rect::*position;
    float Rect::*size;
    // The lead side is left or top and the trail side is right or bottom.
    int32_t RectOffsetRecord::*lead;
    int32_t RectOffsetRecord::*trail;
    int32_t GUILayoutItemGroup::*stretchableCount;
    float GUILayoutItemGroup::*childMin;
    float GUILayoutItemGroup::*childMax;
    bool GUILayoutItemGroup::*userSpecified;
    float GUIStyleRecord::*fixed;
    uint8_t GUIStyleRecord::*stretchFlag;
};

// Initialised by position, so the order must follow the fields of `Axis`. Swapping two of the same
// type, such as the minimum and maximum, would still compile and silently break one axis.
constexpr Axis kWidthAxis{&GUILayoutItem::minWidth,
                          &GUILayoutItem::maxWidth,
                          &GUILayoutItem::stretchWidth,
                          &Rect::x,
                          &Rect::width,
                          &RectOffsetRecord::left,
                          &RectOffsetRecord::right,
                          &GUILayoutItemGroup::stretchableCountX,
                          &GUILayoutItemGroup::childMinWidth,
                          &GUILayoutItemGroup::childMaxWidth,
                          &GUILayoutItemGroup::userSpecifiedWidth,
                          &GUIStyleRecord::fixedWidth,
                          &GUIStyleRecord::stretchWidth};
constexpr Axis kHeightAxis{&GUILayoutItem::minHeight,
                           &GUILayoutItem::maxHeight,
                           &GUILayoutItem::stretchHeight,
                           &Rect::y,
                           &Rect::height,
                           &RectOffsetRecord::top,
                           &RectOffsetRecord::bottom,
                           &GUILayoutItemGroup::stretchableCountY,
                           &GUILayoutItemGroup::childMinHeight,
                           &GUILayoutItemGroup::childMaxHeight,
                           &GUILayoutItemGroup::userSpecifiedHeight,
                           &GUIStyleRecord::fixedHeight,
                           &GUIStyleRecord::stretchHeight};

// A gap is recognised by the identity of its style object, not by its contents, so an equal copy
// of the spacer style would count as an ordinary control and bring in margins.
bool IsGap(const GUILayoutItem* item, const GUIStyle* spacer)
{
    return item->GetStyle() == spacer;
}

// The style's native record; NullReferenceException for a null style (the passes' inline form).
inline const GUIStyleRecord& StyleRecordOf(const GUIStyle* style)
{
    if (style == nullptr || style->m_Ptr == nullptr)
        Runtime::ThrowNullReference();
    return *static_cast<const GUIStyleRecord*>(style->m_Ptr);
}

// `GUILayoutItem::Margin`, inline.
inline RectOffsetRecord EntryMargin(const GUILayoutItem* item)
{
    return item->IsGroup() ? item->margin : StyleRecordOf(item->GetStyle()).margin;
}

// A child's margin in a pass: the width pass, the first walk, reads an entry's from its style's
// record into the entry (a group's is its own, set by its width pass just before); the walks after
// it read the entry alone.
template <bool horizontalAxis>
inline RectOffsetRecord PassMargin(GUILayoutItem* item)
{
    // Because entries are refreshed on the width axis only, skipping the width pass would leave
    // the later walks with whatever margin the item last held.
    if constexpr (horizontalAxis)
        if (!item->IsGroup())
            item->margin = StyleRecordOf(item->GetStyle()).margin;
    return item->margin;
}

// Rounds to the nearest whole number, halves to the even neighbour, in line: adding and taking
// away 2^23 leaves no fraction in a float (every float from 2^23 up is whole already), and the
// sign goes back on after, so -0.3 gives -0 as the library's nearbyint does; infinities and NaN
// come back as they are. No call, so the placement's floats stay in their registers; positions
// and sizes above 0 (the most) take the short way.
inline float RoundHalfEven(float value)
{
    constexpr float kNoFraction = 8388608.0f;
    // For 2.5 the sum 8388610.5 cannot be held in a float and rounds to the even 8388610, which
    // gives 2; 3.5 gives 4 in the same way. This relies on the default rounding mode and on the
    // compiler not folding the two operations away.
    if (value > 0.0f && value < kNoFraction)
        return (value + kNoFraction) - kNoFraction;
    const float magnitude = std::fabs(value);
    // Written as a negated comparison so that NaN, for which every ordering test is false, also
    // returns here.
    if (!(magnitude < kNoFraction))
        return value;
    return std::copysign((magnitude + kNoFraction) - kNoFraction, value);
}

std::string FormatFloat(float v)
{
    // "%g" prints at most six significant digits and drops trailing zeros, so 12.5 gives "12.5"
    // and 100 gives "100"; 32 characters are enough for such a result.
    char text[32];
    std::snprintf(text, sizeof(text), "%g", double(v));
    return text;
}
} // namespace

// The table is indexed by the enum's value, so its order and the bound 16 must change together
// with `GUIEventType`. Other numbers come back as digits: 20 gives "20".
std::string GUIEventTypeName(int32_t type)
{
    static const char* const kNames[] = {"MouseDown", "MouseUp", "MouseMove", "MouseDrag", "KeyDown", "KeyUp",
                                         "ScrollWheel", "Repaint", "Layout", "DragUpdated", "DragPerform", "Ignore",
                                         "Used", "ValidateCommand", "ExecuteCommand", "DragExited", "ContextClick"};
    return type >= 0 && type <= 16 ? kNames[type] : std::to_string(type);
}

// The lower bound is tested first, so it wins for a value below both when the bounds are crossed:
// 5 with bounds 10 and 8 gives 10. NaN passes through unchanged.
float ClampGUILayout(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

float RoundGUILayout(float value)
{
    return RoundHalfEven(value);
}

const GUIStyleRecord& GUILayoutStyleRecord(GUIStyle* style)
{
    return StyleRecordOf(style);
}

// An option holds either a float or an integer, and a flag says which. Reading the wrong one
// raises instead of converting, so callers must choose the getter by the option's kind.
float GUISizeOption::GetFloat() const
{
    if (m_IsInteger)
        Runtime::ThrowInvalidCast("The size option's value is not a float.");
    return m_Float;
}

int32_t GUISizeOption::GetInt() const
{
    if (!m_IsInteger)
        Runtime::ThrowInvalidCast("The size option's value is not an integer.");
    return m_Int;
}

void GUISizeOption::RegisterClass(Runtime::ClassBuilder<GUISizeOption>&) {}

// This constructor replaces a null style with `noStyle`; the one that takes options passes it on,
// and `ApplyStyle` then raises.
GUILayoutItem::GUILayoutItem(float minW, float maxW, float minH, float maxH, GUIStyle* style)
    : minWidth(minW), maxWidth(maxW), minHeight(minH), maxHeight(maxH)
{
    m_Style = GUIStyle::noStyle();
    ApplyStyle(style != nullptr ? style : GUIStyle::noStyle());
}

GUILayoutItem::GUILayoutItem(float minW, float maxW, float minH, float maxH, GUIStyle* style, GUISizeOptions* options)
    : minWidth(minW), maxWidth(maxW), minHeight(minH), maxHeight(maxH)
{
    m_Style = GUIStyle::noStyle();
    ApplyStyle(style);
    ApplySizeOptions(options);
}

RectOffsetRecord GUILayoutItem::Margin() const
{
    return EntryMargin(this);
}

void GUILayoutItem::PlaceHorizontally(float x, float width)
{
    rect.x = x;
    rect.width = width;
}

void GUILayoutItem::PlaceVertically(float y, float height)
{
    rect.y = y;
    rect.height = height;
}

void GUILayoutItem::ApplyStyle(GUIStyle* style)
{
    // The record is looked up while the arguments are evaluated, so a null style raises before
    // `TakeStyle` can change the item.
    TakeStyle(style, GUILayoutStyleRecord(style));
}

// Applies the options in array order, so later ones build on or override earlier ones. A fixed
// width of 100 sets both limits to 100 and stretch to 0, but a stretch option after it turns
// stretching on again.
void GUILayoutItem::ApplySizeOptions(GUISizeOptions* options)
{
    if (options == nullptr)
        return;
    for (int32_t i = 0; i < options->GetLength(); ++i)
    {
        GUISizeOption* option = (*options)[i];
        if (option == nullptr)
            Runtime::ThrowNullReference();
        switch (option->GetKind())
        {
        case kGUIFixedWidth: minWidth = maxWidth = option->GetFloat(); stretchWidth = 0; break;
        case kGUIFixedHeight: minHeight = maxHeight = option->GetFloat(); stretchHeight = 0; break;
        // The newest limit wins and pulls the other along: with a maximum of 100, a minimum of 120
        // raises the maximum to 120. In the maximum case below, a limit of 80 lowers a minimum of
        // 100 to 80. Only the maximum also switches stretching off.
        case kGUIMinWidth:
            minWidth = option->GetFloat();
            maxWidth = std::max(maxWidth, minWidth);
            break;
        case kGUIMaxWidth:
            maxWidth = option->GetFloat();
            minWidth = std::min(minWidth, maxWidth);
            stretchWidth = 0;
            break;
        case kGUIMinHeight:
            minHeight = option->GetFloat();
            maxHeight = std::max(maxHeight, minHeight);
            break;
        case kGUIMaxHeight:
            maxHeight = option->GetFloat();
            minHeight = std::min(minHeight, maxHeight);
            stretchHeight = 0;
            break;
        case kGUIStretchWidth: stretchWidth = option->GetInt(); break;
        case kGUIStretchHeight: stretchHeight = option->GetInt(); break;
        default: break;
        }
    }
    // A maximum of 0 means that none was set and must stay 0, because a group's size pass tests
    // for it to decide whether to derive the maximum from the children. Any other maximum is
    // raised to at least the minimum.
    if (maxWidth != 0.0f && maxWidth < minWidth)
        maxWidth = minWidth;
    if (maxHeight != 0.0f && maxHeight < minHeight)
        maxHeight = minHeight;
}

System::String* GUILayoutItem::ToString()
{
    std::string text;
    for (int32_t i = 0; i < indentLevel; ++i)
        text += " ";
    // The name is followed by the class, the rectangle as start and end coordinates, and the
    // limits of both axes; a "+" after a range marks an item that stretches.
    const std::string name = m_Style != nullptr ? m_Style->get_name()->ToUtf8() : "NULL";
    text += name + ":" + GetClass()->GetName() + " (" + FormatFloat(rect.x) + "-" + FormatFloat(rect.x + rect.width) +
            ", " + FormatFloat(rect.y) + "-" + FormatFloat(rect.y + rect.height) + ") - W: " + FormatFloat(minWidth) +
            "-" + FormatFloat(maxWidth) + (stretchWidth != 0 ? "+" : "") + ", H: " + FormatFloat(minHeight) + "-" +
            FormatFloat(maxHeight) + (stretchHeight != 0 ? "+" : "");
    return System::String::NewUtf8(text.c_str());
}

void GUILayoutItem::RegisterClass(Runtime::ClassBuilder<GUILayoutItem>&) {}

// Starting from `noStyle` matters: such a group adds no padding and passes its children's margins
// outwards, unless the size was set by the user.
GUILayoutItemGroup::GUILayoutItemGroup()
{
    m_IsGroup = true;
    m_Style = GUIStyle::noStyle();
    items = Runtime::New<System::Collections::Generic::List<GUILayoutItem*>>();
}

void GUILayoutItemGroup::ApplyStyle(GUIStyle* style)
{
    TakeStyle(style, GUILayoutStyleRecord(style));
}

void GUILayoutItemGroup::ApplySizeOptions(GUISizeOptions* options)
{
    if (options == nullptr)
        return;
    // The base call goes first and raises on a null element, which is why the loop below can use
    // each option without checking it again.
    GUILayoutItem::ApplySizeOptions(options);
    for (int32_t i = 0; i < options->GetLength(); ++i)
    {
        GUISizeOption* option = (*options)[i];
        switch (option->GetKind())
        {
        // These flags make the size pass treat even an unstyled group as a box of its own, keeping
        // the children's margins inside it. Stretch options do not set them.
        case kGUIFixedWidth:
        case kGUIMinWidth:
        case kGUIMaxWidth: userSpecifiedWidth = true; break;
        case kGUIFixedHeight:
        case kGUIMinHeight:
        case kGUIMaxHeight: userSpecifiedHeight = true; break;
        case kGUISpacing: spacing = float(option->GetInt()); break;
        default: break;
        }
    }
}

void GUILayoutItemGroup::Append(GUILayoutItem* item)
{
    items->Add(item);
}

int32_t GUILayoutItemGroup::GetItemCount() const
{
    return items->GetCount();
}

GUILayoutItem* GUILayoutItemGroup::GetItem(int32_t index) const
{
    return items->Get(index);
}

// The replay asked for more items than the group recorded (kept apart from `NextItem`, so that
// the common path builds no message).
[[noreturn]] __attribute__((noinline)) static void ThrowNoNextItem(int32_t cursor, int32_t count)
{
    const std::string message = "Getting control " + std::to_string(cursor) + "'s position in a group with only " +
                                std::to_string(count) + " controls when doing " + CurrentEventTypeName();
    Runtime::ThrowArgument(message.c_str());
}

// Replays the items in the order they were appended, moving the cursor one step per call. In a
// group of 3 items the fourth call raises, since the caller then asks for different controls than
// were recorded.
GUILayoutItem* GUILayoutItemGroup::NextItem()
{
    const int32_t count = items->GetCount();
    if (cursor < count)
        return items->GetItems()->Data()[cursor++];
    ThrowNoNextItem(cursor, count);
}

// The cursor stands one past the item last handed out, hence the index `cursor - 1` below. Unlike
// `NextItem`, a bad cursor is only logged and the placeholder rectangle is returned, so the caller
// carries on.
Rect GUILayoutItemGroup::LastItemRect()
{
    if (cursor == 0)
    {
        Debug::LogError(System::String::NewUtf8("You cannot call GetLast immediately after beginning a group."));
        return placeholderRect;
    }
    if (cursor > items->GetCount())
    {
        const std::string message = "Getting control " + std::to_string(cursor) + "'s position in a group with only " +
                                    std::to_string(items->GetCount()) + " controls when doing " + CurrentEventTypeName();
        Debug::LogError(System::String::NewUtf8(message.c_str()));
        return placeholderRect;
    }
    return items->Get(cursor - 1)->rect;
}

// Measures one child by its route. The `nested` flag limits inlining: a top-level body takes its
// child groups' bodies in line, and those call the out-of-line `SizePass` for groups further down,
// so the templates do not expand without end.
template <bool horizontalAxis, bool nested>
__attribute__((always_inline)) inline void GUILayoutItemGroup::ChildSizePass(GUILayoutItem* child,
                                                                             const GUIStyle* spacer)
{
    switch (child->GetPassRoute())
    {
    // A plain item has nothing to compute; it keeps the limits that its constructor and options
    // gave it.
    case PassRoute::kPlainItem: return;
    case PassRoute::kPlainGroup:
        if constexpr (nested)
            static_cast<GUILayoutItemGroup*>(child)->SizePass<horizontalAxis>(spacer);
        else
            static_cast<GUILayoutItemGroup*>(child)->SizePassBody<horizontalAxis, true>(spacer);
        return;
    case PassRoute::kOwn:
        // Items with passes of their own are called through the ordinary methods, which take no
        // spacer and must find it themselves.
        if constexpr (horizontalAxis)
            child->WidthPass();
        else
            child->HeightPass();
        return;
    }
}

template <bool horizontalAxis, bool nested>
__attribute__((always_inline)) inline void GUILayoutItemGroup::PlaceChild(GUILayoutItem* child, float position,
                                                                          float size, const GUIStyle* spacer)
{
    static constexpr Axis a = horizontalAxis ? kWidthAxis : kHeightAxis;
    switch (child->GetPassRoute())
    {
    case PassRoute::kPlainItem:
        child->rect.*a.position = position;
        child->rect.*a.size = size;
        return;
    case PassRoute::kPlainGroup:
    {
        auto* group = static_cast<GUILayoutItemGroup*>(child);
        // The group's own rectangle is written here because `Place` and `PlaceBody` position only
        // the children.
        group->rect.*a.position = position;
        group->rect.*a.size = size;
        // A column or row without children places nothing vertically.
        if (horizontalAxis || group->items->GetCount() != 0)
        {
            if constexpr (nested)
                group->Place<horizontalAxis>(position, size, spacer);
            else
                group->PlaceBody<horizontalAxis, true>(position, size, spacer);
        }
        return;
    }
    case PassRoute::kOwn:
        if constexpr (horizontalAxis)
            child->PlaceHorizontally(position, size);
        else
            child->PlaceVertically(position, size);
        return;
    }
}

// Kept out of line as the point where the recursion over nested groups becomes a real call.
template <bool horizontalAxis>
__attribute__((noinline)) void GUILayoutItemGroup::SizePass(const GUIStyle* spacer)
{
    SizePassBody<horizontalAxis, false>(spacer);
}

template <bool horizontalAxis, bool nested>
__attribute__((always_inline)) inline void GUILayoutItemGroup::SizePassBody(const GUIStyle* spacer)
{
    static constexpr Axis a = horizontalAxis ? kWidthAxis : kHeightAxis;
    const GUIStyleRecord& style = StyleRecordOf(m_Style);
    const RectOffsetRecord& padding = style.padding;
    const int32_t n = items->GetCount();
    // The children's storage: their passes leave this group's list as it is.
    GUILayoutItem* const* children = n > 0 ? items->GetItems()->Data() : nullptr;
    // An empty group is exactly as large as its padding: 5 on the lead side and 7 on the trail
    // side make both limits 12.
    if (n == 0)
    {
        this->*a.min = this->*a.max = float(padding.*a.lead + padding.*a.trail);
        return;
    }
    float cmin = 0.0f, cmax = 0.0f;
    this->*a.stretchableCount = 0;
    int32_t leadMin = 0, trailMin = 0;
    // A column measures its width across its children, a row its height across.
    const bool across = horizontalAxis == isVertical;
    if (across)
    {
        bool first = true;
        for (int32_t i = 0; i < n; ++i)
        {
            GUILayoutItem* c = children[i];
            ChildSizePass<horizontalAxis, nested>(c, spacer);
            const RectOffsetRecord m = PassMargin<horizontalAxis>(c);
            // Gaps are left out of the limits and margins across the axis, though their stretch is
            // still counted below.
            if (!IsGap(c, spacer))
            {
                if (first)
                {
                    leadMin = m.*a.lead;
                    trailMin = m.*a.trail;
                    first = false;
                }
                else
                {
                    leadMin = std::min(m.*a.lead, leadMin);
                    trailMin = std::min(m.*a.trail, trailMin);
                }
                // Widths compare with the children's margins, heights without.
                const float outer = horizontalAxis ? float(m.*a.lead + m.*a.trail) : 0.0f;
                // Children 100 and 80 wide with margins of 4 and 10 on each side need 108 and 100,
                // so the wider need is 108. Taking off the smallest margins, 4 and 4, after the
                // loop leaves 100; those margins are added back as padding or become the group's
                // own margin.
                cmin = std::max(c->*a.min + outer, cmin);
                cmax = std::max(c->*a.max + outer, cmax);
            }
            this->*a.stretchableCount += c->*a.stretch;
        }
        if (horizontalAxis)
        {
            cmin -= float(leadMin + trailMin);
            cmax -= float(leadMin + trailMin);
        }
    }
    else
    {
        bool first = true;
        int32_t last = 0;
        for (int32_t i = 0; i < n; ++i)
        {
            GUILayoutItem* c = children[i];
            ChildSizePass<horizontalAxis, nested>(c, spacer);
            const RectOffsetRecord m = PassMargin<horizontalAxis>(c);
            if (!IsGap(c, spacer))
            {
                // Neighbouring margins overlap instead of adding up: a trail of 4 followed by a
                // lead of 6 gives a gap of 6, not 10. The first control adds no gap, as its lead
                // margin is handled at the group's edge.
                const float gap = first ? 0.0f : float(std::max(last, m.*a.lead));
                first = false;
                cmin += c->*a.min + spacing + gap;
                cmax += c->*a.max + spacing + gap;
                last = m.*a.trail;
            }
            else
            {
                cmin += c->*a.min;
                cmax += c->*a.max;
            }
            this->*a.stretchableCount += c->*a.stretch;
        }
        // Every control added one spacing, but only the places between them need it: two controls
        // with a spacing of 10 add 20, and this leaves 10.
        cmin -= spacing;
        cmax -= spacing;
        leadMin = children[0]->margin.*a.lead;
        trailMin = last;
    }
    this->*a.childMin = cmin;
    this->*a.childMax = cmax;
    float padLead = 0.0f, padTrail = 0.0f;
    // Padding and child margins at the edges overlap too: padding 8 with a child margin of 4 gives
    // 8. In the other branch the group has no visible edge, so the children's margins become its
    // own and the parent deals with them.
    if (m_Style != GUIStyle::noStyle() || this->*a.userSpecified)
    {
        padLead = float(std::max(padding.*a.lead, leadMin));
        padTrail = float(std::max(padding.*a.trail, trailMin));
    }
    else
    {
        margin.*a.lead = leadMin;
        margin.*a.trail = trailMin;
    }
    this->*a.min = std::max(this->*a.min, cmin + padLead + padTrail);
    // With no maximum set, the group takes over its children's stretch and adds one if its style
    // stretches. A maximum that was already set means the group does not stretch at all.
    if (this->*a.max == 0.0f)
    {
        this->*a.stretch += this->*a.stretchableCount + (style.*a.stretchFlag != 0 ? 1 : 0);
        this->*a.max = cmax + padLead + padTrail;
    }
    else
        this->*a.stretch = 0;
    this->*a.max = std::max(this->*a.max, this->*a.min);
    // A fixed size in the style comes last so that it overrides the children, the options and the
    // limits worked out above.
    if (style.*a.fixed != 0.0f)
    {
        this->*a.min = this->*a.max = style.*a.fixed;
        this->*a.stretch = 0;
    }
}

// The spacer style is fetched once here and passed down through the plain groups, which saves a
// lookup for each item.
void GUILayoutItemGroup::WidthPass()
{
    SizePass<true>(GUILayoutUtility::spacerStyle());
}

void GUILayoutItemGroup::HeightPass()
{
    SizePass<false>(GUILayoutUtility::spacerStyle());
}

template <bool horizontalAxis>
__attribute__((noinline)) void GUILayoutItemGroup::Place(float position, float size, const GUIStyle* spacer)
{
    PlaceBody<horizontalAxis, false>(position, size, spacer);
}

template <bool horizontalAxis, bool nested>
__attribute__((always_inline)) inline void GUILayoutItemGroup::PlaceBody(float position, float size,
                                                                         const GUIStyle* spacer)
{
    static constexpr Axis a = horizontalAxis ? kWidthAxis : kHeightAxis;
    // Children are then placed relative to the group's own corner, while the group's rectangle
    // keeps the position its parent gave it.
    if (resetCoords)
        position = 0.0f;
    const GUIStyleRecord& style = StyleRecordOf(m_Style);
    const RectOffsetRecord& padding = style.padding;
    const int32_t n = items->GetCount();
    // The children's storage: their passes leave this group's list as it is.
    GUILayoutItem* const* children = n > 0 ? items->GetItems()->Data() : nullptr;
    // A plain entry's placement in place (the most of a view's children), any other by its route.
    auto place = [spacer](GUILayoutItem* c, float p, float s) __attribute__((always_inline)) {
        if (c->GetPassRoute() == PassRoute::kPlainItem)
        {
            c->rect.*a.position = p;
            c->rect.*a.size = s;
        }
        else
            PlaceChild<horizontalAxis, nested>(c, p, s, spacer);
    };
    if (horizontalAxis == isVertical)
    {
        // Every child spans the group across.
        const bool styled = m_Style != GUIStyle::noStyle();
        // An unstyled group first widens its space by its own margin, because each child takes its
        // full margin off again. At position 10 and size 100 with margins of 4, base is 6 and span
        // 108; a child with margins of 6 lands at 12 with size 96.
        const float base = styled ? position : position - float(margin.*a.lead);
        const float span = styled ? size : size + float(margin.*a.lead + margin.*a.trail);
        for (int32_t i = 0; i < n; ++i)
        {
            GUILayoutItem* c = children[i];
            const RectOffsetRecord m = c->margin;
            float cp, cs;
            if (styled)
            {
                // In a styled group the larger of child margin and padding counts on each side,
                // the same overlap that the size pass assumed.
                const float lead = float(std::max(m.*a.lead, padding.*a.lead));
                cp = base + lead;
                cs = span - float(std::max(m.*a.trail, padding.*a.trail)) - lead;
            }
            else
            {
                cp = base + float(m.*a.lead);
                cs = span - float(m.*a.lead + m.*a.trail);
            }
            // A stretching child takes the whole span, even beyond its maximum; any other is held
            // within its limits. With a span of 300 and a maximum of 200 it becomes 300 or 200.
            place(c, cp, c->*a.stretch != 0 ? cs : ClampGUILayout(cs, c->*a.min, c->*a.max));
        }
        return;
    }
    // The children share the group along its axis.
    if (m_Style != GUIStyle::noStyle())
    {
        float lead = float(padding.*a.lead), trail = float(padding.*a.trail);
        if (n > 0)
        {
            // Only the outermost children touch the group's edges, so only the first lead and the
            // last trail compete with the padding.
            lead = std::max(lead, float(children[0]->margin.*a.lead));
            trail = std::max(trail, float(children[n - 1]->margin.*a.trail));
        }
        position += lead;
        size -= trail + lead;
    }
    const float avail = size - spacing * float(n - 1);
    const float cmin = this->*a.childMin, cmax = this->*a.childMax;
    // Tells how far the children grow from minimum to maximum. Without spacing, totals of 100 and
    // 200 in a space of 150 give 0.5, so a child with limits 40 and 80 gets 60. Equal totals would
    // divide by zero and are treated as 0.
    const float t = cmin == cmax ? 0.0f : ClampGUILayout((avail - cmin) / (cmax - cmin), 0.0f, 1.0f);
    const int32_t count = this->*a.stretchableCount;
    // Space beyond the total maximum is shared by stretch units: 60 left over and a count of 3
    // give 20 per unit, so a child with stretch 2 gets 40 more. Without stretching children it
    // stays empty at the end.
    const float extra = avail > cmax && count >= 1 ? (avail - cmax) / float(count) : 0.0f;
    int32_t last = 0;
    bool first = true;
    for (int32_t i = 0; i < n; ++i)
    {
        GUILayoutItem* c = children[i];
        float s = c->*a.min + (c->*a.max - c->*a.min) * t;
        s += extra * float(c->*a.stretch);
        if (!IsGap(c, spacer))
        {
            const RectOffsetRecord m = c->margin;
            // The first control's lead margin is already covered by the group's padding or outer
            // margin, so it counts as 0 here.
            const int32_t lead = first ? 0 : m.*a.lead;
            first = false;
            position += float(std::max(last, lead));
            last = m.*a.trail;
        }
        // Only the stored rectangle is rounded; the running position keeps its fraction, so
        // rounding errors do not add up. Three children of 33.3 without margins or spacing start
        // at 0, 33 and 67.
        place(c, RoundHalfEven(position), RoundHalfEven(s));
        position += s + spacing;
    }
}

// The base call stores the group's own rectangle, then `Place` positions the children inside it.
void GUILayoutItemGroup::PlaceHorizontally(float x, float width)
{
    GUILayoutItem::PlaceHorizontally(x, width);
    Place<true>(x, width, GUILayoutUtility::spacerStyle());
}

void GUILayoutItemGroup::PlaceVertically(float y, float height)
{
    GUILayoutItem::PlaceVertically(y, height);
    if (items->GetCount() == 0)
        return;
    Place<false>(y, height, GUILayoutUtility::spacerStyle());
}

System::String* GUILayoutItemGroup::ToString()
{
    std::string text = GUILayoutItem::ToString()->ToUtf8() + " {" + FormatFloat(childMinHeight) + "}\n";
    std::string indent;
    for (int32_t i = 0; i < indentLevel; ++i)
        indent += " ";
    // Raised only while the children are written and lowered again by the same amount; the closing
    // brace uses the indent built before the change, so it lines up with the group.
    indentLevel += 4;
    for (int32_t i = 0; i < items->GetCount(); ++i)
        text += items->Get(i)->ToString()->ToUtf8() + "\n";
    text += indent + "}";
    indentLevel -= 4;
    return System::String::NewUtf8(text.c_str());
}

void GUILayoutItemGroup::RegisterClass(Runtime::ClassBuilder<GUILayoutItemGroup>&) {}
} // namespace NuvraEngine
