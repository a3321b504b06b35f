// Sets the process up as the engine does on its main thread (main-thread identifier, the
// built-in allocators and the thread's temporary allocator) with the core and navigation classes
// registered and the components' messages, then runs the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/modules/navigation/NavMeshAgent.h"
#include "engine/modules/navigation/NavMeshObstacle.h"
#include "engine/modules/navigation/NavigationClassRegistration.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    RegisterCoreClassCallbacks();
    RegisterNavigationClassCallbacks();
    InitializeClassRegistry();
    // The components' message handlers (the engine's class initialisation pass, without the
    // module's own start-up, which the scene tests run themselves).
    InitializeMessageRegistry();
    Nuvra::GameObject::InitializeClass();
    Nuvra::NavMeshAgent::InitializeClass();
    Nuvra::NavMeshObstacle::InitializeClass();
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
