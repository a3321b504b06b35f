/*
 * Answers the rectangle requests of GUI code in two rounds: on the layout event a request adds an
 * entry to a tree of groups and gets a placeholder, and on later events the same calls, made in
 * the same order, read the computed rectangles back through each group's cursor. Beginning a view
 * or window looks up the stored state for its id and copies its pointers into one shared current
 * state, which the other calls work on. A layout run then measures and places the tree, widths
 * before heights, followed by the free areas. The current state's owner leads back to the stored
 * state, whose pools supply plain items and groups again on its next layout event. Opened groups
 * form a stack, so opens and closes must balance.
 */
#include "engine/ui/imgui/GUILayoutUtility.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/core/Screen.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUIScrollItemGroup.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <string>

namespace NuvraEngine
{
namespace
{
InternalCall<Rect(int32_t)> s_GetWindowRect{"NuvraEngine.GUILayoutUtility::Internal_GetWindowRect(System.Int32)"};
InternalCall<void(int32_t, Rect*)> s_MoveWindow{
    "NuvraEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow(System.Int32,NuvraEngine.Rect&)"};
InternalCall<float()> s_GetPixelsPerPoint{"NuvraEngine.GUIUtility::Internal_GetPixelsPerPoint()"};

constexpr int32_t kLayoutEvent = 8, kUsedEvent = 12;

using StateTable = System::Collections::Generic::Dictionary<int32_t, GUILayoutState*>;

// The walk starts at the class itself, so a class counts as derived from itself. A null class
// gives false.
bool LayoutClassDerivesFrom(Runtime::Class* klass, Runtime::Class* base)
{
    for (Runtime::Class* at = klass; at != nullptr; at = at->GetParent())
        if (at == base)
            return true;
    return false;
}

// Copies pointers only, so both states share the same groups and the same stack list: a group
// pushed through the current state is also in the stored one's list. The topLevel pointer is
// separate, so opening a group moves it in the current state while the stored state keeps its
// root.
void CopyState(GUILayoutState& to, const GUILayoutState& from)
{
    to.topLevel = from.topLevel;
    to.layoutGroups = from.layoutGroups;
    to.windows = from.windows;
    to.owner = from.owner;
}

// A fresh top-level group (taken after the stored state's pool was rewound) and free-area group
// in both the stored state and the current one.
void RestartState(GUILayoutState& stored, GUILayoutState& current, GUILayoutItemGroup* top)
{
    stored.topLevel = top;
    // The list is emptied first because groups left open by an earlier pass would otherwise stay
    // under the new root.
    stored.layoutGroups->Clear();
    stored.layoutGroups->Add(top);
    stored.windows = stored.TakeGroup();
    CopyState(current, stored);
}

// Converts device pixels to GUI points: 1920 pixels at 2 pixels per point give 960.
float ScreenPoints(int32_t pixels)
{
    return float(pixels) / s_GetPixelsPerPoint();
}
} // namespace

GUILayoutState::GUILayoutState()
{
    topLevel = Runtime::New<GUILayoutItemGroup>();
    layoutGroups = Runtime::New<System::Collections::Generic::List<GUILayoutItemGroup*>>();
    layoutGroups->Add(topLevel);
    windows = Runtime::New<GUILayoutItemGroup>();
    // A stored state owns itself. CopyState carries this pointer into the current state, so takes
    // made through the current state's owner draw on the stored state's pools and not on the
    // current state's own.
    owner = this;
    m_PooledItems = Runtime::New<System::Collections::Generic::List<GUILayoutItem*>>();
    m_PooledGroups = Runtime::New<System::Collections::Generic::List<GUILayoutItemGroup*>>();
}

GUILayoutItem* GUILayoutState::TakeItem(float minWidth, float maxWidth, float minHeight, float maxHeight,
                                        GUIStyle* style, GUISizeOptions* options)
{
    GUILayoutItem* item;
    if (m_NextItem < m_PooledItems->GetCount())
    {
        // Made anew in place by the constructor's steps (the object is of the plain item class, so
        // its operations are the plain ones); a style or an option that fails leaves the object at
        // the same place for the next take.
        item = m_PooledItems->Get(m_NextItem);
        // Every value an earlier use may have changed must be written again here, as the object
        // still holds the sizes, rectangle and stretch weights of the previous layout.
        item->minWidth = minWidth;
        item->maxWidth = maxWidth;
        item->minHeight = minHeight;
        item->maxHeight = maxHeight;
        item->rect = Rect{0.0f, 0.0f, 0.0f, 0.0f};
        item->stretchWidth = item->stretchHeight = 0;
        item->m_Style = GUIStyle::noStyle();
        // The qualified call skips virtual dispatch. The style goes in before the options, so that
        // an option can override what the style gave.
        item->GUILayoutItem::ApplyStyle(style);
        if (options != nullptr)
            item->GUILayoutItem::ApplySizeOptions(options);
    }
    else
    {
        item = Runtime::New<GUILayoutItem>(minWidth, maxWidth, minHeight, maxHeight, style, options);
        m_PooledItems->Add(item);
    }
    item->m_PassRoute = GUILayoutItem::PassRoute::kPlainItem;
    // The index moves only after the style and options have been applied. The new object in the
    // other branch likewise joins the pool only once its constructor has succeeded.
    ++m_NextItem;
    return item;
}

// Shortcut for an entry of one exact size without options: a measured 80 by 20 gives minimum and
// maximum width 80 and both heights 20. The record must be the one belonging to the given style,
// since the stretch flags and margin come from it while the style pointer is only stored. An
// exhausted pool falls back to TakeItem, which also grows it.
__attribute__((always_inline)) inline GUILayoutItem* GUILayoutState::TakeMeasuredItem(float width, float height,
                                                                                      GUIStyle* style,
                                                                                      const GUIStyleRecord& record)
{
    if (m_NextItem >= m_PooledItems->GetCount())
        return TakeItem(width, width, height, height, style, nullptr);
    // The plain item's constructor steps with the style's record read once: the sizes, an empty
    // rectangle, the style and its stretch flags.
    GUILayoutItem* item = m_PooledItems->GetItems()->Data()[m_NextItem++];
    item->minWidth = item->maxWidth = width;
    item->minHeight = item->maxHeight = height;
    item->rect = Rect{0.0f, 0.0f, 0.0f, 0.0f};
    item->TakeStyle(style, record);
    item->m_PassRoute = GUILayoutItem::PassRoute::kPlainItem;
    return item;
}

// Defined here, beside its one caller, so that a pooled group is made anew in line.
inline void GUILayoutItemGroup::MakeAnew()
{
    // The list object is reused and only its entries go; the children themselves remain in their
    // pools. A field added to the group needs a reset here too, or a pooled group would carry its
    // old value into the next layout.
    items->Clear();
    minWidth = maxWidth = minHeight = maxHeight = 0.0f;
    rect = Rect{0.0f, 0.0f, 0.0f, 0.0f};
    stretchWidth = stretchHeight = 0;
    m_Style = GUIStyle::noStyle();
    m_IsGroup = true;
    isVertical = true;
    resetCoords = false;
    spacing = 0.0f;
    sameSize = true;
    isWindow = false;
    windowID = -1;
    cursor = 0;
    stretchableCountX = stretchableCountY = 100;
    userSpecifiedWidth = userSpecifiedHeight = false;
    childMinWidth = childMaxWidth = childMinHeight = childMaxHeight = 100.0f;
    margin = RectOffsetRecord{};
}

__attribute__((always_inline)) inline GUILayoutItemGroup* GUILayoutState::TakePooledGroup()
{
    GUILayoutItemGroup* group;
    if (m_NextGroup < m_PooledGroups->GetCount())
    {
        group = m_PooledGroups->GetItems()->Data()[m_NextGroup];
        group->MakeAnew();
    }
    else
    {
        group = Runtime::New<GUILayoutItemGroup>();
        m_PooledGroups->Add(group);
    }
    // The route tells the passes that they may call the plain group's code directly. That holds
    // because this pool receives only objects created as exactly the base group class.
    group->m_PassRoute = GUILayoutItem::PassRoute::kPlainGroup;
    ++m_NextGroup;
    return group;
}

GUILayoutItemGroup* GUILayoutState::TakeGroup()
{
    return TakePooledGroup();
}

void GUILayoutState::RegisterClass(Runtime::ClassBuilder<GUILayoutState>&) {}

void GUILayoutUtility::EnsureStatics()
{
    // The current state doubles as the marker that all three statics exist. It is assigned last,
    // so if an earlier allocation throws, the next call starts again.
    if (s_Current != nullptr)
        return;
    s_StoredViews = Runtime::New<StateTable>();
    s_StoredWindows = Runtime::New<StateTable>();
    s_Current = Runtime::New<GUILayoutState>();
}

GUILayoutState* GUILayoutUtility::current()
{
    EnsureStatics();
    return s_Current;
}

GUIStyle* GUILayoutUtility::spacerStyle()
{
    if (s_SpacerStyle == nullptr)
        s_SpacerStyle = Runtime::New<GUIStyle>();
    // Every access leaves the flag off; the store is skipped when it is off already.
    if (GUILayoutStyleRecord(s_SpacerStyle).stretchWidth != 0)
        s_SpacerStyle->set_stretchWidth(false);
    return s_SpacerStyle;
}

// Inline at each caller (all in this file): the type's internal call is the read's own cost.
// The raw type: the layout tests for layout, used and repaint alone, which the GUI state's filters
// (disabled GUI, mouse outside the clip) pass as they are and never give for another type, so the
// filtered type's extra tests would change no answer here.
__attribute__((always_inline)) inline int32_t GUILayoutUtility::CurrentEventType()
{
    Event* event = Event::get_current();
    if (event == nullptr)
        Runtime::ThrowNullReference();
    return event->get_rawType();
}

GUILayoutState* GUILayoutUtility::SelectState(int32_t id, bool isWindow)
{
    EnsureStatics();
    StateTable* table = isWindow ? s_StoredWindows : s_StoredViews;
    GUILayoutState* state = nullptr;
    // An id seen for the first time and an id stored with a null state are handled alike: a new
    // state is created and put in the table, so later events with the same id find the same
    // groups.
    if (!table->TryGetValue(id, state) || state == nullptr)
    {
        state = Runtime::New<GUILayoutState>();
        table->Set(id, state);
    }
    CopyState(*s_Current, *state);
    return state;
}

void GUILayoutUtility::BeginView(int32_t id)
{
    GUILayoutState* state = SelectState(id, false);
    if (CurrentEventType() == kLayoutEvent)
    {
        // Rewinding must come before the take: the root then reuses the first pooled group, and
        // the pools grow only when a layout needs more entries than any before it.
        state->RewindPool();
        RestartState(*state, *s_Current, state->TakeGroup());
    }
    else
        CopyState(*s_Current, *state);
}

void GUILayoutUtility::BeginWindowLayout(int32_t windowID, GUIStyle* style, GUISizeOptions* options)
{
    GUILayoutState* state = SelectState(windowID, true);
    // Outside the layout event the style and options are ignored; the tree built by the last
    // layout event is replayed as it stands.
    if (CurrentEventType() != kLayoutEvent)
    {
        CopyState(*s_Current, *state);
        return;
    }
    state->RewindPool();
    GUILayoutItemGroup* top = state->TakeGroup();
    // Windows the native side declares without a style lay out as unstyled groups.
    top->SetStyle(style != nullptr ? style : GUIStyle::noStyle());
    // A window ID other than -1 makes RunLayout send this root through LayoutTopGroup instead of
    // fitting it to the screen.
    top->windowID = windowID;
    if (options != nullptr)
        top->ApplySizeOptions(options);
    RestartState(*state, *s_Current, top);
}

void GUILayoutUtility::LayoutAreas(GUILayoutItemGroup* areas)
{
    for (int32_t i = 0; i < areas->GetItemCount(); ++i)
    {
        auto* group = dynamic_cast<GUILayoutItemGroup*>(areas->GetItem(i));
        // The cast gives null both for a null entry and for an entry that is no group, so both end
        // in the invalid cast exception.
        if (group == nullptr)
            Runtime::ThrowInvalidCast("A free area is not a layout group.");
        LayoutTopGroup(group);
    }
    // Sets the areas back to the first one, so that the next event's OpenArea calls find them in
    // the order they were added.
    areas->RewindCursor();
}

void GUILayoutUtility::LayoutTopGroup(GUILayoutItemGroup* group)
{
    if (!group->isWindow)
    {
        // The limits are saved first because the width pass overwrites them with sizes computed
        // from the children. A group limited to 200 whose children add up to a maximum of 350 is
        // thus placed 200 wide. The heights below follow the same pattern, and are measured only
        // after the horizontal placement because wrapped text needs its final width to know its
        // height.
        const float minWidth = group->minWidth, maxWidth = group->maxWidth;
        group->WidthPass();
        group->PlaceHorizontally(group->rect.x, ClampGUILayout(group->maxWidth, minWidth, maxWidth));
        const float minHeight = group->minHeight, maxHeight = group->maxHeight;
        group->HeightPass();
        group->PlaceVertically(group->rect.y, ClampGUILayout(group->maxHeight, minHeight, maxHeight));
        return;
    }
    group->WidthPass();
    const Rect r = Internal_GetWindowRect(group->windowID);
    // Here the limits are those left by the pass, and the window's present size is fitted into
    // them: a window 300 wide whose content needs at least 320 becomes 320 wide.
    group->PlaceHorizontally(r.x, ClampGUILayout(r.width, group->minWidth, group->maxWidth));
    group->HeightPass();
    group->PlaceVertically(r.y, ClampGUILayout(r.height, group->minHeight, group->maxHeight));
    // Hands the fitted rectangle back to the native window, which until now still had its old
    // size.
    Internal_MoveWindow(group->windowID, group->rect);
}

void GUILayoutUtility::RunLayout()
{
    GUILayoutState* state = current();
    GUILayoutItemGroup* top = state->topLevel;
    if (top->windowID == -1)
    {
        top->WidthPass();
        // The root gets no more than its content can use: with 960 points of screen and a maximum
        // width of 400 it is placed 400 wide, and with a maximum of 2000 it gets 960.
        top->PlaceHorizontally(0.0f, std::min(ScreenPoints(Screen::get_width()), top->maxWidth));
        top->HeightPass();
        top->PlaceVertically(0.0f, std::min(ScreenPoints(Screen::get_height()), top->maxHeight));
    }
    else
        LayoutTopGroup(top);
    LayoutAreas(state->windows);
}

// Unlike RunLayout, gives the root the whole screen whatever its maximum size, 960 points even
// when the content's maximum is 400, and does not look at its window ID.
void GUILayoutUtility::RunScreenLayout()
{
    GUILayoutState* state = current();
    GUILayoutItemGroup* top = state->topLevel;
    top->WidthPass();
    top->PlaceHorizontally(0.0f, ScreenPoints(Screen::get_width()));
    top->HeightPass();
    top->PlaceVertically(0.0f, ScreenPoints(Screen::get_height()));
    LayoutAreas(state->windows);
}

GUILayoutItemGroup* GUILayoutUtility::MakeGroup(Runtime::Class* groupType)
{
    Runtime::Class* base = Runtime::ClassOf<GUILayoutItemGroup>();
    if (groupType == nullptr || groupType == base)
        return current()->owner->TakeGroup();
    if (!LayoutClassDerivesFrom(groupType, base))
        Runtime::ThrowArgument("OpenGroup can only be called with a layout group type.");
    // A derived group type is created afresh on each call and never enters the pool. Its pass
    // route stays at the default, so the passes reach it through virtual calls and its overrides
    // take effect.
    System::Object* created = Runtime::CreateObject(groupType);
    Runtime::RunDefaultConstructor(created, nullptr);
    return static_cast<GUILayoutItemGroup*>(created);
}

__attribute__((always_inline)) inline GUILayoutItemGroup* GUILayoutUtility::OpenInto(
    GUILayoutItemGroup* parent, GUIStyle* style, GUISizeOptions* options, Runtime::Class* groupType, bool withOptions,
    int32_t eventType)
{
    GUILayoutItemGroup* group = nullptr;
    // A used event builds groups as the layout event does. Reservations made during it return the
    // placeholder without advancing a cursor, so there is no replay position to follow, yet the
    // caller still gets a group to fill and close.
    if (eventType == kLayoutEvent || eventType == kUsedEvent)
    {
        // `MakeGroup`, with its plain group type's case in line.
        if (groupType == nullptr || groupType == Runtime::ClassOf<GUILayoutItemGroup>())
            group = current()->owner->TakePooledGroup();
        else
            group = MakeGroup(groupType);
        group->SetStyle(style);
        if (withOptions && options != nullptr)
            group->ApplySizeOptions(options);
        parent->Append(group);
    }
    else
    {
        Runtime::Class* base = Runtime::ClassOf<GUILayoutItemGroup>();
        Runtime::Class* wanted = groupType != nullptr ? groupType : base;
        GUILayoutItem* next = parent->NextItem();
        // The managed class says whether the entry is a group (every group class derives from
        // the base one), and one of the wanted type.
        Runtime::Class* klass = next != nullptr ? next->GetClass() : nullptr;
        // On replay the requested type has not been checked as MakeGroup would check it. The
        // second test therefore makes sure that the entry really is a group before the static
        // cast, even if it matches the wanted class.
        if (klass == nullptr || !LayoutClassDerivesFrom(klass, wanted) ||
            (wanted != base && !LayoutClassDerivesFrom(klass, base)))
        {
            Event* event = Event::get_current();
            const std::string message =
                "GUI Error: the GUI calls differ from those of the layout event: no layout group to open here when "
                "doing " +
                GUIEventTypeName(event != nullptr ? event->get_rawType() : -1);
            Runtime::ThrowArgument(message.c_str());
        }
        group = static_cast<GUILayoutItemGroup*>(next);
        // Each group has its own cursor. Starting it at zero makes the calls inside the group read
        // its children from the first one, while the parent's cursor has already moved past the
        // group.
        group->RewindCursor();
    }
    GUILayoutState* state = current();
    // Pushing the group and making it topLevel go together: CloseGroup finds the parent again from
    // the stack alone.
    state->layoutGroups->Add(group);
    state->topLevel = group;
    return group;
}

GUILayoutItemGroup* GUILayoutUtility::OpenGroup(GUIStyle* style, GUISizeOptions* options, Runtime::Class* groupType)
{
    return OpenInto(current()->topLevel, style, options, groupType, true, CurrentEventType());
}

GUILayoutItemGroup* GUILayoutUtility::OpenArea(GUIStyle* style, Runtime::Class* groupType)
{
    // An area hangs under the separate list of areas and not under the open group, so it takes no
    // space in that group. It is still pushed on the same stack, and closing it returns to the
    // group that was open before.
    return OpenInto(current()->windows, style, nullptr, groupType, false, CurrentEventType());
}

void GUILayoutUtility::CloseGroup()
{
    GUILayoutState* state = current();
    const int32_t count = state->layoutGroups->GetCount();
    // With three groups open, index 2 is removed and index 1 becomes topLevel. Closing the last
    // one empties the stack but leaves topLevel pointing at it, and an empty stack changes
    // nothing.
    if (count > 0)
        state->layoutGroups->RemoveAt(count - 1);
    if (count > 1)
        state->topLevel = state->layoutGroups->Get(count - 2);
}

Rect GUILayoutUtility::ReserveRect(GUIContent* content, GUIStyle* style, GUISizeOptions* options)
{
    GUIUtility::CheckInsideGUIPass();
    const int32_t type = CurrentEventType();
    if (type == kUsedEvent)
        return placeholderRect;
    GUILayoutState* state = current();
    if (type == kLayoutEvent)
    {
        // Both checks come before the record is read, because the read below goes straight through
        // the native pointer.
        if (style == nullptr)
            Runtime::ThrowNullReference();
        // Word-wrapped text measures its height at the width it gets (`GUIStyle::HeightDependsOnWidth`,
        // read from the style's record).
        if (style->m_Ptr == nullptr)
            Runtime::ThrowNullReference("GetRef");
        const GUIStyleRecord& record = *static_cast<const GUIStyleRecord*>(style->m_Ptr);
        // Text that wraps and has no fixed height cannot be measured yet, so it gets an item that
        // keeps the content for later. That item is newly allocated each time, not pooled. A fixed
        // height or an image-only style takes the ordinary path below.
        if (record.fixedHeight == 0.0f && record.wordWrap != 0 && record.imagePosition != GUIStyle::kImageOnly)
        {
            state->topLevel->Append(Runtime::New<GUIWrappedTextItem>(style, content, options));
            return placeholderRect;
        }
        const Vector2 size = style->CalcSize(content);
        // Without options the record already at hand is enough. Options need the full take, which
        // starts from the same measured size as both minimum and maximum and lets them change it.
        GUILayoutItem* item = options == nullptr ? state->owner->TakeMeasuredItem(size.x, size.y, style, record)
                                                 : state->owner->TakeItem(size.x, size.x, size.y, size.y, style, options);
        state->topLevel->Append(item);
        return placeholderRect;
    }
    // Replay relies on the order of calls: the n-th request in a group gets the n-th entry of the
    // layout event, and one request too many ends in the ArgumentException of NextItem.
    return state->topLevel->NextItem()->rect;
}

Rect GUILayoutUtility::ReserveSizedRect(float minWidth, float maxWidth, float minHeight, float maxHeight,
                                        GUIStyle* style, GUISizeOptions* options)
{
    const int32_t type = CurrentEventType();
    if (type == kUsedEvent)
        return placeholderRect;
    GUILayoutState* state = current();
    if (type == kLayoutEvent)
    {
        // The size range comes from the caller, so nothing is measured and the style supplies only
        // margin and stretching before the options apply.
        state->topLevel->Append(state->owner->TakeItem(minWidth, maxWidth, minHeight, maxHeight, style, options));
        return placeholderRect;
    }
    return state->topLevel->NextItem()->rect;
}

Rect GUILayoutUtility::LastRect()
{
    const int32_t type = CurrentEventType();
    // During layout no rectangle has been computed yet, and on a used event the cursor has not
    // followed the calls, so neither can name a last item.
    if (type == kLayoutEvent || type == kUsedEvent)
        return placeholderRect;
    return current()->topLevel->LastItemRect();
}

Rect GUILayoutUtility::Internal_GetWindowRect(int32_t windowID)
{
    return s_GetWindowRect(windowID);
}

void GUILayoutUtility::Internal_MoveWindow(int32_t windowID, Rect rect)
{
    // The native side receives the address of this function's own copy, so the caller's rectangle
    // stays as it was.
    s_MoveWindow(windowID, &rect);
}

void GUILayoutUtility::RegisterClass(Runtime::ClassBuilder<GUILayoutUtility>& builder)
{
    builder.Method<&GUILayoutUtility::RunLayout>("RunLayout");
    builder.Method<&GUILayoutUtility::RunScreenLayout>("RunScreenLayout");
    builder.Method<&GUILayoutUtility::BeginView>("BeginView");
    builder.Method<&GUILayoutUtility::CloseGroup>("CloseGroup");
}
} // namespace NuvraEngine
