// The photo album's native entry: two saves of one PNG give two private copies whose pixels are
// the source's; a path outside the persistent data folder (also through "..") and a file that
// does not decode as PNG save nothing; a null path does nothing.
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Utilities/ApplicationFolders.h"
#include "engine/gfx/image/ImageEncoding.h"
#include "engine/gfx/image/PngDecoder.h"
#include "engine/gfx/image/TextureFormat.h"
#include "host/native/PhotoAlbumBridge.h"
#include "platform/ios/PhotoAlbum.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

std::vector<uint8_t> BridgeFileBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void BridgeWrite(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> DecodedPixels(const std::vector<uint8_t>& png)
{
    PngDecoder decoder;
    decoder.SetMemorySource(png.data(), png.size());
    std::vector<uint8_t> pixels(static_cast<size_t>(decoder.GetWidth() * decoder.GetHeight() * 4));
    if (!decoder.HasError())
        decoder.DecodeInto(pixels.data(), decoder.GetWidth() * 4, false, kTexFormatRGBA32);
    return decoder.HasError() ? std::vector<uint8_t>{} : pixels;
}

class PhotoAlbumBridgeTest : public testing::Test
{
protected:
    PhotoAlbumBridgeTest()
    {
        if (GetFileSystem() == nullptr)
            CreateFileSystem();
        root = fs::path(testing::TempDir()) / "album-bridge";
        fs::remove_all(root);
        fs::create_directories(root / "Documents");
        fs::create_directories(root / "Other");
        SetDocumentsFolder((root / "Documents").string());
        PhotoAlbum::SetFolder((root / "Album").string());
    }
    ~PhotoAlbumBridgeTest() override
    {
        PhotoAlbum::SetFolder("");
        SetDocumentsFolder("");
        fs::remove_all(root);
    }
    fs::path root;
};
} // namespace

TEST_F(PhotoAlbumBridgeTest, TwoSavesOfOnePictureGiveTwoPrivateCopiesOfItsPixels)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 6 * 4 * 4; ++i)
        pixels.push_back(static_cast<uint8_t>(i * 7));
    std::vector<uint8_t> png;
    ASSERT_TRUE(WritePNG(pixels.data(), 6, 4, 6 * 4, static_cast<int>(kTexFormatRGBA32), png));
    const fs::path source = root / "Documents" / "card.png";
    BridgeWrite(source, png);
    const std::vector<uint8_t> sourcePixels = DecodedPixels(png);
    ASSERT_EQ(sourcePixels.size(), pixels.size());
    SaveImageToPhotoAlbum(source.c_str());
    SaveImageToPhotoAlbum(source.c_str());
    for (const char* name : {"photo-0001.png", "photo-0002.png"})
    {
        const fs::path saved = root / "Album" / name;
        ASSERT_TRUE(fs::exists(saved)) << name;
        EXPECT_EQ(DecodedPixels(BridgeFileBytes(saved)), sourcePixels) << name;
        struct stat info{};
        ASSERT_EQ(stat(saved.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
}

TEST_F(PhotoAlbumBridgeTest, PathsOutsideThePersistentFolderAndUndecodableFilesSaveNothing)
{
    std::vector<uint8_t> pixels(2 * 2 * 4, 200);
    std::vector<uint8_t> png;
    ASSERT_TRUE(WritePNG(pixels.data(), 2, 2, 8, static_cast<int>(kTexFormatRGBA32), png));
    BridgeWrite(root / "Other" / "card.png", png);
    // Signature and end chunk whole, the image data between them not.
    std::vector<uint8_t> broken = png;
    for (size_t i = 16; i + 12 < broken.size(); ++i)
        broken[i] = 0x5a;
    BridgeWrite(root / "Documents" / "broken.png", broken);
    const fs::path cases[] = {root / "Other" / "card.png", root / "Documents" / ".." / "Other" / "card.png",
                              root / "Documents" / "broken.png", root / "Documents" / "missing.png",
                              root / "Documents"};
    for (const fs::path& path : cases)
        SaveImageToPhotoAlbum(path.c_str());
    SaveImageToPhotoAlbum(nullptr);
    EXPECT_FALSE(fs::exists(root / "Album" / "photo-0001.png"));
    EXPECT_TRUE(IsUnderPersistentDataFolder((root / "Documents" / "a" / "b.png").string()));
    EXPECT_FALSE(IsUnderPersistentDataFolder((root / "Documents2" / "b.png").string()));
}
