/*
 * Binds text paths to file system entries and drives their handlers for tests, whole-file
 * transfers, copies and moves. CopyPath walks folders by recursion and chooses for each file
 * between the handler's own copy and a copy through accessors. MovePath tries a rename first; when
 * the handlers cannot do that, it sets an existing destination aside if asked and falls back to
 * MoveByCopy. That routine calls CopyPath and touches the source only once the whole copy has
 * succeeded, so the order of copy, rename and delete must be kept.
 */
#include "engine/serialize/files/FileOperations.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Files/FileAccessor.h"
#include "engine/core/Files/FileEnumerationRecord.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "engine/core/Files/FileSystemHandler.h"
#include "engine/core/Files/LocalFileSystemHandler.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/PathUtilities.h"

#include <exception>
#include <string>
#include <vector>

namespace
{
// An error with the log's further bit 16.
constexpr int kLogErrorFlagged = kLogError | 16;

std::string AbsoluteForm(const char* path)
{
    // Without a registry the text is used as it stands, and null becomes the empty string so that
    // callers can build an entry from it.
    FileSystem* registry = GetFileSystem();
    if (registry == nullptr)
        return path != nullptr ? path : "";
    return registry->ToAbsolutePath(path);
}

// Both the path handler and the accessor handler must match before one handler is asked to copy or
// rename between two entries. Two unbound entries compare equal as well, so callers test for a
// null handler separately.
bool SameHandlers(const FileSystemEntry& a, const FileSystemEntry& b)
{
    return a.GetHandler() == b.GetHandler() && a.GetAccessorHandler() == b.GetAccessorHandler();
}

bool DeleteEntry(FileSystemEntry& entry, bool recursive)
{
    return entry.Delete(recursive);
}

void Report(const std::string& message, int mode)
{
    ReportEngineMessage(message.c_str(), 0, "", 0, mode);
}

void ReportCleanupFailure(const FileSystemEntry& source, const FileSystemEntry& destination)
{
    Report(Format("Unable to cleanup copied data after failed file move operation from '%s' to '%s'.",
                  source.GetPath(), destination.GetPath()),
           kLogError);
}

void ReportRollbackFailure(const FileSystemEntry& source, const FileSystemEntry& destination, const char* backup)
{
    Report(Format("Error while rolling data back after failed file move operation from '%s' to '%s'. Backup is "
                  "located at '%s'",
                  source.GetPath(), destination.GetPath(), backup),
           kLogErrorFlagged);
}

} // namespace

bool FolderExists(const char* path)
{
    FileSystemEntry entry(AbsoluteForm(path).c_str());
    return entry.IsDirectory() && entry.Exists();
}

bool FileExists(const char* path)
{
    FileSystemEntry entry(AbsoluteForm(path).c_str());
    return !entry.IsDirectory() && entry.Exists();
}

bool ListFolder(const char* path, std::set<std::string>& paths)
{
    FileSystem* registry = GetFileSystem();
    if (registry == nullptr)
        return true;
    // Paths are added to what the set already holds; a missing registry adds nothing.
    DynamicArray<FileEnumerationRecord> records(kMemFile);
    registry->Enumerate(path, records, false, nullptr, 0);
    for (size_t i = 0; i < records.size(); ++i)
        paths.insert(records[i].path);
    return true;
}

bool ReadWholeFile(const char* path, std::string& contents)
{
    FileSystemEntry entry(path);
    // The size is taken before the open and fixes how much is read. If the file has shrunk to 80
    // bytes from 100 by the time of the read, the count differs and the result is false with empty
    // contents.
    const uint64_t size = entry.Size();
    FileAccessor file;
    if (!file.Open(entry, kFileRead))
    {
        contents.clear();
        return false;
    }
    try
    {
        contents.resize(size_t(size));
    }
    catch (const std::exception&)
    {
        // More than this process can hold: a failure value, never an exception.
        contents.clear();
        return false;
    }
    bool ok = true;
    if (size != 0)
    {
        uint64_t count = 0;
        ok = file.Read(size, contents.data(), &count) && count == size;
    }
    file.Close();
    if (!ok)
        contents.clear();
    return ok;
}

bool WriteWholeFile(const char* path, const void* bytes, uint64_t size)
{
    FileAccessor file;
    if (!file.Open(path, kFileWrite))
        return false;
    uint64_t written = 0;
    // A size of 0 skips the write, so null bytes are accepted then and the open alone leaves an
    // empty file.
    const bool wrote = size == 0 || (file.Write(size, bytes, &written) && written == size);
    // Buffered bytes reach the file at the close: a failing close fails the write.
    const bool closed = file.Close();
    return wrote && closed;
}

bool DeletePath(const char* path)
{
    FileSystemEntry entry(path);
    return entry.Delete(true);
}

bool EnsureFolder(const char* path)
{
    const std::string absolute = AbsoluteForm(path);
    FileSystemEntry entry(absolute.c_str());
    // An existing file under this name answers false without any console message; only a failed
    // creation prints one.
    if (entry.Exists())
        return entry.IsDirectory();
    if (entry.CreateDirectory())
        return true;
    FileSystem* registry = GetFileSystem();
    LocalFileSystemHandler* local = registry != nullptr ? registry->LocalFileSystem() : nullptr;
    const std::string error = local != nullptr ? local->LastErrorText() : std::string();
    printf_console("CreateDirectory '%s' failed: %s\n", absolute.c_str(), error.c_str());
    return false;
}

uint64_t FileSize(const char* path)
{
    FileSystemEntry entry(path);
    return entry.Size();
}

bool SetPathFlags(const char* path, uint32_t mask, uint32_t value)
{
    FileSystemEntry entry(path);
    return entry.SetFlags(mask, value);
}

bool IsPathInUse(const char* path)
{
    FileSystemEntry entry(path);
    return entry.IsInUse();
}

bool ReadFileRange(const char* path, void* buffer, uint64_t offset, uint64_t size)
{
    FileAccessor file;
    if (!file.Open(path, kFileRead))
        return false;
    uint64_t count = 0;
    // A short read leaves part of the buffer unfilled: not a success.
    const bool ok = file.ReadAt(offset, size, buffer, &count) && count == size;
    file.Close();
    return ok;
}

bool CopyPath(FileSystemEntry& source, FileSystemEntry& destination, uint32_t options)
{
    FileSystemHandler* handler = source.GetHandler();
    if (handler == nullptr || destination.GetHandler() == nullptr)
        return false;
    // Only bit 1 is tested. MoveByCopy passes its options through, so kMoveReplaceDestination (2)
    // deletes nothing here: MovePath has already renamed the old destination away.
    if ((options & kCopyReplaceDestination) != 0)
        DeleteEntry(destination, true);

    if (source.IsDirectory())
    {
        destination.CreateDirectory();
        DynamicArray<FileEnumerationRecord> records(kMemFile);
        handler->Enumerate(source, records, false, nullptr, 0);
        for (size_t i = 0; i < records.size(); ++i)
        {
            // Enumeration covers one level and the recursion does the rest. Each child is bound
            // afresh from its path, so it may get another handler than its parent. Copying folder
            // "a" to "x" sends "a/c.txt" to "x/c.txt".
            FileSystemEntry child(records[i].path);
            const std::string target =
                std::string(destination.GetPath()) + "/" + handler->GetFileName(records[i].path);
            FileSystemEntry childDestination(target.c_str());
            // Stops at the first failing child and leaves the children already copied in place;
            // MoveByCopy does the cleanup when the copy is part of a move.
            if (!CopyPath(child, childDestination, kCopyReplaceDestination))
                return false;
        }
        return true;
    }

    // A handler copies only between entries it serves on both sides; otherwise the bytes are
    // passed through a pair of accessors.
    if (SameHandlers(source, destination))
        return handler->Copy(source, destination);
    return CopyFileThroughAccessors(source, destination);
}

bool CopyPath(const char* source, const char* destination, uint32_t options)
{
    FileSystemEntry from(source);
    FileSystemEntry to(destination);
    return CopyPath(from, to, options);
}

bool MovePath(FileSystemEntry& source, FileSystemEntry& destination, uint32_t options)
{
    if (source.GetHandler() == nullptr || destination.GetHandler() == nullptr)
        return false;
    if (SameHandlers(source, destination))
    {
        if (source.GetHandler()->Move(source, destination))
            return true;
        // Only "not same device" means that a copy could succeed where the rename failed. Another
        // error ends the move with nothing copied or deleted.
        if (source.GetError() != kFileErrorNotSameDevice)
            return false;
    }
    else
    {
        // Records the same error that a refused rename gives, so both ways into the copy leave the
        // source entry in the same state.
        source.SetError(kFileErrorNotSameDevice);
    }

    bool madeBackup = false;
    FileSystemEntry backup;
    // The low two bits must equal 2 exactly: options 2 and 6 make a backup, while 3 does not, and
    // its bit 1 makes CopyPath delete the destination instead.
    if ((options & 3u) == kMoveReplaceDestination && destination.Exists())
    {
        backup.Set(AppendPathNameExtension(destination.GetPath(), "bak").c_str());
        // The backup is made and undone by renames, which need one handler for both names.
        // Refusing here comes before anything has been renamed.
        if (!SameHandlers(backup, destination) || backup.GetHandler() == nullptr)
        {
            destination.SetError(kFileErrorNotSameDevice);
            return false;
        }
        if (!destination.GetHandler()->Move(destination, backup))
            return false;
        // Mask 11 covers bits 1, 2 and 8; value 3 has 1 and 2 set and 8 clear. The answer is
        // ignored, so failing to set flags does not stop the move.
        backup.SetFlags(11, 3);
        madeBackup = true;
    }

    if (MoveByCopy(source, destination, options))
    {
        // The move has succeeded by now, so a backup that cannot be deleted is reported but the
        // answer stays true.
        if (madeBackup && !DeleteEntry(backup, true))
            Report(Format("Unable to delete backup after file move operation from '%s' to '%s'.", source.GetPath(),
                          destination.GetPath()),
                   kLogError);
        return true;
    }

    if (madeBackup)
    {
        // After a failed copy MoveByCopy has already tried to delete the partial destination,
        // which frees the name for the backup. Putting it back still answers false, because the
        // move itself failed.
        if (SameHandlers(backup, destination) && backup.GetHandler()->Move(backup, destination))
            return false;
        if (!SameHandlers(backup, destination))
            backup.SetError(kFileErrorNotSameDevice);
        ReportRollbackFailure(source, destination, backup.GetPath());
    }
    return false;
}

bool MovePath(const char* source, const char* destination, uint32_t options)
{
    FileSystemEntry from(source);
    FileSystemEntry to(destination);
    return MovePath(from, to, options);
}

bool MoveByCopy(FileSystemEntry& source, FileSystemEntry& destination, uint32_t options)
{
    if (!CopyPath(source, destination, options))
    {
        // A folder copy can fail partway, so the partial tree is deleted recursively.
        if (!DeleteEntry(destination, true))
            ReportCleanupFailure(source, destination);
        return false;
    }

    if (!source.IsDirectory())
    {
        // When the source file cannot be deleted the new copy is removed instead, so a failed move
        // does not leave the file in two places.
        if (DeleteEntry(source, false))
            return true;
        if (!DeleteEntry(destination, false))
            ReportCleanupFailure(source, destination);
        return false;
    }

    // A recursive delete can stop halfway. Renaming "data" to "data.tmp" first keeps such remains
    // from standing under the source's own name, and a refused rename is noticed while the source
    // is still whole.
    FileSystemEntry moved(AppendPathNameExtension(source.GetPath(), "tmp").c_str());
    const bool same = SameHandlers(moved, source) && moved.GetHandler() != nullptr;
    if (!same)
        source.SetError(kFileErrorNotSameDevice);
    if (!same || !source.GetHandler()->Move(source, moved))
    {
        if (!DeleteEntry(destination, true))
            ReportCleanupFailure(source, destination);
        return false;
    }

    if (DeleteEntry(moved, true))
        return true;

    // The renamed source may already be partly deleted, so the source is rebuilt from the finished
    // copy at the destination. If that fails too, the destination is reported as the place where
    // the data lies.
    FileSystemEntry restored(source.GetPath());
    if (!CopyPath(destination, restored, 0))
        ReportRollbackFailure(source, destination, destination.GetPath());
    return false;
}
