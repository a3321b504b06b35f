// The in-memory file system: files and folders kept in memory under paths that contain its
// prefix ("mem:/" for the registry's instance). Bundle streams unpack downloads into it; the
// serialized-file reader then opens those files like any other through `FileSystemEntry`.
//
// Paths map to keys: everything up to and including the first occurrence of the prefix (stored
// without its trailing '/') is dropped with the '/' characters right after it, then one
// trailing '/', and ASCII letters are lowered. So "mem:/A/b.txt" and "mem:a/B.TXT/" name the
// same file "a/b.txt". A folder's children are the keys that begin with its key and '/'.
//
// Open files are `MemoryFile` objects kept in the entry's handle; their bytes are shared,
// reference-counted `MemoryFileData`, so deleting or moving over a file that is open leaves the
// open files working on the old bytes until they close. A file open for writing refuses every
// further open; several readers may share a file.
//
// The registry owns its instance (`InstallMemoryFileSystemFactory` lets it make one); any other
// instance belongs to its creator and must outlive its entries. Any thread may call: the tree
// and its node records are guarded by the handler's recursive lock, the bytes by each data
// object's own lock. Nothing throws; failures are false or 0.
#pragma once

#include "engine/core/Files/FileSystemHandler.h"
#include "engine/core/Threads/Mutex.h"
#include "engine/core/Utilities/DateTime.h"

#include <cstdint>
#include <map>
#include <string>

class MemoryFile;
class MemoryFileData;

class MemoryFileSystem : public FileSystemHandler
{
public:
    // Node states.
    enum : int32_t
    {
        kNodeOpenForReading = 1,
        kNodeOpenForWriting = 2,
        kNodeIdle = 8,
    };
    enum : uint64_t { kBlockSize = 8192 };

    // `prefix` loses one trailing '/': "mem:/" gives "mem:".
    explicit MemoryFileSystem(const char* prefix);
    // Drops every node's data reference.
    ~MemoryFileSystem() override;

    bool Open(FileSystemEntry& entry, int mode) override;
    bool ReadAt(FileSystemEntry& entry, uint64_t offset, uint64_t size, void* buffer, uint64_t* count) override;
    bool Read(FileSystemEntry& entry, uint64_t size, void* buffer, uint64_t* count) override;
    bool WriteAt(FileSystemEntry& entry, uint64_t offset, uint64_t size, const void* buffer,
                 uint64_t* count) override;
    bool Write(FileSystemEntry& entry, uint64_t size, const void* buffer, uint64_t* count) override;
    bool Close(FileSystemEntry& entry) override;
    bool Seek(FileSystemEntry& entry, int64_t offset, int origin) override;
    uint64_t Position(FileSystemEntry& entry) override;
    bool SetLength(FileSystemEntry& entry, uint64_t length) override;
    // The open file's size, else the stored size (0 for folders and missing files).
    uint64_t Size(FileSystemEntry& entry) override;

    // The path contains the prefix anywhere.
    bool ClaimsPath(const char* path) const override;
    std::string ToAbsolutePath(const char* path) override;
    // The path begins with the prefix.
    bool IsAbsolutePath(const char* path) override;
    void Attach(FileSystemEntry& entry) override;
    void Release(FileSystemEntry& entry) override;
    const char* Name() const override { return "Memory"; }
    // The path without its last component; whether a node exists for it.
    bool GetParent(const char* path, std::string& parent) override;
    const char* GetFileName(const char* path) override;
    bool IsDirectory(FileSystemEntry& entry) override;
    DateTime LastModified(FileSystemEntry& entry) override;
    // A file open for writing.
    bool IsInUse(FileSystemEntry& entry) override;
    // True only when it made the (empty) file.
    bool CreateFile(FileSystemEntry& entry) override;
    // One level; parents are neither required nor made. False when the node exists.
    bool CreateDirectory(FileSystemEntry& entry) override;
    // A folder with children goes only when recursive (with them).
    bool Delete(FileSystemEntry& entry, bool recursive) override;
    // Renames a file (never a folder); a destination file is replaced unless it is open for
    // writing. Files open on the source keep their bytes.
    bool Move(FileSystemEntry& source, FileSystemEntry& destination) override;
    // Children in key order (all descendants when recursive); records name the full path
    // (prefix, '/', key) when the given path began with the prefix, else the bare key.
    bool Enumerate(FileSystemEntry& entry, DynamicArray<FileEnumerationRecord>& records, bool recursive,
                   void* cookie, uint32_t flags) override;
    bool Exists(FileSystemEntry& entry) override;

    // Gives the path fresh single-block data with room for `capacity` bytes (size 0), making
    // the node when missing; open files keep the old bytes and the node's state is kept. False
    // only when memory ran out or the path names the root.
    bool SetFileCapacity(const char* path, uint64_t capacity);

    const std::string& GetPrefix() const { return m_Prefix; }
    // The tree key of a path (see the top of this header).
    std::string MakeKey(const char* path) const;

private:
    struct Node
    {
        // One reference; null for a folder.
        MemoryFileData* data;
        DateTime modified;
        int32_t state;
    };
    using Tree = std::map<std::string, Node>;

    static MemoryFile* OpenFileOf(FileSystemEntry& entry);
    // Inserts a node; a file node gets fresh block data (end() when that memory is missing).
    Tree::iterator AddNode(const std::string& key, bool withData);
    void EraseNode(Tree::iterator it);
    // The first descendant of `key` (the root's are all nodes); descendants are contiguous.
    Tree::iterator FirstDescendant(const std::string& key);
    static bool IsDescendant(const std::string& key, const std::string& folderKey);

    Tree m_Tree;
    mutable Mutex m_Lock;
    std::string m_Prefix;
};

// Lets registries built by `CreateFileSystem` own a `MemoryFileSystem` with the prefix "mem:/".
// Main thread, at process set-up, before `CreateFileSystem`.
void InstallMemoryFileSystemFactory();
