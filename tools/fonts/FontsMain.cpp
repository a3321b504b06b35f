// nuvra-fonts <folder>: writes the font fixtures (FontFixtureWriter.h) into the folder.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/ProgramOptions.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "tools/fonts/FontFixtureWriter.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const ProgramCommandLine line{"nuvra-fonts", "usage: nuvra-fonts <folder>",
                                  "Writes the font fixtures into the folder.", nullptr, 0};
    ProgramArguments arguments;
    const int status = FinishProgramArguments(line, arguments, arguments.Read(line, argc, argv));
    if (status >= 0)
        return status;
    if (arguments.Positionals().size() != 1 || arguments.Positionals()[0].empty())
        return ProgramUsageError(line, arguments.Positionals().empty() ? "the folder is missing" : "give one folder");
    const std::string refused = CheckProgramValue(ProgramValueKind::kOutputFolder, "<folder>", arguments.Positionals()[0]);
    if (!refused.empty())
        return ProgramUsageError(line, refused);
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InitializeRuntimeStatics();
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    RegisterTextRenderingClasses();
    InitializeClassRegistry();
    std::string error;
    if (!WriteFontFixtures(arguments.Positionals()[0], error))
    {
        fprintf(stderr, "nuvra-fonts: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
