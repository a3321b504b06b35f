/*
 * Checks that the hook and callback records start zeroed and that `CallPlayerLoopHook` runs a set
 * hook and skips a null one.
 */
#include "engine/core/Objects/PlayerLoopHooks.h"

#include "engine/core/Objects/EngineCallbacks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace
{
int gHookCalls = 0;
void CountHook() { ++gHookCalls; }

// Compares raw bytes, so newly added fields are covered without a change here.
template <class T>
bool AllZero(const T& record)
{
    unsigned char zero[sizeof(T)] = {};
    return std::memcmp(&record, zero, sizeof(T)) == 0;
}
} // namespace

// A fresh process: no hook and no engine-callback list is filled before a module registers.
TEST(PlayerLoopHooksTest, RecordsStartEmpty)
{
    EXPECT_EXIT(std::exit(AllZero(GetPlayerLoopHooks()) && AllZero(GetEngineCallbacks()) ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
}

TEST(PlayerLoopHooksTest, UnsetHookIsSkippedAndSetHookRuns)
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    // The record is process-wide; the copy puts it back for the tests that follow.
    const PlayerLoopHooks saved = hooks;
    hooks.windUpdate = nullptr;
    gHookCalls = 0;
    CallPlayerLoopHook(hooks.windUpdate);
    EXPECT_EQ(gHookCalls, 0);
    hooks.windUpdate = &CountHook;
    CallPlayerLoopHook(hooks.windUpdate);
    EXPECT_EQ(gHookCalls, 1);
    hooks = saved;
}
