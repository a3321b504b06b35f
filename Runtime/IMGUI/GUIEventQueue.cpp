#include "Runtime/IMGUI/GUIEventQueue.h"

void GUIEventQueue::QueueEvent(const InputEvent& event)
{
    if (event.type == InputEvent::kIgnore || event.type == InputEvent::kIgnoreOther)
        return;
    m_Events.push_back(event);
}

bool GUIEventQueue::TakeEvent(InputEvent& event)
{
    if (m_Events.empty())
        return false;
    event = m_Events.front();
    m_Events.pop_front();
    return true;
}

GUIEventQueue& GetGUIEventQueue()
{
    // Kept for the whole process: events may still be appended while statics are destroyed.
    static GUIEventQueue* queue = new GUIEventQueue();
    return *queue;
}
