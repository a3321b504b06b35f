// A file-system handler: the file access of `FileAccessorHandler` plus the path operations of
// the files it serves. The registry (`FileSystem`) asks each mounted handler whether it claims
// a path; the handler that does answers every operation on entries of that path. Entries are
// bound with `Attach` and let go with `Release`.
//
// Ownership and threading as for `FileAccessorHandler`. The path operations a handler does not
// override answer false.
#pragma once

#include "engine/core/Files/FileAccessorHandler.h"

class FileSystemHandler : public FileAccessorHandler
{
public:
    // Whether this handler serves the path (the raw text, before any normalisation).
    virtual bool ClaimsPath(const char* path) const = 0;
    // Binds the entry to this handler for path operations and file access.
    virtual void Attach(FileSystemEntry& entry);
    // Called when an entry bound to this handler is destroyed.
    virtual void Release(FileSystemEntry& entry);
    virtual const char* Name() const = 0;
    virtual bool IsDirectory(FileSystemEntry& entry);
    // A folder with the recursive flag loses its contents first; the answer is whether the
    // entry itself was removed.
    virtual bool Delete(FileSystemEntry& entry, bool recursive);
    virtual bool Exists(FileSystemEntry& entry);

protected:
    FileSystemHandler() = default;
};
