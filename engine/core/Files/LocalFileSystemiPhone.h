// The local file system this platform creates as the registry's default handler: the POSIX
// local file system plus the backup-exclusion flag, kept as the extended attribute
// "user.com.apple.MobileBackup" (a single byte 1), and the host's bundle and caches folders.
// Threading as for `LocalFileSystemPosix`.
#pragma once

#include "engine/core/Files/LocalFileSystemPosix.h"

class LocalFileSystemiPhone : public LocalFileSystemPosix
{
public:
    LocalFileSystemiPhone() = default;
    ~LocalFileSystemiPhone() override;

    // With either backup bit in the mask: sets the attribute when the value has either bit,
    // removes it otherwise, and answers whether that call succeeded (false also where the file
    // system has no extended attributes). Any other mask answers true.
    bool SetFlags(FileSystemEntry& entry, uint32_t mask, uint32_t value) override;

    // The application contents folder the host gives.
    std::string ApplicationPath() override;
    // `ApplicationPath` unchanged.
    std::string ApplicationContentsPath() override;
    // `TemporaryCacheFolderOverride` when set, else the POSIX answer.
    std::string TemporaryCacheFolder() override;

    // Whether the backup-exclusion attribute is set on the path.
    static bool IsExcludedFromBackup(const char* path);
    // The caches folder the host gives; empty resets to the POSIX answer.
    static void SetTemporaryCacheFolderOverride(const char* path);

    static const char* const kBackupAttributeName;
};
