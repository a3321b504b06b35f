// The main run loop and its main queue. One turn runs, in order: the turn hook, the blocks queued
// before the turn began (`dispatch_async` on the main queue), the timers that are due (delayed
// performs are one-shot timers), then one tick of every scheduled display link that is not
// paused. `run` turns until `stop`; when a turn has nothing to do it sleeps until the next timer.
// Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

class CADisplayLink;

class NSRunLoop
{
public:
    using Block = std::function<void()>;
    using Clock = std::chrono::steady_clock;

    static NSRunLoop& mainRunLoop();

    // The main queue.
    void dispatchAsync(Block block);
    // A one-shot timer: `performSelector:withObject:afterDelay:`; 0 runs on the next turn.
    void performAfterDelay(double seconds, Block block);
    // A timer that fires every `interval` seconds (once when not repeating). Returns its handle.
    uint64_t scheduleTimer(double interval, bool repeats, Block block);
    void invalidateTimer(uint64_t timer);
    size_t pendingTimerCount() const { return m_Timers.size(); }
    size_t queuedBlockCount() const { return m_Queue.size(); }

    void addDisplayLink(CADisplayLink* link);
    void removeDisplayLink(CADisplayLink* link);

    // Called at the start of every turn (the application's event script and quit checks).
    void setTurnHook(Block hook) { m_TurnHook = std::move(hook); }

    // One turn; false when it found nothing to do.
    bool runOneTurn();
    // Turns until `stop`; an exception escaping a turn goes to the uncaught-exception handler and
    // is raised again.
    void run();
    void stop() { m_Stopped = true; }
    bool stopped() const { return m_Stopped; }

    // Forgets every block, timer, display link and hook (tests).
    void reset();

private:
    struct Timer
    {
        Clock::time_point due;
        double interval = 0;
        bool repeats = false;
        Block block;
    };
    std::deque<Block> m_Queue;
    std::map<uint64_t, Timer> m_Timers;
    uint64_t m_NextTimer = 1;
    std::vector<CADisplayLink*> m_Links;
    Block m_TurnHook;
    bool m_Stopped = false;
};

inline void dispatch_async_main(NSRunLoop::Block block)
{
    NSRunLoop::mainRunLoop().dispatchAsync(std::move(block));
}
