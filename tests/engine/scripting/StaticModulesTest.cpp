/*
 * Checks the static module table, the order in which module hooks run and the separate order in
 * which module classes register. An observer turns each module event into a string in gEvents, and
 * the tests compare that list with one built from kTableOrder or written out in full. Tests that
 * run start or stop hooks do so in a child process, which reports its result through the exit
 * code, so the global callback lists they fill do not carry over into other tests.
 */
#include "engine/scripting/StaticModules.h"

#include "engine/core/Objects/GlobalCallbacks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> gEvents;

void RecordModuleEvent(const char* moduleName, StaticModuleEvent event)
{
    // Indexed by the event's numeric value, so the strings must keep the order of the enumerators.
    // An event of value 1 for Audio is recorded as "start:Audio".
    const char* kinds[] = {"classes:", "start:", "stop:"};
    gEvents.push_back(std::string(kinds[event]) + moduleName);
}

void RecordAfterRegistration()
{
    gEvents.push_back("after-registration");
}

// Serves as the expected order for names, start hooks and stop hooks alike; the class registration
// test has its own list.
const char* const kTableOrder[] = {
    "Navigation", "Animation",     "Audio",         "CloudWebServices", "IMGUI",     "ParticleSystem",
    "LegacyParticles", "Physics",  "Physics2D",     "Terrain",          "TerrainPhysics",
    "TextRendering", "UICanvas",   "Occlusion",     "AdsSettings",      "Analytics", "VR",
};

// Reports a mismatch on stderr and fails the child process.
bool Check(bool condition, const char* what)
{
    // The condition is returned so that callers can gather results with &= and still report the
    // later mismatches before the child exits.
    if (!condition)
        std::fprintf(stderr, "failed: %s\n", what);
    return condition;
}
} // namespace

TEST(StaticModulesTest, ModuleTableIsTheSeventeenModulesInRegistrationOrder)
{
    // A wrong count ends the test here, before the loop compares names by index. Valid indices are
    // 0 to 16, and both neighbours, -1 and 17, must give null.
    ASSERT_EQ(GetStaticModuleCount(), 17);
    for (int32_t i = 0; i < 17; ++i)
        EXPECT_STREQ(GetStaticModuleName(i), kTableOrder[i]) << i;
    EXPECT_EQ(GetStaticModuleName(-1), nullptr);
    EXPECT_EQ(GetStaticModuleName(17), nullptr);
}

TEST(StaticModulesTest, StartThenStopRegistersOnceAndRunsEachHookOnceInTableOrder)
{
    // The callback is added before the first hook run because that run triggers registration: its
    // event must come first, ahead of the 17 start events. The start count is taken between the
    // two runs, so comparing it with the final count shows whether the stop run registered the
    // modules again.
    EXPECT_EXIT(
        {
            SetStaticModuleObserver(&RecordModuleEvent);
            GlobalCallbacks& callbacks = GetGlobalCallbacks();
            CallbackArray::Register(callbacks.afterModulesRegistered, &RecordAfterRegistration);
            RunModuleStartHooks();
            const uint32_t startCount = callbacks.moduleStart.count;
            RunModuleStopHooks();
            SetStaticModuleObserver(nullptr);

            std::vector<std::string> expected{"after-registration"};
            for (const char* name : kTableOrder)
                expected.push_back(std::string("start:") + name);
            for (const char* name : kTableOrder) // not reversed
                expected.push_back(std::string("stop:") + name);

            bool ok = Check(gEvents == expected, "hook order");
            ok &= Check(startCount == 17, "start list after the first run");
            ok &= Check(callbacks.moduleStart.count == 17, "registered once: start list");
            ok &= Check(callbacks.moduleUnused.count == 17, "registered once: unused list");
            ok &= Check(callbacks.moduleStop.count == 17, "registered once: stop list");
            ok &= Check(callbacks.afterModulesRegistered.count == 1, "after-registration list");
            ok &= Check(callbacks.staticModulesRegistered, "flag");
            // Every module adds the same empty function to the unused list.
            for (uint32_t i = 1; i < callbacks.moduleUnused.count; ++i)
                ok &= Check(callbacks.moduleUnused.functions[i] == callbacks.moduleUnused.functions[0],
                            "unused hook");
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(StaticModulesTest, StopHooksAloneAlsoRegisterFirst)
{
    // No start run comes first, so the first stop pass has to register the modules itself. Two
    // passes over 17 hooks give 34 events; a second registration would lengthen the list and make
    // the second pass log more.
    EXPECT_EXIT(
        {
            SetStaticModuleObserver(&RecordModuleEvent);
            RunModuleStopHooks();
            RunModuleStopHooks();
            SetStaticModuleObserver(nullptr);
            std::vector<std::string> expected;
            for (int pass = 0; pass < 2; ++pass)
                for (const char* name : kTableOrder)
                    expected.push_back(std::string("stop:") + name);
            bool ok = Check(gEvents == expected, "stop hooks");
            ok &= Check(GetGlobalCallbacks().moduleStop.count == 17, "registered once");
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(StaticModulesTest, ModuleClassesRegisterInTheEngineClassOrder)
{
    // This test runs in the test process itself, so events left by earlier code there are dropped
    // first. The expected list has 18 entries: the 17 names of kTableOrder in another order, plus
    // "Empty", which that table lacks.
    gEvents.clear();
    SetStaticModuleObserver(&RecordModuleEvent);
    RegisterModuleClasses();
    SetStaticModuleObserver(nullptr);
    const std::vector<std::string> expected{
        "classes:UICanvas",        "classes:Empty",          "classes:Animation",
        "classes:ParticleSystem",  "classes:LegacyParticles", "classes:Terrain",
        "classes:Navigation",      "classes:TerrainPhysics", "classes:Physics",
        "classes:Physics2D",       "classes:AdsSettings",    "classes:CloudWebServices",
        "classes:Analytics",       "classes:Audio",          "classes:TextRendering",
        "classes:Occlusion",       "classes:VR",             "classes:IMGUI",
    };
    EXPECT_EQ(gEvents, expected);
}
