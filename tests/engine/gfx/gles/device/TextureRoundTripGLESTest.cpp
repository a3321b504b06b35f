// Pictures through the whole texture road on the OpenGL ES device: each fixture decoded into a
// 2D texture, uploaded, blitted 1:1 into a 128 x 128 render texture, read back with ReadPixels
// into an RGB24 texture and compared with the decoded pixels; the read-backs side by side are
// encoded as one PNG ("TextureRoundTrip.png" in the test temporary folder, printed) for a person
// to look at.
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/gles/BlitProgramGLES.h"
#include "engine/gfx/gles/FramebufferGLES.h"
#include "engine/gfx/image/Image.h"
#include "engine/gfx/image/ImageEncoding.h"
#include "engine/gfx/image/ImageLoading.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/textures/SharedTextureData.h"
#include "engine/gfx/textures/Texture2D.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tools/images/PngFixtureWriter.h"

#include "engine/core/Objects/Object.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using Nuvra::RenderTexture;
using Nuvra::Texture2D;
using Nuvra::Tools::PngFixture;

namespace
{
// One fixture: the name labels the failures of its turn in the loop, and the bytes are the
// complete encoded file as the image loader receives it.
struct Picture
{
    std::string name;
    std::vector<uint8_t> bytes;
};

// Fills the samples row by row, channels interleaved: channel 0 rises with x, channel 1 with y,
// and the others follow the wrapped diagonal x + y. Width and height must be at least 2, because
// the ramps divide by width - 1 and height - 1. With two channels (grey and alpha) the alpha is
// channel 1, so it rises with y instead of being opaque.
PngFixture Gradient(int width, int height, int colorType, int bitDepth)
{
    PngFixture f;
    f.width = width;
    f.height = height;
    f.colorType = colorType;
    f.bitDepth = bitDepth;
    const int channels = Nuvra::Tools::PngChannelCount(colorType);
    // The largest sample of the depth: 255 for 8 bits, 65535 for 16, so both ramps end exactly on
    // full intensity.
    const int top = (1 << bitDepth) - 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
            {
                // For the 40 wide picture at 8 bits, x = 20 gives 20 * 255 / 39 = 130 and x = 39
                // gives 255. The modulo keeps the diagonal inside the sample range.
                const int value = c == 0 ? x * top / (width - 1) : c == 1 ? y * top / (height - 1) : (x + y) % (top + 1);
                // The fourth channel of four is alpha and stays opaque.
                f.samples.push_back(uint16_t(channels == 4 && c == 3 ? top : value));
            }
    return f;
}

std::vector<Picture> Pictures()
{
    std::vector<Picture> pictures;
    pictures.push_back({"rgba", Nuvra::Tools::WritePngFixture(Gradient(40, 24, 6, 8))});
    PngFixture grey16 = Gradient(32, 16, 0, 16);
    pictures.push_back({"grey16", Nuvra::Tools::WritePngFixture(grey16)});
    PngFixture greyAlpha = Gradient(20, 20, 4, 8);
    pictures.push_back({"grey+alpha", Nuvra::Tools::WritePngFixture(greyAlpha)});
    PngFixture palette;
    palette.width = 16;
    palette.height = 16;
    palette.colorType = 3;
    // Four RGB entries: red, green, blue and yellow.
    palette.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
    // Only the first two entries have an alpha value; in a PNG, palette entries beyond the end of
    // this list are opaque.
    palette.transparency = {255, 128};
    // The index is (row + column) % 4, which draws diagonal stripes: k = 17 is row 1, column 1 and
    // takes entry 2, blue.
    for (int k = 0; k < 256; ++k)
        palette.samples.push_back(uint16_t((k / 16 + k % 16) % 4));
    pictures.push_back({"palette", Nuvra::Tools::WritePngFixture(palette)});
    // 33 x 17 is one more than a multiple of 8 both ways, so the interlace passes also have to
    // deal with incomplete 8 x 8 blocks at the right and bottom edges.
    PngFixture adam7 = Gradient(33, 17, 2, 8);
    adam7.interlaced = true;
    pictures.push_back({"adam7", Nuvra::Tools::WritePngFixture(adam7)});
    std::vector<uint8_t> rgb(48 * 32 * 3);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x)
        {
            uint8_t* p = &rgb[size_t(y * 48 + x) * 3];
            // The factors keep the ramps within a byte: 47 * 5 = 235 here and 31 * 8 = 248 for
            // green.
            p[0] = uint8_t(x * 5);
            p[1] = uint8_t(y * 8);
            p[2] = 128;
        }
    std::vector<uint8_t> jpeg;
    // JPEG loses detail, which does no harm here: the read-back is compared with the decoded
    // picture, not with these source pixels.
    WriteJPG(rgb.data(), 48, 32, 48 * 3, 95, jpeg);
    pictures.push_back({"jpeg", jpeg});
    // A valid PNG whose signature is then broken in its second byte ('P' becomes 'X'). The test
    // still expects the load to return true for it, so whatever picture the loader leaves in the
    // texture goes through the same steps as the others.
    std::vector<uint8_t> damaged = Nuvra::Tools::WritePngFixture(Gradient(8, 8, 6, 8));
    damaged[0] = 0x89;
    damaged[1] = 'X';
    pictures.push_back({"error", damaged});
    return pictures;
}

class TextureRoundTripGLESTest : public testing::Test
{
protected:
    void SetUp() override { gles_device_test::Device(); }
    // glGetError hands back one recorded error per call, so it is called until none is left.
    void TearDown() override
    {
        // Each ended frame clears framebuffer 0, which the surfaceless test context leaves
        // incomplete: its errors are not for the tests that check glGetError after this one.
        while (glGetError() != GL_NO_ERROR)
        {
        }
    }
};
} // namespace

TEST_F(TextureRoundTripGLESTest, DecodedPicturesComeBackThroughARenderTexture)
{
    GfxDeviceGLES& device = gles_device_test::Device();
    BlitProgramGLES* blitter = device.GetFramebufferManager().GetBlitter();
    ASSERT_NE(blitter, nullptr);
    // One target serves all pictures without being cleared in between. Each turn draws and reads
    // the same width x height corner, so remains of a larger earlier picture lie outside what is
    // compared.
    RenderTexture* target = Nuvra::CreateRenderTextureObject();
    target->SetWidth(128);
    target->SetHeight(128);
    target->SetDepthFormat(0);

    std::vector<Texture2D*> readBacks;
    for (const Picture& picture : Pictures())
    {
        SCOPED_TRACE(picture.name);
        Texture2D* texture = Nuvra::CreateTexture2DObject();
        ASSERT_TRUE(LoadImageIntoTexture(*texture, picture.bytes.data(), picture.bytes.size(), false, false));
        const int width = texture->GetDataWidth();
        const int height = texture->GetDataHeight();
        // A picture larger than the target would be cut off, and the comparison would then fail
        // for the wrong reason.
        ASSERT_LE(width, 128);
        ASSERT_LE(height, 128);
        texture->GetSettings().m_FilterMode = 0;
        texture->Apply(false, false);
        ASSERT_TRUE(texture->IsUploaded());

        device.BeginFrame();
        // The target has to be active before the blit and remain so until ReadPixels, which takes
        // its pixels from the active render texture.
        ASSERT_TRUE(RenderTexture::SetActive(target, 0, -1, 0));
        // A viewport of exactly the picture's size maps one texel to one pixel; any other size
        // would rescale the picture.
        device.SetViewport(RectInt{0, 0, width, height});
        blitter->BlitTexture(device, TextureID(texture->GetTextureID()));
        Texture2D* readBack = Nuvra::CreateTexture2DObject();
        ASSERT_TRUE(readBack->InitTexture(width, height, kTexFormatRGB24, false));
        readBack->ReadPixels(0, 0, 0, width, height, 0, 0, false, false);
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        device.EndFrame();

        // The decoded pixels as RGB24, compared within one step.
        Image expected(width, height, kTexFormatRGB24);
        ImageReference decoded;
        ASSERT_TRUE(texture->GetWriteImageReference(decoded, 0, 0));
        // Converts the decoded pixels, whatever their format, to RGB24. Alpha is dropped on both
        // sides and is therefore not compared.
        ImageReference::BlitImage(expected, decoded, 0);
        ImageReference got;
        ASSERT_TRUE(readBack->GetWriteImageReference(got, 0, 0));
        // The largest difference of any single colour byte. Rows are fetched one at a time through
        // GetRowPtr, so the two images need not have the same row pitch.
        int worst = 0;
        for (int y = 0; y < height; ++y)
        {
            const uint8_t* a = expected.GetRowPtr(y);
            const uint8_t* b = got.GetRowPtr(y);
            for (int k = 0; k < width * 3; ++k)
                worst = std::max(worst, std::abs(int(a[k]) - int(b[k])));
        }
        // A difference of 1 in 255 passes and 2 fails. EXPECT lets the test go on after a
        // mismatch, so the PNG is still written and the bad picture can be looked at.
        EXPECT_LE(worst, 1);
        // The read-back has to live until it is copied into the strip, where it is destroyed; the
        // source texture is finished with here.
        readBacks.push_back(readBack);
        DestroySingleObject(texture);
    }

    // Side by side, 4 pixels apart, on grey.
    int width = 4;
    int height = 0;
    for (Texture2D* readBack : readBacks)
    {
        // Each picture adds its width and the gap after it: 4 + 40 + 4 = 48 after the first, which
        // is also where the second one starts. The 8 added to the height is a margin of 4 above
        // and 4 below.
        width += readBack->GetDataWidth() + 4;
        height = std::max(height, readBack->GetDataHeight() + 8);
    }
    Texture2D* strip = Nuvra::CreateTexture2DObject();
    ASSERT_TRUE(strip->InitTexture(width, height, kTexFormatRGB24, false));
    ImageReference canvas;
    ASSERT_TRUE(strip->GetWriteImageReference(canvas, 0, 0));
    const uint8_t grey[4] = {96, 96, 96, 255};
    // The gaps, and the area under the lower pictures, are written by nothing else.
    canvas.ClearImage(grey, ImageReference::kClearAll);
    int x = 4;
    for (Texture2D* readBack : readBacks)
    {
        ImageReference part;
        ASSERT_TRUE(readBack->GetWriteImageReference(part, 0, 0));
        ImageReference::CopyImageAt(canvas, x, 4, part);
        x += readBack->GetDataWidth() + 4;
        DestroySingleObject(readBack);
    }
    std::vector<uint8_t> png;
    ASSERT_TRUE(strip->EncodeToPNG(png));
    // Guards the index below: the signature alone takes 8 bytes, and its second byte is 'P'.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    const std::string path = testing::TempDir() + "TextureRoundTrip.png";
    // A file that cannot be opened does not fail the test, since the picture is only there to be
    // looked at.
    if (FILE* file = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
        std::printf("wrote %s\n", path.c_str());
    }
    DestroySingleObject(strip);
    target->Release();
    DestroySingleObject(target);
}

// A device that recreates its resources (a lost context) uploads the live textures again.
TEST_F(TextureRoundTripGLESTest, RecreatedResourcesUploadTheTexturesAgain)
{
    // The live textures are found through the class registry.
    if (FindClassByID(Texture2D::kClassID) == nullptr)
    {
        // Done only when the class is still unknown, so that a registry filled by an earlier test
        // is not filled twice. The callbacks come first, then the registry is initialized from
        // them.
        RegisterCoreClassCallbacks();
        RegisterGfxClassCallbacks();
        InitializeClassRegistry();
    }
    GfxDeviceGLES& device = gles_device_test::Device();
    Texture2D* texture = Nuvra::CreateTexture2DObject();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, false));
    // The upload creates the record and the GL texture that the test is about to take away.
    texture->Apply(false, false);
    const TextureRecordGLES* before = FindTextureRecordGLES(texture->GetTextureID());
    ASSERT_NE(before, nullptr);
    // The context's objects are gone, as after a lost context.
    const GLuint lost = before->glName;
    // The name was copied out of the record first, because the check below needs it after the
    // texture is gone.
    glDeleteTextures(1, &lost);
    ASSERT_FALSE(glIsTexture(lost));
    device.RecreateResources();
    // Looked up afresh instead of using the earlier pointer, which need not outlive the
    // recreation.
    const TextureRecordGLES* record = FindTextureRecordGLES(texture->GetTextureID());
    ASSERT_NE(record, nullptr);
    // Asks whether the name is a live texture, not whether it differs from the old one: GL may
    // hand out a freed name again.
    EXPECT_TRUE(glIsTexture(record->glName)) << "uploaded again into a new GL texture";
    EXPECT_TRUE(texture->IsUploaded());
    DestroySingleObject(texture);
}
