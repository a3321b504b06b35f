/*
 * Checks that GetGlobalCallbacks hands out one record that starts empty and keeps what is
 * registered in it.
 */
#include "engine/core/Objects/GlobalCallbacks.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Only its address matters: it is registered to raise a count and is not called here.
void Nothing() {}
} // namespace

// A fresh process: the record is created empty on first use and stays the same record.
TEST(GlobalCallbacksTest, CreatedEmptyOnFirstUseAndKept)
{
    // The statement runs in a child process, so the registered callback does not reach other
    // tests. Exit code 0 means every condition held, 1 that at least one failed.
    EXPECT_EXIT(
        {
            GlobalCallbacks& first = GetGlobalCallbacks();
            bool ok = first.moduleStart.count == 0 && first.moduleUnused.count == 0 &&
                      first.moduleStop.count == 0 && first.afterModulesRegistered.count == 0 &&
                      !first.staticModulesRegistered;
            for (const CallbackArray* list :
                 {&first.moduleStart, &first.moduleUnused, &first.moduleStop, &first.afterModulesRegistered})
                for (CallbackArray::Function f : list->functions)
                    ok = ok && f == nullptr;
            CallbackArray::Register(first.moduleStop, &Nothing);
            GlobalCallbacks& second = GetGlobalCallbacks();
            ok = ok && &second == &first && second.moduleStop.count == 1 && second.moduleStart.count == 0;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
