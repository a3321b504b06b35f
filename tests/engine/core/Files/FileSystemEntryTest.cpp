/*
 * Checks how an entry finds its handler: the registry is asked with the caller's raw text, the
 * stored path gets forward slashes, and the claiming handler stays attached until the entry is
 * destroyed. A counting handler mounted in the registry logs these steps, so that calls and entry
 * state can be compared. The second test takes the length limit from both sides: a path of exactly
 * kMaxPathLength binds, a longer one does not.
 */
#include "engine/core/Files/FileSystemEntry.h"

#include "engine/core/Files/FileSystem.h"
#include "engine/core/Files/FileSystemHandler.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class CountingHandler : public FileSystemHandler
{
public:
    bool ClaimsPath(const char* path) const override
    {
        seen.push_back(path);
        return true;
    }
    const char* Name() const override { return "Counting"; }
    void Attach(FileSystemEntry& entry) override
    {
        ++attaches;
        FileSystemHandler::Attach(entry);
    }
    void Release(FileSystemEntry&) override { ++releases; }

    // Mutable because ClaimsPath is const and still has to log the text.
    mutable std::vector<std::string> seen;
    int attaches = 0;
    int releases = 0;
};
} // namespace

TEST(FileSystemEntryTest, PathIsNormalisedAfterTheHandlersSawTheRawText)
{
    FileSystem registry;
    CountingHandler handler;
    registry.Mount(&handler);
    {
        FileSystemEntry entry("C:\\data\\level0", registry);
        EXPECT_STREQ("C:/data/level0", entry.GetPath());
        EXPECT_EQ(std::vector<std::string>({"C:\\data\\level0"}), handler.seen);
        EXPECT_EQ(&handler, entry.GetHandler());
        EXPECT_EQ(&handler, entry.GetAccessorHandler());
        EXPECT_EQ(1, handler.attaches);

        // A copy is attached again and does not share the open file.
        entry.SetHandle(&handler);
        entry.SetError(14);
        FileSystemEntry copy(entry);
        EXPECT_STREQ(entry.GetPath(), copy.GetPath());
        EXPECT_EQ(2, handler.attaches);
        EXPECT_EQ(nullptr, copy.GetHandle());
        EXPECT_EQ(0, copy.GetError());
        // The handler's address only served as a handle value, so it is taken out before the entry
        // is destroyed.
        entry.SetHandle(nullptr);
    }
    // One release for the entry and one for its copy.
    EXPECT_EQ(2, handler.releases);
    registry.Unmount(&handler);
}

TEST(FileSystemEntryTest, OverlongPathIsCutReportedAndLeftUnbound)
{
    FileSystem registry;
    const std::string longest(FileSystemEntry::kMaxPathLength, 'p');
    FileSystemEntry fits(longest.c_str(), registry);
    EXPECT_EQ(longest, fits.GetPath());
    EXPECT_EQ(registry.LocalHandler(), fits.GetHandler());

    ConsoleCapture capture;
    const std::string tooLong = "/tmp/" + longest;
    // The prefix adds 5 characters to 1039, so the last 5 of 1044 are cut.
    FileSystemEntry cut(tooLong.c_str(), registry);
    EXPECT_EQ(tooLong.substr(0, FileSystemEntry::kMaxPathLength), cut.GetPath());
    EXPECT_EQ(nullptr, cut.GetHandler());
    EXPECT_FALSE(cut.Delete(true));
    EXPECT_FALSE(cut.Exists());
    EXPECT_EQ(0u, cut.Size());
    ASSERT_EQ(1u, capture.lines.size());
    EXPECT_NE(std::string::npos, capture.lines[0].text.find("longer than 1039"));
}
