// System::Diagnostics::Stopwatch ("System.Diagnostics.Stopwatch"): elapsed time on the
// monotonic clock, in ticks of 100 ns (Frequency 10000000). Start / Stop accumulate; Reset
// clears; Restart clears and starts. One thread at a time per instance.
#pragma once

#include "platform/runtime/System/Object.h"
#include "platform/runtime/System/TimeSpan.h"

#include <cstdint>

namespace System::Diagnostics
{
class Stopwatch final : public System::Object
{
public:
    static constexpr int64_t kFrequency = 10000000;
    static constexpr bool kIsHighResolution = true;

    static Stopwatch* StartNew();
    // The monotonic clock in stopwatch ticks.
    static int64_t GetTimestamp();

    void Start();
    void Stop();
    void Reset();
    void Restart();
    bool IsRunning() const { return m_IsRunning; }
    int64_t GetElapsedTicks() const;
    int64_t GetElapsedMilliseconds() const { return GetElapsedTicks() / TimeSpan::kTicksPerMillisecond; }
    TimeSpan GetElapsed() const { return TimeSpan{GetElapsedTicks()}; }

    static void RegisterClass(Runtime::ClassBuilder<Stopwatch>& builder);

private:
    int64_t m_Elapsed;
    int64_t m_StartTimeStamp;
    bool m_IsRunning;
};
} // namespace System::Diagnostics
