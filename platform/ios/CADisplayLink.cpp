/*
 * Registers links with the main run loop and decides in tickIfDue whether a link's target is
 * called; the pacing mode and the tick observer are shared by all links.
 */
#include "platform/ios/CADisplayLink.h"

#include "platform/ios/NSRunLoop.h"

namespace
{
bool gRealTime = false;
CADisplayLink::TickObserver gTickObserver = nullptr;
}

CADisplayLink::CADisplayLink(Target target) : m_Target(std::move(target)) {}

CADisplayLink::~CADisplayLink()
{
    // The run loop was given a plain pointer, so it must be taken off before the link goes.
    invalidate();
}

void CADisplayLink::addToMainRunLoop()
{
    m_Scheduled = true;
    NSRunLoop::mainRunLoop().addDisplayLink(this);
}

void CADisplayLink::invalidate()
{
    if (!m_Scheduled)
        return;
    m_Scheduled = false;
    NSRunLoop::mainRunLoop().removeDisplayLink(this);
}

void CADisplayLink::setRealTime(bool realTime)
{
    gRealTime = realTime;
}

void CADisplayLink::setTickObserver(TickObserver observer)
{
    gTickObserver = observer;
}

bool CADisplayLink::tickIfDue()
{
    if (!m_Scheduled || m_Paused)
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (gRealTime)
    {
        const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>((m_FrameInterval < 1 ? 1 : m_FrameInterval) / 60.0));
        // The first tick needs no wait. An interval of 2 makes the period 2/60 s, about 33 ms, and
        // one below 1 counts as 1.
        if (m_Ticks > 0 && now - m_LastTick < period)
            return false;
    }
    // Measured from now, not from when the tick was due, so late ticks are not made up.
    m_LastTick = now;
    ++m_Ticks;
    if (gTickObserver != nullptr)
        gTickObserver(m_Ticks);
    m_Target(*this);
    return true;
}
