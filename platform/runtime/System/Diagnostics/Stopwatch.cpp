/*
 * Accumulates elapsed time over runs that Start opens and Stop closes. Start stamps the monotonic
 * clock, Stop adds the span since that stamp to the total, and GetElapsedTicks adds the open span
 * on the fly without changing state.
 */
#include "platform/runtime/System/Diagnostics/Stopwatch.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"

#include <ctime>

namespace System::Diagnostics
{
Stopwatch* Stopwatch::StartNew()
{
    Stopwatch* stopwatch = Runtime::New<Stopwatch>();
    stopwatch->Start();
    return stopwatch;
}

int64_t Stopwatch::GetTimestamp()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Nanoseconds are cut to whole 100 ns ticks: 2 s and 345 ns give 20000003.
    return static_cast<int64_t>(now.tv_sec) * kFrequency + now.tv_nsec / 100;
}

void Stopwatch::Start()
{
    // A second Start must not move the stamp, or the time already run would be lost.
    if (m_IsRunning)
        return;
    m_StartTimeStamp = GetTimestamp();
    m_IsRunning = true;
}

void Stopwatch::Stop()
{
    if (!m_IsRunning)
        return;
    m_Elapsed += GetTimestamp() - m_StartTimeStamp;
    m_IsRunning = false;
    if (m_Elapsed < 0)
        m_Elapsed = 0;
}

void Stopwatch::Reset()
{
    m_Elapsed = 0;
    m_IsRunning = false;
    m_StartTimeStamp = 0;
}

void Stopwatch::Restart()
{
    // Unlike Start, this drops the total and moves the stamp even while running.
    m_Elapsed = 0;
    m_StartTimeStamp = GetTimestamp();
    m_IsRunning = true;
}

int64_t Stopwatch::GetElapsedTicks() const
{
    return m_IsRunning ? m_Elapsed + GetTimestamp() - m_StartTimeStamp : m_Elapsed;
}

void Stopwatch::RegisterClass(Runtime::ClassBuilder<Stopwatch>& builder)
{
    builder.Field("elapsed", &Stopwatch::m_Elapsed);
    builder.Field("started", &Stopwatch::m_StartTimeStamp);
    builder.Field("is_running", &Stopwatch::m_IsRunning);
    builder.Method<&Stopwatch::Start>("Start");
    builder.Method<&Stopwatch::Stop>("Stop");
    builder.Method<&Stopwatch::Reset>("Reset");
    builder.Method<&Stopwatch::GetElapsedMilliseconds>("get_ElapsedMilliseconds",
                                                        Runtime::kMethodPublic | Runtime::kMethodSpecialName);
}
} // namespace System::Diagnostics
