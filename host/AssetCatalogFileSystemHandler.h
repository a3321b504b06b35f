// Read-only files from the application's asset catalog: every path that begins with the root
// prefix ("res:") names the data asset whose name follows the prefix and any "/" after it
// ("res://intro" is the asset "intro"). Reads stop at the asset's end, writes and every
// file-management operation fail, and on a system before 9.0 (no data assets) every lookup logs
// "Asset catalog file system is since iOS9 (path: \"<path>\")" and finds nothing. An open asset
// belongs to the entry that opened it; the handler keeps no other state, so any thread may read.
#pragma once

#include "engine/core/Files/FileSystemHandler.h"

#include <string>

class AssetCatalogFileSystemHandler : public FileSystemHandler
{
public:
    explicit AssetCatalogFileSystemHandler(const char* rootPrefix);
    ~AssetCatalogFileSystemHandler() override;

    bool Open(FileSystemEntry& entry, int mode) override;
    bool ReadAt(FileSystemEntry& entry, uint64_t offset, uint64_t size, void* buffer, uint64_t* count) override;
    bool Read(FileSystemEntry& entry, uint64_t size, void* buffer, uint64_t* count) override;
    bool WriteAt(FileSystemEntry& entry, uint64_t offset, uint64_t size, const void* buffer,
                 uint64_t* count) override;
    bool Write(FileSystemEntry& entry, uint64_t size, const void* buffer, uint64_t* count) override;
    bool Close(FileSystemEntry& entry) override;
    // Origin 1 from the start, 2 from the position, 3 back from the end, any other to 0; false
    // (position kept) beyond the end.
    bool Seek(FileSystemEntry& entry, int64_t offset, int origin) override;
    uint64_t Position(FileSystemEntry& entry) override;
    bool SetLength(FileSystemEntry& entry, uint64_t length) override;
    uint64_t Size(FileSystemEntry& entry) override;

    bool ClaimsPath(const char* path) const override;
    std::string ToAbsolutePath(const char* path) override;
    bool IsAbsolutePath(const char* path) override;
    void Attach(FileSystemEntry& entry) override;
    void Release(FileSystemEntry& entry) override;
    const char* Name() const override { return "AssetCatalog"; }
    bool Exists(FileSystemEntry& entry) override;

private:
    std::string m_Root;
};

// The "res:" handler of the player: mounted at the start, unmounted and deleted at clean-up.
void MountAssetCatalogFileSystem();
void UnmountAssetCatalogFileSystem();
