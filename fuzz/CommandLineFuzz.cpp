// The command line over arbitrary arguments (the input split at zero bytes): the engine's option
// queries and the player's own options. A read that succeeds has a usable frame limit; a failed
// one, and only a failed one, has an error text.
#include "apps/player/PlayerOptions.h"
#include "engine/core/Utilities/CommandLine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> arguments = {"nuvra-player"};
    std::string current;
    for (size_t i = 0; i < size && arguments.size() < 64; ++i)
    {
        if (data[i] == 0)
        {
            arguments.push_back(current);
            current.clear();
        }
        else
        {
            current += char(data[i]);
        }
    }
    if (!current.empty())
        arguments.push_back(current);
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());

    InitCommandLine(int(argv.size()), argv.data());
    for (const char* name : {"bundle", "frames", "prefsFile", "batchmode", "stackTraceLogType", "fmoddebuglevel"})
    {
        const bool present = CommandLineHasOption(name);
        const std::vector<std::string> values = CommandLineOptionValues(name);
        if (!present && (!values.empty() || !CommandLineFirstValue(name).empty()))
            std::abort();
    }
    if (argv.size() > 1 && argv[1][0] == '-' && !CommandLineHasOption(argv[1] + 1))
        std::abort();
    (void)IsInteractiveRun();

    PlayerOptions options;
    std::string error;
    const PlayerOptionsRead read = ReadPlayerOptions(int(argv.size()), argv.data(), options, error);
    if ((read == PlayerOptionsRead::kError) == error.empty() ||
        (read == PlayerOptionsRead::kRun && options.frameLimit != -1 && options.frameLimit < 1))
        std::abort();
    InitCommandLine(0, nullptr);
    return 0;
}
