// The player's command line: the process's argument list and the option queries every module
// may ask ("-" followed by the option name, ASCII letters compared without case).
//
// `InitCommandLine` runs on the main thread at process set-up, before the engine's managers
// start; it keeps a pointer to the caller's array (not a copy), which must stay valid for the
// life of the process, reads the flags "batchmode", "automated" and "runUnitTests" and sets the
// engine log's stack-trace kind from "stackTraceLogType". Afterwards the values are read-only and
// any thread may query them. Before the first `InitCommandLine` every query answers false or
// empty.
#pragma once

#include <string>
#include <vector>

void InitCommandLine(int argc, const char* const* argv);

// Whether `argument` is "-" + name, ASCII letters compared without case (false for null).
bool IsCommandLineOption(const char* argument, const char* name);
// Whether some argument (the program path included) is "-" + name.
bool CommandLineHasOption(const char* name);
// The arguments after the first one that is "-" + name, up to the next argument that begins
// with '-'; empty when the option is absent or directly followed by another option.
std::vector<std::string> CommandLineOptionValues(const char* name);
// The first of `CommandLineOptionValues`, or the empty text.
std::string CommandLineFirstValue(const char* name);

// Neither "batchmode" nor "automated" was given.
bool IsInteractiveRun();
// "runUnitTests" was given.
bool IsUnitTestRun();
