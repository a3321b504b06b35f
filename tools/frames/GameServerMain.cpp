// nuvra-gameserver [-world <file>] [-seconds <n>]: serves the scripted loopback game world on
// 127.0.0.1 at an ephemeral port, printing "nuvra-gameserver: serving at 127.0.0.1:<port>", then
// one line per request it answered (as "nuvra-gameserver: 1/71 login ayla: no character"; no
// password or submitted text is ever printed), until SIGINT or SIGTERM or the seconds (default
// 600, at most 86400) ran out, and a closing count of the requests answered. -world names the
// world file (account, character, map, stage ...: see LoopbackGameWorld.h); without it the
// built-in world serves. -help prints this usage, -version the version.
// Exit status: 0 done, 1 the world file could not be read or is not one, or no port could be
// had, 2 a usage error.
#include "tools/frames/LoopbackGameServer.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace
{
constexpr const char* kVersion = "nuvra-gameserver 1.0";
constexpr size_t kMaxWorldFileBytes = 65536;

std::atomic<bool> g_Stop{false};

void StopServing(int)
{
    g_Stop = true;
}

void PrintUsage(std::FILE* out)
{
    std::fprintf(out, "usage: nuvra-gameserver [-world <file>] [-seconds <n>] | -help | -version\n");
}

int Usage()
{
    PrintUsage(stderr);
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    std::string worldPath;
    long seconds = 600;
    bool haveWorld = false;
    bool haveSeconds = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option == "-help" || option == "--help")
        {
            PrintUsage(stdout);
            return 0;
        }
        if (option == "-version" || option == "--version")
        {
            std::printf("%s\n", kVersion);
            return 0;
        }
        if (i + 1 >= argc)
            return Usage();
        const std::string value = argv[++i];
        if (option == "-world" && !haveWorld && !value.empty())
        {
            worldPath = value;
            haveWorld = true;
        }
        else if (option == "-seconds" && !haveSeconds)
        {
            const auto result = std::from_chars(value.data(), value.data() + value.size(), seconds);
            if (result.ec != std::errc() || result.ptr != value.data() + value.size() || seconds < 1 || seconds > 86400)
                return Usage();
            haveSeconds = true;
        }
        else
            return Usage();
    }

    GameWorldConfig config;
    if (haveWorld)
    {
        std::ifstream in(worldPath, std::ios::binary);
        if (!in)
        {
            std::fprintf(stderr, "nuvra-gameserver: cannot read %s\n", worldPath.c_str());
            return 1;
        }
        std::string text(kMaxWorldFileBytes + 1, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxWorldFileBytes)
        {
            std::fprintf(stderr, "nuvra-gameserver: %s: larger than 64 KiB\n", worldPath.c_str());
            return 1;
        }
        std::string error;
        std::optional<GameWorldConfig> parsed = ParseGameWorld(text, error);
        if (!parsed)
        {
            std::fprintf(stderr, "nuvra-gameserver: %s: %s\n", worldPath.c_str(), error.c_str());
            return 1;
        }
        config = *parsed;
    }

    LoopbackGameServer server;
    if (!server.Start())
    {
        std::fprintf(stderr, "nuvra-gameserver: cannot listen on 127.0.0.1\n");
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
