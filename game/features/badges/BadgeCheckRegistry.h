// BadgeCheckRegistry: the checks of the feature badges by feature key (feature type, a multiple
// of 1000, and sub id; a feature id of the tables is type = id - id mod 1000, sub = id mod 1000).
// Init (on the first Get or Register) makes one check per known key and takes a snapshot of
// them; Get answers the check of a key, or the default check (Result false) for a key it does
// not know; Register adds or replaces a key's check after that (the snapshot stays as it was, so
// the tick never runs it). Tick, once a frame: when the server's now has reached the next tick
// time, that time moves on by the interval (2 s; after a pause the ticks catch up one a frame;
// a clock set back to more than one interval before the next tick time plans it again from the
// new now plus the interval)
// and every periodic check of the snapshot is refreshed, then the tick listener (installed by the
// game's start-up, which has the features that show the badges follow the checks) is called.
// Static; main thread.
// Block 4 of the game's features.
#pragma once

#include "platform/runtime/System/DateTime.h"

#include <cstdint>

class BadgeCheck;

class BadgeCheckRegistry
{
public:
    static constexpr float kInterval = 2.0f;

    static void Init();
    static BadgeCheck* Get(int32_t featureType, int32_t subId);
    static void Register(int32_t featureType, int32_t subId, BadgeCheck* check);
    static void Tick();
    // Called after each tick that refreshed the periodic checks (null: none); kept across
    // ResetForTests.
    static void SetTickListener(void (*listener)()) { s_TickListener = listener; }

    static bool IsInitialized();
    static System::DateTime GetNextTickTime();
    // The number of checks the snapshot holds (0 before Init).
    static int32_t GetSnapshotCount();
    // Forgets every check (the process's reset between tests); the next use initializes again.
    static void ResetForTests();

private:
    static inline void (*s_TickListener)() = nullptr;
};

// Registers the badge classes; later calls do nothing.
void RegisterBadgeClasses();
