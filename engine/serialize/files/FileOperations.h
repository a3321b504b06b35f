// Path-level file routines over the registry's handlers: existence tests, whole-file read and
// write, folder listing and creation, flags, and the copy and move that work across handlers.
// Paths given as text are bound through the process-wide registry (`GetFileSystem`); where a
// routine says "absolute" it uses `FileSystem::ToAbsolutePath` first.
//
// No state of their own; any thread may call them on entries it owns. Failures are false (or a
// count or size of 0), with the handler's error code in the entries; nothing throws. The copy
// and move report only the three messages documented at `MovePath` and `MoveByCopy`.
#pragma once

#include <cstdint>
#include <set>
#include <string>

class FileSystemEntry;

// Options of `CopyPath` and `MovePath`.
enum FileCopyOptions : uint32_t
{
    // Copy: delete the destination (recursively) first.
    kCopyReplaceDestination = 1,
    // Move (the low two bits equal 2): replace an existing destination, keeping it as
    // "<destination>.bak" until the move succeeded.
    kMoveReplaceDestination = 2,
};

// On the absolute form: `IsDirectory` and `Exists`.
bool FolderExists(const char* path);
// On the absolute form: `Exists` and not `IsDirectory`.
bool FileExists(const char* path);
// Inserts the full path of every direct child; always true.
bool ListFolder(const char* path, std::set<std::string>& paths);
// The whole file in one read; false (and `contents` empty) when the file cannot be opened or
// does not give exactly the size it had.
bool ReadWholeFile(const char* path, std::string& contents);
// Creates or empties the file and writes the bytes; the answer is the write's.
bool WriteWholeFile(const char* path, const void* bytes, uint64_t size);
// Recursive delete through the path's handler.
bool DeletePath(const char* path);
// On the absolute form: an existing path answers whether it is a folder; otherwise the folder
// is created (one level), and a failure prints "CreateDirectory '%s' failed: %s\n" with the
// local file system's last-error text to the console.
bool EnsureFolder(const char* path);
uint64_t FileSize(const char* path);
// `FileFlags` bits (see `FileSystemHandler::SetFlags`).
bool SetPathFlags(const char* path, uint32_t mask, uint32_t value);
bool IsPathInUse(const char* path);
// Opens for reading, reads `size` bytes at `offset`, closes; the answer is the read's.
bool ReadFileRange(const char* path, void* buffer, uint64_t offset, uint64_t size);

// Copies a file or a folder tree, across handlers too (chunks of at most 65536 bytes). Folder
// children are copied with replacement; the first failing child fails the copy.
bool CopyPath(FileSystemEntry& source, FileSystemEntry& destination, uint32_t options);
bool CopyPath(const char* source, const char* destination, uint32_t options);
// A rename when one handler can do it; otherwise `MoveByCopy`. With `kMoveReplaceDestination`
// an existing destination is first renamed to "<destination>.bak" (flags mask 11 value 3), and
// deleted after success or moved back after a failure. Reports
// "Unable to delete backup after file move operation from '%s' to '%s'." and
// "Error while rolling data back after failed file move operation from '%s' to '%s'. Backup is
// located at '%s'" as errors.
bool MovePath(FileSystemEntry& source, FileSystemEntry& destination, uint32_t options);
bool MovePath(const char* source, const char* destination, uint32_t options);
// Copy, then delete the source (a folder through a rename to "<source>.tmp" first). A failure
// removes the copy again, reporting "Unable to cleanup copied data after failed file move
// operation from '%s' to '%s'." when that fails too.
bool MoveByCopy(FileSystemEntry& source, FileSystemEntry& destination, uint32_t options);
