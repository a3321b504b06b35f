#include "engine/core/Utilities/FileUtilities.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/PathUtilities.h"
#include "engine/core/Utilities/StringUtilities.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool Exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

bool IsDirectory(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeDirectory(const std::string& path)
{
    return mkdir(path.c_str(), 0755) == 0;
}

bool MakeEmptyFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    return close(fd) == 0;
}
} // namespace

bool IsDirectoryCreated(std::string_view path)
{
    return IsDirectory(std::string(path));
}

bool IsFileCreated(std::string_view path)
{
    const std::string text(path);
    return Exists(text) && !IsDirectory(text);
}

bool CreateDirectory(std::string_view path)
{
    const std::string text(path);
    if (MakeDirectory(text))
        return true;
    const int error = errno;
    if (error == EEXIST && IsDirectory(text))
        return true;
    printf_console("CreateDirectory '%s' failed: %s\n", text.c_str(), strerror(error));
    return false;
}

bool CreateDirectoryIfMissing(std::string_view path)
{
    const std::string text(path);
    if (Exists(text))
        return IsDirectory(text);
    return MakeDirectory(text);
}

bool CreateFileIfMissing(std::string_view path)
{
    const std::string text(path);
    if (Exists(text))
        return !IsDirectory(text);
    return MakeEmptyFile(text);
}

bool MoveFileOrDirectory(std::string_view from, std::string_view to)
{
    const std::string source(from);
    const std::string destination(to);
    if (destination.find('/') != std::string::npos && !IsDirectory(DeleteLastPathNameComponent(destination)))
        return false;
    if (StrICmp(source.c_str(), destination.c_str()) != 0 && IsDirectory(destination))
        return false;
    return rename(source.c_str(), destination.c_str()) == 0;
}

bool CreateDirectoryRecursive(std::string_view path)
{
    if (path.empty() || IsDirectoryCreated(path))
        return true;

    // The parent of a single name is the current directory, which exists.
    const std::string parent = DeleteLastPathNameComponent(path);
    if (parent.empty() || IsDirectoryCreated(parent))
    {
        if (IsFileCreated(path))
            return false;
        return CreateDirectory(path);
    }

    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return true;
    return CreateDirectoryRecursive(path.substr(0, slash)) && CreateDirectory(path);
}
