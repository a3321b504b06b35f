/*
 * Pins down the preferences file store: the text format it reads and writes, what a refused load
 * leaves untouched, and how a save replaces a file. A typical test calls Load, some setters and
 * Sync, then loads the same path into a second store or compares the file's exact bytes. Load
 * reports through its returned string, empty for success, while Sync returns a bool and its
 * failure messages are read from the captured console. After a failed load, saves go to a numbered
 * file beside the original, so the tests compare the original before and after.
 */
#include "host/PlayerPrefsFile.h"

#include "engine/core/Utilities/PlayerPrefs.h"
#include "engine/core/Utilities/Preferences.h"
#include "tests/host/TestFiles.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/core/Utilities/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Counts direct children of any kind, without descending. The tests use it to notice a leftover
// temporary file, whose name they cannot predict.
size_t CountEntries(const std::string& folder)
{
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        (void)entry;
        ++count;
    }
    return count;
}

// Sets or clears an environment variable for the scope.
class ScopedEnvironment
{
public:
    // A null value removes the variable, while an empty string would set it to empty. The name is
    // kept as a pointer, so it must outlive the object; the callers pass literals.
    ScopedEnvironment(const char* name, const char* value) : m_Name(name)
    {
        // Copied into a string, because the pointer from getenv may become invalid once the
        // variable is changed.
        if (const char* previous = std::getenv(name))
            m_Previous = previous;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that was not set before is removed again, not left behind as an empty one.
    ~ScopedEnvironment()
    {
        if (m_Previous)
            setenv(m_Name, m_Previous->c_str(), 1);
        else
            unsetenv(m_Name);
    }

private:
    const char* m_Name;
    std::optional<std::string> m_Previous;
};

class PlayerPrefsFileTest : public testing::Test
{
protected:
    // An empty path means there is no folder to work in; a fatal failure here keeps the test body
    // from running.
    void SetUp() override { ASSERT_FALSE(folder.Path().empty()); }

    TemporaryFolder folder;
};

// Holds the characters the format gives a meaning to: tab between fields, line feed after an
// entry, backslash for escapes, and carriage return. The zero byte is added as a one-character
// string, because a plain literal would end there. The final backslash checks that an escape at
// the very end survives.
const std::string kAwkwardText = std::string("tab\there\nnew line\r\\n back\\slash \xE2\x82\xAC zero:") +
                                 std::string(1, '\0') + "end\\";
} // namespace

TEST_F(PlayerPrefsFileTest, ValuesSurviveSyncAndLoad)
{
    // Neither parent folder exists yet, so Sync has to create both.
    const std::string path = folder / "nested/prefs/PlayerPrefs.txt";
    {
        PlayerPrefsFile prefs(path);
        ASSERT_EQ("", prefs.Load()) << "a missing file is an empty store";
        EXPECT_TRUE(prefs.SetString("name", "Player One"));
        EXPECT_TRUE(prefs.SetString(kAwkwardText, kAwkwardText));
        // An empty key and an empty value are legal; the entry is then just the type and two tabs.
        EXPECT_TRUE(prefs.SetString("", ""));
        EXPECT_TRUE(prefs.SetInt("min", INT_MIN));
        EXPECT_TRUE(prefs.SetInt("max", INT_MAX));
        EXPECT_TRUE(prefs.SetInt("zero", 0));
        // The second set changes the type of the same key and must replace the first entry. Were
        // both written, the load would refuse the file for a key that appears twice.
        EXPECT_TRUE(prefs.SetString("retyped", "text"));
        EXPECT_TRUE(prefs.SetInt("retyped", 9));
        EXPECT_TRUE(prefs.Sync());
    }
    EXPECT_EQ(1u, CountEntries(folder / "nested/prefs")) << "no temporary file is left behind";
    // Position 0 means that the file starts with the header, not merely that it contains it.
    EXPECT_EQ(0u, ReadTestFile(path).find("NuvraPlayerPrefs 1\n"));

    PlayerPrefsFile loaded(path);
    ASSERT_EQ("", loaded.Load());
    std::string text;
    int number = 0;
    ASSERT_TRUE(loaded.GetString("name", text));
    EXPECT_EQ("Player One", text);
    ASSERT_TRUE(loaded.GetString(kAwkwardText, text));
    EXPECT_EQ(kAwkwardText, text);
    ASSERT_TRUE(loaded.GetString("", text));
    EXPECT_EQ("", text);
    ASSERT_TRUE(loaded.GetInt("min", number));
    EXPECT_EQ(INT_MIN, number);
    ASSERT_TRUE(loaded.GetInt("max", number));
    EXPECT_EQ(INT_MAX, number);
    ASSERT_TRUE(loaded.GetInt("retyped", number));
    EXPECT_EQ(9, number);
    EXPECT_FALSE(loaded.GetString("retyped", text)) << "an integer is not text";
    EXPECT_FALSE(loaded.GetInt("name", number)) << "text is not an integer";
    EXPECT_FALSE(loaded.GetString("absent", text));
}

TEST_F(PlayerPrefsFileTest, ServesThePlayerPreferencesWhenInstalled)
{
    const std::string path = folder / "PlayerPrefs.txt";
    // PlayerPrefs is handed a raw pointer to a local store, so the previous store goes back in
    // before the local one is destroyed.
    PlayerPrefsStore* previous = PlayerPrefs::GetStore();
    {
        PlayerPrefsFile prefs(path);
        PlayerPrefs::SetStore(&prefs);
        EXPECT_TRUE(PlayerPrefs::SetInt("NuvraGraphicsQuality", 3));
        SetBoolPreference("StatsDone", true);
        EXPECT_TRUE(PlayerPrefs::Sync());
        PlayerPrefs::SetStore(previous);
    }
    PlayerPrefsFile loaded(path);
    ASSERT_EQ("", loaded.Load());
    PlayerPrefs::SetStore(&loaded);
    // The defaults 0 and false differ from the stored 3 and true, so a value missing from the file
    // would show.
    EXPECT_EQ(3, PlayerPrefs::GetInt("NuvraGraphicsQuality", 0));
    EXPECT_TRUE(GetBoolPreference("StatsDone", false));
    PlayerPrefs::SetStore(previous);
}

TEST_F(PlayerPrefsFileTest, CorruptFilesAreRefusedAndChangeNothing)
{
    struct Case
    {
        const char* name;
        std::string content;
        int line;
        const char* reason;
    };
    const std::string header = "NuvraPlayerPrefs 1\n";
    // The integer cases sit on the edges: 2147483648 is one above INT_MAX and -2147483649 one
    // below INT_MIN, while 00000000001 has the value 1 but is refused for its eleven digits. In
    // the case of two carriage returns, one belongs to the line end and the other is left in the
    // value.
    const Case cases[] = {
        {"empty", "", 0, "the file is empty"},
        {"foreign header", "<plist>\n", 1, "not a player preferences file"},
        {"newer version", "NuvraPlayerPrefs 2\n", 1, "not a player preferences file"},
        {"unknown type", header + "f\tkey\t1.5\n", 2, "unknown entry type"},
        {"no value field", header + "s\tkey\n", 2, "an entry needs a type, a key and a value separated by tabs"},
        {"extra field", header + "s\tkey\tvalue\tmore\n", 2, "an entry needs a type, a key and a value separated by tabs"},
        {"blank line", header + "\n", 2, "an entry needs a type, a key and a value separated by tabs"},
        {"unknown escape", header + "s\tkey\tbad\\q\n", 2, "bad escape or carriage return in a text value"},
        {"trailing backslash", header + "s\tkey\tbad\\\n", 2, "bad escape or carriage return in a text value"},
        {"raw carriage return", header + "s\tkey\tva\rlue\n", 2, "bad escape or carriage return in a text value"},
        {"two carriage returns", header + "s\tkey\tvalue\r\r\n", 2, "bad escape or carriage return in a text value"},
        {"bad key escape", header + "i\tk\\ey\t1\n", 2, "bad escape or carriage return in a key"},
        {"letters in integer", header + "i\tkey\t12a\n", 2, "bad integer value"},
        {"empty integer", header + "i\tkey\t\n", 2, "bad integer value"},
        {"plus sign", header + "i\tkey\t+1\n", 2, "bad integer value"},
        {"lone minus", header + "i\tkey\t-\n", 2, "bad integer value"},
        {"too large", header + "i\tkey\t2147483648\n", 2, "bad integer value"},
        {"too small", header + "i\tkey\t-2147483649\n", 2, "bad integer value"},
        {"too many digits", header + "i\tkey\t00000000001\n", 2, "bad integer value"},
        {"duplicate key", header + "s\tkey\ta\ni\tkey\t1\n", 3, "a key appears twice"},
    };
    const std::string path = folder / "PlayerPrefs.txt";
    for (const Case& c : cases)
    {
        PlayerPrefsFile prefs(path);
        // The store first loads a good file, so the refused one has earlier values that it could
        // damage.
        WriteTestFile(path, header + "s\tkept\tvalue\n");
        ASSERT_EQ("", prefs.Load()) << c.name;

        WriteTestFile(path, c.content);
        const std::string expected = "Player preferences file '" + path + "' is corrupt at line " +
                                     std::to_string(c.line) + ": " + c.reason;
        EXPECT_EQ(expected, prefs.Load()) << c.name;
        std::string text;
        EXPECT_TRUE(prefs.GetString("kept", text)) << c.name << ": the loaded values stay";
        EXPECT_EQ("value", text) << c.name;
        EXPECT_FALSE(prefs.GetString("key", text)) << c.name;
    }
}

// Every kind of file the user may name: what loads, and where a save of this run's values goes.
// A file that did not load is never written over; the values then go to "<path>.saved-1".
TEST_F(PlayerPrefsFileTest, NoKindOfFileLosesTheUsersValues)
{
    const std::string header = "NuvraPlayerPrefs 1\n";
    struct Case
    {
        const char* name;
        // Makes the file at `path` (in `dir`); returns the path to give the store.
        std::function<std::string(const std::string& dir)> make;
        // Part of the load error; empty when the file loads and its "key" reads "old".
        std::string error;
    };
    const Case cases[] = {
        {"CRLF line ends", [&](const std::string& dir) {
             WriteTestFile(dir + "/p", "NuvraPlayerPrefs 1\r\ns\tkey\told\r\n");
             return dir + "/p";
         }, ""},
        {"no final line break", [&](const std::string& dir) {
             WriteTestFile(dir + "/p", header + "s\tkey\told");
             return dir + "/p";
         }, ""},
        {"symbolic link", [&](const std::string& dir) {
             WriteTestFile(dir + "/real", header + "s\tkey\told\n");
             // The relative target is resolved from the folder of the link, not from the working
             // folder.
             symlink("real", (dir + "/p").c_str());
             return dir + "/p";
         }, ""},
        {"over the size limit", [&](const std::string& dir) {
             WriteTestFile(dir + "/p", header);
             // 65 MiB is 68157440 bytes, just above the limit of 67108864 (64 MiB).
             truncate((dir + "/p").c_str(), 65 * 1024 * 1024); // sparse: nothing is written
             return dir + "/p";
         }, "is larger than 67108864 bytes"},
        {"unreadable", [&](const std::string& dir) {
             WriteTestFile(dir + "/p", header + "s\tkey\told\n");
             chmod((dir + "/p").c_str(), 0);
             if (access((dir + "/p").c_str(), R_OK) == 0)
             {
                 // Permissions do not stop this user: a regular file whose read fails instead.
                 unlink((dir + "/p").c_str());
                 // On Linux this reads as a regular file, but a read from offset 0 fails because
                 // nothing is mapped at that address.
                 symlink("/proc/self/mem", (dir + "/p").c_str());
             }
             return dir + "/p";
         }, "Could not read player preferences file"},
        {"FIFO", [&](const std::string& dir) {
             // A plain open for reading would block on a FIFO without a writer, so this case would
             // hang if the store did not recognise the file kind in time.
             mkfifo((dir + "/p").c_str(), 0600);
             return dir + "/p";
         }, "is not a regular file"},
        {"folder", [&](const std::string& dir) {
             mkdir((dir + "/p").c_str(), 0700);
             return dir + "/p";
         }, "is not a regular file"},
        {"corrupt", [&](const std::string& dir) {
             WriteTestFile(dir + "/p", header + "x\tkey\told\n");
             return dir + "/p";
         }, "is corrupt at line 2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TemporaryFolder dir;
        const std::string path = c.make(dir.Path());
        struct stat before;
        // lstat looks at the link itself; stat would describe its target and hide a link that was
        // replaced by a file.
        ASSERT_EQ(0, lstat(path.c_str(), &before));
        // Only small regular files are read here. Reading the FIFO could block, and the 65 MiB
        // file is not worth holding; an empty text skips the later comparison of contents.
        const std::string beforeText = S_ISREG(before.st_mode) && before.st_size < 4096 ? ReadTestFile(path) : "";

        PlayerPrefsFile prefs(path);
        const std::string error = prefs.Load();
        // Starts after the load, so the check at the end covers the setters and saves: neither a
        // normal save nor one that goes aside may log anything.
        ConsoleCapture capture;
        if (c.error.empty())
        {
            ASSERT_EQ("", error);
            EXPECT_FALSE(prefs.LoadFailed());
            std::string value;
            EXPECT_TRUE(prefs.GetString("key", value));
            EXPECT_EQ("old", value);
            prefs.SetString("key", "new");
            ASSERT_TRUE(prefs.Sync());
            struct stat after;
            ASSERT_EQ(0, lstat(path.c_str(), &after));
            // S_IFMT keeps only the file type bits, so the check fails if the save swapped the
            // link for a regular file.
            EXPECT_EQ(before.st_mode & S_IFMT, after.st_mode & S_IFMT) << "a link stays a link";
            // Expected bytes are the same for all loadable cases: CRLF becomes a plain line feed
            // and a missing final line break is added.
            EXPECT_EQ(header + "s\tkey\tnew\n", ReadTestFile(path));
        }
        else
        {
            EXPECT_NE(std::string::npos, error.find(c.error)) << error;
            EXPECT_NE(std::string::npos, error.find(path)) << "the message names the file: " << error;
            EXPECT_TRUE(prefs.LoadFailed());
            prefs.SetString("key", "new");
            ASSERT_TRUE(prefs.Sync());
            prefs.SetInt("later", 2);
            ASSERT_TRUE(prefs.Sync()) << "a second save of the run replaces the first";
            struct stat after;
            ASSERT_EQ(0, lstat(path.c_str(), &after));
            EXPECT_EQ(before.st_mode, after.st_mode);
            EXPECT_EQ(before.st_size, after.st_size);
            // Mode and size could match in a rewritten copy, but a replaced file would have
            // another inode.
            EXPECT_EQ(before.st_ino, after.st_ino) << "the file is left as it is";
            if (!beforeText.empty())
            {
                EXPECT_EQ(beforeText, ReadTestFile(path));
            }
            EXPECT_EQ(path + ".saved-1", prefs.GetSavedAsidePath());
            // Holds only what was set in this run; nothing is taken over from the refused file,
            // not even its readable parts.
            EXPECT_EQ(header + "s\tkey\tnew\ni\tlater\t2\n", ReadTestFile(path + ".saved-1"));
        }
        EXPECT_TRUE(capture.scriptLogs.empty());
        chmod(path.c_str(), 0600);
    }
}

// The first number is taken by a file this store did not write, so the save moves on to 2. That
// differs from a second save by the same store, which reuses its own file.
TEST_F(PlayerPrefsFileTest, SavedAsideNeverReplacesAnotherFile)
{
    const std::string path = folder / "p";
    WriteTestFile(path, "garbage\n");
    WriteTestFile(path + ".saved-1", "an earlier run's values\n");
    PlayerPrefsFile prefs(path);
    EXPECT_NE("", prefs.Load());
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Sync());
    EXPECT_EQ(path + ".saved-2", prefs.GetSavedAsidePath());
    EXPECT_EQ("an earlier run's values\n", ReadTestFile(path + ".saved-1"));
    EXPECT_EQ("garbage\n", ReadTestFile(path));
    // The three are the refused file, the earlier .saved-1 and the new .saved-2.
    EXPECT_EQ(3u, CountEntries(folder.Path())) << "no temporary file is left behind";
}

TEST_F(PlayerPrefsFileTest, RelativePathStaysWhereItWasGiven)
{
    char start[PATH_MAX];
    ASSERT_NE(nullptr, getcwd(start, sizeof(start)));
    ASSERT_EQ(0, chdir(folder.Path().c_str()));
    PlayerPrefsFile prefs("sub/p");
    // The working folder changes between construction and save, so the path must be made absolute
    // in the constructor; resolved later, it would become /sub/p.
    ASSERT_EQ(0, chdir("/"));
    EXPECT_EQ(folder / "sub/p", prefs.GetPath());
    prefs.SetInt("a", 1);
    EXPECT_TRUE(prefs.Sync());
    // The working folder belongs to the whole process, so it is put back for the tests that
    // follow.
    ASSERT_EQ(0, chdir(start));
    EXPECT_EQ("NuvraPlayerPrefs 1\ni\ta\t1\n", ReadTestFile(folder / "sub/p"));
}

TEST_F(PlayerPrefsFileTest, SaveKeepsTheFilesPermissions)
{
    const std::string path = folder / "p";
    WriteTestFile(path, "NuvraPlayerPrefs 1\n");
    // 0640 differs from the 0600 a new file gets, so a save that forgot the old permissions would
    // be noticed.
    ASSERT_EQ(0, chmod(path.c_str(), 0640));
    PlayerPrefsFile prefs(path);
    ASSERT_EQ("", prefs.Load());
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Sync());
    struct stat info;
    ASSERT_EQ(0, stat(path.c_str(), &info));
    // The mask drops the file type bits and keeps the permission bits.
    EXPECT_EQ(0640u, info.st_mode & 07777);

    PlayerPrefsFile fresh(folder / "new");
    fresh.SetInt("a", 1);
    ASSERT_TRUE(fresh.Sync());
    ASSERT_EQ(0, stat((folder / "new").c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 07777) << "a new file is for its user alone";
}

// The process dies after the new file is written, before it replaces the old one.
TEST_F(PlayerPrefsFileTest, SaveCutShortLeavesTheOldFileWhole)
{
    const std::string path = folder / "p";
    const std::string old = "NuvraPlayerPrefs 1\ns\tkey\told\n";
    WriteTestFile(path, old);
    // The hook runs in the child once the temporary file is complete. _exit skips destructors and
    // exit handlers, as a sudden death would. Status 7 proves the hook was reached; 1 would mean a
    // failed load and 0 a save that ran through.
    EXPECT_EXIT(
        {
            PlayerPrefsFile prefs(path);
            if (!prefs.Load().empty())
                _exit(1);
            prefs.SetString("key", "new");
            PlayerPrefsFile::SetBeforeReplaceHookForTesting([](const std::string&) { _exit(7); });
            prefs.Sync();
            _exit(0);
        },
        testing::ExitedWithCode(7), "");
    EXPECT_EQ(old, ReadTestFile(path));
    EXPECT_EQ(2u, CountEntries(folder.Path())) << "the killed save's temporary file is left";
    // Files that only look like it stay: other lengths, other bases, a folder, a link.
    const char* kept[] = {"p.saved-1", "p.abc", "p.abcdefg", "q.Ab12Cd", "p.Ab-2Cd"};
    // A temporary is named after its base plus a dot and six letters or digits. Here p.abc has
    // three, p.abcdefg seven, p.Ab-2Cd a hyphen among its six, and q.Ab12Cd another base.
    for (const char* name : kept)
        WriteTestFile(folder / name, "x");
    // The names of this folder and the link below do fit the pattern, so only their file kind can
    // save them from removal.
    std::filesystem::create_directory(folder / "p.Zz99Yy");
    std::filesystem::create_symlink(folder / "p.saved-1", folder / "p.Yy88Xx");
    PlayerPrefsFile prefs(path);
    EXPECT_EQ("", prefs.Load());
    // One preferences file, five kept names, the folder and the link make 8; before the load there
    // were 9 with the temporary.
    EXPECT_EQ(1u + std::size(kept) + 2u, CountEntries(folder.Path())) << "the next load removes only the temporary";
    for (const char* name : kept)
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
}

TEST_F(PlayerPrefsFileTest, FailedSyncReportsAndLeavesNoTemporaryFile)
{
    ConsoleCapture capture;

    // The target is a directory: the finished temporary file cannot be renamed over it.
    const std::string target = folder / "taken";
    ASSERT_EQ(0, mkdir(target.c_str(), 0755));
    PlayerPrefsFile prefs(target);
    prefs.SetInt("a", 1);
    // Saving needs no earlier Load, so the failure here comes from the replacement step alone.
    EXPECT_FALSE(prefs.Sync());
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_EQ(1u, CountEntries(folder.Path())) << "the temporary file is removed";
    // Each failed save adds one message, so the expected count rises by one with each part of this
    // test.
    ASSERT_EQ(1u, capture.scriptLogs.size());
    EXPECT_EQ("Could not write player preferences file '" + target + "': Is a directory", capture.scriptLogs[0].message);

    // The folder cannot be created because a file is in the way.
    WriteTestFile(folder / "file", "x");
    // Nothing is set in this store, yet Sync still tries to write and so meets the blocked folder.
    PlayerPrefsFile blocked(folder / "file/PlayerPrefs.txt");
    EXPECT_FALSE(blocked.Sync());
    ASSERT_EQ(2u, capture.scriptLogs.size());
    EXPECT_EQ("Could not create the folder of player preferences file '" + (folder / "file/PlayerPrefs.txt") + "'",
              capture.scriptLogs[1].message);
    EXPECT_EQ("x", ReadTestFile(folder / "file"));

    // No path at all (the host found no preferences folder).
    PlayerPrefsFile unnamed("");
    EXPECT_FALSE(unnamed.Sync());
    ASSERT_EQ(3u, capture.scriptLogs.size());
    EXPECT_EQ("Could not write player preferences: no file path", capture.scriptLogs[2].message);
}

// A save writes the whole store anew instead of appending, so the first value of "a" is gone and
// each key has one line.
TEST_F(PlayerPrefsFileTest, SyncReplacesThePreviousFile)
{
    const std::string path = folder / "PlayerPrefs.txt";
    PlayerPrefsFile prefs(path);
    prefs.SetString("a", "first");
    ASSERT_TRUE(prefs.Sync());
    prefs.SetString("a", "second");
    prefs.SetInt("b", 2);
    ASSERT_TRUE(prefs.Sync());
    EXPECT_EQ("NuvraPlayerPrefs 1\ns\ta\tsecond\ni\tb\t2\n", ReadTestFile(path));
    EXPECT_EQ(1u, CountEntries(folder.Path()));
}

TEST(PlayerPrefsFileDefaultPathTest, UnderTheUsersConfigurationFolder)
{
    {
        // Both variables are set in each block, so the environment of the test run cannot
        // influence the result.
        ScopedEnvironment config("XDG_CONFIG_HOME", "/cfg");
        ScopedEnvironment home("HOME", "/home/player");
        EXPECT_EQ("/cfg/com.example.game/PlayerPrefs.txt", PlayerPrefsFile::DefaultPath("com.example.game"));
        // The identifier becomes a single folder name, so empty names, dot names and names with
        // either kind of slash give no path.
        for (const char* bad : {"", ".", "..", "a/b", "../x", "a\\b"})
            EXPECT_EQ("", PlayerPrefsFile::DefaultPath(bad)) << '"' << bad << '"';
    }
    {
        // A relative configuration folder is ignored, and the path falls back to .config under the
        // home folder.
        ScopedEnvironment config("XDG_CONFIG_HOME", "relative");
        ScopedEnvironment home("HOME", "/home/player");
        EXPECT_EQ("/home/player/.config/game/PlayerPrefs.txt", PlayerPrefsFile::DefaultPath("game"));
    }
    {
        // With neither variable there is no place to save, and the empty path is the one for which
        // Sync reports that it has no file path.
        ScopedEnvironment config("XDG_CONFIG_HOME", nullptr);
        ScopedEnvironment home("HOME", nullptr);
        EXPECT_EQ("", PlayerPrefsFile::DefaultPath("game"));
    }
}
