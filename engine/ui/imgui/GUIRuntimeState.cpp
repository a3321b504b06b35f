/*
 * Answers what immediate-mode controls ask of their shared state: which ID they have, which event
 * type they see and where Tab goes. BeginOnGUI installs a control-ID list and rewinds it;
 * GetControlID then walks that list in call order, handing back IDs from earlier passes and, on
 * key-downs, noting the focusable neighbours of the keyboard control. FindNextKeyboardControl
 * reads those notes across several lists. The current event is either the state's own record or a
 * borrowed one, and the ownership flag decides whether the state deletes it.
 */
#include "engine/ui/imgui/GUIRuntimeState.h"

#include "engine/ui/imgui/GUIControlIDList.h"

GUIRuntimeState* gGUIRuntimeState = nullptr;

namespace
{
GUIMasterEventHook gGUIMasterEventHook = nullptr;

bool IsGUIMouseEventType(int64_t t)
{
    return t == kGUIMouseDown || t == kGUIMouseUp || t == kGUIMouseMove || t == kGUIMouseDrag;
}
} // namespace

// The entries stay, so a pass that asks for the same hints in the same order gets its old IDs
// back. -1 means that no ID is recorded yet.
void GUIControlIDList::BeginPass()
{
    navigationState = kLookingForKeyboardControl;
    first = last = previous = next = -1;
    found = 0;
    cursor = 0;
}

GUIRuntimeState::GUIRuntimeState()
    : color(1.0f, 1.0f, 1.0f, 1.0f), backgroundColor(1.0f, 1.0f, 1.0f, 1.0f), contentColor(1.0f, 1.0f, 1.0f, 1.0f),
      m_CurrentEvent(new GUIEventRecord())
{
}

GUIRuntimeState::~GUIRuntimeState()
{
    if (m_OwnsCurrentEvent)
        delete m_CurrentEvent;
}

void GUIRuntimeState::BeginOnGUI(GUIControlIDList* list)
{
    m_ControlIDList = list;
    color = backgroundColor = contentColor = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    enabled = 1;
    changed = 0;
    depth = 1;
    if (list != nullptr)
        list->BeginPass();
    ++onGUIDepth;
}

void GUIRuntimeState::EndOnGUI()
{
    m_ControlIDList = nullptr;
    --onGUIDepth;
}

int32_t GUIRuntimeState::GetControlID(int32_t hint, int32_t focusType)
{
    GUIControlIDList* list = m_ControlIDList;
    if (list == nullptr)
        return m_Globals.nextControlID++;
    // Returns before the search, so a Used event neither moves the cursor nor adds entries.
    if (m_CurrentEvent->type == kGUIUsed)
        return -1;

    int32_t id = 0;
    const int32_t count = static_cast<int32_t>(list->entries.size());
    // The search starts at the cursor and never goes back, so controls with equal hints get
    // separate entries. With hints A, B, C stored, asking for C moves the cursor to 3; a later
    // request for B in that pass finds nothing and appends a new entry.
    for (int32_t i = list->cursor; i < count; ++i)
    {
        if (list->entries[static_cast<size_t>(i)].hint != hint)
            continue;
        list->cursor = i + 1;
        id = list->entries[static_cast<size_t>(i)].controlID;
        break;
    }
    // 0 can stand for "no match" because the counter starts at 1.
    if (id == 0)
    {
        id = m_Globals.nextControlID++;
        list->entries.push_back(GUIControlIDEntry{hint, id});
        list->cursor = static_cast<int32_t>(list->entries.size());
    }

    if (m_CurrentEvent->type == kGUIKeyDown && enabled != 0 && IsKeyboardFocusable(focusType))
    {
        // `previous` is overwritten until the keyboard control turns up, `next` takes the first
        // focusable ID after it, and `last` follows them all. For IDs 3, 5, 8 with keyboard
        // control 5: first 3, previous 3, next 8, last 8.
        if (list->navigationState == GUIControlIDList::kKeyboardControlSeen)
        {
            list->next = id;
            list->navigationState = GUIControlIDList::kNextRecorded;
        }
        else if (list->navigationState == GUIControlIDList::kLookingForKeyboardControl)
        {
            if (list->first == -1)
                list->first = id;
            if (id == keyboardControl)
            {
                list->navigationState = GUIControlIDList::kKeyboardControlSeen;
                list->found = 1;
            }
            else
                list->previous = id;
        }
        list->last = id;
    }
    return id;
}

int32_t GUIRuntimeState::GetFilteredEventType(const GUIEventRecord& event) const
{
    const int64_t t = event.type;
    // Repaint, layout and used pass whatever the flags say; tested first, since every control of
    // a laid-out view reads the type on both of a view's usual events.
    if (t == kGUIRepaint || t == kGUILayout || t == kGUIUsed)
        return static_cast<int32_t>(t);
    if (enabled == 0)
        return kGUIIgnore;
    if (m_ClipStack.IsMouseInsideClip() || t > 16)
        return static_cast<int32_t>(t);
    // Outside the clip, presses, releases, drops and context clicks are hidden, while moves, drags
    // and keys still pass.
    if (t == kGUIMouseDown || t == kGUIMouseUp || t == kGUIDragUpdated || t == kGUIDragPerform ||
        t == kGUIContextClick)
        return kGUIIgnore;
    return static_cast<int32_t>(t);
}

int32_t GUIRuntimeState::GetTypeForControl(const GUIEventRecord& event, int32_t controlID) const
{
    // A hot control keeps getting mouse events outside the clip, so a drag can end there: with hot
    // control 7, a mouse-up outside reaches 7 and is ignored for 8. An event that is neither key,
    // wheel nor mouse passes unfiltered while a control is hot.
    const int32_t hot = m_Globals.hotControl;
    if (hot == 0)
        return GetFilteredEventType(event);
    const int64_t t = event.type;
    const bool inside = m_ClipStack.IsMouseInsideClip();
    if (t == kGUIKeyDown || t == kGUIKeyUp || t == kGUIScrollWheel)
        return (enabled != 0 && (inside || controlID == hot || controlID == keyboardControl)) ? static_cast<int32_t>(t)
                                                                                               : kGUIIgnore;
    if (IsGUIMouseEventType(t))
        return (enabled != 0 && (inside || controlID == hot)) ? static_cast<int32_t>(t) : kGUIIgnore;
    return static_cast<int32_t>(t);
}

void GUIRuntimeState::SetCurrentEvent(const GUIEventRecord& record)
{
    // Runs before the copy because the hook can switch m_CurrentEvent; the copy then lands in the
    // record the hook made current.
    if (gGUIMasterEventHook != nullptr)
        gGUIMasterEventHook();
    *m_CurrentEvent = record;
}

void GUIRuntimeState::SetNativeEvent(GUIEventRecord* record)
{
    // Passing the current record again has to stop here, or the delete below could free the very
    // record being installed. Ignoring null keeps the current event non-null.
    if (record == nullptr || record == m_CurrentEvent)
        return;
    if (m_OwnsCurrentEvent)
        delete m_CurrentEvent;
    m_OwnsCurrentEvent = 0;
    m_CurrentEvent = record;
}

void GUIRuntimeState::ReleaseNativeEvent(const GUIEventRecord* record)
{
    if (record != m_CurrentEvent || m_OwnsCurrentEvent)
        return;
    m_CurrentEvent = new GUIEventRecord(*record);
    m_OwnsCurrentEvent = 1;
}

void GUIRuntimeState::LoadFocusState(GUIFocusState& state)
{
    keyboardControl = state.keyboardControl;
    showKeyboard = state.showKeyboard;
    windows = state.windows;
    // The window list is moved, not shared: only one side holds the pointer after a load or a
    // save.
    state.windows = nullptr;
}

void GUIRuntimeState::SaveFocusState(GUIFocusState& state)
{
    state.keyboardControl = keyboardControl;
    state.showKeyboard = showKeyboard;
    state.windows = windows;
    windows = nullptr;
}

int32_t FindNextKeyboardControl(const std::vector<GUIControlIDList*>& lists, bool forward)
{
    const int n = static_cast<int>(lists.size());
    if (n == 0)
        return 0;
    // Only a list that met the keyboard control in its last pass counts; in the others `previous`
    // is merely the last focusable ID seen.
    int q = -1;
    for (int i = 0; i < n; ++i)
    {
        if (lists[static_cast<size_t>(i)]->found)
        {
            q = i;
            break;
        }
    }
    if (forward)
    {
        if (q >= 0 && lists[static_cast<size_t>(q)]->next != -1)
            return lists[static_cast<size_t>(q)]->next;
        // Starts after the found list and ends with it, so Tab wraps. With 3 lists and q = 2 the
        // order is 0, 1, 2.
        const int start = q >= 0 ? (q + 1) % n : 0;
        for (int k = 0; k < n; ++k)
        {
            const int32_t first = lists[static_cast<size_t>((start + k) % n)]->first;
            if (first != -1)
                return first;
        }
        return 0;
    }
    if (q >= 0 && lists[static_cast<size_t>(q)]->previous != -1)
        return lists[static_cast<size_t>(q)]->previous;
    // The mirror image: with 3 lists and q = 0 the order is 2, 1, 0. Adding n keeps the index from
    // going negative before the modulo.
    const int start = q >= 0 ? (q - 1 + n) % n : n - 1;
    for (int k = 0; k < n; ++k)
    {
        const int32_t last = lists[static_cast<size_t>((start - k + n) % n)]->last;
        if (last != -1)
            return last;
    }
    return 0;
}


void CreateGUIRuntimeState()
{
    if (gGUIRuntimeState == nullptr)
        gGUIRuntimeState = new GUIRuntimeState();
}

void DestroyGUIRuntimeState()
{
    delete gGUIRuntimeState;
    gGUIRuntimeState = nullptr;
}

void SetGUIMasterEventHook(GUIMasterEventHook hook)
{
    gGUIMasterEventHook = hook;
}
