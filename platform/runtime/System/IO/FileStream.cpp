/*
 * Maps the managed file stream contract onto POSIX calls on one descriptor. Both constructors go
 * through Open, which checks the arguments, turns mode and access into open flags and fills in the
 * state only once the descriptor is usable. The other operations check that state first, then make
 * the system call and turn a failure into a managed exception through ThrowForError. The file
 * position lives in the descriptor, so Read, Write and Seek share it without a copy in the object.
 */
#include "platform/runtime/System/IO/FileStream.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/IO/FileNotFoundException.h"
#include "platform/runtime/System/IO/IOException.h"
#include "platform/runtime/System/ObjectDisposedException.h"
#include "platform/runtime/System/String.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace System::IO
{
namespace
{
const char* ModeName(FileMode mode)
{
    switch (mode)
    {
    case FileMode::CreateNew: return "CreateNew";
    case FileMode::Create: return "Create";
    case FileMode::Open: return "Open";
    case FileMode::OpenOrCreate: return "OpenOrCreate";
    case FileMode::Truncate: return "Truncate";
    case FileMode::Append: return "Append";
    }
    return "";
}

const char* AccessName(FileAccess access)
{
    switch (access)
    {
    case FileAccess::Read: return "Read";
    case FileAccess::Write: return "Write";
    case FileAccess::ReadWrite: return "ReadWrite";
    }
    return "";
}

[[noreturn]] void ThrowIO(const std::string& message)
{
    Runtime::Throw(Runtime::New<IOException>(String::NewUtf8(message.c_str())));
}

// The error of a failed system call on the file, as the managed exception the class library uses.
[[noreturn]] void ThrowForError(int error, const std::string& path, bool creates)
{
    switch (error)
    {
    // With O_CREAT a missing file is no error, so ENOENT then means that a directory on the way is
    // missing. Only a mode that does not create can report the file itself as not found.
    case ENOENT:
        if (!creates)
            Runtime::Throw(Runtime::New<FileNotFoundException>(
                String::NewUtf8(("Could not find file '" + path + "'.").c_str()), String::NewUtf8(path.c_str())));
        ThrowIO("Could not find a part of the path '" + path + "'.");
    case ENOTDIR:
        ThrowIO("Could not find a part of the path '" + path + "'.");
    case EEXIST:
        ThrowIO("The file '" + path + "' already exists.");
    case EACCES:
    case EPERM:
    // EISDIR also arrives from Open's own directory check, so a directory reads as denied access
    // whether the system or Open refused it.
    case EISDIR:
    case EROFS:
        ThrowIO("Access to the path '" + path + "' is denied.");
    default:
        ThrowIO(std::string(std::strerror(error)) + " : '" + path + "'");
    }
}
} // namespace

FileStream::FileStream(String* path, FileMode mode)
{
    Open(path, mode, mode == FileMode::Append ? FileAccess::Write : FileAccess::ReadWrite);
}

FileStream::FileStream(String* path, FileMode mode, FileAccess access)
{
    Open(path, mode, access);
}

void FileStream::Open(String* path, FileMode mode, FileAccess access)
{
    if (path == nullptr)
        Runtime::ThrowArgumentNull("path");
    if (path->GetLength() == 0)
        Runtime::ThrowArgument("Empty path name is not legal.", "path");
    // An enum class can hold any int32_t, and the mode switch below has no default, so values
    // outside the enumerators must stop here.
    if (static_cast<int32_t>(mode) < 1 || static_cast<int32_t>(mode) > 6)
        Runtime::ThrowArgumentOutOfRange("mode", "Enum value was out of legal range.");
    if (static_cast<int32_t>(access) < 1 || static_cast<int32_t>(access) > 3)
        Runtime::ThrowArgumentOutOfRange("access", "Enum value was out of legal range.");
    if (mode == FileMode::Append && access != FileAccess::Write)
        Runtime::ThrowArgument("Append access can be requested only in write-only mode.");
    // These three modes create or empty the file, which makes no sense without write access.
    // OpenOrCreate with Read passes and becomes O_RDONLY | O_CREAT.
    if (access == FileAccess::Read &&
        (mode == FileMode::CreateNew || mode == FileMode::Create || mode == FileMode::Truncate))
    {
        Runtime::ThrowArgument((std::string("Combining FileMode: ") + ModeName(mode) + " with FileAccess: " +
                                AccessName(access) + " is invalid.")
                                   .c_str());
    }

    int flags = access == FileAccess::Read ? O_RDONLY : (access == FileAccess::Write ? O_WRONLY : O_RDWR);
    // True when the flags include O_CREAT; ThrowForError needs it to tell a missing file from a
    // missing directory.
    bool creates = true;
    switch (mode)
    {
    case FileMode::CreateNew: flags |= O_CREAT | O_EXCL; break;
    case FileMode::Create: flags |= O_CREAT | O_TRUNC; break;
    case FileMode::Open: creates = false; break;
    case FileMode::OpenOrCreate: flags |= O_CREAT; break;
    case FileMode::Truncate: flags |= O_TRUNC; creates = false; break;
    case FileMode::Append: flags |= O_CREAT; break;
    }
    const std::string utf8 = path->ToUtf8();
    int fd;
    // A signal can interrupt the call before it opens anything, so EINTR means try again.
    // O_CLOEXEC keeps the descriptor out of programs the process starts, and the process umask
    // narrows the 0666 permissions.
    do
        fd = ::open(utf8.c_str(), flags | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        ThrowForError(errno, utf8, creates);
    struct stat info;
    // POSIX lets a directory be opened read-only, so success alone does not prove this is a file.
    // The descriptor must be closed here because m_IsOpen is not yet set and Close would skip it.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
    {
        ::close(fd);
        ThrowForError(EISDIR, utf8, creates);
    }
    m_Name = path;
    m_Handle = fd;
    m_IsOpen = true;
    m_CanRead = access != FileAccess::Write;
    m_CanWrite = access != FileAccess::Read;
    // Everything before this offset is old data that Seek and SetLength protect. Other modes leave
    // the field alone, and those checks then count on it being zero.
    if (mode == FileMode::Append)
        m_AppendStart = ::lseek(fd, 0, SEEK_END);
}

void FileStream::CheckOpen() const
{
    if (!m_IsOpen)
        Runtime::Throw(Runtime::New<ObjectDisposedException>(nullptr, String::NewUtf8("Cannot access a closed file.")));
}

int64_t FileStream::GetLength() const
{
    CheckOpen();
    struct stat info;
    if (::fstat(m_Handle, &info) != 0)
        ThrowForError(errno, String::ToUtf8(m_Name), false);
    return info.st_size;
}

int64_t FileStream::GetPosition() const
{
    CheckOpen();
    return ::lseek(m_Handle, 0, SEEK_CUR);
}

void FileStream::SetPosition(int64_t position)
{
    if (position < 0)
        Runtime::ThrowArgumentOutOfRange("value", "Non-negative number required.");
    Seek(position, SeekOrigin::Begin);
}

int32_t FileStream::Read(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    CheckBufferArguments(buffer, offset, count);
    CheckOpen();
    if (!m_CanRead)
        ThrowNoRead();
    // One successful call is enough: the result may be less than count, and 0 means the end of the
    // file for a non-zero count.
    ssize_t n;
    do
        n = ::read(m_Handle, buffer->Data() + offset, static_cast<size_t>(count));
    while (n < 0 && errno == EINTR);
    if (n < 0)
        ThrowForError(errno, String::ToUtf8(m_Name), false);
    return static_cast<int32_t>(n);
}

void FileStream::Write(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    CheckBufferArguments(buffer, offset, count);
    CheckOpen();
    if (!m_CanWrite)
        ThrowNoWrite();
    const uint8_t* data = buffer->Data() + offset;
    size_t left = static_cast<size_t>(count);
    // The system may take only part of the data. With count 10 and a first result of 4, the next
    // call starts 4 bytes further on with 6 left. A count of 0 makes no system call.
    while (left > 0)
    {
        const ssize_t n = ::write(m_Handle, data, left);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            ThrowForError(errno, String::ToUtf8(m_Name), false);
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
}

int64_t FileStream::Seek(int64_t offset, SeekOrigin origin)
{
    CheckOpen();
    int whence;
    switch (origin)
    {
    case SeekOrigin::Begin: whence = SEEK_SET; break;
    case SeekOrigin::Current: whence = SEEK_CUR; break;
    case SeekOrigin::End: whence = SEEK_END; break;
    default: Runtime::ThrowArgument("Invalid seek origin.");
    }
    // Computes the absolute target before moving, so a refused seek leaves the position where it
    // was. In a file of 100 bytes, End with offset -30 gives 70.
    const int64_t base = whence == SEEK_SET ? 0 : (whence == SEEK_CUR ? GetPosition() : GetLength());
    const int64_t target = base + offset;
    if (target < 0)
        ThrowIO("An attempt was made to move the position before the beginning of the stream.");
    if (target < m_AppendStart)
        ThrowIO("Unable seek backward to overwrite data that previously existed in a file opened in Append mode.");
    // Seeks from the start whatever the origin was, because target already includes the base.
    const off_t result = ::lseek(m_Handle, static_cast<off_t>(target), SEEK_SET);
    if (result < 0)
        ThrowForError(errno, String::ToUtf8(m_Name), false);
    return result;
}

void FileStream::SetLength(int64_t length)
{
    if (length < 0)
        Runtime::ThrowArgumentOutOfRange("value", "Non-negative number required.");
    CheckOpen();
    if (!m_CanWrite)
        ThrowNoWrite();
    if (length < m_AppendStart)
        ThrowIO("Unable to truncate data that previously existed in a file opened in Append mode.");
    if (::ftruncate(m_Handle, static_cast<off_t>(length)) != 0)
        ThrowForError(errno, String::ToUtf8(m_Name), false);
    // ftruncate does not move the file position. After cutting to 40 bytes, a position of 100
    // comes back to 40, so the next write leaves no gap.
    if (GetPosition() > length)
        ::lseek(m_Handle, static_cast<off_t>(length), SEEK_SET);
}

void FileStream::Flush()
{
    // Write has already handed its bytes to the system, so there is nothing to push out; this does
    // not force them to the disk.
    CheckOpen();
}

void FileStream::Close()
{
    if (m_IsOpen)
    {
        // Cleared first, so a second Close or a later Finalize does nothing. Closing the same
        // number twice could hit an unrelated file that has since been given that descriptor.
        m_IsOpen = false;
        ::close(m_Handle);
        m_Handle = -1;
    }
}

void FileStream::Finalize()
{
    Close();
}

void FileStream::RegisterClass(Runtime::ClassBuilder<FileStream>& builder)
{
    builder.Field("name", &FileStream::m_Name);
    builder.Field("append_startpos", &FileStream::m_AppendStart);
    builder.Field("handle", &FileStream::m_Handle);
    builder.Field("canread", &FileStream::m_CanRead);
    builder.Field("canwrite", &FileStream::m_CanWrite);
    builder.Field("isOpen", &FileStream::m_IsOpen);
}
} // namespace System::IO
