// Sets the process up as the engine does on its main thread (main-thread identifier, the
// built-in allocators and the thread's temporary allocator) and creates the runtime statics,
// registers the engine's, the text and the GUI classes, then runs the tests.
#include "Runtime/IMGUI/GUIText.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/ui/text/TextRenderingModule.h"

#include <gtest/gtest.h>

// A GUI element of the tests that records its draws (GUITextTest.cpp).
void RegisterRecordingGUIElementClass();

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InitializeRuntimeStatics();
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    RegisterTextRenderingClasses();
    TextRenderingPrivate::RegisterGUITextClasses();
    RegisterRecordingGUIElementClass();
    InitializeClassRegistry();
    return RUN_ALL_TESTS();
}
