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
