// The display link: calls its target once per tick while scheduled and not paused. A tick comes
// on every run-loop turn (as fast as frames finish), or, in real-time mode, when
// `frameInterval` refreshes of a 60-per-second screen have passed since the last one.
// Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

class CADisplayLink
{
public:
    using Target = std::function<void(CADisplayLink&)>;

    // `displayLinkWithTarget:selector:`.
    explicit CADisplayLink(Target target);
    ~CADisplayLink();
    CADisplayLink(const CADisplayLink&) = delete;
    CADisplayLink& operator=(const CADisplayLink&) = delete;

    void setFrameInterval(int interval) { m_FrameInterval = interval; }
    int frameInterval() const { return m_FrameInterval; }
    void setPaused(bool paused) { m_Paused = paused; }
    bool isPaused() const { return m_Paused; }

    // `addToRunLoop:forMode:` of the main run loop; `invalidate` takes it off.
    void addToMainRunLoop();
    void invalidate();

    // Ticks delivered so far by this link.
    int64_t tickCount() const { return m_Ticks; }

    // Real-time pacing for every link (the player's "-realtime").
    static void setRealTime(bool realTime);
    // Called with the tick number (from 1) before each tick's target: the event script's clock.
    using TickObserver = void (*)(int64_t tick);
    static void setTickObserver(TickObserver observer);

    // Run loop: delivers a tick when one is due; true when it did.
    bool tickIfDue();

private:
    Target m_Target;
    int m_FrameInterval = 1;
    bool m_Paused = false;
    bool m_Scheduled = false;
    int64_t m_Ticks = 0;
    std::chrono::steady_clock::time_point m_LastTick{};
};
