// The full client reset at logout: the one list of every manager that holds per-account state,
// in the order they are reset. Each step reaches its manager through its singleton; a plain
// manager whose own reset operation is not built yet is replaced by a new instance (the state a
// reset must reach). Steps run unconditionally and report nothing. Later features add their
// managers here. Block 3 of the game's features.
#pragma once

#include <cstdint>

struct SessionResetStep
{
    const char* name;
    void (*run)();
};

// The steps in order; count receives their number.
const SessionResetStep* GetSessionResetSteps(int32_t& count);

// Adds a step of a feature that comes after this one (called from the startup layer). Added
// steps run after the built-in managers and before the waits are cleared, which stays last;
// a step whose run is already listed is not added again.
void AddSessionResetStep(const SessionResetStep& step);
