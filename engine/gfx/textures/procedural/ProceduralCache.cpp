// The disk cache of generated outputs (loading behaviours 4 and 5): one folder of the asset-bundle
// cache per material hash, named by the hash's 16 bytes as decimals, and one "%u.cache" file per
// output (by its package UID): width and height (uint16), the kit pixel format, the second format
// byte, the mip count as delivered, a reserved byte, the data size N (uint32) and N pixel bytes.
// A file is read only when its length is exactly N + 12; files that cannot be read are deleted.
// Paths are always built here from the hash and the UIDs: names from the info file are only
// compared against them. Runs on the procedural system's thread.
#include "engine/core/Files/FileAccessor.h"
#include "engine/core/Files/FileAccessorHandler.h"
#include "engine/core/Files/FileEnumerationRecord.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/procedural/SubstanceSystem.h"
#include "engine/serialize/assets/CachingManager.h"
#include "engine/serialize/files/FileOperations.h"

#include <algorithm>
#include <cstring>

namespace Nuvra
{
namespace
{
// Two uint16 dimensions, four single bytes and the uint32 data size: 4 + 4 + 4 = 12.
constexpr uint64_t kCacheHeaderBytes = 12;

// The asset-bundle cache, made on first use as a download makes it; none without a library folder.
Cache* CurrentCache()
{
    if (GetCacheLibraryFolder().empty())
        return nullptr;
    return GetCachingManager().GetCurrentCache();
}

bool UsesCache(const ProceduralMaterialData& snapshot)
{
    return snapshot.loadingBehavior == 4 || snapshot.loadingBehavior == 5;
}

std::string CachePath(const std::string& folder, const SubstanceOutput& output)
{
    return folder + "/" + GetCacheFileName(output);
}

void RemoveListed(std::vector<std::string>& list, const std::string& path)
{
    list.erase(std::remove(list.begin(), list.end(), path), list.end());
}

// Returns true when the file is in place afterwards, whether written now or kept. The total in
// written grows only for a file stored whole, so 4096 pixel bytes add 4108. A failed write can
// leave a partial file, which the caller has to delete.
bool WriteCachedOutput(const std::string& path, const SubstanceOutput& output, const SubstanceOutputImage& image,
                       int64_t& written)
{
    // An existing file is kept for upload states 3 and 4 and adds nothing to written; in other
    // states it is written again.
    if (FileExists(path.c_str()) && (output.uploadState == 3 || output.uploadState == 4))
        return true;
    const int size = OutputImageSize(image, output.chosenFormat);
    if (size <= 0 || image.pixels == nullptr)
        return false;
    // Room is asked for before the file is opened, header included, so a refusal leaves the path
    // untouched.
    Cache* cache = CurrentCache();
    if (cache == nullptr || !cache->FreeSpace(int64_t(size) + int64_t(kCacheHeaderBytes)))
        return false;
    FileAccessor file;
    if (!file.Open(path.c_str(), kFileWrite))
        return false;
    // Integers are split low byte first whatever the machine's byte order: a width of 512 is
    // stored as 0, 2. ReadCachedOutputFile joins them the same way, so the two must change
    // together.
    const uint8_t header[kCacheHeaderBytes] = {uint8_t(image.width),
                                               uint8_t(image.width >> 8),
                                               uint8_t(image.height),
                                               uint8_t(image.height >> 8),
                                               image.pixelFormat,
                                               image.formatByte2,
                                               image.mipCount,
                                               0,
                                               uint8_t(size),
                                               uint8_t(size >> 8),
                                               uint8_t(size >> 16),
                                               uint8_t(size >> 24)};
    uint64_t count = 0, pixels = 0;
    const bool headerOK = file.Write(8, header, &count) && count == 8;
    const bool sizeOK = file.Write(4, header + 8, &count) && count == 4;
    const bool pixelsOK = file.Write(uint64_t(size), image.pixels, &pixels) && pixels == uint64_t(size);
    file.Close();
    SetPathFlags(path.c_str(), kFileFlagExcludeFromBackup, kFileFlagExcludeFromBackup);
    if (headerOK && sizeOK && pixelsOK)
        written += int64_t(size) + int64_t(kCacheHeaderBytes);
    return headerOK && sizeOK && pixelsOK;
}
} // namespace

// The image is changed only on success, and its pixel buffer then belongs to the caller, who
// releases it with SubstanceSystem::OnFree. A file that fails is closed but not deleted here;
// LoadOutputsFromCache does that.
bool ReadCachedOutputFile(const std::string& path, const SubstanceOutput& output, SubstanceOutputImage& image)
{
    FileAccessor file;
    if (!file.Open(path.c_str(), kFileRead))
        return false;
    uint8_t header[kCacheHeaderBytes];
    uint64_t count = 0;
    const uint64_t length = file.Size();
    if (!file.Read(kCacheHeaderBytes, header, &count) || count != kCacheHeaderBytes)
    {
        file.Close();
        return false;
    }
    const uint32_t size = uint32_t(header[8]) | (uint32_t(header[9]) << 8) | (uint32_t(header[10]) << 16) |
                          (uint32_t(header[11]) << 24);
    SubstanceOutputImage read;
    read.width = uint16_t(header[0] | (header[1] << 8));
    read.height = uint16_t(header[2] | (header[3] << 8));
    read.pixelFormat = header[4];
    read.formatByte2 = header[5];
    read.mipCount = header[6];
    // The size must be the file's and what the header's image needs in the output's format.
    const int needed = OutputImageSize(read, output.chosenFormat);
    // For a header size of 4096 the file must be 4108 bytes long and OutputImageSize must also
    // give 4096, so a cut file or one made for another format is refused.
    if (length != uint64_t(size) + kCacheHeaderBytes || needed <= 0 || uint32_t(needed) != size)
    {
        file.Close();
        return false;
    }
    // Allocated after the size has been matched with the file length, so a damaged header cannot
    // ask for more memory than the file has data.
    read.pixels = static_cast<uint8_t*>(SubstanceSystem::OnMalloc(size, 16));
    const bool ok = read.pixels != nullptr && file.Read(size, read.pixels, &count) && count == size;
    file.Close();
    if (!ok)
    {
        SubstanceSystem::OnFree(read.pixels);
        return false;
    }
    image = read;
    return true;
}

// The bytes 0, 17, 255 add "017255". The name is the only link from a hash to its folder, so a
// change here would leave existing folders unfound.
std::string GetCacheFolderName(const Hash128& hash)
{
    std::string name;
    for (uint8_t byte : hash.bytes)
        name += std::to_string(unsigned(byte));
    return name;
}

std::string GetCacheFolder(const ProceduralMaterialData& snapshot, bool create)
{
    Cache* cache = CurrentCache();
    if (cache == nullptr)
        return std::string();
    return cache->GetPath(GetCacheFolderName(snapshot.hash), create);
}

std::string GetCacheFileName(const SubstanceOutput& output)
{
    return Format("%u.cache", SubstanceOutput::PackageHalf(output.substanceTextureUID));
}

// Returns true only when each output that has a texture was read. On false, loaded still holds the
// UIDs of those that were read, and SaveOutputsToCache skips them when given that set. Outputs
// without a texture are passed over and do not count as failures.
bool LoadOutputsFromCache(ProceduralMaterialData& snapshot, std::set<uint32_t>& loaded)
{
    if (!UsesCache(snapshot) || (snapshot.flags & kProceduralCacheStale) != 0)
        return false;
    Cache* cache = CurrentCache();
    const std::string folder = GetCacheFolder(snapshot, false);
    if (cache == nullptr || folder.empty() || !FolderExists(folder.c_str()))
        return false;
    uint64_t lastUse = 0;
    std::vector<std::string> listed;
    if (!Cache::ReadEntryInfo(folder, lastUse, &listed) || listed.empty())
        return false;
    bool result = true;
    std::map<int32_t, SubstanceOutputImage> images;
    for (const SubstanceOutput& output : snapshot.outputs)
    {
        if (output.textureInstanceID == 0)
            continue;
        const std::string path = CachePath(folder, output);
        SubstanceOutputImage image;
        if (ReadCachedOutputFile(path, output, image))
        {
            loaded.insert(SubstanceOutput::PackageHalf(output.substanceTextureUID));
            SubstanceOutputImage& slot = images[output.textureInstanceID];
            // Two outputs can name the same texture; the later image wins, and the earlier buffer
            // is freed before its pointer is overwritten.
            SubstanceSystem::OnFree(slot.pixels);
            slot = image;
        }
        else
        {
            DeletePath(path.c_str());
            // The file and its list entry go together, so the info file written below does not
            // name a file just deleted.
            RemoveListed(listed, path);
            result = false;
        }
    }
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->AddLoadedOutputs(images);
    // The buffers were allocated by ReadCachedOutputFile and this map is their owner, so they are
    // released here even when there is no system to receive them.
    for (auto& [texture, image] : images)
        SubstanceSystem::OnFree(image.pixels);
    // With no listed file left the whole folder goes, and no entry info is written for it.
    if (listed.empty())
    {
        DeletePath(folder.c_str());
        return false;
    }
    cache->WriteEntryInfo(folder, listed);
    cache->TouchEntry(folder, CacheNow());
    return result;
}

// Stores the generated images that did not come from the cache themselves. It runs once per
// snapshot: the written flag set at the end makes later calls return at once, and a stale snapshot
// is not stored, because its inputs no longer match the hash that names the folder.
void SaveOutputsToCache(ProceduralMaterialData& snapshot, const std::map<int32_t, SubstanceOutputImage>& generated,
                        const std::set<uint32_t>& loaded)
{
    if (!UsesCache(snapshot) || (snapshot.flags & (kProceduralCacheWritten | kProceduralCacheStale)) != 0)
        return;
    Cache* cache = CurrentCache();
    const std::string folder = GetCacheFolder(snapshot, true);
    if (cache == nullptr || folder.empty())
        return;
    uint64_t lastUse = 0;
    std::vector<std::string> listed;
    // The result is ignored on purpose of a first save: a new folder has no info yet and simply
    // starts with an empty list.
    Cache::ReadEntryInfo(folder, lastUse, &listed);
    int64_t written = 0;
    for (const auto& [texture, image] : generated)
    {
        // The binding is copied into the lambda: clang 14 refuses to capture a structured binding.
        const auto output = std::find_if(snapshot.outputs.begin(), snapshot.outputs.end(),
                                         [id = texture](const SubstanceOutput& o) { return o.textureInstanceID == id; });
        // Images are keyed by texture id, so the output is looked up to get the UID that names its
        // file. An image whose texture no longer belongs to an output is dropped.
        if (output == snapshot.outputs.end() ||
            loaded.count(SubstanceOutput::PackageHalf(output->substanceTextureUID)) != 0)
            continue;
        const std::string path = CachePath(folder, *output);
        if (!WriteCachedOutput(path, *output, image, written))
        {
            DeletePath(path.c_str());
            RemoveListed(listed, path);
        }
        else if (std::find(listed.begin(), listed.end(), path) == listed.end())
            listed.push_back(path);
    }
    if (listed.empty())
    {
        DeletePath(folder.c_str());
        return;
    }
    cache->WriteEntryInfo(folder, listed);
    // Only bytes written now are added: two new files of 4096 pixel bytes add 8216, and a pass
    // that kept its existing files adds nothing.
    if (written > 0)
        cache->AddEntry(folder, written);
    snapshot.flags |= kProceduralCacheWritten;
}
} // namespace Nuvra
