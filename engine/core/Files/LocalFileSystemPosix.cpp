/*
 * Serves local files by turning entry operations into C stream and POSIX calls. Opening stores a
 * stream as the entry's handle; reading, writing and seeking need that stream, while size,
 * existence, deletion and listing go by the entry's path and work with nothing open. Operations
 * that must not disturb the caller's entry, such as the in-use test and copying, build temporary
 * entries bound straight to this handler, bypassing the registry. Folder operations recurse
 * through listing records. The application folders are derived from one process-wide path and from
 * the user's home.
 */
#include "engine/core/Files/LocalFileSystemPosix.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Files/FileAccessor.h"
#include "engine/core/Files/FileEnumerationRecord.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/PathUtilities.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <pwd.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace
{
// One more than the longest target accepted, because `readlink` writes no terminator and room for
// it must remain.
constexpr size_t kLinkTargetCapacity = 1024;

FILE* StreamOf(const FileSystemEntry& entry)
{
    return static_cast<FILE*>(entry.GetHandle());
}

bool IsLink(const char* path)
{
    struct stat status;
    // `lstat` looks at the link itself; `stat`, as used for folders below, would report on its
    // target, and a dangling link would seem to be missing.
    return lstat(path, &status) == 0 && S_ISLNK(status.st_mode);
}

bool IsFolder(const char* path)
{
    struct stat status;
    return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

// Marks the stream's error, if any, on the entry; true without one.
bool CheckStream(FileSystemEntry& entry, FILE* stream, int error)
{
    // A short count alone is no error: at the end of the file `ferror` stays clear and the call
    // succeeds. Only a real stream error is put on the entry.
    if (!ferror(stream))
        return true;
    entry.SetError(LocalFileSystemPosix::ErrorFromErrno(error != 0 ? error : EIO));
    // The error flag is sticky, so without this a later successful operation on the same stream
    // would be reported as failed too.
    clearerr(stream);
    return false;
}

// Reads up to `size` bytes from the stream's position; the count is what arrived.
bool ReadFromStream(FileSystemEntry& entry, FILE* stream, uint64_t size, void* buffer, uint64_t* count)
{
    // Reset so that a number left by an earlier call is not blamed on this read; if the library
    // sets none, `CheckStream` falls back to EIO.
    errno = 0;
    const size_t done = size == 0 || buffer == nullptr ? 0 : fread(buffer, 1, size_t(size), stream);
    if (count != nullptr)
        *count = done;
    return CheckStream(entry, stream, errno);
}

bool SeekStream(FileSystemEntry& entry, FILE* stream, uint64_t offset)
{
    // The range is tested before the cast: `off_t` is signed, and an offset above INT64_MAX would
    // turn negative. That case never reaches `fseeko`, so errno says nothing about it and EINVAL
    // is supplied instead.
    if (offset > uint64_t(INT64_MAX) || fseeko(stream, off_t(offset), SEEK_SET) != 0)
    {
        entry.SetError(LocalFileSystemPosix::ErrorFromErrno(offset > uint64_t(INT64_MAX) ? EINVAL : errno));
        return false;
    }
    return true;
}

// The text and the lock that guards it; both the setter and the getter hold the lock while they
// copy the string.
struct ApplicationPathText
{
    Mutex mutex;
    std::string text;
};

ApplicationPathText& TheApplicationPath()
{
    // Built on first use, so it is ready even when called during the start-up of other static
    // objects.
    static ApplicationPathText path;
    return path;
}
} // namespace

LocalFileSystemPosix::LocalFileSystemPosix() = default;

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

// ---- File access ----------------------------------------------------------------------------

bool LocalFileSystemPosix::Open(FileSystemEntry& entry, int mode)
{
    // Indexed by the mode, hence the range check below. The 'e' asks for close-on-exec, so that
    // child programs do not inherit the descriptor.
    static const char* const kModes[] = {"rbe", "wbe", "r+be", "abe"};
    if (mode < kFileRead || mode > kFileAppend)
        return false;
    errno = 0;
    FILE* stream = fopen(entry.GetPath(), kModes[mode]);
    // "r+" never creates a file, so a failed read-write open is tried again with "w+", which does.
    // The error reported is then that of the second attempt.
    if (stream == nullptr && mode == kFileReadWrite)
    {
        errno = 0;
        stream = fopen(entry.GetPath(), "w+be");
    }
    const int error = stream != nullptr ? 0 : (errno != 0 ? errno : EIO);
    // The initial position of an append stream is left to the library; seeking makes `Position`
    // answer the file's length from the start, for example 100 for a file of 100 bytes.
    if (stream != nullptr && mode == kFileAppend)
        fseeko(stream, 0, SEEK_END);
    entry.SetHandle(stream);
    entry.SetHandlers(this, this);
    entry.SetError(ErrorFromErrno(error));
    return entry.GetError() == kFileErrorNone;
}

bool LocalFileSystemPosix::ReadAt(FileSystemEntry& entry, uint64_t offset, uint64_t size, void* buffer,
                                  uint64_t* count)
{
    if (count != nullptr)
        *count = 0;
    FILE* stream = StreamOf(entry);
    if (stream == nullptr || !SeekStream(entry, stream, offset))
        return false;
    // With a 100-byte file, 20 bytes asked at offset 90 give a count of 10 and true; at offset 100
    // they give 0 and true. Callers must look at the count to notice the end.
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
    // Unlike `ReadAt`, reaching the end answers false, so a loop can run until the call fails; the
    // entry's error stays unchanged there, which tells the end from a failed read.
    return ok && done > 0;
}

bool LocalFileSystemPosix::WriteAt(FileSystemEntry& entry, uint64_t offset, uint64_t size, const void* buffer,
                                   uint64_t* count)
{
    if (count != nullptr)
        *count = 0;
    FILE* stream = StreamOf(entry);
    if (stream == nullptr || !SeekStream(entry, stream, offset))
        return false;
    return Write(entry, size, buffer, count);
}

bool LocalFileSystemPosix::Write(FileSystemEntry& entry, uint64_t size, const void* buffer, uint64_t* count)
{
    if (count != nullptr)
        *count = 0;
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return false;
    errno = 0;
    const size_t done = size == 0 || buffer == nullptr ? 0 : fwrite(buffer, 1, size_t(size), stream);
    if (count != nullptr)
        *count = done;
    // True means the stream took the bytes, which may still sit in its buffer; a full disk can
    // first show up when the stream is flushed or closed.
    return CheckStream(entry, stream, errno);
}

bool LocalFileSystemPosix::Close(FileSystemEntry& entry)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return true;
    entry.SetError(kFileErrorNone);
    // Cleared before `fclose`, which ends the stream even when it fails; keeping the handle would
    // let a second close use a dead stream.
    entry.SetHandle(nullptr);
    // Closing flushes what is still buffered, so the result matters to anyone who wrote.
    if (fclose(stream) != 0)
        entry.SetError(ErrorFromErrno(errno != 0 ? errno : EIO));
    return entry.GetError() == kFileErrorNone;
}

bool LocalFileSystemPosix::Seek(FileSystemEntry& entry, int64_t offset, int origin)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return false;
    // An origin other than current or end counts as the start. The entry's error is not set here,
    // unlike the seek inside `ReadAt` and `WriteAt`.
    const int whence = origin == kSeekCurrent ? SEEK_CUR : origin == kSeekEnd ? SEEK_END : SEEK_SET;
    return fseeko(stream, off_t(offset), whence) == 0;
}

uint64_t LocalFileSystemPosix::Position(FileSystemEntry& entry)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return 0;
    const off_t position = ftello(stream);
    return position < 0 ? 0 : uint64_t(position);
}

bool LocalFileSystemPosix::SetLength(FileSystemEntry& entry, uint64_t length)
{
    if (length > uint64_t(INT64_MAX))
        return false;
    // Buffered writes go out before the cut. With 10 bytes buffered for a new file and a length of
    // 4, truncating first would let the later flush grow the file back to 10.
    if (FILE* stream = StreamOf(entry))
        fflush(stream);
    return truncate(entry.GetPath(), off_t(length)) == 0;
}

uint64_t LocalFileSystemPosix::Size(FileSystemEntry& entry)
{
    struct stat status;
    // Asks the file system, not the stream, so bytes still buffered in an open stream are not
    // counted; a missing file answers 0 just like an empty one.
    if (stat(entry.GetPath(), &status) != 0)
        return 0;
    return uint64_t(status.st_size);
}

// ---- Paths ----------------------------------------------------------------------------------

bool LocalFileSystemPosix::ClaimsPath(const char*) const
{
    return true;
}

std::string LocalFileSystemPosix::ToAbsolutePath(const char* path)
{
    if (path == nullptr)
        path = "";
    if (IsAbsolutePath(path))
        return path;
    // The rest after '~' keeps its slash: with the home "/home/u", "~/a" becomes "/home/u/a".
    if (path[0] == '~')
        return HomeFolder() + (path + 1);
    return AppendPathName(FileSystem::GetCurrentFolder(), path);
}

bool LocalFileSystemPosix::IsAbsolutePath(const char* path)
{
    return path != nullptr && path[0] == '/';
}

void LocalFileSystemPosix::Attach(FileSystemEntry& entry)
{
    entry.SetHandlers(this, this);
}

void LocalFileSystemPosix::Release(FileSystemEntry&)
{
}

const char* LocalFileSystemPosix::Name() const
{
    return "Local";
}

bool LocalFileSystemPosix::GetParent(const char* path, std::string& parent)
{
    std::string text = path != nullptr ? path : "";
    ConvertBackslashes(text);
    // Trailing slashes go first, so "/a/b/" yields "/a" and not "/a/b". "/a" yields an empty
    // parent with true, while "a" and "/" have no slash left and yield false.
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    const size_t slash = text.rfind('/');
    if (slash == std::string::npos)
    {
        parent.clear();
        return false;
    }
    parent = text.substr(0, slash);
    return true;
}

const char* LocalFileSystemPosix::GetFileName(const char* path)
{
    if (path == nullptr)
        return "";
    // A forward slash wins wherever it stands: "a/b\c" gives "b\c". The result points into `path`
    // and lives only as long as it does.
    if (const char* slash = strrchr(path, '/'))
        return slash + 1;
    if (const char* backslash = strrchr(path, '\\'))
        return backslash + 1;
    return path;
}

bool LocalFileSystemPosix::IsDirectory(FileSystemEntry& entry)
{
    return IsFolder(entry.GetPath());
}

bool LocalFileSystemPosix::IsSymbolicLink(FileSystemEntry& entry)
{
    return IsLink(entry.GetPath());
}

DateTime LocalFileSystemPosix::LastModified(FileSystemEntry& entry)
{
    DateTime time;
    ClearDateTime(time);
    struct stat status;
    if (stat(entry.GetPath(), &status) == 0)
        DateTimeFromSeconds(int64_t(status.st_mtime), time);
    return time;
}

bool LocalFileSystemPosix::IsInUse(FileSystemEntry& entry)
{
    const std::string path = ToAbsolutePath(entry.GetPath());
    // A separate entry, so that the test below neither replaces the caller's open stream nor
    // changes its error.
    FileSystemEntry target;
    target.Set(path.c_str(), *this);
    if (IsFolder(path.c_str()) && Exists(target))
    {
        DynamicArray<FileEnumerationRecord> records(kMemFile);
        // Only one level is listed, because the call on each child descends by itself; the first
        // file in use ends the search.
        Enumerate(target, records, false, nullptr, 0);
        for (size_t i = 0; i < records.size(); ++i)
        {
            FileSystemEntry child;
            child.Set(records[i].path, *this);
            if (IsInUse(child))
                return true;
        }
        return false;
    }
    if (!Exists(target))
        return false;

    if (!Open(target, kFileRead))
        return true;
    FILE* stream = StreamOf(target);
    const int descriptor = fileno(stream);
    // Asks for an exclusive lock without waiting: failure means that it could not be had at once.
    // Such locks are advisory, so a program that writes without taking one goes unnoticed.
    const bool locked = flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    if (locked)
        flock(descriptor, LOCK_UN);
    Close(target);
    return !locked;
}

bool LocalFileSystemPosix::SetFlags(FileSystemEntry&, uint32_t, uint32_t)
{
    return true;
}

bool LocalFileSystemPosix::CreateFile(FileSystemEntry& entry)
{
    FILE* stream = fopen(entry.GetPath(), "we");
    if (stream == nullptr)
        return false;
    fclose(stream);
    return true;
}

bool LocalFileSystemPosix::CreateDirectory(FileSystemEntry& entry)
{
    return mkdir(entry.GetPath(), 0755) == 0;
}

bool LocalFileSystemPosix::Delete(FileSystemEntry& entry, bool recursive)
{
    const char* path = entry.GetPath();
    // `IsDirectory` follows links, so the link test is what keeps a link to a folder from having
    // its target's contents deleted.
    if (!IsDirectory(entry) || IsLink(path))
        return unlink(path) == 0;

    if (recursive)
    {
        DynamicArray<FileEnumerationRecord> records(kMemFile);
        // One level is enough, since `Delete` recurses per child and so empties the deepest
        // folders first. Results of the children are ignored: anything left behind makes `rmdir`
        // fail, and that is the answer.
        Enumerate(entry, records, false, nullptr, 0);
        for (size_t i = 0; i < records.size(); ++i)
        {
            // Bound to this handler directly: the contents of a local folder are local.
            FileSystemEntry child;
            child.Set(records[i].path, *this);
            Delete(child, true);
        }
    }
    return rmdir(path) == 0;
}

bool LocalFileSystemPosix::DeleteAll(FileSystemEntry& entry)
{
    Delete(entry, true);
    return true;
}

bool LocalFileSystemPosix::ResolveLink(FileSystemEntry& entry, FileSystemEntry& target)
{
    if (!IsLink(entry.GetPath()))
    {
        target.Set(entry.GetPath(), *this);
        return true;
    }
    char text[kLinkTargetCapacity];
    const ssize_t length = readlink(entry.GetPath(), text, sizeof(text));
    // A full buffer may mean a cut target, so a length of 1024 is refused; 1023 still leaves a
    // byte for the terminator.
    if (length < 0 || size_t(length) >= sizeof(text))
        return false;
    text[length] = '\0';
    target.Set(text, *this);
    return true;
}

bool LocalFileSystemPosix::Copy(FileSystemEntry& source, FileSystemEntry& destination)
{
    // Fresh entries keep the copy away from any stream open on the caller's entries, and bind both
    // ends to this handler.
    FileSystemEntry from;
    from.Set(source.GetPath(), *this);
    FileSystemEntry to;
    to.Set(destination.GetPath(), *this);

    return CopyFileThroughAccessors(from, to);
}

bool LocalFileSystemPosix::Move(FileSystemEntry& source, FileSystemEntry& destination)
{
    const std::string from = ToAbsolutePath(source.GetPath());
    const std::string to = ToAbsolutePath(destination.GetPath());
    errno = 0;
    // `rename` replaces an existing destination file. It cannot cross devices; EXDEV then becomes
    // the not-same-device code on the source entry, and the destination's error is untouched.
    const int error = rename(from.c_str(), to.c_str()) == 0 ? 0 : (errno != 0 ? errno : EIO);
    source.SetError(ErrorFromErrno(error));
    return source.GetError() == kFileErrorNone;
}

bool LocalFileSystemPosix::Enumerate(FileSystemEntry& entry, DynamicArray<FileEnumerationRecord>& records,
                                     bool recursive, void* cookie, uint32_t flags)
{
    DIR* folder = opendir(entry.GetPath());
    if (folder == nullptr)
        return false;
    std::string prefix = entry.GetPath();
    if (prefix.empty() || prefix.back() != '/')
        prefix += '/';

    // Failures leave the loop by `break` rather than by returning, so that the folder is closed on
    // the way out. Records gathered until then stay in the array.
    bool ok = true;
    while (dirent* item = readdir(folder))
    {
        const char* name = item->d_name;
        if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
            continue;
        const std::string path = prefix + name;
        // A record never names a path other than the listed one: a path that does not fit
        // fails the listing (this also ends link cycles, whose paths only grow).
        if (path.size() >= size_t(FileEnumerationRecord::kPathCapacity))
        {
            ok = false;
            break;
        }
        FileEnumerationRecord& record = records.EmplaceBack();
        // Zeroed because the queries below may fail: a dangling link keeps a zero time and no
        // folder mark, yet is still listed.
        memset(&record, 0, sizeof(record));
        memcpy(record.path, path.c_str(), path.size() + 1);
        struct stat status;
        // This query follows links and the next one does not, so a link to a folder is marked both
        // as a folder and as a link.
        if (stat(record.path, &status) == 0)
        {
            record.isDirectory = S_ISDIR(status.st_mode) ? 1 : 0;
            DateTimeFromSeconds(int64_t(status.st_mtime), record.modified);
        }
        struct stat linkStatus;
        if (lstat(record.path, &linkStatus) == 0)
            record.isSymbolicLink = S_ISLNK(linkStatus.st_mode) ? 1 : 0;
        record.isHidden = name[0] == '.' ? 1 : 0;

        // Filtering comes before the descent: a dropped folder also hides everything below it.
        if (IsDroppedByEnumerationFilter(record, name, flags))
        {
            records.PopBack();
            continue;
        }
        if (recursive && record.isDirectory != 0)
        {
            FileSystemEntry child;
            // Uses the local `path`, not `record`: nested calls append to the same array, which
            // may move its elements, so the reference must not be used after them.
            child.Set(path.c_str(), *this);
            if (!Enumerate(child, records, true, cookie, flags))
            {
                ok = false;
                break;
            }
        }
    }
    closedir(folder);
    return ok;
}

bool LocalFileSystemPosix::Exists(FileSystemEntry& entry)
{
    return access(entry.GetPath(), F_OK) == 0;
}

// ---- Application folders --------------------------------------------------------------------

void LocalFileSystemPosix::SetApplicationPath(const char* path)
{
    ApplicationPathText& text = TheApplicationPath();
    Mutex::AutoLock lock(text.mutex);
    text.text = path != nullptr ? path : "";
}

std::string LocalFileSystemPosix::ApplicationPath()
{
    ApplicationPathText& text = TheApplicationPath();
    Mutex::AutoLock lock(text.mutex);
    return text.text;
}

std::string LocalFileSystemPosix::ApplicationContentsPath()
{
    // With the application at "/opt/game/app", the contents folder is "/opt/game", the data folder
    // "/opt/game/Data" and the managed folder "/opt/game/Data/Managed".
    return DeleteLastPathNameComponent(ApplicationPath());
}

std::string LocalFileSystemPosix::ManagedFolder()
{
    return AppendPathName(DataFolder(), "Managed");
}

std::string LocalFileSystemPosix::DataFolder()
{
    return AppendPathName(ApplicationContentsPath(), "Data");
}

std::string LocalFileSystemPosix::TemporaryCacheFolder()
{
    const std::string userData = UserDataFolder();
    if (userData.empty())
        return userData;
    const std::string path = AppendPathName(userData, "Caches");
    FileSystemEntry folder;
    folder.Set(ToAbsolutePath(path.c_str()).c_str(), *this);
    // A failed creation is only logged; the path is returned all the same, so a result that is not
    // empty does not prove that the folder exists.
    if (!Exists(folder) && !CreateDirectory(folder))
        printf_console("CreateDirectory '%s' failed: %s\n", folder.GetPath(), LastErrorText().c_str());
    return path;
}

std::string LocalFileSystemPosix::UserDataFolder()
{
    return UserConfigFolder();
}

std::string LocalFileSystemPosix::UserConfigFolder()
{
    // Reads HOME on each call, without the cache or the password database that `HomeFolder` uses.
    const char* home = getenv("HOME");
    if (home == nullptr || home[0] == '\0')
        return std::string();
    const std::string path = AppendPathName(home, ".config/nuvra3d");
    const std::string absolute = ToAbsolutePath(path.c_str());
    if (!IsFolder(absolute.c_str()) || access(absolute.c_str(), F_OK) != 0)
    {
        printf_console("Creating user config folder: %s\n", path.c_str());
        // Mode 0700 keeps the folder private to the user. The result is not checked, and the path
        // is returned either way.
        mkdir(absolute.c_str(), 0700);
    }
    return path;
}

std::string LocalFileSystemPosix::LastErrorText()
{
    return std::string();
}

std::string LocalFileSystemPosix::HomeFolder()
{
    Mutex::AutoLock lock(m_HomeMutex);
    // Once a home is found, later changes to HOME have no effect; an empty result is not kept as
    // an answer, and the next call looks again.
    if (!m_HomeFolder.empty())
        return m_HomeFolder;
    if (const char* home = getenv("HOME"))
    {
        m_HomeFolder = home;
    }
    else
    {
        struct passwd record;
        struct passwd* found = nullptr;
        // Holds the strings that `record` points to, so the folder must be copied into the member
        // before this buffer goes away.
        std::vector<char> buffer(16384);
        if (getpwuid_r(getuid(), &record, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
            found->pw_dir != nullptr)
            m_HomeFolder = found->pw_dir;
    }
    return m_HomeFolder;
}
