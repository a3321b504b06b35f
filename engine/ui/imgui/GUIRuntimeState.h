// `GUIRuntimeState`: the one process-wide state that immediate-mode controls share while OnGUI
// code runs (keyboard control, tints, enabled and changed flags, depth, the current event and
// clip stack, the window list and the running code's control-ID list), with `GUIControlGlobals`
// (next control ID, hot control, hover allowed) and the event-type filters a control applies.
//
// Created with the IMGUI module (`CreateGUIRuntimeState`) and destroyed with it; the current
// event is owned by the state until a script hands it a record of its own (`SetNativeEvent`).
// Control IDs only grow and are never reused. Main thread only, no locks.
#pragma once

#include "engine/ui/imgui/GUIClipStack.h"
#include "engine/ui/imgui/GUIEventRecord.h"
#include "engine/core/Math/Color.h"

#include <cstdint>
#include <vector>

struct GUIControlIDList;
class GUIWindowList;

struct GUIControlGlobals
{
    int32_t nextControlID = 1;
    // The control that captured the mouse; 0 none.
    int32_t hotControl = 0;
    uint8_t hoverAllowed = 1;
};

// What survives between events of the keyboard focus and the windows.
struct GUIFocusState
{
    int32_t keyboardControl = 0;
    int32_t showKeyboard = 1;
    GUIWindowList* windows = nullptr;
};

// Focus types that take keyboard focus: odd ones and, read as unsigned, those above 2.
inline bool IsKeyboardFocusable(int32_t focusType)
{
    return (focusType & 1) != 0 || static_cast<uint32_t>(focusType) > 2u;
}

class GUIRuntimeState
{
public:
    GUIRuntimeState();
    ~GUIRuntimeState();
    GUIRuntimeState(const GUIRuntimeState&) = delete;
    GUIRuntimeState& operator=(const GUIRuntimeState&) = delete;

    // Before every OnGUI and window function: `list` becomes current and is reset for a pass;
    // tints white, enabled, not changed, depth 1; nesting depth + 1.
    void BeginOnGUI(GUIControlIDList* list);
    // No current list; nesting depth - 1. The caller restores an outer list itself.
    void EndOnGUI();

    // The ID for the next control with this hint: outside OnGUI the global counter's next,
    // -1 during a Used event, else the list's entry for the hint (a new one when none matches
    // from the cursor on). Records the Tab neighbours during a key-down.
    int32_t GetControlID(int32_t hint, int32_t focusType);
    // The current event's type as the control `controlID` must treat it.
    int32_t GetTypeForControl(int32_t controlID) const { return GetTypeForControl(*m_CurrentEvent, controlID); }
    // The current event's type as code without a control ID must treat it.
    int32_t GetFilteredEventType() const { return GetFilteredEventType(*m_CurrentEvent); }
    // The same for any record, with this state's flags.
    int32_t GetTypeForControl(const GUIEventRecord& event, int32_t controlID) const;
    int32_t GetFilteredEventType(const GUIEventRecord& event) const;

    // The current event (never null).
    GUIEventRecord& GetCurrentEvent() { return *m_CurrentEvent; }
    const GUIEventRecord& GetCurrentEvent() const { return *m_CurrentEvent; }
    bool OwnsCurrentEvent() const { return m_OwnsCurrentEvent != 0; }
    // Runs the master-event hook (the script side's master Event becomes current), then copies
    // `record` into the current event.
    void SetCurrentEvent(const GUIEventRecord& record);
    // Makes a script-owned record current (freeing the owned one); the state never frees it.
    void SetNativeEvent(GUIEventRecord* record);
    // A script-owned record is about to be freed: when it is current, the state takes a copy of
    // its own, so it never reads a freed record.
    void ReleaseNativeEvent(const GUIEventRecord* record);

    GUIClipStack& GetClipStack() { return m_ClipStack; }
    const GUIClipStack& GetClipStack() const { return m_ClipStack; }
    GUIControlGlobals& GetControlGlobals() { return m_Globals; }
    GUIControlIDList* GetCurrentControlIDList() const { return m_ControlIDList; }
    void SetCurrentControlIDList(GUIControlIDList* list) { m_ControlIDList = list; }

    // Moves the focus state in (keyboard control, show-keyboard, window list) and back out.
    void LoadFocusState(GUIFocusState& state);
    void SaveFocusState(GUIFocusState& state);

    int32_t keyboardControl = 0;
    GUIWindowList* windows = nullptr;
    ColorRGBAf color;
    ColorRGBAf backgroundColor;
    ColorRGBAf contentColor;
    int32_t enabled = 1;
    int32_t changed = 0;
    int32_t depth = 1;
    int32_t showKeyboard = 1;
    int32_t mouseUsed = 0;
    int32_t onGUIDepth = 0;
    float pixelsPerPoint = 1.0f;

private:
    GUIControlIDList* m_ControlIDList = nullptr;
    GUIClipStack m_ClipStack;
    GUIControlGlobals m_Globals;
    GUIEventRecord* m_CurrentEvent;
    uint8_t m_OwnsCurrentEvent = 1;
};

// The tab target after the keyboard control among `lists` (forward, or backward with Shift); 0
// when no list has a focusable control.
int32_t FindNextKeyboardControl(const std::vector<GUIControlIDList*>& lists, bool forward);

// The module's state; null outside the module's life (read inline by the GUI's internal calls).
extern GUIRuntimeState* gGUIRuntimeState;
inline GUIRuntimeState* GetGUIRuntimeStatePtr() { return gGUIRuntimeState; }
inline GUIRuntimeState& GetGUIRuntimeState() { return *gGUIRuntimeState; }
void CreateGUIRuntimeState();
void DestroyGUIRuntimeState();

// The script side's "make the master Event current" call, installed by the script bindings; run
// by SetCurrentEvent when set.
using GUIMasterEventHook = void (*)();
void SetGUIMasterEventHook(GUIMasterEventHook hook);
