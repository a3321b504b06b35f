// `IMGUIModule` and `GUIBehaviourManager`: the native immediate-mode GUI's per-frame pass. The GUI
// input hook feeds the events the platform queued during the frame (`ProcessQueuedEvents`), the
// repaint hook runs one repaint after the cameras (`Repaint`); for each event the behaviours with
// OnGUI lay out, are sorted by GUI depth and receive the event front to back until one uses it
// (input) or back to front (repaint, the front-most drawn last), the GUI windows taking their
// turn at the fixed place among them (GUIWindows/GUIWindows.h). Used input events are erased
// from the queue; the others stay poppable by scripts until the player loop clears the queue at
// the end of the frame.
//
// The script side is entered through the script manager's common methods GUIUtility.BeginGUI,
// GUIUtility.EndGUI, Event.Internal_MakeMasterEventCurrent and SendMouseEvents.SetMouseMoved, and
// GUIUtility.EndGUIFromException by name; a missing one is skipped. A managed exception in
// BeginGUI or OnGUI never escapes the pass: it goes to EndGUIFromException and, unless that takes
// it, is logged against the behaviour; the event then counts as not used.
//
// Life: `InitializeIMGUIModule` creates the module, its manager, the GUI state and installs the
// interface and the two player-loop hooks (and the end-of-frame queue clearing);
// `CleanupIMGUIModule` undoes it. Main thread only.
#pragma once

#include "engine/ui/imgui/GUIEventRecord.h"
#include "engine/ui/imgui/GUIRuntimeState.h"
#include "engine/core/Interfaces/IIMGUI.h"
#include "engine/core/Objects/BehaviourListNode.h"

#include <cstdint>
#include <vector>

namespace Nuvra
{
class MonoBehaviour;
}

class GUIBehaviourManager
{
public:
    GUIBehaviourManager();
    ~GUIBehaviourManager();
    GUIBehaviourManager(const GUIBehaviourManager&) = delete;
    GUIBehaviourManager& operator=(const GUIBehaviourManager&) = delete;

    // Links (or moves) a behaviour's GUI node to the end of the registration list.
    void AddGUIScript(Nuvra::BehaviourListNode& node);
    // The GUI input hook: every queued event but mouse moves, used ones erased.
    void ProcessQueuedEvents();
    // The GUI repaint hook: a repaint built from the last input event.
    void Repaint();
    // Runs one event through every participant; `event` receives the final type.
    void DoGUIEvent(GUIEventRecord& event, bool input);

    bool GetPreviousMouseUsed() const { return m_PreviousMouseUsed != 0; }
    float GetLastInputTime() const { return m_LastInputTime; }
    const GUIEventRecord& GetLastEvent() const { return m_LastEvent; }
    GUIFocusState& GetFocusState() { return m_FocusState; }
    // Registered behaviours, in order.
    size_t GetRegisteredCount() const;

private:
    struct Participant
    {
        int32_t depth;
        Nuvra::MonoBehaviour* behaviour;
    };
    bool CallDoGUI(Nuvra::MonoBehaviour& behaviour, int32_t layoutType, int32_t skinMode);

    Nuvra::BehaviourListNode m_Registered;
    uint8_t m_PreviousMouseUsed = 0;
    std::vector<Participant> m_Participants;
    float m_LastInputTime = 0.0f;
    GUIEventRecord m_LastEvent;
    GUIFocusState m_FocusState;
};

class IMGUIModule : public IIMGUI
{
public:
    bool DoGUI(GUIControlIDList*& block, int32_t layoutType, int32_t skinMode, const Runtime::Method* onGUI,
               int32_t instanceID) override;
    void AddGUIScript(Nuvra::BehaviourListNode& node) override;
};

void InitializeIMGUIModule();
void CleanupIMGUIModule();
// Adds the two above to the engine's module start and stop lists (once).
void RegisterIMGUIModule();
// Null outside the module's life.
IMGUIModule* GetIMGUIModulePtr();
GUIBehaviourManager* GetGUIBehaviourManagerPtr();
