// The headless player's process entry (see PlayerRun.h).
#include "apps/player/PlayerRun.h"

// Mesa's software rasteriser keeps its LLVM state for the life of the process; the leak checker
// reports that state at exit, and it is the driver's, not the player's. The engine coroutine
// records of game routines still running at exit (the start-up table loading waits on) are
// freed by their handles' finalizers, which do not run at exit; so are the native layout records
// of the demo's canvas text.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libLLVM\nleak:Scripting::CreateCoroutine\nleak:GeneratorInit\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

// The same rasteriser races inside its own uninstrumented code (its worker threads and locks);
// ThreadSanitizer builds report only races whose stacks reach beyond it.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:swrast_dri.so\n";
}

int main(int argc, char** argv)
{
    RunPlayer(argc, argv);
}
