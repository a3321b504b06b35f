// nuvra-gameserver [-world <file>] [-seconds <n>]: serves the scripted loopback game world on
// 127.0.0.1 at an ephemeral port, printing "nuvra-gameserver: serving at 127.0.0.1:<port>", then
// one line per request it answered (as "nuvra-gameserver: 1/71 login ayla: no character" or
// "nuvra-gameserver: 2/6 move (12.50, 3.00)"; no
// password or submitted text is ever printed), until SIGINT or SIGTERM or the seconds (default
// 600, at most 86400) ran out, and a closing count of the requests answered. -world names the
// world file (account, character, map, stage ...: see LoopbackGameWorld.h); without it the
// built-in world serves. -h/-help/--help prints the usage and options, --version the engine
// version (the shared command line of the programs, engine/core/Utilities/ProgramOptions.h).
// Exit status: 0 done, 1 the world file is not one, or no port could be had, 2 a usage error (a
// -world that is not a readable text file among them).
#include "engine/core/Utilities/ProgramOptions.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>

namespace
{
constexpr size_t kMaxWorldFileBytes = 65536;

std::atomic<bool> g_Stop{false};

void StopServing(int)
{
    g_Stop = true;
}

const ProgramOption kGameServerOptions[] = {
    {"world", "file", "the world file (default: the built-in world)", ProgramValueKind::kInputFile},
    {"seconds", "n", "how long to serve, 1 to 86400 (default 600)"},
};
const ProgramCommandLine kGameServerLine{"nuvra-gameserver", "usage: nuvra-gameserver [-world <file>] [-seconds <n>]",
                                         "Serves the scripted loopback game world on 127.0.0.1.", kGameServerOptions,
                                         2};
} // namespace

int main(int argc, char** argv)
{
    ProgramArguments arguments;
    const int status =
        FinishProgramArguments(kGameServerLine, arguments, arguments.Read(kGameServerLine, argc, argv));
    if (status >= 0)
        return status;
    if (!arguments.Positionals().empty())
        return ProgramUsageError(kGameServerLine, "unexpected argument \"" + arguments.Positionals()[0] + "\"");
    const std::string* world = arguments.Value("world");
    const bool haveWorld = world != nullptr;
    const std::string worldPath = haveWorld ? *world : std::string();
    int64_t seconds = 600;
    const std::string* secondsText = arguments.Value("seconds");
    if (secondsText != nullptr && !ParseProgramNumber(*secondsText, 1, 86400, seconds))
        return ProgramUsageError(kGameServerLine, arguments.Spelling("seconds") + " needs a number from 1 to 86400, not \"" +
                                                      *secondsText + "\"");

    GameWorldConfig config;
    if (haveWorld)
    {
        std::string text;
        std::string error;
        if (!ReadProgramFile(worldPath, kMaxWorldFileBytes, text, error))
        {
            std::fprintf(stderr, "nuvra-gameserver: %s\n", error.c_str());
            return 1;
        }
        // A world file is text: anything else is the wrong file, a usage error before any work.
        const std::string notText = CheckProgramTextFile(arguments.Spelling("world"), worldPath, text);
        if (!notText.empty())
            return ProgramUsageError(kGameServerLine, notText);
        std::optional<GameWorldConfig> parsed = ParseGameWorld(text, error);
        if (!parsed)
        {
            std::fprintf(stderr, "nuvra-gameserver: %s: %s\n", worldPath.c_str(), ProgramPrintable(error).c_str());
            return 1;
        }
        config = *parsed;
    }

    LoopbackGameServer server;
    errno = 0;
    if (!server.Start())
    {
        // The socket's own reason, read before anything else can change errno.
        const int reason = errno;
        std::fprintf(stderr, "nuvra-gameserver: cannot listen on 127.0.0.1: %s\n",
                     reason != 0 ? std::strerror(reason) : "the socket was refused");
        return 1;
    }
    std::atomic<int> answered{0};
    {
        LoopbackGameWorld world(server, config);
        world.SetLogSink([&answered](const std::string& line) {
            ++answered;
            std::printf("nuvra-gameserver: %s\n", line.c_str());
            std::fflush(stdout);
        });
        std::signal(SIGINT, &StopServing);
        std::signal(SIGTERM, &StopServing);
        std::printf("nuvra-gameserver: serving at 127.0.0.1:%u\n", static_cast<unsigned>(server.GetPort()));
        std::fflush(stdout);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!g_Stop && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        server.Stop();
    }
    std::printf("nuvra-gameserver: %d requests answered\n", answered.load());
    return 0;
}
