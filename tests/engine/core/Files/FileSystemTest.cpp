#include "engine/core/Files/FileSystem.h"

#include "engine/core/Files/FileSystemEntry.h"
#include "engine/core/Files/FileSystemHandler.h"
#include "engine/core/Files/LocalFileSystemPosix.h"
#include "tests/engine/core/Files/ScratchFolder.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Claims the paths that contain its marker (every path for an empty marker) and records what it
// is asked.
class RecordingHandler : public FileSystemHandler
{
public:
    RecordingHandler(const char* name, const char* marker, std::vector<std::string>* askedLog = nullptr)
        : m_Name(name), m_Marker(marker), m_AskedLog(askedLog)
    {
    }
    bool ClaimsPath(const char* path) const override
    {
        if (m_AskedLog != nullptr)
            m_AskedLog->push_back(m_Name);
        return strstr(path, m_Marker.c_str()) != nullptr;
    }
    const char* Name() const override { return m_Name.c_str(); }
    bool Delete(FileSystemEntry& entry, bool recursive) override
    {
        deletes.push_back(std::string(entry.GetPath()) + (recursive ? " recursive" : ""));
        return true;
    }

    std::vector<std::string> deletes;

private:
    std::string m_Name;
    std::string m_Marker;
    std::vector<std::string>* m_AskedLog;
};
} // namespace

TEST(FileSystemTest, MostRecentlyMountedHandlerThatClaimsAPathServesIt)
{
    std::vector<std::string> asked;
    FileSystem registry;
    RecordingHandler memory("memory", "mem:/", &asked);
    RecordingHandler bundles("bundles", "archive:/", &asked);
    RecordingHandler everything("everything", "", &asked);

    registry.Mount(nullptr);
    registry.Mount(&memory);
    registry.Mount(&bundles);

    struct Case
    {
        const char* path;
        FileSystemHandler* expected;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        // The later handler is asked first even for a path the earlier one claims.
        {"mem:/scene", &memory, {"bundles", "memory"}},
        {"archive:/CAB-1/file", &bundles, {"bundles"}},
        {"/data/level0", registry.LocalHandler(), {"bundles", "memory"}},
        {"", registry.LocalHandler(), {"bundles", "memory"}},
    };
    for (const Case& c : cases)
    {
        asked.clear();
        EXPECT_EQ(c.expected, registry.FindHandler(c.path)) << c.path;
        EXPECT_EQ(c.asked, asked) << c.path;
    }
    EXPECT_STREQ("Local", registry.LocalHandler()->Name());

    // Unmounting removes every occurrence and keeps the others in order.
    registry.Mount(&everything);
    registry.Mount(&memory);
    registry.Unmount(&memory);
    asked.clear();
    EXPECT_EQ(&everything, registry.FindHandler("mem:/scene"));
    EXPECT_EQ(std::vector<std::string>({"everything"}), asked);
    registry.Unmount(&everything);
    asked.clear();
    EXPECT_EQ(registry.LocalHandler(), registry.FindHandler("mem:/scene"));
    EXPECT_EQ(std::vector<std::string>({"bundles"}), asked);
}

TEST(FileSystemTest, MemoryFileSystemIsMountedWhileAcquired)
{
    RecordingHandler* memory = new RecordingHandler("memory", "mem:/");
    FileSystem registry(nullptr, memory);
    EXPECT_EQ(registry.LocalHandler(), registry.FindHandler("mem:/a"));

    EXPECT_EQ(memory, registry.AcquireMemoryFileSystem());
    EXPECT_EQ(memory, registry.AcquireMemoryFileSystem());
    EXPECT_EQ(memory, registry.FindHandler("mem:/a"));
    // Acquired twice: it stays mounted until the second release.
    registry.ReleaseMemoryFileSystem();
    EXPECT_EQ(memory, registry.FindHandler("mem:/a"));
    registry.ReleaseMemoryFileSystem();
    EXPECT_EQ(registry.LocalHandler(), registry.FindHandler("mem:/a"));

    // A release without an acquisition changes nothing: the next acquisition still mounts.
    {
        ConsoleCapture capture;
        registry.ReleaseMemoryFileSystem();
        ASSERT_EQ(1u, capture.lines.size());
        EXPECT_NE(std::string::npos, capture.lines[0].text.find("ReleaseMemoryFileSystem"));
    }
    registry.AcquireMemoryFileSystem();
    EXPECT_EQ(memory, registry.FindHandler("mem:/a"));
    registry.ReleaseMemoryFileSystem();

    // Without an in-memory file system acquiring gives null and mounts nothing.
    FileSystem plain;
    EXPECT_EQ(nullptr, plain.AcquireMemoryFileSystem());
    EXPECT_EQ(plain.LocalHandler(), plain.FindHandler("mem:/a"));
    plain.ReleaseMemoryFileSystem();
}

TEST(FileSystemTest, DeleteAsksTheHandlerThatServesThePath)
{
    RecordingHandler* fallback = new RecordingHandler("fallback", "");
    FileSystem registry(fallback, nullptr);
    RecordingHandler bundles("bundles", "archive:/");
    registry.Mount(&bundles);

    EXPECT_TRUE(registry.Delete("C:\\unclaimed\\folder", true));
    EXPECT_TRUE(registry.Delete("archive:/CAB-1", false));
    EXPECT_EQ(std::vector<std::string>({"C:/unclaimed/folder recursive"}), fallback->deletes);
    EXPECT_EQ(std::vector<std::string>({"archive:/CAB-1"}), bundles.deletes);

    // A path too long for an entry is refused before any handler sees it.
    ConsoleCapture capture;
    EXPECT_FALSE(registry.Delete(std::string(2000, 'a').c_str(), true));
    EXPECT_EQ(1u, capture.lines.size());
    EXPECT_EQ(1u, fallback->deletes.size());
    registry.Unmount(&bundles);
}

TEST(FileSystemTest, ProcessWideRegistryLivesFromCreateToDestroy)
{
    if (GetFileSystem() != nullptr)
        GTEST_SKIP() << "another test left the process-wide registry up";
    CreateFileSystem();
    FileSystem* registry = GetFileSystem();
    ASSERT_NE(nullptr, registry);
    CreateFileSystem();
    EXPECT_EQ(registry, GetFileSystem());

    // Entries built without a registry argument go through it.
    {
        FileSystemEntry entry("/tmp");
        EXPECT_EQ(registry->LocalHandler(), entry.GetHandler());
        EXPECT_TRUE(entry.IsDirectory());
    }

    DestroyFileSystem();
    EXPECT_EQ(nullptr, GetFileSystem());
    DestroyFileSystem();
    FileSystemEntry unbound("/tmp");
    EXPECT_EQ(nullptr, unbound.GetHandler());
    EXPECT_FALSE(unbound.Exists());
}

namespace
{
// Calls the paths beginning with its prefix absolute and logs every folder it is asked to make;
// the making itself fails for the paths in `refuse`.
class FolderLoggingHandler : public FileSystemHandler
{
public:
    explicit FolderLoggingHandler(const char* prefix) : m_Prefix(prefix) {}
    bool ClaimsPath(const char*) const override { return true; }
    const char* Name() const override { return "Logging"; }
    bool IsAbsolutePath(const char* path) override { return strncmp(path, m_Prefix.c_str(), m_Prefix.size()) == 0; }
    std::string ToAbsolutePath(const char* path) override { return std::string("converted:") + path; }
    bool CreateDirectory(FileSystemEntry& entry) override
    {
        made.push_back(entry.GetPath());
        return false;
    }

    std::vector<std::string> made;

private:
    std::string m_Prefix;
};
} // namespace

TEST(FileSystemTest, AbsolutePathsAskTheMountedHandlersBeforeTheDefault)
{
    FolderLoggingHandler* fallback = new FolderLoggingHandler("/");
    FileSystem registry(fallback, nullptr);
    FolderLoggingHandler archive("archive:/");
    registry.Mount(&archive);

    struct Case
    {
        const char* path;
        bool absolute;
        std::string converted;
    };
    const Case cases[] = {
        // A mounted handler's "absolute" keeps the text as it is; its own conversion is not used.
        {"archive:/CAB-1/file", true, "archive:/CAB-1/file"},
        {"/data/level0", true, "converted:/data/level0"},
        {"relative", false, "converted:relative"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.absolute, registry.IsAbsolutePath(c.path)) << c.path;
        EXPECT_EQ(c.converted, registry.ToAbsolutePath(c.path)) << c.path;
    }
    registry.Unmount(&archive);
}

TEST(FileSystemTest, CreateDirectoryRecursiveWalksEveryLevelAndAlwaysSucceeds)
{
    FolderLoggingHandler* handler = new FolderLoggingHandler("/");
    FileSystem registry(handler, nullptr);
    // Every step fails here, and the answer is still true.
    EXPECT_TRUE(registry.CreateDirectoryRecursive("/a//b/c/"));
    EXPECT_EQ(std::vector<std::string>({"/a//b/c/", "/", "/a", "/a/b", "/a/b/c"}), handler->made);
    handler->made.clear();
    EXPECT_TRUE(registry.CreateDirectoryRecursive("x/y"));
    EXPECT_EQ(std::vector<std::string>({"x", "x/y"}), handler->made);

    // On the local file system: the missing levels are made in order below an existing one.
    ScratchFolder folder;
    FileSystem local;
    const std::string deep = folder / "one/two/three";
    EXPECT_TRUE(local.CreateDirectoryRecursive(deep.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(deep));
}

TEST(FileSystemTest, CurrentFolderIsCutAndGivesBackThePreviousValue)
{
    const std::string saved = FileSystem::SetCurrentFolder("/first");
    EXPECT_EQ("/first", FileSystem::SetCurrentFolder(std::string(2000, 'c').c_str()));
    EXPECT_EQ(std::string(1039, 'c'), FileSystem::GetCurrentFolder());
    FileSystem::SetCurrentFolder(saved.c_str());
    EXPECT_EQ(saved, FileSystem::GetCurrentFolder());
}
