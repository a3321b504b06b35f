/*
 * Serves file operations out of data assets held in memory. Open finds the asset named by the path
 * and hangs an OpenAsset record on the entry's handle; reads, seeks and position queries work on
 * that record, and Close deletes it. Size and Exists can also answer for an entry that is not
 * open, by looking the asset up again. One shared handler, kept in gResHandler, is mounted and
 * unmounted by the two functions at the end.
 */
#include "host/AssetCatalogFileSystemHandler.h"

#include "engine/core/Files/FileSystem.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/PathUtilities.h"
#include "platform/ios/NSDataAsset.h"

#include <cstring>
#include <memory>

namespace
{
struct OpenAsset
{
    std::shared_ptr<NSDataAsset> asset;
    // Points into the data of the asset above and owns nothing; it is good only while that
    // reference is held.
    const uint8_t* bytes = nullptr;
    uint64_t length = 0;
    uint64_t position = 0;
};

OpenAsset* OpenAssetOf(FileSystemEntry& entry)
{
    return static_cast<OpenAsset*>(entry.GetHandle());
}

// Null means not mounted; the mount and unmount functions both rely on this.
AssetCatalogFileSystemHandler* gResHandler = nullptr;
} // namespace

AssetCatalogFileSystemHandler::AssetCatalogFileSystemHandler(const char* rootPrefix)
    : m_Root(rootPrefix != nullptr ? rootPrefix : "")
{
}

AssetCatalogFileSystemHandler::~AssetCatalogFileSystemHandler() = default;

// The asset a path names: the part after the prefix and the slashes that follow it.
static std::shared_ptr<NSDataAsset> LookUpCatalogAsset(const std::string& root, const char* path)
{
    size_t i = 0;
    while (path[i] != '\0' && i < root.size() && path[i] == root[i])
        ++i;
    while (path[i] == '/')
        ++i;
    if (!NSDataAsset::classAvailable())
    {
        const std::string message =
            std::string("Asset catalog file system is since iOS9 (path: \"") + path + "\")";
        NUVRA_LOG_MSG(message.c_str());
        return nullptr;
    }
    std::shared_ptr<NSDataAsset> asset = NSDataAsset::initWithName(path + i);
    return asset;
}

bool AssetCatalogFileSystemHandler::Open(FileSystemEntry& entry, int mode)
{
    if (mode != kFileRead)
        return false;
    std::shared_ptr<NSDataAsset> asset = LookUpCatalogAsset(m_Root, entry.GetPath());
    if (asset == nullptr)
        return false;
    auto* record = new OpenAsset();
    // Pointer and length are taken before the move below, which leaves the local reference empty.
    record->bytes = asset->data().data();
    record->length = asset->data().size();
    record->asset = std::move(asset);
    entry.SetHandlers(this, this);
    entry.SetHandle(record);
    return true;
}

bool AssetCatalogFileSystemHandler::ReadAt(FileSystemEntry& entry, uint64_t offset, uint64_t size, void* buffer,
                                           uint64_t* count)
{
    OpenAsset* record = OpenAssetOf(entry);
    if (record == nullptr || record->asset == nullptr)
        return false;
    // An offset past the end gives 0 instead of an unsigned wrap-around. With a 10-byte asset,
    // offset 8 and size 5 read 2 bytes; offset 12 reads none, and the call still returns true, so
    // callers must look at the count.
    const uint64_t available = offset <= record->length ? record->length - offset : 0;
    const uint64_t read = size < available ? size : available;
    if (read > 0)
        std::memcpy(buffer, record->bytes + offset, read);
    if (count != nullptr)
        *count = read;
    // A read at an explicit offset moves the position too. Read depends on this to advance, since
    // it only passes the stored position on.
    record->position = offset + read;
    return true;
}

bool AssetCatalogFileSystemHandler::Read(FileSystemEntry& entry, uint64_t size, void* buffer, uint64_t* count)
{
    const OpenAsset* record = OpenAssetOf(entry);
    return record != nullptr && ReadAt(entry, record->position, size, buffer, count);
}

bool AssetCatalogFileSystemHandler::WriteAt(FileSystemEntry&, uint64_t, uint64_t, const void*, uint64_t*)
{
    return false;
}

bool AssetCatalogFileSystemHandler::Write(FileSystemEntry&, uint64_t, const void*, uint64_t*)
{
    return false;
}

bool AssetCatalogFileSystemHandler::Close(FileSystemEntry& entry)
{
    OpenAsset* record = OpenAssetOf(entry);
    // An entry that is not open, or is closed a second time, gives false.
    if (record == nullptr)
        return false;
    delete record;
    entry.SetHandle(nullptr);
    entry.SetError(kFileErrorNone);
    return true;
}

bool AssetCatalogFileSystemHandler::Seek(FileSystemEntry& entry, int64_t offset, int origin)
{
    OpenAsset* record = OpenAssetOf(entry);
    if (record == nullptr || record->asset == nullptr)
        return false;
    uint64_t position = 0;
    switch (origin)
    {
    case kSeekBegin: position = static_cast<uint64_t>(offset); break;
    // Negative offsets work through unsigned wrap-around: from position 3, -2 gives 1, while -5
    // wraps to a huge number that the length test below rejects.
    case kSeekCurrent: position = record->position + static_cast<uint64_t>(offset); break;
    // The offset counts backwards from the end: length 10 and offset 4 give position 6.
    case kSeekEnd: position = record->length - static_cast<uint64_t>(offset); break;
    default: position = 0; break;
    }
    // One comparison covers both ends, as a position before the start has wrapped to a large
    // value. The length itself is allowed, and reads there return 0 bytes.
    if (position > record->length)
        return false;
    record->position = position;
    return true;
}

uint64_t AssetCatalogFileSystemHandler::Position(FileSystemEntry& entry)
{
    const OpenAsset* record = OpenAssetOf(entry);
    return record != nullptr ? record->position : 0;
}

bool AssetCatalogFileSystemHandler::SetLength(FileSystemEntry&, uint64_t)
{
    return false;
}

uint64_t AssetCatalogFileSystemHandler::Size(FileSystemEntry& entry)
{
    if (const OpenAsset* record = OpenAssetOf(entry))
        return record->length;
    // Without an open record the size comes from a fresh lookup; a missing asset counts as 0, the
    // same as an empty one.
    const std::shared_ptr<NSDataAsset> asset = LookUpCatalogAsset(m_Root, entry.GetPath());
    return asset != nullptr ? asset->data().size() : 0;
}

bool AssetCatalogFileSystemHandler::ClaimsPath(const char* path) const
{
    // The comparison is case-sensitive and covers the prefix only; an empty root would claim every
    // non-null path.
    return path != nullptr && std::strncmp(path, m_Root.c_str(), m_Root.size()) == 0;
}

std::string AssetCatalogFileSystemHandler::ToAbsolutePath(const char* path)
{
    return AppendPathName(m_Root, path != nullptr ? path : "");
}

bool AssetCatalogFileSystemHandler::IsAbsolutePath(const char* path)
{
    return ClaimsPath(path);
}

void AssetCatalogFileSystemHandler::Attach(FileSystemEntry& entry)
{
    // Only routes the entry's later calls here; no asset is looked up and the handle is not
    // touched.
    entry.SetHandlers(this, this);
}

void AssetCatalogFileSystemHandler::Release(FileSystemEntry&) {}

bool AssetCatalogFileSystemHandler::Exists(FileSystemEntry& entry)
{
    return LookUpCatalogAsset(m_Root, entry.GetPath()) != nullptr;
}

void MountAssetCatalogFileSystem()
{
    FileSystem* registry = GetFileSystem();
    // A second call keeps the handler already mounted.
    if (registry == nullptr || gResHandler != nullptr)
        return;
    gResHandler = new AssetCatalogFileSystemHandler("res:");
    registry->Mount(gResHandler);
}

void UnmountAssetCatalogFileSystem()
{
    if (gResHandler == nullptr)
        return;
    // Unmounting comes before the delete, so the file system is not left with a pointer to a dead
    // handler. The delete happens even when there is no file system any more.
    if (FileSystem* registry = GetFileSystem())
        registry->Unmount(gResHandler);
    delete gResHandler;
    gResHandler = nullptr;
}
