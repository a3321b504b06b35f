// The local file system over the C library and POSIX calls: the registry's default handler,
// serving every path no mounted handler claims. An open entry's handle is a C stream.
//
// Deliberately small for now: it opens, reads, sizes, tests and deletes files and folders,
// which is what reading real files asynchronously needs. The full local file system (writing,
// seeking, application folders, enumeration, moving, the platform's backup flags) completes or
// replaces it. Stateless: any thread may use it, the operating system orders the calls.
#pragma once

#include "engine/core/Files/FileSystemHandler.h"

class LocalFileSystemPosix : public FileSystemHandler
{
public:
    LocalFileSystemPosix() = default;
    ~LocalFileSystemPosix() override;

    // Modes 0-3 open the C stream "rb", "wb", "r+b" (retried once as "w+b"), "ab" (at the end).
    bool Open(FileSystemEntry& entry, int mode) override;
    bool ReadAt(FileSystemEntry& entry, uint64_t offset, uint64_t size, void* buffer, uint64_t* count) override;
    // False also when nothing was read.
    bool Read(FileSystemEntry& entry, uint64_t size, void* buffer, uint64_t* count) override;
    bool Close(FileSystemEntry& entry) override;
    // From a status query on the entry's path.
    uint64_t Size(FileSystemEntry& entry) override;

    // Every path.
    bool ClaimsPath(const char* path) const override;
    const char* Name() const override;
    // Links are followed.
    bool IsDirectory(FileSystemEntry& entry) override;
    // A folder (not a link to one) is emptied first when asked, then removed; anything else,
    // a link to a folder included, is unlinked. Contents that cannot be deleted are skipped and
    // make the folder's removal fail.
    bool Delete(FileSystemEntry& entry, bool recursive) override;
    bool Exists(FileSystemEntry& entry) override;

    // The entry error code for a system error number.
    static int32_t ErrorFromErrno(int error);
};
