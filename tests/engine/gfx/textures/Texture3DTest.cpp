// Volume and sparse textures: the init checks in their order, data sizes over mip chains,
// create-or-replace uploads and the record with its refusal of byte counts that do not match.
#include "engine/gfx/textures/Texture3D.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/SparseTexture.h"
#include "engine/serialize/CopySerializedData.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "tests/engine/gfx/textures/TextureTestSupport.h"

#include <cstring>
#include <vector>

using Nuvra::Texture3D;

namespace
{
class Texture3DTest : public TextureTestBase
{
};

// Serialises through the engine's own writer, then copies the result into a std::vector so that a
// test can keep the good record and damage a copy of it.
std::vector<uint8_t> WriteVolume(Nuvra::Object& object)
{
    DynamicArray<uint8_t> bytes;
    EXPECT_TRUE(WriteObjectToBuffer(object, bytes, 0));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Reads a record over an existing object by calling TransferFields directly, so one object can be
// read twice and its state compared before and after. The cursor works on the caller's bytes
// between Begin and End, and the const_cast is there only because the reader takes a mutable
// pointer.
void ReadVolume(Nuvra::Object& object, const std::vector<uint8_t>& bytes)
{
    MemoryCacheReader source(const_cast<uint8_t*>(bytes.data()), bytes.size());
    StreamReadTransfer transfer(0, kMemDefault);
    transfer.GetCursor().Begin(source, 0, bytes.size());
    object.TransferFields(transfer);
    transfer.GetCursor().End();
}
} // namespace

TEST_F(Texture3DTest, InitChecksSizesAndFormatsInOrder)
{
    Texture3D* volume = Nuvra::CreateTexture3DObject(kLoadModeCreatedAtRunTime);
    struct Case
    {
        int width, height, depth, format;
        const char* message;
    };
    // Each row breaks one rule and meets the others, so the message names the check that refused
    // it. 4096, for instance, is a power of two, passes the first check and is stopped by the
    // range check.
    const Case cases[] = {
        {12, 4, 4, 1, "Texture3D has non-power of two size"},
        {4096, 4, 4, 1, "Texture3D has out of range width / height / depth"},
        {4, 4, 4, 10, "Invalid texture format for Texture3D"},
        {4, 4, 4, 0, "Invalid texture format for Texture3D"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        EXPECT_FALSE(volume->InitTexture(c.width, c.height, c.depth, c.format, false));
        // The same volume goes through all rows, so back() picks the message of the latest
        // attempt. The null image data shows that a refused init allocates nothing.
        EXPECT_EQ(log.Messages().back().text, c.message);
        EXPECT_EQ(volume->GetImageData(), nullptr);
    }
    // One byte per pixel gives 4 * 4 * 16 = 256 bytes in a single level. Index 255 is the last
    // byte, so the fill value found there shows that the fill reaches the end of the buffer.
    ASSERT_TRUE(volume->InitTexture(4, 4, 16, kTexFormatAlpha8, false));
    EXPECT_EQ(volume->GetDataSize(), 256u);
    EXPECT_EQ(volume->GetMipCount(), 1);
    EXPECT_EQ(volume->GetImageData()[255], 0xCD);
    // A second init on the same object replaces the first. The levels have sides 8, 4, 2 and 1, so
    // the size is (512 + 64 + 8 + 1) * 4 = 2340 bytes.
    ASSERT_TRUE(volume->InitTexture(8, 8, 8, kTexFormatRGBA32, true));
    EXPECT_EQ(volume->GetMipCount(), 4);
    EXPECT_EQ(volume->GetDataSize(), 2340u);
    DestroySingleObject(volume);
}

TEST_F(Texture3DTest, FirstUploadCreatesLaterOnesReplace)
{
    Texture3D* volume = Nuvra::CreateTexture3DObject(kLoadModeCreatedAtRunTime);
    ASSERT_TRUE(volume->InitTexture(2, 2, 2, kTexFormatRGBA32, false));
    volume->UpdateImageData(false);
    volume->UpdateImageData(false);
    volume->RecreateDeviceTexture();
    // Exactly three uploads means InitTexture sent none itself. Flag value 2 comes with the first
    // upload and with the one after RecreateDeviceTexture; the plain repeat in between carries 0.
    ASSERT_EQ(device->uploads.size(), 3u);
    EXPECT_EQ(device->uploads[0].flags, 2u);
    EXPECT_EQ(device->uploads[1].flags, 0u);
    EXPECT_EQ(device->uploads[2].flags, 2u);
    EXPECT_EQ(device->uploads[0].dataSize, 32);

    // Without volume support the update must stop before the device, so the count stays at 3.
    // SetUp turns the capability on again for the next test.
    GetGraphicsCaps().supports3DTextures = false;
    volume->UpdateImageData(false);
    EXPECT_EQ(device->uploads.size(), 3u);
    DestroySingleObject(volume);
}

TEST_F(Texture3DTest, RecordRoundTripsAndRefusesAByteCountThatDoesNotMatch)
{
    Texture3D* stored = Nuvra::CreateTexture3DObject(kLoadModeCreatedAtRunTime);
    ASSERT_TRUE(stored->InitTexture(4, 4, 2, kTexFormatAlpha8, true));
    // The levels 4x4x2, 2x2x1 and 1x1x1 take 32 + 4 + 1 = 37 bytes, so each byte gets its own
    // value and a shifted or swapped level would fail the memcmp.
    for (uint32_t k = 0; k < stored->GetDataSize(); ++k)
        stored->GetImageData()[k] = uint8_t(k);
    const std::vector<uint8_t> bytes = WriteVolume(*stored);

    Texture3D* loaded = Nuvra::CreateTexture3DObject(kLoadModeCreatedAtRunTime);
    ReadVolume(*loaded, bytes);
    ASSERT_EQ(loaded->GetDataSize(), stored->GetDataSize());
    EXPECT_EQ(loaded->GetMipCount(), 3);
    EXPECT_EQ(std::memcmp(loaded->GetImageData(), stored->GetImageData(), stored->GetDataSize()), 0);

    // Depth 8 claimed for the bytes of depth 2: refused, the texture keeps what it had.
    std::vector<uint8_t> damaged = bytes;
    const int32_t depth = 8;
    // The depth sits at byte 12 of the record; a field added before it would move this offset.
    // With depth 8 the first level alone needs 128 bytes against the 37 stored.
    std::memcpy(damaged.data() + 4 + 8, &depth, 4);
    // Reads into the object that already holds the good record; a fresh one could not show that a
    // refusal leaves the old depth of 2 in place.
    ReadVolume(*loaded, damaged);
    EXPECT_TRUE(Reported("Texture3D record has inconsistent image data"));
    EXPECT_EQ(loaded->GetDepth(), 2);
    DestroySingleObject(loaded);
    DestroySingleObject(stored);
}

TEST_F(Texture3DTest, SparseTextureDeletesOnlyACreatedDeviceTexture)
{
    // The object comes from the factory by class id, so the static_cast holds only as long as that
    // id produces a SparseTexture.
    auto* sparse = static_cast<Nuvra::SparseTexture*>(
        Nuvra::Object::Produce(Nuvra::SparseTexture::kClassID, 0, kMemTexture, kCreateObjectDefault));
    ASSERT_NE(sparse, nullptr);
    EXPECT_EQ(sparse->GetDimension(), 2);
    sparse->ReleaseDeviceTexture(true);
    EXPECT_TRUE(device->deleted.empty());
    // No upload happens in this test, so the created mark is set by hand. Destruction then has to
    // delete the device texture once, while the release before the mark deleted nothing.
    sparse->SetDeviceTextureCreated(true);
    DestroySingleObject(sparse);
    EXPECT_EQ(device->deleted.size(), 1u);
}
