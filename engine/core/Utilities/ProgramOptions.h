// The command lines of the project's programs (the player and the tools): one reader of options
// and positional arguments, shared so that every program answers the same way:
//   -h, -help, --help   its usage and option list on stdout, exit status 0
//   --version           the engine version on stdout, exit status 0
//   a usage error       one sentence naming the bad option or value and the usage on stderr,
//                       exit status 2
// An option is written with one or two leading dashes ("-frames 3", "--frames 3") and its value
// as the next argument or after "=" ("--frames=3"). An option that takes a value never takes an
// argument that is itself an option (a word that starts with "-" and then a letter): that is a
// missing value, a usage error. "--" ends the options; "-" alone and words such as "-5" are
// positional arguments. An option given twice is a usage error.
//
// An option's value has a kind. The file-system kinds and the address are checked when the
// arguments are read, after every option is known, so that a program refuses a line before it
// starts any work (a failed check is a usage error: one sentence naming the option, its value
// and the reason):
//   an input file     exists, is a regular file (or what one points to) and can be read
//   an input folder   exists and is a folder
//   an output file    is not a folder, its folder exists and it can be written there: an
//                     existing file is opened for writing without being cut, a missing one is
//                     made and taken away again, so a refused line leaves every file as it was
//   an output folder  a folder that can be written, or a missing one whose nearest existing
//                     folder can be written (the program makes it)
//   host:port         a host (no blanks, no ":") and a port from 1 to 65535
//   a port            a number from 1 to 65535
// Two file options that name one file, where one of them is an output, are refused too.
// Positional arguments are checked by the program, with `CheckProgramValue`. Help and version
// are answered before any check. Apart from those checks reading is a pure function of the
// arguments (any thread); the printing helpers write to the standard streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The engine version every program reports (the version the player data is written for).
extern const char* const kEngineVersion;

enum class ProgramValueKind
{
    kText, // anything, checked by the program
    kInputFile,
    kInputFolder,
    kOutputFile,
    kOutputFolder,
    kHostPort,
    kPort,
};

struct ProgramOption
{
    const char* name;  // without its dashes ("frames")
    const char* value; // the value's placeholder in the option list ("count"); null: a flag
    const char* help;  // its line in the option list; null: accepted but not listed
    ProgramValueKind kind = ProgramValueKind::kText;
};

struct ProgramCommandLine
{
    const char* program;         // "nuvra-player"
    const char* usage;           // the usage lines, each beginning "usage: " or spaces
    const char* description;     // one or two lines for --help (may be null)
    const ProgramOption* options; // the program's options, `optionCount` of them
    size_t optionCount;
    bool ignoreCase = false; // ASCII letters of option names compared without case
};

enum class ProgramArgumentsRead
{
    kRun,     // go on with the arguments read
    kHelp,    // help was asked
    kVersion, // the version was asked
    kError,   // a usage error: `Error()` says which
};

class ProgramArguments
{
public:
    ProgramArgumentsRead Read(const ProgramCommandLine& line, int argc, const char* const* argv);

    const std::vector<std::string>& Positionals() const { return m_Positionals; }
    // Whether the option (its table name) was given.
    bool Has(const char* name) const;
    // Its value; null when the option was not given.
    const std::string* Value(const char* name) const;
    // As the user wrote the option ("--Frames"); the table name with one dash when not given.
    std::string Spelling(const char* name) const;
    // The table names of the options given, in order.
    std::vector<std::string> GivenNames() const;
    const std::string& Error() const { return m_Error; }

private:
    struct Given
    {
        const ProgramOption* option;
        std::string spelling;
        std::string value;
    };
    const Given* Find(const char* name) const;

    std::vector<Given> m_Given;
    std::vector<std::string> m_Positionals;
    std::string m_Error;
};

// Prints the help, the version or the usage error for `read` and returns the exit status
// (0, 0, 2); -1 for kRun, printing nothing.
int FinishProgramArguments(const ProgramCommandLine& line, const ProgramArguments& arguments,
                           ProgramArgumentsRead read);
// A usage error found after reading (a wrong count of arguments, a bad value): prints the
// sentence and the usage on stderr and returns 2.
int ProgramUsageError(const ProgramCommandLine& line, const std::string& sentence);
// The help text (usage, description, options), as --help prints it.
std::string ProgramHelpText(const ProgramCommandLine& line);

// A whole number in [minimum, maximum] written in decimal digits only.
bool ParseProgramNumber(const std::string& text, int64_t minimum, int64_t maximum, int64_t& value);

// Checks `value` as a value of that kind (as the reader checks typed options); empty when it
// passes, else the sentence, which begins with `what` ("-scenario", "<pack>") and the value.
std::string CheckProgramValue(ProgramValueKind kind, const std::string& what, const std::string& value);
// Whether the two paths name one file: the same file where both exist, else the same path once
// made absolute with their folders' links resolved.
bool ProgramPathsName(const std::string& first, const std::string& second);
// Empty when the paths name two files; else the sentence that refuses the second ("-logFile
// \"x\" names the same file as -writeLastFrame \"x\": one would overwrite the other"). The
// reader checks every two typed file options given this way (two outputs, or an input and an
// output); a program checks its positional paths with it.
std::string CheckProgramPathsDiffer(const std::string& whatFirst, const std::string& first,
                                    const std::string& whatSecond, const std::string& second);
// A positional argument's check: its placeholder in the usage ("<pack>") and its kind.
struct ProgramWord
{
    const char* placeholder;
    ProgramValueKind kind;
};
// Checks the words after a command word (positionals[1] ...) against `words`, as far as both
// go; the first failed check's sentence ("list <pack> \"x\" is a folder, not a file"), empty
// when all pass.
std::string CheckProgramWords(const std::vector<std::string>& positionals, const std::vector<ProgramWord>& words);
// Splits "host:port" (checked as kHostPort); false for a value that does not pass.
bool SplitProgramHostPort(const std::string& value, std::string& host, uint16_t& port);

// Reads a whole regular file of at most `maxBytes` bytes into `bytes` without throwing; false
// with the reason ("cannot read <path>: Is a directory", "<path> is larger than ...") otherwise.
bool ReadProgramFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& error);
// Empty when `bytes` (the file's contents) are UTF-8 text without NUL bytes, else the sentence
// "<what> \"<path>\" is not a text file (byte N is 0xNN)": an image or archive given where a
// text file belongs is the wrong file, refused as a usage error before any work.
std::string CheckProgramTextFile(const std::string& what, const std::string& path, const std::string& bytes);
// The most characters of a quoted input word that a message shows.
constexpr size_t kProgramShownWordLength = 40;
// A message's control bytes shown as \xNN, so that a line read from a file cannot move the
// terminal's cursor or colours, and each double-quoted word of it cut after
// kProgramShownWordLength characters with "..." before its closing quote.
std::string ProgramPrintable(const std::string& text);
