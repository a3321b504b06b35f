/*
 * Keeps the window records by ID and runs their script functions with the state each one was
 * declared in. DoWindow finds or makes a record and fills it; BeginWindows then picks a target for
 * an input event, while EndWindows walks the list for Repaint and Layout, and both run a window
 * through CallWindowFunction. A Layout event needs the order BeginWindows, declarations,
 * EndWindows: the first clears the used marks, DoWindow sets them, and the last deletes what
 * stayed unmarked. The handles taken by DoWindow are dropped when an event ends, so a record
 * without a new declaration keeps its place but has nothing to run. The script bindings at the end
 * convert arguments and forward to the same functions.
 */
#include "engine/ui/imgui/GUIWindows/GUIWindows.h"

#include "engine/ui/imgui/GUIRuntimeState.h"
#include "engine/ui/imgui/GUIScriptEntries.h"
#include "engine/ui/imgui/GUIStyleDraw.h"
#include "engine/ui/imgui/GUIStyleMeasure.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/scripting/ManagedHandle.h"
#include "engine/scripting/ScriptingExceptions.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <algorithm>

namespace
{
// Saved around a window pass: the matrix, tints and enabled flag of the code around it.
struct GUIWindowSavedState
{
    Matrix4x4f matrix;
    ColorRGBAf color;
    ColorRGBAf backgroundColor;
    ColorRGBAf contentColor;
    int32_t enabled;
};

// Copies the values, because CallWindowFunction overwrites the same fields of the state with the
// window's own.
GUIWindowSavedState SaveWindowState(GUIRuntimeState& state)
{
    return GUIWindowSavedState{state.GetClipStack().GetMatrix(), state.color, state.backgroundColor,
                               state.contentColor, state.enabled};
}

// The matrix goes through SetMatrix with the current event rather than by plain assignment, since
// the event's mouse position is expressed in the space of the matrix.
void RestoreWindowState(GUIRuntimeState& state, const GUIWindowSavedState& saved)
{
    state.GetClipStack().SetMatrix(state.GetCurrentEvent(), saved.matrix);
    state.color = saved.color;
    state.backgroundColor = saved.backgroundColor;
    state.contentColor = saved.contentColor;
    state.enabled = saved.enabled;
}

// The left and top edges belong to the rectangle, the right and bottom ones do not: with x 10 and
// width 100, 10 is inside and 110 is outside. Two windows side by side therefore never both claim
// a point, and a width or height of zero contains nothing.
bool WindowRectContains(const Rectf& r, float x, float y)
{
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

// Sets each handle to 0 after releasing it, so a second call on the same record does nothing.
// DoWindow, DeleteWindow and ReleaseWindowHandles rely on this, as their calls can follow one
// another.
void ReleaseRecordHandles(GUIWindowRecord& window)
{
    for (uint32_t* handle : {&window.function, &window.skin, &window.style})
    {
        if (*handle != 0)
            ManagedHandle::Release(*handle);
        *handle = 0;
    }
}

void DeleteWindow(GUIWindowRecord* window)
{
    ReleaseRecordHandles(*window);
    delete window;
}

// Orders by depth and then renumbers from 0. With A, B and C at 0, 1 and 2, a click on C sets it
// to -1; the sort gives C, A, B, numbered 0, 1, 2 again, so the next -1 is once more in front. The
// sort must be stable: several new windows share -1 and keep the order of their declaration.
void SortWindows(GUIWindowList& list)
{
    std::stable_sort(list.windows.begin(), list.windows.end(),
                     [](const GUIWindowRecord* a, const GUIWindowRecord* b) { return a->depth < b->depth; });
    for (size_t i = 0; i < list.windows.size(); ++i)
        list.windows[i]->depth = static_cast<int32_t>(i);
}

// The modal window is tested apart because it is kept outside the list. The result is null when
// neither place has the ID.
GUIWindowRecord* FindWindow(GUIWindowList& list, int32_t id)
{
    for (GUIWindowRecord* window : list.windows)
        if (window->id == id)
            return window;
    return list.modalWindow != nullptr && list.modalWindow->id == id ? list.modalWindow : nullptr;
}

// On a copy of the current event: the modal window when the mouse is in it, else the front-most
// window whose rectangle holds the mouse in its own matrix.
GUIWindowRecord* WindowUnderMouse(GUIRuntimeState& state)
{
    // The list must exist here; callers test state.windows first.
    GUIWindowList& list = *state.windows;
    // The search changes the mouse position with each matrix it tries, so it works on a copy and
    // the real event keeps its own.
    GUIEventRecord probe = state.GetCurrentEvent();
    // Tested before any matrix is set, so the modal rectangle is compared with the mouse in the
    // matrix current at the call.
    if (list.modalWindow != nullptr && WindowRectContains(list.modalWindow->rect, probe.position[0], probe.position[1]))
        return list.modalWindow;
    GUIClipStack& clips = state.GetClipStack();
    for (GUIWindowRecord* window : list.windows)
    {
        // Re-expresses the probe's position in this window's matrix, the space its rectangle was
        // declared in. The list is front-most first, so the first hit is the window the user sees
        // there.
        clips.SetMatrix(probe, window->matrix);
        if (WindowRectContains(window->rect, probe.position[0], probe.position[1]))
            return window;
    }
    return nullptr;
}

// Calls the script-side helper with the record's function, ID, skin, style and size. The order of
// the Add calls has to match the parameters of that managed method.
void InvokeWindowFunction(GUIWindowRecord& window)
{
    ScriptingObjectPtr function = ManagedHandle::GetTarget(window.function);
    if (function == nullptr)
        return;
    ScriptingExceptionPtr exception = nullptr;
    ScriptingManager* manager = GetScriptingManagerPtr();
    ScriptingMethodPtr call = manager != nullptr ? manager->GetCommonMethod(kCommonMethod_GUI_CallWindowDelegate) : nullptr;
    if (call != nullptr)
    {
        ScriptingInvocation invocation(call);
        invocation.AddObject(function);
        invocation.AddInt(window.id);
        invocation.AddObject(ManagedHandle::GetTarget(window.skin));
        invocation.AddInt(window.forceRect);
        invocation.AddFloat(window.rect.width);
        invocation.AddFloat(window.rect.height);
        invocation.AddObject(ManagedHandle::GetTarget(window.style));
        // Not logged by the call itself, because the exception may be one that the GUI uses to
        // leave a pass early. InvokeEndGUIFromException decides that below, and what it does not
        // take is logged there.
        invocation.logException = 0;
        invocation.Invoke(&exception);
    }
    if (exception == nullptr)
        return;
    if (!InvokeEndGUIFromException(exception))
        LogScriptingException(exception, 0, nullptr);
}

// The style's background and the title, hovered while the mouse is inside, on while focused.
void DrawWindowBackground(GUIRuntimeState& state, const GUIWindowRecord& window)
{
    auto* style = Runtime::As<NuvraEngine::GUIStyle>(ManagedHandle::GetTarget(window.style));
    // Without a style or its native record there is nothing to draw; the window function still
    // runs.
    if (style == nullptr || style->m_Ptr == nullptr)
        return;
    GUIContentRecord title;
    title.text = window.titleText;
    title.tooltip = window.titleTooltip;
    title.image = window.titleImage;
    const GUIEventRecord& event = state.GetCurrentEvent();
    DrawGUIStyle(state, *static_cast<const GUIStyleRecord*>(style->m_Ptr), window.rect, title,
                 WindowRectContains(window.rect, event.position[0], event.position[1]), false,
                 state.windows != nullptr && state.windows->focusedWindow == window.id, false);
}

// Installs the record's tints, enabled flag and matrix, then runs the function inside the window's
// clip and control-ID list. The tints, enabled flag and matrix are not put back here:
// BeginWindows, EndWindows or the next window sets them. The keyboard flag and the outer
// control-ID list are restored before returning.
void CallWindowFunction(GUIRuntimeState& state, GUIWindowRecord& window)
{
    GUIWindowList& list = *state.windows;
    GUIEventRecord& event = state.GetCurrentEvent();
    state.color = window.color;
    state.backgroundColor = window.backgroundColor;
    state.contentColor = window.contentColor;
    state.enabled = window.enabled;
    state.GetClipStack().SetMatrix(event, window.matrix);
    // While this is set, DoWindow refuses declarations, which keeps the window list unchanged by
    // DoWindow while callers walk it.
    list.currentWindow = &window;
    // Comes after SetMatrix and before the clip push, because the rectangle and the mouse must be
    // in the same space. The mark makes a mouse resting on a window count as used by the GUI.
    if (event.type == kGUIRepaint && WindowRectContains(window.rect, event.position[0], event.position[1]))
        state.mouseUsed = 1;
    const int32_t showKeyboard = state.showKeyboard;
    // For the background the outer flag counts as well as the window focus: with the outer flag 0,
    // even the focused window is drawn with 0.
    state.showKeyboard = showKeyboard != 0 && list.focusedWindow == window.id ? 1 : 0;
    if (event.type == kGUIRepaint)
        DrawWindowBackground(state, window);
    // Pushed after the background is drawn, since window.rect is given in the coordinates outside
    // this clip.
    state.GetClipStack().Push(event, window.rect, Vector2f(0, 0), Vector2f(0, 0), false);
    // Remembered because BeginOnGUI makes the window's own list current. It is set back after
    // EndOnGUI, so the surrounding code goes on with its own control IDs.
    GUIControlIDList* outer = state.GetCurrentControlIDList();
    state.BeginOnGUI(&window.controlIDs);
    // Within the function the window focus alone decides; the outer flag no longer matters.
    state.showKeyboard = list.focusedWindow == window.id ? 1 : 0;
    InvokeWindowFunction(window);
    state.EndOnGUI();
    state.SetCurrentControlIDList(outer);
    state.GetClipStack().Pop(state.GetCurrentEvent());
    list.currentWindow = nullptr;
    state.showKeyboard = showKeyboard;
}

// Answers 0 for a null object, the value ReleaseRecordHandles treats as no handle.
uint32_t AcquireHandle(ScriptingObjectPtr object)
{
    return object != nullptr ? ManagedHandle::Acquire(object) : 0;
}
} // namespace

// The list owns its records. A record is either in windows or in modalWindow, not in both, so none
// is deleted twice.
GUIWindowList::~GUIWindowList()
{
    for (GUIWindowRecord* window : windows)
        DeleteWindow(window);
    if (modalWindow != nullptr)
        DeleteWindow(modalWindow);
}

Rectf DoWindow(GUIRuntimeState& state, int32_t id, const Rectf& rect, ScriptingObjectPtr function,
               const GUIWindowTitle& title, ScriptingObjectPtr style, ScriptingObjectPtr skin, bool forceRect, bool modal)
{
    if (state.windows == nullptr)
        state.windows = new GUIWindowList();
    GUIWindowList& list = *state.windows;
    if (list.currentWindow != nullptr)
    {
        NUVRA_ERROR_MSG("GUI Error: You called GUI.Window inside a another window's function. Ensure to call it in a "
                        "OnGUI code path.");
        return Rectf(0, 0, 0, 0);
    }
    GUIWindowRecord* window = FindWindow(list, id);
    // A known ordinary window is now declared as modal. If another modal window shows, this one
    // stays ordinary and is still updated below; otherwise its record moves out of the list, with
    // its control IDs and rectangle kept.
    if (window != nullptr && modal && list.modalWindow != window)
    {
        if (list.modalWindow != nullptr)
            ReportEngineMessage("Attempting to show modal windows at once; the newer windows will not be modal", 0,
                                "Runtime/IMGUI/GUIWindows", 199, kLogError);
        else
        {
            list.windows.erase(std::remove(list.windows.begin(), list.windows.end(), window), list.windows.end());
            list.needsSort = 1;
            list.modalWindow = window;
        }
    }
    if (window == nullptr)
    {
        if (modal && list.modalWindow != nullptr)
        {
            ReportEngineMessage("You cannot show two modal windows at once", 0, "Runtime/IMGUI/GUIWindows", 161,
                                kLogError);
            // Nothing is recorded for the refused window, so the caller gets back the rectangle it
            // passed in.
            return rect;
        }
        // The new record has depth -1, so the next sort puts it in front of the windows already
        // there.
        window = new GUIWindowRecord();
        window->id = id;
        if (modal)
            list.modalWindow = window;
        else
        {
            list.windows.push_back(window);
            list.needsSort = 1;
        }
    }
    // A move wins over one declaration. If MoveWindow set x to 50 and the script still passes 10,
    // this call keeps and returns 50 and clears the mark; the next declaration's rectangle counts
    // again, so the script has to pass on the one it got back.
    if (window->moved)
        window->moved = 0;
    else
        window->rect = rect;
    window->titleText = title.text;
    window->titleTooltip = title.tooltip;
    window->titleImage = title.image;
    // Must come before the new handles are taken: an ID declared twice before the handles are
    // dropped would otherwise lose the earlier ones without a release.
    ReleaseRecordHandles(*window);
    window->style = AcquireHandle(style);
    window->function = AcquireHandle(function);
    window->skin = AcquireHandle(skin);
    // Saves the record from deletion at the end of the Layout pass in EndWindows.
    window->used = 1;
    window->enabled = state.enabled != 0 ? 1 : 0;
    window->color = state.color;
    window->backgroundColor = state.backgroundColor;
    window->contentColor = state.contentColor;
    // Kept for later, when the function runs with a different matrix current; the rectangle only
    // makes sense together with this one.
    window->matrix = state.GetClipStack().GetMatrix();
    window->forceRect = forceRect ? 1 : 0;
    return window->rect;
}

Rectf GetWindowRect(GUIRuntimeState& state, int32_t id)
{
    GUIWindowRecord* window = state.windows != nullptr ? FindWindow(*state.windows, id) : nullptr;
    return window != nullptr ? window->rect : Rectf(0, 0, 0, 0);
}

void MoveWindow(GUIRuntimeState& state, int32_t id, const Rectf& rect)
{
    GUIWindowRecord* window = state.windows != nullptr ? FindWindow(*state.windows, id) : nullptr;
    // An equal rectangle leaves the moved mark alone, so the next declaration is still free to
    // change it.
    if (window == nullptr || window->rect == rect)
        return;
    window->rect = rect;
    window->moved = 1;
}

bool HasModalWindow(const GUIRuntimeState& state)
{
    return state.windows != nullptr && state.windows->modalWindow != nullptr;
}

// Looks the focus up by ID, so an ID whose window is gone gives null rather than a stale record.
GUIWindowRecord* FocusedWindow(GUIRuntimeState& state)
{
    if (state.windows == nullptr)
        return nullptr;
    GUIWindowList& list = *state.windows;
    for (GUIWindowRecord* window : list.windows)
        if (window->id == list.focusedWindow)
            return window;
    return list.modalWindow != nullptr && list.modalWindow->id == list.focusedWindow ? list.modalWindow : nullptr;
}

// Handles the part of an event that comes before or between the scripts. With noModal the modal
// window is not forced as the target, though it still wins when the mouse is inside it, and the
// events behind it are still blocked below.
void BeginWindows(GUIRuntimeState& state, bool pushClip, bool noModal)
{
    if (state.windows == nullptr)
        return;
    GUIWindowList& list = *state.windows;
    const GUIWindowSavedState saved = SaveWindowState(state);
    GUIEventRecord& event = state.GetCurrentEvent();
    if (pushClip)
        state.GetClipStack().Begin(event);
    if (list.needsSort)
        SortWindows(list);
    GUIWindowRecord* modal = noModal ? nullptr : list.modalWindow;
    // Read before the window function runs, since a mouse release there may clear the hot control.
    // The test for ignored events below needs the state in which the event arrived.
    const bool hot = state.GetControlGlobals().hotControl != 0;
    GUIWindowRecord* target = nullptr;
    switch (event.type)
    {
    case kGUIMouseDown:
        // Cleared first, so a click outside the windows leaves none focused.
        list.focusedWindow = -1;
        target = modal != nullptr ? modal : WindowUnderMouse(state);
        if (target != nullptr)
        {
            // Puts the clicked window in front of index 0 for the sort that follows. A modal
            // target is not in the list, so the others keep their order.
            target->depth = -1;
            list.focusedWindow = target->id;
            SortWindows(list);
        }
        break;
    case kGUIMouseUp:
    case kGUIMouseMove:
    case kGUIMouseDrag:
        // While a control is held, the focused window keeps receiving the mouse even when it has
        // left the rectangle; a slider can be dragged past the window's edge and still gets the
        // release.
        target = modal != nullptr ? modal : (hot ? FocusedWindow(state) : WindowUnderMouse(state));
        break;
    case kGUIScrollWheel:
    case kGUIDragUpdated:
    case kGUIDragPerform:
    case kGUIDragExited:
        target = modal != nullptr ? modal : WindowUnderMouse(state);
        break;
    case kGUIRepaint:
        // Code behind the windows may show hover only when no modal window exists and no window
        // covers the mouse.
        state.GetControlGlobals().hoverAllowed = list.modalWindow != nullptr ? 0 : (WindowUnderMouse(state) == nullptr);
        return;
    case kGUILayout:
        // Has to happen before the scripts declare their windows in this Layout pass; a mark
        // cleared later would delete a live window.
        for (GUIWindowRecord* window : list.windows)
            window->used = 0;
        if (list.modalWindow != nullptr)
            list.modalWindow->used = 0;
        break;
    default:
        // Key presses and the remaining types have no useful position, so they follow the focus.
        target = modal != nullptr ? modal : FocusedWindow(state);
        break;
    }
    // The handle is 0 when the window was not declared since the last release. Such a window can
    // still be focused or raised, but has nothing to run.
    if (target != nullptr && target->function != 0)
        CallWindowFunction(state, *target);
    GUIEventRecord& current = state.GetCurrentEvent();
    if (list.modalWindow != nullptr)
    {
        const bool press = current.type == kGUIMouseDown || current.type == kGUIScrollWheel;
        // With no control held, mouse moves and releases behind a modal window are blocked too.
        // With one held they pass, so a control outside the modal window still sees its release.
        // An event the modal window used has type Used by now and is left as it is.
        const bool moveWhileFree = !hot && (current.type == kGUIMouseUp || current.type == kGUIMouseMove ||
                                            current.type == kGUIMouseDrag);
        if (press || moveWhileFree)
            current.type = kGUIIgnore;
    }
    RestoreWindowState(state, saved);
    if (pushClip)
        state.GetClipStack().End(state.GetCurrentEvent());
}

// Handles the part of an event that comes after declarations: drawing on Repaint, cleaning up and
// laying out on Layout. For other types it releases handles when no modal window shows.
void EndWindows(GUIRuntimeState& state, bool noModal)
{
    if (state.windows == nullptr)
        return;
    GUIWindowList& list = *state.windows;
    const GUIWindowSavedState saved = SaveWindowState(state);
    // Taken once before any window function runs, because script code can change the type of the
    // current event.
    const int64_t type = state.GetCurrentEvent().type;
    if (type == kGUIRepaint)
    {
        GUIWindowRecord* target = (!noModal && list.modalWindow != nullptr) ? list.modalWindow : WindowUnderMouse(state);
        // The list is front-most first, so walking it from the end draws the rear windows first
        // and the front one over them.
        for (size_t i = list.windows.size(); i-- > 0;)
        {
            GUIWindowRecord* window = list.windows[i];
            // Only the window under the mouse may show hover, and none of these while a modal
            // window is up.
            state.GetControlGlobals().hoverAllowed = (window == target && list.modalWindow == nullptr) ? 1 : 0;
            CallWindowFunction(state, *window);
        }
        state.GetControlGlobals().hoverAllowed = list.modalWindow != nullptr ? 0 : 1;
    }
    else if (type == kGUILayout)
    {
        // Walks from the end so that erasing an entry does not shift those still to be visited.
        for (size_t i = list.windows.size(); i-- > 0;)
        {
            if (list.windows[i]->used)
                continue;
            DeleteWindow(list.windows[i]);
            list.windows.erase(list.windows.begin() + static_cast<std::ptrdiff_t>(i));
            list.needsSort = 1;
        }
        if (list.modalWindow != nullptr && !list.modalWindow->used)
        {
            DeleteWindow(list.modalWindow);
            list.modalWindow = nullptr;
        }
        bool focusedLeft = false;
        for (GUIWindowRecord* window : list.windows)
            focusedLeft = focusedLeft || window->id == list.focusedWindow;
        if (!focusedLeft)
            list.focusedWindow = -1;
        // Closes the gaps left by deletions and places new windows: depths 0 and 2 become 0 and 1.
        if (list.needsSort)
            SortWindows(list);
        if (list.modalWindow != nullptr)
            CallWindowFunction(state, *list.modalWindow);
        // By index: a window function cannot declare windows, but it may run other script code.
        for (size_t i = 0; i < list.windows.size(); ++i)
            CallWindowFunction(state, *list.windows[i]);
    }
    RestoreWindowState(state, saved);
    // A Layout pass keeps the handles because the same event still has to reach the functions
    // afterwards. With a modal window they are kept for RepaintModalWindow, which draws later.
    if (state.GetCurrentEvent().type != kGUILayout && list.modalWindow == nullptr)
        ReleaseWindowHandles(&list);
}

// Called after the scripts and ordinary windows have been painted, so the modal window lies on
// top. Hover is allowed again just for it, after EndWindows turned it off.
void RepaintModalWindow(GUIRuntimeState& state)
{
    if (state.windows == nullptr)
        return;
    GUIWindowList& list = *state.windows;
    if (state.GetCurrentEvent().type == kGUIRepaint)
    {
        state.GetControlGlobals().hoverAllowed = 1;
        if (list.modalWindow != nullptr)
            CallWindowFunction(state, *list.modalWindow);
    }
    if (state.GetCurrentEvent().type != kGUILayout)
        ReleaseWindowHandles(&list);
}

// The records stay with their rectangles, titles and control IDs; only the links to script objects
// go.
void ReleaseWindowHandles(GUIWindowList* list)
{
    if (list == nullptr)
        return;
    for (GUIWindowRecord* window : list->windows)
        ReleaseRecordHandles(*window);
    if (list->modalWindow != nullptr)
        ReleaseRecordHandles(*list->modalWindow);
}

void DestroyGUIWindowList(GUIWindowList* list)
{
    delete list;
}

namespace
{
// Copies the texts and keeps the image as an instance ID, so the record does not depend on the
// managed title after the call. A null title gives empty texts and image 0.
GUIWindowTitle ConvertWindowTitle(NuvraEngine::GUIContent* title)
{
    GUIWindowTitle converted;
    if (title == nullptr)
        return converted;
    if (System::String* text = title->get_text())
        converted.text.assign(text->GetChars(), static_cast<size_t>(text->GetLength()));
    if (System::String* tooltip = title->get_tooltip())
        converted.tooltip.assign(tooltip->GetChars(), static_cast<size_t>(tooltip->GetLength()));
    if (title->get_image() != nullptr)
        converted.image = GetInstanceIDFromScriptingWrapper(static_cast<ScriptingObjectPtr>(title->get_image()));
    return converted;
}

NuvraEngine::Rect ToScriptRect(const Rectf& r)
{
    return NuvraEngine::Rect{r.x, r.y, r.width, r.height};
}

NuvraEngine::Rect GUIDoWindow(int32_t id, NuvraEngine::Rect* rect, ScriptingObjectPtr function, NuvraEngine::GUIContent* title,
                              ScriptingObjectPtr style, ScriptingObjectPtr skin, int32_t forceRect)
{
    GUIRuntimeState* state = GetGUIRuntimeStatePtr();
    if (state == nullptr || rect == nullptr)
        return NuvraEngine::Rect{0, 0, 0, 0};
    return ToScriptRect(DoWindow(*state, id, Rectf(rect->x, rect->y, rect->width, rect->height), function,
                                 ConvertWindowTitle(title), style, skin, forceRect != 0, false));
}

NuvraEngine::Rect GUIDoModalWindow(int32_t id, NuvraEngine::Rect* rect, ScriptingObjectPtr function,
                                   NuvraEngine::GUIContent* title, ScriptingObjectPtr style, ScriptingObjectPtr skin)
{
    GUIRuntimeState* state = GetGUIRuntimeStatePtr();
    if (state == nullptr || rect == nullptr)
        return NuvraEngine::Rect{0, 0, 0, 0};
    // A modal window always gets forceRect, as its script call has no parameter for it.
    return ToScriptRect(DoWindow(*state, id, Rectf(rect->x, rect->y, rect->width, rect->height), function,
                                 ConvertWindowTitle(title), style, skin, true, true));
}

NuvraEngine::Rect GUILayoutGetWindowRect(int32_t id)
{
    GUIRuntimeState* state = GetGUIRuntimeStatePtr();
    return state != nullptr ? ToScriptRect(GetWindowRect(*state, id)) : NuvraEngine::Rect{0, 0, 0, 0};
}

void GUILayoutMoveWindow(int32_t id, NuvraEngine::Rect* rect)
{
    // Without the GUI state or a rectangle the call changes nothing.
    if (GUIRuntimeState* state = GetGUIRuntimeStatePtr(); state != nullptr && rect != nullptr)
        MoveWindow(*state, id, Rectf(rect->x, rect->y, rect->width, rect->height));
}
} // namespace

// The casts to an untyped pointer drop the signatures, so the compiler cannot notice when a
// function's parameters stop matching its managed declaration; both have to be changed together.
void RegisterGUIWindowInternalCalls()
{
    RegisterInternalCall("NuvraEngine.GUI::INTERNAL_CALL_DoWindow", reinterpret_cast<const void*>(&GUIDoWindow));
    RegisterInternalCall("NuvraEngine.GUI::INTERNAL_CALL_DoModalWindow", reinterpret_cast<const void*>(&GUIDoModalWindow));
    RegisterInternalCall("NuvraEngine.GUILayoutUtility::Internal_GetWindowRect",
                         reinterpret_cast<const void*>(&GUILayoutGetWindowRect));
    RegisterInternalCall("NuvraEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow",
                         reinterpret_cast<const void*>(&GUILayoutMoveWindow));
}
