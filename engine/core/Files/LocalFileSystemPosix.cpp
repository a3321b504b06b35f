#include "engine/core/Files/LocalFileSystemPosix.h"

#include "engine/core/Files/FileSystemEntry.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace
{
FILE* StreamOf(const FileSystemEntry& entry)
{
    return static_cast<FILE*>(entry.GetHandle());
}

bool IsSymbolicLink(const char* path)
{
    struct stat status;
    return lstat(path, &status) == 0 && S_ISLNK(status.st_mode);
}

// Reads up to `size` bytes from the stream's position; the count is what arrived.
bool ReadFromStream(FileSystemEntry& entry, FILE* stream, uint64_t size, void* buffer, uint64_t* count)
{
    const size_t done = size == 0 ? 0 : fread(buffer, 1, size_t(size), stream);
    if (count != nullptr)
        *count = done;
    if (ferror(stream))
    {
        entry.SetError(LocalFileSystemPosix::ErrorFromErrno(errno));
        clearerr(stream);
        return false;
    }
    return true;
}
} // namespace

LocalFileSystemPosix::~LocalFileSystemPosix() = default;

int32_t LocalFileSystemPosix::ErrorFromErrno(int error)
{
    switch (error)
    {
    case 0:
        return kFileErrorNone;
    case EPERM:
    case EACCES:
        return kFileErrorAccessDenied;
    case ENOENT:
        return kFileErrorNotFound;
    case EXDEV:
        return kFileErrorNotSameDevice;
    default:
        return kFileErrorOther;
    }
}

bool LocalFileSystemPosix::Open(FileSystemEntry& entry, int mode)
{
    static const char* const kModes[] = {"rbe", "wbe", "r+be", "abe"};
    if (mode < kFileRead || mode > kFileAppend)
        return false;
    errno = 0;
    FILE* stream = fopen(entry.GetPath(), kModes[mode]);
    if (stream == nullptr && mode == kFileReadWrite)
        stream = fopen(entry.GetPath(), "w+be");
    if (stream != nullptr && mode == kFileAppend)
        fseeko(stream, 0, SEEK_END);
    entry.SetHandle(stream);
    entry.SetHandlers(this, this);
    entry.SetError(stream != nullptr ? kFileErrorNone : ErrorFromErrno(errno));
    return entry.GetError() == kFileErrorNone;
}

bool LocalFileSystemPosix::ReadAt(FileSystemEntry& entry, uint64_t offset, uint64_t size, void* buffer,
                                  uint64_t* count)
{
    if (count != nullptr)
        *count = 0;
    FILE* stream = StreamOf(entry);
    if (stream == nullptr || offset > uint64_t(INT64_MAX))
        return false;
    if (fseeko(stream, off_t(offset), SEEK_SET) != 0)
    {
        entry.SetError(ErrorFromErrno(errno));
        return false;
    }
    return ReadFromStream(entry, stream, size, buffer, count);
}

bool LocalFileSystemPosix::Read(FileSystemEntry& entry, uint64_t size, void* buffer, uint64_t* count)
{
    if (count != nullptr)
        *count = 0;
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return false;
    uint64_t done = 0;
    const bool ok = ReadFromStream(entry, stream, size, buffer, &done);
    if (count != nullptr)
        *count = done;
    return ok && done > 0;
}

bool LocalFileSystemPosix::Close(FileSystemEntry& entry)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return true;
    entry.SetError(kFileErrorNone);
    entry.SetHandle(nullptr);
    if (fclose(stream) != 0)
        entry.SetError(ErrorFromErrno(errno));
    return entry.GetError() == kFileErrorNone;
}

uint64_t LocalFileSystemPosix::Size(FileSystemEntry& entry)
{
    struct stat status;
    if (stat(entry.GetPath(), &status) != 0)
        return 0;
    return uint64_t(status.st_size);
}

bool LocalFileSystemPosix::ClaimsPath(const char*) const
{
    return true;
}

const char* LocalFileSystemPosix::Name() const
{
    return "Local";
}

bool LocalFileSystemPosix::IsDirectory(FileSystemEntry& entry)
{
    struct stat status;
    return stat(entry.GetPath(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool LocalFileSystemPosix::Delete(FileSystemEntry& entry, bool recursive)
{
    const char* path = entry.GetPath();
    if (!IsDirectory(entry) || IsSymbolicLink(path))
        return unlink(path) == 0;

    if (recursive)
    {
        if (DIR* folder = opendir(path))
        {
            std::string prefix = path;
            if (prefix.empty() || prefix.back() != '/')
                prefix += '/';
            while (dirent* item = readdir(folder))
            {
                if (strcmp(item->d_name, ".") == 0 || strcmp(item->d_name, "..") == 0)
                    continue;
                // Bound to this handler directly: the contents of a local folder are local.
                FileSystemEntry child;
                child.Set((prefix + item->d_name).c_str(), *this);
                Delete(child, true);
            }
            closedir(folder);
        }
    }
    return rmdir(path) == 0;
}

bool LocalFileSystemPosix::Exists(FileSystemEntry& entry)
{
    return access(entry.GetPath(), F_OK) == 0;
}
