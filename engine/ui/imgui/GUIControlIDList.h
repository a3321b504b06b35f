// `GUIControlIDList`: the control IDs one piece of OnGUI code asked for, by hint, in the order it
// asked. The same sequence of requests yields the same IDs in every event of every frame; the
// entries persist across frames, the rest is reset at the start of every pass. It also records,
// during a key-down, the keyboard-focusable controls around the keyboard control, for Tab
// navigation. One per script behaviour with OnGUI and one inside each GUI window. Main thread.
#pragma once

#include <cstdint>
#include <vector>

struct GUIControlIDEntry
{
    int32_t hint;
    int32_t controlID;
};

struct GUIControlIDList
{
    enum NavigationState : int32_t
    {
        kLookingForKeyboardControl = 1,
        kKeyboardControlSeen = 2,
        kNextRecorded = 3,
    };

    // A new pass: navigation state 1, no focusable control seen; the entries stay.
    void BeginPass();

    int32_t navigationState = kLookingForKeyboardControl;
    int32_t first = -1;
    int32_t last = -1;
    int32_t previous = -1;
    int32_t next = -1;
    uint8_t found = 0;
    std::vector<GUIControlIDEntry> entries;
    // Index of the next entry to match.
    int32_t cursor = 0;
};
