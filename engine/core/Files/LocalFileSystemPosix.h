// The local file system over the C library and POSIX calls: serves every path no mounted
// handler claims. An open entry's handle is a C stream; open, close, read, write and move set
// the entry's error from the system error number (ENOENT 1, EPERM/EACCES 9, EXDEV 10, other
// 14). Paths are used as given, except that `Move` works on their absolute forms.
//
// Any thread may use it: the operating system orders the calls. The only state is the home
// folder, looked up once and kept under a lock.
#pragma once

#include "engine/core/Files/LocalFileSystemHandler.h"
#include "engine/core/Threads/Mutex.h"

#include <string>

class LocalFileSystemPosix : public LocalFileSystemHandler
{
public:
    LocalFileSystemPosix();
    ~LocalFileSystemPosix() override;

    // Modes 0-3 open the C stream "rb", "wb", "r+b" (retried once as "w+b"), "ab" (at the end).
    bool Open(FileSystemEntry& entry, int mode) override;
    // True at the end of the file with a count of 0.
    bool ReadAt(FileSystemEntry& entry, uint64_t offset, uint64_t size, void* buffer, uint64_t* count) override;
    // False also when nothing was read.
    bool Read(FileSystemEntry& entry, uint64_t size, void* buffer, uint64_t* count) override;
    bool WriteAt(FileSystemEntry& entry, uint64_t offset, uint64_t size, const void* buffer,
                 uint64_t* count) override;
    bool Write(FileSystemEntry& entry, uint64_t size, const void* buffer, uint64_t* count) override;
    // True when nothing is open.
    bool Close(FileSystemEntry& entry) override;
    bool Seek(FileSystemEntry& entry, int64_t offset, int origin) override;
    uint64_t Position(FileSystemEntry& entry) override;
    // Truncates or extends the file named by the path.
    bool SetLength(FileSystemEntry& entry, uint64_t length) override;
    // From a status query on the entry's path.
    uint64_t Size(FileSystemEntry& entry) override;

    // Every path.
    bool ClaimsPath(const char* path) const override;
    std::string ToAbsolutePath(const char* path) override;
    // Begins with '/'.
    bool IsAbsolutePath(const char* path) override;
    void Attach(FileSystemEntry& entry) override;
    void Release(FileSystemEntry& entry) override;
    // "Local".
    const char* Name() const override;
    bool GetParent(const char* path, std::string& parent) override;
    const char* GetFileName(const char* path) override;
    // Links are followed.
    bool IsDirectory(FileSystemEntry& entry) override;
    // Links are not followed.
    bool IsSymbolicLink(FileSystemEntry& entry) override;
    DateTime LastModified(FileSystemEntry& entry) override;
    // A file that cannot be opened or advisory-locked at once is in use; a folder is when one
    // of the files below it is.
    bool IsInUse(FileSystemEntry& entry) override;
    // True, nothing else: this file system keeps no flags.
    bool SetFlags(FileSystemEntry& entry, uint32_t mask, uint32_t value) override;
    bool CreateFile(FileSystemEntry& entry) override;
    // Permission bits 0755.
    bool CreateDirectory(FileSystemEntry& entry) override;
    // A folder (not a link to one) is emptied first when asked, then removed; anything else,
    // a link to a folder included, is unlinked. Contents that cannot be deleted are skipped and
    // make the folder's removal fail.
    bool Delete(FileSystemEntry& entry, bool recursive) override;
    // `Delete` with recursion; true whatever happened.
    bool DeleteAll(FileSystemEntry& entry) override;
    // Link targets longer than 1023 characters are not resolved.
    bool ResolveLink(FileSystemEntry& entry, FileSystemEntry& target) override;
    // A file copy in chunks of at most 65536 bytes.
    bool Copy(FileSystemEntry& source, FileSystemEntry& destination) override;
    bool Move(FileSystemEntry& source, FileSystemEntry& destination) override;
    // "." and ".." never appear; links to folders are descended into when recursive.
    bool Enumerate(FileSystemEntry& entry, DynamicArray<FileEnumerationRecord>& records, bool recursive, void* cookie,
                   uint32_t flags) override;
    bool Exists(FileSystemEntry& entry) override;

    // A process-wide text, empty unless set.
    std::string ApplicationPath() override;
    // `ApplicationPath` without its last component.
    std::string ApplicationContentsPath() override;
    std::string ManagedFolder() override;
    std::string DataFolder() override;
    // `UserDataFolder` joined with "Caches", created when missing; empty stays empty.
    std::string TemporaryCacheFolder() override;
    // `UserConfigFolder`.
    std::string UserDataFolder() override;
    std::string UserConfigFolder() override;
    // Always empty.
    std::string LastErrorText() override;

    // The process-wide text `ApplicationPath` answers.
    static void SetApplicationPath(const char* path);
    // HOME, else the user's home from the password database; cached once found.
    std::string HomeFolder();

    // The entry error code for a system error number.
    static int32_t ErrorFromErrno(int error);

private:
    Mutex m_HomeMutex;
    std::string m_HomeFolder;
};
