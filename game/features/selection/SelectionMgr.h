// SelectionMgr: the current selection among the entries of the main screen's list, a plain
// singleton. Built so far: the entry count and the selected index (-1: none); what a selection
// shows comes with the list. Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

class SelectionMgr final : public Singleton<SelectionMgr>
{
public:
    SelectionMgr() {}

    // A count below 0 is 0; a selection at or beyond it is dropped.
    void SetCount(int32_t count);
    int32_t GetCount() const { return count; }
    // Selects the index when it differs from the current one and lies in 0 to count - 1.
    void Select(int32_t index);
    int32_t GetCurrent() const { return current; }

    static void RegisterClass(Runtime::ClassBuilder<SelectionMgr>& builder);

private:
    int32_t count = 0;
    int32_t current = -1;
};
