// 2D textures: initialisation limits and device sizes, the upload road (straight, scaled and
// padded, placeholder, dropped pixels), copy-on-write, the pending-upload queue, pixel access and
// the serialized record with its refusals.
#include "engine/gfx/textures/Texture2D.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/SharedTextureData.h"
#include "engine/serialize/CopySerializedData.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "tests/engine/gfx/textures/TextureTestSupport.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <cstring>
#include <thread>
#include <vector>

using Nuvra::SharedTextureData;
using Nuvra::Texture2D;

namespace
{
class Texture2DTest : public TextureTestBase
{
protected:
    // Textures made here belong to the fixture. A test that destroys its texture itself must
    // create it without Make, or TearDown would destroy it a second time.
    Texture2D* Make()
    {
        Texture2D* texture = Nuvra::CreateTexture2DObject();
        made.push_back(texture);
        return texture;
    }
    void TearDown() override
    {
        // The textures go before the base class takes down what it set up. The mip limit is
        // static, so a test that changed it would otherwise alter the uploads of the tests that
        // follow.
        for (Texture2D* texture : made)
            DestroySingleObject(texture);
        Texture2D::SetGlobalMipLimit(0, false);
        TextureTestBase::TearDown();
    }
    std::vector<Texture2D*> made;
};

// Returns the object's fields as one flat buffer that tests can damage byte by byte. A failed
// write is reported with EXPECT because the ASSERT macros cannot be used in a function that
// returns a value.
std::vector<uint8_t> WriteRecord(Nuvra::Object& object)
{
    DynamicArray<uint8_t> bytes;
    EXPECT_TRUE(WriteObjectToBuffer(object, bytes, 0));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Feeds the bytes straight to TransferFields, without a file or a type tree, so they must have the
// present layout and the machine's byte order. The reader works on the caller's buffer and has to
// live until the cursor's End.
void ReadRecord(Nuvra::Object& object, const std::vector<uint8_t>& bytes)
{
    MemoryCacheReader source(const_cast<uint8_t*>(bytes.data()), bytes.size());
    StreamReadTransfer transfer(0, kMemDefault);
    transfer.GetCursor().Begin(source, 0, bytes.size());
    object.TransferFields(transfer);
    transfer.GetCursor().End();
}

// Offset of the int32 that follows the name "m_Name" of a record (its fields start there).
size_t FieldsStart(const std::vector<uint8_t>& bytes)
{
    // The name is stored as a 4-byte length and its characters, padded to a multiple of 4. A
    // length of 0 gives 4; a length of 5 gives 4 + 8 = 12.
    uint32_t length = 0;
    std::memcpy(&length, bytes.data(), 4);
    return 4 + ((length + 3) & ~3u);
}

// Overwrites one field in the machine's byte order. The caller must keep offset + 4 within the
// buffer; memcpy spares it any demand on alignment.
void Poke32(std::vector<uint8_t>& bytes, size_t offset, int32_t value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
}

// The version-1 layout of a 2D texture record: "m_MipMap" in place of "m_MipCount"; with
// version 2 the present layout and its "m_MipCount".
class OldTexture2D : public Nuvra::NamedObject
{
public:
    // The class has an ID of its own so that it can be produced, but the tests add its objects to
    // a file under Texture2D's ID, which makes the loader read this layout as a 2D texture.
    static constexpr int32_t kClassID = 310;
    OldTexture2D(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override
    {
        NamedObject::TransferFields(transfer);
        // Field order is the stored layout, so the fields must stay in this sequence. The version
        // set here is what lets the reader tell the two layouts apart.
        transfer.SetVersion(version);
        TransferField(transfer, "m_Width", width);
        TransferField(transfer, "m_Height", height);
        TransferField(transfer, "m_CompleteImageSize", imageSize);
        TransferField(transfer, "m_TextureFormat", format);
        if (version == 1)
            TransferField(transfer, "m_MipMap", mipMap);
        else
            TransferField(transfer, "m_MipCount", mipCount);
        TransferField(transfer, "m_IsReadable", readable);
        TransferField(transfer, "m_ReadAllowed", readable);
        // Pads the flags to the next 4-byte boundary before the integers go on: version 1 has
        // three one-byte flags and needs one byte of padding, version 2 has two flags and needs
        // two.
        transfer.Align();
        TransferField(transfer, "m_ImageCount", imageCount);
        TransferField(transfer, "m_TextureDimension", dimension);
        if (transfer.BeginField("m_TextureSettings", "GLTextureSettings", 0))
        {
            settings.TransferFields(transfer);
            transfer.EndField();
        }
        TransferField(transfer, "m_LightmapFormat", lightmap);
        TransferField(transfer, "m_ColorSpace", colorSpace);
        // Image bytes have no call in the common Transfer interface, hence the two casts. Writing
        // stores the count and the bytes, while building the type tree only describes the field;
        // both must cover it, or the description would not match the data.
        if (auto* write = dynamic_cast<StreamWriteTransfer*>(&transfer))
        {
            write->TransferTypelessData(int32_t(bytes.size()));
            write->TransferTypelessDataBytes(int32_t(bytes.size()), bytes.data());
        }
        else if (auto* tree = dynamic_cast<TypeTreeBuildTransfer*>(&transfer))
        {
            tree->TransferTypelessData(int32_t(bytes.size()), "image data", 1);
        }
    }
    // Must run before Produce can make an object of this class. Callers check FindClassByID first,
    // as two tests need the class and either may run first or alone.
    static void RegisterClassRecord()
    {
        RegisterClass(kClassID, Nuvra::NamedObject::kClassID, "OldTexture2D", int32_t(sizeof(OldTexture2D)),
                      &ProduceObjectOfClass<OldTexture2D>, false);
    }
    // The image size and the bytes start out empty and do not follow width and height: a test has
    // to set both to match the layout it wants to store.
    int32_t width = 100, height = 60, imageSize = 0, format = kTexFormatRGBA32, imageCount = 1, dimension = 1;
    int32_t lightmap = 0, colorSpace = 0, version = 1, mipCount = 1;
    bool mipMap = true, readable = true;
    GLTextureSettings settings;
    std::vector<uint8_t> bytes;
};

// Reads path ID 1 of a built file into a new 2D texture.
Texture2D* ReadFromFile(std::vector<uint8_t> file)
{
    // The file is taken by value and stays alive for the whole read, since the reader gets a
    // pointer into it. If opening fails, the texture comes back without pixels, which callers
    // catch by checking GetPixelData. The caller has to destroy the result.
    SerializedFile* serialized = new SerializedFile();
    Texture2D* texture = Nuvra::CreateTexture2DObject();
    if (serialized->OpenForReading(new MemoryCacheReader(file.data(), file.size()), "mainData", ResourceImageGroup(),
                                   0, 0, -1) == 0)
        serialized->ReadObject(1, 1, false, *texture);
    serialized->Release();
    return texture;
}
} // namespace

TEST_F(Texture2DTest, InitRefusesOutOfRangeSidesAndInvalidFormats)
{
    struct Case
    {
        int width;
        int height;
        int format;
        bool accepted;
        const char* message;
    };
    // The rows sit on both sides of each limit: 16384 is the largest side allowed, and 0 is
    // accepted where -1 is not.
    const Case cases[] = {
        {16384, 1, kTexFormatAlpha8, true, nullptr},
        {16385, 1, kTexFormatAlpha8, false, "Texture has out of range width / height"},
        {-1, 4, kTexFormatRGBA32, false, "Texture has out of range width / height"},
        {0, 4, kTexFormatRGBA32, true, nullptr},
        {4, 4, 23, false, "TextureFormat is invalid!"},
        {4, 4, 0, false, "TextureFormat is invalid!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " format " << c.format);
        Texture2D* texture = Make();
        // Counting the messages first makes sure that the last one belongs to this case and not to
        // an earlier row.
        const size_t before = log.Messages().size();
        EXPECT_EQ(texture->InitTexture(c.width, c.height, c.format, false), c.accepted);
        if (c.message != nullptr)
        {
            ASSERT_GT(log.Messages().size(), before);
            EXPECT_EQ(log.Messages().back().text, c.message);
            EXPECT_EQ(texture->GetPixelData(), nullptr);
        }
    }
    // A storage whose byte count a 32-bit sum cannot hold is refused without a message.
    Texture2D* huge = Make();
    const size_t before = log.Messages().size();
    // The first level alone takes 16384 * 16384 * 16 bytes = 2^32, one more than 32 bits can
    // count, before mipmaps and the six images are added.
    EXPECT_FALSE(huge->Init(16384, 16384, kTexFormatRGBAFloat, Texture2D::kInitMipMaps, 6, -1));
    EXPECT_EQ(log.Messages().size(), before);
    EXPECT_EQ(huge->GetPixelData(), nullptr);
}

TEST_F(Texture2DTest, RestrictedDeviceGetsPowerOfTwoSizesAndTwoTexturesForOddSizes)
{
    // At level 1 sizes are rounded up for textures with mipmaps; one without them keeps its size,
    // as the version-1 test below shows. At level 0 both kinds are rounded.
    GetGraphicsCaps().npotSupport = 1;
    Texture2D* odd = Make();
    ASSERT_TRUE(odd->InitTexture(100, 60, kTexFormatRGBA32, true));
    EXPECT_EQ(odd->GetDeviceWidth(), 128);
    EXPECT_EQ(odd->GetDeviceHeight(), 64);
    // Levels are counted from the device size: 128 halves down to 1 in 8 levels, where 100 would
    // take 7. The texel sizes follow the device size too.
    EXPECT_EQ(odd->GetMipCount(), 8);
    EXPECT_FLOAT_EQ(odd->GetTexelSizeX(), 1.0f / 128);
    EXPECT_FLOAT_EQ(odd->GetTexelSizeY(), 1.0f / 64);
    // The storage in memory keeps the source size; rounding up happens on the way to the device.
    EXPECT_EQ(odd->GetPixelData()->GetImageSize(), CalculateFullMipChainSize(100, 60, kTexFormatRGBA32));

    odd->Apply(false, false);
    // The main texture is uploaded first, scaled to the device size, and then the padded one under
    // its own ID. The checks below index the uploads in that order.
    ASSERT_EQ(device->uploads.size(), 2u);
    EXPECT_EQ(device->uploads[0].texture, TextureID(odd->GetTextureID()));
    EXPECT_EQ(device->uploads[1].texture, TextureID(odd->GetPaddedTextureID()));
    EXPECT_NE(odd->GetPaddedTextureID(), odd->GetTextureID());
    for (const auto& upload : device->uploads)
    {
        EXPECT_EQ(upload.width, 128);
        EXPECT_EQ(upload.height, 64);
        EXPECT_EQ(upload.mipCount, 8);
    }
    // The scaled main texture carries an extra 16 in its flags that the padded copy does not.
    EXPECT_EQ(device->uploads[0].flags, 3u | 16u);
    EXPECT_EQ(device->uploads[1].flags, 3u);

    device->uploads.clear();
    Texture2D* even = Make();
    ASSERT_TRUE(even->InitTexture(128, 64, kTexFormatRGBA32, true));
    even->Apply(false, false);
    ASSERT_EQ(device->uploads.size(), 1u);
    // A size the device takes as it is goes up straight from the storage, without a temporary
    // copy, and one texture serves under both IDs.
    EXPECT_EQ(device->uploads[0].data, even->GetPixelData()->GetBuffer());
    EXPECT_EQ(even->GetPaddedTextureID(), even->GetTextureID());
}

TEST_F(Texture2DTest, PaddedCopyKeepsPixelsInTheCornerAndRepeatsTheEdges)
{
    // Without mipmaps the size is rounded only at support level 0, so this level is needed to get
    // a padded copy of the 3 x 2 texture.
    GetGraphicsCaps().npotSupport = 0;
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(3, 2, kTexFormatRGBA32, false));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            texture->SetPixel(0, x, y, ColorRGBAf(x / 2.0f, float(y), 0.0f, 1.0f));
    texture->Apply(false, false);
    ASSERT_EQ(device->uploads.size(), 2u);
    const auto& padded = device->uploads[1];
    ASSERT_EQ(padded.width, 4);
    ASSERT_EQ(padded.height, 2);
    // Row 0: red 0, 128, 255 and the last column repeated.
    const uint8_t* row0 = padded.bytes.data();
    // Pixels take 4 bytes, so the red values of the row sit at 0, 4, 8 and 12. The middle one is
    // 0.5 * 255 = 127.5, rounded to 128. Offset 12 is the added fourth column.
    EXPECT_EQ(row0[0], 0);
    EXPECT_EQ(row0[4], 128);
    EXPECT_EQ(row0[8], 255);
    EXPECT_EQ(row0[12], 255);
    // A padded row is 4 * 4 = 16 bytes long, so row 1 starts at 16 and its green value is one byte
    // further.
    EXPECT_EQ(padded.bytes[16 + 1], 255); // row 1 green
}

TEST_F(Texture2DTest, BlockCompressedOddSizeUploadsAnRGBA32MainAndAZeroPaddedBlockCopy)
{
    GetGraphicsCaps().npotSupport = 0;
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(30, 30, 10, false));
    texture->Apply(false, false);
    ASSERT_EQ(device->uploads.size(), 2u);
    // Scaling needs single pixels, which blocks do not offer, so the main texture goes up as
    // RGBA32. Padding can move whole blocks and keeps format 10.
    EXPECT_EQ(device->uploads[0].format, kTexFormatRGBA32);
    EXPECT_EQ(device->uploads[0].width, 32);
    EXPECT_EQ(device->uploads[1].format, 10);
    EXPECT_EQ(device->uploads[1].width, 32);
    // 30 pixels take 8 blocks as 32 do: the padded copy holds the source blocks unchanged.
    const auto& blocks = device->uploads[1].bytes;
    ASSERT_EQ(blocks.size(), size_t(CalculateImageSize(32, 32, 10)));
    EXPECT_EQ(std::memcmp(blocks.data(), texture->GetPixelData()->GetBuffer(), blocks.size()), 0);
}

TEST_F(Texture2DTest, GlobalMipLimitDropsLevelsAndNonReadableUploadDropsPixels)
{
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(64, 64, kTexFormatRGBA32, true));
    // Dropping two levels takes 64 x 64 to 16 x 16 and the chain from 7 levels to 5. The limit
    // must be set before Apply, which is where it takes effect.
    Texture2D::SetGlobalMipLimit(2, false);
    texture->SetIsReadable(false);
    texture->Apply(false, false);
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].width, 16);
    EXPECT_EQ(device->uploads[0].mipCount, 5);
    EXPECT_EQ(device->uploads[0].flags, 3u);
    // For a texture that is not readable the pixels in memory are given up once they have been
    // uploaded, so any later pixel access has to be refused.
    EXPECT_EQ(texture->GetPixelData(), nullptr);
    EXPECT_FALSE(texture->ValidatePixelAccess());
    EXPECT_TRUE(Reported("Texture '' is not readable, the texture memory can not be accessed from scripts. You can make "
                         "the texture readable in the Texture Import Settings."));
}

TEST_F(Texture2DTest, WritingSharedPixelsCopiesTheStorageFirst)
{
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatRGBA32, false));
    texture->SetPixel(0, 0, 0, ColorRGBAf(1, 0, 0, 1));
    SharedTextureData* held = texture->GetPixelData();
    // The second reference is what makes the storage shared. SetPixel then has to write to a copy
    // and leave this one as it was; with a single owner it could write in place.
    held->AddRef();
    texture->SetPixel(0, 0, 0, ColorRGBAf(0, 0, 1, 1));
    EXPECT_NE(texture->GetPixelData(), held);
    // The held storage still shows the first colour, red at byte 0 and no blue at byte 2, while
    // the texture's new storage has the blue.
    EXPECT_EQ(held->GetBuffer()[0], 255);
    EXPECT_EQ(held->GetBuffer()[2], 0);
    EXPECT_EQ(texture->GetPixelData()->GetBuffer()[2], 255);
    // Gives back the reference taken above; the texture let go of its own when it switched to the
    // copy.
    held->Release(kMemTexture);
}

TEST_F(Texture2DTest, PendingUploadsRunOnTheMainThreadAndSkipDestroyedTextures)
{
    Texture2D* kept = Make();
    ASSERT_TRUE(kept->InitTexture(4, 4, kTexFormatRGBA32, false));
    // Created without Make because the test destroys it below.
    Texture2D* gone = Nuvra::CreateTexture2DObject();
    ASSERT_TRUE(gone->InitTexture(4, 4, kTexFormatRGBA32, false));
    kept->OnAfterLoadThreaded();
    gone->OnAfterLoadThreaded();
    // Destroyed while still queued: the queue must not touch the texture afterwards, so a single
    // upload is expected.
    DestroySingleObject(gone);
    Nuvra::UploadPendingTextures();
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].texture, TextureID(kept->GetTextureID()));
    // The first call emptied the queue, so a second one has nothing left to upload.
    Nuvra::UploadPendingTextures();
    EXPECT_EQ(device->uploads.size(), 1u);
}

TEST_F(Texture2DTest, LoadingThreadQueuesWhileTheMainThreadUploads)
{
    std::vector<Texture2D*> textures;
    for (int k = 0; k < 16; ++k)
    {
        Texture2D* texture = Make();
        ASSERT_TRUE(texture->InitTexture(64, 64, kTexFormatRGBA32, false));
        textures.push_back(texture);
    }
    // The textures are created and checked before the thread starts. Between here and join nothing
    // may leave the function, as destroying a thread that was not joined ends the program; that is
    // why no ASSERT stands in between.
    std::thread loader([&] {
        for (Texture2D* texture : textures)
            texture->OnAfterLoadThreaded();
    });
    size_t uploads = 0;
    // Uploads run in this thread, so the device's list is read and written by one thread alone.
    // The loop ends once 16 uploads are recorded, however the two threads interleave.
    while (uploads < textures.size())
    {
        Nuvra::UploadPendingTextures();
        uploads = device->uploads.size();
        if (uploads == textures.size())
            break;
        std::this_thread::yield();
    }
    loader.join();
    // With the loader finished, one more pass shows that no texture was queued twice: the count
    // must stay at 16.
    Nuvra::UploadPendingTextures();
    EXPECT_EQ(device->uploads.size(), textures.size());
}

TEST_F(Texture2DTest, PixelAccessChecksImagesMipsAndBuffers)
{
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(10, 6, kTexFormatRGBA32, true));
    // Level 1 of a 10 x 6 texture is 5 x 3 = 15 pixels, so a buffer of 14 is one short and 15 is
    // just enough.
    std::vector<ColorRGBA32> colors(15);
    EXPECT_FALSE(texture->GetPixels32(1, colors.data(), 14));
    EXPECT_TRUE(Reported("GetPixels32 failed: insufficent pixel buffer size (14), must be at least 5 x 3"));
    EXPECT_TRUE(texture->GetPixels32(1, colors.data(), 15));

    texture->SetPixel(1, 0, 0, ColorRGBAf(1, 1, 1, 1));
    EXPECT_TRUE(Reported("SetPixel called on an undefined image (valid values are 0 - 0"));
    // The chain of 10 x 6 has four levels (10, 5, 2 and 1 wide), so level 9 does not exist.
    EXPECT_FALSE(texture->GetPixels32Rect(0, 0, 2, 2, 9, colors.data(), 0));
    EXPECT_TRUE(Reported("Invalid mip level"));

    Texture2D* compressed = Make();
    ASSERT_TRUE(compressed->InitTexture(8, 8, 10, false));
    compressed->SetPixel(0, 0, 0, ColorRGBAf(1, 1, 1, 1));
    EXPECT_TRUE(Reported("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float "
                         "formats"));
    // The target format decides here: a resize into a block-compressed format is refused even
    // though 4 x 4 is smaller than the present size.
    EXPECT_FALSE(compressed->Resize(4, 4, 12, false));
    EXPECT_TRUE(Reported("Can't resize to a compressed texture format"));

    // Set and read back a level of 32-bit colours.
    Texture2D* square = Make();
    ASSERT_TRUE(square->InitTexture(2, 2, kTexFormatRGBA32, false));
    // All sixteen bytes differ, so a swapped channel or a swapped pixel would show in the
    // comparison.
    const ColorRGBA32 written[4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    square->SetPixels32(0, written, 4);
    ColorRGBA32 read[4] = {};
    ASSERT_TRUE(square->GetPixels32(0, read, 4));
    EXPECT_EQ(std::memcmp(read, written, sizeof(read)), 0);
}

TEST_F(Texture2DTest, ReadPixelsClipsTheRectangleAndChecksTheFormat)
{
    struct ReadbackDevice : RecordingTextureDevice
    {
        // Notes the rectangle that is left after clipping and copies nothing, so the test sees
        // just what ReadPixels asks of the device.
        bool ReadbackImage(ImageReference&, int x, int y, int width, int height, int destX, int destY) override
        {
            reads.push_back({x, y, width, height, destX, destY});
            return true;
        }
        std::vector<std::vector<int>> reads;
    };
    // The fixture's recording device is replaced, so from here on the checks look at readback and
    // not at device.
    DestroyGfxDevice();
    void* memory = AllocateMemory(sizeof(ReadbackDevice), alignof(ReadbackDevice), kMemGfxDevice);
    auto* readback = new (memory) ReadbackDevice();
    SetGfxDevice(readback);
    readback->BeginFrame();

    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(64, 64, kTexFormatRGB24, false));
    // The source runs from -10 to 90; the part left of 0 is cut, leaving 90, and the 64-pixel
    // texture cuts it again to 64. The destination stays at 0 and does not move by the 10 lost
    // pixels.
    texture->ReadPixels(0, -10, 0, 100, 10, 0, 0, false, false);
    // Starting at column 20 leaves room for 64 - 20 = 44 of the 60 pixels.
    texture->ReadPixels(0, 0, 0, 60, 10, 20, 0, false, false);
    ASSERT_EQ(readback->reads.size(), 2u);
    EXPECT_EQ(readback->reads[0], (std::vector<int>{0, 0, 64, 10, 0, 0}));
    Texture2D* wide = Make();
    ASSERT_TRUE(wide->InitTexture(128, 16, kTexFormatRGB24, false));
    // The same source rectangle with a texture wide enough for it: just the cut at the left edge
    // remains, giving 90.
    wide->ReadPixels(0, -10, 0, 100, 10, 0, 0, false, false);
    EXPECT_EQ(readback->reads[2], (std::vector<int>{0, 0, 90, 10, 0, 0}));
    EXPECT_EQ(readback->reads[1], (std::vector<int>{0, 0, 44, 10, 20, 0}));

    Texture2D* rgba = Make();
    ASSERT_TRUE(rgba->InitTexture(8, 8, kTexFormatRGBA32, false));
    rgba->ReadPixels(0, 0, 0, 8, 8, 0, 0, false, false);
    EXPECT_TRUE(Reported("Unsupported texture format for ReadPixels - needs to be ARGB32, RGB24, RGBAFloat or "
                         "RGBAHalf"));
    // The refused format must not reach the device, so the count stays at the three reads made
    // before.
    EXPECT_EQ(readback->reads.size(), 3u);
    // Column 64 is the first one past a 64-pixel texture, so no pixel is left to write and the
    // call is reported instead of clipped.
    texture->ReadPixels(0, 0, 0, 8, 8, 64, 0, false, false);
    EXPECT_TRUE(Reported("Trying to read pixels out of bounds"));
    readback->EndFrame();
}

TEST_F(Texture2DTest, StreamedRecordRoundTripsAndOtherByteOrderSwapsSixteenBitPixels)
{
    Texture2D* stored = Make();
    ASSERT_TRUE(stored->InitTexture(4, 2, 7, false));
    uint8_t* pixels = stored->GetPixelData()->GetBuffer();
    // Format 7 has two bytes per pixel, so 4 x 2 pixels fill 16 bytes, each with its own value.
    for (int k = 0; k < 16; ++k)
        pixels[k] = uint8_t(k);
    stored->GetSettings().m_FilterMode = 2;
    const std::vector<uint8_t> bytes = WriteRecord(*stored);

    Texture2D* loaded = Make();
    ReadRecord(*loaded, bytes);
    ASSERT_NE(loaded->GetPixelData(), nullptr);
    EXPECT_EQ(loaded->GetDataWidth(), 4);
    EXPECT_EQ(loaded->GetFormat(), 7);
    EXPECT_EQ(loaded->GetSettings().m_FilterMode, 2);
    EXPECT_EQ(std::memcmp(loaded->GetPixelData()->GetBuffer(), pixels, 16), 0);

    // Through a built file in the other byte order: format 7 swaps each 16-bit pixel, 20 not.
    for (int format : {7, 20})
    {
        SCOPED_TRACE(format);
        Texture2D* source = Make();
        ASSERT_TRUE(source->InitTexture(2, 1, format, false));
        const int size = source->GetPixelData()->GetImageSize();
        for (int k = 0; k < size; ++k)
            source->GetPixelData()->GetBuffer()[k] = uint8_t(k + 1);
        SerializedFileBuilder builder;
        // Set before the object is added, so the file is stored in the other byte order and the
        // reader has to swap.
        builder.SetBigEndian(true);
        builder.AddObject(1, *source);
        std::vector<uint8_t> file = builder.Build();
        SerializedFile* serialized = new SerializedFile();
        ASSERT_EQ(serialized->OpenForReading(new MemoryCacheReader(file.data(), file.size()), "mainData",
                                             ResourceImageGroup(), 0, 0, -1),
                  0);
        Texture2D* read = Make();
        serialized->ReadObject(1, 1, false, *read);
        // The file is let go before the pixels are checked, so the texture must hold a copy of its
        // own.
        serialized->Release();
        ASSERT_NE(read->GetPixelData(), nullptr);
        const uint8_t* got = read->GetPixelData()->GetBuffer();
        // The builder stores the typeless bytes as they are; the reader swaps by format.
        if (format == 7)
            EXPECT_EQ(got[0], 2);
        else
            EXPECT_EQ(got[0], 1);
    }
}

// Stored modes past the device's tables: the read takes them into range (a filter mode of 17 is
// trilinear, a wrap mode of 16 clamp), and settings set without the check reach the device in
// range as well.
TEST_F(Texture2DTest, StoredModesOutsideTheirRangesReachTheDeviceInRange)
{
    Texture2D* stored = Make();
    ASSERT_TRUE(stored->InitTexture(4, 4, kTexFormatRGBA32, false));
    stored->GetSettings().m_FilterMode = 17;
    stored->GetSettings().m_WrapMode = 16;
    const std::vector<uint8_t> bytes = WriteRecord(*stored);
    Texture2D* loaded = Make();
    ReadRecord(*loaded, bytes);
    // Values above the range take its highest entry: 17 becomes 2 and 16 becomes 1.
    EXPECT_EQ(loaded->GetSettings().m_FilterMode, 2);
    EXPECT_EQ(loaded->GetSettings().m_WrapMode, 1);

    // Clears what the device recorded while the textures were made, so the one entry expected
    // below comes from the direct call.
    device->settings.clear();
    GLTextureSettings unchecked;
    unchecked.m_FilterMode = 17;
    // A negative mode covers the other end of the range and comes out as 0. These settings never
    // passed through a read, so Apply has to do its own limiting.
    unchecked.m_WrapMode = -16;
    unchecked.Apply(stored->GetTextureID(), 2, false, 0);
    ASSERT_EQ(device->settings.size(), 1u);
    EXPECT_EQ(device->settings[0].second.filter, 2);
    EXPECT_EQ(device->settings[0].second.wrap, 0);
}

TEST_F(Texture2DTest, RecordWithInconsistentByteCountsIsRefusedBeforeStorageIsMade)
{
    Texture2D* stored = Make();
    ASSERT_TRUE(stored->InitTexture(4, 4, kTexFormatRGBA32, false));
    const std::vector<uint8_t> bytes = WriteRecord(*stored);
    const size_t start = FieldsStart(bytes);
    // Fields: width, height, image size, format, mips, two bools + align, image count ...
    const size_t imageSizeAt = start + 8;
    const size_t imageCountAt = start + 24;
    struct Case
    {
        const char* what;
        size_t offset;
        int32_t value;
    };
    // The intact record has one image of 4 * 4 * 4 = 64 bytes. Each row changes a single field so
    // that it contradicts the others: an image size of 16 is too small for the level, and two
    // images would need 128 bytes.
    const Case cases[] = {
        {"image size below the level size", imageSizeAt, 16},
        {"image count times image size is not the byte count", imageCountAt, 2},
        {"negative image count", imageCountAt, -1},
        {"width beyond the limit", start, 1 << 20},
        {"no height but image bytes", start + 4, 0},
        {"no width but image bytes", start, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> damaged = bytes;
        Poke32(damaged, c.offset, c.value);
        Texture2D* loaded = Make();
        // The texture starts out with pixels of its own, so the checks show that a refused record
        // also clears the old storage and size instead of leaving them in place.
        ASSERT_TRUE(loaded->InitTexture(2, 2, kTexFormatRGBA32, false));
        ReadRecord(*loaded, damaged);
        EXPECT_TRUE(Reported("Texture2D record has inconsistent image data"));
        EXPECT_EQ(loaded->GetPixelData(), nullptr);
        EXPECT_EQ(loaded->GetDataWidth(), 0);
    }
    // No image at all for a 4 x 4 texture (image count and byte count 0).
    {
        std::vector<uint8_t> empty = bytes;
        Poke32(empty, imageCountAt, 0);
        // The byte count of the image data is stored at start + 56 and the bytes begin at start +
        // 60, where the record is cut.
        Poke32(empty, start + 56, 0);
        empty.resize(start + 60);
        Texture2D* loaded = Make();
        ReadRecord(*loaded, empty);
        EXPECT_EQ(loaded->GetPixelData(), nullptr);
        EXPECT_TRUE(Reported("Texture2D record has inconsistent image data"));
    }
    // An empty texture with any number of images of no bytes reads as one without images.
    {
        std::vector<uint8_t> empty = bytes;
        Poke32(empty, start, 0);
        Poke32(empty, start + 4, 0);
        Poke32(empty, start + 8, 0);
        // The largest image count times an image size of 0 is still 0 bytes, which agrees with the
        // byte count. The count must come back as 0, so that nothing walks through two billion
        // images that hold no data.
        Poke32(empty, imageCountAt, 0x7fffffff);
        Poke32(empty, start + 56, 0);
        // The 4 x 4 texture's 64 image bytes out; the fields after them stay.
        empty.erase(empty.begin() + long(start + 60), empty.begin() + long(start + 124));
        // Earlier cases have already reported the same text, so the number of errors is compared
        // instead of searching for the message.
        const size_t reports = Errors().size();
        Texture2D* loaded = Make();
        ReadRecord(*loaded, empty);
        EXPECT_EQ(Errors().size(), reports);
        EXPECT_EQ(loaded->GetImageCount(), 0);
    }
    // A byte count beyond the record's end is refused by the reader (count 0), then by the
    // texture.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 8);
    Texture2D* loaded = Make();
    ReadRecord(*loaded, cut);
    EXPECT_EQ(loaded->GetPixelData(), nullptr);
}

TEST_F(Texture2DTest, WritingADroppedTextureWritesEmptySizes)
{
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, false));
    texture->SetIsReadable(false);
    texture->Apply(false, false);
    const std::vector<uint8_t> bytes = WriteRecord(*texture);
    const size_t start = FieldsStart(bytes);
    // The first five fields in order: width, height, image size, format and mip count. The mip
    // count stays 1 although the rest is 0.
    int32_t values[5];
    std::memcpy(values, bytes.data() + start, sizeof(values));
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(values[2], 0);
    EXPECT_EQ(values[3], 0);
    EXPECT_EQ(values[4], 1);
    EXPECT_EQ(bytes[start + 20], 0); // m_IsReadable
    Texture2D* loaded = Make();
    ReadRecord(*loaded, bytes);
    // Format 0 would be refused by InitTexture, but a record whose sizes and bytes are all 0
    // agrees with itself and has to load without an error.
    EXPECT_FALSE(Reported("Texture2D record has inconsistent image data"));
}

// A stored chain shorter than the full one (2 of 5 levels of 16 x 16): rebuilding the mipmaps
// writes only the levels the storage holds.
TEST_F(Texture2DTest, MipRebuildOfAShortStoredChainStaysInsideItsStorage)
{
    if (FindClassByID(OldTexture2D::kClassID) == nullptr)
        OldTexture2D::RegisterClassRecord();
    auto* record = static_cast<OldTexture2D*>(
        Nuvra::Object::Produce(OldTexture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    ASSERT_NE(record, nullptr);
    record->version = 2;
    record->width = 16;
    record->height = 16;
    record->mipCount = 2;
    // Two levels take 16 * 16 * 4 + 8 * 8 * 4 = 1024 + 256 = 1280 bytes. The stored size, the mip
    // count and the bytes must agree, or the record would be refused.
    record->imageSize = CalculateImageMipMapSize(16, 16, kTexFormatRGBA32, 2);
    record->bytes.assign(size_t(record->imageSize), 9);
    SerializedFileBuilder builder;
    builder.AddObject(1, *record, Texture2D::kClassID);
    // The builder has taken what it needs by now, so the record can go before the file is built.
    DestroySingleObject(record);
    Texture2D* loaded = ReadFromFile(builder.Build());
    // Handed to the fixture before the checks, so that a failing ASSERT still leaves the texture
    // to TearDown.
    made.push_back(loaded);
    ASSERT_NE(loaded->GetPixelData(), nullptr);
    ASSERT_EQ(loaded->GetMipCount(), 2);
    // A full chain of 16 x 16 takes 1364 bytes, 84 more than the storage has, so the rebuild has
    // to stop after the stored levels.
    loaded->GenerateMipmaps();
    // The second level is the average of the first: the same bytes.
    const uint8_t* level1 = loaded->GetPixelData()->GetBuffer() + CalculateImageSize(16, 16, kTexFormatRGBA32);
    EXPECT_EQ(level1[0], 9);
    // The last byte of the second level is also the last one of the storage, at offset 1024 + 255
    // = 1279.
    EXPECT_EQ(level1[CalculateImageSize(8, 8, kTexFormatRGBA32) - 1], 9);
}

TEST_F(Texture2DTest, VersionOneRecordTakesItsMipCountFromTheMipMapFlag)
{
    // This support level separates the two cases: with mipmaps the width is rounded up to 128,
    // without them it stays at 100.
    GetGraphicsCaps().npotSupport = 1;
    if (FindClassByID(OldTexture2D::kClassID) == nullptr)
        OldTexture2D::RegisterClassRecord();
    for (bool mipMap : {true, false})
    {
        SCOPED_TRACE(mipMap);
        auto* old = static_cast<OldTexture2D*>(
            Nuvra::Object::Produce(OldTexture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        ASSERT_NE(old, nullptr);
        old->mipMap = mipMap;
        // The flag decides how many bytes the old record holds, the full chain of 100 x 60 or its
        // first level, and the image size has to agree with it.
        old->imageSize = mipMap ? CalculateFullMipChainSize(100, 60, kTexFormatRGBA32)
                                : CalculateImageSize(100, 60, kTexFormatRGBA32);
        old->bytes.assign(size_t(old->imageSize), 7);
        SerializedFileBuilder builder;
        builder.AddObject(1, *old, Texture2D::kClassID);
        DestroySingleObject(old);
        Texture2D* loaded = ReadFromFile(builder.Build());
        made.push_back(loaded);
        ASSERT_NE(loaded->GetPixelData(), nullptr);
        // The old record has no mip count, so it is derived: a set flag gives the full chain of
        // the 128 x 64 device size, 8 levels, and a cleared one gives 1.
        EXPECT_EQ(loaded->GetMipCount(), mipMap ? 8 : 1);
        EXPECT_EQ(loaded->GetDeviceWidth(), mipMap ? 128 : 100);
        // Old data keeps dimension 1 until its first upload.
        EXPECT_EQ(loaded->GetDimension(), 1);
        EXPECT_EQ(loaded->GetPixelData()->GetBuffer()[0], 7);
        loaded->Apply(false, false);
        EXPECT_EQ(loaded->GetDimension(), 2);
    }
}
