#include "engine/core/Utilities/CommandLine.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/StringUtilities.h"


namespace
{
int gArgc = 0;
const char* const* gArgv = nullptr;
bool gBatchMode = false;
bool gAutomated = false;
bool gRunUnitTests = false;
} // namespace

bool IsCommandLineOption(const char* argument, const char* name)
{
    if (argument == nullptr || name == nullptr || argument[0] != '-')
        return false;
    return StrICmp(argument + 1, name) == 0;
}

void InitCommandLine(int argc, const char* const* argv)
{
    gArgc = argv != nullptr && argc > 0 ? argc : 0;
    gArgv = argv;
    gBatchMode = CommandLineHasOption("batchmode");
    gAutomated = CommandLineHasOption("automated");
    gRunUnitTests = CommandLineHasOption("runUnitTests");
    if (CommandLineHasOption("stackTraceLogType"))
    {
        const std::string kind = CommandLineFirstValue("stackTraceLogType");
        // Exact texts only; anything else keeps the current kind.
        SetStackTraceLogTypeFromName(kind.c_str());
    }
}

bool CommandLineHasOption(const char* name)
{
    for (int i = 0; i < gArgc; ++i)
    {
        if (IsCommandLineOption(gArgv[i], name))
            return true;
    }
    return false;
}

std::vector<std::string> CommandLineOptionValues(const char* name)
{
    std::vector<std::string> values;
    values.reserve(size_t(gArgc));
    int i = 0;
    while (i < gArgc && !IsCommandLineOption(gArgv[i], name))
        ++i;
    for (++i; i < gArgc; ++i)
    {
        const char* argument = gArgv[i];
        if (argument == nullptr || argument[0] == '-')
            break;
        values.emplace_back(argument);
    }
    return values;
}

std::string CommandLineFirstValue(const char* name)
{
    std::vector<std::string> values = CommandLineOptionValues(name);
    return values.empty() ? std::string() : values.front();
}

bool IsInteractiveRun()
{
    return !gBatchMode && !gAutomated;
}

bool IsUnitTestRun()
{
    return gRunUnitTests;
}
