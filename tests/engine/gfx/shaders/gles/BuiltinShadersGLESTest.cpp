// Our built-in shaders on the OpenGL ES device, loaded the way the engine loads them: the
// built-in resources file written by the project's writer, read through the persistent manager.
// A clear through the clear shader leaves the target outside the viewport alone; a variant
// collection prewarm draws its variants and puts the keywords and matrices back. The default
// sprite material comes with its shader, and the sprite renderer finds it.
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/RenderTargetUtilities.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/renderers/SpriteRenderer.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/shaders/DiagnosticList.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/Program.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/ShaderBuild.h"
#include "engine/gfx/shaders/ShaderVariantCollection.h"
#include "engine/gfx/shaders/SubProgram.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/gfx/shaders/parser/ParserShader.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/assets/BuiltinResourceManager.h"
#include "tests/engine/core/Utilities/TemporaryFolder.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tools/builtin/BuiltinResourcesWriter.h"
#include "tools/builtin/BuiltinShaderTexts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

using namespace gles_device_test;

namespace
{
// Side of the square target in pixels. Half of it is 64, so a half-width viewport ends exactly
// between columns 63 and 64, which the clear test probes.
constexpr int kBuiltinTargetSize = 128;

// Registers the engine's classes and makes the built-in resources file the persistent manager
// finds, once per process.
void LoadBuiltinResources()
{
    static bool loaded = false;
    if (loaded)
        return;
    // Set before the work is done, so the body runs at most once per process, even when an ASSERT
    // below returns early.
    loaded = true;
    // Other tests in the same process may have registered the classes already, so each set is
    // registered only when its class is not found. The core callbacks go in before the graphics
    // ones, and the registry is initialised after both.
    if (FindClassByID(Shader::kClassID) == nullptr)
    {
        if (FindClassByID(Nuvra::NamedObject::kClassID) == nullptr)
            RegisterCoreClassCallbacks();
        RegisterGfxClassCallbacks();
        InitializeClassRegistry();
    }
    if (GetFileSystem() == nullptr)
        CreateFileSystem();
    ASSERT_FALSE(ProcessTemporaryFolder().empty());
    const std::string path = ProcessTemporaryFolder() + "/" + BuiltinResourcesWriter::kFileName;
    {
        BuiltinResourcesWriter writer;
        ASSERT_TRUE(writer.IsValid());
        std::string error;
        ASSERT_TRUE(writer.Write(path, error)) << error;
    }
    PersistentManager* persistent = GetPersistentManagerPtr();
    if (persistent == nullptr)
        persistent = CreatePathNamePersistentManager();
    // The engine asks for the built-in resources by this logical name; the remap sends it to the
    // file just written in the temporary folder. It has to be in place before anything is loaded
    // through that name.
    persistent->SetPathRemap("library/nuvra default resources", path.c_str());
    GetBuiltinResourceManager().RegisterResources();
}

class BuiltinShadersGLES : public testing::Test
{
protected:
    // Gives each test its own colour and depth surfaces, cleared to opaque red and depth 1, so a
    // pixel no draw touched reads back as (255, 0, 0).
    void SetUp() override
    {
        device = &Device();
        LoadBuiltinResources();
        device->InvalidateState();
        SurfaceDescription desc;
        desc.width = kBuiltinTargetSize;
        desc.height = kBuiltinTargetSize;
        color = device->CreateRenderColorSurface(device->CreateTextureID(), desc);
        depth = device->CreateRenderDepthSurface(device->CreateTextureID(), desc);
        RenderTargetSetup setup;
        setup.color[0] = color;
        setup.depth = depth;
        setup.colorCount = 1;
        device->SetRenderTargets(setup);
        device->SetViewport(RectInt{0, 0, kBuiltinTargetSize, kBuiltinTargetSize});
        device->Clear(kGfxClearAll, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    }
    void TearDown() override
    {
        // The back buffer is bound again before the surfaces are destroyed, because they are still
        // the device's current targets at this point.
        RenderTargetSetup back;
        back.color[0] = device->GetBackBufferColorSurface();
        back.depth = device->GetBackBufferDepthSurface();
        back.colorCount = 1;
        device->SetRenderTargets(back);
        device->DestroyRenderSurface(color);
        device->DestroyRenderSurface(depth);
        device->InvalidateState();
    }

    // Copies the whole target into tightly packed four-byte pixels: a row is 128 * 4 = 512 bytes,
    // the image 65536. A failed read is recorded as a test failure and the buffer is still
    // returned.
    std::vector<uint8_t> ReadBack()
    {
        std::vector<uint8_t> pixels(kBuiltinTargetSize * kBuiltinTargetSize * 4, 0);
        ImageReference image(kBuiltinTargetSize, kBuiltinTargetSize, kBuiltinTargetSize * 4, 4, pixels.data());
        EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kBuiltinTargetSize, kBuiltinTargetSize, 0, 0));
        return pixels;
    }
    // Finds the pixel by row and column, so (10, 64) starts at byte (64 * 128 + 10) * 4 = 32808.
    // Each channel may differ by 2 to allow for rounding, and alpha is not compared. x and y must
    // lie in 0 to 127, since the index is not checked.
    static void ExpectRGB(const std::vector<uint8_t>& pixels, int x, int y, int r, int g, int b, const char* where)
    {
        const uint8_t* pixel = &pixels[size_t((y * kBuiltinTargetSize + x) * 4)];
        EXPECT_NEAR(pixel[0], r, 2) << where;
        EXPECT_NEAR(pixel[1], g, 2) << where;
        EXPECT_NEAR(pixel[2], b, 2) << where;
    }

    GfxDeviceGLES* device = nullptr;
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
};

// Scales x and y only; the different factors the prewarm test passes make its matrices
// distinguishable, so one restored in place of another is noticed.
Matrix4x4f ScaledMatrix(float s)
{
    Matrix4x4f m;
    m.SetIdentity();
    m.Get(0, 0) = s;
    m.Get(1, 1) = s;
    return m;
}

// Compares the 16 floats exactly, without a tolerance: a matrix that was saved and put back has
// the same values, while one that was recomputed might not.
bool SameMatrixValues(const Matrix4x4f& a, const Matrix4x4f& b)
{
    for (int i = 0; i < 16; ++i)
    {
        if (a.GetPtr()[i] != b.GetPtr()[i])
            return false;
    }
    return true;
}
} // namespace

TEST_F(BuiltinShadersGLES, TheClearShaderHasEightPassesAndAHalfWidthClearLeavesTheOtherHalf)
{
    Shader* clear = Shader::GetClearShader();
    ASSERT_NE(clear, nullptr);
    ASSERT_NE(clear->GetRuntimeShader(), nullptr);
    EXPECT_EQ(clear->GetParsedName(), "Hidden/Internal-Clear");
    const Marliq::SubShader* subShader = clear->GetRuntimeShader()->GetSubShader(clear->GetActiveSubShaderIndex());
    ASSERT_NE(subShader, nullptr);
    EXPECT_EQ(subShader->GetPassCount(), 8);

    // The left half through the clear shader, in green; the matrices stay the caller's.
    const Matrix4x4f projection = ScaledMatrix(0.5f);
    // A projection other than identity is needed here: if the clear replaced it and left identity
    // behind, the comparison after it would fail.
    device->SetProjectionMatrix(projection);
    device->SetViewport(RectInt{0, 0, kBuiltinTargetSize / 2, kBuiltinTargetSize});
    ClearRenderTarget(kGfxClearColor | kGfxClearDepth, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f), 1.0f, 0, nullptr);
    EXPECT_TRUE(SameMatrixValues(device->GetProjectionMatrix(), projection));
    std::vector<uint8_t> pixels = ReadBack();
    ExpectRGB(pixels, 10, 64, 0, 255, 0, "inside the viewport");
    // Column 63 is the last one the 64-pixel viewport covers and column 64, checked next, the
    // first it must not touch, so a clear that is off by one pixel on either side fails.
    ExpectRGB(pixels, kBuiltinTargetSize / 2 - 1, 127, 0, 255, 0, "the viewport's last column");
    ExpectRGB(pixels, kBuiltinTargetSize / 2, 64, 255, 0, 0, "right of the viewport");
    ExpectRGB(pixels, 120, 5, 255, 0, 0, "far right");

    // Depth only (pass 2) leaves the colour alone.
    ClearRenderTarget(kGfxClearDepth, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f), 1.0f, 0, nullptr);
    // The depth clear was given blue, so a pass that wrote colour by mistake would show blue here,
    // where green from the first clear is expected.
    ExpectRGB(ReadBack(), 10, 64, 0, 255, 0, "depth-only clear");

    // The whole target goes through the device.
    device->SetViewport(RectInt{0, 0, kBuiltinTargetSize, kBuiltinTargetSize});
    ClearRenderTarget(kGfxClearColor, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f), 1.0f, 0, nullptr);
    pixels = ReadBack();
    ExpectRGB(pixels, 10, 64, 0, 0, 255, "whole target, left");
    ExpectRGB(pixels, 120, 64, 0, 0, 255, "whole target, right");
}

TEST_F(BuiltinShadersGLES, ThePrewarmDrawsEachVariantAndRestoresKeywordsAndMatrices)
{
    const char* text = FindBuiltinShaderText("Standard.shader");
    ASSERT_NE(text, nullptr);
    auto* shader =
        static_cast<Shader*>(Nuvra::Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    ASSERT_TRUE(shader->SetScript(EngineString(text)));
    auto* collection = static_cast<Nuvra::ShaderVariantCollection*>(Nuvra::Object::Produce(
        Nuvra::ShaderVariantCollection::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Gets four entries below: the empty set and the SPOT set for pass type 4, which should draw,
    // then types 0 and 12, which should not. That is where the expected count of 2 draws comes
    // from.
    Nuvra::ShaderVariantCollection::ShaderInfo info;
    ShaderKeywordSet spot;
    ShaderKeywordSet::Parse("SPOT", spot);
    // Two variants of the forward base pass (type 4); pass types the shader lacks (ALWAYS, 0) or
    // that do not exist are skipped.
    info.variants = {{ShaderKeywordSet(), 4}, {spot, 4}, {ShaderKeywordSet(), 0}, {ShaderKeywordSet(), 12}};
    collection->AddShader(shader->GetInstanceID(), info);

    // FOG_EXP is in none of the collection's variants, so finding it enabled afterwards shows that
    // the caller's set was put back, not that the last variant's set happened to match.
    ShaderKeywordSet before;
    ShaderKeywordSet::Parse("FOG_EXP", before);
    GetGlobalShaderState().GetEnabledKeywords() = before;
    const Matrix4x4f world = ScaledMatrix(2.0f);
    const Matrix4x4f view = ScaledMatrix(3.0f);
    const Matrix4x4f projection = ScaledMatrix(4.0f);
    device->SetProjectionMatrix(projection);
    device->SetViewMatrix(view);
    device->SetWorldMatrix(world);
    device->BeginFrame();
    const int32_t draws = device->GetFrameStats().drawCalls;
    collection->Prewarm();
    EXPECT_EQ(device->GetFrameStats().drawCalls - draws, 2);
    // The prewarm was called inside an open frame and must leave it open, since the caller ends it
    // itself on the next line.
    EXPECT_TRUE(device->IsInsideFrame());
    device->EndFrame();

    EXPECT_EQ(GetGlobalShaderState().GetEnabledKeywords(), before);
    EXPECT_TRUE(SameMatrixValues(device->GetWorldMatrix(), world));
    EXPECT_TRUE(SameMatrixValues(device->GetViewMatrix(), view));
    EXPECT_TRUE(SameMatrixValues(device->GetProjectionMatrix(), projection));
    // The enabled keywords are global to the process, so they are cleared for the tests that
    // follow.
    GetGlobalShaderState().GetEnabledKeywords().Clear();
    // The collection names the shader by instance ID, so it is destroyed first, while that ID
    // still refers to a live object.
    DestroySingleObject(collection);
    DestroySingleObject(shader);
}

TEST_F(BuiltinShadersGLES, TheDefaultSpriteMaterialIsLoadedWithItsShaderAndTheSpriteRendererFindsIt)
{
    Nuvra::Object* object = GetBuiltinResourceManager().GetResource(Nuvra::Material::kClassID, "Sprites-Default.mat");
    ASSERT_NE(object, nullptr);
    auto* material = static_cast<Nuvra::Material*>(object);
    Shader* shader = material->GetShader();
    ASSERT_NE(shader, nullptr);
    // Compares the objects themselves and not their names: the material's stored reference and a
    // lookup by file name have to end at the same loaded shader.
    EXPECT_EQ(shader, GetBuiltinResourceManager().GetResource(Shader::kClassID, "Sprites-Default.shader"));
    EXPECT_EQ(shader->GetParsedName(), "Sprites/Default");
    EXPECT_TRUE(shader->IsSupported());
    SpriteRenderer::LoadDefaultMaterial();
    EXPECT_EQ(SpriteRenderer::GetDefaultMaterialID(), material->GetInstanceID());
}

// Every shader our writer puts into the built-in resources compiles and is supported on the
// device: an unsupported one would be replaced by the error shader wherever it is used.
TEST_F(BuiltinShadersGLES, EveryBuiltinShaderIsSupported)
{
    PersistentManager& persistent = GetPersistentManager();
    const std::string file = "library/nuvra default resources";
    std::vector<int64_t> pathIDs;
    std::vector<int32_t> classIDs;
    // Fills two parallel arrays, so classIDs[i] is the class of the object at pathIDs[i]; the loop
    // uses it to skip other classes before resolving them.
    persistent.ListObjectsWithClasses(file.c_str(), pathIDs, classIDs);
    int shaders = 0;
    for (size_t i = 0; i < pathIDs.size(); ++i)
    {
        if (classIDs[i] != Shader::kClassID)
            continue;
        auto* shader = dynamic_cast<Shader*>(
            PPtr<Nuvra::Object>(persistent.GetInstanceIDOfObject(file.c_str(), pathIDs[i])).Get());
        ASSERT_NE(shader, nullptr) << pathIDs[i];
        EXPECT_TRUE(shader->IsSupported()) << shader->GetParsedName();
        ++shaders;
    }
    // Without a lower bound the test would pass on an empty list, because the loop would check
    // nothing.
    EXPECT_GT(shaders, 20);
}

// The shaders that also carry Metal variants keep only their OpenGL ES texts here.
TEST_F(BuiltinShadersGLES, TheShadersWithMetalVariantsKeepTheirOpenGLESTexts)
{
    for (const char* file :
         {"Internal-ErrorShader.shader", "Internal-Clear.shader", "Internal-BlitCopy.shader", "Standard.shader"})
    {
        const char* text = FindBuiltinShaderText(file);
        ASSERT_NE(text, nullptr) << file;
        Marliq::ParserShader* parsed = nullptr;
        Marliq::DiagnosticList diagnostics;
        Marliq::RuntimeShader* shader =
            Marliq::ParseAndBuildShader(text, std::strlen(text), parsed, diagnostics, device->GetRenderer());
        // The parse tree belongs to the caller. It can go before the runtime shader is used, and
        // deleting it does nothing when the pointer was left null.
        delete parsed;
        ASSERT_NE(shader, nullptr) << file;
        const Marliq::SubShader* subShader = shader->GetSubShader(0);
        ASSERT_NE(subShader, nullptr) << file;
        for (int p = 0; p < subShader->GetPassCount(); ++p)
        {
            Marliq::Program* vertex = subShader->GetPass(p)->GetState().GetProgram(1);
            ASSERT_NE(vertex, nullptr) << file << " pass " << p;
            ASSERT_GT(vertex->GetSubProgramCount(), 0) << file << " pass " << p;
            for (int i = 0; i < vertex->GetSubProgramCount(); ++i)
            {
                // A variant's text is dropped once its GPU program exists.
                Marliq::SubProgram* sub = vertex->GetSubProgram(i);
                // Only a variant that still lacks a GPU program has its text checked; the first 7
                // characters must be the GLES3 marker, so a Metal text kept by mistake fails here.
                if (sub->GetGpuProgram() == nullptr)
                {
                    EXPECT_EQ(sub->GetText().compare(0, 7, "!!GLES3"), 0) << file << " pass " << p;
                }
                sub->CreateGpuProgram();
                ASSERT_NE(sub->GetGpuProgram(), nullptr) << file << " pass " << p;
                EXPECT_EQ(sub->GetGpuProgram()->GetProgramKind(), 6) << file << " pass " << p; // one GLSL program
            }
        }
        delete shader;
    }
}

// The stored leaves shader of legacy trees finds the version the tree imposter draws them with
// among its stored dependencies (a stored shader looks nowhere else).
TEST_F(BuiltinShadersGLES, TheLeavesShaderFindsItsImposterVersion)
{
    PersistentManager& persistent = GetPersistentManager();
    const char* file = "library/nuvra default resources";
    auto* leaves = dynamic_cast<Shader*>(PPtr<Nuvra::Object>(persistent.GetInstanceIDOfObject(file, 12308)).Get());
    ASSERT_NE(leaves, nullptr);
    EXPECT_EQ(leaves->GetParsedName(), "Nature/Tree Soft Occlusion Leaves");
    EXPECT_TRUE(leaves->IsBaked());
    ASSERT_EQ(leaves->GetDependencies().size(), 1u);
    EXPECT_EQ(leaves->GetDependencies()[0], persistent.GetInstanceIDOfObject(file, 12307));
    // Checks the dependency twice, by its position in the stored list and then by the name
    // "BillboardShader", so both the stored ID and the named lookup must lead to the imposter
    // shader.
    Shader* listed = PPtr<Shader>(leaves->GetDependencies()[0]).Get();
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->GetParsedName(), "Hidden/TerrainEngine/Soft Occlusion Leaves rendertex");
    Shader* imposter = leaves->GetDependency("BillboardShader");
    ASSERT_NE(imposter, nullptr);
    EXPECT_EQ(imposter->GetParsedName(), "Hidden/TerrainEngine/Soft Occlusion Leaves rendertex");
}
