// A file-system handler: the file access of `FileAccessorHandler` plus the path operations of
// the files it serves. The registry (`FileSystem`) asks each mounted handler whether it claims
// a path; the handler that does answers every operation on entries of that path. Entries are
// bound with `Attach` and let go with `Release`.
//
// Ownership and threading as for `FileAccessorHandler`. The path operations from `GetParent` on
// that a handler does not override answer false, 0 or an empty value; `ToAbsolutePath` answers
// the text unchanged and `IsAbsolutePath` false. Nothing here throws.
#pragma once

#include "engine/core/Files/FileAccessorHandler.h"
#include "engine/core/Utilities/DateTime.h"

#include <cstdint>
#include <string>

struct FileEnumerationRecord;
template <class T>
class DynamicArray;

class FileSystemHandler : public FileAccessorHandler
{
public:
    // Whether this handler serves the path (the raw text, before any normalisation). Runs under
    // the registry's lock: must not block or call back into the registry.
    virtual bool ClaimsPath(const char* path) const = 0;
    virtual std::string ToAbsolutePath(const char* path);
    virtual bool IsAbsolutePath(const char* path);
    // Binds the entry to this handler for path operations and file access; a handler may
    // rewrite the entry's path first.
    virtual void Attach(FileSystemEntry& entry);
    // Called when an entry bound to this handler is destroyed.
    virtual void Release(FileSystemEntry& entry);
    // "Local", "Memory", "ArchiveRedirect", "AssetCatalog".
    virtual const char* Name() const = 0;
    // False when the path has no parent.
    virtual bool GetParent(const char* path, std::string& parent);
    // Points inside `path` at its last component.
    virtual const char* GetFileName(const char* path);
    virtual bool IsDirectory(FileSystemEntry& entry);
    virtual bool IsSymbolicLink(FileSystemEntry& entry);
    // Zero when the handler keeps no times.
    virtual DateTime LastModified(FileSystemEntry& entry);
    // Whether another writer holds the file, or a file inside the folder.
    virtual bool IsInUse(FileSystemEntry& entry);
    // `FileFlags` bits: the bits of `mask` are set to those of `value`.
    virtual bool SetFlags(FileSystemEntry& entry, uint32_t mask, uint32_t value);
    // An empty file.
    virtual bool CreateFile(FileSystemEntry& entry);
    // One level.
    virtual bool CreateDirectory(FileSystemEntry& entry);
    // A folder with the recursive flag loses its contents first; the answer is whether the
    // entry itself was removed.
    virtual bool Delete(FileSystemEntry& entry, bool recursive);
    virtual bool DeleteAll(FileSystemEntry& entry);
    // `target` names what a link points at, or the entry's own path when it is no link.
    virtual bool ResolveLink(FileSystemEntry& entry, FileSystemEntry& target);
    // A copy inside this handler; false when the handler has no copy of its own.
    virtual bool Copy(FileSystemEntry& source, FileSystemEntry& destination);
    // A rename inside this handler; on failure the source entry's error says why (10 when the
    // two lie on different devices).
    virtual bool Move(FileSystemEntry& source, FileSystemEntry& destination);
    // Appends the folder's records in the handler's order (`FileEnumerationFilter` bits drop
    // records); `cookie` is handed unchanged to nested calls.
    virtual bool Enumerate(FileSystemEntry& entry, DynamicArray<FileEnumerationRecord>& records, bool recursive,
                           void* cookie, uint32_t flags);
    virtual bool Exists(FileSystemEntry& entry);

protected:
    FileSystemHandler() = default;
};
