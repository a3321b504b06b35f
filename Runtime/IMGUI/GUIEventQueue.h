// The GUI's queue of input events: the platform appends, the GUI takes them in order. Events of
// type 11 and 16 carry nothing for the GUI and are dropped on append. Main thread only.
#pragma once

#include "Runtime/IMGUI/InputEvent.h"

#include <cstddef>
#include <deque>

class GUIEventQueue
{
public:
    // Appends a copy, except types 11 and 16.
    void QueueEvent(const InputEvent& event);
    // False when empty; else the oldest event, removed.
    bool TakeEvent(InputEvent& event);
    size_t GetCount() const { return m_Events.size(); }
    void Clear() { m_Events.clear(); }

private:
    std::deque<InputEvent> m_Events;
};

// The process's queue.
GUIEventQueue& GetGUIEventQueue();
