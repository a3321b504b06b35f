// The script side of 2D textures: creation and its refusal, pixel calls behind the readable
// guard, mip-level checks of GetPixels32, PNG encoding, and textures made from a web response,
// whose missing cross-domain permission withdraws screen reading for good.
#include "engine/gfx/image/ImageEncoding.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/scripting/api/core/NuvraException.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/api/web/WWW.h"
#include "engine/serialize/assets/WWW.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/Security/SecurityException.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <functional>
#include <string>
#include <vector>

using namespace NuvraEngine;

namespace
{
// Tests script-side 2D textures from creation through pixel access to textures decoded from a web
// response. Textures are made through the script classes, and Native gives access to the engine
// object behind a wrapper for what scripts can't see. Web requests get a transport from the
// factory that the fixture installs, and the test feeds it bytes and a cross-domain answer by
// hand, so no network is involved. Each texture goes through Keep, which leaves its destruction to
// the fixture.
Nuvra::Texture2D* Native(NuvraEngine::Texture2D* wrapper)
{
    return static_cast<Nuvra::Texture2D*>(static_cast<Nuvra::Object*>(wrapper->GetCachedPtr()));
}

// Runs the call and returns the message of the NuvraException it raises, or "no exception".
// Exceptions of other classes pass through, which is why the SecurityException below needs its own
// try block.
std::string NuvraMessage(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (NuvraException* exception)
    {
        return Utf8(exception->GetMessage());
    }
    return "no exception";
}

class ResponseTransport : public ::WWW
{
public:
    explicit ResponseTransport(const char* url) : ::WWW(url) {}
    void Respond(const std::vector<uint8_t>& bytes, int crossDomain)
    {
        // The answer is set before the bytes go in, so it is already known when the download is
        // processed. In the test below 1 grants permission and 0 denies it.
        SetCrossDomainAnswer(crossDomain);
        FeedDownloadedBytes(bytes.data(), bytes.size(), true);
    }
    void Cancel() override {}
    // Matches the engine's factory signature but uses only the address. The new transport is also
    // noted in s_Last, because the script request gives the test no other way to reach it.
    static ::WWW* Make(const char* url, const void*, int, const Headers&, bool)
    {
        s_Last = new ResponseTransport(url);
        return s_Last;
    }
    // A plain pointer that nothing here deletes or resets, so use it only while the request that
    // made the transport is alive.
    static inline ResponseTransport* s_Last = nullptr;
};

class Texture2DApiTest : public ApiTest
{
protected:
    Texture2DApiTest() { ::WWW::SetFactory(&ResponseTransport::Make); }
    ~Texture2DApiTest() override
    {
        ::WWW::SetFactory(nullptr);
        // Runs even when an ASSERT has left the test early, so kept textures don't outlive it.
        for (NuvraEngine::Texture2D* texture : m_Made)
            Object::DestroyImmediate(texture);
    }
    // Returns its argument so that it can wrap the creating expression.
    NuvraEngine::Texture2D* Keep(NuvraEngine::Texture2D* texture)
    {
        m_Made.push_back(texture);
        return texture;
    }
    std::vector<NuvraEngine::Texture2D*> m_Made;
};
} // namespace

TEST_F(Texture2DApiTest, CreationMakesAMipmappedTextureOrRefusesBadSizes)
{
    auto* texture = Keep(Runtime::New<NuvraEngine::Texture2D>(10, 6));
    Nuvra::Texture2D* native = Native(texture);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(texture->get_width(), 10);
    EXPECT_EQ(texture->get_height(), 6);
    // Scripts gave only a size; the format, the mip chain and the colour space are what the
    // two-argument constructor picks.
    EXPECT_EQ(native->GetTextureFormat(), kTexFormatARGB32);
    EXPECT_TRUE(native->HasMipMaps());
    EXPECT_EQ(native->GetColorSpace(), 1);

    // The constructor raises, so there is no texture to keep.
    const std::string refused =
        NuvraMessage([] { Runtime::New<NuvraEngine::Texture2D>(20000, 4, int32_t(kTexFormatRGBA32), false); });
    EXPECT_EQ(refused, "Failed to create texture because of invalid parameters.");
}

TEST_F(Texture2DApiTest, PixelsRoundTripAndMipLevelsAreChecked)
{
    LogCapture log;
    auto* texture = Keep(Runtime::New<NuvraEngine::Texture2D>(10, 6));
    texture->SetPixel(0, 0, Color{1.0f, 0.0f, 0.0f, 1.0f});
    // No Apply has been called, so the red pixel is read back from the texture's memory and not
    // from an uploaded copy.
    System::ArrayOf<Color32>* level0 = texture->GetPixels32();
    ASSERT_NE(level0, nullptr);
    ASSERT_EQ(level0->GetLength(), 60);
    EXPECT_EQ((*level0)[0].r, 255);
    EXPECT_EQ((*level0)[0].g, 0);
    System::ArrayOf<Color32>* level1 = texture->GetPixels32(1);
    ASSERT_NE(level1, nullptr);
    // Each level halves both sides: 10 by 6 gives 60 pixels at level 0, and 5 by 3 gives 15 at
    // level 1.
    EXPECT_EQ(level1->GetLength(), 15);
    // A level outside the chain gives null and a log message, unlike an unreadable texture, which
    // raises.
    EXPECT_EQ(texture->GetPixels32(9), nullptr);
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_EQ(log.Messages().back().text, "GetPixels32 failed: invalid miplevel, must be between 0 and 4");

    // The centre of the first pixel: 0.05 * 10 and 6 / 12 are both 0.5 pixels. The checks only ask
    // that red dominates, so they don't depend on exact filter weights.
    const Color sample = texture->GetPixelBilinear(0.05f, 1.0f / 12.0f);
    EXPECT_GT(sample.r, 0.5f);
    EXPECT_GT(sample.r, sample.g);

    System::ArrayOf<uint8_t>* png = texture->EncodeToPNG();
    ASSERT_NE(png, nullptr);
    // The PNG signature takes eight bytes, starting with 0x89 and 'P', so a longer array must hold
    // more than the signature.
    ASSERT_GT(png->GetLength(), 8);
    EXPECT_EQ((*png)[0], 0x89);
    EXPECT_EQ((*png)[1], 'P');

    // No longer readable: every pixel call raises, Compress only reports.
    texture->Apply(true, true);
    const std::string guard = "Texture '' is not readable, the texture memory can not be accessed from scripts. You "
                              "can make the texture readable in the Texture Import Settings.";
    EXPECT_EQ(NuvraMessage([&] { texture->GetPixels32(); }), guard);
    EXPECT_EQ(NuvraMessage([&] { texture->SetPixel(0, 0, Color{}); }), guard);
    EXPECT_EQ(NuvraMessage([&] { texture->EncodeToPNG(); }), guard);
    // Called without NuvraMessage, as an exception escaping from here would fail the test.
    texture->Compress(true);
    EXPECT_EQ(log.Messages().back().text, "Texture '' is not readable, Compress will not work. You can make the "
                                          "texture readable in the Texture Import Settings.");
}

// Last in this file: it withdraws screen reading for the rest of the process.
TEST_F(Texture2DApiTest, WebTextureWithoutCrossDomainPermissionLocksScreenReading)
{
    // Three bytes for each of 4 by 2 pixels, 24 in all, so the row length given to WritePNG is 4 *
    // 3 = 12.
    std::vector<uint8_t> rgb(3 * 4 * 2, 200);
    std::vector<uint8_t> png;
    ASSERT_TRUE(WritePNG(rgb.data(), 4, 2, 12, kTexFormatRGB24, png));

    NuvraEngine::WWW* request = Runtime::New<NuvraEngine::WWW>(Text("http://host/picture.png"));
    // Creating the request ran the factory, so s_Last is now this request's transport.
    ResponseTransport* transport = ResponseTransport::s_Last;
    ASSERT_NE(transport, nullptr);
    transport->Respond(png, 1);
    auto* allowed = Keep(static_cast<NuvraEngine::Texture2D*>(request->GetTexture(false)));
    ASSERT_NE(allowed, nullptr);
    EXPECT_EQ(allowed->get_width(), 4);
    EXPECT_EQ(allowed->get_height(), 2);
    EXPECT_TRUE(Native(allowed)->GetReadAllowed());
    // The picture is what the device draws: the texture is uploaded with its loaded pixels.
    EXPECT_TRUE(Native(allowed)->IsUploaded());

    // The same request answers again, this time without permission. GetTexture makes a new object,
    // so the first texture keeps its own read permission.
    transport->Respond(png, 0);
    auto* refused = Keep(static_cast<NuvraEngine::Texture2D*>(request->GetTexture(false)));
    EXPECT_NE(refused, allowed);
    EXPECT_FALSE(Native(refused)->GetReadAllowed());
    std::string message = "no exception";
    try
    {
        // The target is the permitted texture, and reading into it is still refused: the denied
        // texture has locked the screen as a source, whatever the target.
        allowed->ReadPixels(Rect{0, 0, 4, 2}, 0, 0, false);
    }
    catch (System::Security::SecurityException* exception)
    {
        message = Utf8(exception->GetMessage());
    }
    EXPECT_EQ(message, "Reading from the screen is not allowed when you have used a downloaded texture without "
                       "proper crossdomain.xml authorization");
    request->Dispose();
}
