/*
 * Copies a picture into the photo album once its path and its content have both been checked.
 * SaveImageToPhotoAlbum asks IsUnderPersistentDataFolder first, so a refused path is never opened
 * by the PNG check.
 */
#include "host/native/PhotoAlbumBridge.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/ApplicationFolders.h"
#include "engine/gfx/image/PngDecoder.h"
#include "engine/gfx/image/TextureFormat.h"
#include "platform/ios/PhotoAlbum.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
bool DecodesAsPng(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::vector<uint8_t> bytes;
    char chunk[65536];
    // The last read usually fails for want of a full chunk yet delivers the tail, which the gcount
    // test keeps.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0)
    {
        bytes.insert(bytes.end(), chunk, chunk + file.gcount());
        if (bytes.size() > PhotoAlbum::kMaxFileSize)
            return false;
    }
    PngDecoder decoder;
    decoder.SetMemorySource(bytes.data(), bytes.size());
    // Catches a bad header before its sizes are used for the pixel buffer; the second HasError
    // call catches damage that shows up while decoding.
    if (decoder.HasError() || decoder.GetWidth() <= 0 || decoder.GetHeight() <= 0)
        return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(decoder.GetWidth()) * static_cast<size_t>(decoder.GetHeight()) * 4);
    decoder.DecodeInto(pixels.data(), decoder.GetWidth() * 4, false, kTexFormatRGBA32);
    return !decoder.HasError();
}
} // namespace

bool IsUnderPersistentDataFolder(const std::string& path)
{
    const std::string folder = GetPersistentDataPath();
    if (folder.empty() || path.empty())
        return false;
    std::error_code error;
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    if (error)
        return false;
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    if (error)
        return false;
    // Compares whole path components: for the root "/data/app" the target "/data/app2/x" gives
    // "../app2/x" and is refused, where a plain prefix test would accept it. The folder itself
    // gives "." and is refused too.
    const std::filesystem::path relative = target.lexically_relative(root);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

extern "C" void SaveImageToPhotoAlbum(const char* path)
{
    if (path == nullptr)
        return;
    if (!IsUnderPersistentDataFolder(path))
    {
        printf_console("SaveImageToPhotoAlbum: refused %s (not in the persistent data folder)\n", path);
        return;
    }
    if (DecodesAsPng(path))
        PhotoAlbum::Save(path);
}
