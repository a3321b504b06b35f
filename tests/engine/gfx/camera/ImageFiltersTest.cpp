// Blits through a material on the counting device: every pass or one, a bad pass number, the
// default copy and its missing shader, and a command buffer's blit.
#include "engine/gfx/camera/ImageFilters.h"

#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/camera/CommandBuffer.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "tests/engine/gfx/camera/CountingDeviceSupport.h"
#include "tests/engine/gfx/renderers/RendererLogCapture.h"
#include "tests/engine/gfx/shaders/ShaderAssetTestSupport.h"
#include "tools/commandbuffers/CommandStreamWriter.h"

#include <gtest/gtest.h>

using Nuvra::ImageFilters;
using Nuvra::RenderTexture;

namespace
{
// Gives each test a counting device, a material over a two-pass shader and two 8 by 8 render
// textures. The tests tell what a blit did from the number of quads the device counted, the
// messages in the log and the active target left behind.
class ImageFiltersTest : public ShaderAssetTest::ShaderAssetFixture
{
protected:
    void SetUp() override
    {
        ShaderAssetFixture::SetUp();
        device = InstallCountingDevice();
        using ShaderAssetTest::PassText;
        // Two copies of the same pass in one SubShader, so a blit over all passes (two quads) can
        // be told from a blit with one pass (one quad).
        twoPasses = MakeShader(ShaderAssetTest::ShaderText(
            "Tests/TwoPasses", "Properties { _MainTex (\"Tex\", 2D) = \"white\" {} } SubShader { " + PassText() +
                                   PassText() + " }"));
        material = Keep(Nuvra::Material::CreateMaterial(twoPasses, 0));
        // The name appears in the message for a refused pass, which the tests compare as full
        // text.
        material->SetName("Two");
        source = Keep(Nuvra::CreateRenderTextureObject());
        source->SetWidth(8);
        source->SetHeight(8);
        destination = Keep(Nuvra::CreateRenderTextureObject());
        destination->SetWidth(8);
        destination->SetHeight(8);
    }
    void TearDown() override
    {
        // A blit can leave `destination` active. The active target goes back to none while the
        // device still exists, since the device is destroyed last.
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        ShaderAssetFixture::TearDown();
        DestroyGfxDevice();
    }

    CountingDevice* device = nullptr;
    Shader* twoPasses = nullptr;
    Nuvra::Material* material = nullptr;
    RenderTexture* source = nullptr;
    RenderTexture* destination = nullptr;
    RendererLogCapture log;
};
} // namespace

// Walks pass numbers on both sides of the valid range and checks after each blit that the target,
// the material and the matrices are as promised, whether or not the pass was accepted.
TEST_F(ImageFiltersTest, BlitWithMaterialDrawsOneQuadPerPassAndRefusesABadPass)
{
    const int32_t mainTex = ShaderPropertyName::NameToID("_MainTex");
    Matrix4x4f projection;
    // A scale of 2 in x puts 2 into element (0, 0), where an identity matrix has 1. A blit that
    // left an identity behind would fail the check at the end of the loop.
    projection.SetScale(Vector3f(2, 3, 4));
    device->SetProjectionMatrix(projection);
    // Pass -1 means all passes, so two quads. 0 and 1 name one pass each. 2 equals the pass count
    // and is refused, and -3 shows that a negative number other than -1 is refused too instead of
    // meaning all passes.
    struct Case
    {
        int pass, quads;
        bool message;
    } cases[] = {{-1, 2, false}, {0, 1, false}, {1, 1, false}, {2, 0, true}, {-3, 0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pass);
        device->quads = 0;
        // The messages pile up over the cases, so each case looks at the growth since this point
        // and not at the total.
        const size_t before = RendererLogCapture::Messages().size();
        EXPECT_EQ(ImageFilters::BlitWithMaterial(source, destination, *material, c.pass, true, -1), c.quads);
        EXPECT_EQ(device->quads, c.quads);
        const std::string text =
            "Invalid pass number (" + std::to_string(c.pass) + ") for Graphics.Blit. Material=Two, npasses=2";
        EXPECT_EQ(RendererLogCapture::Messages().size(), before + (c.message ? 1u : 0u));
        // The pass number is part of the text, so the messages for 2 and -3 are counted apart.
        EXPECT_EQ(log.Count(text), c.message ? 1 : 0);
        // Holds for the refused passes as well: the destination becomes active even when nothing
        // is drawn.
        EXPECT_EQ(RenderTexture::GetActive(), destination);
        EXPECT_EQ(material->GetTexture(mainTex), nullptr) << "the source is unset again";
        EXPECT_EQ(device->GetProjectionMatrix().Get(0, 0), 2.0f) << "the matrices are restored";
    }
}

TEST_F(ImageFiltersTest, TheDefaultCopyNeedsTheBlitCopyShader)
{
    // Each round asks for the copy material once directly and once through Blit, and each of the
    // two logs: 2 rounds x 2 requests = 4 messages. The second round shows that the failure is
    // reported again.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        EXPECT_EQ(Nuvra::GetBlitCopyMaterial(), nullptr);
        ImageFilters::Blit(source, destination);
    }
    EXPECT_EQ(log.Count("Unable to use Blit. Shader is not yet initialized!"), 4) << "on every attempt";
    EXPECT_EQ(device->quads, 0);

    // The shader arrives after the failed requests, so the next lookup must try again; a
    // remembered null would fail the assertion below.
    AddShader(ShaderAssetTest::ShaderText("Hidden/BlitCopy", "SubShader { " + ShaderAssetTest::PassText() + " }"));
    Nuvra::Material* copy = Nuvra::GetBlitCopyMaterial();
    ASSERT_NE(copy, nullptr);
    Keep(copy);
    EXPECT_EQ(Nuvra::GetBlitCopyMaterial(), copy) << "made once";
    ImageFilters::Blit(source, destination);
    // The count was still 0 after the failed blits, so this 1 is the single pass of the copy
    // shader.
    EXPECT_EQ(device->quads, 1);
}

TEST_F(ImageFiltersTest, ACommandBufferBlitGoesThroughTheMaterialOrTheCopy)
{
    AddShader(ShaderAssetTest::ShaderText("Hidden/BlitCopy", "SubShader { " + ShaderAssetTest::PassText() + " }"));
    Keep(Nuvra::GetBlitCopyMaterial());
    CommandStreamWriter writer;
    // The stream names textures and material by instance ID, so these objects have to be alive
    // when the buffer executes, not just when it is written. Pass -1 draws both passes of the
    // material.
    writer.Blit(CommandStreamWriter::Texture(source->GetInstanceID()),
                CommandStreamWriter::Texture(destination->GetInstanceID()), material->GetInstanceID(), -1);
    // With no material given, this blit takes the copy shader and its one pass, which brings the
    // total to 2 + 1 = 3 quads.
    writer.Blit(CommandStreamWriter::Texture(source->GetInstanceID()), CommandStreamWriter::Builtin(1));
    // Sets a known target before the run. Both blits change the target, so finding none active
    // afterwards shows that Execute put the earlier one back.
    RenderTexture::SetActive(nullptr, 0, -1, 0);
    auto* buffer = new Nuvra::RenderingCommandBuffer(writer.Bytes().data(), writer.Size(), "blits");
    buffer->Execute(GetGlobalShaderState());
    buffer->Release();
    EXPECT_EQ(device->quads, 3) << "two passes, then one copy";
    EXPECT_EQ(RenderTexture::GetActive(), nullptr) << "the target before the buffer";
}
