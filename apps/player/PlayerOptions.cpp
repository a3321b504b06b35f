#include "apps/player/PlayerOptions.h"

#include "engine/core/Utilities/CommandLine.h"

const char* const kPlayerUsage =
    "usage: nuvra-player [-bundle <folder>] [-frames <count>] [-prefsFile <path>]\n"
    "                    [-device <file>] [-scenario <file>] [-realtime]\n"
    "                    [-writeFrames <folder>] [-writeLastFrame <file>] [-contentHost <host:port>]\n"
    "                    [-audioOut <file.wav>] [-gameHost <host:port>]";

namespace
{
// The engine's own options: flags, and options that take the arguments after them up to the
// next option.
const char* const kEngineFlagOptions[] = {"batchmode", "automated", "runUnitTests", "no-extensions",
                                          "force-clamped", "force-desktop-glcontext"};
const char* const kEngineValueOptions[] = {"stackTraceLogType", "fmoddebuglevel"};

template <size_t N>
bool IsOneOf(const char* argument, const char* const (&names)[N])
{
    for (const char* name : names)
    {
        if (IsCommandLineOption(argument, name))
            return true;
    }
    return false;
}

// A whole number from 1 to 18 digits; -1 otherwise.
int64_t ParseFrameCount(const std::string& text)
{
    if (text.empty() || text.size() > 18)
        return -1;
    int64_t count = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return -1;
        count = count * 10 + (c - '0');
    }
    return count >= 1 ? count : -1;
}
} // namespace

bool ReadPlayerOptions(int argc, const char* const* argv, PlayerOptions& options, std::string& error,
                       std::vector<std::string>& warnings)
{
    bool seenBundle = false;
    bool seenFrames = false;
    bool seenPrefs = false;
    bool seenDevice = false;
    bool seenScenario = false;
    bool seenRealTime = false;
    bool seenWriteFrames = false;
    bool seenWriteLastFrame = false;
    bool seenContentHost = false;
    bool seenAudioOut = false;
    bool seenGameHost = false;
    for (int i = 1; i < argc; ++i)
    {
        const char* argument = argv[i];
        bool* seen = nullptr;
        std::string* path = nullptr;
        const char* pathWhat = nullptr;
        if (IsCommandLineOption(argument, "bundle"))
        {
            seen = &seenBundle;
            path = &options.bundle;
            pathWhat = "the application folder";
        }
        else if (IsCommandLineOption(argument, "prefsFile"))
        {
            seen = &seenPrefs;
            path = &options.prefsPath;
            pathWhat = "a file path";
        }
        else if (IsCommandLineOption(argument, "device"))
        {
            seen = &seenDevice;
            path = &options.devicePath;
            pathWhat = "a device file";
        }
        else if (IsCommandLineOption(argument, "scenario"))
        {
            seen = &seenScenario;
            path = &options.scenarioPath;
            pathWhat = "a scenario file";
        }
        else if (IsCommandLineOption(argument, "writeFrames"))
        {
            seen = &seenWriteFrames;
            path = &options.writeFramesFolder;
            pathWhat = "a folder";
        }
        else if (IsCommandLineOption(argument, "writeLastFrame"))
        {
            seen = &seenWriteLastFrame;
            path = &options.writeLastFramePath;
            pathWhat = "a file path";
        }
        else if (IsCommandLineOption(argument, "contentHost"))
        {
            seen = &seenContentHost;
            path = &options.contentHost;
            pathWhat = "a host and port";
        }
        else if (IsCommandLineOption(argument, "gameHost"))
        {
            seen = &seenGameHost;
            path = &options.gameHost;
            pathWhat = "a host and port";
        }
        else if (IsCommandLineOption(argument, "audioOut"))
        {
            seen = &seenAudioOut;
            path = &options.audioOutPath;
            pathWhat = "a WAV file path";
        }
        else if (IsCommandLineOption(argument, "frames"))
        {
            seen = &seenFrames;
        }
        else if (IsCommandLineOption(argument, "realtime"))
        {
            if (seenRealTime)
            {
                error = std::string(argument) + " is given twice";
                return false;
            }
            seenRealTime = true;
            options.realTime = true;
            continue;
        }

        if (seen != nullptr)
        {
            if (*seen)
            {
                error = std::string(argument) + " is given twice";
                return false;
            }
            *seen = true;
            if (path != nullptr)
            {
                // A path option's value is the next argument unless that is an option.
                if (i + 1 >= argc || argv[i + 1][0] == '-' || argv[i + 1][0] == '\0')
                {
                    error = std::string(argument) + " needs " + pathWhat;
                    return false;
                }
                *path = argv[++i];
                continue;
            }
            // A number is expected: the next argument is the value even when it starts with "-".
            if (i + 1 >= argc)
            {
                error = std::string(argument) + " needs a whole number of at least 1";
                return false;
            }
            const std::string text = argv[++i];
            options.frameLimit = ParseFrameCount(text);
            if (options.frameLimit < 0)
            {
                error = std::string(argument) + " needs a whole number of at least 1, not \"" + text + "\"";
                return false;
            }
        }
        else if (IsOneOf(argument, kEngineFlagOptions))
        {
        }
        else if (argument[0] == '-')
        {
            if (!IsOneOf(argument, kEngineValueOptions))
                warnings.push_back(std::string("unknown option \"") + argument + "\" ignored");
            // The option's values go with it.
            while (i + 1 < argc && argv[i + 1][0] != '-')
                ++i;
        }
        else
        {
            warnings.push_back(std::string("argument \"") + argument + "\" ignored");
        }
    }
    return true;
}
