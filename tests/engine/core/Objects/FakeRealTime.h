// A real-time source the manager tests move by hand: hand FakeNow to SetRealTimeSource and set
// g_Now (seconds) before each frame. Main thread only.
#pragma once

inline double g_Now = 0.0;

inline double FakeNow()
{
    return g_Now;
}
