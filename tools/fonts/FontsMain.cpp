// nuvra-fonts <folder>: writes the font fixtures (FontFixtureWriter.h) into the folder.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "tools/fonts/FontFixtureWriter.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: nuvra-fonts <folder>\n");
        return 2;
    }
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InitializeRuntimeStatics();
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    RegisterTextRenderingClasses();
    InitializeClassRegistry();
    std::string error;
    if (!WriteFontFixtures(argv[1], error))
    {
        fprintf(stderr, "nuvra-fonts: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
