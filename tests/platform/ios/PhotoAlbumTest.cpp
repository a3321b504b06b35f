// The photo album stand-in: whole PNG files copied into the album folder as numbered new files of
// mode 0600; anything else saved nowhere.
#include "platform/ios/PhotoAlbum.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The signature, a few chunk bytes and the image-end chunk.
std::vector<uint8_t> PngBytes(uint8_t fill)
{
    // Every result is 23 bytes long (8 of signature, 3 of fill, 12 of ending), so two pictures
    // with different fills differ in content alone and a mixed-up copy shows in a comparison.
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', fill, fill, fill};
    const uint8_t end[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    bytes.insert(bytes.end(), end, end + 12);
    return bytes;
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the caller passes its path to Save. Opening truncates, which lets a test reuse one source
    // name.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<uint8_t> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, which no PngBytes result equals, so a
    // missing copy fails the comparison.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PhotoAlbumTest : public ::testing::Test
{
protected:
    PhotoAlbumTest()
    {
        root = fs::temp_directory_path() / ("photo-album-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // The album folder is named here but not created, so the first save has to make it
        // together with its parent.
        album = root / "Library" / "PhotoAlbum";
        PhotoAlbum::SetFolder(album.string());
    }
    ~PhotoAlbumTest() override
    {
        // The folder setting is static and outlives the fixture, so it is cleared before the tree
        // it names is removed.
        PhotoAlbum::SetFolder("");
        fs::remove_all(root);
    }
    fs::path root;
    fs::path album;
};
} // namespace

TEST_F(PhotoAlbumTest, WholePicturesAreNumberedPrivateCopies)
{
    const fs::path source = root / "card";
    WriteFile(source, PngBytes(1));
    PhotoAlbum::Save(source.string());
    const fs::path first = album / "photo-0001.png";
    ASSERT_TRUE(fs::exists(first)) << "the folder is made at the first save";
    EXPECT_EQ(ReadFile(first), PngBytes(1));
    struct stat info{};
    ASSERT_EQ(stat(first.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A later picture takes the next free number; a name already there (a link, say) is never
    // written through.
    fs::create_symlink(root / "elsewhere", album / "photo-0002.png");
    WriteFile(source, PngBytes(2));
    EXPECT_EQ(PhotoAlbum::Save(source.string()), (album / "photo-0003.png").string());
    EXPECT_EQ(ReadFile(first), PngBytes(1));
    // The link dangles and exists follows links, so a save that had opened photo-0002.png for
    // writing would have created this target.
    EXPECT_FALSE(fs::exists(root / "elsewhere"));
    EXPECT_EQ(ReadFile(album / "photo-0003.png"), PngBytes(2));
}

TEST_F(PhotoAlbumTest, AnythingButAWholePictureSavesNothing)
{
    std::vector<uint8_t> truncated = PngBytes(3);
    // The signature still matches here and the ending is one byte short; the foreign case below
    // has a whole ending behind a wrong signature.
    truncated.pop_back();
    std::vector<uint8_t> foreign = PngBytes(3);
    foreign[1] = 'X';
    const std::vector<std::vector<uint8_t>> refused = {{}, truncated, foreign};
    for (const auto& bytes : refused)
    {
        WriteFile(root / "bad", bytes);
        EXPECT_EQ(PhotoAlbum::Save((root / "bad").string()), "");
    }
    EXPECT_EQ(PhotoAlbum::Save((root / "missing").string()), "");
    EXPECT_EQ(PhotoAlbum::Save(root.string()), "") << "a folder";
    PhotoAlbum::SetFolder("");
    // This picture is whole, so the cleared folder is the one reason left to refuse it.
    WriteFile(root / "good", PngBytes(4));
    EXPECT_EQ(PhotoAlbum::Save((root / "good").string()), "") << "no album folder";
    EXPECT_FALSE(fs::exists(album / "photo-0001.png"));
}
