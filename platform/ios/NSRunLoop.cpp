/*
 * Drives the program's main loop from three stores: queued blocks, timers and display links. A
 * turn works through a snapshot of each, so that callbacks may add or remove entries while it
 * runs, and it looks at the stop flag before each of them. The result of a turn tells run whether
 * to go on at once or to sleep briefly.
 */
#include "platform/ios/NSRunLoop.h"

#include "platform/ios/CADisplayLink.h"
#include "platform/ios/Foundation.h"

#include <algorithm>
#include <thread>

NSRunLoop& NSRunLoop::mainRunLoop()
{
    static NSRunLoop loop;
    return loop;
}

void NSRunLoop::dispatchAsync(Block block)
{
    m_Queue.push_back(std::move(block));
}

void NSRunLoop::performAfterDelay(double seconds, Block block)
{
    scheduleTimer(seconds, false, std::move(block));
}

uint64_t NSRunLoop::scheduleTimer(double interval, bool repeats, Block block)
{
    Timer timer;
    timer.interval = std::max(0.0, interval);
    timer.due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timer.interval));
    timer.repeats = repeats;
    timer.block = std::move(block);
    const uint64_t handle = m_NextTimer++;
    m_Timers.emplace(handle, std::move(timer));
    return handle;
}

void NSRunLoop::invalidateTimer(uint64_t timer)
{
    m_Timers.erase(timer);
}

void NSRunLoop::addDisplayLink(CADisplayLink* link)
{
    if (std::find(m_Links.begin(), m_Links.end(), link) == m_Links.end())
        m_Links.push_back(link);
}

void NSRunLoop::removeDisplayLink(CADisplayLink* link)
{
    m_Links.erase(std::remove(m_Links.begin(), m_Links.end(), link), m_Links.end());
}

bool NSRunLoop::runOneTurn()
{
    bool worked = false;
    if (m_TurnHook)
        m_TurnHook();
    // The count is fixed at the start, so a block that queues another cannot keep the turn going
    // for ever. The test for empty covers a block that calls reset.
    for (size_t queued = m_Queue.size(); queued > 0 && !m_Queue.empty() && !m_Stopped; --queued)
    {
        Block block = std::move(m_Queue.front());
        m_Queue.pop_front();
        block();
        worked = true;
    }
    // Taken after the queue has run, so a zero-delay timer set by a queued block is already due in
    // this turn. Due timers fire in the order they were made, not by due time.
    const Clock::time_point now = Clock::now();
    std::vector<uint64_t> due;
    for (const auto& [handle, timer] : m_Timers)
    {
        if (timer.due <= now)
            due.push_back(handle);
    }
    for (uint64_t handle : due)
    {
        auto found = m_Timers.find(handle);
        if (found == m_Timers.end() || m_Stopped)
            continue;
        // A copy, because the block may invalidate its own timer and so destroy the stored one
        // while it runs.
        Block block = found->second.block;
        // Counted from this turn, so missed periods are not made up: a one-second timer that is
        // three seconds late fires once. The lower limit keeps an interval of 0 from being due
        // without pause.
        if (found->second.repeats)
            found->second.due = now + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(std::max(found->second.interval, 1e-4)));
        else
            m_Timers.erase(found);
        block();
        worked = true;
    }
    const std::vector<CADisplayLink*> links = m_Links;
    for (CADisplayLink* link : links)
    {
        if (m_Stopped)
            break;
        // An earlier callback may have removed the link, and perhaps destroyed it, so it is looked
        // up again before the pointer is used. The loop does not own its links.
        if (std::find(m_Links.begin(), m_Links.end(), link) != m_Links.end() && link->tickIfDue())
            worked = true;
    }
    return worked;
}

void NSRunLoop::run()
{
    // A stop made before this call is forgotten.
    m_Stopped = false;
    while (!m_Stopped)
    {
        try
        {
            if (runOneTurn() || m_Stopped)
                continue;
        }
        catch (const NSException& exception)
        {
            NSReportUncaughtException(exception);
            throw;
        }
        // Idle: wait for the next timer (or a moment, so that a real-time link comes due).
        Clock::time_point wake = Clock::now() + std::chrono::milliseconds(2);
        // Timers can only shorten the wait, so the turn hook is called again after about 2 ms even
        // when the next timer is far off.
        for (const auto& entry : m_Timers)
            wake = std::min(wake, entry.second.due);
        std::this_thread::sleep_until(wake);
    }
}

void NSRunLoop::reset()
{
    // The handle counter is left alone, so a handle from before the reset cannot match a later
    // timer.
    m_Queue.clear();
    m_Timers.clear();
    m_Links.clear();
    m_TurnHook = nullptr;
    m_Stopped = false;
}
