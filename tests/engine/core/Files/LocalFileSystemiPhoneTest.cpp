/*
 * Checks the backup-exclusion flag and the default handler of the file system registry. The first
 * test drives `SetFlags` through a table of masks on one real scratch file and reads the state
 * back by path; the second asks a newly built registry for its handler and folders.
 */
#include "engine/core/Files/LocalFileSystemiPhone.h"

#include "engine/core/Files/FileEnumerationRecord.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "engine/core/Utilities/ApplicationFolders.h"
#include "tests/engine/core/Files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/xattr.h>

TEST(LocalFileSystemiPhoneTest, BackupFlagIsTheExtendedAttribute)
{
    ScratchFolder folder;
    const std::string path = folder.Write("cache.bin", {'c'});
    const char one = 1;
    // A probe: the table means nothing where extended attributes can't be stored, so ENOTSUP skips
    // the test, while another error fails it.
    if (setxattr(path.c_str(), LocalFileSystemiPhone::kBackupAttributeName, &one, 1, 0) != 0)
    {
        if (errno == ENOTSUP)
            GTEST_SKIP() << "the temporary file system has no extended attributes";
        FAIL() << "setxattr failed: " << errno;
    }
    // Takes the probe's attribute off again, so that the first row has to set it itself.
    removexattr(path.c_str(), LocalFileSystemiPhone::kBackupAttributeName);

    LocalFileSystemiPhone local;
    FileSystemEntry entry;
    entry.Set(path.c_str(), local);
    struct Case
    {
        uint32_t mask;
        uint32_t value;
        bool answer;
        bool excluded;
    };
    // The rows share one file, so their order matters: the second removal returns false because
    // the row before it already removed the attribute. Bits 1 and 8 act as backup bits; 10 is 8 +
    // 2, so it sets the attribute.
    const Case cases[] = {
        {10, 10, true, true},  // the bookkeeping-file flags set it
        {2, 0, true, true},    // a mask without backup bits changes nothing
        {1, 0, true, false},   // removed
        {1, 0, false, false},  // nothing left to remove
        {3, 3, true, true},    // the cache-folder flags
        {11, 2, true, false},  // the value has neither backup bit
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.answer, local.SetFlags(entry, c.mask, c.value)) << c.mask << "/" << c.value;
        EXPECT_EQ(c.excluded, LocalFileSystemiPhone::IsExcludedFromBackup(path.c_str())) << c.mask << "/" << c.value;
    }
    FileSystemEntry missing;
    missing.Set((folder / "missing").c_str(), local);
    EXPECT_FALSE(local.SetFlags(missing, 1, 1));
}

TEST(LocalFileSystemiPhoneTest, IsTheRegistrysDefaultWithTheHostsFolders)
{
    FileSystem registry;
    EXPECT_NE(nullptr, dynamic_cast<LocalFileSystemiPhone*>(registry.LocalHandler()));
    ASSERT_NE(nullptr, registry.LocalFileSystem());
    EXPECT_EQ(GetApplicationContentsFolder(), registry.LocalFileSystem()->ApplicationPath());
    EXPECT_EQ(GetApplicationContentsFolder(), registry.LocalFileSystem()->ApplicationContentsPath());

    LocalFileSystemiPhone::SetTemporaryCacheFolderOverride("/host/Caches");
    EXPECT_EQ("/host/Caches", registry.LocalFileSystem()->TemporaryCacheFolder());
    // The override is static and outlives `registry`, so it is replaced before other tests run.
    LocalFileSystemiPhone::SetTemporaryCacheFolderOverride("");
}
