// The list of the full client reset at logout: every manager that holds per-account state adds
// its step, at its place in the reset's fixed order; SessionMgr::ResetAll runs them in order.
// Each step reaches its manager through its singleton; steps run unconditionally and report
// nothing. The session's own steps are added first (game/features/session/SessionResetList.h),
// then each feature's registration entry adds its own, in the features' order.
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

// Adds a step at its place in the order: after every listed step of its number or a lower one,
// before the next (so steps of one number run in the order they were added); a step whose run is
// already listed is not added again.
void AddSessionResetStep(const SessionResetStep& step);
