/*
 * Feeds GUI events to the scripts that have an OnGUI method and sets up and tears down the GUI
 * module. The player loop calls in through hooks: ProcessQueuedEvents passes on queued input and
 * Repaint makes a drawing event, and both go through DoGUIEvent. That runs a Layout pass to
 * collect windows and depths, then the event itself in depth order, with focus and window list
 * loaded from m_FocusState before and saved after. IMGUIModule::DoGUI wraps a single script's
 * OnGUI in its clip stack, control-ID list and managed begin and end calls. The hooks test the
 * manager pointer, which is set only between InitializeIMGUIModule and CleanupIMGUIModule.
 */
#include "engine/ui/imgui/IMGUIModule.h"

#include "engine/ui/imgui/GUIControlIDList.h"
#include "engine/ui/imgui/GUIEventManager.h"
#include "engine/ui/imgui/GUIScriptEntries.h"
#include "engine/ui/imgui/GUIWindows/GUIWindows.h"
#include "engine/ui/UIShaderWarmUp.h"
#include "engine/core/Objects/CallbackArray.h"
#include "engine/core/Objects/GlobalCallbacks.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptingExceptions.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingManager.h"

#include <algorithm>

namespace
{
IMGUIModule* gIMGUIModule = nullptr;
GUIBehaviourManager* gGUIBehaviourManager = nullptr;

// Null when there is no scripting manager; callers then leave the managed call out.
ScriptingMethodPtr GUICommonMethod(CommonScriptingMethodSlot slot)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    return manager != nullptr ? manager->GetCommonMethod(slot) : nullptr;
}

// A static managed call without arguments; exceptions are logged.
void InvokeGUIStatic(CommonScriptingMethodSlot slot)
{
    ScriptingMethodPtr method = GUICommonMethod(slot);
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
}

// Answers null for an ID whose object is gone or is not a MonoBehaviour, which also makes the cast
// valid.
Nuvra::MonoBehaviour* GUIBehaviourFromID(int32_t instanceID)
{
    Nuvra::Object* object = Nuvra::Object::IDToPointer(instanceID);
    return object != nullptr && object->IsMonoBehaviour() ? static_cast<Nuvra::MonoBehaviour*>(object) : nullptr;
}

bool IsCurrentGUIEventUsed()
{
    return GetGUIRuntimeState().GetCurrentEvent().type == kGUIUsed;
}

// Installed as the state-block deleter at start-up, so blocks made with new in this module are
// freed by the matching delete.
void DeleteGUIStateBlock(GUIControlIDList* block)
{
    delete block;
}

void ProcessQueuedGUIEventsHook()
{
    if (gGUIBehaviourManager != nullptr)
        gGUIBehaviourManager->ProcessQueuedEvents();
}

void RepaintGUIHook()
{
    if (gGUIBehaviourManager != nullptr)
        gGUIBehaviourManager->Repaint();
}

void DiscardGUIEventsStep()
{
    GetGUIEventManager().Clear();
}

void MakeMasterEventCurrentHook()
{
    InvokeGUIStatic(kCommonMethod_Event_Internal_MakeMasterEventCurrent);
}

void UnusedIMGUIModuleHook()
{
}
} // namespace

// ---- GUIBehaviourManager ----

GUIBehaviourManager::GUIBehaviourManager()
{
    m_Registered.MakeEmptyHead();
}

GUIBehaviourManager::~GUIBehaviourManager()
{
    // Only unlinks the nodes; they belong to the behaviours. Without this they would keep pointing
    // at a destroyed list head.
    while (!m_Registered.IsEmptyHead())
        m_Registered.GetNext()->Unlink();
    // Between events the window list lives in the focus state, so the manager is the one to delete
    // it.
    DestroyGUIWindowList(m_FocusState.windows);
    m_FocusState.windows = nullptr;
}

size_t GUIBehaviourManager::GetRegisteredCount() const
{
    size_t count = 0;
    // The list is a ring: the walk ends when it comes back to the head, which is not counted.
    for (const Nuvra::BehaviourListNode* n = m_Registered.GetNext(); n != &m_Registered; n = n->GetNext())
        ++count;
    return count;
}

void GUIBehaviourManager::AddGUIScript(Nuvra::BehaviourListNode& node)
{
    // A node already registered is moved to the end instead of being entered twice.
    node.Unlink();
    node.AppendTo(m_Registered);
}

void GUIBehaviourManager::ProcessQueuedEvents()
{
    GUIEventManager& queue = GetGUIEventManager();
    const size_t count = queue.GetEventCount();
    if (count == 0)
        return;
    // Kept as the base for the next Repaint, which has no queued event of its own and takes its
    // mouse position and other data from here.
    m_LastEvent = queue.At(count - 1);
    std::vector<size_t> used;
    // Events queued by scripts during the walk wait, as count is fixed; the second test covers a
    // queue that scripts have shortened.
    for (size_t i = 0; i < count && i < queue.GetEventCount(); ++i)
    {
        // Works on a copy, so the queued record is not altered by the scripts.
        GUIEventRecord event = queue.At(i);
        if (event.type == kGUIMouseMove)
            continue;
        if (event.type == kGUIMouseDown || event.type == kGUIMouseUp || event.type == kGUIKeyDown)
            if (const Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr())
                m_LastInputTime = static_cast<float>(time->GetRealtimeSinceStartup());
        DoGUIEvent(event, true);
        if (event.type == kGUIUsed)
            used.push_back(i);
    }
    // Erases from the back so that the smaller indices stay right: with 1 and 3 used, erasing 1
    // first would turn 3 into 2. Events nobody used stay queued.
    for (auto it = used.rbegin(); it != used.rend(); ++it)
        queue.Erase(*it);
}

void GUIBehaviourManager::Repaint()
{
    if (Nuvra::InputManager* input = Nuvra::GetInputManagerPtr())
        input->SetTextFieldInput(false);
    // A copy, so that m_LastEvent keeps its own type when this one becomes Repaint.
    GUIEventRecord event = m_LastEvent;
    event.type = kGUIRepaint;
    DoGUIEvent(event, false);
}

bool GUIBehaviourManager::CallDoGUI(Nuvra::MonoBehaviour& behaviour, int32_t layoutType, int32_t skinMode)
{
    return behaviour.RunOnGUI(layoutType, skinMode);
}

// Runs one event in steps: scripts without GUI layout, a Layout pass for the others, the event
// itself, keyboard stepping, and saving the focus. The input flag chooses between front to back,
// stopping at the first script that uses the event, and back to front for drawing.
void GUIBehaviourManager::DoGUIEvent(GUIEventRecord& event, bool input)
{
    GUIRuntimeState& state = GetGUIRuntimeState();
    state.SetCurrentEvent(event);
    state.LoadFocusState(m_FocusState);
    state.pixelsPerPoint = 1.0f;

    if (m_Registered.IsEmptyHead())
    {
        // Even with no scripts the focus state has to go back, since loading it moved the window
        // list into the GUI state.
        state.SaveFocusState(m_FocusState);
        ReleaseWindowHandles(m_FocusState.windows);
        m_PreviousMouseUsed = 0;
        return;
    }

    const int64_t initialType = event.type;
    int tabDirection = 0;
    // Decided before the scripts see the event, as they can change its type. Character 9 gives 1,
    // or -1 when the lowest modifier bit is set; the step near the end searches forward only for
    // 1.
    if (initialType == kGUIKeyDown && (event.character == 9 || event.character == 25))
        tabDirection = (event.modifiers & 1) != 0 ? -1 : 1;

    // Pre-pass: behaviours without GUI layout get the event at once; the others lay out below.
    // Behaviours added during the walk wait for the next event; removed ones are skipped.
    std::vector<int32_t> layoutParticipants;
    layoutParticipants.reserve(GetRegisteredCount());
    Nuvra::BehaviourListNode pending;
    pending.MakeEmptyHead();
    while (!m_Registered.IsEmptyHead())
        m_Registered.GetNext()->MoveToEndOf(pending);
    bool used = false;
    while (!pending.IsEmptyHead())
    {
        Nuvra::BehaviourListNode* node = pending.GetNext();
        // Put back before its script runs, so a script that removes or destroys its own behaviour
        // does not break the walk, which starts again from the head of pending.
        node->MoveToEndOf(m_Registered);
        auto* behaviour = static_cast<Nuvra::MonoBehaviour*>(node->GetOwner());
        if (behaviour->GetUseGUILayout())
            layoutParticipants.push_back(behaviour->GetInstanceID());
        else if (!used)
            used = CallDoGUI(*behaviour, 0, 0);
    }

    // Read before the Layout pass and kept for the whole event, so the window calls below agree
    // with each other even when a modal window is first declared in that pass.
    const bool modal = HasModalWindow(state);
    m_Participants.clear();
    if (!layoutParticipants.empty())
    {
        state.GetCurrentEvent().type = kGUILayout;
        BeginWindows(state, true, !modal);
        for (int32_t id : layoutParticipants)
        {
            Nuvra::MonoBehaviour* behaviour = GUIBehaviourFromID(id);
            if (behaviour == nullptr)
                continue;
            CallDoGUI(*behaviour, 1, 0);
            // Read straight after this script's call, because the next script can set the GUI
            // depth to something else.
            m_Participants.push_back(Participant{state.depth, behaviour});
        }
        // Each DoGUI call closes its own clip stack, so EndWindows needs one opened around it.
        state.GetClipStack().Begin(state.GetCurrentEvent());
        EndWindows(state, !modal);
        state.GetClipStack().End(state.GetCurrentEvent());
        // Lower depth comes first, meaning nearer to the user: depths 1, 0, 0 for A, B, C give B,
        // C, A. Input then starts at B and drawing at A. Equal depths keep their registration
        // order.
        std::stable_sort(m_Participants.begin(), m_Participants.end(),
                         [](const Participant& a, const Participant& b) { return a.depth < b.depth; });
        state.GetCurrentEvent().type = initialType;
    }

    // Participants hold behaviours by instance ID: a script may destroy one during the walk.
    std::vector<int32_t> order;
    std::vector<int32_t> depths;
    order.reserve(m_Participants.size());
    for (const Participant& p : m_Participants)
    {
        order.push_back(p.behaviour->GetInstanceID());
        depths.push_back(p.depth);
    }

    if (input)
    {
        // Carries over the answer of the previous event, so events other than a press or release
        // do not reset it.
        state.mouseUsed = m_PreviousMouseUsed;
        if (!used && !order.empty())
        {
            // The windows take the event once, just before one participant: the first when a modal
            // window shows, else the first of depth 1 or more, at the latest the last.
            size_t windowsAt = order.size() - 1;
            // Depths are sorted here. For -1, 0, 1, 2 the windows go before index 2, so the two
            // scripts in front of them are asked first; for 0, 0 none reaches 1 and they go before
            // index 1, the last.
            for (size_t i = 0; i < order.size() && !modal; ++i)
                if (depths[i] >= 1)
                {
                    windowsAt = i;
                    break;
                }
            if (modal)
                windowsAt = 0;
            for (size_t i = 0; i < order.size(); ++i)
            {
                Nuvra::MonoBehaviour* behaviour = GUIBehaviourFromID(order[i]);
                if (i == windowsAt)
                    BeginWindows(state, true, !modal);
                // The place of a destroyed script can still be where the windows run, so its
                // result is read from the event, which a window may have used.
                const bool usedNow = behaviour != nullptr ? CallDoGUI(*behaviour, 1, 0) : IsCurrentGUIEventUsed();
                if (i == windowsAt)
                    EndWindows(state, !modal);
                if (usedNow)
                {
                    used = true;
                    break;
                }
            }
        }
        // A press that nobody used takes the keyboard focus away from the control that had it.
        if (initialType == kGUIMouseDown && !used)
            state.keyboardControl = 0;
        if (initialType == kGUIMouseDown || initialType == kGUIMouseUp)
            state.mouseUsed = (state.mouseUsed != 0 || used) ? 1 : 0;
    }
    else
    {
        // Starts from 0; a window under the mouse sets it again while being drawn in
        // CallWindowFunction.
        state.mouseUsed = 0;
        m_PreviousMouseUsed = 0;
        BeginWindows(state, true, !modal);
        // Back to front; the windows are drawn once, after the first participant or earlier,
        // right after one whose predecessor in the list lies below depth 1.
        bool windowsDrawn = false;
        for (size_t i = order.size(); i-- > 0;)
        {
            if (Nuvra::MonoBehaviour* behaviour = GUIBehaviourFromID(order[i]))
                CallDoGUI(*behaviour, 1, 0);
            // For depths -1, 0, 1, 2 the walk draws 2, then 1, and then the windows because the
            // next depth is 0; scripts 0 and -1 are painted over them. This is the reverse of the
            // input order above.
            if (!windowsDrawn && (i == 0 || depths[i - 1] < 1))
            {
                state.GetClipStack().Begin(state.GetCurrentEvent());
                EndWindows(state, !modal);
                state.GetClipStack().End(state.GetCurrentEvent());
                windowsDrawn = true;
            }
        }
        // Comes after the last script, so the modal window covers everything drawn before.
        if (modal)
        {
            state.GetClipStack().Begin(state.GetCurrentEvent());
            RepaintModalWindow(state);
            state.GetClipStack().End(state.GetCurrentEvent());
        }
    }

    if (tabDirection != 0 && !used && !order.empty())
    {
        // The focused window's controls alone, else every participant's.
        std::vector<GUIControlIDList*> lists;
        // With a window focused, stepping stays among its controls and does not wander into the
        // scripts behind it.
        if (GUIWindowRecord* focused = FocusedWindow(state))
            lists.push_back(&focused->controlIDs);
        else
        {
            for (int32_t id : order)
            {
                Nuvra::MonoBehaviour* behaviour = GUIBehaviourFromID(id);
                if (behaviour == nullptr)
                    continue;
                GUIControlIDList*& block = behaviour->GUIStateBlock();
                // A reference to the behaviour's own pointer, so a block made here belongs to the
                // behaviour and is found again next time.
                if (block == nullptr)
                    block = new GUIControlIDList();
                lists.push_back(block);
            }
        }
        state.keyboardControl = FindNextKeyboardControl(lists, tabDirection > 0);
    }

    // Saving comes first because it moves the window list back into m_FocusState, where the next
    // line releases the handles still held.
    state.SaveFocusState(m_FocusState);
    ReleaseWindowHandles(m_FocusState.windows);
    m_PreviousMouseUsed = state.mouseUsed != 0 ? 1 : 0;
    if (m_PreviousMouseUsed)
        InvokeGUIStatic(kCommonMethod_SendMouseEvents_SetMouseMoved);
    // Hands the type back to the caller, as ProcessQueuedEvents looks at it to decide whether to
    // drop the event from the queue.
    event.type = state.GetCurrentEvent().type;
}

// ---- IMGUIModule ----

void IMGUIModule::AddGUIScript(Nuvra::BehaviourListNode& node)
{
    if (gGUIBehaviourManager != nullptr)
        gGUIBehaviourManager->AddGUIScript(node);
}

// Runs BeginGUI, OnGUI and EndGUI in turn, each only while no exception is pending. Answers
// whether the current event is Used afterwards, and false when the call could not start or ended
// in an exception that had to be logged.
bool IMGUIModule::DoGUI(GUIControlIDList*& block, int32_t layoutType, int32_t skinMode, const Runtime::Method* onGUI,
                        int32_t instanceID)
{
    Nuvra::MonoBehaviour* behaviour = GUIBehaviourFromID(instanceID);
    if (behaviour == nullptr || behaviour->GetInstance() == nullptr || onGUI == nullptr)
        return false;
    GUIRuntimeState& state = GetGUIRuntimeState();
    if (block == nullptr)
        block = new GUIControlIDList();
    state.GetClipStack().Begin(state.GetCurrentEvent());
    state.BeginOnGUI(block);

    ScriptingExceptionPtr exception = nullptr;
    if (ScriptingMethodPtr begin = GUICommonMethod(kCommonMethod_GUIUtility_BeginGUI))
    {
        ScriptingInvocation invocation(begin);
        invocation.AddInt(skinMode);
        invocation.AddInt(instanceID);
        invocation.AddInt(layoutType);
        // Logging is off in these three calls because an exception may be a regular early exit of
        // the GUI pass; that is settled once, below.
        invocation.logException = 0;
        invocation.Invoke(&exception);
    }
    if (exception == nullptr)
    {
        ScriptingInvocationNoArgs call(onGUI);
        call.object = behaviour->GetInstance();
        call.objectInstanceIDContextForException = instanceID;
        call.logException = 0;
        call.Invoke(&exception);
    }
    if (exception == nullptr)
    {
        if (ScriptingMethodPtr end = GUICommonMethod(kCommonMethod_GUIUtility_EndGUI))
        {
            ScriptingInvocation invocation(end);
            invocation.AddInt(layoutType);
            invocation.logException = 0;
            invocation.Invoke(&exception);
        }
    }
    if (exception != nullptr)
    {
        const bool handled = InvokeEndGUIFromException(exception);
        // A script that threw may have left clips pushed, so the stack is reset as a whole instead
        // of being closed by End.
        state.GetClipStack().Reset();
        state.EndOnGUI();
        if (!handled)
        {
            LogScriptingException(exception, instanceID, nullptr);
            return false;
        }
        return IsCurrentGUIEventUsed();
    }
    state.EndOnGUI();
    state.GetClipStack().End(state.GetCurrentEvent());
    return IsCurrentGUIEventUsed();
}

// ---- Life ----

void InitializeIMGUIModule()
{
    // A second start changes nothing and keeps the existing state.
    if (gIMGUIModule != nullptr)
        return;
    SetGUIStateBlockDeleter(&DeleteGUIStateBlock);
    gIMGUIModule = new IMGUIModule();
    gGUIBehaviourManager = new GUIBehaviourManager();
    CreateGUIRuntimeState();
    SetGUIMasterEventHook(&MakeMasterEventCurrentHook);
    // Published after the manager and the GUI state exist, since calls arriving through this
    // interface use both.
    SetIIMGUI(gIMGUIModule);
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.imguiAfterFixedSteps = &ProcessQueuedGUIEventsHook;
    hooks.imguiRenderOverlay = &RepaintGUIHook;
    GetPlayerLoopServices().discardGUIEvents = &DiscardGUIEventsStep;
    AddUIShaderWarmUp();
}

void CleanupIMGUIModule()
{
    if (gIMGUIModule == nullptr)
        return;
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    // Each hook is cleared only if it still holds this module's function, so one installed by
    // other code stays.
    if (hooks.imguiAfterFixedSteps == &ProcessQueuedGUIEventsHook)
        hooks.imguiAfterFixedSteps = nullptr;
    if (hooks.imguiRenderOverlay == &RepaintGUIHook)
        hooks.imguiRenderOverlay = nullptr;
    if (GetPlayerLoopServices().discardGUIEvents == &DiscardGUIEventsStep)
        GetPlayerLoopServices().discardGUIEvents = nullptr;
    // Detached before the state is destroyed, so no call comes in through the interface while the
    // parts are being deleted.
    SetIIMGUI(nullptr);
    SetGUIMasterEventHook(nullptr);
    DestroyGUIRuntimeState();
    delete gGUIBehaviourManager;
    gGUIBehaviourManager = nullptr;
    delete gIMGUIModule;
    // Back to null, which lets InitializeIMGUIModule run again later.
    gIMGUIModule = nullptr;
}

// Only enters the callbacks; the module itself is made when moduleStart runs. RegisterOnce keeps a
// repeated call from entering them twice.
void RegisterIMGUIModule()
{
    GlobalCallbacks& callbacks = GetGlobalCallbacks();
    CallbackArray::RegisterOnce(callbacks.moduleUnused, &UnusedIMGUIModuleHook);
    CallbackArray::RegisterOnce(callbacks.moduleStart, &InitializeIMGUIModule);
    CallbackArray::RegisterOnce(callbacks.moduleStop, &CleanupIMGUIModule);
}

// Null before the module starts and after it stops, so callers have to test the result.
IMGUIModule* GetIMGUIModulePtr()
{
    return gIMGUIModule;
}

GUIBehaviourManager* GetGUIBehaviourManagerPtr()
{
    return gGUIBehaviourManager;
}
