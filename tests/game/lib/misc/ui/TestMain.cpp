// The runtime item list tests' entry: the UI test programs' shared set-up (the managed runtime,
// the canvas and text classes and calls, the UI classes), then the list classes.
#include "engine/core/Objects/MessageRegistry.h"
#include "game/lib/misc/ui/RuntimeItemList.h"
#include "tests/engine/ui/controls/ControlsTestSupport.h"
#include "tests/support/UIScriptTestHost.h"

#include <gtest/gtest.h>

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!StartUIScriptTestHost("Runtime Item List Test Domain"))
        return 1;
    RegisterControlTestClasses();
    RegisterRuntimeItemListClasses();
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
