// The immediate-mode GUI's floating windows. A declaration from OnGUI (`DoWindow`) only records
// the window (rectangle, title, style, skin, function, the tints, enabled flag and GUI matrix of
// the moment) and answers its current rectangle; the window functions run later in the same
// event where the event dispatch calls `BeginWindows` (input goes to at most one window: the modal
// one, the one clicked, the focused one or the one under the mouse) and `EndWindows` (repaint
// draws back to front; layout deletes the windows not declared again and lays the others out).
// A click focuses a window and brings it to the front; at most one window is modal, takes every
// event first and turns the mouse presses behind it into Ignore. Windows have control-ID lists of
// their own.
//
// The list is made by the first declaration and moves between the GUI state (during an event)
// and the saved focus state (between events); function, skin and style are held by managed
// handles taken at each declaration and released at the end of each event. A window function
// runs through the script side's GUI.CallWindowDelegate (nothing runs without it); its managed
// exceptions go to GUIUtility.EndGUIFromException and are logged when not taken. Main thread
// only.
#pragma once

#include "engine/ui/imgui/GUIControlIDList.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Rectf.h"
#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class GUIRuntimeState;

struct GUIWindowRecord
{
    int32_t id = 0;
    GUIControlIDList controlIDs;
    Rectf rect;
    // -1 when new or just focused; the index in the list after every sort.
    int32_t depth = -1;
    std::u16string titleText;
    std::u16string titleTooltip;
    int32_t titleImage = 0;
    uint8_t used = 0;
    uint8_t moved = 0;
    uint8_t forceRect = 0;
    uint32_t function = 0;
    uint32_t skin = 0;
    uint32_t style = 0;
    ColorRGBAf color;
    ColorRGBAf backgroundColor;
    ColorRGBAf contentColor;
    uint8_t enabled = 1;
    Matrix4x4f matrix;
};

class GUIWindowList
{
public:
    GUIWindowList() = default;
    ~GUIWindowList();
    GUIWindowList(const GUIWindowList&) = delete;
    GUIWindowList& operator=(const GUIWindowList&) = delete;

    // Front-most first; the modal window is not in it.
    std::vector<GUIWindowRecord*> windows;
    int32_t focusedWindow = -1;
    uint8_t needsSort = 0;
    GUIWindowRecord* currentWindow = nullptr;
    GUIWindowRecord* modalWindow = nullptr;
};

struct GUIWindowTitle
{
    std::u16string text;
    std::u16string tooltip;
    int32_t image = 0;
};

// Declares the window for this event; its rectangle (the given one for a refused declaration,
// (0, 0, 0, 0) inside another window's function).
Rectf DoWindow(GUIRuntimeState& state, int32_t id, const Rectf& rect, ScriptingObjectPtr function,
               const GUIWindowTitle& title, ScriptingObjectPtr style, ScriptingObjectPtr skin, bool forceRect, bool modal);
// (0, 0, 0, 0) when no window has the ID.
Rectf GetWindowRect(GUIRuntimeState& state, int32_t id);
// A different rectangle is kept over the next declaration's.
void MoveWindow(GUIRuntimeState& state, int32_t id, const Rectf& rect);

void BeginWindows(GUIRuntimeState& state, bool pushClip, bool noModal);
void EndWindows(GUIRuntimeState& state, bool noModal);
void RepaintModalWindow(GUIRuntimeState& state);
// The window with the window focus (the list first, then the modal window), or null.
GUIWindowRecord* FocusedWindow(GUIRuntimeState& state);
bool HasModalWindow(const GUIRuntimeState& state);
// Releases the function, skin and style handles of every window (null does nothing).
void ReleaseWindowHandles(GUIWindowList* list);
void DestroyGUIWindowList(GUIWindowList* list);

// The internal calls "NuvraEngine.GUI::INTERNAL_CALL_DoWindow", "...DoModalWindow" and
// "NuvraEngine.GUILayoutUtility::Internal_GetWindowRect", "...INTERNAL_CALL_Internal_MoveWindow".
void RegisterGUIWindowInternalCalls();
