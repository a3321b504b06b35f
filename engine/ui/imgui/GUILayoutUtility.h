// NuvraEngine.GUILayoutUtility: automatic GUI layout over the layout items. Each view (by view
// ID) and each window (by window ID) keeps a layout state: the top-level group that controls
// record into (the innermost open group while groups are open), the stack of open groups, and the
// group of free areas. On the layout event every reserved rectangle records an item and answers
// the placeholder (0, 0, 1, 1); the layout pass then places the tree; on every later event the
// same calls replay the recorded items in order. A call sequence that differs from the layout
// event's fails with ArgumentException (the exhausted group names the position, the item count
// and the raw event type). States live for the process. Main thread.
#pragma once

#include "engine/scripting/api/math/Geometry.h"
#include "engine/ui/imgui/GUILayoutItem.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Runtime
{
class Class;
}
namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class Stack;
}

namespace NuvraEngine
{
class GUIContent;
class GUIStyle;

class GUILayoutState : public System::Object
{
public:
    GUILayoutState();

    // A plain entry or group for the state's layout event: one the state made on an earlier
    // layout event when it has one left, else a new one. Nothing keeps an entry or a group of a
    // state past the state's next layout event (its tree is replaced then, and the callers that
    // get groups use them within one event), so the objects of the tree before are handed out
    // again, made anew in place. Called on the stored state (`owner`).
    GUILayoutItem* TakeItem(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                            GUISizeOptions* options);
    GUILayoutItemGroup* TakeGroup();
    // The layout event starts: every object made so far may be handed out again.
    void RewindPool()
    {
        m_NextItem = 0;
        m_NextGroup = 0;
    }

    GUILayoutItemGroup* topLevel = nullptr;
    System::Collections::Generic::List<GUILayoutItemGroup*>* layoutGroups = nullptr;
    GUILayoutItemGroup* windows = nullptr;
    // The stored state whose tree this one works on (the state itself when it is the stored one).
    GUILayoutState* owner = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<GUILayoutState>& builder);

private:
    friend class GUILayoutUtility;
    // `TakeItem` for a control measured at width x height in a style whose record the caller read
    // (no size options), and `TakeGroup`: made in line in the layout utility's reservations and
    // opening calls.
    inline GUILayoutItem* TakeMeasuredItem(float width, float height, GUIStyle* style, const GUIStyleRecord& record);
    inline GUILayoutItemGroup* TakePooledGroup();

    System::Collections::Generic::List<GUILayoutItem*>* m_PooledItems = nullptr;
    System::Collections::Generic::List<GUILayoutItemGroup*>* m_PooledGroups = nullptr;
    int32_t m_NextItem = 0, m_NextGroup = 0;
};

class GUILayoutUtility : public System::Object
{
public:
    static GUILayoutState* SelectState(int32_t id, bool isWindow);
    static void BeginView(int32_t id);
    static void BeginWindowLayout(int32_t windowID, GUIStyle* style, GUISizeOptions* options);
    static void RunLayout();
    static void RunScreenLayout();
    // `groupType` null: GUILayoutItemGroup.
    static GUILayoutItemGroup* OpenGroup(GUIStyle* style, GUISizeOptions* options, Runtime::Class* groupType = nullptr);
    static void CloseGroup();
    static GUILayoutItemGroup* OpenArea(GUIStyle* style, Runtime::Class* groupType = nullptr);
    static void CheckGroupEnd(System::String*) {}
    static Rect ReserveRect(GUIContent* content, GUIStyle* style, GUISizeOptions* options = nullptr);
    // An item of the given sizes (the sized forms of reservation).
    static Rect ReserveSizedRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                                 GUISizeOptions* options);
    // The rectangle of the control reserved last: the placeholder on the layout and used events.
    static Rect LastRect();
    static GUILayoutItemGroup* MakeGroup(Runtime::Class* groupType);
    static void LayoutAreas(GUILayoutItemGroup* areas);
    static void LayoutTopGroup(GUILayoutItemGroup* group);

    static Rect Internal_GetWindowRect(int32_t windowID);
    static void Internal_MoveWindow(int32_t windowID, Rect rect);

    // The selected state's references (shared with the stored state).
    static GUILayoutState* current();
    // The style of spaces: made on first use, its stretch width set false at every access.
    static GUIStyle* spacerStyle();
    static inline Rect placeholderRect{0.0f, 0.0f, 1.0f, 1.0f};

    static void RegisterClass(Runtime::ClassBuilder<GUILayoutUtility>& builder);

private:
    static int32_t CurrentEventType();
    static void EnsureStatics();
    // The steps of OpenGroup (into the top-level group, with the options) and of OpenArea (into
    // the free-area group, `withOptions` false).
    static inline GUILayoutItemGroup* OpenInto(GUILayoutItemGroup* parent, GUIStyle* style, GUISizeOptions* options,
                                               Runtime::Class* groupType, bool withOptions, int32_t eventType);

    static inline System::Collections::Generic::Dictionary<int32_t, GUILayoutState*>* s_StoredViews = nullptr;
    static inline System::Collections::Generic::Dictionary<int32_t, GUILayoutState*>* s_StoredWindows = nullptr;
    static inline GUILayoutState* s_Current = nullptr;
    static inline GUIStyle* s_SpacerStyle = nullptr;
};
} // namespace NuvraEngine
