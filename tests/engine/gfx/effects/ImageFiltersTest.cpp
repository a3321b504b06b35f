// Blits through a material on the counting device: every pass or one, a bad pass number, the
// default copy and its missing shader, and a command buffer's blit.
#include "engine/gfx/effects/ImageFilters.h"

#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/effects/CommandBuffer.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/camera/RenderManager.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/camera/CountingDeviceSupport.h"
#include "tests/engine/gfx/renderers/RendererLogCapture.h"
#include "tests/engine/gfx/shaders/ShaderAssetTestSupport.h"
#include "tools/commandbuffers/CommandStreamWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Nuvra::ImageFilters;
using Nuvra::RenderTexture;

namespace
{
// Fixture with a two-pass material and two 8 x 8 render textures. It leaves out the default copy
// shader, so tests that need a plain copy add it themselves, and one test checks what happens
// without it.
class ImageFiltersTest : public CountingDeviceFixture
{
protected:
    void SetUp() override
    {
        CountingDeviceFixture::SetUp();
        using ShaderAssetTest::PassText;
        // Two identical passes make 0 and 1 the valid pass numbers and give two quads for a blit
        // with every pass. The _MainTex property is the slot in which the blit puts its source.
        twoPasses = MakeShader(ShaderAssetTest::ShaderText(
            "Tests/TwoPasses", "Properties { _MainTex (\"Tex\", 2D) = \"white\" {} } SubShader { " + PassText() +
                                   PassText() + " }"));
        material = Keep(Nuvra::Material::CreateMaterial(twoPasses, 0));
        // The name is part of the error text that the pass test expects.
        material->SetName("Two");
        source = Keep(Nuvra::CreateRenderTextureObject());
        source->SetWidth(8);
        source->SetHeight(8);
        destination = Keep(Nuvra::CreateRenderTextureObject());
        destination->SetWidth(8);
        destination->SetHeight(8);
    }
    Shader* twoPasses = nullptr;
    Nuvra::Material* material = nullptr;
    RenderTexture* source = nullptr;
    RenderTexture* destination = nullptr;
};
} // namespace

TEST_F(ImageFiltersTest, BlitWithMaterialDrawsOneQuadPerPassAndRefusesABadPass)
{
    const int32_t mainTex = ShaderPropertyName::NameToID("_MainTex");
    Matrix4x4f projection;
    // A scale other than identity, so that reading 2 at (0, 0) after a blit shows a real restore
    // and not a reset to identity.
    projection.SetScale(Vector3f(2, 3, 4));
    device->SetProjectionMatrix(projection);
    // Pass -1 draws both passes; 0 and 1 draw one each. 2 is just past the end, and -3 shows that
    // -1 is the one negative number accepted. Both of these draw nothing and log one message.
    struct Case
    {
        int pass, quads;
        bool message;
    } cases[] = {{-1, 2, false}, {0, 1, false}, {1, 1, false}, {2, 0, true}, {-3, 0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pass);
        device->quads = 0;
        // The log keeps messages from earlier rows, so the number added is compared. This also
        // catches a second, unexpected message that a count of the known text would miss.
        const size_t before = RendererLogCapture::Messages().size();
        EXPECT_EQ(ImageFilters::BlitWithMaterial(source, destination, *material, c.pass, true, -1), c.quads);
        EXPECT_EQ(device->quads, c.quads);
        const std::string text =
            "Invalid pass number (" + std::to_string(c.pass) + ") for Graphics.Blit. Material=Two, npasses=2";
        EXPECT_EQ(RendererLogCapture::Messages().size(), before + (c.message ? 1u : 0u));
        EXPECT_EQ(log.Count(text), c.message ? 1 : 0);
        // The blit leaves the destination as the active target, after a refused pass too, and does
        // not put the previous target back. A caller that needs the old target must restore it.
        EXPECT_EQ(RenderTexture::GetActive(), destination);
        // If the source stayed set, the material would still refer to it in later draws.
        EXPECT_EQ(material->GetTexture(mainTex), nullptr) << "the source is unset again";
        EXPECT_EQ(device->GetProjectionMatrix().Get(0, 0), 2.0f) << "the matrices are restored";
    }
}

TEST_F(ImageFiltersTest, TheDefaultCopyNeedsTheBlitCopyShader)
{
    // Each attempt logs twice, once from asking for the material and once from the blit, so two
    // attempts give 4. The second attempt shows that the failure is reported again and not only
    // once.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        EXPECT_EQ(Nuvra::GetBlitCopyMaterial(), nullptr);
        ImageFilters::Blit(source, destination);
    }
    EXPECT_EQ(log.Count("Unable to use Blit. Shader is not yet initialized!"), 4) << "on every attempt";
    EXPECT_EQ(device->quads, 0);

    AddShader(ShaderAssetTest::ShaderText("Hidden/BlitCopy", "SubShader { " + ShaderAssetTest::PassText() + " }"));
    // The earlier failures were not remembered: as soon as the shader exists, the next request
    // makes the material.
    Nuvra::Material* copy = Nuvra::GetBlitCopyMaterial();
    ASSERT_NE(copy, nullptr);
    Keep(copy);
    EXPECT_EQ(Nuvra::GetBlitCopyMaterial(), copy) << "made once";
    ImageFilters::Blit(source, destination);
    EXPECT_EQ(device->quads, 1);
}

TEST_F(ImageFiltersTest, ACommandBufferBlitGoesThroughTheMaterialOrTheCopy)
{
    AddShader(ShaderAssetTest::ShaderText("Hidden/BlitCopy", "SubShader { " + ShaderAssetTest::PassText() + " }"));
    Keep(Nuvra::GetBlitCopyMaterial());
    CommandStreamWriter writer;
    // The stream names textures and material by instance ID, so those objects must still exist
    // when the buffer runs. Pass -1 draws both passes, which makes two quads.
    writer.Blit(CommandStreamWriter::Texture(source->GetInstanceID()),
                CommandStreamWriter::Texture(destination->GetInstanceID()), material->GetInstanceID(), -1);
    // No material is given, so this blit goes through the default copy and adds the third quad.
    writer.Blit(CommandStreamWriter::Texture(source->GetInstanceID()), CommandStreamWriter::Builtin(1));
    // Sets a known target before the run. A blit by itself would leave its destination active, so
    // a null target at the end shows that the buffer restores what it found.
    RenderTexture::SetActive(nullptr, 0, -1, 0);
    auto* buffer = new Nuvra::RenderingCommandBuffer(writer.Bytes().data(), writer.Size(), "blits");
    buffer->Execute(GetGlobalShaderState());
    // Given up through Release and not delete.
    buffer->Release();
    EXPECT_EQ(device->quads, 3) << "two passes, then one copy";
    EXPECT_EQ(RenderTexture::GetActive(), nullptr) << "the target before the buffer";
}

namespace
{
// What the filters of a chain were called with, in order.
struct FilterCall
{
    Nuvra::Object* owner;
    RenderTexture* source;
    RenderTexture* destination;
};
// A filter's render member is a plain function pointer that cannot carry a fixture pointer, so the
// calls are recorded in a global. It must be cleared before each run that is checked.
std::vector<FilterCall> gFilterCalls;
void RecordFilter(Nuvra::Object* owner, RenderTexture* source, RenderTexture* destination)
{
    gFilterCalls.push_back({owner, source, destination});
}
// Does the same work as RecordFilter, but its different address lets a test tell apart two filters
// that share an owner.
void OtherFilter(Nuvra::Object* owner, RenderTexture* source, RenderTexture* destination)
{
    RecordFilter(owner, source, destination);
}

// Fixture for filter chains. Its filters only record their arguments and draw nothing, so the
// tests check which texture goes to which step, and a quad that is counted comes from the chain
// itself.
class ImageFilterChainTest : public ImageFiltersTest
{
protected:
    void SetUp() override
    {
        ImageFiltersTest::SetUp();
        camera = &scene.MakeCamera("camera");
        // The chain's textures take their size from the current camera, so it has to be set before
        // Prepare.
        Nuvra::GetRenderManager().SetCurrentCamera(camera);
        gFilterCalls.clear();
    }
    Nuvra::ImageFilter Filter(Nuvra::Object* owner, bool afterOpaque = false, bool toLDR = false)
    {
        Nuvra::ImageFilter filter;
        filter.owner = owner;
        filter.render = &RecordFilter;
        filter.afterOpaque = afterOpaque;
        filter.transformsToLDR = toLDR;
        return filter;
    }

    Nuvra::Camera* camera = nullptr;
};
} // namespace

// Filters are added as third, first, second, second but must run as first, second, second, third:
// the owner's place on its game object decides, not the order of adding.
TEST_F(ImageFilterChainTest, FiltersRunInComponentOrderAndKeepItWhenOneGoes)
{
    Nuvra::GameObject& go = scene.MakeGameObject("filters");
    Nuvra::Component& first = scene.Add<CountingRenderer>(go);
    Nuvra::Component& second = scene.Add<CountingRenderer>(go);
    Nuvra::Component& third = scene.Add<CountingRenderer>(go);
    Nuvra::ImageFilters filters;
    filters.AddImageFilter(Filter(&third));
    filters.AddImageFilter(Filter(&first));
    filters.AddImageFilter(Filter(&second));
    // Same owner with another function. Equal places keep the order of adding, so it lands at
    // index 2, behind the first filter of that owner.
    Nuvra::ImageFilter again = Filter(&second);
    again.render = &OtherFilter;
    filters.AddImageFilter(again);
    // The after-opaque flag sends this filter to the other list, so the final list has four
    // entries and not five.
    filters.AddImageFilter(Filter(&first, true));
    std::vector<Nuvra::Object*> owners;
    for (const Nuvra::ImageFilter& f : filters.GetFinalFilters())
        owners.push_back(f.owner);
    EXPECT_EQ(owners, (std::vector<Nuvra::Object*>{&first, &second, &second, &third}));
    EXPECT_EQ(filters.GetFinalFilters()[2].render, &OtherFilter) << "an equal index goes after";
    EXPECT_EQ(filters.GetAfterOpaqueFilters().size(), 1u);
    // A newly built value is enough to remove a filter, so the match is by content. One of the two
    // entries with this owner goes and the other keeps its place.
    filters.RemoveImageFilter(Filter(&second));
    owners.clear();
    for (const Nuvra::ImageFilter& f : filters.GetFinalFilters())
        owners.push_back(f.owner);
    EXPECT_EQ(owners, (std::vector<Nuvra::Object*>{&first, &second, &third}));
}

TEST_F(ImageFilterChainTest, AFinalRunPingPongsBetweenTemporariesIntoTheTarget)
{
    Nuvra::ImageFilters filters;
    // Three is the shortest chain with a first, a middle and a last step. A null owner is
    // accepted.
    for (int i = 0; i < 3; ++i)
        filters.AddImageFilter(Filter(nullptr));
    filters.Prepare(false, false, 1);
    RenderTexture* chainSource = filters.GetTargetAfterOpaque(false, false);
    ASSERT_NE(chainSource, nullptr);
    EXPECT_EQ(chainSource, filters.GetTargetBeforeOpaque()) << "no after-opaque filters";
    EXPECT_EQ(chainSource->GetWidth(), 128) << "the camera's size";
    EXPECT_NE(chainSource->GetDepthSurface(), nullptr);
    // However the steps alternate, two textures are enough here: the chain's source and one more
    // temporary. A step never reads the texture it writes.
    filters.DoRender(destination, false, false, false, false);
    ASSERT_EQ(gFilterCalls.size(), 3u);
    // First into a new temporary, second back into the chain's source, third into the target.
    RenderTexture* fresh = gFilterCalls[0].destination;
    EXPECT_EQ(gFilterCalls[0].source, chainSource);
    EXPECT_NE(fresh, chainSource);
    EXPECT_NE(fresh, destination);
    EXPECT_EQ(gFilterCalls[1].source, fresh);
    EXPECT_EQ(gFilterCalls[1].destination, chainSource);
    EXPECT_EQ(gFilterCalls[2].source, chainSource);
    EXPECT_EQ(gFilterCalls[2].destination, destination);
    EXPECT_EQ(filters.GetFinalTarget(), destination);
    EXPECT_EQ(filters.GetTargetBeforeOpaque(), nullptr) << "the temporaries went back";
    EXPECT_EQ(Nuvra::GetRenderBufferManager().GetTakenCount(), 0);

    // One filter writes straight from the source into the target.
    Nuvra::ImageFilters single;
    single.AddImageFilter(Filter(nullptr));
    single.Prepare(false, false, 1);
    // Read before DoRender, because the chain forgets this texture once the run has given it back.
    RenderTexture* source = single.GetTargetBeforeOpaque();
    gFilterCalls.clear();
    single.DoRender(destination, false, false, false, false);
    ASSERT_EQ(gFilterCalls.size(), 1u);
    EXPECT_EQ(gFilterCalls[0].source, source);
    EXPECT_EQ(gFilterCalls[0].destination, destination);
}

// The second filter turns the image to LDR. Its output cannot go back into the HDR source as in a
// plain chain, so it gets a texture in the default LDR format, which the third filter then reads.
TEST_F(ImageFilterChainTest, AnHDRChainReleasesItsHDRSourceOnceTurnedToLDR)
{
    // The recording filters draw nothing, so the one quad expected at the end is the copy made by
    // the forced run.
    device->quads = 0;
    Nuvra::ImageFilters filters;
    filters.AddImageFilter(Filter(nullptr));
    filters.AddImageFilter(Filter(nullptr, false, true));
    filters.AddImageFilter(Filter(nullptr));
    filters.Prepare(false, true, 1);
    const int hdrFormat = device->GetDefaultHDRRenderTextureFormat();
    const int ldrFormat = device->GetDefaultRenderTextureFormat();
    filters.DoRender(destination, false, false, false, true);
    ASSERT_EQ(gFilterCalls.size(), 3u);
    // The textures are back in the pool by now, but a release keeps them alive until a collection
    // or a cleanup, so their formats can still be read.
    EXPECT_EQ(gFilterCalls[0].destination->GetColorFormat(), hdrFormat);
    EXPECT_EQ(gFilterCalls[1].destination->GetColorFormat(), ldrFormat);
    EXPECT_EQ(gFilterCalls[2].source, gFilterCalls[1].destination);
    EXPECT_EQ(Nuvra::GetRenderBufferManager().GetTakenCount(), 0);

    // Forced with no filters: the camera's texture is copied into the target.
    AddShader(ShaderAssetTest::ShaderText("Hidden/BlitCopy", "SubShader { " + ShaderAssetTest::PassText() + " }"));
    Keep(Nuvra::GetBlitCopyMaterial());
    Nuvra::ImageFilters none;
    // Forcing makes a camera texture even though the chain is empty; the run must then copy it, or
    // the target would receive nothing.
    none.Prepare(true, false, 1);
    ASSERT_NE(none.GetTargetBeforeOpaque(), nullptr);
    none.DoRender(destination, true, false, false, false);
    EXPECT_EQ(device->quads, 1);
    EXPECT_EQ(none.GetFinalTarget(), destination);
}
