/*
 * Holds copies of input events in arrival order, filtering on append and giving out the oldest
 * first through one process-wide queue.
 */
#include "engine/ui/imgui/GUIEventManager.h"

void GUIEventManager::QueueEvent(const GUIEventRecord& event)
{
    if (event.type == kGUIIgnore || event.type == kGUIContextClick)
        return;
    if (m_Events.size() >= kMaxEventsPerFrame)
        return;
    m_Events.push_back(event);
}

bool GUIEventManager::PopEvent(GUIEventRecord& out)
{
    if (m_Events.empty())
        return false;
    // Copied out before the pop, because `front` refers to the element that `pop_front` destroys.
    out = m_Events.front();
    m_Events.pop_front();
    return true;
}

void GUIEventManager::Erase(size_t i)
{
    if (i < m_Events.size())
        m_Events.erase(m_Events.begin() + static_cast<std::ptrdiff_t>(i));
}

GUIEventManager& GetGUIEventManager()
{
    // Kept for the whole process: events may still be appended while statics are destroyed.
    static GUIEventManager* queue = new GUIEventManager();
    return *queue;
}
