// `GUIEventManager`: the GUI's first-in first-out queue of input events. The platform's input
// appends during the frame; the GUI input pass reads them in order without popping and erases
// the ones it used; scripts pop the rest with Event.PopEvent; the player loop clears it at the
// end of every frame. Records of type Ignore (11) and 16 are dropped on append.
//
// At most `kMaxEventsPerFrame` records are held: the platform queues a handful per frame, and a
// queue that is never drained (no player loop running) must not grow without end; records
// appended to a full queue are dropped. Main thread only.
#pragma once

#include "engine/ui/imgui/GUIEventRecord.h"

#include <cstddef>
#include <deque>

class GUIEventManager
{
public:
    static constexpr size_t kMaxEventsPerFrame = 1024;

    // Appends a copy, except types 11 and 16 and when full.
    void QueueEvent(const GUIEventRecord& event);
    // False (out unchanged) when empty; else the oldest record, removed.
    bool PopEvent(GUIEventRecord& out);
    size_t GetEventCount() const { return m_Events.size(); }
    // The i-th record from the front; i < GetEventCount().
    GUIEventRecord& At(size_t i) { return m_Events[i]; }
    // Removes the i-th record; the later ones move up. Out of range does nothing.
    void Erase(size_t i);
    void Clear() { m_Events.clear(); }

private:
    std::deque<GUIEventRecord> m_Events;
};

// The process's queue.
GUIEventManager& GetGUIEventManager();
