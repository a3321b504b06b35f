// The full client reset at logout: the one list of every manager that holds per-account state,
// in the order they are reset. Each step reaches its manager through its singleton; a plain
// manager whose own reset operation is not built yet is replaced by a new instance (the state a
// reset must reach). Steps run unconditionally and report nothing. Later features add their
// managers here. Block 3 of the game's features.
#pragma once

#include <cstdint>

// The step of the reset's fixed order a manager takes (1 the account flag ... 42 the waits); a
// step without one runs after every numbered one but the waits.
constexpr int32_t kLateSessionResetStep = 41;

struct SessionResetStep
{
    const char* name;
    void (*run)();
    int32_t step = kLateSessionResetStep;
};

// The steps in order; count receives their number.
const SessionResetStep* GetSessionResetSteps(int32_t& count);

// Adds a step of a feature that comes after this one (called from the startup layer) at its
// place in the order: after every listed step of its number or a lower one, before the next
// (the waits, step 42, stay last); a step whose run is already listed is not added again.
void AddSessionResetStep(const SessionResetStep& step);
