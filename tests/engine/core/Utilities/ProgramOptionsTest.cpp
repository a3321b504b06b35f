/*
 * Drives the command-line reader from lists of words to its outcome (run, help, version or error),
 * its values and its exact error sentences, then checks the functions for numbers, files,
 * addresses and text. The parsing tests share a small option table through TestLine and ReadWords.
 * Tests that need real files use a fixture that builds a temporary folder with chosen permission
 * modes. Read settles the form of the line first and looks at typed values only for a run, so a
 * value can be wrong on a line that still answers help.
 */
#include "engine/core/Utilities/ProgramOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The fields are the option's name, the name of its value and its help text. A null value name
// makes the option a flag, and null help keeps it out of the help text while it can still be
// given.
const ProgramOption kTestOptions[] = {
    {"frames", "count", "frames to run"},
    {"fast", nullptr, "fast"},
    {"hidden", "value", nullptr},
};

ProgramCommandLine TestLine(bool ignoreCase = false)
{
    // The last field is the number of entries in kTestOptions and has to change with the table.
    ProgramCommandLine line{"nuvra-test", "usage: nuvra-test [-frames <count>] [-fast] <file>", "Tests.", kTestOptions,
                            3};
    line.ignoreCase = ignoreCase;
    return line;
}

// The outcome is kept with the arguments object, since the error text and the values are asked
// from the object that did the reading.
struct ReadResult
{
    ProgramArgumentsRead read;
    ProgramArguments arguments;
};

ReadResult ReadWords(std::vector<const char*> words, bool ignoreCase = false)
{
    // Read takes its words as main gets them, so the program's name has to stand at index 0; the
    // callers list only what follows it.
    words.insert(words.begin(), "nuvra-test");
    ReadResult result;
    result.read = result.arguments.Read(TestLine(ignoreCase), int(words.size()), words.data());
    return result;
}
} // namespace

TEST(ProgramOptionsTest, ReadsOptionsInEveryWrittenFormAndPositionalsAround)
{
    // With "=" the value is in the same word, even when empty: "-frames=" gives "" and leaves "a"
    // a positional. Without "=" the next word is the value, so "-frames" takes "-5", and the "-7"
    // after it is a positional. A lone "-" is a positional too. Each row gives frames and none
    // gives the flag fast, which the loop relies on.
    const struct
    {
        std::vector<const char*> words;
        const char* frames;
        std::vector<std::string> positionals;
    } cases[] = {
        {{"-frames", "3", "a"}, "3", {"a"}},
        {{"a", "--frames", "3", "b"}, "3", {"a", "b"}},
        {{"--frames=3"}, "3", {}},
        {{"-frames=", "a"}, "", {"a"}},
        // A word that begins with a digit after the dash is a value or a positional, not an option.
        {{"-frames", "-5", "-7"}, "-5", {"-7"}},
        {{"-", "-frames", "2"}, "2", {"-"}},
        // After "--" every word is positional.
        {{"-frames", "1", "--", "-fast", "--frames"}, "1", {"-fast", "--frames"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.words.size() > 0 ? c.words[0] : "");
        const ReadResult result = ReadWords(c.words);
        ASSERT_EQ(result.read, ProgramArgumentsRead::kRun) << result.arguments.Error();
        // Value returns a pointer, so the test has to stop here on null before the next line reads
        // through it.
        ASSERT_NE(result.arguments.Value("frames"), nullptr);
        EXPECT_EQ(*result.arguments.Value("frames"), c.frames);
        EXPECT_EQ(result.arguments.Positionals(), c.positionals);
        EXPECT_FALSE(result.arguments.Has("fast"));
    }
    const ReadResult flag = ReadWords({"--fast", "-hidden", "x"});
    ASSERT_EQ(flag.read, ProgramArgumentsRead::kRun);
    EXPECT_TRUE(flag.arguments.Has("fast"));
    // Spelling returns the option as it was typed, dashes included; for an option that was not
    // given, such as frames on this line, it falls back to the single-dash form.
    EXPECT_EQ(flag.arguments.Spelling("fast"), "--fast");
    EXPECT_EQ(flag.arguments.Spelling("frames"), "-frames");
    // The names come back bare, as the table has them, whichever dashes were typed.
    EXPECT_EQ(flag.arguments.GivenNames(), (std::vector<std::string>{"fast", "hidden"}));
}

TEST(ProgramOptionsTest, UsageErrorsNameTheWordAndNeverTakeAnOptionAsAValue)
{
    // A sentence names the option as typed, but the hint in parentheses uses the single dash:
    // "--frames" followed by "-fast" gives "--frames needs a value (-frames <count>)". One and two
    // dashes mean the same option, so "-frames" and "--frames" together count as given twice. In
    // the last row the early "-h" does not hide the unknown option after it.
    const struct
    {
        std::vector<const char*> words;
        const char* error;
    } cases[] = {
        {{"-frame", "3"}, "unknown option \"-frame\""},
        {{"--FRAMES", "3"}, "unknown option \"--FRAMES\""},
        {{"-frames"}, "-frames needs a value (-frames <count>)"},
        {{"--frames", "-fast"}, "--frames needs a value (-frames <count>)"},
        {{"-frames", "--"}, "-frames needs a value (-frames <count>)"},
        {{"-frames", "1", "--frames", "2"}, "--frames is given twice"},
        {{"-fast=yes"}, "-fast takes no value"},
        {{"-h", "-bad"}, "unknown option \"-bad\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.error);
        const ReadResult result = ReadWords(c.words);
        EXPECT_EQ(result.read, ProgramArgumentsRead::kError);
        EXPECT_EQ(result.arguments.Error(), c.error);
    }
    // Without case: the engine's way of comparing its options.
    const ReadResult caseless = ReadWords({"--FRAMES", "3"}, true);
    ASSERT_EQ(caseless.read, ProgramArgumentsRead::kRun);
    // The value is found under the table's spelling "frames", although the word was typed in
    // capitals.
    EXPECT_EQ(*caseless.arguments.Value("frames"), "3");
}

TEST(ProgramOptionsTest, HelpAndVersionWinOverTheRestOfAGoodLine)
{
    // Help stands last here, after a positional and an option with its value, so the reader cannot
    // settle on a run before it has seen the last word.
    for (const char* help : {"-h", "-help", "--help"})
        EXPECT_EQ(ReadWords({"a", "-frames", "2", help}).read, ProgramArgumentsRead::kHelp) << help;
    EXPECT_EQ(ReadWords({"--version", "a"}).read, ProgramArgumentsRead::kVersion);
    // Help is a flag, so a value attached with "=" makes the line an error instead of a request
    // for help.
    EXPECT_EQ(ReadWords({"-help=1"}).read, ProgramArgumentsRead::kError);

    const std::string help = ProgramHelpText(TestLine());
    // rfind with position 0 can match only at the very start, so a result of 0 means that the help
    // text begins with this lead.
    EXPECT_EQ(help.rfind("usage: nuvra-test [-frames <count>] [-fast] <file>\n\nTests.\n\noptions:\n", 0), 0u) << help;
    // The descriptions share one column: "-frames <count>" is 15 characters and 4 spaces, "-fast"
    // is 5 and 14, "--version" is 9 and 10. A longer option in the table can move that column and
    // with it these expected texts.
    EXPECT_NE(help.find("\n  -frames <count>    frames to run\n"), std::string::npos) << help;
    EXPECT_NE(help.find("\n  -fast              fast\n"), std::string::npos) << help;
    EXPECT_EQ(help.find("hidden"), std::string::npos) << "an option without help is not listed";
    EXPECT_NE(help.find("\n  --version          the engine version\n"), std::string::npos) << help;
}

TEST(ProgramOptionsTest, NumbersAreDigitsOnlyWithinTheirRange)
{
    // Signs, spaces and trailing letters are refused, not skipped. The last number is larger than
    // an int64_t can hold, so it has to be refused without wrapping round into the range.
    const struct
    {
        const char* text;
        bool valid;
        int64_t value;
    } cases[] = {
        {"0", true, 0},       {"65535", true, 65535}, {"65536", false, 0}, {"", false, 0},
        {"-1", false, 0},     {"+1", false, 0},       {"1x", false, 0},    {" 1", false, 0},
        {"9999999999999999999", false, 0},
    };
    for (const auto& c : cases)
    {
        // -7 lies outside the range asked for, so finding it afterwards proves that a refused text
        // leaves value untouched.
        int64_t value = -7;
        EXPECT_EQ(ParseProgramNumber(c.text, 0, 65535, value), c.valid) << c.text;
        EXPECT_EQ(value, c.valid ? c.value : -7) << c.text;
    }
}

namespace
{
// A folder of its own for the file checks, open to every user (the checks that depend on modes
// run as another user when the test runs as root, who reads and writes through any mode).
class ProgramValueCheckTest : public ::testing::Test
{
protected:
    // Lays out one entry for each kind of permission: folder is open to all users, closed can be
    // entered but takes no new entries, unreadable.txt has no permissions at all and
    // closed/old.txt can only be read. The modes are set with chmod after creation because the
    // process's umask would otherwise take bits away.
    void SetUp() override
    {
        // A writable array, not a literal, because mkdtemp writes the chosen name over the X
        // characters.
        char pattern[] = "/tmp/program-values-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Root = pattern;
        // mkdtemp makes the folder with mode 0700, so without this the user that CheckAsUser
        // switches to could not enter it, and every check would fail for the wrong reason.
        chmod(m_Root.c_str(), 0777);
        std::filesystem::create_directory(m_Root / "folder");
        chmod((m_Root / "folder").c_str(), 0777);
        std::filesystem::create_directory(m_Root / "closed");
        std::ofstream(m_Root / "file.txt") << "kept\n";
        chmod((m_Root / "file.txt").c_str(), 0666);
        std::ofstream(m_Root / "unreadable.txt") << "kept\n";
        chmod((m_Root / "unreadable.txt").c_str(), 0);
        std::ofstream(m_Root / "closed" / "old.txt") << "kept\n";
        chmod((m_Root / "closed" / "old.txt").c_str(), 0444);
        // This comes after old.txt is made: under mode 0555 an ordinary user could no longer
        // create a file in closed.
        chmod((m_Root / "closed").c_str(), 0555);
    }
    void TearDown() override
    {
        // Deleting old.txt needs write permission on its folder. Without this an ordinary user's
        // remove_all would throw and leave the temporary folder behind.
        chmod((m_Root / "closed").c_str(), 0755);
        std::filesystem::remove_all(m_Root);
    }
    std::string Path(const char* name) const { return (m_Root / name).string(); }

    std::filesystem::path m_Root;
};

// The check's sentence as a user other than root gets it (root reads and writes through any
// mode): the thread's file-system user changes for the check, and root's file capabilities go
// with it.
std::string CheckAsUser(ProgramValueKind kind, const std::string& value)
{
    // An ordinary user is already bound by the modes, and could not change to another user anyway,
    // so the ids are switched only for root.
    const bool root = geteuid() == 0;
    if (root)
    {
        setfsgid(65534);
        setfsuid(65534);
    }
    const std::string sentence = CheckProgramValue(kind, "-x", value);
    if (root)
    {
        // The ids go back before the sentence is returned, so the comparisons, the later file
        // checks and TearDown run as root again.
        setfsuid(0);
        setfsgid(0);
    }
    return sentence;
}
} // namespace

// Every kind of value against what its name can be: each refusal is one sentence with the option,
// the value and the reason, and no check writes or cuts a file.
TEST_F(ProgramValueCheckTest, FilesFoldersAndAddressesAreCheckedAndRefusedInOneSentence)
{
    using Kind = ProgramValueKind;
    // An output file may be new or present, or a device such as /dev/null, but its folder must
    // exist. An output folder may lack several levels, and then the nearest one that exists
    // decides: for closed/new/deeper that is closed, which the sentence names. An input has to
    // exist already and be of the right type. For an address, a missing host, a missing port and a
    // port out of range each have their own sentence, while 0, 70000 and "abc" share the one about
    // the range.
    const struct
    {
        Kind kind;
        std::string value;
        std::string sentence; // empty: passes
    } cases[] = {
        {Kind::kInputFile, Path("file.txt"), ""},
        {Kind::kInputFile, Path("folder"), "-x \"" + Path("folder") + "\" is a folder, not a file"},
        {Kind::kInputFile, Path("none.txt"), "-x \"" + Path("none.txt") + "\" does not exist"},
        {Kind::kInputFile, Path("unreadable.txt"),
         "-x \"" + Path("unreadable.txt") + "\" cannot be read: Permission denied"},
        {Kind::kInputFile, "/dev/null", "-x \"/dev/null\" is not a regular file"},
        {Kind::kInputFile, "", "-x needs a value, not an empty text"},
        {Kind::kInputFolder, Path("folder"), ""},
        {Kind::kInputFolder, Path("none"), "-x \"" + Path("none") + "\" does not exist"},
        {Kind::kInputFolder, Path("file.txt"), "-x \"" + Path("file.txt") + "\" is not a folder"},
        {Kind::kOutputFile, Path("new.txt"), ""},
        {Kind::kOutputFile, Path("file.txt"), ""},
        {Kind::kOutputFile, "/dev/null", ""},
        {Kind::kOutputFile, Path("none/new.txt"),
         "-x \"" + Path("none/new.txt") + "\" cannot be made: its folder \"" + Path("none") + "\" does not exist"},
        {Kind::kOutputFile, Path("closed/new.txt"),
         "-x \"" + Path("closed/new.txt") + "\" cannot be made: Permission denied"},
        {Kind::kOutputFile, Path("closed/old.txt"),
         "-x \"" + Path("closed/old.txt") + "\" cannot be written: Permission denied"},
        {Kind::kOutputFile, Path("folder"), "-x \"" + Path("folder") + "\" is a folder, not a file"},
        {Kind::kOutputFolder, Path("folder"), ""},
        {Kind::kOutputFolder, Path("folder/new/deeper"), ""},
        {Kind::kOutputFolder, Path("file.txt"), "-x \"" + Path("file.txt") + "\" is a file, not a folder"},
        {Kind::kOutputFolder, Path("file.txt/new"),
         "-x \"" + Path("file.txt/new") + "\" cannot be made: Not a directory"},
        {Kind::kOutputFolder, Path("closed"), "-x \"" + Path("closed") + "\" cannot be written: Permission denied"},
        {Kind::kOutputFolder, Path("closed/new/deeper"),
         "-x \"" + Path("closed/new/deeper") + "\" cannot be made in \"" + Path("closed") + "\": Permission denied"},
        {Kind::kHostPort, "127.0.0.1:8080", ""},
        {Kind::kHostPort, "localhost:1", ""},
        {Kind::kHostPort, "host", "-x \"host\" is not <host>:<port>"},
        {Kind::kHostPort, "host:", "-x \"host:\" has no port after the \":\""},
        {Kind::kHostPort, ":80", "-x \":80\" has no host before the \":\""},
        {Kind::kHostPort, "host:0", "-x \"host:0\" needs a port from 1 to 65535"},
        {Kind::kHostPort, "host:70000", "-x \"host:70000\" needs a port from 1 to 65535"},
        {Kind::kHostPort, "host:abc", "-x \"host:abc\" needs a port from 1 to 65535"},
        {Kind::kHostPort, "a b:80", "-x \"a b:80\" is not <host>:<port>"},
        {Kind::kPort, "65535", ""},
        {Kind::kPort, "0", "-x \"0\" is not a port from 1 to 65535"},
        {Kind::kPort, "abc", "-x \"abc\" is not a port from 1 to 65535"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CheckAsUser(c.kind, c.value), c.sentence);
    }
    // Nothing was made, and the files that were there are whole.
    EXPECT_FALSE(std::filesystem::exists(Path("new.txt")));
    EXPECT_FALSE(std::filesystem::exists(Path("closed/new.txt")));
    // folder/new/deeper passed as an output folder, so a check that tried its answer by making the
    // folders would show here.
    EXPECT_FALSE(std::filesystem::exists(Path("folder/new")));
    // The {} is the end iterator, so the distance is the number of entries in folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("folder")), {}), 0) << "a check left a folder";
    for (const char* kept : {"file.txt", "closed/old.txt"})
    {
        // Both files were given to the output check above, and an open that truncates would have
        // emptied file.txt.
        std::ifstream in(Path(kept));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "kept\n") << kept;
    }
    std::string host;
    uint16_t port = 0;
    ASSERT_TRUE(SplitProgramHostPort("example.test:8080", host, port));
    EXPECT_EQ(host, "example.test");
    EXPECT_EQ(port, 8080);
    // The form is right but the port is not: the split itself applies the range from 1 to 65535.
    EXPECT_FALSE(SplitProgramHostPort("example.test:0", host, port));
}

// The reader checks typed options after the whole line is read (the first failing one in the
// order given), answers help and version without checking, and leaves positionals to the
// program's word checks.
TEST_F(ProgramValueCheckTest, TheReaderChecksTypedOptionsOnlyForARun)
{
    // The fourth field is the kind of value to check. note leaves it out, so a folder's path
    // passes there as plain text.
    const ProgramOption options[] = {
        {"scenario", "file", "events", ProgramValueKind::kInputFile},
        {"logFile", "path", "the log", ProgramValueKind::kOutputFile},
        {"note", "text", "any text"},
    };
    const ProgramCommandLine line{"nuvra-test", "usage: nuvra-test", nullptr, options, 3};
    const auto read = [&](std::vector<const char*> words, ProgramArguments& arguments) {
        words.insert(words.begin(), "nuvra-test");
        return arguments.Read(line, int(words.size()), words.data());
    };
    const std::string folder = Path("folder");
    const std::string missing = Path("none/log.txt");
    // One object takes all the reads below, so each Read has to drop the state of the one before:
    // the second replaces the first one's error, and a later -scenario must not count as given
    // twice.
    ProgramArguments arguments;
    // Both values are bad here, the folder as an input file and the log for want of its folder;
    // the sentence is about the one typed first.
    EXPECT_EQ(read({"--scenario", folder.c_str(), "-logFile", missing.c_str()}, arguments),
              ProgramArgumentsRead::kError);
    EXPECT_EQ(arguments.Error(), "--scenario \"" + folder + "\" is a folder, not a file");
    EXPECT_EQ(read({"-logFile", missing.c_str(), "-note", folder.c_str()}, arguments), ProgramArgumentsRead::kError);
    EXPECT_EQ(arguments.Error().rfind("-logFile \"" + missing + "\" cannot be made", 0), 0u) << arguments.Error();
    EXPECT_EQ(read({"-note", folder.c_str(), folder.c_str()}, arguments), ProgramArgumentsRead::kRun);
    EXPECT_EQ(read({"-scenario", folder.c_str(), "--help"}, arguments), ProgramArgumentsRead::kHelp);
    EXPECT_EQ(read({"-scenario", folder.c_str(), "--version"}, arguments), ProgramArgumentsRead::kVersion);

    // The first word is the command, which opens the sentence of a refusal. The entries pair with
    // the words after it, so <pack> is file.txt and <folder> is the folder.
    const std::vector<std::string> words = {"list", Path("file.txt"), folder};
    EXPECT_EQ(CheckProgramWords(words, {{"<pack>", ProgramValueKind::kInputFile}, {"<folder>", ProgramValueKind::kInputFolder}}),
              "");
    EXPECT_EQ(CheckProgramWords(words, {{"<pack>", ProgramValueKind::kInputFolder}}),
              "list <pack> \"" + Path("file.txt") + "\" is not a folder");
}

// Two file options or words that name one file, one of them an output, are refused before any
// work: through a link, a "." or ".." in the folder, or as a file not yet made; two inputs may
// share a file.
TEST_F(ProgramValueCheckTest, AnOutputOnThePathOfAnotherFileOptionIsRefused)
{
    const ProgramOption options[] = {
        {"scenario", "file", "events", ProgramValueKind::kInputFile},
        {"logFile", "path", "the log", ProgramValueKind::kOutputFile},
        {"writeLastFrame", "file", "the frame", ProgramValueKind::kOutputFile},
        {"device", "file", "the device", ProgramValueKind::kInputFile},
    };
    const ProgramCommandLine line{"nuvra-test", "usage: nuvra-test", nullptr, options, 4};
    // The link lets one file have two spellings: link/.. goes through the link into folder and up
    // again to m_Root, so link/../folder/./new.png ends at folder/new.png.
    std::filesystem::create_symlink(m_Root / "folder", m_Root / "link");
    // The table below keeps pointers from c_str(), so these strings need names and have to outlive
    // it; the pointer of a temporary from Path would dangle once its row was built.
    const std::string file = Path("file.txt");
    const std::string fresh = Path("folder/new.png");
    const std::string freshByLink = Path("link/../folder/./new.png");
    // The option typed later opens the sentence and the earlier one is named as the file it meets.
    // In the first row new.png does not exist yet, so the match has to come from the folder and
    // the name, not from an existing file. The third row has two inputs on one file and passes.
    const struct
    {
        std::vector<const char*> words;
        std::string error; // empty: a run
    } cases[] = {
        {{"-logFile", fresh.c_str(), "-writeLastFrame", freshByLink.c_str()},
         "-writeLastFrame \"" + freshByLink + "\" names the same file as -logFile \"" + fresh +
             "\": one would overwrite the other"},
        {{"-scenario", file.c_str(), "-logFile", file.c_str()},
         "-logFile \"" + file + "\" names the same file as -scenario \"" + file + "\": one would overwrite the other"},
        {{"-scenario", file.c_str(), "-device", file.c_str()}, ""},
        {{"-logFile", fresh.c_str(), "-writeLastFrame", file.c_str()}, ""},
    };
    for (const auto& c : cases)
    {
        // The row is const, and the program's name has to go in front, so the words are copied
        // first.
        std::vector<const char*> words = c.words;
        words.insert(words.begin(), "nuvra-test");
        ProgramArguments arguments;
        const ProgramArgumentsRead read = arguments.Read(line, int(words.size()), words.data());
        EXPECT_EQ(read, c.error.empty() ? ProgramArgumentsRead::kRun : ProgramArgumentsRead::kError) << c.error;
        EXPECT_EQ(arguments.Error(), c.error);
    }
    // fresh was an output in two rows, once on a line that passed, and still must not have been
    // made.
    EXPECT_FALSE(std::filesystem::exists(fresh));

    // The same rule holds between the words of a command: with file as both <in> and <out> the
    // output would overwrite its own source, while the unmade fresh passes as <out>.
    const std::vector<ProgramWord> transform = {{"<in>", ProgramValueKind::kInputFile},
                                                {"<out>", ProgramValueKind::kOutputFile}};
    EXPECT_EQ(CheckProgramWords({"compress", file, file}, transform),
              "compress <out> \"" + file + "\" names the same file as compress <in> \"" + file +
                  "\": one would overwrite the other");
    EXPECT_EQ(CheckProgramWords({"compress", file, fresh}, transform), "");
}

// A whole file is read without throwing, within its bound; a folder or a missing file is a reason.
TEST_F(ProgramValueCheckTest, ReadProgramFileReadsARegularFileWithinItsBound)
{
    std::string bytes;
    std::string error;
    // The file holds "kept" and a newline, 5 bytes, so the bound is inclusive: 5 is enough and 4
    // is refused.
    ASSERT_TRUE(ReadProgramFile(Path("file.txt"), 5, bytes, error)) << error;
    EXPECT_EQ(bytes, "kept\n");
    EXPECT_FALSE(ReadProgramFile(Path("file.txt"), 4, bytes, error));
    EXPECT_EQ(error, Path("file.txt") + " is larger than 4 bytes");
    // The bound of 100 is wide enough that the refusal can only come from the folder itself.
    EXPECT_FALSE(ReadProgramFile(Path("folder"), 100, bytes, error));
    EXPECT_EQ(error, "cannot read " + Path("folder") + ": a folder, not a file");
    EXPECT_FALSE(ReadProgramFile(Path("none.txt"), 100, bytes, error));
    EXPECT_EQ(error, "cannot read " + Path("none.txt") + ": No such file or directory");
}

// A text file is UTF-8 without NUL bytes; the first byte that breaks it is named by its offset.
TEST(ProgramOptionsTest, ATextFileIsUtf8WithoutNulBytes)
{
    // The offset is that of the first byte of a broken sequence, not of the place where it breaks:
    // in "ab\xe2\x82x" the x at byte 4 is wrong, but byte 2 is named. A sequence cut off by the
    // end of the text is reported the same way. The row with a NUL gives its length of 4, because
    // a string built from the bare literal would end after "ab".
    const struct
    {
        std::string bytes;
        std::string sentence;
    } cases[] = {
        {"", ""},
        {"key value\n\tnext \xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82\r\n", ""},
        {"\x89PNG\r\n", "-world \"w\" is not a text file (byte 0 is 0x89)"},
        {std::string("ab\0c", 4), "-world \"w\" is not a text file (byte 2 is 0x00)"},
        {"ab\xc3", "-world \"w\" is not a text file (byte 2 is 0xc3)"},
        {"ab\xe2\x82x", "-world \"w\" is not a text file (byte 2 is 0xe2)"},
        {"\xff", "-world \"w\" is not a text file (byte 0 is 0xff)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckProgramTextFile("-world", "w", c.bytes), c.sentence) << c.bytes;
    const std::string forty(40, 'a');
    // 39 letters and one euro sign are 40 characters but 42 bytes. The text stays whole up to
    // there, so the limit counts characters, and the cut does not split one.
    const std::string euros = std::string(39, 'e') + "\xe2\x82\xac";
    // A control byte is shown as \x and two digits but counts as one character: in the fifth row
    // \x01 and 39 letters fill the 40, and the last letter gives way to "...". A quote that is
    // never closed is cut the same way, as the last row shows, and gets no closing quote. Control
    // bytes outside quotes are escaped too.
    const struct
    {
        std::string message;
        std::string shown;
    } printable[] = {
        {"line\x1b[2J\x7f ok", "line\\x1b[2J\\x7f ok"},
        // A quoted input word keeps 40 characters; the words outside quotes are the program's.
        {"not \"" + forty + "\" here", "not \"" + forty + "\" here"},
        {"not \"" + forty + "b\x01\x02\" here", "not \"" + forty + "...\" here"},
        {"not \"" + euros + "\xe2\x82\xac\"", "not \"" + euros + "...\""},
        {"\"\x01" + forty + "\"", "\"\\x01" + forty.substr(1) + "...\""},
        {"open \"" + forty + "zzzz", "open \"" + forty + "..."},
    };
    for (const auto& c : printable)
        EXPECT_EQ(ProgramPrintable(c.message), c.shown);
}
