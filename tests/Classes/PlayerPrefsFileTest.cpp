/*
 * Tests the file-backed store of player preferences: round trips, use behind PlayerPrefs, corrupt
 * and unreadable files, failing writes and the default path. Fixture tests work in a temporary
 * folder of their own. Where persistence matters, one PlayerPrefsFile writes and a second one
 * loads, so the values must have come from disk and not from memory. Expected messages and file
 * contents are compared exactly, so a change of wording or format has to be made here too.
 */
#include "Classes/PlayerPrefsFile.h"

#include "engine/core/Utilities/PlayerPrefs.h"
#include "engine/core/Utilities/Preferences.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/core/Utilities/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Replaces the whole file. The temporary stream is closed at the end of the statement, so the text
// is on file before the next call reads it; binary mode keeps line ends as given.
void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Returns every byte, zero bytes included; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts files and subfolders directly inside the folder, without descending; the tests use it to
// notice temporary files left behind.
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
    ScopedEnvironment(const char* name, const char* value) : m_Name(name)
    {
        // The old value is copied before setenv or unsetenv runs, because these may invalidate the
        // pointer getenv returned. A variable that was not set leaves m_Previous empty, which
        // differs from one set to an empty text.
        if (const char* previous = std::getenv(name))
            m_Previous = previous;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that did not exist before is removed again instead of being left empty.
    ~ScopedEnvironment()
    {
        if (m_Previous)
            setenv(m_Name, m_Previous->c_str(), 1);
        else
            unsetenv(m_Name);
    }

private:
    // Not copied, so the name has to outlive the object; the tests pass literals.
    const char* m_Name;
    std::optional<std::string> m_Previous;
};

class PlayerPrefsFileTest : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running with an empty folder path.
    void SetUp() override { ASSERT_FALSE(folder.Path().empty()); }

    TemporaryFolder folder;
};

// Holds the characters that would break a tab-separated line format if written raw, plus a
// multi-byte UTF-8 character and a final backslash. The zero byte is appended as a separate string
// because construction from a literal stops at the first zero.
const std::string kAwkwardText = std::string("tab\there\nnew line\r\\n back\\slash \xE2\x82\xAC zero:") +
                                 std::string(1, '\0') + "end\\";
} // namespace

TEST_F(PlayerPrefsFileTest, ValuesSurviveSyncAndLoad)
{
    // Neither subfolder exists yet, so Sync has to create both.
    const std::string path = folder / "nested/prefs/PlayerPrefs.txt";
    {
        PlayerPrefsFile prefs(path);
        ASSERT_EQ("", prefs.Load()) << "a missing file is an empty store";
        EXPECT_TRUE(prefs.SetString("name", "Player One"));
        EXPECT_TRUE(prefs.SetString(kAwkwardText, kAwkwardText));
        EXPECT_TRUE(prefs.SetString("", ""));
        EXPECT_TRUE(prefs.SetInt("min", INT_MIN));
        EXPECT_TRUE(prefs.SetInt("max", INT_MAX));
        EXPECT_TRUE(prefs.SetInt("zero", 0));
        // Setting a key again with another type must replace the entry. If both were written, the
        // file would hold the key twice and Load would refuse it.
        EXPECT_TRUE(prefs.SetString("retyped", "text"));
        EXPECT_TRUE(prefs.SetInt("retyped", 9));
        EXPECT_TRUE(prefs.Sync());
    }
    EXPECT_EQ(1u, CountEntries(folder / "nested/prefs")) << "no temporary file is left behind";
    // Position 0 means the file starts with the header line, not merely that it contains it.
    EXPECT_EQ(0u, ReadFile(path).find("NuvraPlayerPrefs 1\n"));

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
    // The installed store is global to the process, so the previous one is remembered and put
    // back.
    PlayerPrefsStore* previous = PlayerPrefs::GetStore();
    {
        PlayerPrefsFile prefs(path);
        PlayerPrefs::SetStore(&prefs);
        EXPECT_TRUE(PlayerPrefs::SetInt("NuvraGraphicsQuality", 3));
        SetBoolPreference("StatsDone", true);
        EXPECT_TRUE(PlayerPrefs::Sync());
        // Has to happen before prefs goes out of scope, or PlayerPrefs would be left with a
        // pointer to a destroyed store.
        PlayerPrefs::SetStore(previous);
    }
    PlayerPrefsFile loaded(path);
    ASSERT_EQ("", loaded.Load());
    PlayerPrefs::SetStore(&loaded);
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
    // The integer cases sit right at the limits: 2147483648 is INT_MAX + 1 and -2147483649 is
    // INT_MIN - 1. "00000000001" has the value 1 but is refused for its 11 digits, one more than
    // INT_MAX has. The duplicate key has two different types, which does not make it two keys.
    const Case cases[] = {
        {"empty", "", 0, "the file is empty"},
        {"foreign header", "<plist>\n", 1, "not a player preferences file"},
        {"newer version", "NuvraPlayerPrefs 2\n", 1, "not a player preferences file"},
        {"cut short", header + "s\tkey\tval", 2, "the last line is cut short"},
        {"unknown type", header + "f\tkey\t1.5\n", 2, "unknown entry type"},
        {"no value field", header + "s\tkey\n", 2, "an entry needs a type, a key and a value separated by tabs"},
        {"extra field", header + "s\tkey\tvalue\tmore\n", 2, "an entry needs a type, a key and a value separated by tabs"},
        {"blank line", header + "\n", 2, "an entry needs a type, a key and a value separated by tabs"},
        {"unknown escape", header + "s\tkey\tbad\\q\n", 2, "bad escape or carriage return in a text value"},
        {"trailing backslash", header + "s\tkey\tbad\\\n", 2, "bad escape or carriage return in a text value"},
        {"raw carriage return", header + "s\tkey\tvalue\r\n", 2, "bad escape or carriage return in a text value"},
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
        // A good file is loaded first, so that the failing load below has values it could damage.
        WriteFile(path, header + "s\tkept\tvalue\n");
        ASSERT_EQ("", prefs.Load()) << c.name;

        WriteFile(path, c.content);
        const std::string expected = "Player preferences file '" + path + "' is corrupt at line " +
                                     std::to_string(c.line) + ": " + c.reason;
        EXPECT_EQ(expected, prefs.Load()) << c.name;
        std::string text;
        EXPECT_TRUE(prefs.GetString("kept", text)) << c.name << ": the loaded values stay";
        EXPECT_EQ("value", text) << c.name;
        // In the duplicate case the first "key" entry is valid by itself, so this also shows that
        // entries read before the error are not taken over.
        EXPECT_FALSE(prefs.GetString("key", text)) << c.name;
    }
}

TEST_F(PlayerPrefsFileTest, UnreadableFilesGiveAnError)
{
    const std::string huge = folder / "huge.txt";
    WriteFile(huge, "");
    // 65 MiB is just above the limit of 67108864 bytes, which is 64 MiB.
    ASSERT_EQ(0, truncate(huge.c_str(), 65 * 1024 * 1024)); // sparse: nothing is written
    PlayerPrefsFile hugePrefs(huge);
    EXPECT_EQ("Player preferences file '" + huge + "' is larger than 67108864 bytes", hugePrefs.Load());

    PlayerPrefsFile folderPrefs(folder.Path());
    EXPECT_EQ("Could not read player preferences file '" + folder.Path() + "': Is a directory", folderPrefs.Load());
}

TEST_F(PlayerPrefsFileTest, FailedSyncReportsAndLeavesNoTemporaryFile)
{
    // Collects messages over the whole test, which is why the expected count grows from 1 to 3.
    ConsoleCapture capture;

    // The target is a directory: the finished temporary file cannot be renamed over it.
    const std::string target = folder / "taken";
    ASSERT_EQ(0, mkdir(target.c_str(), 0755));
    PlayerPrefsFile prefs(target);
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.Sync());
    EXPECT_TRUE(std::filesystem::is_directory(target));
    // The one entry left is the directory "taken" itself.
    EXPECT_EQ(1u, CountEntries(folder.Path())) << "the temporary file is removed";
    ASSERT_EQ(1u, capture.scriptLogs.size());
    EXPECT_EQ("Could not write player preferences file '" + target + "': Is a directory", capture.scriptLogs[0].message);

    // The folder cannot be created because a file is in the way.
    WriteFile(folder / "file", "x");
    PlayerPrefsFile blocked(folder / "file/PlayerPrefs.txt");
    // Sync fails although no value was ever set, so an empty store is not a reason to skip the
    // write.
    EXPECT_FALSE(blocked.Sync());
    ASSERT_EQ(2u, capture.scriptLogs.size());
    EXPECT_EQ("Could not create the folder of player preferences file '" + (folder / "file/PlayerPrefs.txt") + "'",
              capture.scriptLogs[1].message);
    EXPECT_EQ("x", ReadFile(folder / "file"));

    // No path at all (the host found no preferences folder).
    PlayerPrefsFile unnamed("");
    EXPECT_FALSE(unnamed.Sync());
    ASSERT_EQ(3u, capture.scriptLogs.size());
    EXPECT_EQ("Could not write player preferences: no file path", capture.scriptLogs[2].message);
}

TEST_F(PlayerPrefsFileTest, SyncReplacesThePreviousFile)
{
    const std::string path = folder / "PlayerPrefs.txt";
    PlayerPrefsFile prefs(path);
    prefs.SetString("a", "first");
    ASSERT_TRUE(prefs.Sync());
    prefs.SetString("a", "second");
    prefs.SetInt("b", 2);
    ASSERT_TRUE(prefs.Sync());
    // Pins the format byte for byte: the header, then type, key and value separated by tabs, with
    // no trace of the first value.
    EXPECT_EQ("NuvraPlayerPrefs 1\ns\ta\tsecond\ni\tb\t2\n", ReadFile(path));
    EXPECT_EQ(1u, CountEntries(folder.Path()));
}

TEST(PlayerPrefsFileDefaultPathTest, UnderTheUsersConfigurationFolder)
{
    {
        // Both variables are restored at the end of each block, so the blocks do not influence one
        // another. Only path text is checked; "/cfg" need not exist.
        ScopedEnvironment config("XDG_CONFIG_HOME", "/cfg");
        ScopedEnvironment home("HOME", "/home/player");
        EXPECT_EQ("/cfg/com.example.game/PlayerPrefs.txt", PlayerPrefsFile::DefaultPath("com.example.game"));
        // The identifier becomes one folder name, so separators of either kind, dot names and an
        // empty text give no path at all.
        for (const char* bad : {"", ".", "..", "a/b", "../x", "a\\b"})
            EXPECT_EQ("", PlayerPrefsFile::DefaultPath(bad)) << '"' << bad << '"';
    }
    {
        // A relative configuration folder is ignored and the path falls back to ".config" under
        // HOME.
        ScopedEnvironment config("XDG_CONFIG_HOME", "relative");
        ScopedEnvironment home("HOME", "/home/player");
        EXPECT_EQ("/home/player/.config/game/PlayerPrefs.txt", PlayerPrefsFile::DefaultPath("game"));
    }
    {
        ScopedEnvironment config("XDG_CONFIG_HOME", nullptr);
        ScopedEnvironment home("HOME", nullptr);
        // With neither variable there is no path; a store given this empty path reports an error
        // on Sync, as the test of failed syncs shows.
        EXPECT_EQ("", PlayerPrefsFile::DefaultPath("game"));
    }
}
