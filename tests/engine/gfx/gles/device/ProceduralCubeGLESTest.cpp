// A procedural material's output on the real OpenGL ES device: the procedural system links and
// computes the demo package's blend of value noise and a gradient (64 x 64, RAW) on its thread and
// uploads it on the main thread into the texture's device texture, which textures a cube drawn
// into a 128 x 128 target. The frame is written as a PNG ("ProceduralCube.png" in the test
// temporary folder, printed) for a person to look at.
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"
#include "engine/gfx/image/ImageEncoding.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/mesh/DrawUtil.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/textures/procedural/ProceduralMaterial.h"
#include "engine/gfx/textures/procedural/ProceduralTexture.h"
#include "engine/gfx/textures/procedural/SubstanceArchive.h"
#include "engine/gfx/textures/procedural/SubstanceSystem.h"
#include "engine/serialize/ConversionTable.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tools/procedural/ProceduralWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace gles_device_test;

namespace
{
// Shows the texture's colour unlit and forces alpha to 1, so differences in colour within the
// drawn cube come from the texture and not from shading.
const char* const kTexturedSnippet = "#version 300 es\n"
                                     "#ifdef VERTEX\n"
                                     "in highp vec4 in_POSITION0;\n"
                                     "in highp vec2 in_TEXCOORD0;\n"
                                     "uniform highp mat4 glstate_matrix_mvp;\n"
                                     "out mediump vec2 uv;\n"
                                     "void main() {\n"
                                     "  uv = in_TEXCOORD0;\n"
                                     "  gl_Position = glstate_matrix_mvp * in_POSITION0;\n"
                                     "}\n"
                                     "#endif\n"
                                     "#ifdef FRAGMENT\n"
                                     "uniform sampler2D _MainTex;\n"
                                     "in mediump vec2 uv;\n"
                                     "out mediump vec4 outColor;\n"
                                     "void main() { outColor = vec4(texture(_MainTex, uv).rgb, 1.0); }\n"
                                     "#endif\n";

// Side of the target in pixels, shared by the surface, the viewport, the readback and the pixel
// loop, which must agree.
constexpr int kCubeSide = 128;

// The test cube, each face showing the whole texture.
void BuildTexturedCube(Mesh& mesh)
{
    // Sets positions and uvs but no normals, as the snippet reads none.
    const CubeGeometry cube = MakeCubeGeometry();
    mesh.SetVertices(cube.positions.data(), static_cast<uint32_t>(cube.positions.size()));
    mesh.SetUv(0, cube.uvs.data(), static_cast<uint32_t>(cube.uvs.size()));
    // A failed assertion returns from this helper only; the calling test is marked as failed but
    // carries on.
    ASSERT_TRUE(
        mesh.SetSubMeshIndices16(cube.indices.data(), static_cast<uint32_t>(cube.indices.size()), 0, kPrimitiveTriangles));
}
} // namespace

// Works in two stages: the procedural objects are built and the system is waited on until the
// texture is uploaded, then that texture is bound and drawn. The objects and the system are taken
// down at the end, along with the global playing flag.
TEST(ProceduralCubeGLES, ACubeShowsTheGeneratedNoiseAndGradient)
{
    // Classes are registered once per process. If another test has already done it, the lookup
    // succeeds and the registration is skipped.
    if (FindClassByID(Mesh::kClassID) == nullptr)
    {
        RegisterCoreClassCallbacks();
        RegisterGfxClassCallbacks();
        InitializeClassRegistry();
    }
    RegisterDefaultConversions();
    GfxDeviceGLES* device = &Device();
    device->InvalidateState();
    SetIsWorldPlaying(true);
    // The system has to exist before the archive, texture and material are created and loaded, and
    // it is destroyed after them.
    Nuvra::CreateSubstanceSystem();
    Nuvra::SubstanceSystem* system = Nuvra::GetSubstanceSystem();

    Nuvra::SubstanceArchive* archive = ProceduralWriter::CreateArchive(ProceduralWriter::DemoPackage(6), "Cube");
    ProceduralWriter::TextureRecipe recipe;
    // Picks which of the package's outputs this texture receives, here the blend.
    recipe.packageUID = ProceduralWriter::kBlendUID;
    Nuvra::ProceduralTexture* texture = ProceduralWriter::CreateTexture(recipe, "Cube Albedo");
    texture->OnAfterLoad(0);
    ProceduralWriter::MaterialRecipe materialRecipe;
    // The material refers to its archive and textures by instance ID, so both must have been
    // created first.
    materialRecipe.archive = archive->GetInstanceID();
    materialRecipe.textures = {texture->GetInstanceID()};
    Nuvra::ProceduralMaterial* material = ProceduralWriter::CreateMaterial(materialRecipe);
    material->OnAfterLoad(0);
    // Blocks until the generation started by loading has finished. Without it, the checks and the
    // draw below could run before the texture has its pixels.
    system->WaitUntilIdle(nullptr);
    // These checks are fatal because a cube drawn with a texture that was not generated would tell
    // nothing.
    ASSERT_EQ(texture->GetOutput().uploadState, 4);
    ASSERT_EQ(texture->GetUploadedParameters().width, 64);

    CreateGpuProgramOutput output;
    output.name = "procedural";
    std::unique_ptr<GlslGpuProgramGLES> program(
        static_cast<GlslGpuProgramGLES*>(CreateGlslGpuProgramGLES(kTexturedSnippet, output)));
    ASSERT_TRUE(program->IsSupported());
    Mesh cube;
    BuildTexturedCube(cube);

    SurfaceDescription desc;
    desc.width = kCubeSide;
    desc.height = kCubeSide;
    RenderSurfaceBase* color = device->CreateRenderColorSurface(device->CreateTextureID(), desc);
    RenderTargetSetup setup;
    setup.color[0] = color;
    setup.colorCount = 1;
    device->SetRenderTargets(setup);
    device->SetViewport(RectInt{0, 0, kCubeSide, kCubeSide});
    device->Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    Matrix4x4f identity;
    identity.SetIdentity();
    device->SetProjectionMatrix(identity);
    device->SetViewMatrix(identity);
    GfxPassPrograms pass = {};
    pass.programs[1] = program.get();
    pass.parameters[1] = &output.GetParameters();
    // Zeroed storage for the program's parameter values, with 64 bytes to spare. The device
    // receives a raw pointer to it, so it has to stay alive until the draw. It sits at index 1 of
    // blocks, matching the program's index in the pass.
    std::vector<uint8_t> values(static_cast<size_t>(output.GetParameters().GetValuesSize()) + 64, 0);
    const void* blocks[6] = {nullptr, values.data(), nullptr, nullptr, nullptr, nullptr};
    device->SetShadersThreadable(pass, blocks);
    // The texture's own device ID is bound, so the draw samples exactly what the procedural system
    // uploaded, without a copy.
    const GfxTextureBinding binding = {0, 0, static_cast<TextureID>(texture->GetTextureID())};
    device->SetTextures(kShaderStageFragment, 1, &binding);

    // Very nearly a unit quaternion (its squares add up to 1.0001), turning the cube about x and y
    // so that several faces show.
    const Quaternionf turn(0.28f, 0.36f, 0.0f, 0.89f);
    Matrix4x4f world;
    world.SetTRS(Vector3f(0.0f, 0.0f, 0.0f), turn, Vector3f(0.45f, 0.45f, 0.45f));
    // The world matrix travels with the call, which is why only projection and view were set
    // above.
    DrawUtil::DrawMeshWithMatrix(output.GetChannelMap(), cube, world, 0);

    std::vector<uint8_t> pixels(kCubeSide * kCubeSide * 4, 0);
    ImageReference image(kCubeSide, kCubeSide, kCubeSide * 4, 4, pixels.data());
    ASSERT_TRUE(device->ReadbackImage(image, 0, 0, kCubeSide, kCubeSide, 0, 0));
    std::vector<uint8_t> png;
    ASSERT_TRUE(WritePNG(pixels.data(), kCubeSide, kCubeSide, kCubeSide * 4, 4, png));
    const std::string path = testing::TempDir() + "ProceduralCube.png";
    // The picture is only an aid: if the file cannot be opened, the test goes on and is judged by
    // the pixels in memory.
    if (FILE* file = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
        std::printf("wrote %s\n", path.c_str());
    }

    // The cube covers the centre with the generated colours (many of them: noise and gradient),
    // the corners stay clear.
    std::set<uint32_t> colours;
    int covered = 0;
    for (int i = 0; i < kCubeSide * kCubeSide; ++i)
    {
        const uint8_t* p = &pixels[size_t(i) * 4];
        // Exact black is taken as background. A cube pixel that happened to be black would be
        // skipped too, so the count can only err on the low side.
        if (p[0] + p[1] + p[2] == 0)
            continue;
        ++covered;
        // Packs the three channels into one key so the set counts distinct colours: (1, 2, 3)
        // becomes 0x010203.
        colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
    }
    // 3000 of the 16384 pixels rules out an empty or barely visible cube. More than 100 colours
    // rules out a flat fill, which would give a single one.
    EXPECT_GT(covered, 3000);
    EXPECT_GT(colours.size(), 100u);
    // The first pixel is a corner of the target, which the cube must not reach.
    EXPECT_EQ(pixels[0] + pixels[1] + pixels[2], 0);

    RenderTargetSetup back;
    back.color[0] = device->GetBackBufferColorSurface();
    back.depth = device->GetBackBufferDepthSurface();
    back.colorCount = 1;
    // The surface is still the current target, so the back buffer is bound before it is destroyed.
    device->SetRenderTargets(back);
    device->DestroyRenderSurface(color);
    // Ownership passes from the unique_ptr to the device, so the program is destroyed once.
    device->DestroyGpuProgram(program.release());
    // The material goes first because it refers to the other two, and all three go while the
    // system still exists.
    DestroySingleObject(material);
    DestroySingleObject(texture);
    DestroySingleObject(archive);
    Nuvra::DestroySubstanceSystem();
    // The flag is global, so it is put back for the tests that follow.
    SetIsWorldPlaying(false);
    device->InvalidateState();
}
