// The UI registration tests' entry: the managed runtime, the engine's core classes and the UI
// classes, and nothing else (no graphics, social or test host registration).
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/ui/UIClasses.h"
#include "platform/runtime/ManagedRuntime.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("UI Registration Test Domain"))
        return 1;
    RegisterNuvraEngineCoreClasses();
    RegisterNuvraEngineUIClasses();
    return RUN_ALL_TESTS();
}
