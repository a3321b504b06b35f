// Starts the managed runtime as the host does on its main thread, registers the class library,
// the scripting API's math types and the avatar classes, and runs the tests.
#include "engine/scripting/api/math/Quaternion.h"
#include "game/lib/misc/avatar/MaxRectsPacker.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Avatar Test Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterNuvraEngineMathTypes();
    RegisterAvatarMiscClasses();
    return RUN_ALL_TESTS();
}
