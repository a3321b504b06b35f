#include "engine/core/Utilities/FileUtilities.h"

#include "engine/core/Files/FileSystem.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "engine/core/Files/LocalFileSystemPosix.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/PathUtilities.h"
#include "engine/core/Utilities/StringUtilities.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace
{
// The local file system that serves these helpers: the registry's, else a private one.
FileSystemHandler& LocalFiles()
{
    if (FileSystem* registry = GetFileSystem())
    {
        if (LocalFileSystemHandler* local = registry->LocalFileSystem())
            return *local;
    }
    static LocalFileSystemPosix fallback;
    return fallback;
}

// An entry for a local path, bound to the local file system; unbound when the path is too long.
class LocalEntry
{
public:
    explicit LocalEntry(std::string_view path) : m_Handler(LocalFiles())
    {
        const std::string text(path);
        m_Entry.Set(text.c_str(), m_Handler);
    }
    bool Bound() const { return m_Entry.GetHandler() != nullptr; }
    bool Exists() { return Bound() && m_Handler.Exists(m_Entry); }
    bool IsDirectory() { return Bound() && m_Handler.IsDirectory(m_Entry); }
    bool MakeDirectory() { return Bound() && m_Handler.CreateDirectory(m_Entry); }
    bool MakeFile() { return Bound() && m_Handler.CreateFile(m_Entry); }
    FileSystemEntry& Entry() { return m_Entry; }
    FileSystemHandler& Handler() { return m_Handler; }

private:
    FileSystemHandler& m_Handler;
    FileSystemEntry m_Entry;
};
} // namespace

bool IsDirectoryCreated(std::string_view path)
{
    return LocalEntry(path).IsDirectory();
}

bool IsFileCreated(std::string_view path)
{
    LocalEntry entry(path);
    return entry.Exists() && !entry.IsDirectory();
}

bool CreateDirectory(std::string_view path)
{
    LocalEntry entry(path);
    errno = 0;
    if (entry.MakeDirectory())
        return true;
    const int error = errno;
    if (error == EEXIST && entry.IsDirectory())
        return true;
    const std::string text(path);
    printf_console("CreateDirectory '%s' failed: %s\n", text.c_str(), strerror(error != 0 ? error : ENAMETOOLONG));
    return false;
}

bool CreateDirectoryIfMissing(std::string_view path)
{
    LocalEntry entry(path);
    if (entry.Exists())
        return entry.IsDirectory();
    return entry.MakeDirectory();
}

bool CreateFileIfMissing(std::string_view path)
{
    LocalEntry entry(path);
    if (entry.Exists())
        return !entry.IsDirectory();
    return entry.MakeFile();
}

bool MoveFileOrDirectory(std::string_view from, std::string_view to)
{
    const std::string source(from);
    const std::string destination(to);
    if (destination.find('/') != std::string::npos && !IsDirectoryCreated(DeleteLastPathNameComponent(destination)))
        return false;
    if (StrICmp(source.c_str(), destination.c_str()) != 0 && IsDirectoryCreated(destination))
        return false;
    LocalEntry sourceEntry(source);
    LocalEntry destinationEntry(destination);
    if (!sourceEntry.Bound() || !destinationEntry.Bound())
        return false;
    return sourceEntry.Handler().Move(sourceEntry.Entry(), destinationEntry.Entry());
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
