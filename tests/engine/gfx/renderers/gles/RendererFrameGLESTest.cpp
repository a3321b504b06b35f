// One headless frame through the renderers: three cube mesh renderers put into the renderer scene
// by the pending-update flush and drawn through `BaseRenderer::Render` into a 128 x 128 render
// texture. One material of ours (our "Standard": texture times colour under a white ambient) on
// two cubes, one of them turned green by its property block, its unset "_MainTex" sampling the
// default white texture; the third cube's shader has no supported subshader and draws in the
// error shader's magenta. Before the cubes, the left half of the target is cleared to blue
// through the clear shader (a half-width viewport), which leaves the right half black. The frame
// is written as "renderers-frame.png".
#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "apps/player/FrameFileWriter.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/RenderTargetUtilities.h"
#include "engine/gfx/lighting/LightShaderConstants.h"
#include "engine/gfx/renderers/RendererScene.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/renderers/RendererTestSupport.h"
#include "tests/engine/gfx/renderers/gles/FrameTestSupport.h"
#include "tools/builtin/BuiltinShaderTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>


namespace
{
constexpr int kSize = 128;

// A unit cube with one texture coordinate set: 24 vertices, 12 triangles.
void BuildCube(Mesh& mesh)
{
    std::vector<Vector3f> positions;
    std::vector<Vector2f> uvs;
    std::vector<uint16_t> indices;
    for (int face = 0; face < 6; ++face)
    {
        const float side = face % 2 == 0 ? 0.5f : -0.5f;
        const int axis = face / 2;
        for (int k = 0; k < 4; ++k)
        {
            float v[3];
            v[axis] = side;
            v[(axis + 1) % 3] = (k == 1 || k == 2) ? 0.5f : -0.5f;
            v[(axis + 2) % 3] = k >= 2 ? 0.5f : -0.5f;
            positions.emplace_back(v[0], v[1], v[2]);
            uvs.emplace_back(k == 1 || k == 2 ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f);
        }
        // Clockwise seen from outside, the engine's front faces.
        const int order[2][6] = {{0, 2, 1, 0, 3, 2}, {0, 1, 2, 0, 2, 3}};
        for (int i : order[side > 0 ? 0 : 1])
            indices.push_back(uint16_t(face * 4 + i));
    }
    mesh.SetVertices(positions.data(), uint32_t(positions.size()));
    mesh.SetUv(0, uvs.data(), uint32_t(uvs.size()));
    mesh.SetSubMeshIndices16(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles);
}

class RendererFrameGLESTest : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &gles_device_test::Device();
        device->InvalidateState();
        EnsureRendererTestEnvironment();
        LoadFrameTestBuiltinResources();
        static bool texturesReady = false;
        if (!texturesReady)
        {
            Nuvra::InitializeBuiltinTextures();
            texturesReady = true;
        }
        error = Shader::GetDefault();
        const char* standardText = FindBuiltinShaderText("Standard.shader");
        ASSERT_NE(standardText, nullptr);
        standard = MakeFrameTestShader(standardText);
        // Its only subshader has no fragment program: the device cannot run it.
        broken = MakeFrameTestShader("Shader \"Tests/Broken\" {\nSubShader { Pass { Program \"vp\" { SubProgram \"gles3 \" "
                            "{ \"!!GLES3\" } } } }\nFallback Off\n}\n");
    }
    void TearDown() override
    {
        DestroySingleObject(broken);
        DestroySingleObject(standard);
        device->InvalidateState();
    }

    // A cube at `x` with the material, turned so three faces show.
    MeshRenderer& AddCube(Mesh& mesh, Nuvra::Material& material, float x)
    {
        Nuvra::GameObject& go = scene.MakeGameObject("cube");
        Nuvra::Transform& transform = go.GetTransform();
        transform.SetPosition(Vector3f(x, 0, 0));
        transform.SetRotation(EulerToQuaternion(Vector3f(0.35f, 0.6f, 0.0f)));
        transform.SetLocalScale(Vector3f(1.3f, 1.3f, 1.3f));
        scene.Add<MeshFilter>(go).SetSharedMesh(&mesh);
        MeshRenderer& renderer = scene.Add<MeshRenderer>(go);
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(material.GetInstanceID(), 0);
        return renderer;
    }

    // What a render loop does for every scene node: the pass of each material slot, then the
    // renderer's draw of that slot's subset.
    void DrawScene()
    {
        RendererScene& rendererScene = GetRendererScene();
        for (int i = 0; i < rendererScene.GetNodeCount(); ++i)
        {
            BaseRenderer* renderer = rendererScene.GetNodes()[i].renderer;
            if (renderer == nullptr)
                continue;
            device->SetWorldMatrix(renderer->GetTransformInfo().worldMatrix);
            for (int slot = 0; slot < renderer->GetMaterialCount(); ++slot)
            {
                Nuvra::Material* material = PPtr<Nuvra::Material>(renderer->GetMaterial(slot)).Get();
                ASSERT_NE(material, nullptr);
                Marliq::RuntimeShader* runtime = material->GetShader()->GetRuntimeShader();
                ASSERT_NE(runtime, nullptr);
                const ChannelMap* channels =
                    material->SetPass(0, GetGlobalShaderState(), runtime->GetActiveSubShaderIndex());
                ASSERT_NE(channels, nullptr);
                renderer->Render(renderer->GetSubsetIndex(slot), *channels);
            }
        }
    }

    RendererTestScene scene;
    GfxDeviceGLES* device = nullptr;
    Shader* error = nullptr;
    Shader* standard = nullptr;
    Shader* broken = nullptr;
};

// The pixel at (x, y), rows bottom-up.
const uint8_t* Pixel(const std::vector<uint8_t>& pixels, int x, int y)
{
    return &pixels[size_t((y * kSize + x) * 4)];
}

void ExpectColour(const std::vector<uint8_t>& pixels, int x, int y, int r, int g, int b, const char* what)
{
    const uint8_t* p = Pixel(pixels, x, y);
    EXPECT_LE(std::abs(p[0] - r), 2) << what << " red " << int(p[0]);
    EXPECT_LE(std::abs(p[1] - g), 2) << what << " green " << int(p[1]);
    EXPECT_LE(std::abs(p[2] - b), 2) << what << " blue " << int(p[2]);
}

TEST_F(RendererFrameGLESTest, CubesOfOneMaterialABlockAndABrokenShaderOverAHalfWidthClear)
{
    ASSERT_NE(error, nullptr);
    ASSERT_NE(standard, nullptr);
    ASSERT_NE(Shader::GetClearShader(), nullptr);
    EXPECT_TRUE(standard->IsSupported());
    EXPECT_FALSE(broken->IsSupported());

    auto* cube = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    BuildCube(*cube);
    Nuvra::Material* paint = Nuvra::Material::CreateMaterial(standard, 0);
    Nuvra::Material* faulty = Nuvra::Material::CreateMaterial(broken, 0);
    ASSERT_NE(paint, nullptr);
    ASSERT_NE(faulty, nullptr);

    AddCube(*cube, *paint, -2.4f);
    MeshRenderer& green = AddCube(*cube, *paint, 0.0f);
    PropertyBlock block;
    block.AddColor(ShaderPropertyName::NameToID("_Color"), ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    green.SetPropertyBlock(block);
    AddCube(*cube, *faulty, 2.4f);
    FlushPendingRendererUpdates(true);
    ASSERT_EQ(GetRendererScene().GetNodeCount(), 3);

    Nuvra::RenderTexture* target = Nuvra::CreateRenderTextureObject();
    target->SetWidth(kSize);
    target->SetHeight(kSize);
    target->SetDepthFormat(0);
    device->BeginFrame();
    ASSERT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
    device->SetViewport(RectInt{0, 0, kSize, kSize});
    device->Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    device->SetViewport(RectInt{0, 0, kSize / 2, kSize});
    ClearRenderTarget(kGfxClearColor, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f), 1.0f, 0, nullptr);
    device->SetViewport(RectInt{0, 0, kSize, kSize});

    Matrix4x4f projection;
    projection.SetOrtho(-4.0f, 4.0f, -4.0f, 4.0f, 0.1f, 100.0f);
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -10));
    device->SetProjectionMatrix(projection);
    device->SetViewMatrix(view);
    // "Standard" is lit: a white ambient term and no light leave the albedo as it is.
    for (const char* name : {"nuvra_SHAr", "nuvra_SHAg", "nuvra_SHAb"})
        SetBuiltinVectorValue(name, Vector4f(0.0f, 0.0f, 0.0f, 1.0f));
    SetBuiltinVectorValue("_LightColor0", Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    DrawScene();

    std::vector<uint8_t> pixels(kSize * kSize * 4, 0);
    ImageReference image(kSize, kSize, kSize * 4, 4, pixels.data());
    EXPECT_TRUE(device->ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    device->EndFrame();

    std::string writeError;
    const std::string file = (std::filesystem::current_path() / "renderers-frame.png").string();
    EXPECT_TRUE(WritePngRGBA(file, kSize, kSize, pixels.data(), writeError)) << writeError;

    ExpectColour(pixels, 6, 122, 0, 0, 255, "left half cleared");
    ExpectColour(pixels, 122, 122, 0, 0, 0, "right half kept");
    ExpectColour(pixels, 6, 6, 0, 0, 255, "left half cleared, bottom");
    ExpectColour(pixels, 26, 64, 255, 255, 255, "white texture times white");
    ExpectColour(pixels, 64, 64, 0, 255, 0, "the block's green");
    ExpectColour(pixels, 102, 64, 255, 0, 255, "the error shader");

    target->Release();
    DestroySingleObject(target);
    DestroySingleObject(faulty);
    DestroySingleObject(paint);
    DestroySingleObject(cube);
}
} // namespace
