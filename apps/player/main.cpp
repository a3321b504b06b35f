// The headless player's process entry (see PlayerRun.h).
#include "apps/player/PlayerRun.h"
// The same rasteriser races inside its own uninstrumented code (its worker threads and locks):
// ThreadSanitizer builds drop the races whose accesses are all inside it.
#include "platform/gles/DriverRaceFilter.h"

#include <csignal>
#include <signal.h>

namespace
{
// Runs before every initializer of the program (the executable's pre-initialization array), so a
// quit signal that arrives while the static initializers run stays pending instead of ending the
// process; the quit watch of RunPlayer then takes it as a quit request. Threads started later
// inherit the block.
void BlockQuitSignalsFromTheStart(int, char**, char**)
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}
__attribute__((section(".preinit_array"), used)) void (*const kBlockQuitSignals)(int, char**, char**) =
    &BlockQuitSignalsFromTheStart;
} // namespace

// Mesa's software rasteriser keeps its LLVM state for the life of the process; the leak checker
// reports that state at exit, and it is the driver's, not the player's. Fontconfig keeps its
// configuration and font cache for the life of the process (more of it after a font it could not
// read): its own blocks, by its library. Every suppression goes by library, so the check at exit
// symbolizes no stack. The desktop window's SDL keeps a message-bus connection of its own
// (input methods, the screen saver) for the life of the process, and the X connection keeps the
// replies of a window destroyed under it, and SDL its subsystems' state (the window lives until
// the process ends): by their libraries as well (native records that only a collected object frees, such as coroutines
// still running at exit, are marked held where they are made instead:
// `GarbageCollector::MarkHeldByCollectedObject`). The rasteriser itself loses blocks of its own at exit now and then when its context was last
// current on the threaded device's render thread (its per-thread state): by its library too.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libLLVM\nleak:libfontconfig.so\nleak:swrast_dri.so\nleak:libdbus-1.so\nleak:libxcb.so\nleak:libSDL2\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

// The leak checker's own tracking of dynamically allocated thread-local blocks (its
// __tls_get_addr interception) records a bogus block of gigabytes for the main thread of this
// player, with its many shared libraries and the loaded script assembly: at exit its
// stop-the-world thread faults reading it, now and then, and the run ends with status 1. Without
// that tracking the blocks are still scanned, as the heap chunks the thread's table points to.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv)
{
    RunPlayer(argc, argv);
}
