// The archive redirect file system ("ArchiveRedirect"): serialized files inside an asset bundle
// name the bundle's other files by paths that begin with "archive:/", while those files really
// lie in the bundle cache or wherever a bundle stream unpacked them. This handler keeps a table
// from archive path to real path and, whenever an entry is bound to an archive path, rewrites
// the entry to the real path and hands it to the handler that serves that path. It never holds
// entries or open files itself; an archive path without a redirect is bound to the registry's
// local handler unchanged (and finds nothing there).
//
// Keys: the archive path without a leading "archive:/" and without the '/' characters after
// it, compared byte for byte. The empty text and "<>" are reserved by the table and refused.
//
// One process-wide instance (`GetArchiveRedirect`), created on first use and destroyed with the
// runtime statics; it mounts itself on the process-wide registry at its first `AddRedirect`
// and stays mounted. Other instances (tests) name their registry, which must outlive them.
// Any thread may add, remove and resolve redirects: the table is locked. Nothing throws.
#pragma once

#include "engine/core/Files/FileSystemHandler.h"
#include "engine/core/Threads/Mutex.h"

#include <string>

class FileSystem;

class AssetBundleFileSystem : public FileSystemHandler
{
public:
    // Redirects through `registry`; null means the process-wide registry of the moment.
    explicit AssetBundleFileSystem(FileSystem* registry = nullptr);
    // Unmounts itself from the registry it mounted on while that registry is still the one it
    // serves.
    ~AssetBundleFileSystem() override;

    // Maps the archive path to the real path, replacing an earlier mapping; mounts the handler
    // first when it is not mounted. False (and nothing changed) for a reserved key.
    bool AddRedirect(const char* archivePath, const char* realPath);
    // The handler stays mounted when the table becomes empty.
    void RemoveRedirect(const char* archivePath);
    // The real path of an archive path; false when it has no redirect.
    bool GetRedirect(const char* archivePath, std::string& realPath) const;
    bool IsMounted() const;

    // The path begins with "archive:/".
    bool ClaimsPath(const char* path) const override;
    // An absolute path unchanged, else "archive:/" joined with it.
    std::string ToAbsolutePath(const char* path) override;
    bool IsAbsolutePath(const char* path) override;
    // Binds the entry to the real path's handler (the entry then names the real path), or to
    // the registry's local handler when the path has no redirect.
    void Attach(FileSystemEntry& entry) override;
    void Release(FileSystemEntry& entry) override;
    const char* Name() const override { return "ArchiveRedirect"; }

    // The table key of an archive path.
    static std::string MakeKey(const char* archivePath);

private:
    struct RedirectTable;

    FileSystem* Registry() const;

    RedirectTable* m_Table;
    mutable Mutex m_Lock;
    FileSystem* m_Registry;
    // The registry it mounted itself on; null while not mounted.
    FileSystem* m_MountedOn;
};

// The process-wide instance; created on first use (not mounted, empty).
AssetBundleFileSystem& GetArchiveRedirect();
