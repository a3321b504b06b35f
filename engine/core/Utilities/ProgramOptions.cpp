/*
 * Reads a command line against a table of options, checks the values and files it names before the
 * program's work starts, and produces the help, version and error texts. ProgramArguments::Read
 * sorts the words and returns an outcome, which FinishProgramArguments turns into an exit code or
 * a signal to go on. CheckProgramValue chooses the check for a kind of value and serves both
 * options and positional words; file paths are then compared in pairs. The checks return a
 * sentence for the user, empty when the value passes, and those for outputs may briefly create and
 * remove an entry on disk.
 */
#include "engine/core/Utilities/ProgramOptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const kEngineVersion = "5.2.5f1";

namespace
{
char LowerAsciiLetter(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameOptionName(const char* a, size_t aLength, const char* b, bool ignoreCase)
{
    // `a` may be followed by "=value" rather than a zero, so its length is passed in and compared
    // before any character.
    if (std::strlen(b) != aLength)
        return false;
    for (size_t i = 0; i < aLength; ++i)
    {
        if (ignoreCase ? LowerAsciiLetter(a[i]) != LowerAsciiLetter(b[i]) : a[i] != b[i])
            return false;
    }
    return true;
}

// An option word: "-" or "--" followed by something other than a digit ("-5" and "-" are
// positional arguments, as negative numbers and the standard streams are).
bool IsOptionWord(const char* word)
{
    if (word[0] != '-' || word[1] == '\0')
        return false;
    // In "--5" the digit after both dashes is examined, so it is positional too. An empty `first`
    // here can only mean the word "--", which counts as an option word so that Read sees it as the
    // end of the options.
    const char first = word[1] == '-' ? word[2] : word[1];
    return first != '\0' ? !(first >= '0' && first <= '9') : word[1] == '-';
}

std::string OptionWithPlaceholder(const ProgramOption& option)
{
    return std::string("-") + option.name + " <" + option.value + ">";
}
} // namespace

ProgramArgumentsRead ProgramArguments::Read(const ProgramCommandLine& line, int argc, const char* const* argv)
{
    // Clearing first lets one object read several command lines without keeping earlier results.
    m_Given.clear();
    m_Positionals.clear();
    m_Error.clear();
    bool optionsEnded = false;
    bool help = false;
    bool version = false;
    // Word 0 is the program's own name.
    for (int i = 1; i < argc; ++i)
    {
        const char* word = argv[i];
        if (optionsEnded || !IsOptionWord(word))
        {
            m_Positionals.emplace_back(word);
            continue;
        }
        if (std::strcmp(word, "--") == 0)
        {
            optionsEnded = true;
            continue;
        }
        // For "--size=3" the name starts at "size", nameLength is 4 and the spelling is "--size".
        // The spelling keeps the dashes and letter case as typed, so messages show what the user
        // wrote.
        const char* name = word + (word[1] == '-' ? 2 : 1);
        const char* equals = std::strchr(name, '=');
        const size_t nameLength = equals != nullptr ? size_t(equals - name) : std::strlen(name);
        const std::string spelling(word, size_t(name - word) + nameLength);
        // Help and version are looked for before the table, so a table option of the same name is
        // reached only in the "=" form. The loop goes on after them, and a later unknown option
        // still gives an error.
        if (equals == nullptr && (std::strcmp(word, "-h") == 0 || std::strcmp(name, "help") == 0))
        {
            help = true;
            continue;
        }
        if (equals == nullptr && std::strcmp(name, "version") == 0)
        {
            version = true;
            continue;
        }
        const ProgramOption* option = nullptr;
        for (size_t k = 0; k < line.optionCount && option == nullptr; ++k)
        {
            if (SameOptionName(name, nameLength, line.options[k].name, line.ignoreCase))
                option = &line.options[k];
        }
        if (option == nullptr)
        {
            m_Error = "unknown option \"" + spelling + "\"";
            return ProgramArgumentsRead::kError;
        }
        // The search uses the table's name, so "-size" and "--size" count as the same option, as
        // do different letter cases when case is ignored.
        if (Find(option->name) != nullptr)
        {
            m_Error = spelling + " is given twice";
            return ProgramArgumentsRead::kError;
        }
        // Keeps a pointer to the table entry, so the option table must outlive this object or its
        // next Read.
        Given given{option, spelling, std::string()};
        if (option->value == nullptr)
        {
            if (equals != nullptr)
            {
                m_Error = spelling + " takes no value";
                return ProgramArgumentsRead::kError;
            }
        }
        else if (equals != nullptr)
        {
            // The value may be empty or start with a dash here: "-o=-x" gives "-x". An empty one
            // is refused later by CheckProgramValue unless the kind is text.
            given.value = equals + 1;
        }
        else if (i + 1 < argc && !IsOptionWord(argv[i + 1]))
        {
            // Takes the next word and moves past it. A number such as "-5" or a lone "-"
            // qualifies, since neither is an option word.
            given.value = argv[++i];
        }
        else
        {
            m_Error = spelling + " needs a value (" + OptionWithPlaceholder(*option) + ")";
            return ProgramArgumentsRead::kError;
        }
        m_Given.push_back(std::move(given));
    }
    // Help wins over version, and both are answered before the value checks, so they work even
    // when a named file is missing.
    if (help)
        return ProgramArgumentsRead::kHelp;
    if (version)
        return ProgramArgumentsRead::kVersion;
    // Values are checked only after every word has been read, so a misspelt option is reported
    // without touching the disk.
    for (const Given& given : m_Given)
    {
        if (given.option->value == nullptr || given.option->kind == ProgramValueKind::kText)
            continue;
        m_Error = CheckProgramValue(given.option->kind, given.spelling, given.value);
        if (!m_Error.empty())
            return ProgramArgumentsRead::kError;
    }
    // Two outputs on one file would overwrite each other, and an output on an input would
    // replace what is being read.
    for (size_t a = 0; a < m_Given.size(); ++a)
    {
        const ProgramValueKind kindA = m_Given[a].option->kind;
        if (m_Given[a].option->value == nullptr ||
            (kindA != ProgramValueKind::kOutputFile && kindA != ProgramValueKind::kInputFile))
            continue;
        // Starting after `a` compares each pair once. Two inputs may name the same file; a pair
        // with at least one output may not.
        for (size_t b = a + 1; b < m_Given.size(); ++b)
        {
            const ProgramValueKind kindB = m_Given[b].option->kind;
            if (m_Given[b].option->value == nullptr ||
                (kindB != ProgramValueKind::kOutputFile && kindB != ProgramValueKind::kInputFile) ||
                (kindA == ProgramValueKind::kInputFile && kindB == ProgramValueKind::kInputFile))
                continue;
            m_Error = CheckProgramPathsDiffer(m_Given[a].spelling, m_Given[a].value, m_Given[b].spelling,
                                              m_Given[b].value);
            if (!m_Error.empty())
                return ProgramArgumentsRead::kError;
        }
    }
    return ProgramArgumentsRead::kRun;
}

// Takes the name exactly as the table has it, whatever was typed. The pointer leads into m_Given
// and is valid until the next Read.
const ProgramArguments::Given* ProgramArguments::Find(const char* name) const
{
    for (const Given& given : m_Given)
    {
        if (std::strcmp(given.option->name, name) == 0)
            return &given;
    }
    return nullptr;
}

bool ProgramArguments::Has(const char* name) const
{
    return Find(name) != nullptr;
}

// Null means the option was not given. An option that takes no value gives a pointer to an empty
// text instead, so test for null and not for emptiness.
const std::string* ProgramArguments::Value(const char* name) const
{
    const Given* given = Find(name);
    return given != nullptr ? &given->value : nullptr;
}

// Falls back to a single dash and the name, so a message can also speak of an option that is
// missing.
std::string ProgramArguments::Spelling(const char* name) const
{
    const Given* given = Find(name);
    return given != nullptr ? given->spelling : std::string("-") + name;
}

std::vector<std::string> ProgramArguments::GivenNames() const
{
    std::vector<std::string> names;
    for (const Given& given : m_Given)
        names.emplace_back(given.option->name);
    return names;
}

std::string ProgramHelpText(const ProgramCommandLine& line)
{
    std::string text = std::string(line.usage) + "\n";
    if (line.description != nullptr)
        text += std::string("\n") + line.description + "\n";
    std::vector<std::pair<std::string, std::string>> rows;
    for (size_t k = 0; k < line.optionCount; ++k)
    {
        const ProgramOption& option = line.options[k];
        // An option without help text is still accepted by Read but gets no row.
        if (option.help != nullptr)
            rows.emplace_back(option.value != nullptr ? OptionWithPlaceholder(option) : std::string("-") + option.name,
                              option.help);
    }
    rows.emplace_back("-h, -help, --help", "this text");
    rows.emplace_back("--version", "the engine version");
    size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    text += "\noptions:\n";
    // Pads the first column to the widest entry plus two spaces. With "-h, -help, --help" (17
    // characters) as the widest, "--version" (9) is followed by 17 - 9 + 2 = 10 spaces.
    for (const auto& row : rows)
        text += "  " + row.first + std::string(width - row.first.size() + 2, ' ') + row.second + "\n";
    return text;
}

// Gives -1 when the program should run; any other result is its exit code: 0 after help or
// version, 2 after an error.
int FinishProgramArguments(const ProgramCommandLine& line, const ProgramArguments& arguments,
                           ProgramArgumentsRead read)
{
    switch (read)
    {
    case ProgramArgumentsRead::kRun:
        return -1;
    case ProgramArgumentsRead::kHelp:
        std::fputs(ProgramHelpText(line).c_str(), stdout);
        std::fflush(stdout);
        return 0;
    case ProgramArgumentsRead::kVersion:
        std::printf("%s %s\n", line.program, kEngineVersion);
        std::fflush(stdout);
        return 0;
    case ProgramArgumentsRead::kError:
        break;
    }
    return ProgramUsageError(line, arguments.Error());
}

// Goes to stderr, which keeps the program's standard output free of messages. The sentence comes
// first, then the usage line.
int ProgramUsageError(const ProgramCommandLine& line, const std::string& sentence)
{
    std::fprintf(stderr, "%s: %s\n%s\n", line.program, sentence.c_str(), line.usage);
    return 2;
}

bool ParseProgramNumber(const std::string& text, int64_t minimum, int64_t maximum, int64_t& value)
{
    // Eighteen digits stay below the int64_t limit of about 9.2e18, so the sum below cannot
    // overflow. Leading zeros count towards the eighteen.
    if (text.empty() || text.size() > 18)
        return false;
    int64_t number = 0;
    for (char c : text)
    {
        // Signs and spaces are refused too, so only numbers from 0 up can be read, whatever the
        // minimum.
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    if (number < minimum || number > maximum)
        return false;
    // Written only on success; the caller's variable is otherwise untouched.
    value = number;
    return true;
}

namespace
{
std::string Quote(const std::string& value)
{
    return "\"" + value + "\"";
}

std::string CheckInputFile(const std::string& what, const std::string& value)
{
    struct stat status;
    if (stat(value.c_str(), &status) != 0)
        return what + " " + Quote(value) + (errno == ENOENT ? " does not exist" : " cannot be read: " + std::string(std::strerror(errno)));
    // Tested before the regular-file check so that a folder gets its own sentence.
    if (S_ISDIR(status.st_mode))
        return what + " " + Quote(value) + " is a folder, not a file";
    if (!S_ISREG(status.st_mode))
        return what + " " + Quote(value) + " is not a regular file";
    // stat succeeds on a file the user may not read, so opening it is the real test of permission.
    const int descriptor = open(value.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return what + " " + Quote(value) + " cannot be read: " + std::strerror(errno);
    close(descriptor);
    return std::string();
}

std::string CheckInputFolder(const std::string& what, const std::string& value)
{
    struct stat status;
    if (stat(value.c_str(), &status) != 0)
        return what + " " + Quote(value) + (errno == ENOENT ? " does not exist" : " cannot be read: " + std::string(std::strerror(errno)));
    if (!S_ISDIR(status.st_mode))
        return what + " " + Quote(value) + " is not a folder";
    return std::string();
}

// The folder part of a path: "out.txt" gives ".", "/out.txt" gives "/" and "a/out.txt" gives "a".
std::string ParentOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string CheckOutputFile(const std::string& what, const std::string& value)
{
    struct stat status;
    if (stat(value.c_str(), &status) == 0)
    {
        if (S_ISDIR(status.st_mode))
            return what + " " + Quote(value) + " is a folder, not a file";
        // Opened as it is: nothing of an existing file is cut by the check (non-blocking, so a
        // pipe without a reader is refused rather than waited on).
        const int descriptor = open(value.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            return what + " " + Quote(value) + " cannot be written: " + std::strerror(errno);
        close(descriptor);
        return std::string();
    }
    // O_EXCL makes the open fail if the name has appeared since the stat, so the unlink below is
    // reached only for a file made by this call.
    const int descriptor = open(value.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0)
    {
        // With O_CREAT a missing file is no error, so ENOENT points to the folder.
        if (errno == ENOENT)
            return what + " " + Quote(value) + " cannot be made: its folder " + Quote(ParentOf(value)) +
                   " does not exist";
        return what + " " + Quote(value) + " cannot be made: " + std::strerror(errno);
    }
    close(descriptor);
    // Removed again so that a run which stops before writing leaves no empty file behind.
    unlink(value.c_str());
    return std::string();
}

// Whether a folder can be made inside `folder`: one is made and taken away again.
bool CanMakeFolderIn(const std::string& folder)
{
    // The root is replaced by an empty text to avoid a doubled "/". mkdtemp writes the chosen name
    // over the X characters, so the text must be modifiable, and rmdir then uses that name.
    std::string probe = (folder == "/" ? std::string() : folder) + "/.nuvra-write-check-XXXXXX";
    if (mkdtemp(probe.data()) == nullptr)
        return false;
    rmdir(probe.c_str());
    return true;
}

// An existing folder must accept a new entry. For a missing one nothing of its path is created:
// the nearest existing folder above it is tested in its place.
std::string CheckOutputFolder(const std::string& what, const std::string& value)
{
    struct stat status;
    if (stat(value.c_str(), &status) == 0)
    {
        if (!S_ISDIR(status.st_mode))
            return what + " " + Quote(value) + " is a file, not a folder";
        if (!CanMakeFolderIn(value))
            return what + " " + Quote(value) + " cannot be written: " + std::strerror(errno);
        return std::string();
    }
    if (errno != ENOENT)
        return what + " " + Quote(value) + " cannot be made: " + std::strerror(errno);
    // Missing: the nearest folder above it that exists must take the new folders.
    std::string above = value;
    while (true)
    {
        // Trailing slashes are dropped first, otherwise "out/a/" would lead to "out/a", the same
        // folder, and not to "out". For "out/a/b" with only "out" present, the loop tries "out/a",
        // then "out", and stops. A relative path ends at "." at the latest, an absolute one at
        // "/".
        while (above.size() > 1 && above.back() == '/')
            above.pop_back();
        const size_t slash = above.find_last_of('/');
        above = slash == std::string::npos ? "." : (slash == 0 ? "/" : above.substr(0, slash));
        if (stat(above.c_str(), &status) == 0)
            break;
        if (errno != ENOENT)
            return what + " " + Quote(value) + " cannot be made: " + std::strerror(errno);
    }
    if (!S_ISDIR(status.st_mode))
        return what + " " + Quote(value) + " cannot be made: " + Quote(above) + " is a file, not a folder";
    if (!CanMakeFolderIn(above))
        return what + " " + Quote(value) + " cannot be made in " + Quote(above) + ": " + std::strerror(errno);
    return std::string();
}

// The host and the port's text of "host:port"; an empty sentence when the shape is right.
std::string SplitHostPort(const std::string& what, const std::string& value, std::string& host, uint16_t& port)
{
    // Splits at the last ":". A host that still contains one is refused below, so "::1:80" does
    // not pass.
    const size_t colon = value.rfind(':');
    if (colon == std::string::npos)
        return what + " " + Quote(value) + " is not <host>:<port>";
    // Filled before the remaining checks, so `host` may change even when a sentence is returned;
    // `port` is set only on success.
    host = value.substr(0, colon);
    const std::string portText = value.substr(colon + 1);
    if (host.empty())
        return what + " " + Quote(value) + " has no host before the \":\"";
    if (host.find_first_of(": \t\r\n") != std::string::npos)
        return what + " " + Quote(value) + " is not <host>:<port>";
    if (portText.empty())
        return what + " " + Quote(value) + " has no port after the \":\"";
    int64_t number = 0;
    if (!ParseProgramNumber(portText, 1, 65535, number))
        return what + " " + Quote(value) + " needs a port from 1 to 65535";
    port = static_cast<uint16_t>(number);
    return std::string();
}
} // namespace

// `what` opens the sentence and names the option or word being checked. Text accepts anything,
// even an empty value; the other kinds refuse an empty one before their own check runs.
std::string CheckProgramValue(ProgramValueKind kind, const std::string& what, const std::string& value)
{
    if (kind == ProgramValueKind::kText)
        return std::string();
    if (value.empty())
        return what + " needs a value, not an empty text";
    switch (kind)
    {
    case ProgramValueKind::kText:
        break;
    case ProgramValueKind::kInputFile:
        return CheckInputFile(what, value);
    case ProgramValueKind::kInputFolder:
        return CheckInputFolder(what, value);
    case ProgramValueKind::kOutputFile:
        return CheckOutputFile(what, value);
    case ProgramValueKind::kOutputFolder:
        return CheckOutputFolder(what, value);
    case ProgramValueKind::kHostPort:
    {
        // Only the shape matters here, so the parts are thrown away; the host is not looked up.
        // SplitProgramHostPort gives them to the caller.
        std::string host;
        uint16_t port = 0;
        return SplitHostPort(what, value, host, port);
    }
    case ProgramValueKind::kPort:
    {
        int64_t number = 0;
        if (!ParseProgramNumber(value, 1, 65535, number))
            return what + " " + Quote(value) + " is not a port from 1 to 65535";
        break;
    }
    }
    return std::string();
}

namespace
{
// The path as an absolute one with its folder's links resolved (the file itself need not exist);
// the path as given when its folder cannot be resolved.
std::string ResolvedPath(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // With a null buffer realpath allocates the result, which is copied and freed below. Only the
    // folder is resolved because an output file may not exist yet.
    char* resolved = realpath(folder.c_str(), nullptr);
    if (resolved == nullptr)
        return path;
    std::string text(resolved);
    free(resolved);
    // A path such as "dir/" or "dir/." means the folder itself, so no name is added.
    if (name.empty() || name == ".")
        return text;
    return text == "/" ? "/" + name : text + "/" + name;
}
} // namespace

bool ProgramPathsName(const std::string& first, const std::string& second)
{
    struct stat a;
    struct stat b;
    // When both exist, device and inode decide, so links to one file count as the same file even
    // under different names.
    if (stat(first.c_str(), &a) == 0 && stat(second.c_str(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    // At least one is missing, so the names must do: "out.txt" and "./out.txt" both resolve to the
    // current folder plus "out.txt".
    return ResolvedPath(first) == ResolvedPath(second);
}

std::string CheckProgramPathsDiffer(const std::string& whatFirst, const std::string& first,
                                    const std::string& whatSecond, const std::string& second)
{
    if (!ProgramPathsName(first, second))
        return std::string();
    return whatSecond + " " + Quote(second) + " names the same file as " + whatFirst + " " + Quote(first) +
           ": one would overwrite the other";
}

// positionals[0] is the command, and words[i] describes positionals[i + 1]. The loops stop at the
// shorter list, so missing or extra words are not reported here.
std::string CheckProgramWords(const std::vector<std::string>& positionals, const std::vector<ProgramWord>& words)
{
    for (size_t i = 0; i < words.size() && i + 1 < positionals.size(); ++i)
    {
        std::string sentence =
            CheckProgramValue(words[i].kind, positionals[0] + " " + words[i].placeholder, positionals[i + 1]);
        if (!sentence.empty())
            return sentence;
    }
    const auto isFile = [](ProgramValueKind kind) {
        return kind == ProgramValueKind::kInputFile || kind == ProgramValueKind::kOutputFile;
    };
    // A second pass, after every single value has passed, applies the same pair rule as Read: at
    // least one of the two files must be an output for the comparison to matter.
    for (size_t i = 0; i < words.size() && i + 1 < positionals.size(); ++i)
    {
        for (size_t k = i + 1; k < words.size() && k + 1 < positionals.size(); ++k)
        {
            if (!isFile(words[i].kind) || !isFile(words[k].kind) ||
                (words[i].kind == ProgramValueKind::kInputFile && words[k].kind == ProgramValueKind::kInputFile))
                continue;
            std::string sentence =
                CheckProgramPathsDiffer(positionals[0] + " " + words[i].placeholder, positionals[i + 1],
                                        positionals[0] + " " + words[k].placeholder, positionals[k + 1]);
            if (!sentence.empty())
                return sentence;
        }
    }
    return std::string();
}

bool SplitProgramHostPort(const std::string& value, std::string& host, uint16_t& port)
{
    // The sentence is only tested for emptiness, so its opening words can be left empty.
    return SplitHostPort(std::string(), value, host, port).empty();
}

// Reads a whole regular file of at most maxBytes bytes. `error` is set only on failure, and
// `bytes` may then hold the part read so far, so it is of use only when the result is true.
bool ReadProgramFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& error)
{
    bytes.clear();
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
    {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat status;
    // Asking the open descriptor rather than the path means the checks and the reading concern the
    // same file, even if the path is replaced meanwhile.
    const bool statted = fstat(descriptor, &status) == 0;
    if (!statted || !S_ISREG(status.st_mode))
    {
        // The sentence is built before close, which could change errno.
        error = "cannot read " + path + ": " +
                (!statted ? std::strerror(errno) : S_ISDIR(status.st_mode) ? "a folder, not a file" : "not a regular file");
        close(descriptor);
        return false;
    }
    // Refuses a file that is already too large before any of it is read.
    if (static_cast<uint64_t>(status.st_size) > maxBytes)
    {
        error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        close(descriptor);
        return false;
    }
    char chunk[65536];
    for (;;)
    {
        const ssize_t got = read(descriptor, chunk, sizeof(chunk));
        // A signal interrupted the read before any data came; it is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            error = "cannot read " + path + ": " + std::strerror(errno);
            close(descriptor);
            return false;
        }
        if (got == 0)
            break;
        // The file may grow while it is read: the bound holds for what is read too.
        if (bytes.size() + static_cast<size_t>(got) > maxBytes)
        {
            error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
            close(descriptor);
            return false;
        }
        bytes.append(chunk, static_cast<size_t>(got));
    }
    close(descriptor);
    return true;
}

// Accepts bytes that have the form of UTF-8 and contain no zero byte; an empty file passes. The
// first offending position is reported.
std::string CheckProgramTextFile(const std::string& what, const std::string& path, const std::string& bytes)
{
    size_t at = 0;
    while (at < bytes.size())
    {
        const unsigned char lead = static_cast<unsigned char>(bytes[at]);
        // The lead byte's top bits give the length of the sequence, and 0 marks a byte that cannot
        // start one. 0xc3 >> 5 is 6, so two bytes are expected; 0x80 matches no pattern and gives
        // 0.
        size_t length = lead == 0 ? 0 : lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3
                                                        : (lead >> 3) == 0x1e ? 4 : 0;
        // The file ends in the middle of a sequence.
        if (at + length > bytes.size())
            length = 0;
        for (size_t k = 1; k < length; ++k)
        {
            // Setting the length to 0 marks the sequence as bad and also ends this loop.
            if ((static_cast<unsigned char>(bytes[at + k]) & 0xc0) != 0x80)
                length = 0;
        }
        if (length == 0)
        {
            char reason[64];
            // The position counts from 0 and is that of the lead byte, even if a later byte is the
            // wrong one. The sentence fits in 64 characters even with a 20-digit position.
            std::snprintf(reason, sizeof reason, " is not a text file (byte %zu is 0x%02x)", at, static_cast<unsigned>(lead));
            return what + " " + Quote(path) + reason;
        }
        at += length;
    }
    return std::string();
}

// Prepares a message for the terminal in one pass: long quoted words are shortened and control
// bytes are written out as text.
std::string ProgramPrintable(const std::string& text)
{
    // A word quoted from the input ("...") keeps its first kProgramShownWordLength characters
    // (whole UTF-8 sequences), then "...": a binary line does not fill the terminal.
    std::string shown;
    bool quoted = false;
    size_t quotedCharacters = 0;
    bool cut = false;
    for (const char c : text)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"')
        {
            // The dots are added only when the word closes, so they appear once however much was
            // dropped.
            if (quoted && cut)
                shown += "...";
            quoted = !quoted;
            quotedCharacters = 0;
            cut = false;
            shown += c;
            continue;
        }
        if (quoted)
        {
            // A continuation byte belongs to the character before it.
            if ((byte & 0xc0) != 0x80)
                ++quotedCharacters;
            // The count stays above the limit for the continuation bytes of a dropped character as
            // well, so no sequence is left half shown.
            if (quotedCharacters > kProgramShownWordLength)
            {
                cut = true;
                continue;
            }
        }
        // Byte 0x1b becomes the four characters \x1b, so the terminal does not act on it. Line
        // breaks are written out the same way, which keeps the message on one line.
        if (byte < 0x20 || byte == 0x7f)
        {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        }
        else
            shown += c;
    }
    // The text ended inside an open quote, so the closing branch above did not add the dots.
    if (quoted && cut)
        shown += "...";
    return shown;
}
