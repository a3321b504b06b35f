/*
 * Keeps the per-file backup exclusion as an extended attribute and answers folder queries from the
 * host or from an override. The override text and the mutex guarding it live in one function-local
 * static, shared by every instance; the static setter writes it and TemporaryCacheFolder reads it.
 */
#include "engine/core/Files/LocalFileSystemiPhone.h"

#include "engine/core/Files/FileEnumerationRecord.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "engine/core/Utilities/ApplicationFolders.h"

#include <string>
#include <sys/xattr.h>

namespace
{
constexpr uint32_t kBackupBits = kFileFlagExcludeFromBackup | kFileFlagExcludeFromBackupToo;

struct CacheFolderOverride
{
    Mutex mutex;
    std::string text;
};

CacheFolderOverride& TheCacheFolderOverride()
{
    static CacheFolderOverride folder;
    return folder;
}
} // namespace

const char* const LocalFileSystemiPhone::kBackupAttributeName = "user.com.apple.MobileBackup";

LocalFileSystemiPhone::~LocalFileSystemiPhone() = default;

bool LocalFileSystemiPhone::SetFlags(FileSystemEntry& entry, uint32_t mask, uint32_t value)
{
    // A mask without a backup bit touches nothing on disk and counts as success.
    if ((mask & kBackupBits) == 0)
        return true;
    if ((value & kBackupBits) != 0)
    {
        const char one = 1;
        return setxattr(entry.GetPath(), kBackupAttributeName, &one, 1, 0) == 0;
    }
    // Removing an attribute that is not there fails, so clearing an entry that was never excluded
    // answers false.
    return removexattr(entry.GetPath(), kBackupAttributeName) == 0;
}

bool LocalFileSystemiPhone::IsExcludedFromBackup(const char* path)
{
    // With room for one byte, a longer stored value makes getxattr fail, so only a single byte 1
    // counts as excluded.
    char value = 0;
    return path != nullptr && getxattr(path, kBackupAttributeName, &value, 1) == 1 && value == 1;
}

std::string LocalFileSystemiPhone::ApplicationPath()
{
    return GetApplicationContentsFolder();
}

std::string LocalFileSystemiPhone::ApplicationContentsPath()
{
    return ApplicationPath();
}

std::string LocalFileSystemiPhone::TemporaryCacheFolder()
{
    {
        // The text is copied out under the lock, and the scope ends before the base class is
        // called, so the mutex is not held during that call.
        CacheFolderOverride& folder = TheCacheFolderOverride();
        Mutex::AutoLock lock(folder.mutex);
        if (!folder.text.empty())
            return folder.text;
    }
    return LocalFileSystemPosix::TemporaryCacheFolder();
}

void LocalFileSystemiPhone::SetTemporaryCacheFolderOverride(const char* path)
{
    CacheFolderOverride& folder = TheCacheFolderOverride();
    Mutex::AutoLock lock(folder.mutex);
    folder.text = path != nullptr ? path : "";
}
